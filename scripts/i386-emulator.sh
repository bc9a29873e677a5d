#!/usr/bin/env bash
# 32-bit programs through the i386 user-mode emulator, for kernels that refuse them ("Exec format
# error"). qemu-i386 (static, from the package qemu-user) is registered in the kernel's binfmt_misc
# for the i386 ELF header, with flag F (the kernel opens the emulator once, so it works in any
# mount namespace and folder).
#   i386-emulator.sh register    mounts binfmt_misc where it is not mounted and registers (or
#                                enables) the entry for the whole machine, until it restarts; as root
#   i386-emulator.sh run CMD...  runs CMD with every 32-bit program under the emulator, even where
#                                the kernel runs them natively: binfmt_misc of a private user and
#                                mount namespace (kernels from 6.7 on), the machine left as it is
#   i386-emulator.sh active      whether 32-bit programs go through the emulator here
set -euo pipefail
folder=/proc/sys/fs/binfmt_misc
entry=$folder/qemu-i386
emulator=/usr/bin/qemu-i386
registration=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$emulator"':F'

register() {
  [ -x "$emulator" ] || { echo "i386-emulator: $emulator is missing (scripts/setup.sh installs it where the kernel refuses 32-bit programs, or with ZRL_I386_EMULATOR=1)" >&2; return 1; }
  [ -e "$folder/register" ] || mount -t binfmt_misc binfmt_misc "$folder"
  # An entry of an earlier emulator (another program) is replaced, not enabled.
  if [ -e "$entry" ] && ! grep -qx "interpreter $emulator" "$entry"; then echo -1 > "$entry"; fi
  if [ -e "$entry" ]; then
    echo 1 > "$entry"
  else
    printf '%b' "$registration" > "$folder/register"
  fi
}

case "${1:-}" in
register) register ;;
run)
  shift
  exec unshare --user --map-root-user --mount bash -c '"$0" register-here && shift && exec "$@"' "$0" "$0" "$@"
  ;;
register-here)
  # Inside the private namespaces that "run" made: a binfmt_misc of their own.
  mount -t binfmt_misc binfmt_misc "$folder"
  register
  ;;
active) [ -e "$entry" ] && [ "$(head -n1 "$entry")" = enabled ] ;;
*) echo "usage: $0 register | run CMD... | active" >&2; exit 2 ;;
esac
