# Sourced by the windowed menu runs: gives the run a display of its own when it has none.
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
