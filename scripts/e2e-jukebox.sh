#!/usr/bin/env bash
# The real program under a virtual X display in the Jukebox GUI, with an Albums and a Singles library:
# typing "0103" on the keypad and Enter queues and plays track 3 of album 1. Screenshots of the album
# columns, the number line and the singles grid are kept in BUILD_DIR/e2e-shots/.
# Usage: scripts/e2e-jukebox.sh [BUILD_DIR]   (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=e2e-common.sh
source "$root/scripts/e2e-common.sh"

# Inside the virtual display. "first": a start and Alt+F4, which writes the settings file; "jukebox": the
# visitor's keys.
if [[ "${1:-}" == --inside ]]; then
  folder=$2 how=$3 shots=$4
  cd "$folder"
  start_program "e2e-jukebox ($how)"
  focus_window
  sleep 2  # the screen fades in
  if [[ $how == jukebox ]]; then
    grep -qF "Jukebox" data/config.dat || fail "config.dat does not choose the Jukebox GUI"
    import -window root "$shots/jukebox-albums.png"
    for digit in 0 1 0 3; do
      xdotool key --delay 150 "KP_$digit"
      sleep 0.4
    done
    import -window root "$shots/jukebox-number-line.png"
    xdotool key --delay 120 Return
    for _ in $(seq 1 100); do
      grep -qF "Jukebox: 0103 queued" Arcovex.log && break
      sleep 0.1
    done
    grep -qF "Jukebox: 0103 queued" Arcovex.log || fail "typing 0103 and Enter queued nothing"
    grep -qF "Fernando" data/queue.dat || fail "data/queue.dat does not hold the song"
    # The key of "Library 2": the Singles library as a grid.
    xdotool key --delay 120 F2
    sleep 2
    import -window root "$shots/jukebox-singles.png"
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
  # The plug-in messages reach the console; the song started.
  [[ $how != jukebox ]] || grep -qF "JUKE_SONG_START" stdout.txt || fail "the song did not start"
  echo "e2e-jukebox ($how): ok"
  exit 0
fi

build=${1:-$root/build}
build=$(cd "$build" && pwd)
program="$build/bin"
[[ -x "$program/arcovex" && -x "$build/tools/make_library" ]] || {
  echo "e2e-jukebox: no program or make_library in $build (build first)" >&2
  exit 1
}
for tool in xvfb-run xdotool ffmpeg import; do
  command -v "$tool" >/dev/null || { echo "e2e-jukebox: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
shots="$build/e2e-shots"
mkdir -p "$shots"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/program"
cp -r "$program/." "$folder/"
mkdir -p "$folder/data" "$folder/library"
tone() {  # folder artist album title track
  make_song "$folder/$1/$2/$3/$5 $4.wav" 4 "$2" "$3" "$4" "$5"
}
tone Pop Abba Gold Waterloo 1
tone Pop Abba Gold Money 2
tone Pop Abba Gold Fernando 3
tone Pop Queen Innuendo Innuendo 1
tone Loose Blondie Singles Atomic 1
tone Loose Cher Singles Believe 1
(cd "$folder" && "$build/tools/make_library" Albums Pop "$folder/Pop" >/dev/null &&
  "$build/tools/make_library" Singles Loose "$folder/Loose" >/dev/null)

run() { in_display 1280x720 "$0" --inside "$folder" "$1" "$shots"; }
# A first start writes the settings file; then it chooses the Jukebox GUI (the line naming the GUI).
run first >/dev/null
use_gui "$folder" Jukebox e2e-jukebox
run jukebox
echo "e2e-jukebox: screenshots in $shots"
