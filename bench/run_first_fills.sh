#!/usr/bin/env bash
# The first fill of each window in a fresh process, to its repaint, beside
# the steady figure the window benchmarks report: each first-fill benchmark
# runs alone in a process of its own, the benchmarks alternating run by run,
# and the medians of wall and CPU time are printed.
# Usage: bench/run_first_fills.sh [runs]   (after ./test; the data is generated in each process)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="$ROOT/build/bin"
RUNS="${1:-7}"
export NORVANE_DB_PASSWORD="${NORVANE_DB_PASSWORD:-bench-password}"
CASES=("bench_pantry BM_PantryListFirstFill" "bench_pantry BM_CostWindowFirstFill"
       "bench_recipes BM_RecipeListFirstFill" "bench_recipes BM_OpenRecipeFirstFill")
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

for _ in $(seq "$RUNS"); do
    for case in "${CASES[@]}"; do
        read -r binary name <<<"$case"
        # csv: name,iterations,real_time,cpu_time,time_unit,...
        "$BIN/$binary" --benchmark_filter="^${name}/" --benchmark_format=csv 2>/dev/null |
            awk -F, -v n="\"$name/iterations:1\"" '$1 == n { print $3, $4 }' >>"$WORK/$name"
    done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf "%-26s %10s %10s   (%s fresh processes each, ms)\n" "first fill" "wall" "cpu" "$RUNS"
for case in "${CASES[@]}"; do
    read -r _ name <<<"$case"
    wall=$(cut -d' ' -f1 "$WORK/$name" | median)
    cpu=$(cut -d' ' -f2 "$WORK/$name" | median)
    printf "%-26s %10.1f %10.1f\n" "$name" "$wall" "$cpu"
done
