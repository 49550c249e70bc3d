#!/usr/bin/env bash
# Installs the program twice, as a user would, and runs it there as a fresh user:
#  1. `cmake --install` into a scratch prefix, then the installed garma-cli calc on the
#     installed template (copied into the user's data folder; the prefix is not touched);
#  2. the Debian package (`cpack -G DEB`): lintian finds no error and no warning in it
#     (an override only with its reason, packaging/lintian-overrides); then unpacked with
#     dpkg -x into a scratch root: its declared dependencies, its desktop entry, its
#     manual pages, garma-cli calc, and garma starting on the demo project with a fresh
#     home.
# Needs a configured build/ (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(garma-cli garma_template garma_man)
pages=(garma-cli)
if grep -q '^GARMA_GUI:BOOL=ON' build/CMakeCache.txt; then
  targets+=(garma)
  pages+=(garma)
fi
cmake --build build --target "${targets[@]}" >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

# A fresh user for each run.
fresh_user() {
  export HOME="$scratch/$1"
  export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
  mkdir -p "$HOME"
}

expect_demo_loads() {
  local out
  out="$("$1" calc --project 1)" || fail "$1 calc failed"
  grep -q '^project:         1 ' <<<"$out" || fail "no demo project in: $out"
  grep -q '^building: load [0-9]* Btu/h$' <<<"$out" || fail "no building load in: $out"
  [ -f "$XDG_DATA_HOME/garma/DataBase/Bank1.DB" ] || fail "no data folder copied into $XDG_DATA_HOME/garma"
  [ -f "$XDG_DATA_HOME/garma/program.db" ] || fail "no marker table copied into $XDG_DATA_HOME/garma"
}

# 1. cmake --install
prefix="$scratch/prefix"
cmake --install build --prefix "$prefix" >/dev/null
find "$prefix" -printf '%p %s %T@\n' | sort >"$scratch/before"
fresh_user home1
expect_demo_loads "$prefix/bin/garma-cli"
find "$prefix" -printf '%p %s %T@\n' | sort >"$scratch/after"
cmp -s "$scratch/before" "$scratch/after" || fail "running changed the installed prefix"
"$prefix/bin/garma-cli" --version >/dev/null
for page in "${pages[@]}"; do
  [ -s "$prefix/share/man/man1/$page.1.gz" ] || fail "no manual page $page.1.gz"
done

# 2. the Debian package
(cd build && cpack -G DEB >/dev/null)
deb="$(ls -t build/garma_*.deb | head -n 1)"
# Debian policy, as lintian reads it: any error or warning fails (informational tags and
# pedantic ones are printed, not counted).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh test)"
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian finds errors or warnings in $deb:
$(grep -v 'running with root privileges' "$scratch/lintian.log")"
grep -v 'running with root privileges' "$scratch/lintian.log" || true
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6core6 qt6-qpa-plugins fonts-farsiweb; do
  grep -q "$needed" <<<"$depends" || fail "$deb does not depend on $needed: $depends"
done
root="$scratch/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/garma.desktop"
for size in 16 32 48 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/garma.png" ] || fail "no ${size}px icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/garma.svg" ] || fail "no scalable icon"
# The manual pages (lintian reads them for roff's warnings).
for page in "${pages[@]}"; do
  [ -s "$root/usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page.1.gz in the package"
done
fresh_user home2
expect_demo_loads "$root/usr/bin/garma-cli"
# A fresh data folder from the shipped table sources.
[ -f "$root/usr/share/garma/sources/schema/Bank1.json" ] || fail "no table sources in the package"
"$root/usr/bin/garma-cli" mkdata "$scratch/fresh" --demo >/dev/null || fail "installed garma-cli mkdata failed"
[ -f "$scratch/fresh/Bank1.DB" ] || fail "installed garma-cli mkdata made no Bank1.DB"
# The booklet with its default logo: nothing on stderr (an unreadable or missing logo
# is a warning there).
if "$root/usr/bin/garma-cli" help booklet >/dev/null 2>&1; then
  "$root/usr/bin/garma-cli" booklet --data "$scratch/fresh" --project 1 --pdf "$scratch/booklet.pdf" \
    >/dev/null 2>"$scratch/booklet.err" || fail "installed garma-cli booklet failed: $(cat "$scratch/booklet.err")"
  [ ! -s "$scratch/booklet.err" ] || fail "installed garma-cli booklet said: $(cat "$scratch/booklet.err")"
fi
if [ -x "$root/usr/bin/garma" ]; then
  # The program on a fresh home: it copies the data, opens the demo folder and keeps
  # running until stopped (an early end is a failure).
  fresh_user home3
  status=0
  if command -v xvfb-run >/dev/null; then
    timeout 5 xvfb-run -a "$root/usr/bin/garma" >"$scratch/garma.log" 2>&1 || status=$?
  else
    QT_QPA_PLATFORM=offscreen timeout 5 "$root/usr/bin/garma" >"$scratch/garma.log" 2>&1 || status=$?
  fi
  [ "$status" -eq 124 ] || fail "garma ended early ($status): $(cat "$scratch/garma.log")"
  [ -f "$XDG_DATA_HOME/garma/DataBase/Bank1.DB" ] || fail "garma made no data folder"
  grep -q "Path=.*$XDG_DATA_HOME/garma/DataBase" "$XDG_CONFIG_HOME/garma/garma.conf" ||
    fail "the settings do not point at the user's data folder"
fi
echo "package test: $(basename "$deb") installs and runs"
