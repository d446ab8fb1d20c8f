#!/usr/bin/env bash
# Runs the game headless on fresh data directories and checks what it leaves behind.
# usage: boot_e2e.sh <tucunavi binary> <scripts dir>
set -u
bin="$1"
scripts="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# An empty data directory stays empty: defaults are never written back.
mkdir "$work/vazio"
"$bin" --headless --data-dir "$work/vazio" --script "$scripts/boot_vazio.txt" || fail "boot on an empty directory"
[ -z "$(ls -A "$work/vazio")" ] || fail "files created on a first start: $(ls -A "$work/vazio")"

# A damaged progress file is kept aside under a name that says so.
mkdir "$work/danificado"
printf 'isto nao e um save' > "$work/danificado/Progresso.save"
"$bin" --headless --data-dir "$work/danificado" --script "$scripts/boot_danificado.txt" 2>/dev/null ||
    fail "boot with a damaged progress file"
[ ! -e "$work/danificado/Progresso.save" ] || fail "the damaged file is still in place"
ls "$work/danificado"/Progresso.save.danificado-* >/dev/null 2>&1 || fail "no damaged copy kept"
[ "$(cat "$work/danificado"/Progresso.save.danificado-*)" = "isto nao e um save" ] || fail "the kept copy differs"
echo "ok"
