#!/usr/bin/env bash
# Start-up beside a bare Qt window and beside that window with the program's kinds of standard controls
# and its typefaces (controls_window), in the same run: milliseconds from the spawn until the X server
# maps the window (MapNotify), and peak resident memory, as medians over RUNS interleaved starts
# after one unmeasured warm-up start of each, with each ratio to the bare window.
# Usage: startup_time.sh BUILD_DIR [RUNS]
# Runs itself on the tests' Xvfb (tests/support/xvfb_run.sh) when no display is set, and in a session D-Bus of its own when none is set; no screen reader.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-10}
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$(dirname "$0")/../tests/support/xvfb_run.sh" "$0" "$build" "$runs"
fi
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
  exec dbus-run-session -- "$0" "$build" "$runs"
fi
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
time_to_map=$build/tests/support/time_to_map
declare -A programs=([bare_window]=$build/bench/bare_window [controls_window]=$build/bench/controls_window
                     [Parvek_04]=$build/ui/Parvek_04)
names=(bare_window controls_window Parvek_04)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The first start on a new server and bus also fills font caches and starts the accessibility bus.
for name in "${names[@]}"; do "$time_to_map" "${programs[$name]}" >/dev/null; done

declare -A times rss cpu
for ((i = 0; i < runs; i++)); do
  for name in "${names[@]}"; do
    read -r ms kib cpu_ms < <("$time_to_map" "${programs[$name]}")
    times[$name]+="$ms"$'\n'
    rss[$name]+="$kib"$'\n'
    cpu[$name]+="$cpu_ms"$'\n'
  done
done

declare -A ms_median kib_median cpu_median
for name in "${names[@]}"; do
  ms_median[$name]=$(printf '%s' "${times[$name]}" | median)
  kib_median[$name]=$(printf '%s' "${rss[$name]}" | median)
  cpu_median[$name]=$(printf '%s' "${cpu[$name]}" | median)
done
# The processor time to mapped is less sensitive to other load on the machine than the wall time.
echo "medians of $runs interleaved starts; load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-15s %14s %8s %16s %8s %18s %8s\n' program "ms to mapped" ratio "peak RSS (MiB)" ratio \
  "CPU ms to mapped" ratio
for name in "${names[@]}"; do
  awk -v n="$name" -v ms="${ms_median[$name]}" -v kib="${kib_median[$name]}" -v cpu="${cpu_median[$name]}" \
      -v ms0="${ms_median[bare_window]}" -v kib0="${kib_median[bare_window]}" -v cpu0="${cpu_median[bare_window]}" \
      'BEGIN { printf "%-15s %14.1f %7.2fx %16.1f %7.2fx %18.1f %7.2fx\n", n, ms, ms / ms0, kib / 1024, kib / kib0, cpu, cpu / cpu0 }'
done
