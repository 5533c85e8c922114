#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for the given seconds (default 20)
# over its seeds in tests/data/fuzz/<name>/:
#     bash scripts/fuzz.sh [seconds] [target...]
# Targets are named as in tests/fuzz without "Fuzz" (Config, Tags, ...); without names every target runs,
# several side by side. Inputs that find new paths collect in build-fuzz/corpus/<name>/ and are used again
# by the next run; an input that makes a target fail is kept in build-fuzz/crashes/. Fails when any
# target does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift $(($# > 0 ? 1 : 0))
bash "$root/scripts/install-deps.sh"
dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARCOVEX_FUZZ=ON \
  -DARCOVEX_TESTS=OFF -DARCOVEX_BENCH=OFF >/dev/null
cmake --build "$dir" --target fuzz_targets -j"${ARCOVEX_JOBS:-$(nproc)}" >&2

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in "$root"/tests/fuzz/*Fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%Fuzz}")
  done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets' program folders go to memory where there is a tmpfs: every save is flushed to disk.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
mkdir -p "$dir/crashes"
# One target's run; its report goes to build-fuzz/fuzz-<target>.result, its exit code says whether it failed.
run_target() {
  local target=$1 name=${1,,}
  local corpus="$dir/corpus/$name" log="$dir/fuzz-$1.log" result="$dir/fuzz-$1.result"
  mkdir -p "$corpus"
  # Standard output is closed: the log echoes every message there.
  if "$dir/fuzz/${target}Fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="$dir/crashes/$target-" "$corpus" "$root/tests/data/fuzz/$name" \
      2>"$log"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target: ${runs:-?} inputs in ${seconds} s, no fault" >"$result"
    # An input slower than 10 s is no fault, but worth a look.
    grep -o "Test unit written to .*slow-unit.*" "$log" | sed "s/^/fuzz: $target: slow input: /" >>"$result" || true
  else
    echo "fuzz: $target FAILED (log: $log)" >"$result"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -n 20 >>"$result" || true
    return 1
  fi
}

# Targets run side by side, ARCOVEX_FUZZ_JOBS at a time (default: a quarter of the processors, at least 1);
# each gets its full time.
jobs=${ARCOVEX_FUZZ_JOBS:-$(( $(nproc) / 4 > 0 ? $(nproc) / 4 : 1 ))}
declare -A pids=()
for target in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n || true; done
  run_target "$target" &
  pids[$target]=$!
done
failed=()
for target in "${targets[@]}"; do
  wait "${pids[$target]}" || failed+=("$target")
  cat "$dir/fuzz-$target.result"
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
