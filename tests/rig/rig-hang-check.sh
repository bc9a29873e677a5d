#!/bin/sh
# rig-hang-check.sh WRAPPER PROGRAM SHOWN...: as rig-check.sh, for a program that hangs with a
# child process beside it; then fails unless no process of the program is left, under either of
# the names its processes carry (the host's path of the program, and Wine's Z: path of it).
set -u
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/rig-check.sh" "$@" || exit 1
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
windows_name="Z:$(printf '%s' "$program" | tr / '\\')"
left=""
for cmdline in /proc/[0-9]*/cmdline; do
  line=$(tr '\0' ' ' <"$cmdline" 2>/dev/null) || continue
  # Wine gives each process of a program the program's name first.
  case "$line" in
  "$program"* | "$windows_name"*) left="$left
${cmdline%/cmdline}: $line" ;;
  esac
done
[ -z "$left" ] || { echo "rig check: processes of the program are left:$left"; exit 1; }
echo "rig check: no process of the program is left"
