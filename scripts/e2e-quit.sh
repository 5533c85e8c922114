#!/usr/bin/env bash
# The real program on a virtual X display with the software renderer ("Graphic Mode" 0) and one library
# quits cleanly, saving its settings, when asked by Alt+F4 and by SIGTERM, however busy its frames are.
# Usage: scripts/e2e-quit.sh [BUILD_DIR]   (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=e2e-common.sh
source "$root/scripts/e2e-common.sh"

# Inside the virtual display: one start, ended the named way; config.dat must be written by that run.
if [[ "${1:-}" == --inside ]]; then
  folder=$2 how=$3 mode=$4
  cd "$folder"
  before=0
  if [[ -f data/config.dat ]]; then
    touch -d '2000-01-01' data/config.dat
    before=$(stat -c %Y data/config.dat)
  fi
  start_program "e2e-quit ($how)"
  sleep 1
  case $how in
    alt-f4)
      focus_window
      xdotool key alt+F4 2>/dev/null || true
      ;;
    sigterm) kill -TERM "$pid" ;;
    *) fail "unknown way to quit: $how" ;;
  esac
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the request"
  status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status"
  grep -qF "Close Application" Arcovex.log || fail "Arcovex.log lacks \"Close Application\""
  [[ -f data/config.dat && $(stat -c %Y data/config.dat) -gt $before ]] || fail "data/config.dat was not saved"
  # Line 47: the renderer it ran with.
  [[ $(sed -n '47p' data/config.dat | tr -d '\r') == "$mode" ]] || fail "\"Graphic Mode\" is not $mode"
  echo "e2e-quit ($how): ok"
  exit 0
fi

build=${1:-$root/build}
program="$build/bin"
[[ -x "$program/arcovex" ]] || { echo "e2e-quit: no program at $program/arcovex (build first)" >&2; exit 1; }
for tool in xvfb-run xdotool ffmpeg; do
  command -v "$tool" >/dev/null || { echo "e2e-quit: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
template="$work/template"
cp -r "$program/." "$template/"
mkdir -p "$template/data" "$template/library" "$template/music/Abba/Gold"
ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 \
  -metadata artist=Abba -metadata album=Gold -metadata title=Waterloo "$template/music/Abba/Gold/Waterloo.wav"
# An Albums library over the music folder (line 5 of the file holds the folder it scans).
sed "5s|^.*\$|$template/music\r|" "$root/tests/data/library/albums-v15.dat" >"$template/library/Golden Oldies.dat"

# A first run writes the settings file (the shut-down saves it when a library exists); then the software
# renderer is chosen in it (line 47, "Graphic Mode") and the background left turning.
first="$work/first"
cp -r "$template" "$first"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 60 \
  xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --inside "$first" alt-f4 1 >/dev/null
sed -i '47s/^.*$/0\r/' "$first/data/config.dat"
cp "$first/data/config.dat" "$template/data/config.dat"

for how in alt-f4 sigterm; do
  folder="$work/$how"
  cp -r "$template" "$folder"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 60 \
    xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --inside "$folder" "$how" 0
done
