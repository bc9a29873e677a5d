#!/usr/bin/env bash
# 32-bit programs through the i386 user-mode emulator, for kernels that refuse them ("Exec format
# error"). qemu-i386 (static, from the package qemu-user) is registered in the kernel's binfmt_misc
# for the i386 ELF header, with flag F (the kernel opens the emulator once, so it works in any
# mount namespace and folder).
#   i386-emulator.sh kernel      whether the kernel itself runs 32-bit programs: "runs", "refuses",
#                                or "unknown: WHY"; a registered emulator cannot make it look as if
#                                it did (the probe runs with a binfmt_misc of its own, empty)
#   i386-emulator.sh decide [KERNEL [FOLDER]]
#                                what setup has to do, from the kernel's answer (asked when not
#                                given) and the entries of FOLDER (the machine's binfmt_misc unless
#                                given) that take 32-bit programs: "native", "keep" (qemu 10's entry
#                                takes them), "register" (none does), "replace NAME=INTERPRETER..."
#                                (another emulator's entries go), or, where the kernel's answer is
#                                unknown, "undecided NAME=INTERPRETER..." (they stay)
#   i386-emulator.sh register [FOLDER]  mounts binfmt_misc where it is not mounted and makes qemu
#                                10's entry the one that takes 32-bit programs, for the whole machine
#                                until it restarts; as root
#   i386-emulator.sh run CMD...  runs CMD with every 32-bit program under the emulator, even where
#                                the kernel runs them natively: binfmt_misc of a private user and
#                                mount namespace (kernels from 6.7 on), the machine left as it is
#   i386-emulator.sh active      whether 32-bit programs go through the emulator here
set -euo pipefail
folder=/proc/sys/fs/binfmt_misc
entry_name=qemu-i386
emulator=/usr/bin/qemu-i386
# The kernel unescapes the \x sequences itself: written as bytes, the first zero would end the magic
# there, and the entry would take every 32-bit little-endian program, whatever its machine.
registration=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$emulator"':F'
# A 32-bit x86 program's first bytes (e_ident, e_type, e_machine, e_version), an executable's and a
# position-independent one's: an entry whose magic matches either takes 32-bit programs.
i386_headers=(7f454c460101010000000000000000000200030001000000 7f454c460101010000000000000000000300030001000000)
# A 32-bit program that is there once Wine's 32-bit support is installed, and prints one line.
probe=(/usr/lib/wine/wine --version)

# matches HEADER OFFSET MAGIC MASK: whether the kernel would give a file starting with HEADER (hex) to
# an entry with that offset, magic and mask (hex, as the entry's file shows them).
matches() {
  local header=$1 offset=$2 magic=$3 mask=${4:-} i byte want keep
  for ((i = 0; i < ${#magic}; i += 2)); do
    byte=${header:$((offset * 2 + i)):2}
    [ -n "$byte" ] || return 1
    want=0x${magic:i:2} keep=0xff
    [ -z "$mask" ] || keep=0x${mask:i:2}
    [ $((0x$byte & keep)) -eq $((want & keep)) ] || return 1
  done
}

# i386_entries FOLDER: "NAME STATE INTERPRETER" for each entry of FOLDER that takes 32-bit programs.
i386_entries() {
  local file name state interpreter offset magic mask key value header
  for file in "$1"/*; do
    name=${file##*/}
    [ -f "$file" ] && [ "$name" != register ] && [ "$name" != status ] || continue
    state="" interpreter="" offset=0 magic="" mask=""
    while read -r key value; do
      case "$key" in
      enabled | disabled) state=$key ;;
      interpreter) interpreter=$value ;;
      offset) offset=$value ;;
      magic) magic=$value ;;
      mask) mask=$value ;;
      esac
    done <"$file"
    # An entry by file name extension ("extension .exe") has no magic, and takes no ELF program.
    [ -n "$magic" ] || continue
    for header in "${i386_headers[@]}"; do
      if matches "$header" "$offset" "$magic" "$mask"; then
        echo "$name $state $interpreter"
        break
      fi
    done
  done
}

