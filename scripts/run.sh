#!/usr/bin/env bash
# Builds the installer (x86_64, the build that runs here) and starts it under Wine: on the current
# display when there is one, else on a private Xvfb, saving a screenshot to build/screenshot.png.
# Usage: scripts/run.sh [version]   (an edition's version, e.g. 14.5.0.1; default: the first built)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh x86_64

shopt -s nullglob
programs=(build/x86_64/installer/*.exe)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "run: the installer program is not built yet (no build/x86_64/installer/*.exe)"
  exit 1
fi
program="${programs[0]}"
if [ -n "${1:-}" ]; then program="build/x86_64/installer/ZRLSetup-$1.exe"; fi
[ -f "$program" ] || { echo "run: no such program: $program"; exit 1; }

. scripts/wine-env.sh
trap wine_env_stop EXIT
if [ -n "${DISPLAY:-}" ]; then
  wine_env_start --display
  wine_run "$WINE64" "$program"
else
  wine_env_start
  wine_run "$WINE64" "$program" &
  sleep "${RUN_SCREENSHOT_DELAY:-5}"
  xwd -root -display "$DISPLAY" -silent | convert xwd:- build/screenshot.png
  echo "run: screenshot saved to build/screenshot.png"
  "$WINESERVER" -k >/dev/null 2>&1 || true
fi
