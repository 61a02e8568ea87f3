#!/usr/bin/env bash
# Installs what is missing, checks the layering, builds, and runs every
# test: a normal build, an AddressSanitizer/UndefinedBehaviorSanitizer
# build, under ThreadSanitizer the link and simulated-stick tests, the fault
# sweeps, the bad-file tables and the database reader's tests, and the fuzz
# targets (clang) for a few seconds each on their corpus.
source "$(dirname "$0")/common.sh"
install_missing
"$ROOT/scripts/check_layers.sh"
export QT_QPA_PLATFORM=offscreen
CTEST_ARGS=(--output-on-failure --no-tests=error -j "$JOBS")

build build
(cd "$ROOT/build" && ctest "${CTEST_ARGS[@]}")

build build-asan -DPORTIVO_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug -DPORTIVO_MANUAL=OFF
(cd "$ROOT/build-asan" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$ROOT/tests/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest "${CTEST_ARGS[@]}")

build build-tsan -DPORTIVO_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug -DPORTIVO_MANUAL=OFF
(cd "$ROOT/build-tsan" &&
    TSAN_OPTIONS="suppressions=$ROOT/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1" \
    ctest "${CTEST_ARGS[@]}" -R '^(link|sim)/|/faultsweep|^app/badfiles$|^configs/rcfile$|^model/(qdbmanipulator|damagedfiles|readersagree)$')

# build-fuzz: every decoder's fuzz target, a few seconds each.
"$ROOT/scripts/fuzz.sh"
