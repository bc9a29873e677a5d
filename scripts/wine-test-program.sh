#!/bin/sh
# ctest's emulator: runs one test program under Wine and decides its result.
#   wine-test-program.sh PROGRAM ARGS...                 a test program (the shared test main)
#   wine-test-program.sh --any-program PROGRAM ARGS...   a program without it: only its status,
#                                                        Wine's crash reports and the limit count
# Under heavy parallel load a Wine process can, rarely, end at once without the program having run
# at all. Only such a start is tried again, and only where that is known: a program of the shared
# test main, which prints its line before anything else, that printed nothing at all and that Wine
# ended with its status for a start that failed (wine_start_failed, wine-env.sh). A program without
# the test main (--any-program) can end silently with that status by itself, so it is never tried
# again; nor is one that printed anything, whatever its status. A program that ran and then
# crashed, aborted or was killed keeps its result. Every start's output is kept in the output, and
# each start tried again is also appended to $WINE_TEST_RETRY_LOG when that is set (scripts/test.sh
# counts them).
# Wine can end a program that crashed with status 0, so a status of 0 alone proves nothing. A test
# program passes only when its output has the test main's first line and its last line and shows
# at least one test run; and whatever its status and its lines, a program whose output holds Wine's
# report of an unhandled exception (the loader's line, or its debugger's) crashed: before the test
# main began (a static initialiser), after it ended (a static destructor) or while it listed its
# tests. It fails. A test that skipped itself is reported as skipped (the line that ctest's
# SKIP_REGULAR_EXPRESSION looks for) only when its program passed by these rules; a skip followed
# by any other end fails.
# A program that still runs after $WINE_TEST_PROGRAM_LIMIT seconds (default 50, below the 60 s of
# the shortest ctest limit of a program run through here; ListAreaTests.cmake sets it below each
# test's own) hung: its whole process tree is ended (run-process-tree.py) and the wrapper says
# which test it hung in, before ctest's own timeout would end the wrapper alone and leave the
# program's windows in the shared prefix beside the tests after it.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
started_line="zrl-test-program: started"
ended_line="zrl-test-program: ended with"
skipped_line="wine-test-program: the test skipped itself"
test_main=yes
if [ "${1:-}" = --any-program ]; then
  test_main=""
  shift
fi
limit=${WINE_TEST_PROGRAM_LIMIT:-50}
out=$(mktemp)
tree=$(mktemp)
attempt=1
while :; do
  /usr/bin/python3 "$here/run-process-tree.py" "$limit" "$out" /usr/lib/wine/wine64 "$@" 2>"$tree"
  status=$?
  [ -n "$test_main" ] && wine_start_failed "$status" "$out" && [ "$attempt" -lt 3 ] || break
  cat "$out"
  cat "$tree" >&2
  wine_note_retry "wine-test-program: $1 ended with $status before its test main started, printing nothing (start $attempt)"
  attempt=$((attempt + 1))
done
cat "$out"
say() { echo "wine-test-program: $*" >&2; }
if [ "$status" -eq 124 ] && grep -q '^run-process-tree: ended ' "$tree"; then
  running=$(sed -n 's/^\[ RUN      \] //p' "$out" | tail -n 1)
  where="before its first test"
  [ -z "$running" ] || where="in $running"
  cat "$tree" >&2
  say "$* did not end within $limit s: it hung $where; its $(grep -c '^run-process-tree: ended ' "$tree") process(es) were ended"
elif [ -s "$tree" ]; then
  cat "$tree" >&2
fi
if [ -n "$test_main" ]; then
  if ! grep -qF "$started_line" "$out"; then
    if [ "$status" -eq 0 ]; then
      say "$1 ended with 0 before its test main started (a static initialiser or a start that ended the process)"
      status=72
    else
      say "$1 ended with $status before its test main started, not tried again"
    fi
  elif [ "$status" -eq 0 ] && ! grep -qF "$ended_line" "$out"; then
    say "$1 ended with 0 before its test main returned (a crash that Wine ended with 0)"
    status=70
  elif [ "$status" -eq 0 ] && grep -q '^\[==========\] 0 tests from ' "$out"; then
    say "$* ran no test (a filter that matches none, or a disabled test)"
    status=73
  fi
fi
if wine_crash_reports "$out" >/dev/null; then
  say "$1 crashed (Wine reported an unhandled exception), ended with $status"
  [ "$status" -ne 0 ] || status=71
fi
if grep -qF '[  SKIPPED ]' "$out"; then
  if [ "$status" -eq 0 ]; then
    echo "$skipped_line (and its program ended with 0 after its last line)"
  else
    say "$1 reported a skipped test but ended with $status: it fails"
  fi
fi
rm -f "$out" "$tree"
exit "$status"
