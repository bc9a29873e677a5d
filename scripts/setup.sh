#!/usr/bin/env bash
# Installs what building, testing and running need, and fetches the minizip sources.
# Idempotent: packages already present are skipped, and the sources are fetched once.
set -euo pipefail

packages=(
  cmake make dpkg-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  googletest
  wine64 libwine wine32:i386 wine32-preloader:i386
  xvfb x11-apps imagemagick fonts-wqy-microhei
  unzip zip
  locales
  python3 python3-numpy python3-pil fonts-dejavu-core
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The program that ships is 32-bit: Wine's 32-bit support comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture for Wine's 32-bit support"
  as_root dpkg --add-architecture i386
  arch_added=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# minizip is not packaged for mingw: its sources come from Debian's zlib source package.
deps_dir="${INSTALLER_DEPS_DIR:-$HOME/.cache/zrl-installer}"
minizip_dir="$deps_dir/minizip"
need_sources=0
[ -f "$minizip_dir/unzip.c" ] || need_sources=1

# apt-get source needs a deb-src entry. Unless the machine has one, ours repeats the machine's own
# Debian entries for its release (same URIs, components and keyring), so the sources come from where
# its packages come from.
src_list=/etc/apt/sources.list.d/zrl-installer-src.sources
has_deb_src() {
  grep -qs '^[[:space:]]*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_list" ] && grep -qis '^Types:.*deb-src' "$f" && return 0
  done
  return 1
}
# Prints a stanza of type KIND for suite NAMED (the release's own suite unless given) for each
# enabled deb entry (deb822 or one-line) whose suites hold the release's own suite SUITE.
source_stanzas() {
  local suite=$1 kind=$2 named=${3:-$1} f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
    awk -v suite="$suite" -v kind="$kind" -v named="$named" '
      function flush(   i, n, s, out) {
        if (types ~ /(^|[[:space:]])deb([[:space:]]|$)/ && tolower(enabled) != "no") {
          n = split(suites, s, /[[:space:]]+/)
          for (i = 1; i <= n; i++) if (s[i] == suite) out = 1
          if (out) printf "Types: %s\n%sSuites: %s\n\n", kind, kept, named
        }
        types = suites = enabled = kept = ""; field = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]/ { if (field == "keep") kept = kept $0 "\n"; next }
      {
        name = tolower($0); sub(/:.*/, "", name)
        value = $0; sub(/^[^:]*:[[:space:]]*/, "", value)
        field = ""
        if (name == "types") types = value
        else if (name == "suites") suites = value
        else if (name == "enabled") enabled = value
        else if (name == "uris" || name == "components" || name == "signed-by") { kept = kept $0 "\n"; field = "keep" }
      }
      END { flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" -v kind="$kind" -v named="$named" '
      $1 != "deb" { next }
      {
        keyring = ""; i = 2
        if ($2 ~ /^\[/) {
          for (; i <= NF; i++) {
            option = $i; gsub(/[][]/, "", option)
            if (option ~ /^signed-by=/) { keyring = option; sub(/^signed-by=/, "", keyring) }
            if ($i ~ /\]$/) { i++; break }
          }
        }
        if ($(i + 1) != suite) next
        components = ""
        for (j = i + 2; j <= NF && $j !~ /^#/; j++) components = components (components == "" ? "" : " ") $j
        printf "Types: %s\nURIs: %s\nComponents: %s\n", kind, $i, components
        if (keyring != "") printf "Signed-By: %s\n", keyring
        printf "Suites: %s\n\n", named
      }' "$f"
  done
}
if [ "$need_sources" -eq 1 ] && ! has_deb_src; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  stanzas=$(source_stanzas "$suite" deb-src)
  if [ -z "$stanzas" ]; then
    echo "setup: no package source for $suite is configured, so the minizip sources cannot be fetched" >&2
    exit 1
  fi
  if [ "$(cat "$src_list" 2>/dev/null)" != "$stanzas" ]; then
    printf '%s\n' "$stanzas" | as_root tee "$src_list" >/dev/null
  fi
fi

if [ "${#missing[@]}" -gt 0 ] || [ "$need_sources" -eq 1 ] || [ -n "${arch_added:-}" ]; then
  echo "setup: installing ${missing[*]:-(source index only)}"
  as_root apt-get update -qq
  if [ "${#missing[@]}" -gt 0 ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# 32-bit programs (the program that ships) need a kernel that runs them. Some kernels refuse every
# one ("Exec format error"); there the i386 user-mode emulator runs them, registered in binfmt_misc.
# The emulator comes from the release's backports: under the release's own (qemu 7.2) a 32-bit
# Windows program has about 126 MB to reserve and gets about 30 threads, under the backported one
# (qemu 10) about as much as natively (bench/run-process-limits.sh). ZRL_I386_EMULATOR=1 installs
# it where the kernel runs 32-bit programs too, for runs under it (scripts/i386-emulator.sh run).
# The preloader above keeps each 32-bit start under the emulator to seconds.
emulator_package=qemu-user
emulator_version=1:10
install_emulator() {
  local version suite backports list=/etc/apt/sources.list.d/zrl-installer-backports.sources stanzas
  version=$(dpkg-query -W -f='${Version}' "$emulator_package" 2>/dev/null) &&
    dpkg --compare-versions "$version" ge "$emulator_version" && return 0
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  backports=$suite-backports
  stanzas=$(source_stanzas "$suite" deb "$backports")
  if [ -z "$stanzas" ]; then
    echo "setup: no package source for $suite is configured, so the i386 emulator cannot come from $backports" >&2
    exit 1
  fi
  echo "setup: installing the i386 emulator ($emulator_package from $backports)"
  [ "$(cat "$list" 2>/dev/null)" = "$stanzas" ] || printf '%s\n' "$stanzas" | as_root tee "$list" >/dev/null
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -t "$backports" "$emulator_package" >/dev/null
}
# Decided by the kernel's own answer and the entry that takes 32-bit programs, not by whether 32-bit
# Wine starts: it starts through any emulator registered, an older one too.
emulator_script="$(dirname "$0")/i386-emulator.sh"
kernel=$("$emulator_script" kernel)
decision=$("$emulator_script" decide "$kernel")
case "$decision" in
native) [ "${ZRL_I386_EMULATOR:-0}" != 1 ] || install_emulator ;;
undecided*)
  echo "setup: whether this kernel runs 32-bit programs itself is unknown (${kernel#unknown: }): binfmt_misc's${decision#undecided} left as it is" >&2
  [ "${ZRL_I386_EMULATOR:-0}" != 1 ] || install_emulator
  ;;
*)
  install_emulator
  reason="this kernel runs no 32-bit program itself"
  [ "$kernel" = refuses ] || reason="32-bit Wine did not start (${kernel#unknown: })"
  case "$decision" in
  keep) ;;
  replace*) echo "setup: $reason: binfmt_misc's${decision#replace} replaced by the i386 emulator of $emulator_package 10, so 32-bit Wine runs through it" ;;
  *) echo "setup: $reason: registering the i386 emulator in binfmt_misc, so 32-bit Wine runs through it" ;;
  esac
  [ "$decision" = keep ] || as_root "$emulator_script" register
  why=$( { /usr/lib/wine/wine --version >/dev/null; } 2>&1 ) || {
    echo "setup: 32-bit Wine does not start even under the i386 emulator: $why" >&2
    exit 1
  }
  ;;
esac

# Wine takes the code page from LANG but converts file names through the C library's locale: without
# a real zh_CN.UTF-8 locale, no file whose name holds Chinese characters can be created. The locale
# is enabled in /etc/locale.gen and generated from there, so that an update of the C library's
# packages (which regenerates the locales from that list) keeps it.
if ! grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
  echo "setup: enabling the zh_CN.UTF-8 locale in /etc/locale.gen"
  echo 'zh_CN.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  as_root locale-gen >/dev/null
fi

if [ "$need_sources" -eq 1 ]; then
  echo "setup: fetching the zlib sources for minizip"
  work=$(mktemp -d)
  (cd "$work" && apt-get source --download-only -qq zlib >/dev/null 2>&1 && dpkg-source -x --no-check ./zlib_*.dsc src >/dev/null)
  mkdir -p "$deps_dir"
  rm -rf "$minizip_dir"
  cp -r "$work/src/contrib/minizip" "$minizip_dir"
  rm -rf "$work"
fi
echo "setup: ready (minizip sources in $minizip_dir)"
