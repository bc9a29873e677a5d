#!/usr/bin/env bash
# check-imports.sh PROGRAM...: each program's import table names only libraries the loader always
# takes from the system folder; every other library is bound at its first call or loaded by name
# from the system folder, after the program restricted its library search (ntdll.dll is mapped into
# every process before any program code runs). A program that is not
# there (the other target not built) is skipped, and said so.
set -uo pipefail
allowed=" ntdll.dll kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll msvcrt.dll imm32.dll "
status=0 checked=0
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "not built, not checked: $program"
    continue
  fi
  case "$(od -An -tx1 -j"$(( $(od -An -tu4 -j60 -N4 "$program") + 4 ))" -N2 "$program" | tr -d ' ')" in
  6486) objdump=x86_64-w64-mingw32-objdump ;;
  4c01) objdump=i686-w64-mingw32-objdump ;;
  *) echo "FAILED: $program is not a Windows program of either target"; status=1; continue ;;
  esac
  dump=$("$objdump" -p "$program") || { echo "FAILED: $objdump cannot read $program"; status=1; continue; }
  # The import tables end where the delayed ones begin: those are loaded later, by name.
  imports=$(printf '%s\n' "$dump" | sed -n '/^The Import Tables/,/^The Delay Import/p' |
    sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  [ -n "$imports" ] || { echo "FAILED: no import table read from $program"; status=1; continue; }
  for dll in $imports; do
    case "$allowed" in
    *" $dll "*) ;;
    *) echo "FAILED: $program imports $dll, which the loader may take from the program's folder"; status=1 ;;
    esac
  done
  echo "imports of $program: $(echo $imports)"
  checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "FAILED: no program checked"; status=1; }
exit $status
