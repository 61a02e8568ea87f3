#!/usr/bin/env bash
# Builds (release) and runs every benchmark, or the ones named: scripts/bench.sh roundtrip
source "$(dirname "$0")/common.sh"
install_missing
build build-bench -DCMAKE_BUILD_TYPE=Release
export QT_QPA_PLATFORM=offscreen
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$ROOT"/bench/*.cpp; do [ -e "$f" ] && names+=("$(basename "$f" .cpp)"); done
fi
for n in "${names[@]}"; do
    echo "== $n"
    "$ROOT/build-bench/bench/bench_$n"
done
