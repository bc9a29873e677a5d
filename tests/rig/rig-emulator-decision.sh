#!/usr/bin/env bash
# rig-emulator-decision.sh EMULATOR_SCRIPT: setup's decision about the i386 emulator
# (scripts/i386-emulator.sh decide) is taken by the kernel's own answer and the entry that takes
# 32-bit programs, never by whether 32-bit Wine starts.
#  - A table of binfmt_misc folders made of plain files, as the kernel shows its entries, with each
#    answer of the kernel.
#  - An older emulator really registered, in a binfmt_misc of private user and mount namespaces (the
#    machine's is never written): 32-bit Wine starts through it, yet the kernel's answer is the one
#    seen with no entry at all, and where the kernel refuses 32-bit programs the entry is replaced by
#    qemu 10's, through which Wine then starts.
set -u
script=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "rig check: $*"
  failures=$((failures + 1))
}

# The magic and mask of an entry's file for a 32-bit x86 program (qemu's registration), the same
# registered with its bytes written raw (cut at the first zero: every 32-bit little-endian program),
# and an ARM program's.
declare -A magics=(
  [i386]="7f454c4601010100000000000000000002000300 fffffffffffefe00fffffffffffffffffeffffff"
  [i386-cut]="7f454c46010101 fffffffffffefe"
  [arm]="7f454c4601010100000000000000000002002800 ffffffffffffff00fffffffffffffffffeffffff"
)
# entry FOLDER NAME:STATE:INTERPRETER:KIND, KIND one of the magics above or "extension".
entry() {
  local name state interpreter kind magic mask
  IFS=: read -r name state interpreter kind <<<"$2"
  {
    echo "$state"
    echo "interpreter $interpreter"
    echo "flags: F"
    if [ "$kind" = extension ]; then
      echo "extension .exe"
    else
      read -r magic mask <<<"${magics[$kind]}"
      printf 'offset 0\nmagic %s\nmask %s\n' "$magic" "$mask"
    fi
  } >"$1/$name"
}

older=/usr/bin/qemu-i386-static ours=/usr/bin/qemu-i386 other=/usr/libexec/qemu-binfmt/i386-binfmt-P
# KERNEL|EXPECTED DECISION|ENTRY...
cases=(
  "refuses|replace qemu-i386=$older|qemu-i386:enabled:$older:i386"
  "refuses|replace qemu-i386=$older|qemu-i386:disabled:$older:i386"
  "refuses|replace qemu-i386=$older|qemu-i386:enabled:$older:i386-cut"
  "refuses|keep|qemu-i386:enabled:$ours:i386"
  "refuses|keep|qemu-i386:enabled:$ours:i386-cut"
  "refuses|register|qemu-i386:disabled:$ours:i386"
  "refuses|register|"
  "refuses|replace i386=$other|qemu-i386:enabled:$ours:i386 i386:enabled:$other:i386"
  "refuses|register|qemu-arm:enabled:/usr/bin/qemu-arm:arm wine:enabled:/usr/bin/wine:extension"
  "runs|native|qemu-i386:enabled:$older:i386"
  "runs|native|"
  "unknown: no private binfmt_misc|undecided qemu-i386=$older|qemu-i386:enabled:$older:i386"
  "unknown: no private binfmt_misc|keep|qemu-i386:enabled:$ours:i386"
)
row=0
for case in "${cases[@]}"; do
  row=$((row + 1))
  IFS='|' read -r kernel expected entries <<<"$case"
  folder="$tmp/folder-$row"
  mkdir "$folder"
  : >"$folder/register"
  echo enabled >"$folder/status"
  for e in $entries; do entry "$folder" "$e"; done
  seen=$("$script" decide "$kernel" "$folder" 2>&1)
  [ "$seen" = "$expected" ] || fail "with the kernel's answer \"$kernel\" and the entries ${entries:-(none)}, the decision was \"$seen\", not \"$expected\""
done
echo "rig check: $row decisions taken from a table of entries"

