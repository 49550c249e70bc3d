#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers in build-asan/
# (CMake option GARMA_SANITIZE: -fsanitize=address,undefined, a report of undefined
# behaviour ends the program) and runs the whole test suite there, headless. Slow (a
# sanitized build, and the tests run several times slower), so scripts/test.sh does not
# run it; run it after changing the table engine, the store or anything that juggles
# memory by hand.
#
#   scripts/sanitize.sh [CTEST ARGUMENTS...]    e.g. scripts/sanitize.sh -R garma_pdx
#
# Memory kept on purpose by libraries for the life of a process (fontconfig, pxlib) is
# told to the leak checker in tests/leak_suppressions.cpp, linked into every test program.
# JOBS (default: the processor count) bounds the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

build_dir=build-asan
jobs="${JOBS:-$(nproc)}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Warnings are not errors here: GCC's analyses see the sanitizers' instrumentation and
# warn about code that is fine (scripts/test.sh fails on any warning of its build).
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGARMA_SANITIZE=ON \
  -DGARMA_WERROR=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j"$jobs"

export QT_QPA_PLATFORM=offscreen
# A leak or an error fails the test that had it; undefined behaviour with its stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" --timeout 1800 "$@"
