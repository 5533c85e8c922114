#!/usr/bin/env bash
# Kill test: the real program in a program folder with a library, a saved queue, a history and settings,
# killed with SIGKILL at a random moment of its start-up or of its quit (when it saves everything), again
# and again in the same folder. After every kill each saved file must be one whole version of itself (the
# one it started with or one a clean run writes), and once the next start reaches its main loop no
# temporary file of an interrupted save may be left anywhere in the folder.
# Usage: scripts/kill-test.sh [BUILD_DIR] [RUNS] [SEED]   (defaults: build/, 50 runs, a random seed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-50}
seed=${3:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
program="$build/bin"
[[ -x "$program/arcovex" ]] || { echo "kill-test: no program at $program/arcovex (build first)" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "kill-test: ffmpeg is missing (scripts/install-deps.sh)" >&2; exit 1; }
echo "kill-test: $runs runs, seed $seed (scripts/kill-test.sh $build $runs $seed repeats them)"
RANDOM=$seed

# Headless: the offscreen video driver and no sound card. SIGTERM reaches the program as a window close.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
work=$(mktemp -d)
trap 'kill -KILL "${pid:-0}" 2>/dev/null || true; [[ -n "${KILL_TEST_KEEP:-}" ]] || rm -rf "$work"' EXIT
folder="$work/program"
cp -r "$program/." "$folder/"
mkdir -p "$folder/data" "$folder/library" "$folder/music/Abba/Gold"

crlf() { printf '%s\r\n' "$@"; }
for title in Waterloo Fernando; do
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 \
    -metadata artist=Abba -metadata album=Gold -metadata title=$title "$folder/music/Abba/Gold/$title.wav"
done
# An Albums library over the music folder (line 5 of the file holds the folder it scans).
sed "5s|^.*\$|$folder/music\r|" "$root/tests/data/library/albums-v15.dat" >"$folder/library/Golden Oldies.dat"
# A ".bak" file follows the file it backs up.
files=(data/config.dat data/queue.dat data/history.dat "library/Golden Oldies.dat" "library/Golden Oldies.dat.bak")
versions="$work/versions"
mkdir -p "$versions"
# Every version a file may be in is kept under the digest of its bytes ("absent" for no file).
remember() {
  local n=0 name digest
  for name in "${files[@]}"; do
    if [[ -f "$folder/$name" ]]; then digest=$(sha256sum <"$folder/$name" | cut -c1-64); else digest=absent; fi
    mkdir -p "$versions/$n"
    [[ -f "$versions/$n/$digest" ]] || { [[ -f "$folder/$name" ]] && cp "$folder/$name" "$versions/$n/$digest" || : >"$versions/$n/$digest"; }
    n=$((n + 1))
  done
}
check_whole() {
  local n=0 name digest
  for name in "${files[@]}"; do
    if [[ -f "$folder/$name" ]]; then digest=$(sha256sum <"$folder/$name" | cut -c1-64); else digest=absent; fi
    # A ".bak" copy holds whichever whole version of its library file was there before the save.
    if [[ ! -f "$versions/$n/$digest" ]] && ! [[ $name == *.bak && -f "$versions/$((n - 1))/$digest" ]]; then
      echo "kill-test: $1: \"$name\" is no whole version of itself" >&2
      [[ -f "$folder/$name" ]] && for known in "$versions/$n"/*; do diff <(cat -A "$known") <(cat -A "$folder/$name") | head -n 8 >&2 || true; done
      exit 1
    fi
    n=$((n + 1))
  done
}
leftovers() { find "$folder" -regextype posix-extended -regex '.*\.tmp[A-Za-z0-9]{6}' -print; }

# Starts the program and waits until its main loop runs; `elapsed` is the milliseconds that took.
launch() {
  rm -f "$folder/Arcovex.log"
  (cd "$folder" && exec ./arcovex >>"$work/stdout.txt" 2>&1) &
  pid=$!
}
start() {
  local begin=$(date +%s%N)
  launch
  for _ in $(seq 1 600); do
    grep -q "Loop Started" "$folder/Arcovex.log" 2>/dev/null && { elapsed=$((($(date +%s%N) - begin) / 1000000)); return 0; }
    kill -0 "$pid" 2>/dev/null || { echo "kill-test: the program ended during its start" >&2; tail -n 20 "$work/stdout.txt" >&2; exit 1; }
    sleep 0.02
  done
  echo "kill-test: no \"Loop Started\" after 12 s" >&2
  exit 1
}
# Ends a running program the way a window close does and waits for it; `elapsed` is the milliseconds.
quit() {
  local begin=$(date +%s%N)
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || { echo "kill-test: a clean quit ended with exit code $status" >&2; tail -n 20 "$work/stdout.txt" >&2; exit 1; }
  elapsed=$((($(date +%s%N) - begin) / 1000000))
}
# Waits a given number of milliseconds.
pause_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

# A first run writes the settings. Then queue saving is switched on (value line 48) and the libraries are
# refreshed at every start (line 57; both lie before the first block), so that every start reads the queue
# and saves it again and rescans and saves the library.
start
quit
[[ -f "$folder/data/config.dat" ]] || { echo "kill-test: the first run saved no settings" >&2; exit 1; }
sed -i -e '48s/^.*$/1\r/' -e '57s/^.*$/1\r/' "$folder/data/config.dat"
# The saved queue: the version line, then per song six display lines, the path, the add mode, the
# first-song flag and a tag record of 22 lines.
{
  crlf 002
  first=1
  for title in Waterloo Fernando; do
    file="$folder/music/Abba/Gold/$title.wav"
    crlf "$title" Abba Gold "$file" "$folder/music/Abba/Gold" "Golden Oldies" "$file" 0 $first
    crlf "$file" Abba Gold "$title" 1 "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    first=0
  done
} >"$folder/data/queue.dat"
# The history: the UTF-8 mark, the count, six lines per entry.
{
  crlf -10 2
  for title in Waterloo Fernando; do
    crlf "$title" Abba Gold "$folder/music/Abba/Gold/$title.wav" "$folder/music/Abba/Gold" "Golden Oldies"
  done
} >"$folder/data/history.dat"


# Two clean runs: the first writes the new versions, the second shows what a settled folder writes, and
# both measure how long start-up and quit take.
remember
start; start_ms=$elapsed
quit; quit_ms=$elapsed
remember
start; start_ms=$(((start_ms + elapsed) / 2))
quit; quit_ms=$(((quit_ms + elapsed) / 2))
remember
[[ -z "$(leftovers)" ]] || { echo "kill-test: a clean run left $(leftovers)" >&2; exit 1; }
echo "kill-test: start-up takes about $start_ms ms, quitting $quit_ms ms"
for n in "${!files[@]}"; do echo "kill-test: ${files[$n]}: $(ls "$versions/$n" | wc -l) whole versions"; done

removed=0
for run in $(seq 1 "$runs"); do
  if ((run % 2)); then
    # A moment of the start-up, which reads everything and saves the queue again.
    phase=start
    delay=$((RANDOM % (start_ms + 1)))
    launch
  else
    # A moment of the quit, which saves the libraries, the settings, the queue and the history.
    phase=quit
    start
    delay=$((RANDOM % (quit_ms + 1)))
    kill -TERM "$pid"
  fi
  pause_ms "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check_whole "run $run ($phase, killed after $delay ms)"
  had=$(leftovers | wc -l)
  # The next start must clear what the kill left.
  start
  [[ -z "$(leftovers)" ]] || { echo "kill-test: run $run: after the next start $(leftovers) is still there" >&2; exit 1; }
  removed=$((removed + had))
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check_whole "run $run (the start after it)"
done
echo "kill-test: $runs kills, every file whole each time; $removed temporary files left by kills were removed at the next start"
