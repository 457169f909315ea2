#!/usr/bin/env bash
# Two shell commands run alternately, each RUNS times; prints the medians of
# their wall time and of their CPU time (user + system, all threads), as
# /usr/bin/time measures them (10 ms resolution: for commands of a second or
# more). Alternating spreads the machine's drift over both.
# Usage: bench/run_alternating.sh RUNS "COMMAND A" "COMMAND B"
# Example (a data folder with prices.csv, two builds):
#   bench/run_alternating.sh 9 "old/norvane-db prices import prices.csv --dir ." \
#                              "build/bin/norvane-db prices import prices.csv --dir ."
set -euo pipefail
RUNS="$1"
COMMANDS=("$2" "$3")
TIMES="$(mktemp)"
trap 'rm -f "$TIMES"' EXIT
for _ in $(seq "$RUNS"); do
    for side in 0 1; do
        /usr/bin/time -f "$side %e %U %S" -o "$TIMES" -a bash -c "${COMMANDS[$side]}" \
            >/dev/null 2>&1 || { echo "failed: ${COMMANDS[$side]}" >&2; exit 1; }
    done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for side in 0 1; do
    wall=$(awk -v s="$side" '$1 == s { print $2 }' "$TIMES" | median)
    cpu=$(awk -v s="$side" '$1 == s { print $3 + $4 }' "$TIMES" | median)
    printf "%s  wall %6.2f s  cpu %6.2f s  %s\n" "$([ "$side" = 0 ] && echo A || echo B)" \
        "$wall" "$cpu" "${COMMANDS[$side]}"
done
