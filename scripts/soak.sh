#!/usr/bin/env bash
# Soak of programs sharing one data folder: four writers and four readers, real
# processes, for a minute (or SECONDS). Each writer keeps A.DB and B.DB open without
# holding their locks and adds one row to both in one transaction, again and again,
# noting every commit acknowledged; each reader reads both tables under one folder read
# (alternately opened afresh and refreshed) and checks that they hold the same rows.
# At the end every acknowledged commit must be in both tables.
#
#   scripts/soak.sh [SECONDS]      (builds pdx_crash_writer into build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pdx_crash_writer >/dev/null
tool=build/bin/pdx_crash_writer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
"$tool" create "$work/data/A.DB" >/dev/null
"$tool" create "$work/data/B.DB" >/dev/null

pids=()
for w in 1 2 3 4; do
  "$tool" soak-writer "$work/data" "$w" "$seconds" >"$work/ack-$w" 2>"$work/writer-$w.err" &
  pids+=($!)
done
for r in 1 2 3 4; do
  "$tool" soak-reader "$work/data" "$seconds" >"$work/reads-$r" 2>"$work/reader-$r.err" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
cat "$work"/*.err >&2 || true

commits=$(cat "$work"/ack-* | wc -l)
reads=$(awk '{s += $2} END {print s}' "$work"/reads-*)
inconsistent=$(awk '{s += $4} END {print s}' "$work"/reads-*)
echo "writers 4, readers 4, ${seconds} s"
echo "commits acknowledged: $commits ($((commits / seconds)) a second)"
echo "reads: $reads, inconsistent: $inconsistent"
"$tool" soak-check "$work/data" "$work"/ack-* || failed=1
exit "$failed"
