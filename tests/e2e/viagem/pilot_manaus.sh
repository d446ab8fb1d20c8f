#!/usr/bin/env bash
# Plays pilot_manaus.txt on an empty data directory: the autopilot takes a new player's
# riverboat from its quay in the Manaus harbour (backing out first) down the river to TARGET.
# usage: pilot_manaus.sh <tucunavi binary> [TARGET] [screenshot dir] [WxH]
# TARGET defaults to PS-01, the first save point: the voyage is saved there and the report
# says so. Any other target (a point "x z") only has to be reached.
# Without a screenshot directory it runs headless; with one, in a window (Xvfb if needed).
set -u
bin="$1"
alvo="${2:-PS-01}"
if [ "$alvo" = PS-01 ]; then espera='expect-text "Status: Viagem Salva"'; else espera=""; fi
shots="${3:-}"
size="${4:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao

mkdir "$work/dados"
export TUCUNAVI_CACHE_DIR="$work/cache"
sed "s|SHOTS|${shots:-$work}|g; s|TARGET|$alvo|; s|EXPECT|$espera|" "$here/pilot_manaus.txt" > "$work/roteiro.txt"
if [ -z "$shots" ]; then
    "$bin" --headless --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
        { cat "$work/log"; fail "the script stopped"; }
else
    abrir_janela_para_fotos
    ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
        { cat "$work/log"; fail "the script stopped"; }
fi
if grep -q "error" "$work/log"; then cat "$work/log"; fail "errors in the log"; fi
grep -q "pilot: sailing to" "$work/log" || fail "the pilot never took the helm"
if [ "$alvo" = PS-01 ]; then
    # The voyage is stored at the save point it reached.
    grep -q "PS-01" "$work/dados/Partida.save" || fail "the voyage record names no PS-01"
fi
echo "ok"
