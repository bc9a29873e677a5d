#!/usr/bin/env bash
# The composition benchmark:
#   bench/run-compose-bench.sh [frames per round] [rounds]
exec "$(dirname "$0")/run-bench.sh" compose_bench "$@"
