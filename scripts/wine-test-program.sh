#!/bin/sh
# ctest's emulator: runs one test program under Wine. Under heavy parallel load a Wine process
# can, rarely, end at once without the program having run at all. Only such a start is tried
# again, and it is known by two things together: the output lacks the line that the shared test
# main prints before anything else, and Wine ended the process with its status for a start that
# failed (below). A program that ran and then crashed, aborted or was killed keeps its result and
# its output. Each start tried again is also appended to $WINE_TEST_RETRY_LOG when that is set
# (scripts/test.sh counts them).
# Wine can also end a program that crashed with status 0. The shared test main prints a last line
# when its tests have run; a program that started and ended with 0 without it fails. And whatever
# its status and its lines, a program whose output holds Wine's report of an unhandled exception
# (the loader's line, or its debugger's) crashed: before the test main began (a static
# initialiser), after it ended (a static destructor) or while it listed its tests. It fails.
started_line="zrl-test-program: started"
ended_line="zrl-test-program: ended with"
crash_report='wine: Unhandled |Unhandled exception: '
# 66: 0xC0000142 (STATUS_DLL_INIT_FAILED), which Wine's loader gives a process whose system
# libraries could not start; with WINEDEBUG=-all it says nothing more. 1: the same silent start
# seen under load with no output at all.
is_start_failure() {
  [ "$1" -eq 66 ] || { [ "$1" -eq 1 ] && [ ! -s "$2" ]; }
}
out=$(mktemp)
attempt=1
while :; do
  /usr/lib/wine/wine64 "$@" >"$out" 2>&1
  status=$?
  if ! is_start_failure "$status" "$out" || grep -qF "$started_line" "$out" || grep -qE "$crash_report" "$out" ||
    [ "$attempt" -ge 3 ]; then
    break
  fi
  message="wine-test-program: $1 ended with $status before its test main started (start $attempt)"
  echo "$message" >&2
  [ -z "${WINE_TEST_RETRY_LOG:-}" ] || echo "$message" >>"$WINE_TEST_RETRY_LOG"
  attempt=$((attempt + 1))
done
cat "$out"
if [ "$status" -ne 0 ] && ! grep -qF "$started_line" "$out"; then
  echo "wine-test-program: $1 ended with $status before its test main started, not tried again" >&2
fi
if [ "$status" -eq 0 ] && grep -qF "$started_line" "$out" && ! grep -qF "$ended_line" "$out"; then
  echo "wine-test-program: $1 ended with 0 before its test main returned (a crash that Wine ended with 0)" >&2
  status=70
fi
if grep -qE "$crash_report" "$out"; then
  echo "wine-test-program: $1 crashed (Wine reported an unhandled exception), ended with $status" >&2
  [ "$status" -ne 0 ] || status=71
fi
rm -f "$out"
exit "$status"
