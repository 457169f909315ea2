#!/usr/bin/env bash
# Start-up of the whole program to its main window shown, against an empty
# Qt Widgets window, in one run: full SR21 USDA data and a generated large
# main database. Usage: bench/run_startup.sh [runs]   (after ./test or ./run)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="$ROOT/build/bin"
RUNS="${1:-41}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export NORVANE_DB_PASSWORD="bench-password"

cp "$BIN/norvane" "$BIN/getting_started.html" "$WORK/"
"$BIN/bench_generate_main" "$WORK/NORVANE_MAIN.mdb"
"$BIN/norvane-db" create --dir "$WORK" --usda-source "$ROOT/build/cache/usda" >/dev/null

echo "norvane (to its main window shown) against an empty Qt window (to it shown):"
NORVANE_QUIT_WHEN_SHOWN=1 "$BIN/bench_startup_timer" "$RUNS" "$WORK/norvane" "$BIN/bench_empty_window"
echo "target: ratio < 2.0"
