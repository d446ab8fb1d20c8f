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
# The start is the longest frame of the voyage scene after its first few; what follows
# it for ten seconds of wall time is the voyage's opening.
python3 - "$size" "$work/quadros.txt" <<'PY'
import sys
size, path = sys.argv[1], sys.argv[2]
q = [l.split() for l in open(path)]
q = [(int(f), float(s), float(d)) for f, s, d, *cena in q if cena and cena[0] == "Background"]
ms = [s + d for _, s, d in q]
ini = max(range(5, len(q) - 1), key=lambda i: ms[i])
print(f"{size}: scene load frame {ms[0]:.0f} ms (step {q[0][1]:.0f}, draw {q[0][2]:.0f})")
print(f"start: button frame {ms[ini]:.0f} ms + first voyage frame {ms[ini + 1]:.0f} ms = {ms[ini] + ms[ini + 1]:.0f} ms")
depois, t = [], 0.0
for i in range(ini + 2, len(q)):
    if t >= 10000: break
    depois.append((ms[i], i - ini, q[i][1], q[i][2])); t += ms[i]
v = sorted(x[0] for x in depois)
longos = sorted(depois, reverse=True)[:5]
print(f"next {t / 1000:.1f} s: {len(v)} frames, median {v[len(v) // 2]:.1f} ms, 95th {v[int(len(v) * 0.95)]:.1f} ms, "
      f"{sum(1 for x in v if x > 50)} over 50 ms")
print("longest: " + ", ".join(f"{m:.0f} ms (frame {k}: step {s:.0f}, draw {d:.0f})" for m, k, s, d in longos))
PY
