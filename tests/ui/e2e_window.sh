#!/usr/bin/env bash
# Starts the built program on a real X server, checks its window, closes it as its close box does
# and expects exit code 0 with nothing written to the home directory.
# Usage: e2e_window.sh <Parvek_04> <close_window>   (run under xvfb-run)
set -euo pipefail
program=$1
close_window=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../close_and_expect_exit.sh"

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_CACHE_HOME= QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Parvek_04$' | head -n 1) ||
  fail "no visible window titled Parvek_04"
echo "window $window"

geometry=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^ *Height:/ {print $2}' <<<"$geometry")
echo "client size ${width}x${height}"
[[ "$width" == 408 && "$height" == 453 ]] || fail "client size ${width}x${height}, expected 408x453"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints"
grep -q 'program specified minimum size: 408 by 453' <<<"$hints" || fail "minimum size is not 408x453"
grep -q 'program specified maximum size: 408 by 453' <<<"$hints" || fail "maximum size is not 408x453"

close_and_expect_exit_zero "$close_window" "$window" "$pid"

written=$(find "$home" -mindepth 1)
[[ -z "$written" ]] || fail "wrote into the home directory: $written"
echo "PASS"
