# Sourced by the scripts that drive the program under a real window
# manager.

# A scratch folder in WORK, and PIDS: the processes started, ended with the
# folder removed when the script exits.
begin_scratch_session() {
    WORK=$(mktemp -d)
    PIDS=()
    trap end_scratch_session EXIT
}
end_scratch_session() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}

# Xvfb on a free display (chosen by the server itself) and openbox on it;
# exports DISPLAY and adds both to PIDS.
start_xvfb_session() {
    exec 3> "$WORK/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    PIDS+=($!)
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -1 "$WORK/display")"
    openbox >/dev/null 2>&1 &
    PIDS+=($!)
    for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
}
