#!/usr/bin/env bash
# rig-test-command.sh TEST_SH: the test command (scripts/test.sh) runs both targets and prints both
# summaries, and fails when either failed, whatever the first one did: one that cannot start (it
# ends before its "== " line, as when Wine's start-up fails) among them. The command runs as it is,
# from a folder of its own whose scripts beside it (setup, build, the target runner, the emulator's)
# are stand-ins that end each target as a row of the table says, at once.
set -u
test_sh=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/scripts"
cp "$test_sh" "$tmp/scripts/test.sh"
cat >"$tmp/scripts/setup.sh" <<'EOF'
#!/usr/bin/env bash
echo "setup: ready (a stand-in)"
EOF
cat >"$tmp/scripts/build.sh" <<'EOF'
#!/usr/bin/env bash
mkdir -p build
echo "built $* (a stand-in)"
EOF
# The runner of one target: RIG_<TARGET>=passes, fails (after its summary line) or cannot-start
# (before it, as test-target.sh ends when Wine's prefix or display cannot be made).
cat >"$tmp/scripts/test-target.sh" <<'EOF'
#!/usr/bin/env bash
target=$1
shift
echo "$target $*" >>runs.log
outcome_of=RIG_$target
case "${!outcome_of}" in
passes) echo "== $target: passed: 100% tests passed, 0 tests failed out of 3"; exit 0 ;;
fails) echo "== $target: FAILED: 67% tests passed, 1 tests failed out of 3"; exit 8 ;;
cannot-start) echo "wine-env: Xvfb did not start" >&2; exit 1 ;;
esac
EOF
cat >"$tmp/scripts/i386-emulator.sh" <<'EOF'
#!/usr/bin/env bash
[ "$1" = run ] && shift && exec "$@"
EOF
chmod +x "$tmp/scripts/"*.sh

failures=0
# X86_64 I686: how each target ends.
cases=(
  "cannot-start passes"
  "passes cannot-start"
  "cannot-start cannot-start"
  "fails passes"
  "passes passes"
)
for case in "${cases[@]}"; do
  read -r x86_64 i686 <<<"$case"
  rm -rf "$tmp/build" "$tmp/runs.log"
  out=$(cd "$tmp" && RIG_x86_64=$x86_64 RIG_i686=$i686 bash scripts/test.sh -R rig 2>&1)
  status=$?
  problems=""
  fail() { problems="$problems
rig check: with x86_64 $x86_64 and i686 $i686, $1"; }
  [ "$(cat "$tmp/runs.log" 2>/dev/null | tr '\n' ' ')" = "x86_64 -R rig i686 -R rig " ] ||
    fail "the targets run were: $(cat "$tmp/runs.log" 2>/dev/null | tr '\n' ' ')"
  failed=""
  for target in x86_64 i686; do
    outcome_of=$target
    summary=$(grep -E "^test: $target: " <<<"$out")
    case "${!outcome_of}" in
    passes) [ "$summary" = "test: $target: passed: 100% tests passed, 0 tests failed out of 3" ] ;;
    fails) [ "$summary" = "test: $target: FAILED: 67% tests passed, 1 tests failed out of 3" ] ;;
    cannot-start) case "$summary" in "test: $target: FAILED: "*) true ;; *) false ;; esac ;;
    esac || fail "the summary of $target was \"$summary\""
    [ "${!outcome_of}" = passes ] || failed="$failed $target"
  done
  if [ -n "$failed" ]; then
    [ "$status" -ne 0 ] || fail "the command passed"
    [ "$(tail -n 1 <<<"$out")" = "test: FAILED on${failed} (the logs: build/ctest-<target>.log)" ] || fail "its last line was \"$(tail -n 1 <<<"$out")\""
  else
    [ "$status" -eq 0 ] || fail "the command failed"
    [ "$(tail -n 1 <<<"$out")" = "test: every test passed on x86_64 and i686" ] || fail "its last line was \"$(tail -n 1 <<<"$out")\""
  fi
  if [ -n "$problems" ]; then
    printf '%s\n--- output (status %s) ---\n%s\n' "${problems#?}" "$status" "$out"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "rig check: the test command ran both targets and printed both summaries in each of ${#cases[@]} cases"
