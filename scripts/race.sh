#!/usr/bin/env bash
# Race harness: garma-cli processes racing on one scratch data folder, some killed at
# random moments, then a check that nothing is torn or lost.
#
#   scripts/race.sh [SECONDS]      (default 180; builds garma-cli and race_check into
#                                   build/, or RACE_BUILD_DIR, first)
#
# The folder is made with `garma-cli mkdata --demo` (project 1, floors 0-2). For SECONDS,
# four writers run, in random order, copy-floor (a demo floor to empty floors 3-12),
# delete (a copied floor, the insert floor 40, an inserted project), table insert (a unit
# on floor 40 into bankvh; a project into Bank1), rebuild, backup, restore (from one of
# the backups) and mkdata --demo --replace, while two readers run calc --json and table
# dump. One command in four is killed with SIGKILL after a random delay (0 to
# RACE_KILL_MS, default 400 ms). Every command is logged with the moments it started and
# ended and how it ended (ok = exit 0, acknowledged; killed; failed).
#
# The run is cut into rounds of 30 s; restore and mkdata --replace (which legitimately
# replace everything: a new epoch) are only started in the first half of a round, so the
# changes of the second half are judged in full. At the end of each round, once every
# command has ended, bench/race_check.cpp reads the folder and the round's log (its head
# comment defines torn and lost), and calc must succeed on every project. A reader that
# failed for any reason but a busy folder counts as torn too (it saw a state it could
# not read). Prints the findings, then "torn: N, lost: M" (distinct findings); exit 1
# when either is not 0, and the scratch folder (data, logs, every command's stderr) is
# kept for inspection (RACE_KEEP=1 keeps it always).
#
# RACE_BUILD_DIR=build-asan (made by scripts/sanitize.sh) races the sanitized garma-cli;
# a sanitizer report of any command is printed and fails the run too.
#
# Not run by scripts/test.sh: it takes minutes, and what it finds depends on timing.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-180}"
round_seconds="${RACE_ROUND_SECONDS:-30}"
kill_ms="${RACE_KILL_MS:-400}"
build_dir="${RACE_BUILD_DIR:-build}"

scripts/setup.sh run || exit 1
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
fi
cmake --build "$build_dir" --target garma-cli race_check >/dev/null || exit 1
cli="$PWD/$build_dir/bin/garma-cli"
check="$PWD/$build_dir/bin/race_check"

work=$(mktemp -d "${TMPDIR:-/tmp}/garma-race.XXXXXX")
data="$work/data"
mkdir -p "$work/backups" "$work/rows" "$work/logs" "$work/config"
# garma-cli reads the user's settings for the session password: keep the user's away.
export XDG_CONFIG_HOME="$work/config"
"$cli" mkdata "$data" --demo >/dev/null || { echo "mkdata failed" >&2; exit 1; }
"$cli" mkdata "$work/reference" --demo >/dev/null || { echo "mkdata failed" >&2; exit 1; }

now_us() { echo "${EPOCHREALTIME/./}"; }

# run LOG KILL LOGTEXT COMMAND...: runs COMMAND (killed after KILL ms when KILL > 0),
# appends "START END STATUS LOGTEXT" to LOG, and the command's stderr, when it failed,
# to LOG.err. Returns 0 when the command was acknowledged.
run() {
  local log=$1 kill=$2 text=$3
  shift 3
  local limit=600 start end rc status
  [ "$kill" -gt 0 ] && limit=$(printf '%d.%03d' $((kill / 1000)) $((kill % 1000)))
  start=$(now_us)
  # --foreground: timeout kills only the command, not its own process group (itself
  # included, which the shell would report). It exits 137 or 124 when its time ran out,
  # even if the command was just ending on its own: then whether the command committed
  # is unknown, as for any killed one (garma-cli's own codes are 0, 1 and 2).
  timeout --foreground -s KILL "$limit" "$@" >/dev/null 2>"$log.last-err"
  rc=$?
  end=$(now_us)
  case $rc in
    0) status=ok ;;
    124 | 137) status=killed ;;
    *) status=failed ;;
  esac
  echo "$start $end $status $text" >>"$log"
  if [ "$status" = failed ]; then
    echo "$start $end $status $text (exit $rc): $(head -1 "$log.last-err")" >>"$log.err"
  fi
  # With a sanitized build (RACE_BUILD_DIR=build-asan) a command may report memory errors.
  if grep -q -E 'Sanitizer|runtime error:' "$log.last-err"; then
    { echo "$start $end $status $text:"; cat "$log.last-err"; } >>"$work/sanitizer-reports"
  fi
  rm -f "$log.last-err"
  [ "$status" = ok ]
}

