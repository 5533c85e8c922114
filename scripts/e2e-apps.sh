#!/usr/bin/env bash
# End-to-end applications of the real program under a virtual X display, keys only: in a program folder
# with one library the panel is opened, an application is added on the "Applications" page through the
# drawn file requester, a command line is typed for "Startup" in the drawn editor and stored by "DONE", a
# line for "Normal" is stored and then erased and "DONE" removes that entry again. After Alt+F4 the settings
# file's applications block holds the application with its "Startup" line only. Screenshots of the run are
# kept in BUILD_DIR/e2e-shots/ (apps-*.png).
# Usage: scripts/e2e-apps.sh [BUILD_DIR]   (default build/; the program folder is BUILD_DIR/bin)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=e2e-common.sh
source "$root/scripts/e2e-common.sh"

startup_line='-x --name "Arcade one" #LIBRARY#'
normal_line='--normal 2'

if [[ "${1:-}" == --inside ]]; then
  folder=$2 shots=$3
  cd "$folder"
  start_program e2e-apps
  trap 'fail "the step on line $LINENO failed"' ERR
  focus_window
  sleep 1

  # A key held for a few frames, as a hand presses it.
  press() {
    xdotool keydown "$1"
    sleep 0.12
    xdotool keyup "$1"
    sleep 0.15
  }
  presses() {
    for _ in $(seq 1 "$2"); do press "$1"; done
  }
  shot() { import -window root "$shots/apps-$1.png"; }
  # Waits up to 5 s for a line of the log holding the text (after the given count of such lines).
  logged() {
    local text=$1 seen=${2:-0}
    for _ in $(seq 1 50); do
      [[ $(grep -cF -- "$text" Arcovex.log || true) -gt $seen ]] && return 0
      sleep 0.1
    done
    shot "failed"
    fail "no \"$text\" in Arcovex.log"
  }
  # Opens the editor of the event item selected, then types and confirms.
  edit() {
    local event=$1 opened
    opened=$(grep -cF "Editor: Arcovex :: launch :: $event " Arcovex.log || true)
    press Return
    logged "Editor: Arcovex :: launch :: $event " "$opened"
  }

  shot 1-front
  # "Config": the panel opens on "Main" (a press during a slow start may come too early).
  for _ in 1 2 3; do
    press Tab
    for _ in $(seq 1 10); do
      grep -qF "Config Show" Arcovex.log && break 2
      sleep 0.2
    done
  done
  logged "Config Show -> Bring back to frontpage"
  sleep 0.5
  presses Down 16  # "F. Applications.."
  press Return
  sleep 0.3
  shot 2-applications
  presses Down 2  # "New Application"
  press Return
  logged "Requester: Select Utility ($folder)"
  shot 3-requester
  press Return  # into "apps/", the first folder
  sleep 0.3
  press Return  # its one program
  logged "Requester chose $folder/apps/launch"
  sleep 0.3
  shot 4-added

  presses Down 6  # "Startup", below "App 1: launch", "Exe File.." and "Events:"
  edit Startup
  xdotool type --delay 40 -- "$startup_line"
  sleep 0.3
  shot 5-editor-typed
  press Tab  # to "DONE"
  shot 6-editor-done
  press Return
  logged "Editor DONE: $startup_line"

  press Down  # "Normal"
  edit Normal
  xdotool type --delay 40 -- "$normal_line"
  press Return  # from the field to "DONE"
  press Return
  logged "Editor DONE: $normal_line"
  edit Normal
  shot 7-editor-again
  for _ in $(seq 1 ${#normal_line}); do xdotool key BackSpace; sleep 0.05; done
  press Tab
  stored=$(grep -cF "Editor DONE: " Arcovex.log)
  press Return
  logged "Editor DONE: " "$stored"
  sleep 0.3
  shot 8-removed
  grep -q "Config Save()" Arcovex.log && fail "saved before the quit"

  xdotool key alt+F4 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 10 s after Alt+F4"
  status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status"

  # The applications block: the count, then name, "folder|wait", program, entries, and per entry the event
  # and its line.
  mapfile -t lines < <(tr -d '\r' <data/config.dat)
  at=-1
  for i in "${!lines[@]}"; do
    [[ "${lines[$i]}" == "$folder/apps|0" ]] && at=$i
  done
  [[ $at -ge 2 ]] || fail "config.dat holds no application in $folder/apps"
  block=("${lines[@]:$((at - 2)):7}")
  expected=(1 launch "$folder/apps|0" launch 1 Startup "$startup_line")
  for i in "${!expected[@]}"; do
    [[ "${block[$i]}" == "${expected[$i]}" ]] ||
      fail "applications block line $((i + 1)) is \"${block[$i]}\", not \"${expected[$i]}\""
  done
  grep -qxF -- "$normal_line" <(tr -d '\r' <data/config.dat) && fail "the erased \"Normal\" line is still saved"
  echo "e2e-apps: ok"
  exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
program="$build/bin"
[[ -x "$program/arcovex" && -x "$build/tools/make_library" ]] || {
  echo "e2e-apps: no program or make_library in $build (build first)" >&2
  exit 1
}
for tool in xvfb-run xdotool ffmpeg import; do
  command -v "$tool" >/dev/null || { echo "e2e-apps: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
shots="$build/e2e-shots"
mkdir -p "$shots"
rm -f "$shots"/apps-*.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/program"
cp -r "$program/." "$folder/"
rm -f "$folder/data/config.dat"
mkdir -p "$folder/data" "$folder/library" "$folder/music/Abba/Gold" "$folder/apps"
ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 \
  -metadata artist=Abba -metadata album=Gold -metadata title=Waterloo "$folder/music/Abba/Gold/Waterloo.wav"
# One library, so that the program starts on its front page.
(cd "$folder" && "$build/tools/make_library" Albums Music "$folder/music" >/dev/null)
# The operator's program: never started by this check.
printf '#!/bin/sh\nexit 0\n' >"$folder/apps/launch"
chmod +x "$folder/apps/launch"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 90 \
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$folder" "$shots"
echo "e2e-apps: screenshots in $shots"
