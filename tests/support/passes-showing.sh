#!/bin/sh
# passes-showing.sh WRAPPER PROGRAM SHOWN...: runs a program that is no test program through the
# wrapper that ctest runs every test program with (--any-program: it has no shared test main), and
# passes only when it ended with 0 and its output shows each SHOWN text: a status alone can come
# from a crash that Wine ended with 0.
set -u
wrapper=$1
program=$2
shift 2
out=$("$wrapper" --any-program "$program" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || { echo "passes-showing: $program ended with $status"; exit 1; }
for shown in "$@"; do
  case "$out" in *"$shown"*) ;; *) echo "passes-showing: the output lacks \"$shown\""; exit 1 ;; esac
done
