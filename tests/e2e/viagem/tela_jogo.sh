#!/usr/bin/env bash
# Plays tela_jogo.txt once per control mode on an empty data directory: the mode's controls,
# power given with them, the camera rigs, the pause map and back.
# usage: tela_jogo.sh <tucunavi binary> [screenshot dir] [WxH]
# Without a screenshot directory it runs headless (the screenshots are skipped); with one,
# in a window (under Xvfb when there is no display), the pictures named modoN_*.png.
set -u
bin="$1"
shots="${2:-}"
size="${3:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao

# Power with the mode's own controls; headless (a fixed frame time) the gauge must show it:
# 1 % of the engine's power per frame, up to full power, or up to the throttle's 60 %.
acelerar() {
    case "$1" in
        0|1) echo "hold BotãoAcelerar 3s"; [ -z "$shots" ] && echo 'expect-text "100%"' ;;
        2) echo "slider ManetePotencia 0.6"; echo "wait 100"; [ -z "$shots" ] && echo 'expect-text "60%"' ;;
        3) echo "key w down"; echo "wait 3s"; echo "key w up"; [ -z "$shots" ] && echo 'expect-text "100%"' ;;
    esac
    return 0
}

if [ -n "$shots" ]; then
    abrir_janela_para_fotos
fi
for modo in 0 1 2 3; do
    rm -rf "$work/dados" && mkdir "$work/dados"
    passo="$(acelerar $modo)"
    printf '%s\n' "$passo" > "$work/acelerar.txt"
    awk -v m="$modo" -v d="${shots:-$work}" -v f="$work/acelerar.txt" \
        '{ gsub(/MODE/, m); gsub(/SHOTS/, d) }
         $0 == "ACELERAR" { while ((getline l < f) > 0) print l; close(f); next }
         { print }' "$here/tela_jogo.txt" > "$work/roteiro.txt"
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
done
echo "ok"
