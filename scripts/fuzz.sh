#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) in build-fuzz/ and runs
# them on their corpus in tests/fuzz/corpus/.
#   scripts/fuzz.sh                    every target for 5 s (what test.sh runs)
#   scripts/fuzz.sh TARGET SECONDS     one target (frame, rs232rx, dispatch,
#                                      records, dbfile, flashimage, updatereply)
# New inputs go to build-fuzz/corpus/TARGET, a fault's input to
# build-fuzz/artifacts/.
source "$(dirname "$0")/common.sh"
install_missing
build build-fuzz -DPORTIVO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$ROOT/tests/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# run_target NAME SECONDS
run_target() {
    local name=$1 seconds=$2
    local work="$ROOT/build-fuzz/corpus/$name" artifacts="$ROOT/build-fuzz/artifacts/$name/"
    mkdir -p "$work" "$artifacts"
    # Qt's JSON parser: full stacks, so that the one leak inside it can be
    # told from ours (tests/fuzz/lsan.supp).
    local unwind=1
    case $name in updatereply) unwind=0 ;; esac
    ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=$unwind \
    "$ROOT/build-fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
        -max_len=1024 -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$work" "$ROOT/tests/fuzz/corpus/$name"
}

if [ $# -ge 1 ]; then
    run_target "$1" "${2:-60}"
    exit
fi
for src in "$ROOT"/tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    name=${name#fuzz_}
    echo "== fuzz $name"
    run_target "$name" 5 > "$ROOT/build-fuzz/fuzz_$name.log" 2>&1 || {
        tail -60 "$ROOT/build-fuzz/fuzz_$name.log"
        echo "fuzz target $name failed"
        exit 1
    }
    grep -E '^stat::number_of_executed_units' "$ROOT/build-fuzz/fuzz_$name.log" || true
done
