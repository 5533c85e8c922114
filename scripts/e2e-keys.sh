# shellcheck shell=bash disable=SC2154
# Keys, waits and screenshots for the checks that walk the real program by keyboard alone (sourced after
# e2e-common.sh, inside the virtual display, once start_program and focus_window have run). Each wait
# polls what the program reports (its log, its console, its window title, its screen), so a loaded
# machine only makes a check slower. Uses pid, window and fail; shots names the folder of screenshots.

# How many times the console shows that the plug-ins were told of a key event (PLUGIN_EVENT_KEY_ + event).
key_events() { grep -cF "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_KEY_$1" stdout.txt || true; }

# The key event a key bound by default reports when it is pressed; none for the others.
event_of() {
  case $1 in
    Down) echo 'MOVEDOWN|"KEYDOWN"' ;;
    Up) echo 'MOVEUP|"KEYDOWN"' ;;
    Left) echo 'MOVELEFT|"KEYDOWN"' ;;
    Right) echo 'MOVERIGHT|"KEYDOWN"' ;;
    Return) echo 'OK|' ;;
    Tab) echo 'CONFIG|' ;;
    *) echo '' ;;
  esac
}

# A key held for a few frames, as a hand presses it.
tap() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
}

# key KEY [COUNT]: COUNT presses of KEY (default 1). A key that reports an event is pressed again only
# when the program never reported the press, so a press is never counted twice; the others wait briefly.
key() {
  local name=$1 count=${2:-1} event before
  event=$(event_of "$name")
  for _ in $(seq 1 "$count"); do
    if [[ -z $event ]]; then
      tap "$name"
      sleep 0.3
      continue
    fi
    before=$(key_events "$event")
    local seen=0
    for _ in 1 2 3; do
      tap "$name"
      for _ in $(seq 1 80); do
        if [[ $(key_events "$event") -gt $before ]]; then
          seen=1
          break 2
        fi
        sleep 0.05
      done
    done
    [[ $seen == 1 ]] || fail "the program never reported the key $name"
    # The press reaches the screens on the next tick.
    sleep 0.05
  done
}

# key_until KEY TEST...: presses KEY until the command TEST succeeds (at most three presses, 5 s each).
key_until() {
  local name=$1
  shift
  for _ in 1 2 3; do
    tap "$name"
    for _ in $(seq 1 50); do
      "$@" && return 0
      sleep 0.1
    done
  done
  fail "$name did not lead to: $*"
}

# The lines the log holds that contain TEXT.
log_count() { grep -cF -- "$1" Arcovex.log 2>/dev/null || true; }
# Holds once the log has more than N lines containing TEXT.
log_more() { [[ $(log_count "$2") -gt $1 ]]; }
# wait_log TEXT [SECONDS]: waits until the log holds TEXT (default 20 s).
wait_log() {
  local text=$1 seconds=${2:-20}
  for _ in $(seq 1 $((seconds * 10))); do
    grep -qF -- "$text" Arcovex.log 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$text\" in the log"
    sleep 0.1
  done
  fail "no \"$text\" in Arcovex.log after $seconds s"
}

# wait_log_more N TEXT [SECONDS]: waits until the log holds more than N lines containing TEXT.
wait_log_more() {
  local count=$1 text=$2 seconds=${3:-20}
  for _ in $(seq 1 $((seconds * 10))); do
    log_more "$count" "$text" && return 0
    sleep 0.1
  done
  fail "no further \"$text\" in Arcovex.log after $seconds s"
}

title() { xdotool getwindowname "$window" 2>/dev/null || true; }
# Holds while the window title contains TEXT.
title_has() { [[ $(title) == *"$1"* ]]; }
# wait_title TEXT [SECONDS]: waits until the window title contains TEXT (default 20 s).
wait_title() {
  local text=$1 seconds=${2:-20}
  for _ in $(seq 1 $((seconds * 10))); do
    title_has "$text" && return 0
    sleep 0.1
  done
  fail "the window title is \"$(title)\", not one with \"$text\", after $seconds s"
}

shot() { import -window root "$shots/$1.png"; }
# Pixels of AREA (WxH+X+Y) that differ between the screenshots A and B.
changed() { compare -metric AE -fuzz 5% -crop "$1" "$shots/$2.png" "$shots/$3.png" null: 2>&1 || true; }
# key_until_changed KEY AREA BEFORE AFTER: presses KEY until AREA differs from the screenshot BEFORE;
# the screen then is kept as AFTER.
key_until_changed() {
  local name=$1 area=$2 before=$3 after=$4
  shot "$before"
  for _ in 1 2 3; do
    tap "$name"
    for _ in $(seq 1 12); do
      sleep 0.25
      shot "$after"
      [[ $(changed "$area" "$before" "$after") -gt 200 ]] && return 0
    done
  done
  fail "$name changed nothing in $area"
}

# wait_changed AREA BEFORE AFTER [SECONDS]: waits until AREA differs from the screenshot BEFORE, kept as AFTER.
wait_changed() {
  local area=$1 before=$2 after=$3 seconds=${4:-10}
  for _ in $(seq 1 $((seconds * 4))); do
    shot "$after"
    [[ $(changed "$area" "$before" "$after") -gt 200 ]] && return 0
    sleep 0.25
  done
  fail "nothing changed in $area after $seconds s"
}

# The toolbar's first button is red; its pixels in AREA (WxH+X+Y) of the screenshot NAME.
red_pixels() {
  convert "$shots/$1.png" -crop "$2" +repage -fuzz 12% -fill black +opaque 'rgb(204,0,0)' \
    -fill white -opaque 'rgb(204,0,0)' -format '%[fx:round(mean*w*h)]' info:
}

# Alt+F4, then the program must end by itself with exit code 0.
quit_program() {
  xdotool key alt+F4 2>/dev/null || true
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 15 s after Alt+F4"
  local status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status"
}
