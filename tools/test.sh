#!/usr/bin/env bash
# Builds the game twice (plain, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds. Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

export ALSOFT_DRIVERS=null           # a null sound device: tests never need a sound card
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Navigation meshes built by tests go to a cache of this run, never the user's own.
export TUCUNAVI_CACHE_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tucunavi-test-cache.XXXXXX")"
trap 'rm -rf "$TUCUNAVI_CACHE_DIR"' EXIT

run_build() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

run_build "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTUCUNAVI_SANITIZE=ON -DTUCUNAVI_BUILD_BENCH=OFF
echo "All tests passed (plain and sanitizer builds)."
