#!/usr/bin/env bash
# Screenshots of page 1 (browsing, editing, the window and door type choosers, the
# temperature guide), the U-value calculator and the city window, drawn on an X screen
# under Xvfb over a fresh copy of the demo data folder. Look at the PNGs: right to
# left, Persian shaped, nothing clipped.
#   scripts/screenshots/page1.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh shots
build="${1:-build}"
out="${2:-$build/screenshots/page1}"
mkdir -p "$out"
cmake --build "$build" --target garma_page1_shots >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$build/bin/garma_page1_shots" "$out" "$PWD/data"
