#!/usr/bin/env bash
# Batch throughput of parvek-calc: rows per second through `batch vas-mass` and `batch q` for
# generated tables of ROWS rows in two dialects, tab-separated as a spreadsheet's text export and
# ";"-separated with quoted cells as a Russian CSV export, each on one core (taskset), the best of
# RUNS runs. Rows per second of the process's own processor time (user + system) is the figure a
# busy shared machine cannot spoil; the wall-clock figure is printed beside it.
# Usage: batch_throughput.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=$(realpath "$1")
rows=${2:-1000000}
runs=${3:-5}
program=$build/cli/parvek-calc
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# vas-mass: D 100–399 mm, Fs 20–99 Hz, M 5–24 g and Fm below Fs; q: Rmax 30–49 Ω, Re 5–7 Ω, Fs
# 20–99 Hz, F1 below and F2 above it. Values with a comma and one decimal; a name column passes
# through. In the CSV every text cell is quoted, as LibreOffice's "Quote all text cells" writes it.
# The same tables on every run (fixed seed).
generate() {  # command separator quote
  LC_ALL=C awk -v rows="$rows" -v command="$1" -v s="$2" -v q="$3" 'BEGIN {
    srand(4)
    if (command == "vas-mass") print q "driver" q s q "D" q s q "Fs" q s q "M" q s q "Fm" q
    else print q "driver" q s q "Rmax" q s q "Re" q s q "Fs" q s q "F1" q s q "F2" q
    for (i = 0; i < rows; i++) {
      fs = 20 + int(rand() * 80)
      if (command == "vas-mass")
        printf "%sd%d%s%s%d,%d%s%d,%d%s%d,%d%s%d,%d\n", q, i, q, s, 100 + int(rand() * 300), int(rand() * 10), s, fs,
               int(rand() * 10), s, 5 + int(rand() * 20), int(rand() * 10), s, int(fs * 0.6) + int(rand() * 5),
               int(rand() * 10)
      else
        printf "%sd%d%s%s%d,%d%s%d,%d%s%d%s%d%s%d\n", q, i, q, s, 30 + int(rand() * 20), int(rand() * 10), s,
               5 + int(rand() * 3), int(rand() * 10), s, fs, s, fs - 5 - int(rand() * 5), s, fs + 5 + int(rand() * 5)
    }
  }'
}

measure() {  # command table label
  local best_cpu="" best_wall="" status wall user system cpu lines
  for ((run = 0; run < runs; run++)); do
    status=0
    taskset -c 0 /usr/bin/time -f "%e %U %S" -o "$scratch/time" \
      "$program" --mark , batch "$1" <"$2" >"$scratch/results" || status=$?
    if [[ $status -ne 0 ]]; then
      echo "parvek-calc ended with status $status" >&2
      exit 1
    fi
    read -r wall user system <"$scratch/time"
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
    [[ -z "$best_cpu" ]] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }' && best_cpu=$cpu
    [[ -z "$best_wall" ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }' && best_wall=$wall
  done
  lines=$(wc -l <"$scratch/results")
  [[ $lines -eq $((rows + 1)) ]] || { echo "expected $((rows + 1)) lines, got $lines" >&2; exit 1; }
  awk -v rows="$rows" -v cpu="$best_cpu" -v wall="$best_wall" -v label="$3" 'BEGIN {
    printf "  %-34s %6.2f s processor time, %8.0f rows/s; %6.2f s wall clock, %8.0f rows/s\n",
           label, cpu, rows / cpu, wall, rows / wall
  }'
}

echo "parvek-calc batch, $rows rows on one core (best of $runs runs):"
for command in vas-mass q; do
  generate "$command" '\t' '' >"$scratch/$command.tsv"
  generate "$command" ';' '"' >"$scratch/$command.csv"
  measure "$command" "$scratch/$command.tsv" "$command, tab-separated"
  measure "$command" "$scratch/$command.csv" "$command, ; with quoted text cells"
done
