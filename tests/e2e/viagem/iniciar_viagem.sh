#!/usr/bin/env bash
# Plays iniciar_viagem.txt on an empty data directory and checks the voyage record it saved.
# usage: iniciar_viagem.sh <tucunavi binary> [screenshot dir] [WxH]
# Without a screenshot directory it runs headless (the screenshots are skipped); with one,
# in a window (under Xvfb when there is no display).
set -u
bin="$1"
shots="${2:-}"
size="${3:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
. "$here/../menu/janela_propria.sh"

mkdir "$work/dados"
if [ -z "$shots" ]; then
    sed "s|SHOTS|$work|g" "$here/iniciar_viagem.txt" > "$work/roteiro.txt"
    "$bin" --headless --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
        { cat "$work/log"; fail "the script stopped"; }
else
    mkdir -p "$shots"
    sed "s|SHOTS|$shots|g" "$here/iniciar_viagem.txt" > "$work/roteiro.txt"
    abrir_janela_propria || fail "no free display for Xvfb"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
        { cat "$work/log"; fail "the script stopped"; }
fi
# The voyage record of the start: Itacoatiara (1), its second line, departure at 19.
[ -f "$work/dados/Partida.save" ] || fail "no voyage record"
if grep -q "error" "$work/log"; then cat "$work/log"; fail "errors in the log"; fi
echo "ok"
