#!/usr/bin/env bash
# Start-up of the whole program to its main window shown, against an empty
# Qt Widgets window, in one run: full SR21 USDA data and a generated large
# main database. Usage: bench/run_startup.sh [runs]   (after ./test or ./run)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="$ROOT/build/bin"
RUNS="${1:-15}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export NORVANE_DB_PASSWORD="bench-password"

cp "$BIN/norvane" "$BIN/getting_started.html" "$WORK/"
"$BIN/bench_generate_main" "$WORK/NORVANE_MAIN.mdb"
"$BIN/norvane-db" create --dir "$WORK" --usda-source "$ROOT/build/cache/usda" >/dev/null

median_ms() { # command... ; prints the median wall time in milliseconds
    local times=()
    for _ in $(seq "$RUNS"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

program=$(NORVANE_QUIT_WHEN_SHOWN=1 median_ms "$WORK/norvane")
empty=$(median_ms "$BIN/bench_empty_window")
echo "runs: $RUNS"
echo "norvane to main window shown: ${program} ms (median)"
echo "empty Qt window:              ${empty} ms (median)"
awk -v p="$program" -v e="$empty" 'BEGIN { printf "ratio: %.2f (target < 2.0)\n", p / e }'
