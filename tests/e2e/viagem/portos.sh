#!/usr/bin/env bash
# A player at a port of the river: a voyage left in progress continues outbound in front of
# the Porto do Careiro (its items marked for dropping off), the next voyage after arriving
# there starts inbound from it (items to take on board), and a voyage continues at night in
# front of Parintins. Pictures from the commander's seat and from the outside camera.
# usage: portos.sh <tucunavi binary> <viagem_preparar_dados binary> [screenshot dir] [WxH]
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

jogar() {  # <situation> <how the voyage starts> <clock text>
    mkdir -p "$work/$1"
    "$preparar" "$work/$1" "$1" || fail "could not prepare $1"
    {
        printf 'wait 60\nexpect-scene MenudeJogo\nwait 2\n'
        printf '%s\n' "$2"
        printf 'wait 3\nexpect-scene Background\nwait 30\nexpect-text "%s"\n' "$3"
        printf 'screenshot %s/%s-comandante.png\nclick MudarCamera\nwait 30\nscreenshot %s/%s-fora.png\nquit\n' \
            "${shots:-$work}" "$1" "${shots:-$work}" "$1"
    } > "$work/$1.txt"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    fi
}
jogar ida "click ContinuarViagem" "10Hrs:0Min"
jogar volta $'click Fechar\nwait 2\nclick Jogar\nwait 3\nclick "Iniciar viagem"' "9Hrs:0Min"
jogar noite "click ContinuarViagem" "20Hrs:0Min"
echo "ok"
