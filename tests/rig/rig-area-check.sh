#!/bin/sh
# rig-area-check.sh CTEST LISTER EMULATOR PROGRAM PROPERTIES EXPECTED...: lists the test program's
# tests as ctest lists an area's (LISTER is tests/ListAreaTests.cmake, PROPERTIES the areas' test
# properties, separated by blanks) in a test folder of its own, runs them with ctest, twice, and fails
# unless each run reports each EXPECTED "TEST=OUTCOME" (OUTCOME: Passed, Failed or Skipped) and
# no other test, and unless a listing that failed was not kept for the second run.
set -u
ctest=$1 lister=$2 emulator=$3 program=$4 properties=$5
shift 5
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/CTestTestfile.cmake" <<EOT
set(area_listing_test "test_rig.listing")
set(area_program "$program")
set(area_emulator "$emulator")
set(area_filter "*")
set(area_working_dir "$dir")
set(area_listing "$dir/listing.txt")
set(area_properties $properties)
include("$lister")
EOT
fail() {
  printf 'rig check: %s\n--- ctest (run %s) ---\n%s\n' "$1" "$run" "$out"
  exit 1
}
for run in 1 2; do
  out=$(cd "$dir" && "$ctest" --output-on-failure 2>&1)
  # "1/2 Test #1: Skip.Cleanly ...   Passed" / "***Failed" / "***Skipped", as TEST=OUTCOME lines.
  seen=$(printf '%s\n' "$out" | sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*[ *]\(Passed\|Failed\|Skipped\|Timeout\|Exception\).*/\1=\2/p' | sort)
  expected=$(printf '%s\n' "$@" | sort)
  [ "$seen" = "$expected" ] || fail "ctest reported
$seen
instead of
$expected"
  case " $* " in
  *" test_rig.listing=Failed "*) [ ! -e "$dir/listing.txt" ] || fail "the failed listing was kept" ;;
  esac
done
echo "rig check: ctest reported $* on both runs"
