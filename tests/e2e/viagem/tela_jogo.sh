#!/usr/bin/env bash
# Plays tela_jogo.txt once per control mode on an empty data directory: a speedboat sailed
# 500 units down the river from the Manaus harbour with the mode's own controls (the hold
# buttons, the wheel turned round its centre, the levers, the keys), the camera rigs, the
# pause map zoomed and panned, back to the controls, and a run onto a bank.
# usage: tela_jogo.sh <tucunavi binary> [screenshot dir] [WxH] [dia|noite]
# Without a screenshot directory it runs headless (the screenshots are skipped); with one,
# in a window (under Xvfb when there is no display), the pictures named modoN_*.png. "noite"
# sets out at 19:00 (noite_modoN_*.png), the lights and the searchlight switched off for one
# picture and on again.
set -u
bin="$1"
shots="${2:-}"
size="${3:-1280x720}"
quando="${4:-dia}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao

# The way out, the same in every mode: full power (headless the gauge must show it: 1 % of
# the engine's power per frame up to full, or up to the lever's 60 % first), a turn to port
# about at the quay (the quay is to starboard), east along the harbour clear of the spit at
# its mouth, 30 degrees to port into the river, and on down it. The turns are timed for this
# speedboat's speed; the wheel, hard over at its limit of 500°, gives the rudder of the
# buttons and the keys, and goes on turning the vessel while it comes back when let go.
navegar() {
    # In a window the power steps come a frame at a time at whatever frame rate the machine
    # makes: the power is given for longer there, so that it is full before the turn.
    case "$1" in
        0|1) echo "@h hold BotãoAcelerar 6s"; echo "@w hold BotãoAcelerar 15s"; echo '@h expect-text "100%"' ;;
        2) echo "slider ManetePotencia 0.6"; echo "wait 100"; echo '@h expect-text "60%"'
           echo "slider ManetePotencia 1"; echo "@h wait 6s"; echo "@w wait 15s"; echo '@h expect-text "100%"' ;;
        3) echo "key w down"; echo "@h wait 6s"; echo "@w wait 15s"; echo '@h expect-text "100%"' ;;
    esac
    case "$1" in
        0|2) echo "turn Volante -500 19.2s"
             echo "@h wait 160s"; echo "@h turn Volante -500 1.5s"; echo "@h wait 215s" ;;
        1) echo "hold BotãoEsquerda 20.6s"
           echo "@h wait 160s"; echo "@h hold BotãoEsquerda 3.4s"; echo "@h wait 215s" ;;
        3) echo "key a down"; echo "wait 20.8s"; echo "key a up"
           echo "@h wait 160s"; echo "@h key a down"; echo "@h wait 3.5s"; echo "@h key a up"; echo "@h wait 215s" ;;
    esac
    # In a window only the turn about and a stretch along the harbour: the pictures, not the way.
    echo "@w wait 20s"
}
# Sixty degrees to port, toward the river's left bank, and on until aground.
encalhar() {
    case "$1" in
        0|2) echo "turn Volante -500 5s" ;;
        1) echo "hold BotãoEsquerda 7s" ;;
        3) echo "key a down"; echo "wait 7s"; echo "key a up" ;;
    esac
}
# The vessel sets out with its lights and searchlight on: by night both are switched off for
# a picture and on again.
if [ "$quando" = noite ]; then
    hora=19
    luzes='click LigarLuz
click Holofote
wait 1
screenshot SHOTS/modoMODE_luzes_apagadas.png
click LigarLuz
click Holofote'
else
    hora=10
    luzes=""
fi

if [ -n "$shots" ]; then
    abrir_janela_para_fotos
fi
for modo in 0 1 2 3; do
    rm -rf "$work/dados" && mkdir "$work/dados"
    navegar $modo > "$work/navegar.txt"
    encalhar $modo > "$work/encalhar.txt"
    printf '%s\n' "$luzes" > "$work/luzes.txt"
    prefixo="modo${modo}"
    [ "$quando" = noite ] && prefixo="noite_modo${modo}"
    awk -v m="$modo" -v d="${shots:-$work}" -v h="$hora" -v p="$prefixo" -v w="$work" -v janela="$shots" '
         { gsub(/modoMODE/, p); gsub(/MODE/, m); gsub(/SHOTS/, d); gsub(/HORA/, h) }
         $0 == "NAVEGAR" || $0 == "ENCALHAR" || $0 == "LUZES" {
             f = w "/" ($0 == "NAVEGAR" ? "navegar" : $0 == "ENCALHAR" ? "encalhar" : "luzes") ".txt"
             while ((getline l < f) > 0) { gsub(/modoMODE/, p, l); gsub(/MODE/, m, l); gsub(/SHOTS/, d, l); print l }
             close(f); next }
         { print }' "$here/tela_jogo.txt" |
        if [ -z "$shots" ]; then sed -e '/^@w /d' -e 's/^@h //'; else sed -e '/^@h /d' -e 's/^@w //'; fi > "$work/roteiro.txt"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/dados" --script "$work/roteiro.txt" 2> "$work/log" ||
            { cat "$work/log"; fail "mode $modo: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$work/roteiro.txt" \
            2> "$work/log" || { cat "$work/log"; fail "mode $modo: the script stopped"; }
    fi
    if grep -q "error" "$work/log"; then cat "$work/log"; fail "mode $modo: errors in the log"; fi
    # The options were saved with this mode before the voyage.
    grep -q . "$work/dados/Config.save" 2>/dev/null || fail "mode $modo: no settings saved"
    grep "expect-sailed\|wait-aground" "$work/log" | sed "s/^/mode $modo: /"
done
echo "ok"
