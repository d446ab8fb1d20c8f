#!/usr/bin/env bash
# Frames per second of a voyage in a window against the bare-engine reference scene, in ONE
# Xvfb and in the same run (Mesa's software rasteriser makes absolute figures depend on the
# machine's load, so only the ratio means much). Each repetition flies `tucunavi --demo` out
# of Manaus for SECONDS once the autopilot has taken the helm (its first second left out),
# then the bare scene (../shared/perfpeer/river_scene.cpp) for as long; every frame is timed
# at its buffer swap (perfpeer's swaphook.c).
#   bash bench/voyage_fps.sh [build-dir] [SECONDS=60] [REPS=1]
# With TURNS=S the two run side by side in turns of S seconds (the other one stopped), so
# both see the same moments of the machine's load; the load column is then the turns' mean.
# With GLCOUNT=1 the demo also runs under perfpeer's glcount.c once and the per-frame draw
# calls, triangles, uploads and clears of the voyage are summed up.
# Not a test: figures go to docs/performance.md by hand.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-60}"
reps="${3:-1}"
game="$build/src/app/tucunavi"
# ../shared/perfpeer beside the checkout (a worktree: beside the main checkout), or $PERFPEER.
peer="${PERFPEER:-$root/../shared/perfpeer}"
if [ ! -f "$peer/river_scene.cpp" ] && common="$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null)"; then
    peer="$(dirname "$common")/../shared/perfpeer"
fi
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
[ -f "$peer/river_scene.cpp" ] || { echo "missing: $peer (the bare-engine reference scene); no comparison possible"; exit 1; }

# The reference tools are built from their sources into the build dir, never kept in the tree.
tools="$build/perfpeer"
mkdir -p "$tools"
if [ ! -x "$tools/river_scene" ] || [ "$peer/river_scene.cpp" -nt "$tools/river_scene" ]; then
    g++ -O2 -I/usr/include/irrlicht "$peer/river_scene.cpp" -o "$tools/river_scene" -lIrrlicht -lGL -lX11 -lXxf86vm ||
        { echo "cannot build the bare scene"; exit 1; }
fi
for lib in swaphook glcount; do
    if [ ! -f "$tools/$lib.so" ] || [ "$peer/$lib.c" -nt "$tools/$lib.so" ]; then
        gcc -O2 -shared -fPIC "$peer/$lib.c" -o "$tools/$lib.so" -ldl || { echo "cannot build $lib.so"; exit 1; }
    fi
done

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
bare_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && kill -CONT "$game_pid" 2>/dev/null
    [ -n "$bare_pid" ] && kill "$bare_pid" 2>/dev/null && kill -CONT "$bare_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
load() { cut -d" " -f1 /proc/loadavg; }

# Stats over the frames of a swap log from line FIRST on, for SECONDS after its first second.
stats() {  # log first seconds
    python3 - "$@" <<'PY'
import sys
path, first, secs = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
rows = [l.split() for l in open(path) if l.strip() and not l.startswith('#')]
rows = [(float(t), float(dt)) for t, dt in rows[first:]]
if not rows: sys.exit("no frames")
t0 = rows[0][0] - rows[0][1]
d = [dt for t, dt in rows if t0 + 1 < t <= t0 + 1 + secs]
if not d: sys.exit("no frames after the first second")
fps = sorted(1 / x for x in d if x > 0)
p5 = fps[int(0.05 * len(fps))]
print("%.2f %.2f %d %.1f %d" % (len(d) / sum(d), p5, len(d), max(d) * 1000, sum(1 for x in d if x > 0.05)))
PY
}

# The demo up to the pilot's start: the swap log's line then goes to DIR/inicio.
demo_start() {  # dir preload
    local d="$1" pre="$2" inicio="" i
    mkdir -p "$d"
    : > "$d/err"
    ALSOFT_DRIVERS=null TUCUNAVI_CACHE_DIR="$work/cache" FRAMELOG="$d/swaps" GLCOUNT_LOG="$d/gl" LD_PRELOAD="$pre" \
        "$game" --demo --size 1280x720 --data-dir "$d/dados" > /dev/null 2> "$d/err" &
    game_pid=$!
    for i in $(seq 1 1200); do  # the menu and the shop first: up to 10 minutes under load
        if grep -q "info: pilot: " "$d/err"; then inicio=$(grep -vc '^#' "$d/swaps"); break; fi
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.5
    done
    if [ -z "$inicio" ]; then
        kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=""
        echo "the demo never reached the pilot:"; tail -5 "$d/err"; return 1
    fi
    echo "$inicio" > "$d/inicio"
}

# The demo until the pilot has sailed SECONDS + 1.
demo() {  # dir preload
    demo_start "$@" || return 1
    sleep "$(echo "$seconds + 1.5" | bc)"
    kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=""
}

