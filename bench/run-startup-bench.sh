#!/usr/bin/env bash
# The installer's start-up against a bare layered window, its idling in the ready state and one
# installation's time against its fixed pauses:
#   bench/run-startup-bench.sh [version] [rounds] [idle seconds] [installations]
# Wine writes its message trace to the program's own error output, whatever handle it is given:
# the timer messages of the idle window are counted here, between the benchmark's two marks.
set -euo pipefail
cd "$(dirname "$0")/.."
version=${1:-14.5.0.1}
shift || true
trace=build/startup-bench-trace.txt
bench/run-bench.sh startup_bench "build/x86_64/installer/ZRLSetup-$version.exe" \
  "build/x86_64/bench/bare_layered_window.exe" "build/x86_64/bench/TimedSetup-$version.exe" "$@" 2>"$trace"
# The two marks are counted too: a trace that caught nothing would also count no timer messages.
awk '/spy_enter_message/ && /dispatched/ && /5a5a0001/ {marks++; on = 1; next}
     /spy_enter_message/ && /dispatched/ && /5a5a0002/ {marks++; on = 0}
     on && /spy_enter_message/ && /dispatched/ {all++; if (/WM_TIMER/) timers++}
     END {
       if (marks == 2)
         printf "ready state idle, from Wine'"'"'s message trace (both marks seen): %d timer messages, %d messages in all between them\n", timers, all
       else
         printf "ready state idle: Wine'"'"'s message trace held %d of the 2 marks, so it counted nothing\n", marks
     }' "$trace"
