#!/usr/bin/env bash
# Extraction speed: the runtime's ExtractZip under Wine against two floors that read the archive
# through the same I/O layer (inflate only; inflate and write each file plainly) and against
# Debian's unzip running natively. Two archives: a mixed one of about 50 MB and one of a thousand
# small files. Every figure is the median of <rounds> runs (default 7) after a warm-up read.
#   bench/run-extract-bench.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-7}"
scripts/setup.sh >/dev/null
scripts/build.sh x86_64 >/dev/null
bench="$PWD/build/x86_64/bench/extract_bench.exe"

. scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start

work="$WINE_ENV_TMP/bench"
mkdir -p "$work/out"
winpath() { echo "Z:${1//\//\\}"; }

native_unzip_median() {
  local archive=$1 times=()
  unzip -q -o "$archive" -d "$work/unzip-warm" && rm -rf "$work/unzip-warm"
  for _ in $(seq "$rounds"); do
    local start end
    start=$(date +%s.%N)
    unzip -q -o "$archive" -d "$work/unzip"
    end=$(date +%s.%N)
    rm -rf "$work/unzip"
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for kind in mixed small; do
  archive="$work/$kind.zip"
  if [ "$kind" = mixed ]; then make=make; else make=make-small; fi
  wine_run "$WINE64" "$bench" "$make" "$(winpath "$archive")"
  figures=$(wine_run "$WINE64" "$bench" run "$(winpath "$archive")" "$(winpath "$work/out")" "$rounds" | tr -d '\r')
  unzip_seconds=$(native_unzip_median "$archive")
  eval "$figures"  # bytes=... entries=... extract=... plain=... inflate=...
  awk -v kind="$kind" -v bytes="$bytes" -v entries="$entries" -v ours="$extract" -v plain="$plain" \
      -v inflate="$inflate" -v unzip="$unzip_seconds" -v rounds="$rounds" \
      -v archive="$(stat -c %s "$archive")" 'BEGIN {
    mb = bytes / 1048576
    printf "%s archive: %d entries, %.1f MB, %.1f MB once extracted; medians of %d runs (MB/s of extracted data)\n", kind, entries, archive / 1048576, mb, rounds
    printf "  ExtractZip under Wine         %8.1f MB/s  (%.4f s)\n", mb / ours, ours
    printf "  inflate-only loop, Wine       %8.1f MB/s  (%.4f s)\n", mb / inflate, inflate
    printf "  inflate-and-write loop, Wine  %8.1f MB/s  (%.4f s)\n", mb / plain, plain
    printf "  Debian unzip, native          %8.1f MB/s  (%.4f s)\n", mb / unzip, unzip
    printf "  ExtractZip reaches %.2f of inflate-only, %.2f of inflate-and-write, %.2f of native unzip\n", inflate / ours, plain / ours, unzip / ours
  }'
done