# An older emulator, registered for real in a binfmt_misc of private namespaces: a script that
# answers every 32-bit start as Wine would, so that 32-bit Wine "starts".
cat >"$tmp/older-emulator" <<'EOF'
#!/bin/sh
echo "wine-8.0 (through the older emulator)"
EOF
chmod +x "$tmp/older-emulator"
mkdir "$tmp/binfmt"
out=$(unshare --user --map-root-user --mount bash -s "$script" "$tmp" <<'EOF' 2>&1
script=$1 tmp=$2 folder=$2/binfmt
mount -t binfmt_misc binfmt_misc "$folder" || { echo "rig check: no binfmt_misc of its own can be mounted"; exit 1; }
# Only a binfmt_misc of these namespaces, new and empty, is ever written.
[ "$(ls "$folder" | tr '\n' ' ')" = "register status " ] || { echo "rig check: the binfmt_misc mounted is not a new one: $(ls "$folder")"; exit 1; }
printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$tmp/older-emulator"':F' >"$folder/register"
echo "started: $(/usr/lib/wine/wine --version 2>&1)"
# The kernel's answer where no entry is registered: a namespace with an empty binfmt_misc of its own.
echo "without: $(unshare --user --map-root-user --mount sh -c 'mount -t binfmt_misc binfmt_misc "$1" && exec /usr/lib/wine/wine --version' sh "$folder" 2>&1)"
kernel=$("$script" kernel 2>&1)
echo "kernel: $kernel"
echo "decision: $("$script" decide "$kernel" "$folder" 2>&1)"
[ "$kernel" = refuses ] || exit 0
"$script" register "$folder" 2>&1 | sed 's/^/register: /'
echo "entry: $(head -n 2 "$folder/qemu-i386" 2>&1 | tr '\n' ' ')"
echo "then: $("$script" decide "$kernel" "$folder" 2>&1)"
echo "after: $(/usr/lib/wine/wine --version 2>&1)"
EOF
)
status=$?
field() { sed -n "s/^$1: //p" <<<"$out"; }
[ "$status" -eq 0 ] || fail "the run in private namespaces ended with $status"
[ "$(field started)" = "wine-8.0 (through the older emulator)" ] || fail "32-bit Wine did not start through the older emulator"
case "$(field without)" in
*"Exec format error"*) truth=refuses ;;
wine-*) truth=runs ;;
*) truth="" ; fail "the probe with no entry gave neither a run nor a refusal: $(field without)" ;;
esac
[ "$(field kernel)" = "$truth" ] || fail "with an older emulator registered, the kernel's answer was \"$(field kernel)\", not \"$truth\" (the answer with no entry)"
if [ "$truth" = refuses ]; then
  [ "$(field decision)" = "replace qemu-i386=$tmp/older-emulator" ] || fail "the decision was \"$(field decision)\", not to replace the older emulator's entry"
  if [ -x /usr/bin/qemu-i386 ]; then
    [ "$(field entry)" = "enabled interpreter /usr/bin/qemu-i386 " ] || fail "after the registration the entry was \"$(field entry)\""
    [ "$(field then)" = keep ] || fail "after the registration the decision was \"$(field then)\", not keep"
    case "$(field after)" in
    "wine-8.0 (through the older emulator)" | "") fail "32-bit Wine did not start through qemu 10 after the registration: $(field after)" ;;
    wine-*) ;;
    *) fail "32-bit Wine did not start through qemu 10 after the registration: $(field after)" ;;
    esac
  else
    # Where the kernel refuses 32-bit programs setup installs qemu 10 first; without it the
    # registration refuses, saying why, and leaves the entry.
    case "$(field register)" in *"/usr/bin/qemu-i386 is missing"*) ;; *) fail "the registration without qemu 10 said \"$(field register)\"" ;; esac
  fi
else
  [ "$(field decision)" = native ] || fail "the decision was \"$(field decision)\", not native"
fi
if [ "$failures" -gt 0 ]; then
  printf -- '--- the run in private namespaces ---\n%s\n' "$out"
  exit 1
fi
echo "rig check: with an older emulator registered the kernel's answer stayed \"$truth\" and the decision was \"$(field decision)\""
