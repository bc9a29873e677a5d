#!/bin/sh
# rig-retry-check.sh WRAPPER OUTCOME STARTS SHOWN... -- ARGUMENT...: runs the wrapper that ctest runs
# every test program with (WRAPPER ARGUMENT...) once, in a new working folder, on a program that
# fails on its first start only, and fails unless it ended as OUTCOME says (passed or failed), the
# wrapper started the program STARTS times in all, and its output shows each SHOWN text.
set -u
wrapper=$1 outcome=$2 starts=$3
shift 3
shown=""
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
  shown="$shown
$1"
  shift
done
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(cd "$dir" && WINE_TEST_RETRY_LOG="$dir/retries.log" "$wrapper" "$@" 2>&1)
status=$?
again=0
[ ! -f "$dir/retries.log" ] || again=$(wc -l <"$dir/retries.log")
fail() {
  printf 'rig check: %s\n--- output (status %s) ---\n%s\n' "$1" "$status" "$out"
  exit 1
}
case "$outcome" in
passed) [ "$status" -eq 0 ] || fail "the run failed" ;;
failed) [ "$status" -ne 0 ] || fail "the run passed: the program's failure was hidden by a start again" ;;
esac
[ $((again + 1)) -eq "$starts" ] || fail "the program was started $((again + 1)) time(s), not $starts"
printf '%s\n' "$shown" | while IFS= read -r text; do
  [ -z "$text" ] && continue
  case "$out" in *"$text"*) ;; *) echo "$text" >"$dir/lacking" ;; esac
done
[ ! -s "$dir/lacking" ] || fail "the output lacks \"$(cat "$dir/lacking")\""
echo "rig check: the run $outcome with status $status after $starts start(s) and showed what it should"
