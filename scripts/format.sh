#!/usr/bin/env bash
# The project's C++ layout (.clang-format): `scripts/format.sh` rewrites every source
# in place; `scripts/format.sh --check` changes nothing and fails, naming the files,
# when one is not laid out so (scripts/test.sh runs the check).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard 'src/*.cpp' 'src/*.h' 'bench/*.cpp' 'bench/*.h' 'tests/*.cpp' 'tests/*.h')
if [ "${1:-}" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f"); done
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'not laid out by .clang-format (run scripts/format.sh): %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files laid out"
else
  clang-format -i "${files[@]}"
fi
