#!/usr/bin/env bash
# Builds the installer and starts it under Wine: on the current display when there is one, else on
# a private Xvfb, saving a screenshot to build/screenshot.png. By default the program that ships
# (the i686 build, under Wine's 32-bit support; the x86_64 build where that cannot start, saying so);
# --x86_64 starts the 64-bit build of the same code.
# Usage: scripts/run.sh [--x86_64] [version]   (an edition's version, e.g. 14.5.0.1; default: the
# first built)
set -euo pipefail
cd "$(dirname "$0")/.."
target=i686
if [ "${1:-}" = "--x86_64" ]; then target=x86_64; shift; fi
scripts/setup.sh
. scripts/wine-env.sh
if [ "$target" = i686 ] && ! why=$(wine_env_runs_32bit); then
  echo "run: Wine's 32-bit support cannot start on this machine ($why); starting the x86_64 build instead"
  target=x86_64
fi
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

trap wine_env_stop EXIT
if [ -n "${DISPLAY:-}" ]; then
  wine_env_start --display
  wine_run "$WINE64" "$program"
else
  wine_env_start
  wine_run "$WINE64" "$program" &
  sleep "${RUN_SCREENSHOT_DELAY:-5}"
  xwd -root -display "$DISPLAY" -silent | convert xwd:- build/screenshot.png
  echo "run: screenshot saved to build/screenshot.png ($program)"
  "$WINESERVER" -k >/dev/null 2>&1 || true
fi
