#!/usr/bin/env bash
# Frames per second of the real game in a window, under Xvfb with Mesa's
# software rasteriser: boots, waits in the main menu, then times N frames.
#   bash bench/fps.sh [build-dir] [frames] [WxH]
# Not a test: figures go to docs/performance.md by hand.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
frames="${2:-300}"
size="${3:-1280x720}"
game="$build/src/app/tucunavi"
[ -x "$game" ] || { echo "no game at $game (bash tools/run.sh --version builds it)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Boot and settle in the menu; the timed part is a second script of plain waits.
printf 'wait 90\nexpect-scene MenudeJogo\nquit\n' > "$work/boot.txt"
printf 'wait 90\nexpect-scene MenudeJogo\nwait %s\nquit\n' "$frames" > "$work/timed.txt"

run() {
  local start end
  start=$(date +%s.%N)
  xvfb-run -a -s "-screen 0 1920x1080x24" env ALSOFT_DRIVERS=null \
    "$game" --size "$size" --data-dir "$work/data" --script "$1" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$start $end"
}
read -r s1 e1 < <(run "$work/boot.txt")
read -r s2 e2 < <(run "$work/timed.txt")
awk -v a="$s1" -v b="$e1" -v c="$s2" -v d="$e2" -v n="$frames" -v sz="$size" \
  'BEGIN { t = (d - c) - (b - a); printf "main menu %s: %d frames in %.2f s = %.1f frames per second\n", sz, n, t, n / t }'
