#!/usr/bin/env bash
# Builds everything and runs every test (headless), then the fuzz targets over their seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh test
# The layout of every source, and clang-tidy's fault checks on the files the last
# commit touched (both fail the run, naming the file).
scripts/format.sh --check
scripts/tidy.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 900
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh seeds
fi
# Install into a scratch prefix and unpack the Debian package, then run what was installed.
scripts/package_test.sh
