#!/usr/bin/env bash
# Screenshots of the pool data window and the pool calculation window (with the preview)
# under Xvfb over a fresh copy of the demo data folder, and the demo pool report as PDF
# and PNG pages. Look at them: right to left, Persian shaped, units in their
# parentheses at the end of each caption, numbers left to right, nothing clipped.
#   scripts/screenshots/pool.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-$build/screenshots/pool}"
mkdir -p "$out"
cmake --build "$build" --target garma_pool_shots garma-cli >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/bin/garma_pool_shots" "$out" "$PWD/data"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/bin/garma-cli" mkdata "$data/DataBase" --demo >/dev/null
"$build/bin/garma-cli" pool --data "$data/DataBase" --project 1 --pdf "$out/pool-report.pdf" >/dev/null
pdftoppm -r 80 -png "$out/pool-report.pdf" "$out/pool-report"
ls "$out"
