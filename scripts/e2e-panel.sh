#!/usr/bin/env bash
# End-to-end first run of the real program under a virtual X display: in a fresh copy of the program folder
# the control panel stands on its own, a close request is refused while no library exists, the arrow keys
# move the highlight, and on the "Language" page a move alone switches to a second language file, which the
# settings file holds after the quit. Then the drawn folder requester is walked with real key events in a
# window. Screenshots of the run are kept in BUILD_DIR/e2e-shots/.
# Usage: scripts/e2e-panel.sh [BUILD_DIR]   (default build/; the program folder is BUILD_DIR/bin)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ "${1:-}" == --inside ]]; then
  folder=$2 shots=$3
  cd "$folder"
  # shellcheck source=e2e-common.sh
  source "$root/scripts/e2e-common.sh"
  start_program e2e-panel
  trap 'fail "the step on line $LINENO failed"' ERR
  focus_window
  sleep 1

  # A key held for a few frames, as a hand presses it.
  press() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.3
  }
  shot() { import -window root "$shots/$1.png"; }
  # Pixels that differ between two screenshots in one area.
  changed() { compare -metric AE -crop "$1" "$shots/$2.png" "$shots/$3.png" null: 2>&1 || true; }
  # The band of the panel's row n (from 0); the panel is opaque, so only the pulsing highlight changes it.
  row() { echo "250x16+387+$((226 + 18 * $1))"; }
  title=200x16+412+186
  toolbar=500x45+0+0  # the buttons along the top, captioned in the language's words
  # Presses the key until the area differs from the screenshot `before` (a slow build may take a press
  # that is shorter than its frames as no press at all), then keeps the screenshot as `after`.
  press_until() {
    local key=$1 area=$2 before=$3 after=$4
    for _ in 1 2 3; do
      press "$key"
      for _ in 1 2 3 4 5 6; do
        shot "$after"
        [[ $(changed "$area" "$before" "$after") -gt 500 ]] && return 0
        sleep 0.25
      done
    done
    fail "$key changed nothing on the screen"
  }

  grep -q "No data/config.dat found" Arcovex.log || fail "the run did not start without settings"
  grep -q "Config was open due to no music lib" Arcovex.log && fail "the standing panel was asked to open again"
  shot 1-main

  for _ in 1 2 3; do
    press Tab  # "Config": close the panel
    for _ in $(seq 1 8); do
      grep -q "Config stays open: no library yet" Arcovex.log && break 2
      sleep 0.25
    done
  done
  grep -q "Config stays open: no library yet" Arcovex.log || fail "closing without a library was not refused"
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  shot 2-refused

  press_until Down "$(row 1)" 2-refused 3-down
  press_until Up "$(row 1)" 3-down 4-up
  [[ $(changed "$(row 1)" 2-refused 4-up) -lt 50 ]] || fail "after Down and Up the second row is not as before"

  press_until Down "$(row 1)" 4-up 5-row1
  press_until Down "$(row 2)" 5-row1 5-row2
  press_until Down "$(row 3)" 5-row2 5-row3
  press_until Return "$title" 5-row3 5-language  # Select: "1. Your Language.."
  press_until Down "$toolbar" 5-language 6-moved  # a move alone loads the next language
  grep -q "Config Save()" Arcovex.log && fail "saved before the quit"

  xdotool key alt+F4 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 10 s after Alt+F4"
  wait "$pid" || fail "exit code $?"
  language=$(sed -n '24p' data/config.dat | tr -d '\r')
  [[ "$language" == Testish ]] || fail "config.dat holds the language \"$language\", not Testish"
  echo "e2e-panel: ok"
  exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
program="$build/bin"
[[ -x "$program/arcovex" ]] || { echo "e2e-panel: no program at $program/arcovex (build first)" >&2; exit 1; }
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "e2e-panel: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
shots="$build/e2e-shots"
rm -rf "$shots"
mkdir -p "$shots"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r "$program/." "$folder/"
rm -f "$folder/data/config.dat"
# A second language whose toolbar word differs from English.
printf 'toolbar.Change=Wechseln\r\n' >"$folder/language/Testish.ini"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 90 \
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$folder" "$shots"

# The drawn folder requester, walked by key events in a window on the virtual display.
ARCOVEX_TEST_VIDEO=x11 ARCOVEX_TEST_KEEP="$shots" SDL_AUDIODRIVER=dummy timeout 90 \
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/tests/arcovex_tests" \
  --gtest_filter='OffscreenRequester.*' --gtest_brief=1
[[ -f "$shots/requester.png" ]] || { echo "e2e-panel: no screenshot of the requester" >&2; exit 1; }
echo "e2e-panel: requester ok; screenshots in $shots"
