#!/usr/bin/env bash
# The installer's start-up against a bare layered window, its idling in the ready state and one
# installation's time against its fixed pauses:
#   bench/run-startup-bench.sh [version] [rounds] [idle seconds] [installations]
set -euo pipefail
cd "$(dirname "$0")/.."
version=${1:-14.5.0.1}
shift || true
exec bench/run-bench.sh startup_bench "build/x86_64/installer/ZRLSetup-$version.exe" \
  "build/x86_64/bench/bare_layered_window.exe" "$@"
