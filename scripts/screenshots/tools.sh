#!/usr/bin/env bash
# Screenshots of the tool windows (units conversion table, dictionary, colour and font
# windows) drawn on an X screen under Xvfb over a fresh data folder. Look at the PNGs:
# right to left, Persian shaped, nothing clipped.
#   scripts/screenshots/tools.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-$build/screenshots/tools}"
mkdir -p "$out"
cmake --build "$build" --target garma_tools_shots >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$build/bin/garma_tools_shots" "$out" "$PWD/data"
