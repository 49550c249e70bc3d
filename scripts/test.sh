#!/usr/bin/env bash
# Builds everything and runs every test (headless), then the fuzz targets over their seeds
# and the package test. After scripts/run.sh it compiles only what that build left out;
# a compiler warning anywhere fails it (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh test
# The layout of every source, and clang-tidy's fault checks on the files the last
# commit touched (both fail the run, naming the file).
scripts/format.sh --check
scripts/tidy.sh
export QT_QPA_PLATFORM=offscreen
# Each test program writes its cases' results (GoogleTest's XML) for the count of the
# skipped ones below: ctest counts a program that skipped some cases as passed.
rm -rf build/test-results
export GTEST_OUTPUT=xml:$PWD/build/test-results/
ctest --test-dir build --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 900
scripts/skipped_tests.py build/test-results
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh seeds
fi
# Install into a scratch prefix and unpack the Debian package, then run what was installed.
scripts/package_test.sh
