#!/usr/bin/env bash
# The title comes from the executable's file name: a copy of the program named MY.CALC.EXE
# captions its notice box "My", while its window keeps the caption Parvek_04.
# Usage: e2e_title_test.sh <Parvek_04> <close_window>   (run under xvfb-run)
set -euo pipefail
program=$1
close_window=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/x11_steps.sh"

directory=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$directory"' EXIT
cp "$program" "$directory/MY.CALC.EXE"
QT_QPA_PLATFORM=xcb "${emulator[@]}" "$directory/MY.CALC.EXE" &
pid=$!

window=$(wait_for_main_window) ||
  fail "no visible window titled Parvek_04"
xdotool windowfocus --sync "$window"

# From the tab row into the four fields of the first page, one of them no number, then the button.
xdotool key Tab type x
for _ in 1 2 3; do xdotool key Tab type 1; done
xdotool key Tab space

box=$(timeout 20 xdotool search --sync --onlyvisible --name '^My$' | head -n 1) || fail "no notice box titled My"
echo "notice box $box: $(xprop -id "$box" WM_NAME WM_TRANSIENT_FOR | tr '\n' ' ')"
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$window")" || fail "the box does not belong to the window"
[[ "$(xprop -id "$window" WM_NAME)" == 'WM_NAME(STRING) = "Parvek_04"' ]] || fail "the window's caption changed"

xdotool key Return
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^My$' >/dev/null || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^My$' >/dev/null && fail "Enter did not close the notice box"

close_and_expect_exit_zero "$close_window" "$window" "$pid"
echo "PASS"
