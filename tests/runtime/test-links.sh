#!/bin/sh
# test-links.sh make|remove: the symbolic links the ZIP extraction and held-file tests meet, in the
# C: drive of the Wine prefix (C:\test-links). Wine can make no link itself and cannot wait for a
# host program that does, so ctest runs this natively before the tests start and after they end.
#   folder-link/target/link        -> ../outside (a folder holding sub/ and kept.txt)
#   file-link/target/victim.txt    -> ../outside/victim.txt (read-only, "victim")
#   swap-link/target/decoy/inner   -> ../../outside (empty): a test moves decoy in place of a folder
#   held-folder-link/temp          -> outside (a folder holding temp.tmp, "planted"): a temp folder
#                                     that is a link
#   held-file-link/temp/temp.tmp   -> ../outside/own.txt ("own"): a temp folder holding a link
set -eu
prefix=${WINEPREFIX:-$HOME/.wine}
root="$prefix/drive_c/test-links"
case "${1:-}" in
make)
  # The link cases are the only proof that extraction never follows a link: without the links
  # they would prove nothing, so they fail, and so does this.
  if [ ! -d "$prefix/drive_c" ]; then
    echo "no Wine prefix at $prefix: the test links cannot be made" >&2
    exit 1
  fi
  rm -rf "$root"
  mkdir -p "$root/folder-link/target" "$root/folder-link/outside/sub" \
           "$root/file-link/target" "$root/file-link/outside" \
           "$root/swap-link/target/decoy" "$root/swap-link/outside" \
           "$root/held-folder-link/outside" "$root/held-file-link/temp" "$root/held-file-link/outside"
  printf 'kept' > "$root/folder-link/outside/kept.txt"
  ln -s ../outside "$root/folder-link/target/link"
  printf 'victim' > "$root/file-link/outside/victim.txt"
  chmod a-w "$root/file-link/outside/victim.txt"
  ln -s ../outside/victim.txt "$root/file-link/target/victim.txt"
  ln -s ../../outside "$root/swap-link/target/decoy/inner"
  printf 'planted' > "$root/held-folder-link/outside/temp.tmp"
  ln -s outside "$root/held-folder-link/temp"
  printf 'own' > "$root/held-file-link/outside/own.txt"
  ln -s ../outside/own.txt "$root/held-file-link/temp/temp.tmp"
  [ -L "$root/folder-link/target/link" ] && [ -L "$root/file-link/target/victim.txt" ] \
    && [ -L "$root/swap-link/target/decoy/inner" ] && [ -L "$root/held-folder-link/temp" ] \
    && [ -L "$root/held-file-link/temp/temp.tmp" ] \
    || { echo "the test links were not made in $root" >&2; exit 1; }
  ;;
remove)
  # rm never follows the links, so nothing outside the tree goes.
  rm -rf "$root"
  ;;
*)
  echo "usage: $0 make|remove" >&2
  exit 2
  ;;
esac
