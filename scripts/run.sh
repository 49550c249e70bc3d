#!/usr/bin/env bash
# Builds the project and runs its main job on the shipped data folder: the heat loads
# of the demo project (project 1 of build/bin/DataBase, made by the build from data/).
#   scripts/run.sh [garma-cli calc options, e.g. --json or --rotation 45]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build/bin/garma-cli calc --data build/bin/DataBase --project 1 "$@"
