#!/usr/bin/env bash
# The real program under a virtual X display in the Touchscreen GUI, driven by mouse presses alone: the
# toolbar's "Libraries" button and the library chooser open a second library and come back, a press on an
# album's cover opens its songs, a press on a song queues it and it plays; a drag along the slider scrolls
# the grid; the key of "Control" shows the player controls, where a press on the bar sets the volume.
# Screenshots of the grid, the list panel, the scrolled grid and the volume bar are kept in
# BUILD_DIR/e2e-shots/.
# Usage: scripts/e2e-touch.sh [BUILD_DIR]   (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=e2e-common.sh
source "$root/scripts/e2e-common.sh"

# Where the 640x480 screen of the 4x3 layout puts things ("TOUCH" group; list lines 19 pixels high).
toolbar_back=(107 14)       # the toolbar's first button ("Back" while a list is open)
toolbar_libraries=(248 14)  # the toolbar's second button
chooser_item_0=(168 77)     # list panel, first line: its icon at the panel's left
chooser_item_1=(472 77)     # second line: its icon at the panel's right
first_cover=(65 80)         # the grid's first cell
slider_y=416                # the middle of the slider bar

if [[ "${1:-}" == --inside ]]; then
  folder=$2 how=$3 shots=$4
  cd "$folder"
  start_program "e2e-touch ($how)"
  focus_window
  sleep 2  # the screen fades in
  # A press held over a few frames, as a finger does, at a point of the window.
  press() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.3
    xdotool mouseup 1
    sleep "${3:-0.8}"
  }
  logged() {  # waits up to 5 s for the text in the log
    for _ in $(seq 1 50); do
      grep -qF "$1" Arcovex.log && return 0
      sleep 0.1
    done
    fail "$2"
  }
  if [[ $how == touch ]]; then
    grep -qF "Touchscreen" data/config.dat || fail "config.dat does not choose the Touchscreen GUI"
    logged "Start Frontscreen" "no first screen"
    import -window root "$shots/touch-grid.png"
    press "${toolbar_libraries[@]}"
    press "${chooser_item_1[@]}" 1.5
    logged "Touchscreen: item touched: Rock" "the chooser's press did not choose Rock"
    press "${toolbar_libraries[@]}"
    press "${chooser_item_0[@]}" 1.5
    logged "Touchscreen: item touched: Pop" "the chooser's press did not choose Pop"
    press "${first_cover[@]}" 1
    import -window root "$shots/touch-list.png"
    press "${chooser_item_0[@]}" 1.5
    logged "Touchscreen: item touched: Fernando" "the press on the song did not touch it"
    for _ in $(seq 1 50); do
      grep -qF "JUKE_SONG_START" stdout.txt && break
      sleep 0.1
    done
    grep -qF "JUKE_SONG_START" stdout.txt || fail "the song did not start"
    grep -qF "Fernando" data/queue.dat || fail "data/queue.dat does not hold the song"
    # The toolbar's "Back" closes the song list; then a drag along the slider scrolls the grid to its end.
    press "${toolbar_back[@]}" 1.5
    import -window root "$work_shots/before.png"
    xdotool mousemove --window "$window" 20 "$slider_y"
    sleep 0.2
    xdotool mousedown 1
    for x in $(seq 60 40 620) 632; do
      xdotool mousemove --window "$window" "$x" "$slider_y"
      sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 1
    import -window root "$shots/touch-slider.png"
    # The grid's rows only (the pointer, the toolbar and the knob lie outside them); the fuzz leaves out the
    # turning background, which alone changes no pixel by a quarter.
    changed=$(compare -fuzz 25% -metric AE -extract 640x330+0+30 "$work_shots/before.png" "$shots/touch-slider.png" null: 2>&1 ||
      true)
    [[ ${changed%% *} =~ ^[0-9]+$ && ${changed%% *} -gt 1000 ]] || fail "the drag did not scroll the grid ($changed)"
    echo "e2e-touch: the drag changed ${changed%% *} pixels of the grid"
    # The player controls: a press in the middle of the bar sets the volume to half.
    xdotool key --delay 120 F12
    sleep 1
    press 320 "$slider_y"
    grep -qE "JUKE_VOLUME_CHANGE => 0\|(49|50|51)\|" stdout.txt || fail "the press on the bar did not set the volume"
    import -window root "$shots/touch-volume.png"
  fi
  xdotool key alt+F4 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 10 s after Alt+F4"
  status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status"
  [[ -f data/config.dat ]] || fail "data/config.dat was not saved"
  echo "e2e-touch ($how): ok"
  exit 0
fi

build=${1:-$root/build}
build=$(cd "$build" && pwd)
program="$build/bin"
[[ -x "$program/arcovex" && -x "$build/tools/make_library" ]] || {
  echo "e2e-touch: no program or make_library in $build (build first)" >&2
  exit 1
}
for tool in xvfb-run xdotool ffmpeg import compare; do
  command -v "$tool" >/dev/null || { echo "e2e-touch: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
shots="$build/e2e-shots"
mkdir -p "$shots"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/program"
export work_shots="$work/shots"
mkdir -p "$work_shots"
cp -r "$program/." "$folder/"
mkdir -p "$folder/data" "$folder/library"
tone() {  # folder artist album title
  make_song "$folder/$1/$2/$3/$4.wav" 4 "$2" "$3" "$4"
}
tone Pop Abba Gold Waterloo
tone Pop Abba Gold Money
tone Pop Abba Gold Fernando
# More albums than the 640x480 grid shows (five columns of three), so that the slider scrolls.
for n in $(seq 1 17); do tone Pop "Band $n" "Album $n" Song; done
tone Rock Queen Innuendo Innuendo
(cd "$folder" && "$build/tools/make_library" Albums Pop "$folder/Pop" >/dev/null &&
  "$build/tools/make_library" Albums Rock "$folder/Rock" >/dev/null)

run() { in_display 640x480 "$0" --inside "$folder" "$1" "$shots"; }
# A first start writes the settings file; then it chooses the Touchscreen GUI (the line naming the GUI).
run first >/dev/null
use_gui "$folder" Touchscreen e2e-touch
run touch
echo "e2e-touch: screenshots in $shots"
