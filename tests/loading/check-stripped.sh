#!/usr/bin/env bash
# check-stripped.sh PROGRAM...: each program that ships carries no symbol table and no debugging
# sections, which would show the build machine's folder names and the program's insides. A program
# that is not there (the other target not built) is skipped, and said so.
set -uo pipefail
status=0 checked=0
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "not built, not checked: $program"
    continue
  fi
  # The COFF header's symbol table pointer and count (0 and 0 when stripped), and the sections.
  header=$(( $(od -An -tu4 -j60 -N4 "$program") + 4 ))
  symbols=$(od -An -tu4 -j$((header + 12)) -N4 "$program" | tr -d ' ')
  sections=$(x86_64-w64-mingw32-objdump -h "$program" 2>/dev/null | awk '$2 ~ /^\./ { print $2 }')
  [ -n "$sections" ] || { echo "FAILED: no sections read from $program"; status=1; continue; }
  [ "$symbols" -eq 0 ] || { echo "FAILED: $program carries $symbols symbols"; status=1; }
  debug=$(printf '%s\n' "$sections" | grep '^\.debug' | tr '\n' ' ')
  [ -z "$debug" ] || { echo "FAILED: $program carries debugging sections: $debug"; status=1; }
  echo "sections of $program: $(echo $sections)"
  checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "FAILED: no program checked"; status=1; }
exit $status
