#!/usr/bin/env bash
# Installs what is missing, builds both targets, and runs every test of each build under Wine (the
# i686 build, the program that ships, under Wine's 32-bit support, where this machine can run it),
# each target in a fresh prefix on a private X display. Extra arguments go to both ctest runs
# (e.g. -R Colour).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh x86_64 i686

. scripts/wine-env.sh
trap wine_env_stop EXIT

# The wrapper that runs each test program notes here every Wine start it had to try again.
export WINE_TEST_RETRY_LOG="$PWD/build/wine-retries.log"
rm -f "$WINE_TEST_RETRY_LOG"
failed=()
not_run=""
for target in x86_64 i686; do
  if [ "$target" = i686 ] && ! why=$(wine_env_runs_32bit); then
    not_run="i686 (Wine's 32-bit support cannot start on this machine: $why)"
    echo "== i686: built, not run: Wine's 32-bit support cannot start on this machine ($why)"
    continue
  fi
  wine_env_start
  log="build/ctest-$target.log"
  set +e
  wine_run ctest --test-dir "build/$target" --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300 "$@" > "$log" 2>&1
  status=$?
  set -e
  wine_env_stop
  echo "== $target"
  grep -E -A200 '(tests passed|tests failed)' "$log" || tail -n 40 "$log"
  [ "$status" -eq 0 ] || failed+=("$target")
done
retries=0
[ -f "$WINE_TEST_RETRY_LOG" ] && retries=$(wc -l < "$WINE_TEST_RETRY_LOG")
echo "test: $retries Wine start(s) of a test program tried again (a start that never ran the program)"
[ "$retries" -eq 0 ] || cat "$WINE_TEST_RETRY_LOG"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "test: FAILED on ${failed[*]} (the logs: build/ctest-<target>.log)"
  exit 1
fi
if [ -n "$not_run" ]; then
  echo "test: every test passed on x86_64; not run: $not_run"
else
  echo "test: every test passed on x86_64 and i686"
fi
