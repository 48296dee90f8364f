#!/usr/bin/env bash
# Installs what is missing, builds Quorvel and runs the whole test suite headless.
#   ./test.sh              RelWithDebInfo build in build/
#   ./test.sh --sanitize   the same suite built with the address and undefined-
#                          behaviour sanitizers in build-sanitize/ (slower);
#                          any report fails the run
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh

build=build
config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-sanitize
    flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    config+=("-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags"
             "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
    # Full unwinding at every allocation: leak reports then name our own
    # frames, not only the Qt ones they pass through.
    # intercept_tls_get_addr=0: without it the leak checker of GCC 12 crashes
    # at exit in one window test, while scanning a dynamic thread-local block
    # whose recorded bounds are not valid (the test itself passes).
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
    ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

cmake -S . -B "$build" "${config[@]}"
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
