#!/usr/bin/env bash
# A player at the ports of the Manaus stretch, each from prepared save files and with the
# keyboard controls chosen in the options first:
#   descarga    outbound, comes alongside the Porto do Careiro (`berth`) and puts its
#               passengers and goods ashore;
#   volta       the next voyage after arriving at the Careiro, inbound, without competitors
#               (chosen in the options too): takes passengers and goods on there, then lies alongside the Careiro fuel pontoon, stops the engine
#               and buys fuel on the refuelling panel;
#   ida         outbound on the Careiro line: alongside its destination the voyage ends, the
#               report says "Viagem Concluída", and its photo button writes a picture;
#   antes-ps01  outbound on "Manaus - Itacoatiara": the save point's report ("Viagem Salva").
# usage: atracar.sh <tucunavi binary> <viagem_preparar_dados binary> [screenshot dir] [WxH]
# The speedboat's third camera is the outside one (2.6 lengths off for the pictures).
# Without a screenshot directory it runs headless; with one, in a window (Xvfb if needed),
# leaving atracar_*.png there and the report's photo under DIR/fotos/Tucunavi.
set -u
bin="$1"
preparar="$2"
shots="${3:-}"
size="${4:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao; [ -n "${ATRACAR_LOGS:-}" ] && trap 'mkdir -p "$ATRACAR_LOGS"; cp -r "$work"/*.log "$work"/*.txt "$ATRACAR_LOGS"/; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
export TUCUNAVI_CACHE_DIR="$work/cache"
if [ -n "$shots" ]; then
    abrir_janela_para_fotos
fi
S="${shots:-$work}"

jogar() {  # <situation> [options lines]: prepares its saves and plays $work/<situation>.txt after the options
    mkdir -p "$work/$1"
    "$preparar" "$work/$1" "$1" || fail "could not prepare $1"
    {
        printf 'wait 40\nexpect-scene MenudeJogo\nclick AbrirOpcoes\nselect Controles 3\nexpect-text "Teclado"\n'
        printf '%s' "${2:-}"
        printf 'click SalvarOpcoes\nexpect-scene Iniciando\nwait 300\nexpect-scene MenudeJogo\nwait 2\n'
        cat "$work/$1.corpo"
        printf 'quit\n'
    } > "$work/$1.txt"
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/$1" --script "$work/$1.txt" 2> "$work/$1.log" ||
            { grep -v "mensagem: Atenção comandante" "$work/$1.log" | tail -30; fail "$1: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/$1" --pictures-dir "$shots/fotos" \
            --script "$work/$1.txt" 2> "$work/$1.log" ||
            { grep -v "mensagem: Atenção comandante" "$work/$1.log" | tail -30; fail "$1: the script stopped"; }
    fi
    if grep -q "error" "$work/$1.log"; then grep "error" "$work/$1.log"; fail "$1: errors in the log"; fi
}
# What changed hands is read from the log: each item's message lasts 5 s on the screen, and the
# last may be gone by the time the vessel has stopped alongside.
conta() { grep -c "$2" "$work/$1.log"; }

cat > "$work/descarga.corpo" <<EOF
expect-text "Continuar viagem"
click ContinuarViagem
wait 3
expect-scene Background
wait 30
screenshot $S/atracar_descarga_chegando.png
berth "Porto do Careiro"
screenshot $S/atracar_descarga.png
click MudarCamera
click MudarCamera
slider CamExtern 2.6
wait 30
screenshot $S/atracar_descarga_fora.png
EOF
jogar descarga
[ "$(conta descarga 'PASSAGEIRO DESEMBARCADO | Passagem: R\$')" = 4 ] || fail "descarga: not the 4 passengers ashore"
[ "$(conta descarga 'MERCADORIA DESEMBARCADO | Passagem: R\$')" = 5 ] || fail "descarga: not the 5 goods ashore"

cat > "$work/volta.corpo" <<EOF
click Fechar
wait 2
click Jogar
wait 3
expect-scene Background
click "Iniciar viagem"
wait 30
berth "Porto do Careiro"
screenshot $S/atracar_embarque.png
click MudarCamera
click MudarCamera
slider CamExtern 2.6
wait 30
screenshot $S/atracar_embarque_fora.png
click MudarCamera
berth "Posto Flutuante do Careiro"
click IgniçãoMotor
wait 2
click BotãoAbast
wait 1
expect-text "R\$ 5.9 por Litro"
slider PontãoLitros 20
expect-text "Abastecer 20 Litros"
expect-text "R\$ 118"
screenshot $S/atracar_abastecimento.png
click ConfirmarAbastecimento
wait 1
click IgniçãoMotor
wait 2
EOF
# Competitors come for the same items as soon as an inbound voyage sets out: this player
# sails without them, so that the port still has its items when the speedboat comes alongside.
jogar volta $'select Concorr 0\nexpect-text "Sem concorrentes"\n'
[ "$(conta volta 'PASSAGEIRO EMBARCADO | Passagem: R\$')" = 6 ] || fail "volta: the 6 seats are not filled"
[ "$(conta volta 'MERCADORIA EMBARCADO | Passagem: R\$')" = 6 ] || fail "volta: the 6 goods are not on board"

cat > "$work/ida.corpo" <<EOF
click ContinuarViagem
wait 3
expect-scene Background
wait 2
berth "Porto do Careiro"
wait 1s
expect-text "Status: Viagem Concluída"
expect-text "Rendimento: R\$ "
screenshot $S/atracar_relatorio_concluida.png
click FotografarRelatorio
wait 1s
expect-text "Status: Viagem Concluída"
screenshot $S/atracar_relatorio_foto.png
EOF
jogar ida
if [ -n "$shots" ]; then
    grep -q "mensagem: Foto salva em $shots/fotos/Tucunavi/Tucunavi_" "$work/ida.log" || fail "ida: no photo was saved"
    ls "$shots"/fotos/Tucunavi/Tucunavi_*.png > /dev/null 2>&1 || fail "ida: the photo is not in the pictures folder"
fi

cat > "$work/antes-ps01.corpo" <<EOF
click ContinuarViagem
wait 3
expect-scene Background
wait 2
pilot PS-01
wait 1s
expect-text "Status: Viagem Salva"
expect-text "Próximo Município : Itacoatiara"
screenshot $S/atracar_relatorio_salva.png
EOF
jogar antes-ps01
echo "ok"
