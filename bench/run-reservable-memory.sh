#!/usr/bin/env bash
# The address space a fresh process can reserve, for each build as it runs here and for the i686
# build under the i386 emulator too (in private namespaces, whatever the kernel runs natively),
# with and without the preloader's extra range that the scripts set under the emulator.
#   bench/run-reservable-memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
scripts/build.sh x86_64 i686 >/dev/null
. scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
printf '%-46s ' "x86_64:"
wine_run "$WINE64" build/x86_64/bench/reservable_memory.exe
printf '%-46s ' "i686, $(wine_env_32bit_way):"
(wine_env_for_32bit && wine_run "$WINE64" build/i686/bench/reservable_memory.exe)
program=build/i686/bench/reservable_memory.exe
printf '%-46s ' "i686 under the emulator, no extra range:"
scripts/i386-emulator.sh run env -u WINEPRELOADRESERVE LANG=zh_CN.UTF-8 "$WINE64" "$program"
printf '%-46s ' "i686 under the emulator, $WINE_ENV_EMULATED_RESERVE:"
scripts/i386-emulator.sh run env "$WINE_ENV_EMULATED_RESERVE" LANG=zh_CN.UTF-8 "$WINE64" "$program"
