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
. "$here/janela_propria.sh"
iniciar_execucao

if [ -n "$shots" ]; then
    abrir_janela_para_fotos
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
