#!/usr/bin/env bash
# Redraws the pictures of the program-folder template (needs ImageMagick).
# The results are committed; run this only to change them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/progfolder"
mkdir -p "$out/backgrounds"
# A quiet grey check pattern behind the screens.
convert -size 64x64 xc: -fx "((i+j)%16<8)?0.55:0.45" -colorspace Gray -depth 8 -strip \
  -define png:exclude-chunks=date,time "$out/backgrounds/pattern.png"
