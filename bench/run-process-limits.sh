#!/usr/bin/env bash
# What a fresh 32-bit process can have, as the i686 build runs here and under the i386 emulator
# too (in private namespaces, whatever the kernel runs natively) where the emulator is installed:
# the address space it can reserve (reservable_memory.exe) and the threads it can hold at once
# (held_threads.exe).
#   bench/run-process-limits.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
scripts/build.sh i686 >/dev/null
. scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
for bench in reservable_memory held_threads; do
  program=build/i686/bench/$bench.exe
  printf '%-34s ' "i686, $(wine_env_32bit_way):"
  wine_run "$WINE64" "$program"
  printf '%-34s ' "i686 under the emulator:"
  if [ -x /usr/bin/qemu-i386 ]; then
    scripts/i386-emulator.sh run env LANG=zh_CN.UTF-8 "$WINE64" "$program"
  else
    echo "not installed here (ZRL_I386_EMULATOR=1 scripts/setup.sh installs it)"
  fi
done
