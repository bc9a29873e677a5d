#!/bin/sh
# crash-check.sh WRAPPER PROGRAM: runs a test program that crashes through the wrapper that ctest
# runs every test program with, and fails unless the program failed with Wine's backtrace and its
# own output shown, and was run only once.
set -u
wrapper=$1
program=$2
log=$(mktemp)
out=$(WINE_TEST_RETRY_LOG=$log "$wrapper" "$program" 2>&1)
status=$?
retried=$(wc -l < "$log")
rm -f "$log"
fail() {
  printf 'crash check: %s\n--- output (status %s) ---\n%s\n' "$1" "$status" "$out"
  exit 1
}
[ "$status" -ne 0 ] || fail "the crashing program ended with 0"
for shown in "zrl-test-program: started" "[ RUN      ] DeliberateCrash.WritesThroughANullPointer" \
             "Unhandled exception: page fault" "Backtrace:"; do
  case "$out" in *"$shown"*) ;; *) fail "the output lacks \"$shown\"" ;; esac
done
[ "$retried" -eq 0 ] || fail "the wrapper ran the program again"
echo "crash check: the crash ended the program with status $status and showed its backtrace"
