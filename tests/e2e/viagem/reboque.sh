#!/usr/bin/env bash
# A tug's barge cycle played by scripts: reboque_ida.txt (couple at the Manaus terminal,
# leave the barge at the Careiro uncoupling point, end the leg alongside the Porto do
# Careiro) and reboque_volta.txt (find it there, couple it again, leave it at the return
# marker by the terminal, end the voyage alongside the Terminal de Balsas).
# usage: reboque.sh <tucunavi binary> <viagem_preparar_reboque binary> [screenshot dir] [WxH]
# Without a screenshot directory it runs headless; with one, in a window (Xvfb if needed).
set -u
bin="$1"
preparar="$2"
shots="${3:-}"
size="${4:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao
export TUCUNAVI_CACHE_DIR="$work/cache"
if [ -n "$shots" ]; then
    abrir_janela_para_fotos
fi

jogar() {  # <leg>
    mkdir -p "$work/$1"
    "$preparar" "$work/$1" "$1" || fail "could not prepare $1"
    sed "s|SHOTS|${shots:-$work}|g" "$here/reboque_$1.txt" > "$work/$1.txt"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { cat "$work/$1.log"; fail "$1: the script stopped"; }
    fi
    if grep -q "error" "$work/$1.log"; then cat "$work/$1.log"; fail "$1: errors in the log"; fi
}
jogar ida
jogar volta
echo "ok"
