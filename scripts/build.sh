#!/usr/bin/env bash
# Configures and builds the project into build/ (installs the packages first).
#   scripts/build.sh run    only what running needs: garma, garma-cli and the data folder
#   scripts/build.sh test   everything, and fails on any compiler warning (the default)
# JOBS=N sets the number of compiles run at once (default: one per processor).
# Both configure build/ alike, so the test build after a run build compiles only what the
# run build left out (the tests, the benchmarks). Warnings are not made errors by a flag,
# which would change every object: cmake/compile.sh keeps what the compiler said beside
# each object (OBJECT.diagnostics), and the test build fails on a warning kept there,
# whichever build compiled the object. ccache is used when installed.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-test}"

configure() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

# Fails, printing them, when an object of build/ was compiled with a warning. GCC's
# maybe-uninitialized analysis gives false alarms inside std::variant and Qt's implicitly
# shared strings at -O2 (it comes and goes with inlining): that one stays a warning. A
# warning placed in a system header (/usr/...) is not ours: GCC hides those, except in
# code it read from a precompiled header (GCC 12 then reports -Warray-bounds false
# alarms inside std::string).
check_warnings() {
  local found=() log
  while IFS= read -r -d '' log; do
    [ -e "${log%.diagnostics}" ] || continue # the object is gone: an old compile's words
    grep 'warning:' "$log" | grep -v '^/usr/[^:]*:[0-9]*:[0-9]*: warning:' |
      grep -qv '\[-Wmaybe-uninitialized\]' && found+=("$log")
  done < <(find build -name '*.diagnostics' -print0)
  if [ ${#found[@]} -gt 0 ]; then
    cat "${found[@]}" >&2
    echo "build: compiler warnings in ${#found[@]} objects (above); warnings fail the test build" >&2
    exit 1
  fi
}

case "$what" in
  run)
    scripts/setup.sh run
    configure
    targets=(--target garma-cli garma_data)
    grep -q '^GARMA_GUI:BOOL=ON' build/CMakeCache.txt && targets+=(garma)
    cmake --build build -j"${JOBS:-$(nproc)}" "${targets[@]}"
    ;;
  test)
    scripts/setup.sh test
    configure
    cmake --build build -j"${JOBS:-$(nproc)}"
    check_warnings
    ;;
  *) echo "usage: scripts/build.sh [run|test]" >&2; exit 2 ;;
esac
