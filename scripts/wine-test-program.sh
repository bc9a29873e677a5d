#!/bin/sh
# ctest's emulator: runs one test program under Wine. Under heavy parallel load a Wine process
# can, rarely, end at once without the program having run at all (no output, not even the test
# filter line every test program prints first). Only such a start is tried again; a program that
# wrote anything keeps its result.
out=$(mktemp)
attempt=1
while :; do
  /usr/lib/wine/wine64 "$@" >"$out" 2>&1
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -ge 3 ]; then
    break
  fi
  echo "wine-test-program: $1 ended with $status before writing anything (start $attempt)" >&2
  attempt=$((attempt + 1))
done
cat "$out"
rm -f "$out"
exit "$status"
