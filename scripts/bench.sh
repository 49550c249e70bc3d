#!/usr/bin/env bash
# Builds the table engine benchmark (Release; configured with tests on, which is where
# pxlib is looked for) and runs it:
#   scripts/bench.sh [ROWS]      (default 200000 wall rows)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGARMA_GUI=OFF -DGARMA_TESTS=ON >/dev/null
cmake --build build-bench --target pdx_bench
build-bench/bin/pdx_bench "${1:-200000}"
