#!/usr/bin/env bash
# Sets everything up, then starts Ruvara on the built-in simulated ECU.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${RUVARA_BUILD_DIR:-build}
if [ -x "$build_dir/src/app/ruvara" ]; then
  exec "$build_dir/src/app/ruvara" --simulate "$@"
fi
exec "$build_dir/src/cli/ruvara-cli" monitor --simulate "$@"