maybe_kill() {
  if [ $((RANDOM % 4)) -eq 0 ]; then echo $((1 + RANDOM % kill_ms)); else echo 0; fi
}

# writer W ROUND_END EPOCH_END: one writer until ROUND_END (microseconds).
writer() {
  local w=$1 round_end=$2 epoch_end=$3 log="$work/logs/round-$4-writer-$1"
  local n=0 backups=() projects=()
  RANDOM=$((w * 7919 + $4))
  while [ "$(now_us)" -lt "$round_end" ]; do
    n=$((n + 1))
    local pick=$((RANDOM % 100)) k
    k=$(maybe_kill)
    if [ $pick -lt 30 ]; then
      local from=$((RANDOM % 3)) to=$((3 + RANDOM % 10)) list arg
      if [ $((RANDOM % 3)) -eq 0 ] && [ $to -lt 12 ]; then
        arg="$to-$((to + 1))"
        list="$to,$((to + 1))"
      else
        arg=$to
        list=$to
      fi
      run "$log" "$k" "copy 1 $from $list" "$cli" copy-floor --data "$data" --project 1 --from $from --to "$arg"
    elif [ $pick -lt 50 ]; then
      local floor=$((3 + RANDOM % 10))
      [ $((RANDOM % 5)) -eq 0 ] && floor=40
      run "$log" "$k" "delete-floor 1 $floor" "$cli" delete --data "$data" --project 1 --floor $floor
    elif [ $pick -lt 68 ]; then
      local unit=$((w * 100000 + $4 * 1000 + n)) rows="$work/rows/unit-$w"
      printf '[{"Shproje": 1, "Shsk": 1, "Tabage": 40, "Shvahed": %d, "Ertefa": 10, "Sf": 10, "Z_ertefa": 0}]\n' \
        "$unit" >"$rows"
      run "$log" "$k" "insert-unit 1 40 $unit" "$cli" table insert "$data/bankvh.DB" --rows "$rows"
    elif [ $pick -lt 76 ]; then
      local project=$((1000 + w * 100000 + $4 * 1000 + n)) rows="$work/rows/project-$w"
      sed "s/\"SHPROJE\": 1,/\"SHPROJE\": $project,/" "$work/project.json" >"$rows"
      run "$log" "$k" "insert-project $project" "$cli" table insert "$data/Bank1.DB" --rows "$rows" &&
        projects+=("$project")
    elif [ $pick -lt 80 ] && [ ${#projects[@]} -gt 0 ]; then
      local project=${projects[$((RANDOM % ${#projects[@]}))]}
      run "$log" "$k" "delete-project $project" "$cli" delete --data "$data" --project "$project"
    elif [ $pick -lt 86 ]; then
      run "$log" "$k" "rebuild" "$cli" rebuild --data "$data"
    elif [ $pick -lt 94 ]; then
      local to="$work/backups/$4-$w-$n"
      mkdir -p "$to"
      run "$log" "$k" "backup" "$cli" backup --data "$data" --to "$to" && backups+=("$to/BackubData")
    elif [ "$(now_us)" -lt "$epoch_end" ]; then
      if [ $pick -lt 98 ] && [ ${#backups[@]} -gt 0 ]; then
        run "$log" "$k" "restore" "$cli" restore --data "$data" --from "${backups[$((RANDOM % ${#backups[@]}))]}"
      elif [ $pick -ge 98 ]; then
        run "$log" "$k" "replace" "$cli" mkdata "$data" --demo --replace
      fi
    fi
  done
}

# reader R ROUND_END ROUND: calc --json of project 1 and table dump of a building table.
reader() {
  local r=$1 round_end=$2 log="$work/logs/round-$3-reader-$1"
  local tables=(Bank1 bankvh bankfz bankjd)
  RANDOM=$((r * 104729 + $3))
  while [ "$(now_us)" -lt "$round_end" ]; do
    local k
    k=$(maybe_kill)
    if [ $((RANDOM % 2)) -eq 0 ]; then
      run "$log" "$k" "calc" "$cli" calc --data "$data" --project 1 --json
    else
      local t=${tables[$((RANDOM % 4))]}
      run "$log" "$k" "dump $t" "$cli" table dump "$data/$t.DB" --format json
    fi
  done
}

# The row an inserted project starts from: project 1 of the demo as table dump prints it
# (one record a line), given another number by sed.
"$cli" table dump "$work/reference/Bank1.DB" --format json >"$work/bank1.json" || exit 1
record=$(grep -m1 '^ *{"SHPROJE": 1,' "$work/bank1.json" | sed 's/^ *//; s/,$//')
[ -n "$record" ] || { echo "no project 1 in the demo's Bank1" >&2; exit 1; }
echo "[$record]" >"$work/project.json"

echo "race: $seconds s in rounds of $round_seconds s, 4 writers, 2 readers, one command in 4 killed within $kill_ms ms; in $work"
findings="$work/findings"
: >"$findings"
start=$(now_us)
finish=$((start + seconds * 1000000))
round=0
while [ "$(now_us)" -lt "$finish" ]; do
  round=$((round + 1))
  round_start=$(now_us)
  round_end=$((round_start + round_seconds * 1000000))
  [ "$round_end" -gt "$finish" ] && round_end=$finish
  epoch_end=$((round_start + (round_end - round_start) / 2))
  pids=()
  for w in 1 2 3 4; do
    writer "$w" "$round_end" "$epoch_end" "$round" &
    pids+=($!)
  done
  for r in 1 2; do
    reader "$r" "$round_end" "$round" &
    pids+=($!)
  done
  wait "${pids[@]}"

  # The round's judgement, with every command ended.
  "$check" "$data" "$work/reference" "$work"/logs/round-"$round"-writer-* >"$work/check-$round" 2>&1
  # A torn state stays until something removes it: the same line in a later round is
  # the same finding. A lost change names its acknowledging command, so it is unique.
  grep -E '^(torn|lost): ' "$work/check-$round" >>"$findings"
  if ! grep -q '^projects:' "$work/check-$round"; then
    echo "torn: race_check failed in round $round: $(tail -1 "$work/check-$round")" >>"$findings"
  fi
  for p in $(sed -n 's/^projects://p' "$work/check-$round"); do
    if ! "$cli" calc --data "$data" --project "$p" --json >/dev/null 2>"$work/calc-$round-$p.err"; then
      echo "torn: calc fails on project $p after round $round: $(head -1 "$work/calc-$round-$p.err")" >>"$findings"
    fi
  done
  # A reader turned away by a folder being written (busy) saw nothing wrong; any other
  # failure read a state it could not make sense of.
  cat "$work"/logs/round-"$round"-reader-*.err 2>/dev/null | grep -v -i 'busy' |
    sed "s/^/torn: a reader failed in round $round: /" >>"$findings"
  grep '^checked:' "$work/check-$round" | sed "s/^/round $round /"
done

logs=()
for f in "$work"/logs/round-*; do
  case "$f" in *.err) ;; *) logs+=("$f") ;; esac
done
echo "commands: $(cat "${logs[@]}" | awk '{print $3}' | sort | uniq -c | awk '{printf "%s %s, ", $2, $1}' | sed 's/, $//')"
echo "by command (ok/killed/failed):"
cat "${logs[@]}" | awk '{k[$4 " " $3]++; ops[$4]=1} END {for (o in ops) printf "  %-15s %d/%d/%d\n", o, k[o " ok"], k[o " killed"], k[o " failed"]}' | sort

sort -u "$findings" >"$findings.distinct"
torn=$(grep -c '^torn: ' "$findings.distinct")
lost=$(grep -c '^lost: ' "$findings.distinct")
grep -v '^torn: a reader failed' "$findings.distinct"
# Failed reads, each counted, shown once per message (every one is in findings.distinct).
grep '^torn: a reader failed' "$findings.distinct" | sed -E 's/^torn: a reader failed in round [0-9]+: [0-9]+ [0-9]+ failed [^:]*: //' |
  sed "s|$work|WORK|g" | sort | uniq -c | sed 's/^ *\([0-9]*\) /torn: \1 reads failed: /'
reports=0
if [ -f "$work/sanitizer-reports" ]; then
  reports=$(grep -c -E '^[0-9]+ [0-9]+ ' "$work/sanitizer-reports")
  echo "sanitizer reports: $reports (in $work/sanitizer-reports)"
fi
echo "torn: $torn, lost: $lost"
if [ "$torn" -ne 0 ] || [ "$lost" -ne 0 ] || [ "$reports" -ne 0 ]; then
  echo "kept for inspection: $work (data/, logs/, check-ROUND, findings)"
  exit 1
fi
if [ "${RACE_KEEP:-0}" = 1 ]; then
  echo "kept: $work"
else
  rm -rf "$work"
fi
