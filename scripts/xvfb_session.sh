# Sourced by the scripts that drive the program under a real window
# manager: starts Xvfb on a free display (chosen by the server itself) and
# openbox on it, exports DISPLAY, and adds both to the caller's PIDS for
# its cleanup. Needs WORK (a scratch folder) and PIDS (an array).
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
