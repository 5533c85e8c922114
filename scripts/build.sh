#!/usr/bin/env bash
# Configures and builds into a build folder: build/ normally, build-sanitize/
# with ARCOVEX_SANITIZE=1, build-clang/ with ARCOVEX_CLANG=1 (clang instead of
# GCC). Prints the build folder's path last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
if [[ "${ARCOVEX_SANITIZE:-0}" == 1 ]]; then
  dir="$root/build-sanitize"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DARCOVEX_SANITIZE=ON -DARCOVEX_BENCH=OFF)
elif [[ "${ARCOVEX_CLANG:-0}" == 1 ]]; then
  dir="$root/build-clang"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DARCOVEX_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
else
  dir="$root/build"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" >&2
echo "$dir"
