#!/usr/bin/env bash
# Screenshots of the deletion window and of the copy, backup and restore window, drawn
# on an X screen under Xvfb over a fresh copy of the demo data folder. Look at the PNGs:
# right to left, Persian shaped, nothing clipped.
#   scripts/screenshots/store.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-$build/screenshots/store}"
mkdir -p "$out"
cmake --build "$build" --target garma_store_shots >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$build/bin/garma_store_shots" "$out" "$PWD/data"
