#!/usr/bin/env bash
# Builds the project and runs its main job on the shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build/bin/garma-cli table info "${1:-../shared/reference/paradox-samples/keyed.db}"
