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
# signal frame carries no trap number), so the report of a page fault becomes the report of an
# illegal instruction there. A run without a report still fails.
if "$here/../../scripts/i386-emulator.sh" active &&
  [ "$(od -An -tx1 -j"$(( $(od -An -tu4 -j60 -N4 "$program") + 4 ))" -N2 "$program" | tr -d ' ')" = 4c01 ]; then
  count=$#
  for shown in "$@"; do
    [ "$shown" != "Unhandled exception: page fault" ] || shown="Unhandled exception: illegal instruction"
    set -- "$@" "$shown"
  done
  shift "$count"
fi
log=$(mktemp)
WINE_TEST_RETRY_LOG=$log bash "$here/rig-fails-showing.sh" "$@" -- "$wrapper" "$program"
status=$?
retried=$(wc -l < "$log")
rm -f "$log"
[ "$status" -eq 0 ] || exit 1
[ "$retried" -eq 0 ] || { echo "rig check: the wrapper ran the program again"; exit 1; }