# The kernel's own answer: the probe runs in a user and mount namespace of its own, with a new
# binfmt_misc mounted there (kernels from 6.7 on), which holds no entry: nothing registered on the
# machine takes the program there.
kernel() {
  local out status=0
  [ -x "${probe[0]}" ] || { echo "unknown: ${probe[0]} is missing"; return; }
  if unshare --user --map-root-user --mount sh -c 'mount -t binfmt_misc binfmt_misc "$1"' sh "$folder" 2>/dev/null; then
    out=$(unshare --user --map-root-user --mount sh -c \
      'mount -t binfmt_misc binfmt_misc "$1" && shift && exec "$@"' sh "$folder" "${probe[@]}" 2>&1) || status=$?
  elif [ -n "$(i386_entries "$folder" | awk '$2 == "enabled"')" ]; then
    echo "unknown: no binfmt_misc of its own can be mounted here (kernels before 6.7), and an entry of the machine's takes 32-bit programs"
    return
  else
    # None of the machine's entries takes the probe: what it meets is the kernel.
    out=$("${probe[@]}" 2>&1) || status=$?
  fi
  case "$out" in
  *"Exec format error"*) echo refuses ;;
  *) if [ "$status" -eq 0 ]; then echo runs; else echo "unknown: ${probe[*]} ended with $status: ${out//$'\n'/ }"; fi ;;
  esac
}

decide() {
  local answer=$1 entries others=""
  entries=$(i386_entries "$2")
  [ "$answer" != runs ] || { echo native; return; }
  others=$(awk -v emulator="$emulator" 'NF >= 3 && $3 != emulator { printf " %s=%s", $1, $3 }' <<<"$entries")
  if [ "$answer" != refuses ]; then
    # Where the kernel's answer is unknown, another emulator's entry may be all that runs 32-bit
    # programs, or in the way of a kernel that runs them: it is left, and said so.
    if [ -n "$others" ]; then echo "undecided$others"; return; fi
  elif [ -n "$others" ]; then
    echo "replace$others"
    return
  fi
  if awk -v emulator="$emulator" '$2 == "enabled" && $3 == emulator { found = 1 } END { exit !found }' <<<"$entries"; then
    echo keep
  else
    echo register
  fi
}

register() {
  local at=$1 name state interpreter own=""
  [ -x "$emulator" ] || { echo "i386-emulator: $emulator is missing (scripts/setup.sh installs it where the kernel refuses 32-bit programs, or with ZRL_I386_EMULATOR=1)" >&2; return 1; }
  [ -e "$at/register" ] || mount -t binfmt_misc binfmt_misc "$at"
  # An entry of another emulator (an older qemu's among them) is removed, not left beside ours: it
  # could take the programs first.
  while read -r name state interpreter; do
    if [ "$interpreter" = "$emulator" ]; then
      own=$name
      [ "$state" = enabled ] || echo 1 >"$at/$name"
    else
      echo -1 >"$at/$name"
    fi
  done < <(i386_entries "$at")
  [ -n "$own" ] || printf '%s' "$registration" >"$at/register"
}

case "${1:-}" in
kernel) kernel ;;
decide) decide "${2:-$(kernel)}" "${3:-$folder}" ;;
register) register "${2:-$folder}" ;;
run)
  shift
  exec unshare --user --map-root-user --mount bash -c '"$0" register-here && shift && exec "$@"' "$0" "$0" "$@"
  ;;
register-here)
  # Inside the private namespaces that "run" made: a binfmt_misc of their own.
  mount -t binfmt_misc binfmt_misc "$folder"
  register "$folder"
  ;;
active) [ -e "$folder/$entry_name" ] && [ "$(head -n1 "$folder/$entry_name")" = enabled ] ;;
*) echo "usage: $0 kernel | decide [KERNEL [FOLDER]] | register [FOLDER] | run CMD... | active" >&2; exit 2 ;;
esac
