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
