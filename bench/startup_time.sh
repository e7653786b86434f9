#!/usr/bin/env bash
# Start-up beside a bare Qt window, in the same run: milliseconds from launch until the window is
# mapped, and peak resident memory, as medians over RUNS alternating starts on one Xvfb server.
# Usage: startup_time.sh BUILD_DIR [RUNS]   (runs itself under xvfb-run when no display is set;
# -noreset keeps that server from resetting, and refusing clients, each time a program ends)
set -euo pipefail
build=$(realpath "$1")
runs=${2:-15}
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$runs"
fi
close_window=$build/tests/packaging/close_window
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# Prints "<ms to mapped> <peak KiB>" for one start of program $1 whose window is titled $2.
measure() {
  local program=$1 title=$2 rss_file start window pid elapsed
  rss_file=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$rss_file" "$program" 2>"$rss_file.log" &
  pid=$!
  window=""
  while [[ -z "$window" ]]; do
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$program ended without a window:" >&2
      cat "$rss_file.log" >&2
      exit 1
    fi
    # A short pause keeps the poll from competing with the starting program for the two cores.
    [[ -n "$window" ]] || sleep 0.005
  done
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  "$close_window" "$window"
  wait "$pid"
  echo "$elapsed $(cat "$rss_file")"
  rm -f "$rss_file" "$rss_file.log"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One unmeasured start of each first: the first start on a new server also fills font caches.
measure "$build/bench/bare_window" bare_window >/dev/null
measure "$build/ui/Parvek_04" Parvek_04 >/dev/null

declare -A times rss
for ((i = 0; i < runs; i++)); do
  for name in bare_window Parvek_04; do
    if [[ $name == bare_window ]]; then program=$build/bench/bare_window; else program=$build/ui/Parvek_04; fi
    read -r ms kib < <(measure "$program" "$name")
    times[$name]+="$ms"$'\n'
    rss[$name]+="$kib"$'\n'
  done
done

printf '%-12s %18s %16s\n' program "ms to mapped" "peak RSS (MiB)"
for name in bare_window Parvek_04; do
  ms=$(printf '%s' "${times[$name]}" | median)
  kib=$(printf '%s' "${rss[$name]}" | median)
  printf '%-12s %18s %16s\n' "$name" "$ms" "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')"
done
