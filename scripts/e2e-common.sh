# shellcheck shell=bash
# Shared by the start checks that run the real program inside a virtual display (sourced, not run).
# start_program NAME: starts ./arcovex in the current folder, its output in stdout.txt, and waits for its
# main loop; defines fail MESSAGE, which ends the program and the check. Sets pid.
start_program() {
  check_name=$1
  ./arcovex >stdout.txt 2>&1 &
  pid=$!
  fail() {
    echo "$check_name: $*" >&2
    kill -KILL "$pid" 2>/dev/null || true
    tail -n 20 Arcovex.log >&2 || true
    exit 1
  }
  for _ in $(seq 1 200); do
    grep -q "Loop Started" Arcovex.log 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its main loop"
    sleep 0.1
  done
  grep -q "Loop Started" Arcovex.log 2>/dev/null || fail "no \"Loop Started\" in Arcovex.log after 20 s"
}

# The program's window, focused; fails without one.
focus_window() {
  window=$(xdotool search --name '^Arcovex( [0-9.]+)? :: ' 2>/dev/null | head -n 1) || true
  [[ -n "$window" ]] || fail "no window titled \"Arcovex ... :: ...\""
  xdotool windowfocus "$window" 2>/dev/null || true
}

# make_song FILE SECONDS ARTIST ALBUM TITLE [TRACK]: a tagged tone of that length, its folder made.
make_song() {
  local file=$1 seconds=$2 artist=$3 album=$4 title=$5 track=${6:-}
  local tags=(-metadata "artist=$artist" -metadata "album=$album" -metadata "title=$title")
  [[ -n "$track" ]] && tags+=(-metadata "track=$track")
  mkdir -p "$(dirname "$file")"
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=$seconds" -ar 8000 \
    "${tags[@]}" "$file"
}

# use_gui FOLDER GUI CHECK: after a first start wrote the settings file, names GUI on its GUI line and
# drops the first start's log.
use_gui() {
  grep -qxF $'Arcade\r' "$1/data/config.dat" || { echo "$3: no GUI line in config.dat" >&2; exit 1; }
  sed -i "0,/^Arcade\r\$/s//$2\r/" "$1/data/config.dat"
  rm -f "$1/Arcovex.log"
}

# in_display SCREEN SCRIPT ARG...: runs the script inside a fresh virtual display of that size (WxH), at
# most 90 s, on SDL's X11 video and dummy sound.
in_display() {
  local screen=$1
  shift
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 90 xvfb-run -a -s "-screen 0 ${screen}x24" bash "$@"
}
