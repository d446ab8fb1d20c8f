#!/usr/bin/env bash
# Sails one catalog vessel of every class out of Manaus and cycles its camera rigs (cameras.txt).
# usage: cameras.sh <tucunavi binary> <viagem_preparar_frota binary> [screenshot dir] [WxH]
# Without a screenshot directory it runs headless (the screenshots are skipped); with one, in a
# window (under Xvfb when there is no display), the pictures named <code>_<view>.png.
set -u
bin="$1"
preparar="$2"
shots="${3:-}"
size="${4:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao

# code:rigs, the shortest and the longest of a few classes
vessels="LAN9.5-2.6:3 LAN14-3.2:3 AJT16-3.6:4 AJT24-4.6:4 EXP18-4.2:4 PSC12-3.8:3 BAR16-4.4:4 NAV55-11.5:4
         CLS46-11:4 FRY28-9:4 BOI24-7:4 RBC14-5.5:3 TNQ20-6:4"
if [ -n "$shots" ]; then
    abrir_janela_para_fotos
fi
for v in $vessels; do
    code="${v%%:*}"
    rigs="${v##*:}"
    rm -rf "$work/dados"
    "$preparar" "$work/dados" "$code" || fail "$code: could not write the saves"
    if [ "$rigs" = 4 ]; then sed -e 's/^@4 //' "$here/cameras.txt"; else grep -v '^@4' "$here/cameras.txt"; fi |
        sed -e "s#SHOTS#${shots:-$work}#g" -e "s#CODE#$code#g" > "$work/roteiro.txt"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
            { cat "$work/log"; fail "$code: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$work/roteiro.txt" \
            2> "$work/log" || { cat "$work/log"; fail "$code: the script stopped"; }
    fi
    if grep -q "error" "$work/log"; then cat "$work/log"; fail "$code: errors in the log"; fi
done
echo "ok"
