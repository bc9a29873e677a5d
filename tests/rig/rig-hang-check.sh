#!/bin/sh
# rig-hang-check.sh WRAPPER PROGRAM SHOWN...: as rig-check.sh, for a program that hangs with a
# child process beside it; then fails unless no process of the program is left, natively or under
# the i386 emulator (rig-leftovers.py: the program's path anywhere in a command line).
set -u
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/rig-check.sh" "$@" || exit 1
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
if ! left=$(/usr/bin/python3 "$here/rig-leftovers.py" "$program"); then
  printf 'rig check: processes of the program are left:\n%s\n' "$left"
  exit 1
fi
echo "rig check: no process of the program is left"
