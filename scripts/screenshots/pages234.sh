#!/usr/bin/env bash
# Screenshots of pages 2, 3 and 4 (units, spaces, walls) in each of their states, drawn
# on an X screen under Xvfb over a fresh copy of the demo data folder. Look at the PNGs:
# right to left, Persian shaped, nothing clipped.
#   scripts/screenshots/pages234.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-$build/screenshots/pages234}"
mkdir -p "$out"
cmake --build "$build" --target garma_pages234_shots >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$build/bin/garma_pages234_shots" "$out" "$PWD/data"
