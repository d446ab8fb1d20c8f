#!/usr/bin/env bash
# Builds the game (Release, into build/) and starts it, passing every argument
# through: `bash tools/run.sh --headless --script my.txt`. Without a display it
# runs under a virtual X server (Xvfb), so a window can open anywhere.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target tucunavi

game="$build/src/app/tucunavi"
headless=0
for arg in "$@"; do
  case "$arg" in
    --headless|--help|-h|--version) headless=1 ;;
  esac
done

if [ -z "${DISPLAY:-}" ] && [ "$headless" -eq 0 ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$game" "$@"
fi
exec "$game" "$@"
