#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy, warnings as errors) on the C++ sources a
# change touched: the files that differ between REV and the working tree (default: the
# last commit's parent, so the last commit and anything not yet committed), or every
# source with --all. Needs build/compile_commands.json (scripts/build.sh makes it).
#
#   scripts/tidy.sh [REV | --all]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || { echo "tidy: build first (scripts/build.sh test)" >&2; exit 2; }
# clang-tidy's own compile database, build/tidy/compile_commands.json, made from the build's:
#  - a test program is compiled a few files together (unity build); each of its files gets
#    the command of the file that holds it, so it is checked on its own;
#  - a precompiled header is GCC's, which clang cannot read: each target's header list
#    (cmake_pch.hxx) is included from a copy that has no precompiled header beside it.
python3 - build <<'PY'
import json, os, re, shutil, sys
build = os.path.abspath(sys.argv[1])
out = os.path.join(build, "tidy")
os.makedirs(out, exist_ok=True)
entries = []
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    command = entry["command"]
    for header in set(re.findall(r"-include (\S+/cmake_pch\.hxx)\b", command)):
        copy = os.path.join(out, os.path.relpath(header, build).replace("/", "_"))
        shutil.copyfile(header, copy)
        command = command.replace("-include " + header, "-include " + copy)
    files = [entry["file"]]
    if re.search(r"/Unity/unity_[^/]*\.cxx$", entry["file"]):
        files = re.findall(r'^#include "([^"]+)"', open(entry["file"]).read(), re.M)
    for file in files:
        if file.endswith("cmake_pch.hxx.cxx"):
            continue
        entries.append({"directory": entry["directory"], "file": file,
                        "command": command.replace(entry["file"], file)})
json.dump(entries, open(os.path.join(out, "compile_commands.json"), "w"), indent=0)
PY
if [ "${1:-}" = "--all" ]; then
  files=$(git ls-files 'src/*.cpp' 'bench/*.cpp')
else
  rev="${1:-HEAD~1}"
  git rev-parse -q --verify "$rev^{commit}" >/dev/null || rev=$(git rev-list --max-parents=0 HEAD | tail -1)
  files=$( { git diff --name-only "$rev" -- 'src/*.cpp' 'bench/*.cpp'; git ls-files --others --exclude-standard 'src/*.cpp'; } | sort -u)
fi
# Only files the build compiles (fuzz targets are built by clang in another tree).
list=()
for f in $files; do
  [ -f "$f" ] && grep -q "\"file\": \"$PWD/$f\"\|\"file\": \"[^\"]*/$f\"" build/tidy/compile_commands.json && list+=("$f")
done
[ ${#list[@]} -eq 0 ] && { echo "tidy: no changed source to check"; exit 0; }
echo "tidy: ${#list[@]} files"
# One file at a time, in parallel. A file this clang cannot compile (it lacks a C++20
# feature GCC has, such as a lambda naming a structured binding) is reported as
# skipped, not as a finding; any warning in a file it compiles fails the run.
check() {
  out=$(clang-tidy -p build/tidy --quiet --extra-arg=-Wno-unknown-warning-option "$1" 2>&1) && return 0
  if grep -q "clang-diagnostic-error" <<<"$out"; then
    echo "tidy: skipped $1 (clang cannot compile it)"
    return 0
  fi
  grep -v "warnings\( and [0-9]* errors\)\? generated" <<<"$out" >&2
  return 1
}
export -f check
printf '%s\n' "${list[@]}" | xargs -P "$(nproc)" -I{} bash -c 'check "$1"' _ {}
