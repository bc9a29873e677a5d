#!/usr/bin/env bash
# rig-leftover-check.sh HANG_CHECK PROGRAM: the hang check (rig-hang-check.sh) fails when a process
# of the program is left, whatever its command line looks like, and passes when none is. It runs
# with a stand-in for the wrapper that, like a wrapper that failed to end a hung program's tree,
# leaves one process behind: under the i386 emulator (the emulator and Wine's loader before the
# program's Z: path), natively (the Z: path first), or Wine's start.exe that waits for it (the host
# path after "/exec"). Each row has a copy of PROGRAM (a built test program) of its own, and its
# process stays until this ends it, by process id.
set -u
hang_check=$1 program=$2
tmp=$(mktemp -d)
leftovers=()
cleanup() {
  local pid
  for pid in "${leftovers[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
# The stand-in wrapper: RIG_LEFTOVER=SHAPE leaves a process with that command line (none: nothing)
# and writes its id into RIG_LEFTOVER_PID; once the command line shows, it says the program hung,
# as the wrapper does.
cat >"$tmp/leaving-wrapper.sh" <<'EOF'
#!/usr/bin/env bash
program=$1
windows_name="Z:$(tr / '\\' <<<"$program")"
case "$RIG_LEFTOVER" in
emulated) argv=(/usr/bin/qemu-i386 /usr/lib/wine/wine-preloader /usr/lib/wine/wine "$windows_name" --gtest_filter=Hang.TheChild) ;;
native) argv=("$windows_name" --gtest_filter=Hang.TheChild) ;;
start) argv=(start.exe /exec "$program" --gtest_filter=Hang.TheChild) ;;
none) argv=() ;;
esac
if [ "${#argv[@]}" -gt 0 ]; then
  # A process that waits for ever under that name: argv[0] is the name, the rest its arguments.
  (exec -a "${argv[0]}" /usr/bin/python3 -c 'import signal; signal.pause()' "${argv[@]:1}") </dev/null >/dev/null 2>&1 &
  pid=$!
  echo "$pid" >"$RIG_LEFTOVER_PID"
  # Until the exec, the process still carries this script's command line.
  for _ in $(seq 600); do
    [ "$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)" = "${argv[0]}" ] && break
    sleep 0.05
  done
fi
echo "wine-test-program: $program did not end within 1 s: it hung in Hang.TheChild"
exit 124
EOF
chmod +x "$tmp/leaving-wrapper.sh"

failures=0
# SHAPE EXPECTED (left: the check fails naming the process; none: it passes)
for row in "emulated left" "native left" "start left" "none none"; do
  read -r shape expected <<<"$row"
  copy="$tmp/LeftBehind-$shape.exe"
  cp "$program" "$copy"
  out=$(RIG_LEFTOVER=$shape RIG_LEFTOVER_PID="$tmp/$shape.pid" sh "$hang_check" "$tmp/leaving-wrapper.sh" "$copy" "did not end within" 2>&1)
  status=$?
  pid=$(cat "$tmp/$shape.pid" 2>/dev/null)
  [ -z "$pid" ] || leftovers+=("$pid")
  if [ "$expected" = left ]; then
    [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || { echo "rig check: the stand-in left no process shaped $shape"; failures=$((failures + 1)); continue; }
    [ "$status" -ne 0 ] && grep -qE "^(/proc/)?$pid: " <<<"$out" && grep -qF "processes of the program are left" <<<"$out" || {
      printf 'rig check: the hang check did not fail naming process %s (%s) that was left:\n%s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline")" "$out"
      failures=$((failures + 1))
    }
  else
    [ "$status" -eq 0 ] && grep -qF "no process of the program is left" <<<"$out" || {
      printf 'rig check: with no process left the hang check failed:\n%s\n' "$out"
      failures=$((failures + 1))
    }
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "rig check: the hang check named each process left (under the emulator, natively, start.exe) and passed with none"
