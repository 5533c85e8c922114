#!/usr/bin/env bash
# Configures and builds into a build folder: build/ normally, build-sanitize/
# with ARCOVEX_SANITIZE=1. Prints the build folder's path last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
if [[ "${ARCOVEX_SANITIZE:-0}" == 1 ]]; then
  dir="$root/build-sanitize"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DARCOVEX_SANITIZE=ON -DARCOVEX_BENCH=OFF)
else
  dir="$root/build"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" >&2
echo "$dir"
