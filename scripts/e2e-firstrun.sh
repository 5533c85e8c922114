#!/usr/bin/env bash
# A new owner's first run of the real program under a virtual X display, by keyboard alone: in an empty
# program folder with a music folder beside it, the control panel stands by itself; "6. Setup
# Libraries.." -> the kind item stepped to "Albums" -> "Music Folder Path.." in the drawn folder requester,
# walked up and into the music folder -> the panel closed, which scans and saves the library -> the screens
# show it -> an album opened and a song queued, which plays -> Alt+F4. The library file, the settings and
# the queue are on disk; with "Save Queue" set in the settings, the next start loads the library and the
# queue again. A screenshot of every step is kept in BUILD_DIR/e2e-shots/firstrun-*.png.
# Usage: scripts/e2e-firstrun.sh [BUILD_DIR]   (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=e2e-common.sh
source "$root/scripts/e2e-common.sh"
# shellcheck source=e2e-keys.sh
source "$root/scripts/e2e-keys.sh"

# Inside the virtual display. "first": the walk from the empty folder to a playing song; "again": the
# next start.
if [[ "${1:-}" == --inside ]]; then
  folder=$2 how=$3 shots=$4 music=$5
  cd "$folder"
  rm -f Arcovex.log  # the waits read the log of this run only
  start_program "e2e-firstrun ($how)"
  focus_window
  trap 'fail "the step on line $LINENO failed"' ERR

  if [[ $how == first ]]; then
    grep -qF "No data/config.dat found" Arcovex.log || fail "the empty folder was not started without settings"
    grep -qF "No Music Library Found" Arcovex.log || fail "the empty folder was not started without libraries"
    grep -qF "Config was open due to no music lib" Arcovex.log && fail "the standing panel was asked to open again"
    sleep 1  # the screen fades in
    shot firstrun-01-panel

    # Main page: "How to Move", a blank, "Setup Arcovex:", "1. Your Language.." ... "6. Setup Libraries..".
    key Down 8
    shot firstrun-02-setup-libraries
    key Return
    # "Parent", a blank, "Library 1", a blank, "Format: Empty".
    key Down 4
    shot firstrun-03-libraries
    # Each Select on the kind item gives the next kind and a new file name; Albums is one of the first.
    for _ in 1 2 3 4 5 6; do
      grep -qF "Library kind is now Albums" Arcovex.log && break
      kinds=$(log_count "Library kind is now")
      key_until Return log_more "$kinds" "Library kind is now"
    done
    wait_log "Library kind is now Albums" 1
    sleep 0.3
    shot firstrun-04-albums
    # Then a blank and "Music Folder Path..".
    key Down 2
    key Return
    wait_log "Requester: Select your folder for this library ($folder)"
    sleep 0.5
    # The requester opens in the program folder; Parent (the toolbar's second button) goes up to the
    # folder that holds the music beside it, the folder just left still selected.
    path_line=520x20+251+251
    key_until_changed Alt_L "$path_line" firstrun-05-requester firstrun-06-up
    # Rows: "[Use this folder]", "music/", "program/".
    key Up
    key_until_changed Return "$path_line" firstrun-06-up firstrun-07-music
    key Return  # "[Use this folder]"
    wait_log "Requester chose $music"
    wait_log "Library folder is now $music"
    sleep 0.3
    shot firstrun-08-folder-chosen

    key Tab  # closes the panel: the library is scanned and saved
    wait_log "config hided" 60
    grep -qF "Library saved OK: $folder/library/" Arcovex.log || fail "the new library was not saved"
    # The only library is opened by the front page: its albums, the first one selected.
    wait_title ":: music :: AlbumList :: Abba :: Gold"
    sleep 0.5
    shot firstrun-09-library
    key Return
    wait_title ":: SongList :: /Abba/Gold/1 Waterloo.wav"
    sleep 0.5
    shot firstrun-10-songs
    key Return  # OK on a song queues it
    wait_log "Playing: $music/Abba/Gold/1 Waterloo.wav"
    grep -qF "JUKE_SONG_START => 0|Waterloo|Abba|Gold" stdout.txt || fail "the plug-ins were not told of the song"
    sleep 0.5
    shot firstrun-11-playing
    quit_program
    grep -qF "Close Application" Arcovex.log || fail "Arcovex.log lacks \"Close Application\""
  else
    # The queue is read only when the settings file, read first, has "Save Queue" on.
    wait_log "Queue Load Succus"
    grep -qF "No data/config.dat found" Arcovex.log && fail "the settings file was not found again"
    grep -qF "Music Library Found: 1" Arcovex.log || fail "the library was not found again"
    grep -qF "songs/games Found in music: 3" Arcovex.log || fail "the library does not hold its three songs"
    grep -qF "No Music Library Found" Arcovex.log && fail "the library did not load"
    grep -qF "Queue entry" Arcovex.log && fail "a queue entry was dropped"
    wait_title ":: music :: AlbumList"
    sleep 2  # the screen fades in
    shot firstrun-12-again
    # The toolbar's second button, "Queue", shows the restored queue.
    key_until Alt_L title_has ":: queue view"
    sleep 0.5
    shot firstrun-13-queue-restored
    quit_program
  fi
  echo "e2e-firstrun ($how): ok"
  exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
program="$build/bin"
[[ -x "$program/arcovex" ]] || { echo "e2e-firstrun: no program at $program/arcovex (build first)" >&2; exit 1; }
for tool in xvfb-run xdotool ffmpeg import compare convert; do
  command -v "$tool" >/dev/null || { echo "e2e-firstrun: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
shots="$build/e2e-shots"
mkdir -p "$shots"
rm -f "$shots"/firstrun-*.png

# The work folder holds only the program folder and the music beside it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/program"
music="$work/music"
cp -r "$program/." "$folder/"
rm -rf "$folder/data/config.dat" "$folder/data/queue.dat" "$folder/library" "$folder/Arcovex.log"
tone() {  # artist album title track
  make_song "$music/$1/$2/$4 $3.wav" 60 "$1" "$2" "$3" "$4"
}
tone Abba Gold Waterloo 1
tone Abba Gold Fernando 2
tone Queen Innuendo Innuendo 1

run() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 120 \
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$folder" "$1" "$shots" "$music"
}
run first
libraries=("$folder"/library/*.dat)
[[ ${#libraries[@]} -eq 1 && -f ${libraries[0]} ]] || { echo "e2e-firstrun: not one library file" >&2; exit 1; }
[[ -f "$folder/data/config.dat" ]] || { echo "e2e-firstrun: no data/config.dat" >&2; exit 1; }
grep -qF "Waterloo" "$folder/data/queue.dat" || { echo "e2e-firstrun: data/queue.dat lacks the song" >&2; exit 1; }
# Line 48, "Save Queue": on, so that the next start reloads the queue.
[[ $(sed -n '48p' "$folder/data/config.dat" | tr -d '\r') == 0 ]] || {
  echo "e2e-firstrun: \"Save Queue\" (line 48) was not off" >&2
  exit 1
}
sed -i '48s/^.*$/1\r/' "$folder/data/config.dat"
run again
grep -qF "Waterloo" "$folder/data/queue.dat" || { echo "e2e-firstrun: the queue was lost" >&2; exit 1; }
echo "e2e-firstrun: screenshots in $shots"
