#!/usr/bin/env bash
# Builds the project and runs its main job on the shipped data folder
# (build/bin/DataBase, made by the build from data/, with the demo project 1):
#  - on a machine with a screen: the program itself, opened on that folder when the
#    settings name no other (a fresh machine);
#  - without a screen, or with arguments: the heat loads of the demo project, printed by
#    garma-cli calc (arguments are its options, e.g. --json or --rotation 45).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh run
if [ $# -eq 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/garma
fi
build/bin/garma-cli calc --data build/bin/DataBase --project 1 "$@"
