#!/usr/bin/env bash
# Installs the Debian packages a task needs (apt-get; as root, or through sudo).
#   scripts/setup.sh run     build and run the program and garma-cli
#   scripts/setup.sh test    also build and pass the tests (the default)
#   scripts/setup.sh shots   also take the screenshots (scripts/screenshots/)
# Safe to run again: packages already there are skipped.
set -euo pipefail

what="${1:-test}"

# Building (compiler, CMake, Qt 6 with its tools) and running (the Persian faces).
run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 nlohmann-json3-dev
  fonts-farsiweb fonts-noto-core fonts-dejavu-core qt6-translations-l10n
)
# The tests: GoogleTest, pxlib (the engine's tables read back by another reader; also
# the benchmarks' yardstick for a cold scan), SQLite (only the benchmarks' yardstick
# for one-row commits),
# clang with libFuzzer (the fuzz targets over their seeds), clang-format and clang-tidy
# (the layout and fault checks of scripts/format.sh and scripts/tidy.sh), the
# desktop-entry check and an X server for starting the installed program, lintian for
# the Debian package's policy check (scripts/package_test.sh).
test=(
  libgtest-dev libgmock-dev googletest
  pxlib-dev libsqlite3-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  desktop-file-utils xvfb xauth poppler-utils python3 file dpkg-dev lintian
)
# The screenshot scripts: an X server, a way to photograph it and to press keys.
shots=(xvfb xauth imagemagick xdotool)

case "$what" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  shots) packages=("${run[@]}" "${shots[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|test|shots]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
