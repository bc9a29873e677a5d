#!/bin/sh
# rig-check.sh WRAPPER PROGRAM SHOWN...: runs a test program that ends badly through the wrapper
# that ctest runs every test program with, and fails unless the program failed, was run only once
# and its output (the wrapper's own lines included) shows each SHOWN text.
set -u
here=$(cd "$(dirname "$0")" && pwd)
wrapper=$1
program=$2
shift 2
log=$(mktemp)
WINE_TEST_RETRY_LOG=$log bash "$here/rig-fails-showing.sh" "$@" -- "$wrapper" "$program"
status=$?
retried=$(wc -l < "$log")
rm -f "$log"
[ "$status" -eq 0 ] || exit 1
[ "$retried" -eq 0 ] || { echo "rig check: the wrapper ran the program again"; exit 1; }
