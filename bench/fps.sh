#!/usr/bin/env bash
# Frames per second of the real game's main menu against a bare Irrlicht scene,
# drawn alternately in ONE Xvfb with Mesa's software rasteriser. On these
# machines an absolute frame rate follows the load of the machine, so the figure
# that counts is the ratio of the two in the same run.
#   bash bench/fps.sh [build-dir] [reps=3] [menu-frames=600] [bare-seconds=12] [WxH=1280x720]
# PERFPEER: folder of the bare scene (river_scene.cpp, swaphook.c); default
# ../shared/perfpeer beside the repository. Each frame is timed at its buffer swap.
# Prints per run, then: the ratio menu / bare (median of the runs) and the worst
# frame of the menu's first 5 s (from the first frame shown, boot screen included).
# Fresh data folders: the default graphics quality (2, "Médio"). FPS_LOGS=DIR keeps
# the frame logs (one "time interval" line per frame) there.
# Not a test: figures go to docs/performance.md by hand.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
reps="${2:-3}"
frames="${3:-600}"
bsecs="${4:-12}"
size="${5:-1280x720}"
peer="${PERFPEER:-$root/../shared/perfpeer}"
build="$(cd "$build" 2>/dev/null && pwd)" || { echo "no build folder ${1:-$root/build}"; exit 1; }
game="$build/src/app/tucunavi"
[ -x "$game" ] || { echo "no game at $game (bash tools/run.sh --version builds it)"; exit 1; }
[ -f "$peer/river_scene.cpp" ] && [ -f "$peer/swaphook.c" ] ||
  { echo "no bare scene in $peer (set PERFPEER to the folder with river_scene.cpp and swaphook.c)"; exit 1; }

tools="$build/bench/perfpeer"
mkdir -p "$tools"
if [ ! -x "$tools/river_scene" ] || [ "$peer/river_scene.cpp" -nt "$tools/river_scene" ]; then
  g++ -O2 -I/usr/include/irrlicht "$peer/river_scene.cpp" -o "$tools/river_scene" -lIrrlicht -lGL -lX11 -lXxf86vm
fi
if [ ! -f "$tools/swaphook.so" ] || [ "$peer/swaphook.c" -nt "$tools/swaphook.so" ]; then
  gcc -O2 -shared -fPIC "$peer/swaphook.c" -o "$tools/swaphook.so" -ldl
fi

work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# One server for every run, kept across clients (-noreset), on a free display number.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
display=":$(head -1 "$work/display")"

printf 'wait 90\nexpect-scene MenudeJogo\nwait %s\nquit\n' "$frames" > "$work/menu.txt"

# mean fps after SKIP frames; worst frame (ms) within the first 5 s after the first swap
stats() {
  awk -v skip="$2" '
    /^#start/ { start = $2; next }
    { n++; if (n > skip) { sum += $2; m++ } if ($1 - start <= 5.0 && $2 > worst) worst = $2 }
    END { if (m == 0) { print "0 0"; exit } printf "%.1f %.1f\n", m / sum, worst * 1000 }' "$1"
}
load() { cut -d" " -f1 /proc/loadavg; }

ratios=()
worst=0
for r in $(seq 1 "$reps"); do
  d="$work/game$r"
  mkdir -p "$d"
  DISPLAY="$display" ALSOFT_DRIVERS=null FRAMELOG="$d/frames.log" LD_PRELOAD="$tools/swaphook.so" \
    "$game" --size "$size" --data-dir "$d/data" --script "$work/menu.txt" >"$d/out.txt" 2>&1 ||
    { echo "the game failed: $(tail -3 "$d/out.txt")"; exit 1; }
  read -r gfps gworst < <(stats "$d/frames.log" 150)
  b="$work/bare$r"
  mkdir -p "$b"
  (cd "$b" && DISPLAY="$display" FRAMELOG="$b/frames.log" LD_PRELOAD="$tools/swaphook.so" \
    "$tools/river_scene" river "$bsecs" >"$b/out.txt" 2>&1) || { echo "the bare scene failed"; exit 1; }
  read -r bfps _ < <(stats "$b/frames.log" 60)
  ratio=$(awk -v a="$gfps" -v b="$bfps" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  ratios+=("$ratio")
  worst=$(awk -v a="$worst" -v b="$gworst" 'BEGIN { print (b > a ? b : a) }')
  if [ -n "${FPS_LOGS:-}" ]; then
    mkdir -p "$FPS_LOGS"
    cp "$d/frames.log" "$FPS_LOGS/menu$r.log"
    cp "$b/frames.log" "$FPS_LOGS/bare$r.log"
  fi
  echo "run $r (load $(load)): main menu $size $gfps fps, bare scene $bfps fps, ratio $ratio; menu's worst frame in its first 5 s $gworst ms"
done
median=$(printf '%s\n' "${ratios[@]}" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }')
echo "main menu / bare scene: ${median} x (median of $reps runs; target at least 2)"
echo "worst frame of the menu's first 5 s: ${worst} ms (target at most 50)"
