#!/bin/sh
# rig-check.sh WRAPPER PROGRAM SHOWN...: runs a test program that ends badly through the wrapper
# that ctest runs every test program with, and fails unless the program failed, was run only once
# and its output (the wrapper's own lines included) shows each SHOWN text.
set -u
here=$(cd "$(dirname "$0")" && pwd)
wrapper=$1
program=$2
shift 2
# Under the i386 emulator a 32-bit null write reaches Wine as an illegal instruction (the emulator's
# signal frame carries no trap number), and Wine's debugger cannot follow a 32-bit program there, so
# it is not started (scripts/wine-env.sh): the report of a page fault and the backtrace become the
# loader's report of any unhandled exception. A run without one still fails.
emulated=0
if "$here/../../scripts/i386-emulator.sh" active &&
  [ "$(od -An -tx1 -j"$(( $(od -An -tu4 -j60 -N4 "$program") + 4 ))" -N2 "$program" | tr -d ' ')" = 4c01 ]; then
  emulated=1
fi
count=$#
for shown in "$@"; do
  if [ "$emulated" -eq 1 ]; then
    case "$shown" in "Unhandled exception: page fault" | "Backtrace:") shown="wine: Unhandled " ;; esac
  fi
  set -- "$@" "$shown"
done
shift "$count"
log=$(mktemp)
WINE_TEST_RETRY_LOG=$log bash "$here/rig-fails-showing.sh" "$@" -- "$wrapper" "$program"
status=$?
retried=$(wc -l < "$log")
rm -f "$log"
[ "$status" -eq 0 ] || exit 1
[ "$retried" -eq 0 ] || { echo "rig check: the wrapper ran the program again"; exit 1; }
