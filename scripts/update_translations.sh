#!/usr/bin/env bash
# Brings resources/translations/lang_*.ts up to date with the program's texts:
# new texts come in unfinished, texts gone from the code are dropped. The
# Russian file translates every text to itself. Then run
#   python3 scripts/untranslated.py
# to list what the other languages still lack.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

LUPDATE=${LUPDATE:-}
if [ -z "$LUPDATE" ]; then
    for candidate in /usr/lib/qt5/bin/lupdate "$(command -v lupdate-qt5 || true)" "$(command -v lupdate || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            LUPDATE=$candidate
            break
        fi
    done
fi
[ -n "$LUPDATE" ] || { echo "lupdate not found (qttools5-dev-tools)" >&2; exit 1; }

# Program sources only (the library's folders in CMakeLists.txt, and the forms):
# tests, the simulated stick and benchmarks are not shown to users.
DIRS=$(sed -n 's/^set(PORTIVO_DIRS \(.*\))$/\1/p' CMakeLists.txt)
SOURCES="${DIRS:-model link app configs remotes diagnostics update} resources"
TS=""
for lang in ru en pl uk; do
    TS="$TS resources/translations/lang_$lang.ts"
done

# shellcheck disable=SC2086
"$LUPDATE" -silent -I . -no-obsolete -locations none -source-language ru_RU $SOURCES -ts $TS
python3 scripts/untranslated.py --fill-russian --quiet
