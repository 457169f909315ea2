#!/usr/bin/env bash
# Benchmark commands that each print their figures on their last line of
# output (bench_usda_scale, bench_backup_memory), run alternately RUNS
# times, so that the machine's drift touches all alike. Prints each
# command's last line with every number in it replaced by its median over
# the runs (a command's lines keep one shape from run to run).
# Usage: bench/run_medians.sh RUNS "COMMAND A" ["COMMAND B" ...]
set -euo pipefail
RUNS="$1"
shift
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
for _ in $(seq "$RUNS"); do
    side=0
    for command in "$@"; do
        bash -c "$command" 2>/dev/null | tail -n 1 >>"$OUT/$side" ||
            { echo "failed: $command" >&2; exit 1; }
        side=$((side + 1))
    done
done
side=0
for command in "$@"; do
    echo "$command"
    awk -v runs="$RUNS" '
        { for (f = 1; f <= NF; ++f) word[NR, f] = $f; fields = NF }
        END {
            line = ""
            for (f = 1; f <= fields; ++f) {
                numeric = 1
                for (r = 1; r <= NR; ++r) {
                    value[r] = word[r, f]
                    if (value[r] !~ /^-?[0-9]+(\.[0-9]+)?,?$/) numeric = 0
                }
                if (numeric) {
                    for (i = 2; i <= NR; ++i) # insertion sort, as numbers
                        for (j = i; j > 1 && value[j - 1] + 0 > value[j] + 0; --j) {
                            t = value[j]; value[j] = value[j - 1]; value[j - 1] = t
                        }
                    shown = value[int((NR + 1) / 2)]
                } else {
                    shown = word[1, f]
                }
                line = line (f > 1 ? " " : "") shown
            }
            printf "  median of %d: %s\n", runs, line
        }' "$OUT/$side"
    side=$((side + 1))
done
