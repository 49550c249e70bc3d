#!/usr/bin/env bash
# Configures and builds the project into build/ (installs the packages first).
#   scripts/build.sh run    only what running needs: garma, garma-cli and the data folder
#   scripts/build.sh test   everything, with compiler warnings as errors (the default)
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-test}"
case "$what" in
  run)
    scripts/setup.sh run
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    targets=(--target garma-cli garma_data)
    grep -q '^GARMA_GUI:BOOL=ON' build/CMakeCache.txt && targets+=(garma)
    cmake --build build -j"$(nproc)" "${targets[@]}"
    ;;
  test)
    scripts/setup.sh test
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGARMA_WERROR=ON >/dev/null
    cmake --build build -j"$(nproc)"
    ;;
  *) echo "usage: scripts/build.sh [run|test]" >&2; exit 2 ;;
esac
