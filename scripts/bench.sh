#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs the table engine benchmark:
#   scripts/bench.sh [ROWS]      (default 200000 wall rows)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGARMA_GUI=OFF -DGARMA_TESTS=OFF >/dev/null
cmake --build build-bench --target pdx_bench
build-bench/bin/pdx_bench "${1:-200000}"
