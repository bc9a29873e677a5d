#!/usr/bin/env bash
# Builds the installer and starts it under Wine: on the current display when there is one, else on
# a private Xvfb, saving a screenshot to build/screenshot.png. By default the program that ships
# (the i686 build, under Wine's 32-bit support: natively, or through the i386 emulator that setup
# registers where the kernel refuses 32-bit programs); --x86_64 starts the 64-bit build of the same
# code.
# Usage: scripts/run.sh [--x86_64] [version]   (an edition's version, e.g. 14.5.0.1; default: the
# first built)
set -euo pipefail
cd "$(dirname "$0")/.."
target=i686
if [ "${1:-}" = "--x86_64" ]; then target=x86_64; shift; fi
scripts/setup.sh
. scripts/wine-env.sh
scripts/build.sh "$target"

shopt -s nullglob
programs=(build/$target/installer/*.exe)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "run: the installer program is not built yet (no build/$target/installer/*.exe)"
  exit 1
fi
program="${programs[0]}"
if [ -n "${1:-}" ]; then program="build/$target/installer/ZRLSetup-$1.exe"; fi
[ -f "$program" ] || { echo "run: no such program: $program"; exit 1; }

# A program of the build must really run here before the installer is started.
check_runs() {
  local why
  if ! why=$(wine_env_probe "build/$target/tests/console_probe.exe"); then
    echo "run: programs of the $target build do not run under Wine here: $why"
    exit 1
  fi
  [ "$target" != i686 ] || echo "run: 32-bit programs run $(wine_env_32bit_way)"
}
trap wine_env_stop EXIT
if [ -n "${DISPLAY:-}" ]; then
  wine_env_start --display
  check_runs
  wine_run "$WINE64" "$program"
else
  wine_env_start
  check_runs
  wine_run "$WINE64" "$program" &
  # Under the emulator a 32-bit program takes some seconds more to show its window.
  delay=5
  [ "$target" != i686 ] || [ "$(wine_env_32bit_way)" = natively ] || delay=15
  sleep "${RUN_SCREENSHOT_DELAY:-$delay}"
  xwd -root -display "$DISPLAY" -silent | convert xwd:- build/screenshot.png
  echo "run: screenshot saved to build/screenshot.png ($program)"
  "$WINESERVER" -k >/dev/null 2>&1 || true
fi
