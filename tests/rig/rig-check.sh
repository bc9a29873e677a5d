#!/bin/sh
# rig-check.sh WRAPPER PROGRAM SHOWN...: runs a test program that ends badly through the wrapper
# that ctest runs every test program with, and fails unless the program failed, was run only once
# and its output (the wrapper's own lines included) shows each SHOWN text.
set -u
wrapper=$1
program=$2
shift 2
log=$(mktemp)
out=$(WINE_TEST_RETRY_LOG=$log "$wrapper" "$program" 2>&1)
status=$?
retried=$(wc -l < "$log")
rm -f "$log"
fail() {
  printf 'rig check: %s\n--- output (status %s) ---\n%s\n' "$1" "$status" "$out"
  exit 1
}
[ "$status" -ne 0 ] || fail "the program that ends badly ended with 0"
# Under the i386 emulator a 32-bit null write reaches Wine as an illegal instruction (the emulator's
# signal frame carries no trap number), and Wine's debugger cannot follow a 32-bit program there, so
# it is not started (scripts/wine-env.sh): the report of a page fault and the backtrace become the
# loader's report of any unhandled exception. A run without one still fails.
emulated=0
if "$(dirname "$0")/../../scripts/i386-emulator.sh" active &&
  [ "$(od -An -tx1 -j"$(( $(od -An -tu4 -j60 -N4 "$program") + 4 ))" -N2 "$program" | tr -d ' ')" = 4c01 ]; then
  emulated=1
fi
for shown in "$@"; do
  if [ "$emulated" -eq 1 ]; then
    case "$shown" in "Unhandled exception: page fault" | "Backtrace:") shown="wine: Unhandled " ;; esac
  fi
  case "$out" in *"$shown"*) ;; *) fail "the output lacks \"$shown\"" ;; esac
done
[ "$retried" -eq 0 ] || fail "the wrapper ran the program again"
echo "rig check: the program failed with status $status and showed what it should"
