#!/usr/bin/env bash
# Fuzz targets of the table engine, built with clang and libFuzzer (no Qt needed).
#
#   scripts/fuzz.sh seeds                 build, then run every target once over its committed seeds
#   scripts/fuzz.sh run SECONDS [TARGET]  build, then fuzz TARGET (reader, the default, or writer:
#                                         the writer's round trip) for SECONDS; new inputs go to
#                                         fuzz-corpus-work/TARGET/corpus (git-ignored), findings to
#                                         fuzz-corpus-work/TARGET/findings/
# Each target has its own seeds, src/platform/pdx/fuzz/seeds/TARGET: an input that found a
# writer bug is a writer seed, and neither target's runs mix their inputs into the other's.
# The seeds made from the genuine reference tables come from scripts/fuzz-seeds.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-fuzz
seeds=src/platform/pdx/fuzz/seeds
work=fuzz-corpus-work

build() {
  if [ ! -f "$build_dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DGARMA_FUZZ=ON -DGARMA_GUI=OFF -DGARMA_TESTS=OFF -DGARMA_BENCH=OFF >/dev/null
  fi
  cmake --build "$build_dir" --target pdx_reader_fuzz pdx_writer_fuzz
}

case "${1:-}" in
  seeds)
    build
    "$build_dir/bin/pdx_reader_fuzz" -runs=0 "$seeds/reader"
    "$build_dir/bin/pdx_writer_fuzz" -runs=0 "$seeds/writer"
    ;;
  run)
    seconds="${2:?usage: scripts/fuzz.sh run SECONDS [reader|writer]}"
    target="${3:-reader}"
    case "$target" in
      reader | writer) ;;
      *) echo "unknown target $target (reader or writer)" >&2; exit 2 ;;
    esac
    build
    mkdir -p "$work/$target/corpus" "$work/$target/findings"
    "$build_dir/bin/pdx_${target}_fuzz" -max_total_time="$seconds" -max_len=24576 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$work/$target/findings/" "$work/$target/corpus" "$seeds/$target"
    ;;
  *)
    echo "usage: scripts/fuzz.sh seeds | run SECONDS [reader|writer]" >&2
    exit 2
    ;;
esac
