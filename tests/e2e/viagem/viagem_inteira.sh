#!/usr/bin/env bash
# A whole line sailed out and back by a new player, one game run per leg, as a player
# would play it: the set-up in the menu (keyboard controls, a vessel bought and fitted),
# then for each leg the menu ("Jogar" and "Iniciar viagem" for a new voyage, "Continuar
# viagem" for a saved one), the leg's sailing (`pilot`, `berth`, the refuelling panel),
# the report and "Concluir". After every leg the save files are read back and checked:
#   - the report's earnings are the fares shown during the leg, plus, at an outbound
#     arrival, the load still on board at the arrival's fixed fare;
#   - its experience is the number of items moved;
#   - the coins grew by what the report shows (earnings and charter income) less the
#     fuel bought; the experience by the report's;
#   - the fuel left is the fuel at the start less the report's consumption plus what
#     was bought, and the next leg starts with it;
#   - a save point keeps the voyage in progress at that point; an arrival ends it and
#     flips the direction for the next voyage.
# usage: viagem_inteira.sh <tucunavi> <viagem_ler_registros> <plan> [screenshot dir] [WxH]
# The plan (viagem_*.txt) holds the purchase and the legs; see viagem_lancha_parintins.txt.
# Without a screenshot directory it runs headless; with one, in a window (Xvfb if needed),
# and the plan's `screenshot SHOTS/...` lines write there.
set -u
bin="$1"
ler="$2"
plano="$3"
shots="${4:-}"
size="${5:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../menu/janela_propria.sh"
iniciar_execucao
# VIAGEM_LOGS=DIR keeps each run's script, log and the save files in DIR (a failed CI run).
if [ -n "${VIAGEM_LOGS:-}" ]; then
    trap 'mkdir -p "$VIAGEM_LOGS"; cp -r "$work"/*.txt "$work"/*.log "$work"/dados "$VIAGEM_LOGS"/ 2>/dev/null
          [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
fi
export TUCUNAVI_CACHE_DIR="$work/cache"
mkdir "$work/dados"
if [ -n "$shots" ]; then
    abrir_janela_para_fotos
fi
nome="$(basename "$plano" .txt)"

jogar() {  # <run name>: plays $work/<run name>.txt
    local roteiro="$work/$1.txt" log="$work/$1.log" t0 t1
    t0=$(date +%s.%N)
    if [ -z "$shots" ]; then
        "$bin" --headless --data-dir "$work/dados" --script "$roteiro" 2> "$log" ||
            { tail -40 "$log"; fail "$nome, $1: the script stopped"; }
    else
        ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$roteiro" 2> "$log" ||
            { tail -40 "$log"; fail "$nome, $1: the script stopped"; }
    fi
    t1=$(date +%s.%N)
    if grep -q "error" "$log"; then grep "error" "$log"; fail "$nome, $1: errors in the log"; fi
    if grep -q "encalhou" "$log"; then echo "$nome, $1: ran aground on the way (put back by the game)"; fi
    printf '%s: %s %.1f s\n' "$nome" "$1" "$(echo "$t1 - $t0" | bc)"
}

registro() {  # <key>: a value of the save files as they are now
    "$ler" "$work/dados" | sed -n "s/^$1=//p"
}

# --- the plan: a header line "@ kind args" opens each part, the lines after it are its commands
awk -v dir="$work" '
    /^@ / { n++; print substr($0, 3) > (dir "/parte" n ".cab"); next }
    /^[[:space:]]*(#|$)/ { next }
    n { print > (dir "/parte" n ".txt") }
' "$plano"
partes=$(ls "$work"/parte*.cab 2>/dev/null | wc -l)
[ "$partes" -ge 2 ] || fail "$plano: no parts"

sub() { sed "s|SHOTS|${shots:-$work}|g" "$1"; }

# --- the set-up: controls, then the plan's purchase
{
    printf 'wait 40\nexpect-scene MenudeJogo\nclick Fechar\nclick AbrirOpcoes\nselect Controles 3\n'
    printf 'expect-text "Teclado"\nclick SalvarOpcoes\nexpect-scene Iniciando\nwait 300\nexpect-scene MenudeJogo\nwait 2\nclick Fechar\n'
    sub "$work/parte1.txt"
    printf 'wait 2\nquit\n'
} > "$work/compra.txt"
read -r tipo _ < "$work/parte1.cab"
[ "$tipo" = compra ] || fail "$plano: the first part is not the purchase"
jogar compra
moedas_inicio=$(registro Moedas)
moedas=$moedas_inicio
experiencia=$(registro Experiencia)
combustivel=$(registro Combustivel)
[ -n "$combustivel" ] || fail "$nome: the vessel bought is not the player's vessel in the progress record"
combustivel_comprado_total=0
gasto_total=0
ganhos_total=0

for i in $(seq 2 "$partes"); do
    read -r tipo comeco fim proximo ps < "$work/parte$i.cab"
    [ "$tipo" = perna ] || fail "$plano: part $i is not a leg"
    perna="perna$((i - 1))"
    # What the record holds before the leg: the load on board at the last save point.
    antes_pass=$(registro JogPassageiros); antes_merc=$(registro JogMercadorias)
    antes_veic=$(registro JogVeiculos); antes_carr=$(registro JogCarretas)
    sentido_antes=$(registro Sentido)
    {
        printf 'wait 60\nexpect-scene MenudeJogo\nwait 2\n'
        case "$comeco" in
        nova) printf 'click Fechar\nwait 2\n' ;;
        continua) printf 'expect-text "Continuar viagem"\nclick ContinuarViagem\nwait 3\nexpect-scene Background\nwait 2\n' ;;
        *) fail "$plano: part $i starts neither a new nor a continued voyage" ;;
        esac
        # The leg's commands; a new voyage's start its own (the vessel on show, "Jogar", the
        # choice on the preparation screen, "Iniciar viagem").
        grep -v '^@' "$work/parte$i.txt" | sub /dev/stdin
        printf 'wait 1s\n'
        case "$fim" in
        salva) printf 'expect-text "Status: Viagem Salva"\nexpect-text "Próximo Município : %s"\n' "$proximo" ;;
        concluida) printf 'expect-text "Status: Viagem Concluída"\n' ;;
        *) fail "$plano: part $i ends neither at a save point nor at the destination" ;;
        esac
        printf 'screenshot SHOTS/%s_%s_relatorio.png\nclick Concluir\nwait 3\nexpect-scene MenudeJogo\nquit\n' "$nome" "$perna"
    } > "$work/$perna.txt"
    # Fuel bought on the way: `berth`, the panel, then "@@ combustivel LITRES COST" in the plan.
    comprado=$(sed -n 's/^@@ combustivel \([0-9.]*\) \([0-9]*\)$/\1/p' "$work/parte$i.txt" | awk '{s+=$1} END {print s+0}')
    custo=$(sed -n 's/^@@ combustivel \([0-9.]*\) \([0-9]*\)$/\2/p' "$work/parte$i.txt" | awk '{s+=$1} END {print s+0}')
    jogar "$perna"
    log="$work/$perna.log"

    # The fares shown during the leg, the items moved, and what the report said.
    tarifas=$(grep -o 'EMBARCADO | Passagem: R\$ [0-9]*' "$log" | awk '{s += $NF} END {print s+0}')
    itens=$(grep -c 'EMBARCADO | Passagem: R\$ ' "$log")
    desemb_pass=$(grep -c 'PASSAGEIRO DESEMBARCADO' "$log"); desemb_merc=$(grep -c 'MERCADORIA DESEMBARCADO' "$log")
    desemb_veic=$(grep -c 'VEÍCULO DESEMBARCADO' "$log"); desemb_carr=$(grep -c 'CARRETA DESEMBARCADO' "$log")
    [ "$(grep -c 'relatório: ' "$log")" = 1 ] || fail "$nome, $perna: not exactly one report"
    relatorio=$(grep -o 'relatório: .*' "$log")
    ganho=$(echo "$relatorio" | sed -n 's/.*| \(Guardado\|Rendimento\): R\$ \(-\?[0-9]*\) |.*/\2/p')
    xp=$(echo "$relatorio" | sed -n 's/.*| Experiencia: \([0-9]*\) XPs |.*/\1/p')
    fretes=$(echo "$relatorio" | sed -n 's/.*| Fretes: R\$ \([0-9]*\)$/\1/p')
    consumido=$(echo "$relatorio" | sed -n 's/.*| Consumido: \([0-9.e+-]*\) L |.*/\1/p')
    [ -n "$ganho" ] && [ -n "$xp" ] && [ -n "$fretes" ] && [ -n "$consumido" ] || fail "$nome, $perna: unreadable report: $relatorio"

    chegada=0
    if [ "$fim" = concluida ] && [ "$sentido_antes" = -1 ]; then
        [ "$comeco" = continua ] || fail "$plano: an outbound arrival on a voyage's first leg is not checked here"
        chegada=$(( (antes_pass - desemb_pass) * $(registro Chegada11) + (antes_merc - desemb_merc) * $(registro Chegada12) +
                    (antes_veic - desemb_veic) * $(registro Chegada17) + (antes_carr - desemb_carr) * $(registro Chegada14) ))
    fi
    [ "$ganho" = $((tarifas + chegada)) ] ||
        fail "$nome, $perna: the report's earnings $ganho are not the fares shown, $tarifas, plus the arrival's $chegada"
    [ "$xp" = "$itens" ] || fail "$nome, $perna: the report's experience $xp is not the $itens items moved"
    moedas_agora=$(registro Moedas)
    [ "$moedas_agora" = $((moedas + ganho + fretes - custo)) ] ||
        fail "$nome, $perna: coins $moedas_agora, expected $moedas + $ganho + $fretes - $custo"
    experiencia_agora=$(registro Experiencia)
    [ "$experiencia_agora" = $((experiencia + xp)) ] ||
        fail "$nome, $perna: experience $experiencia_agora, expected $experiencia + $xp"
    combustivel_agora=$(registro Combustivel)
    awk -v a="$combustivel" -v c="$consumido" -v b="$comprado" -v d="$combustivel_agora" \
        'BEGIN { e = a - c + b - d; exit !(e < 0.05 && e > -0.05) }' ||
        fail "$nome, $perna: fuel left $combustivel_agora, expected $combustivel - $consumido + $comprado"
    case "$fim" in
    salva)
        [ "$(registro EmViagem)" = 1 ] || fail "$nome, $perna: the voyage is not in progress after the save point"
        [ "$(registro UltimoPS)" = "$ps" ] || fail "$nome, $perna: the last save point is $(registro UltimoPS), not $ps"
        [ "$(registro Sentido)" = "$sentido_antes" ] || fail "$nome, $perna: the direction changed at a save point"
        ;;
    concluida)
        [ "$(registro EmViagem)" = 0 ] || fail "$nome, $perna: the voyage is still in progress after the arrival"
        [ "$(registro Sentido)" = $((-sentido_antes)) ] || fail "$nome, $perna: the direction did not flip at the arrival"
        ;;
    esac
    echo "$nome: $perna: earnings $ganho (fares $tarifas + arrival $chegada), $itens items, fuel $combustivel -> $combustivel_agora (used $consumido, bought $comprado for $custo)"
    moedas=$moedas_agora
    experiencia=$experiencia_agora
    combustivel=$combustivel_agora
    ganhos_total=$((ganhos_total + ganho + fretes))
    gasto_total=$((gasto_total + custo))
done
[ "$moedas" = $((moedas_inicio + ganhos_total - gasto_total)) ] || fail "$nome: the coins do not add up"
[ "$(registro EmViagem)" = 0 ] || fail "$nome: the voyage did not end at the city port"
echo "$nome: coins $moedas_inicio + $ganhos_total earned - $gasto_total fuel = $moedas"
echo "ok"
