#!/usr/bin/env bash
# Builds the x86_64 target and runs the composition benchmark under Wine on a private display:
#   bench/run-compose-bench.sh [frames per round] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
scripts/build.sh x86_64 >/dev/null
. scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
wine_run "$WINE64" build/x86_64/bench/compose_bench.exe "$@"
