# Sourced by the end-to-end runs: gives the run a display of its own when it has none.
# Runs started together pick different numbers, and one that lost the race for a number
# (its server exited) tries the next. Sets xvfb_pid (for the caller's cleanup) and DISPLAY.
abrir_janela_propria() {
    [ -n "${DISPLAY:-}" ] && return 0
    for i in $(seq 0 49); do
        n=$((150 + ($$ + i) % 50))
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1920x1080x24 >/dev/null 2>&1 &
        xvfb_pid=$!
        sleep 1
        if kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=":$n"
            return 0
        fi
        xvfb_pid=""
    done
    return 1
}

# The start every windowed run shares: a scratch folder `work` removed at exit with the
# display the run opened, and `fail` that stops the run with a reason.
iniciar_execucao() {
    work="$(mktemp -d)"
    xvfb_pid=""
    trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
}
fail() { echo "FAIL: $*"; exit 1; }

# Opens the display for a run that takes screenshots into `shots`.
# The GL driver is unloaded before the leak check runs, so what it keeps is reported
# without names that a suppression could match; the headless runs check our leaks.
abrir_janela_para_fotos() {
    mkdir -p "$shots"
    abrir_janela_propria || fail "no free display for Xvfb"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
