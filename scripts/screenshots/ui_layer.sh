#!/usr/bin/env bash
# Screenshots of the window layer's demo window: one drawn offscreen by the
# window itself, one of a real X screen (Xvfb) taken from outside, to check
# right to left, Persian shaping and the substituted faces by eye.
#   scripts/screenshots/ui_layer.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh shots
build="${1:-build}"
out="${2:-$build/screenshots}"
mkdir -p "$out"
cmake --build "$build" --target garma_ui_demo >/dev/null
demo="$build/bin/garma_ui_demo"

QT_QPA_PLATFORM=offscreen "$demo" --grab "$out/ui_layer_offscreen.png" --hover 1

# Under Xvfb: start the demo, wait for it to map, photograph the root window.
xvfb-run -a -s "-screen 0 520x400x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" --hover 1 &
  pid=$!
  sleep 2
  import -window root "$2"
  kill $pid
' _ "$demo" "$out/ui_layer_xvfb.png"
echo "$out/ui_layer_offscreen.png"
echo "$out/ui_layer_xvfb.png"
