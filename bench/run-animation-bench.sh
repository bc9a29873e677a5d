#!/usr/bin/env bash
# The animation benchmark:
#   bench/run-animation-bench.sh [rounds] [idle seconds]
exec "$(dirname "$0")/run-bench.sh" animation_bench "$@"
