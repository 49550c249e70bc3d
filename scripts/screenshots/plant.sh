#!/usr/bin/env bash
# Screenshots of the plant window under Xvfb over a fresh copy of the demo data folder,
# and the demo booklet with its plant page as PDF and PNG pages. Look at them: right to
# left, Persian shaped, numbers left to right with their units, nothing clipped.
#   scripts/screenshots/plant.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-$build/screenshots/plant}"
mkdir -p "$out"
cmake --build "$build" --target garma_plant_shots garma-cli >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/bin/garma_plant_shots" "$out" "$PWD/data"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/bin/garma-cli" mkdata "$data/DataBase" --demo >/dev/null
"$build/bin/garma-cli" booklet --data "$data/DataBase" --project 1 --plant --pdf "$out/booklet-plant.pdf" >/dev/null
pages=$(pdfinfo "$out/booklet-plant.pdf" | awk '/^Pages:/ {print $2}')
pdftoppm -r 80 -png -f "$pages" -l "$pages" "$out/booklet-plant.pdf" "$out/booklet-plant-last"
ls "$out"
