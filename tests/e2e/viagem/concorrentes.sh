#!/usr/bin/env bash
# Competitors on the river: a voyage continued in front of the Porto do Careiro with the two
# Manaus competitors and a chartered speedboat of the player's saved close by, and one at
# night in front of Parintins. The competitors must leave their saved places, under way.
# With a screenshot directory, pictures from the outside camera as they sail and call. Close
# by: the chartered Tambaqui's side with its name plate and a competitor's livery without
# one, from the commander's view and the outside; by night the Parintins competitors' lights
# with the settings' default (0, off but the floodlights), halfway (3) and turned up (6).
# usage: concorrentes.sh <tucunavi binary> <viagem_preparar_dados binary> [screenshot dir] [WxH]
set -u
bin="$1"
preparar="$2"
shots="${3:-}"
size="${4:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao
if [ -n "$shots" ]; then
    abrir_janela_para_fotos
fi
export TUCUNAVI_CACHE_DIR="$work/cache"

jogar() {  # <situation> <clock text> <competitor that must show>
    local s="${shots:-$work}"
    mkdir -p "$work/$1"
    "$preparar" "$work/$1" "$1" || fail "could not prepare $1"
    {
        printf 'wait 60\nexpect-scene MenudeJogo\nwait 2\nclick ContinuarViagem\n'
        printf 'wait 3\nexpect-scene Background\nwait 30\nexpect-text "%s"\n' "$2"
        printf 'click MudarCamera\nwait 10\nscreenshot %s/%s-partida.png\n' "$s" "$1"
        printf 'wait 20s\nscreenshot %s/%s-20s.png\n' "$s" "$1"
        printf 'wait 40s\nscreenshot %s/%s-60s.png\n' "$s" "$1"
        printf 'click Pausar\nwait 10\nscreenshot %s/%s-mapa.png\nquit\n' "$s" "$1"
    } > "$work/$1.txt"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    fi
    if grep -q "error" "$work/$1.log"; then cat "$work/$1.log"; fail "$1: errors in the log"; fi
    ls "$work/cache"/trecho-*.navmesh > /dev/null 2>&1 || fail "$1: no navigation mesh cached"
}
olhar() {  # <situation> <clock text>: the commander's view ahead, then the outside camera
    local s="${shots:-$work}"
    mkdir -p "$work/$1"
    "$preparar" "$work/$1" "$1" || fail "could not prepare $1"
    {
        printf 'wait 60\nexpect-scene MenudeJogo\nwait 2\nclick ContinuarViagem\n'
        printf 'wait 3\nexpect-scene Background\nwait 30\nexpect-text "%s"\n' "$2"
        printf 'screenshot %s/%s-comando.png\n' "$s" "$1"
        printf 'click MudarCamera\nwait 1\nclick MudarCamera\nwait 2\nscreenshot %s/%s-externa.png\n' "$s" "$1"
        printf 'wait 20s\nscreenshot %s/%s-20s.png\nquit\n' "$s" "$1"
    } > "$work/$1.txt"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    fi
    if grep -q "error" "$work/$1.log"; then cat "$work/$1.log"; fail "$1: errors in the log"; fi
}
olhar rivais-lado "10Hrs:0Min"
olhar rivais-noite-lado "20Hrs:0Min"
olhar rivais-noite-meia "20Hrs:0Min"
olhar rivais-noite-luzes "20Hrs:0Min"
jogar rivais "10Hrs:0Min"
jogar rivais-porto "10Hrs:0Min"
jogar rivais-noite "20Hrs:0Min"
echo "ok"
