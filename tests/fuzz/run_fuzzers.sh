#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (two at a time), each from its seed corpus, its regression
# corpus and the corpus earlier runs grew under BUILD_DIR/fuzz-runs. Fails when a target finds a
# crash, a leak, a timeout, an allocation beyond 2 GB or a broken invariant; the input is kept
# beside the target's log, ready to be copied into tests/fuzz/regressions/<target>/.
# Usage: run_fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail

source_dir=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$1" && pwd)
seconds=$2
runs_dir=$build_dir/fuzz-runs
targets=(parse_number_fuzzer format_number_fuzzer calculation_fuzzer curve_reader_fuzzer driver_fit_fuzzer datasheet_fuzzer jpeg_decoder_fuzzer notice_text_fuzzer table_fuzzer)

run_target() {
    local target=$1
    local dir=$runs_dir/$target
    mkdir -p "$dir/corpus"
    rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*
    local corpora=("$dir/corpus" "$source_dir/corpus/$target")
    [[ -d $source_dir/regressions/$target ]] && corpora+=("$source_dir/regressions/$target")
    local status=0
    env QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
        LSAN_OPTIONS="suppressions=$source_dir/leak_suppressions.txt" \
        /usr/bin/time -f '%U %S' -o "$dir/cpu" \
        nice -n 10 "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/" "${corpora[@]}" >"$dir/log" 2>&1 || status=$?
    echo "$status" >"$dir/status"
}

summarize() {
    local target=$1
    local dir=$runs_dir/$target
    local status cpu execs last
    status=$(cat "$dir/status")
    cpu=$(awk '/^[0-9.]+ [0-9.]+$/ { printf "%.0f", $1 + $2 }' "$dir/cpu")
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    last=$(grep -E '^#[0-9]+' "$dir/log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9a-zA-Z]+' || true)
    printf '%-22s %-6s cpu %5ss  execs %10s  %s\n' "$target" "$([[ $status == 0 ]] && echo ok || echo FAILED)" \
        "${cpu:-?}" "${execs:-?}" "${last:-no coverage line}"
}

export -f run_target
export source_dir build_dir seconds runs_dir
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_target {}'

failed=0
for target in "${targets[@]}"; do
    summarize "$target"
    if [[ $(cat "$runs_dir/$target/status") != 0 ]]; then
        failed=1
        grep -E 'broken invariant|ERROR:|SUMMARY:|Test unit written' "$runs_dir/$target/log" | head -8 | sed 's/^/    /'
    fi
done
if [[ $failed != 0 ]]; then
    echo "A failing input replays with: <build>/tests/fuzz/<target> <input>; keep it in tests/fuzz/regressions/<target>/."
fi
exit "$failed"
