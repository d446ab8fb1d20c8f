#!/usr/bin/env bash
# Plays novo_jogador.txt on an empty data directory and checks what the restart kept.
# usage: novo_jogador.sh <tucunavi binary> [screenshot dir] [WxH]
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
. "$here/janela_propria.sh"

mkdir "$work/dados"
if [ -z "$shots" ]; then
    sed "s|SHOTS|$work|g" "$here/novo_jogador.txt" > "$work/roteiro.txt"
    "$bin" --headless --data-dir "$work/dados" --script "$work/roteiro.txt" || fail "the script stopped"
else
    mkdir -p "$shots"
    sed "s|SHOTS|$shots|g" "$here/novo_jogador.txt" > "$work/roteiro.txt"
    abrir_janela_propria || fail "no free display for Xvfb"
    # The GL driver is unloaded before the leak check runs, so what it keeps is reported
    # without names that a suppression could match; the headless runs check our leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$work/roteiro.txt" ||
        fail "the script stopped"
fi

# What the restart read back is on disk too: the vessel, its port, its equipment, its
# orange topsides (colour-list entry 1 is 5, "Laranja"), the theme.
[ -f "$work/dados/Progresso.save" ] || fail "no progress file"
grep -aq "Boto Rosa" "$work/dados/Progresso.save" || fail "the vessel's name was not saved"
grep -aq "Itacoatiara" "$work/dados/Progresso.save" || fail "the port of registry was not saved"
grep -aq "0,5,0,0,0,0,0," "$work/dados/Progresso.save" || fail "the hull colour was not saved"
[ -f "$work/dados/Config.save" ] || fail "the options were not saved"
echo "ok"
