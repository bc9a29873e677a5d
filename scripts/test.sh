#!/usr/bin/env bash
# Installs what is missing, builds both targets, and runs every test of the x86_64 build under
# Wine in a fresh prefix on a private X display. Extra arguments go to ctest (e.g. -R Colour).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh x86_64 i686

. scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start

# The wrapper that runs each test program notes here every Wine start it had to try again.
export WINE_TEST_RETRY_LOG="$PWD/build/wine-retries.log"
rm -f "$WINE_TEST_RETRY_LOG"
set +e
wine_run ctest --test-dir build/x86_64 --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300 "$@" > build/ctest.log 2>&1
status=$?
set -e
grep -E -A200 '(tests passed|tests failed)' build/ctest.log || tail -n 40 build/ctest.log
retries=0
[ -f "$WINE_TEST_RETRY_LOG" ] && retries=$(wc -l < "$WINE_TEST_RETRY_LOG")
echo "test: $retries Wine start(s) of a test program tried again (a start that never ran the program)"
[ "$retries" -eq 0 ] || cat "$WINE_TEST_RETRY_LOG"
exit $status
