#!/usr/bin/env bash
# Frame times of the start of a voyage in a window, under Xvfb with Mesa's software
# rasteriser: a new player buys a speedboat, prepares a voyage and sails off; the game logs
# every frame (TUCUNAVI_FRAME_LOG) and this prints the start and the longest frames.
#   bash bench/viagem_fps.sh [build-dir] [WxH]
# Not a test: figures go to docs/performance.md by hand.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
size="${2:-1280x720}"
game="$build/src/app/tucunavi"
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The end-to-end voyage start without its pictures, then ten seconds of the voyage.
grep -v '^screenshot' "$root/tests/e2e/viagem/iniciar_viagem.txt" | grep -v '^quit' > "$work/roteiro.txt"
printf 'wait 10s\nquit\n' >> "$work/roteiro.txt"
xvfb-run -a -s "-screen 0 1920x1080x24" env ALSOFT_DRIVERS=null TUCUNAVI_FRAME_LOG="$work/quadros.txt" \
  "$game" --size "$size" --data-dir "$work/data" --script "$work/roteiro.txt" >/dev/null 2>&1
# The start is the longest frame of the voyage scene after its first second; what follows
# it for ten seconds of wall time is the voyage's opening.
awk -v sz="$size" '
  $4 == "Background" { n++; f[n] = $1; s[n] = $2; d[n] = $3 }
  END {
    for (i = 61; i <= n; i++) if (s[i] + d[i] > s[ini] + d[ini]) ini = i
    printf "%s: scene load frame %.0f ms (step %.0f, draw %.0f)\n", sz, s[1] + d[1], s[1], d[1]
    printf "start: button frame %.0f ms + first voyage frame %.0f ms = %.0f ms\n",
           s[ini] + d[ini], s[ini+1] + d[ini+1], s[ini] + d[ini] + s[ini+1] + d[ini+1]
    t = 0; max = 0; over = 0; m = 0
    for (i = ini + 2; i <= n && t < 10000; i++) {
      ms = s[i] + d[i]; t += ms; m++
      if (ms > max) { max = ms; at = i - ini }
      if (ms > 50) over++
      v[m] = ms
    }
    asort(v)
    printf "next %.1f s: %d frames, median %.1f ms, 95th %.1f ms, longest %.1f ms (frame %d after the start), %d over 50 ms\n",
           t / 1000, m, v[int(m / 2)], v[int(m * 0.95)], max, at, over
  }' "$work/quadros.txt"
