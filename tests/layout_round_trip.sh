#!/usr/bin/env bash
# Save Desktop under a real window manager: windows placed by stored outer
# frames come back exactly there at each of three starts (no creeping by the
# frame), and a main window stored above the screen comes back on it.
# usage: layout_round_trip.sh BIN_DIR   (needs Xvfb, openbox, wmctrl, xdotool, x11-utils, sqlcipher)
set -euo pipefail
BIN_DIR=$1
# shellcheck source=scripts/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb_session.sh"
begin_scratch_session

export NORVANE_DB_PASSWORD=layout-round-trip
sql() {
    sqlcipher "$WORK/NORVANE_CUST.mdb" "PRAGMA key='$NORVANE_DB_PASSWORD';" \
        "PRAGMA cipher_compatibility=3;" "$1" | grep -v '^ok$' || true
}

"$BIN_DIR/norvane-db" create --dir "$WORK" --usda-source "${NORVANE_USDA_SR21_DIR:-/nonexistent}" >/dev/null 2>&1 || true
for f in NORVANE_MAIN.mdb NORVANE_CUST.mdb; do
    [ -f "$WORK/$f" ] || { echo "could not make $f"; exit 1; }
done
if [ ! -f "$WORK/NORVANE_USDA.mdb" ]; then echo "no USDA source (NORVANE_USDA_SR21_DIR)"; exit 1; fi
cp "$BIN_DIR/norvane" "$WORK/" # its own folder holds the files: no first start

start_xvfb_session

sql "UPDATE T_CUST SET CUST_SAVE_DESKTOP = 1; DELETE FROM T_DESKTOP;
     INSERT INTO T_DESKTOP (DESKTOP_FORM_NAME, DESKTOP_TOP, DESKTOP_LEFT, DESKTOP_WIDTH, DESKTOP_HEIGHT)
     VALUES ('frm_main', -20, 60, 500, 300), ('frm_meal_list', 100, 600, 195, 396),
            ('frm_rcpe_list', 150, 820, 184, 400), ('frm_pantry_list', 400, 100, 300, 420);"
stored() { sql "SELECT DESKTOP_FORM_NAME, DESKTOP_LEFT, DESKTOP_TOP, DESKTOP_WIDTH, DESKTOP_HEIGHT FROM T_DESKTOP ORDER BY rowid;"; }

expected="frm_main|60|0|500|300
frm_meal_list|600|100|195|396
frm_rcpe_list|820|150|184|400
frm_pantry_list|100|400|300|420"

# The outer frames (left|top|width|height, sorted) of the program's shown windows.
frames() {
    local id info extents
    for id in $(xdotool search --all --pid "$1" --onlyvisible 2>/dev/null); do
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
        [ -n "$extents" ] || continue
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        awk -v e="$extents" '
            /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
            /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
            END {split(e, f, ","); printf "%d|%d|%d|%d\n", x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4]}' <<<"$info"
    done | sort
}
expected_frames=$(cut -d'|' -f2- <<<"$expected" | sort)

for start in 1 2 3; do
    QT_QPA_PLATFORM=xcb "$WORK/norvane" >/dev/null 2>&1 &
    program=$!
    PIDS+=($program)
    # The windows are placed once framed: close when every frame stands where it should.
    for _ in $(seq 200); do [ "$(frames "$program")" = "$expected_frames" ] && break; sleep 0.1; done
    wmctrl -c "Norvane Nutrient Calculator"
    for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program" 2>/dev/null; then echo "start $start: the program did not end"; exit 1; fi
    got=$(stored)
    if [ "$got" != "$expected" ]; then
        echo "start $start: stored frames differ"
        echo "expected:"; echo "$expected"; echo "got:"; echo "$got"
        exit 1
    fi
done
echo "three starts, every frame where it was"
