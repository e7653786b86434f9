#!/usr/bin/env bash
# Under a window manager that frames its windows, the notice box stands at the centre of the
# screen with its frame, not just its client area: the frame's centre is the screen's, give or
# take the pixel that halving an odd size loses.
# Usage: e2e_notice_centre_test.sh <Parvek_04> <close_window>   (run under xvfb-run)
set -euo pipefail
program=$1
close_window=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/x11_steps.sh"

home=$(mktemp -d)
HOME=$home openbox --sm-disable &
wm=$!
pid=""
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$home"' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "the window manager did not start"

QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" &
pid=$!
window=$(wait_for_main_window) ||
  fail "no visible window titled Parvek_04"
xdotool windowactivate --sync "$window"

# From the tab row into the four fields of the first page, one of them no number, then the button.
xdotool key Tab type x
for _ in 1 2 3; do xdotool key Tab type 1; done
xdotool key Tab space

box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^Parvek_04$' | grep -vx "$window" | head -n 1) && [[ -n "$box" ]] && break
  sleep 0.1
done
[[ -n "$box" ]] || fail "no notice box"
# The window manager announces the frame a moment after it maps the box; the box may move once.
sleep 1

read -r left right top bottom < <(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[[ "$top" -gt 0 ]] || fail "the window manager gave the box no frame"
info=$(xwininfo -id "$box")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')

frame_x=$((x - left)) frame_y=$((y - top))
frame_width=$((width + left + right)) frame_height=$((height + top + bottom))
echo "screen ${screen_width}x${screen_height}; box client ${width}x${height}+${x}+${y};" \
     "frame ${frame_width}x${frame_height}+${frame_x}+${frame_y} (extents $left $right $top $bottom)"
off_x=$((2 * frame_x + frame_width - screen_width))
off_y=$((2 * frame_y + frame_height - screen_height))
(( off_x >= -2 && off_x <= 2 )) || fail "the frame is $((off_x / 2)) pixels off the centre across"
(( off_y >= -2 && off_y <= 2 )) || fail "the frame is $((off_y / 2)) pixels off the centre down"

xdotool key Return
close_and_expect_exit_zero "$close_window" "$window" "$pid"
echo "PASS"
