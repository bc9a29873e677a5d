#!/usr/bin/env bash
# Extraction speed: the runtime's ExtractZip under Wine, against a minizip loop that only inflates
# (the limit) and Debian's unzip running natively, all on one generated archive of about 50 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
scripts/build.sh x86_64 >/dev/null
bench="$PWD/build/x86_64/bench/extract_bench.exe"

. scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start

work="$WINE_ENV_TMP/bench"
mkdir -p "$work/ours" "$work/unzip"
winpath() { echo "Z:${1//\//\\}"; }

wine_run "$WINE64" "$bench" make "$(winpath "$work/archive.zip")"
figures=$(wine_run "$WINE64" "$bench" run "$(winpath "$work/archive.zip")" "$(winpath "$work/ours")" | tr -d '\r')
start=$(date +%s.%N)
unzip -q -o "$work/archive.zip" -d "$work/unzip"
end=$(date +%s.%N)
unzip_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')

eval "$figures"  # bytes=... extract=... inflate=...
awk -v bytes="$bytes" -v ours="$extract" -v inflate="$inflate" -v unzip="$unzip_seconds" \
    -v archive="$(stat -c %s "$work/archive.zip")" 'BEGIN {
  mb = bytes / 1048576
  printf "archive %.1f MB, %.1f MB once extracted (MB/s of extracted data)\n", archive / 1048576, mb
  printf "ExtractZip under Wine      %8.1f MB/s  (%.3f s)\n", mb / ours, ours
  printf "inflate-only loop, Wine    %8.1f MB/s  (%.3f s)  ExtractZip reaches %.2f of it\n", mb / inflate, inflate, inflate / ours
  printf "Debian unzip, native       %8.1f MB/s  (%.3f s)  ExtractZip reaches %.2f of it\n", mb / unzip, unzip, unzip / ours
}'
