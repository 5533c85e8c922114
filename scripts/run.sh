#!/usr/bin/env bash
# Installs what is missing, builds, and starts Arcovex from its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$root/scripts/build.sh" | tail -n 1)
cd "$dir/bin"
exec ./arcovex
