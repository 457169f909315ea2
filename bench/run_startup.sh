#!/usr/bin/env bash
# Start-up of the whole program to the first paint of its main window,
# against an empty Qt Widgets window of the same size to its first paint,
# alternating runs, full SR21 USDA data and a generated large main database.
# Runs offscreen and under Xvfb with the xcb platform.
# With "layout" as the third argument the settings keep a layout of all eight
# list windows and Getting Started, and the program is timed to the first
# paint of the last window the layout opens.
# Each platform also measures the program against a second floor: a splash
# with a picture and a line of text, then an empty main window.
# NORVANE_BENCH_BIN names another build's bin folder whose program and tool
# are measured (an older build, for a before-and-after figure); the floors
# and the timer always come from this build.
# NORVANE_BENCH_USDA_TIMES=k grows the USDA file to k times SR21 (bench_generate_usda).
# With "usda" as the third argument the layout is saved as with "layout", and
# the program on a USDA file of NORVANE_BENCH_USDA_TIMES (default 60) times
# SR21 is timed against the same program on SR21, run by run alternately.
# Under xcb the script uses the X server of DISPLAY when one is set (run it
# under `xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"`), else starts an
# Xvfb of its own on a free display number.
# Usage: bench/run_startup.sh [runs] [offscreen|xcb|both] [layout|usda]   (after ./test or ./run)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TOOLS="$ROOT/build/bin"
BIN="${NORVANE_BENCH_BIN:-$TOOLS}"
RUNS="${1:-41}"
PLATFORMS="${2:-both}"
WORK="$(mktemp -d)"
XVFB_PID=""
WM_PID=""
HOLD_PID=""
cleanup() {
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$HOLD_PID" ] && kill "$HOLD_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export NORVANE_DB_PASSWORD="bench-password"
export NORVANE_QUIT_WHEN_PAINTED=1

cp "$BIN/norvane" "$BIN/getting_started.html" "$WORK/"
"$TOOLS/bench_generate_main" "$WORK/NORVANE_MAIN.mdb"
"$BIN/norvane-db" create --dir "$WORK" --usda-source "$ROOT/build/cache/usda" >/dev/null
MODE="${3:-}"
# NORVANE_BENCH_USDA_TIMES=k: a USDA file of k times SR21's foods (60: about 450,000).
if [ "$MODE" != usda ] && [ "${NORVANE_BENCH_USDA_TIMES:-1}" -gt 1 ]; then
    "$TOOLS/bench_generate_usda" "$WORK/NORVANE_USDA.mdb" "$NORVANE_BENCH_USDA_TIMES"
fi
if [ "$MODE" = layout ] || [ "$MODE" = usda ]; then
    export NORVANE_QUIT_WHEN_PAINTED=layout
    rows=""
    for name in frm_main frm_meal_list frm_rcpe_list frm_usda_list frm_pantry_list frm_group_list \
                frm_meas_matrix frm_meas_list frm_browser; do
        rows+="INSERT INTO T_DESKTOP VALUES ('$name', 40, 40, 400, 300);"
    done
    printf "PRAGMA key = '%s';\nUPDATE T_CUST SET CUST_SAVE_DESKTOP = 1;\n%s\n" \
        "$NORVANE_DB_PASSWORD" "$rows" | sqlcipher "$WORK/NORVANE_CUST.mdb" >/dev/null
fi
if [ "$MODE" = usda ]; then
    # The same program, settings and main data; only the USDA file grows.
    mkdir "$WORK/grown"
    cp "$WORK/norvane" "$WORK/getting_started.html" "$WORK"/NORVANE_*.mdb "$WORK/grown/"
    "$TOOLS/bench_generate_usda" "$WORK/grown/NORVANE_USDA.mdb" "${NORVANE_BENCH_USDA_TIMES:-60}"
fi

measure() {
    if [ "$MODE" = usda ]; then
        echo "== $1: the layout on ${NORVANE_BENCH_USDA_TIMES:-60} x SR21 (program) against SR21 (baseline)"
        QT_QPA_PLATFORM="$1" "$TOOLS/bench_startup_timer" "$RUNS" "$WORK/grown/norvane" "$WORK/norvane"
        echo "target: wall ratio at most 1.3"
        return
    fi
    echo "== $1: norvane to its first paint against an empty window to its first paint"
    QT_QPA_PLATFORM="$1" "$TOOLS/bench_startup_timer" "$RUNS" "$WORK/norvane" "$TOOLS/bench_empty_window"
    echo "== $1: norvane to its first paint against a splash and then an empty window"
    QT_QPA_PLATFORM="$1" "$TOOLS/bench_startup_timer" "$RUNS" "$WORK/norvane" "$TOOLS/bench_splash_window"
}

if [ "$PLATFORMS" != xcb ]; then
    measure offscreen
    [ -n "$MODE" ] || echo "target: wall ratio at most 2.0"
fi
if [ "$PLATFORMS" != offscreen ]; then
    if ! command -v Xvfb >/dev/null; then
        echo "Xvfb is not installed (apt-get install xvfb)" >&2
        exit 1
    fi
    if [ -z "${DISPLAY:-}" ]; then
        # A free display number, chosen by the server itself: a fixed one
        # would clash with another run on the same machine.
        # -noreset and a client that stays connected: a desktop's server never
        # resets between two programs, and a reset after every timed process
        # would add its cost to both sides and flatten the ratio.
        DISPLAY_FILE="$WORK/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
            3>"$DISPLAY_FILE" >/dev/null 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 50); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
        export DISPLAY=":$(head -n1 "$DISPLAY_FILE")"
    fi
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xprop -root -spy >/dev/null 2>&1 &
    HOLD_PID=$!
    # NORVANE_BENCH_WM=openbox measures under a window manager, as a desktop has.
    if [ "${NORVANE_BENCH_WM:-}" = openbox ]; then
        openbox >/dev/null 2>&1 &
        WM_PID=$!
        sleep 1
    fi
    measure xcb
    case "$MODE" in
        layout) echo "target (layout): wall ratio at most 2.5" ;;
        usda) ;;
        *) echo "target: wall ratio at most 1.4" ;;
    esac
fi
