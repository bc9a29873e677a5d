#!/usr/bin/env bash
# Installs what building, testing and running need, and fetches the minizip sources.
# Idempotent: packages already present are skipped, and the sources are fetched once.
set -euo pipefail

packages=(
  cmake make dpkg-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  googletest
  wine64 libwine
  xvfb x11-apps imagemagick fonts-wqy-microhei
  unzip zip
  locales
  python3 python3-numpy python3-pil fonts-dejavu-core
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# minizip is not packaged for mingw: its sources come from Debian's zlib source package.
deps_dir="${INSTALLER_DEPS_DIR:-$HOME/.cache/zrl-installer}"
minizip_dir="$deps_dir/minizip"
need_sources=0
[ -f "$minizip_dir/unzip.c" ] || need_sources=1

src_list=/etc/apt/sources.list.d/zrl-installer-src.sources
if [ "$need_sources" -eq 1 ] && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ \
     && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  as_root tee "$src_list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
fi

if [ "${#missing[@]}" -gt 0 ] || [ "$need_sources" -eq 1 ]; then
  echo "setup: installing ${missing[*]:-(source index only)}"
  as_root apt-get update -qq
  if [ "${#missing[@]}" -gt 0 ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# Wine takes the code page from LANG but converts file names through the C library's locale: without
# a real zh_CN.UTF-8 locale, no file whose name holds Chinese characters can be created.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  as_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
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
