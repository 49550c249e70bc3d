#!/usr/bin/env bash
# The demo project's calculation booklet as PDF (garma-cli booklet, the pages the
# preview shows) and as PNG pages (pdftoppm), on a fresh demo data folder, turned by
# 45 degrees so the title shows its rotation line. The demo holds every kind of page
# (title, walls, radiators, a unit heater, basement, footers, summary). Look at the
# PNGs: Persian shaped and right to left, columns aligned, nothing cut, numbers left
# to right with the trailing minus.
#   scripts/screenshots/booklet.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-$build/screenshots/booklet}"
mkdir -p "$out"
cmake --build "$build" --target garma-cli >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/bin/garma-cli" mkdata "$data/DataBase" --demo >/dev/null
"$build/bin/garma-cli" booklet --data "$data/DataBase" --project 1 --rotation 45 --pdf "$out/demo.pdf"
rm -f "$out"/page-*.png
pdftoppm -r 80 -png "$out/demo.pdf" "$out/page"
pdffonts "$out/demo.pdf"
ls "$out"
# The booklet window in its states and the preview, drawn on an X screen under Xvfb.
cmake --build "$build" --target garma_booklet_shots >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/bin/garma_booklet_shots" "$out" "$PWD/data"
