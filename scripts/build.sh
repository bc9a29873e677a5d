#!/usr/bin/env bash
# Builds one or both targets in Release with warnings: scripts/build.sh [i686|x86_64]...
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(x86_64 i686)
mkdir -p build
for target in "${targets[@]}"; do
  dir="build/$target"
  # Configured every time: a new top-level folder (runtime/, bench/, ...) joins only then.
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$target.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  set +e
  cmake --build "$dir" -j"$(nproc)" > "build/$target.log" 2>&1
  status=$?
  set -e
  # Show warnings and errors, not the progress lines.
  grep -v -E '^\[ *[0-9]+%\]|^-- ' "build/$target.log" || true
  [ "$status" -eq 0 ] || { echo "build of $target failed"; exit 1; }
  echo "built $target"
done
