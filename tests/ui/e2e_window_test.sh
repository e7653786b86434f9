#!/usr/bin/env bash
# Starts the built program on a real X server, checks its window, closes it as its close box does
# and expects exit code 0 with nothing written to the home directory.
# Usage: e2e_window_test.sh <Parvek_04> <close_window>   (run under xvfb-run)
set -euo pipefail
program=$1
close_window=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/x11_steps.sh"

home=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_CACHE_HOME= QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" &
pid=$!

window=$(wait_for_main_window) ||
  fail "no visible window titled Parvek_04"
echo "window $window"

expect_fixed_size "$window" || fail "the window is not fixed at 408x453"

close_and_expect_exit_zero "$close_window" "$window" "$pid"

written=$(find "$home" -mindepth 1)
[[ -z "$written" ]] || fail "wrote into the home directory: $written"
echo "PASS"
