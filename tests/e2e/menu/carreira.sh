#!/usr/bin/env bash
# Plays carreira.txt (level rises) and viagem_salva.txt (a saved voyage cancelled) on
# prepared data directories.
# usage: carreira.sh <tucunavi binary> <menu_preparar_dados binary> [screenshot dir] [WxH]
set -u
bin="$1"
preparar="$2"
shots="${3:-}"
size="${4:-1280x720}"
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

if [ -n "$shots" ]; then
    mkdir -p "$shots"
    abrir_janela_propria || fail "no free display for Xvfb"
    # The GL driver is unloaded before the leak check runs, so what it keeps is reported
    # without names that a suppression could match; the headless runs check our leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

jogar() {  # <situation> <script>
    mkdir -p "$work/$1"
    "$preparar" "$work/$1" "$1" || fail "could not prepare the $1 saves"
    sed "s|SHOTS|${shots:-$work}|g" "$here/$2" > "$work/$2"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/$1" --script "$work/$2" 2>/dev/null || fail "$2 stopped"
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/$1" --script "$work/$2" 2>/dev/null ||
            fail "$2 stopped"
    fi
}
jogar nivel carreira.txt
jogar viagem viagem_salva.txt
echo "ok"
