#!/usr/bin/env bash
# The tree drawn from the includes: one line a library (its tier, its folder and the
# libraries its code includes), then how many arrows run back up. Fails, naming the
# file, on an include that reaches above its library or outside what it links.
#   scripts/tiers.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f "$build/garma_tiers.cmake" ] || cmake -S . -B "$build" >/dev/null
cmake -DTIERS="$build/garma_tiers.cmake" -DSOURCE="$PWD" -P cmake/check_tiers.cmake
