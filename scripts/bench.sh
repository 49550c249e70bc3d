#!/usr/bin/env bash
# Builds the benchmarks (Release; configured with tests on, which is where pxlib is looked
# for) and runs them. Figures depend on the machine and on what else it runs.
#   scripts/bench.sh [commit|scan|pdx|tower|heatload|dictionary|all] [ROWS]
#   (default: all; pdx and scan: 200000 wall rows)
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGARMA_GUI=OFF -DGARMA_TESTS=ON >/dev/null
cmake --build build-bench --target commit_bench scan_bench pdx_bench tower_bench heatload_bench dictionary_bench \
  >/dev/null
case "$what" in
  commit|all) echo "== table engine: one-row commits against SQLite, 1,000 to 300,000 rows"
              build-bench/bin/commit_bench ;;&
  scan|all) echo "== table engine: cold scan in a fresh process against pxlib"
            build-bench/bin/scan_bench "${2:-200000}" ;;&
  pdx|all) echo "== table engine: 200,000-row wall table"; build-bench/bin/pdx_bench "${2:-200000}" ;;&
  tower|all) echo "== data module: 50-floor tower walked through the linked cursors"
             build-bench/bin/tower_bench --sources data ;;&
  heatload|all) echo "== heat-load run: one million walls in 10,000 spaces"; build-bench/bin/heatload_bench ;;&
  dictionary|all) echo "== dictionary: every shipped term typed letter by letter, both ways"
                  build-bench/bin/dictionary_bench --sources data ;;
esac
