#!/usr/bin/env bash
# rig-fails-showing.sh SHOWN... -- COMMAND...: runs COMMAND and fails unless it failed and its
# output shows each SHOWN text (a run of a check with a deliberate fault in it).
set -u
shown=()
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
  shown+=("$1")
  shift
done
shift
out=$("$@" 2>&1)
status=$?
fail() {
  printf 'rig check: %s\n--- output (status %s) ---\n%s\n' "$1" "$status" "$out"
  exit 1
}
[ "$status" -ne 0 ] || fail "the run with a deliberate fault passed"
for text in "${shown[@]}"; do
  case "$out" in *"$text"*) ;; *) fail "the output lacks \"$text\"" ;; esac
done
echo "rig check: the run with a deliberate fault failed with status $status and showed what it should"
