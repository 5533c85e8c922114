#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# ARCOVEX_SANITIZE=1 does the same under AddressSanitizer and UBSan,
# ARCOVEX_CLANG=1 with clang instead of GCC.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$root/scripts/build.sh" | tail -n 1)
# Tests that open a window or sound use SDL's headless drivers.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
if [[ "${ARCOVEX_SANITIZE:-0}" == 1 ]]; then
  # Mesa unloads its OpenGL drivers before the leak check runs, so what they keep
  # cannot even be named; the tests that bring them in run without leak checking
  # (memory errors are still caught there), every other test with it.
  gl='OpenGl|[Oo]ffscreen'
  ctest --output-on-failure -j"$(nproc)" -E "$gl"
  ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$(nproc)" -R "$gl"
else
  ctest --output-on-failure -j"$(nproc)"
fi
