#!/usr/bin/env bash
# Every window's picture at the two screen sizes the program meets most (1280x800, a
# laptop; 1920x1080) and at scale 1 and 2 (QT_SCALE_FACTOR, a high-density screen),
# each drawn by the areas' screenshot programs under Xvfb on a screen of that size. Look
# at each: nothing clipped (the dots under the letters included), captions beside their
# boxes, windows inside the screen.
#   scripts/screenshots/sizes.sh [build-dir] [out-dir]
# Pictures go to OUT/WIDTHxHEIGHT-xSCALE/AREA/.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh shots
build="${1:-build}"
out="${2:-$build/screenshots/sizes}"
programs=(garma_shell_shots garma_page1_shots garma_pages234_shots garma_booklet_shots garma_pool_shots
  garma_store_shots garma_tools_shots)
cmake --build "$build" --target "${programs[@]}" >/dev/null
for size in 1280x800 1920x1080; do
  for scale in 1 2; do
    for program in "${programs[@]}"; do
      area="${program#garma_}"
      area="${area%_shots}"
      dir="$out/$size-x$scale/$area"
      mkdir -p "$dir"
      # The shell's program takes no data folder; the others draw over a scratch copy of
      # the data sources.
      args=("$dir")
      [ "$program" = garma_shell_shots ] || args+=("$PWD/data")
      xvfb-run -a -s "-screen 0 ${size}x24" env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        "$build/bin/$program" "${args[@]}" >/dev/null
    done
  done
done
find "$out" -name '*.png' | sort
