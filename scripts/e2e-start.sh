#!/usr/bin/env bash
# End-to-end start of the real program: a fresh program folder, a virtual X display, and the program must
# create its folders, log its start-up, show its window and end with exit code 0 when that window is
# closed, once through the window manager's close request and once with Alt+F4.
# Usage: scripts/e2e-start.sh [BUILD_DIR]   (default build/; the program folder is BUILD_DIR/bin)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Inside the virtual display: one run, closed the named way.
if [[ "${1:-}" == --inside ]]; then
  folder=$2 how=$3
  cd "$folder"
  # shellcheck source=e2e-common.sh
  source "$root/scripts/e2e-common.sh"
  # The loop runs once "Loop Started" is logged; by then the back-end probes are over and the window stands.
  start_program "e2e-start ($how)"
  trap 'fail "the step on line $LINENO failed"' ERR
  window=""
  for _ in $(seq 1 50); do
    # Titled "Arcovex :: ..." at first; the screens then name themselves ("Arcovex 0.1 :: ...").
    window=$(xdotool search --name '^Arcovex( [0-9.]+)? :: ' 2>/dev/null | head -n 1) || true
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "no window titled \"Arcovex ... :: ...\""

  case $how in
    close)
      # What a window manager sends for its close button: WM_PROTOCOLS with WM_DELETE_WINDOW.
      # (xdotool windowclose would destroy the window under the program instead.)
      python3 - "$window" <<'PY' || fail "could not send the close request"
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1])
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
PY
      ;;
    alt-f4)
      # Real key presses (XTEST) into the focused window. F4 alone must not close it; with Alt held it
      # must (its release may then find the window gone already).
      xdotool windowfocus "$window" 2>/dev/null || true
      xdotool key F4
      sleep 1
      kill -0 "$pid" 2>/dev/null || fail "F4 alone ended the program"
      xdotool key alt+F4 2>/dev/null || true
      ;;
    *) fail "unknown way to close: $how" ;;
  esac

  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the close"
  status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status"

  for folder_name in library cache; do
    [[ -d $folder_name ]] || fail "folder \"$folder_name\" was not created"
  done
  for line in "IconInit()" "ConfigInit()" "Arcovex Version: " "setWindow..." "is created" "PaintLoading()" \
              "PluginInit()" "Init Rutines End" "Run() invoked" "Loop Started" "Close Application"; do
    grep -qF "$line" Arcovex.log || fail "Arcovex.log lacks \"$line\""
  done
  echo "e2e-start ($how): ok"
  exit 0
fi

build=${1:-$root/build}
program="$build/bin"
[[ -x "$program/arcovex" ]] || { echo "e2e-start: no program at $program/arcovex (build first)" >&2; exit 1; }
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null || { echo "e2e-start: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

# A sanitizer build reports memory errors and leaks: the sanitizer build keeps the system's modules loaded
# to the end, so what the libraries below the window system (D-Bus, GLib, Mesa) keep at exit is suppressed
# by their names, and a leak of ours ends the run with exit code 1.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}

for how in close alt-f4; do
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
  cp -r "$program/." "$folder/"
  # The X display, named so that SDL cannot quietly settle for an offscreen window; no sound card on a
  # CI machine, so the dummy audio driver.
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 60 \
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$folder" "$how"
  rm -rf "$folder"
  trap - EXIT
done
