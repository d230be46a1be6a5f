#!/usr/bin/env bash
# Runs the real-time window's tick at 100 registered (realtime_screening_bench) in N processes
# one after another, each pinned to one core, and prints each process's ratio of the window's
# time to its engine's, with the engine's time a round and the machine's load beside it, then
# their lowest, median and highest: the ratio moves from process to process with the host's
# load and the address layout, more than within one; the engine's time tells how fast the
# host ran the process.
#   bench/realtime_screening_spread.sh [processes (9)] [core (13)] [benchmark (the tick at 100)]
set -euo pipefail
cd "$(dirname "$0")/.."
processes="${1:-9}"
core="${2:-13}"
filter="${3:-BM_RealtimeScreeningWindowTickRegistered/100/}"
program=build/bin/realtime_screening_bench
[ -x "$program" ] || { echo "build it first: scripts/build realtime_screening_bench" >&2; exit 1; }
ratios=()
for ((i = 1; i <= processes; ++i)); do
  line=$(taskset -c "$core" "$program" --benchmark_filter="$filter" 2>/dev/null | grep -m1 -o 'engine_ms=[0-9.]* ratio=[0-9.]*')
  ratio=$(grep -o 'ratio=[0-9.]*' <<<"$line" | cut -d= -f2 || true)
  engine=$(grep -o 'engine_ms=[0-9.]*' <<<"$line" | cut -d= -f2 || true)
  [ -n "$ratio" ] || { echo "process $i gave no ratio" >&2; exit 1; }
  ratios+=("$ratio")
  echo "process $i: ratio $ratio, engine $engine ms (load $(cut -d' ' -f1-3 /proc/loadavg))"
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END {
  median = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "%d processes: lowest %.3f, median %.3f, highest %.3f\n", NR, r[1], median, r[NR] }'
