#!/usr/bin/env bash
# Plays novo_jogador.txt on an empty data directory and checks what the restart kept.
# usage: novo_jogador.sh <tucunavi binary> [screenshot dir] [WxH]
# Without a screenshot directory it runs headless (the screenshots are skipped); with one,
# in a window (under Xvfb when there is no display).
set -u
bin="$1"
shots="${2:-}"
size="${3:-1280x720}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/janela_propria.sh"
iniciar_execucao

mkdir "$work/dados"
if [ -z "$shots" ]; then
    sed "s|SHOTS|$work|g" "$here/novo_jogador.txt" > "$work/roteiro.txt"
    "$bin" --headless --data-dir "$work/dados" --script "$work/roteiro.txt" || fail "the script stopped"
else
    sed "s|SHOTS|$shots|g" "$here/novo_jogador.txt" > "$work/roteiro.txt"
    abrir_janela_para_fotos
    ALSOFT_DRIVERS=null "$bin" --size "$size" --data-dir "$work/dados" --script "$work/roteiro.txt" ||
        fail "the script stopped"
fi

# What the restart read back is on disk too: the vessel, its port, its equipment, its
# orange topsides (colour-list entry 1 is 5, "Laranja"), the theme.
[ -f "$work/dados/Progresso.save" ] || fail "no progress file"
grep -aq "Boto Rosa" "$work/dados/Progresso.save" || fail "the vessel's name was not saved"
grep -aq "Itacoatiara" "$work/dados/Progresso.save" || fail "the port of registry was not saved"
grep -aq "0,5,0,0,0,0,0," "$work/dados/Progresso.save" || fail "the hull colour was not saved"
[ -f "$work/dados/Config.save" ] || fail "the options were not saved"
echo "ok"
