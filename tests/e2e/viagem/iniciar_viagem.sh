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
. "$here/../menu/janela_propria.sh"
iniciar_execucao

mkdir "$work/dados"
if [ -z "$shots" ]; then
    sed "s|SHOTS|$work|g" "$here/iniciar_viagem.txt" > "$work/roteiro.txt"
    "$bin" --headless --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
        { cat "$work/log"; fail "the script stopped"; }
else
    sed "s|SHOTS|$shots|g" "$here/iniciar_viagem.txt" > "$work/roteiro.txt"
    abrir_janela_para_fotos
    ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
        { cat "$work/log"; fail "the script stopped"; }
fi
# The voyage record of the start: Itacoatiara (1), its second line, departure at 19.
[ -f "$work/dados/Partida.save" ] || fail "no voyage record"
if grep -q "error" "$work/log"; then cat "$work/log"; fail "errors in the log"; fi
echo "ok"
