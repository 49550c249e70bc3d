#!/usr/bin/env bash
# Screenshots of the program shell: garma run under Xvfb on the shipped (demo)
# data folder with settings of its own (the user's are not touched), every menu
# opened in turn, the picture windows, a message box and the relocation window;
# then the windows the menu does not reach (confirmation, help pages) drawn
# offscreen. Look at the PNGs: right to left, Persian shaped, nothing clipped.
#   scripts/screenshots/shell.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh shots
build="${1:-build}"
out="${2:-$build/screenshots/shell}"
mkdir -p "$out"
cmake --build "$build" --target garma garma_data garma_shell_shots >/dev/null

QT_QPA_PLATFORM=offscreen "$build/bin/garma_shell_shots" "$out" >/dev/null

config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  garma="$1"; out="$2"
  export XDG_CONFIG_HOME="$3" QT_QPA_PLATFORM=xcb
  "$garma" &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  sleep 3
  shot() { sleep 0.8; import -window root "$out/$1.png"; echo "$out/$1.png"; }
  key() { xdotool key --delay 150 "$@"; }
  # The menu bar lies along the top of the main window (placed at 157, -1).
  bar() { xdotool mousemove "$1" 12 click 1; }
  main_menu=730; side_tasks=620; word=510; about=398

  shot main
  bar $main_menu; shot menu-N1
  key Down Left; shot menu-N3
  key Escape Down Left; shot menu-N17
  key Escape Escape
  bar $side_tasks; shot menu-N2
  # Keyboard moves skip the disabled items.
  key Down Down Left; shot menu-N11
  key Escape Down Down Down Left; shot menu-N5
  key Escape Up Up Return; shot rebuild-message
  key Return
  bar $word; shot sokhan
  key End; shot sokhan-end
  key Escape
  bar $about; shot darbarema
  key Escape
  bar $side_tasks; key Down Down Down Down Return; shot relocation
' _ "$PWD/$build/bin/garma" "$out" "$config"
