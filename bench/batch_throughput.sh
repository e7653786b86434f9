#!/usr/bin/env bash
# Batch throughput of parvek-calc: rows per second through `batch vas-mass` for a generated table of
# ROWS rows of the first page, on one core (taskset), the best of RUNS runs. Rows per second of the
# process's own processor time (user + system) is the figure a busy shared machine cannot spoil;
# the wall-clock figure is printed beside it.
# Usage: batch_throughput.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=$(realpath "$1")
rows=${2:-1000000}
runs=${3:-5}
program=$build/cli/parvek-calc
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# D 100–399 mm, Fs 20–99 Hz, M 5–24 g and Fm below Fs, each with a comma and one decimal; a name
# column passes through. The same table on every run (fixed seed).
LC_ALL=C awk -v rows="$rows" 'BEGIN {
  srand(4); print "driver\tD\tFs\tM\tFm"
  for (i = 0; i < rows; i++) {
    fs = 20 + int(rand() * 80)
    printf "d%d\t%d,%d\t%d,%d\t%d,%d\t%d,%d\n", i, 100 + int(rand() * 300), int(rand() * 10), fs, int(rand() * 10),
           5 + int(rand() * 20), int(rand() * 10), int(fs * 0.6) + int(rand() * 5), int(rand() * 10)
  }
}' >"$scratch/table.tsv"

best_cpu=""
best_wall=""
for ((run = 0; run < runs; run++)); do
  status=0
  taskset -c 0 /usr/bin/time -f "%e %U %S" -o "$scratch/time" \
    "$program" --mark , batch vas-mass <"$scratch/table.tsv" >"$scratch/results.tsv" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "parvek-calc ended with status $status" >&2
    exit 1
  fi
  read -r wall user system <"$scratch/time"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
  [[ -z "$best_cpu" ]] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }' && best_cpu=$cpu
  [[ -z "$best_wall" ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }' && best_wall=$wall
done
lines=$(wc -l <"$scratch/results.tsv")
[[ $lines -eq $((rows + 1)) ]] || { echo "expected $((rows + 1)) lines, got $lines" >&2; exit 1; }
awk -v rows="$rows" -v cpu="$best_cpu" -v wall="$best_wall" -v runs="$runs" 'BEGIN {
  printf "parvek-calc batch vas-mass, %d rows on one core (best of %d runs):\n", rows, runs
  printf "  %.2f s processor time, %.0f rows per second\n", cpu, rows / cpu
  printf "  %.2f s wall clock, %.0f rows per second\n", wall, rows / wall
}'
