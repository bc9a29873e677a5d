#!/usr/bin/env bash
# Runs every test of one built target under Wine, in a fresh prefix on a private X display, after
# checking that a program of that build really runs here: scripts/test-target.sh TARGET [ctest
# arguments]. Writes build/ctest-TARGET.log and ends with a summary line that names the target and,
# for i686, how its 32-bit programs ran (natively or under the emulator). scripts/test.sh calls it.
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
shift
. scripts/wine-env.sh
trap wine_env_stop EXIT
label=$target
[ "$target" != i686 ] || label="i686 ($(wine_env_32bit_way))"
wine_env_start
log="build/ctest-$target.log"
if ! why=$(wine_env_probe "build/$target/tests/console_probe.exe"); then
  echo "no program of this build runs under Wine here: $why" > "$log"
  echo "== $label: FAILED: no program of this build runs under Wine here: $why"
  exit 1
fi
set +e
wine_run ctest --test-dir "build/$target" --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300 "$@" > "$log" 2>&1
status=$?
set -e
echo "== $label"
grep -E -A200 '(tests passed|tests failed)' "$log" || tail -n 40 "$log"
summary=$(grep -E 'tests passed|tests failed' "$log" | tail -n 1)
if [ "$status" -eq 0 ]; then
  echo "== $label: passed: ${summary:-see $log}"
else
  echo "== $label: FAILED: ${summary:-ctest ended with $status, see $log}"
fi
exit "$status"
