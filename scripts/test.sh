#!/usr/bin/env bash
# Installs what is missing, builds both targets, and runs every test of each build under Wine (the
# i686 build, the program that ships, under Wine's 32-bit support: natively where the kernel runs
# 32-bit programs, else through the i386 emulator that setup registers), each target in a fresh
# prefix on a private X display. Extra arguments go to both ctest runs (e.g. -R Colour).
# ZRL_I386_EMULATOR=1 runs the i686 tests under the emulator even where the kernel runs them
# natively (in private namespaces; the machine is left as it is).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh x86_64 i686

# The wrapper that runs each test program, and the whole installations' script, note here every
# Wine start they had to try again.
export WINE_TEST_RETRY_LOG="$PWD/build/wine-retries.log"
rm -f "$WINE_TEST_RETRY_LOG"
failed=()
summaries=()
for target in x86_64 i686; do
  run=(scripts/test-target.sh "$target" "$@")
  [ "$target" != i686 ] || [ "${ZRL_I386_EMULATOR:-0}" != 1 ] || run=(scripts/i386-emulator.sh run "${run[@]}")
  set +e
  "${run[@]}" | tee "build/test-$target.out"
  status=${PIPESTATUS[0]}
  set -e
  # A target that ended before its summary line (a Wine that did not start) gets one here, and the
  # other target still runs.
  summary=$(grep -E '^== .*: (passed|FAILED)' "build/test-$target.out" | tail -n 1) || true
  if [ -z "$summary" ]; then
    summary="== $target: FAILED: it ended with $status before its summary line (its output: build/test-$target.out)"
    [ "$status" -ne 0 ] || status=1
  fi
  summaries+=("$summary")
  [ "$status" -eq 0 ] || failed+=("$target")
done
retries=0
[ -f "$WINE_TEST_RETRY_LOG" ] && retries=$(wc -l < "$WINE_TEST_RETRY_LOG")
echo "test: $retries Wine start(s) of a test program tried again (a start that never ran the program)"
[ "$retries" -eq 0 ] || cat "$WINE_TEST_RETRY_LOG"
printf 'test: %s\n' "${summaries[@]#== }"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "test: FAILED on ${failed[*]} (the logs: build/ctest-<target>.log)"
  exit 1
fi
echo "test: every test passed on x86_64 and i686"
