#!/usr/bin/env bash
# Two control-panel settings of the real program under a virtual X display, by keyboard alone, in a
# program folder holding one library: "Screen Rotate" on the page "General" turns the screen at once
# (the toolbar moves from the top edge to the right edge), the settings file keeps the angle (line 8) and
# the next start comes up turned, where Left turns it back; and a key captured on the page "Remap" for the
# unbound system key "Queue" then shows the queue on the Arcade screens. Screenshots in
# BUILD_DIR/e2e-shots/settings-*.png.
# Usage: scripts/e2e-settings.sh [BUILD_DIR]   (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=e2e-common.sh
source "$root/scripts/e2e-common.sh"
# shellcheck source=e2e-keys.sh
source "$root/scripts/e2e-keys.sh"

top_edge=1024x46+0+0
right_edge=46x768+978+0
# turned NAME 0|90: the screen, kept as the screenshot NAME, shows the toolbar along the top edge (0) or
# the right edge (90); a screen still fading in is taken again, for at most 10 s.
turned() {
  local top right
  for _ in $(seq 1 20); do
    shot "$1"
    [[ $(identify -format '%wx%h' "$shots/$1.png") == 1024x768 ]] || fail "$1 is not of the screen's size"
    top=$(red_pixels "$1" "$top_edge")
    right=$(red_pixels "$1" "$right_edge")
    if [[ $2 == 0 && $top -gt 1000 && $right -lt 50 ]] || [[ $2 != 0 && $right -gt 1000 && $top -lt 50 ]]; then
      return 0
    fi
    sleep 0.5
  done
  fail "$1: the toolbar is not turned by $2 degrees ($top red pixels along the top, $right along the right)"
}

# From the panel's first item of "Main" to "Screen Rotate" on "General".
to_screen_rotate() {
  key Down 4  # "2. General Settings.."
  key Return
  # "Parent", a blank, "Graphicscard:", "Graphic Mode", a blank, "Monitor Setup:", "Show GUI on Monitor".
  key Down 7
}

if [[ "${1:-}" == --inside ]]; then
  folder=$2 how=$3 shots=$4
  cd "$folder"
  rm -f Arcovex.log  # the waits read the log of this run only
  start_program "e2e-settings ($how)"
  focus_window
  trap 'fail "the step on line $LINENO failed"' ERR
  # The only library is opened by the front page.
  wait_title ":: Pop :: AlbumList"
  sleep 1  # the screen fades in

  case $how in
    rotate)
      key Tab
      wait_log "Config Show"
      to_screen_rotate
      sleep 0.5
      turned settings-01-rotate-0 0
      turns=$(log_count "Mode: vertical")
      key Right
      wait_log_more "$turns" "Mode: vertical"
      sleep 0.5
      turned settings-02-rotate-90 90
      quit_program
      ;;
    turned)
      turned settings-03-start-90 90
      key Tab
      wait_log "Config Show"
      to_screen_rotate
      turns=$(log_count "Mode: horizontal")
      key Left
      wait_log_more "$turns" "Mode: horizontal"
      sleep 0.5
      turned settings-04-rotate-0 0
      # "Parent" leads back to "Main", where "2. General Settings.." is selected again.
      key Up 7
      key Return
      key Tab
      wait_log "config hided"

      # Q is bound to nothing yet.
      wait_title ":: Pop :: AlbumList"
      sleep 0.5
      shot settings-05-library
      tap q
      sleep 1
      title_has ":: queue view" && fail "Q showed the queue before it was bound"
      grep SEND stdout.txt | grep -qF 'PLUGIN_EVENT_KEY_QUEUE|' && fail "Q was bound before the remap"
      key Tab
      wait_log_more 1 "Config Show"
      key Down 3  # "5. Controllers.."
      key Return
      # "Parent", a blank, "Movement Control:", "Digital Controls", a blank, "Button Controls:", "Remap..".
      key Down 6
      key Return
      # "Parent", a blank, "Remap: Set Keys 1": Left gives the system keys.
      key Down 2
      key Left
      # From item 4: "Library 1".."Library 4", a blank, "Skip", "Pause/Resume", "Stop", "FastForward",
      # "FastBackward", "Random", "Remove", "Sort", "Search", "Loop", a blank, "Control", "GenreLock", "Queue".
      key Down 20
      sleep 0.3
      shot settings-06-remap-queue
      key Return  # starts the capture
      sleep 0.5
      shot settings-07-capturing
      tap q
      # The first help line names the new binding once the capture is over.
      wait_changed 540x18+241+465 settings-07-capturing settings-08-captured
      sleep 1  # the capture waits half a second before the panel takes keys again
      key Tab
      wait_log_more 1 "config hided"
      wait_title ":: Pop :: AlbumList"
      sleep 0.5
      shot settings-09-library
      key_until q title_has ":: queue view"
      grep SEND stdout.txt | grep -qF 'PLUGIN_EVENT_KEY_QUEUE|' || fail "the plug-ins were not told of the Queue key"
      sleep 0.5
      shot settings-10-queue
      [[ $(changed 1024x680+0+46 settings-09-library settings-10-queue) -gt 5000 ]] ||
        fail "the screen did not change for the queue"
      quit_program
      ;;
    *) fail "unknown check: $how" ;;
  esac
  echo "e2e-settings ($how): ok"
  exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
program="$build/bin"
[[ -x "$program/arcovex" && -x "$build/tools/make_library" ]] || {
  echo "e2e-settings: no program or make_library in $build (build first)" >&2
  exit 1
}
for tool in xvfb-run xdotool ffmpeg import compare convert identify; do
  command -v "$tool" >/dev/null || { echo "e2e-settings: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
shots="$build/e2e-shots"
mkdir -p "$shots"
rm -f "$shots"/settings-*.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/program"
cp -r "$program/." "$folder/"
rm -rf "$folder/data/config.dat" "$folder/data/queue.dat" "$folder/library"
mkdir -p "$folder/library" "$folder/Pop/Abba/Gold"
ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=4 -ar 8000 \
  -metadata artist=Abba -metadata album=Gold -metadata title=Waterloo -metadata track=1 \
  "$folder/Pop/Abba/Gold/1 Waterloo.wav"
(cd "$folder" && "$build/tools/make_library" Albums Pop "$folder/Pop" >/dev/null)

run() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 120 \
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$folder" "$1" "$shots"
}
angle() { sed -n '8p' "$folder/data/config.dat" | tr -d '\r'; }
run rotate
[[ $(angle) == 90 ]] || { echo "e2e-settings: config.dat line 8 holds \"$(angle)\", not 90" >&2; exit 1; }
run turned
[[ $(angle) == 0 ]] || { echo "e2e-settings: config.dat line 8 holds \"$(angle)\", not 0" >&2; exit 1; }
# The captured key is one of the settings file's bindings: the action, the device, the key code of Q, the port.
binding=$(tr -d '\r' <"$folder/data/config.dat" | grep -x -A3 Queue | paste -sd ' ')
[[ ${binding,,} == *"queue keyboard 81 0"* ]] || {
  echo "e2e-settings: config.dat binds \"Queue\" as \"$binding\", not to Q on the keyboard" >&2
  exit 1
}
echo "e2e-settings: screenshots in $shots"