# TURNS=S: the voyage and the bare scene both open, running in turns of S seconds while the
# other is stopped (SIGSTOP), so that the two see the same moments of a machine whose load
# changes by the minute; SECONDS of each. A frame that began before its turn is left out.
turns() {  # rep
    local d="$work/turns$1"
    demo_start "$d" "$tools/swaphook.so" || return 1
    sleep 1  # the pilot's first second
    mkdir -p "$d/bare"
    (cd "$d/bare" && FRAMELOG="$d/bare/swaps" LD_PRELOAD="$tools/swaphook.so" exec "$tools/river_scene" river 100000 > out 2>&1) &
    bare_pid=$!
    sleep 3  # the bare scene's warm-up, beside the voyage
    python3 - "$game_pid" "$bare_pid" "$seconds" "$TURNS" > "$d/turns" <<'PY'
import os, signal, sys, time
g, b, secs, turn = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
done = 0.0
while done < secs:
    for run, stop, name in ((g, b, "voyage"), (b, g, "bare")):
        os.kill(stop, signal.SIGSTOP)
        os.kill(run, signal.SIGCONT)
        t0 = time.monotonic()
        time.sleep(turn)
        print(name, t0, time.monotonic(), open("/proc/loadavg").read().split()[0], flush=True)
    done += turn
os.kill(g, signal.SIGCONT)
PY
    kill "$game_pid" "$bare_pid" 2>/dev/null; kill -CONT "$game_pid" "$bare_pid" 2>/dev/null
    wait "$game_pid" "$bare_pid" 2>/dev/null; game_pid=""; bare_pid=""
    python3 - "$d/turns" "$d/swaps" "$d/bare/swaps" "$1" <<'PY'
import sys
turns = [l.split() for l in open(sys.argv[1])]
def frames(path):
    return [tuple(map(float, l.split())) for l in open(path) if l.strip() and not l.startswith('#')]
logs = {"voyage": frames(sys.argv[2]), "bare": frames(sys.argv[3])}
res = {}
for name in ("voyage", "bare"):
    win = [(float(a), float(b)) for n, a, b, _ in turns if n == name]
    d = [dt for t, dt in logs[name] if any(a <= t - dt and t <= b for a, b in win)]
    fps = sorted(1 / x for x in d if x > 0)
    loads = [float(l) for n, _, _, l in turns if n == name]
    res[name] = len(d) / sum(d)
    print("%-4s %-6s %9.2f %7.2f %7d %10.1f %9d %6.1f" % (sys.argv[4], name, res[name], fps[int(0.05 * len(fps))], len(d),
          max(d) * 1000, sum(1 for x in d if x > 0.05), sum(loads) / len(loads)))
print("rep %s (in turns): voyage / bare mean fps = %.2f" % (sys.argv[4], res["voyage"] / res["bare"]))
PY
}

printf '%-4s %-6s %9s %7s %7s %10s %9s %6s\n' rep what "mean fps" "p5 fps" frames "worst ms" ">50 ms" load
for r in $(seq 1 "$reps"); do
    if [ -n "${TURNS:-}" ]; then turns "$r" || exit 1; continue; fi
    demo "$work/demo$r" "$tools/swaphook.so" || exit 1
    read -r vm vp vn vw vl <<< "$(stats "$work/demo$r/swaps" "$(cat "$work/demo$r/inicio")" "$seconds")"
    printf '%-4s %-6s %9s %7s %7s %10s %9s %6s\n' "$r" voyage "$vm" "$vp" "$vn" "$vw" "$vl" "$(load)"
    mkdir -p "$work/bare$r"
    (cd "$work/bare$r" && FRAMELOG="$work/bare$r/swaps" LD_PRELOAD="$tools/swaphook.so" \
        "$tools/river_scene" river "$((seconds + 3))" > out 2>&1)
    # The bare scene's own two seconds of warm-up, then SECONDS.
    read -r bm bp bn bw bl <<< "$(stats "$work/bare$r/swaps" 60 "$seconds")"
    printf '%-4s %-6s %9s %7s %7s %10s %9s %6s\n' "$r" bare "$bm" "$bp" "$bn" "$bw" "$bl" "$(load)"
    echo "rep $r: voyage / bare mean fps = $(echo "scale=2; $vm / $bm" | bc)"
done
if [ "${GLCOUNT:-0}" = 1 ]; then
    demo "$work/gl" "$tools/swaphook.so $tools/glcount.so" || exit 1
    [ -n "${GLCOUNT_KEEP:-}" ] && cp "$work/gl/gl" "$GLCOUNT_KEEP"
    python3 - "$work/gl/gl" <<'PY'
import sys, statistics as st
rows = [l.split() for l in open(sys.argv[1]) if l.strip() and not l.startswith('#')]
rows = rows[-max(1, len(rows) // 3):]   # the sailing, well after the menu
col = lambda i: [float(r[i]) for r in rows]
names = ["draws", "tris", "teximg", "teximg_kB", "texsub", "texsub_kB", "bufdata", "bufdata_kB", "clears", "stencilops"]
idx = [2, 3, 6, 7, 8, 9, 11, 12, 13, 14]
print("voyage per frame (median of the last third of the run): " +
      ", ".join("%s %g" % (n, st.median(col(i))) for n, i in zip(names, idx)))
PY
fi
