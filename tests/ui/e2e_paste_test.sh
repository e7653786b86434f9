#!/usr/bin/env bash
# Pastes into the running program's first field from another program's clipboard, on a real X
# server: a text with a line break, invalid UTF-8 and a bidi override comes in as its first line
# with the override written out; the longest text the field holds is reported in a notice box
# that stays within the screen and closes with a mouse click on its button; a megabyte is refused
# with a notice and the field keeps its text.
# Usage: e2e_paste_test.sh <Parvek_04> <close_window>   (run under xvfb-run with a 1280x1024 screen)
set -euo pipefail
program=$1
close_window=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/x11_steps.sh"

work=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" &
pid=$!

window=$(wait_for_main_window) ||
  fail "no visible window titled Parvek_04"
xdotool windowfocus --sync "$window"

# What the selection (clipboard or primary) serves, as UTF-8.
served() { xclip -o -selection "$1" -t UTF8_STRING 2>/dev/null; }
# xclip owns the selection with the file's bytes until another client takes it over; waits until
# the selection serves them.
offer() {
  local selection=$1 file=$2
  xclip -quiet -selection "$selection" -t UTF8_STRING -i "$file" >/dev/null 2>&1 &
  for _ in $(seq 100); do
    served "$selection" | cmp -s - "$file" && return 0
    sleep 0.1
  done
  fail "xclip does not serve $file"
}
# The focused field's whole text: selecting it all makes the program the primary selection's
# owner, which leaves the clipboard, and any paste still reading it, alone.
field_text() {
  printf 'marker' >"$work/marker"
  offer primary "$work/marker"
  xdotool key End ctrl+a
  for _ in $(seq 100); do
    [[ "$(served primary)" == marker ]] || break
    sleep 0.1
  done
  served primary
}
# The id of a visible notice box (titled like the window, but not the window), waiting up to 20 s.
notice_box() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^Parvek_04$' 2>/dev/null | grep -vx "$window" | head -n 1 && return 0
    sleep 0.1
  done
  return 1
}
expect_no_notice_box() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Parvek_04$' 2>/dev/null | grep -qvx "$window" || return 0
    sleep 0.1
  done
  fail "$1"
}

# First line only, invalid bytes as U+FFFD, the override as its code.
printf '12\xff\xe2\x80\xae3\n45\n' >"$work/hostile"
offer clipboard "$work/hostile"
xdotool key Tab ctrl+v
[[ "$(field_text)" == "$(printf '12\xef\xbf\xbd<U+202E>3')" ]] || fail "pasted field holds: $(field_text | od -c | head -3)"
echo "hostile paste: first line, hidden characters shown"

# The longest text the field holds, without a blank, reported by the button of the first page.
head -c 32767 /dev/zero | tr '\0' W >"$work/longest"
offer clipboard "$work/longest"
xdotool key ctrl+a ctrl+v
for _ in 1 2 3; do xdotool key Tab type 1; done
xdotool key Tab space
box=$(notice_box) || fail "no notice box for the longest text"
geometry=$(xwininfo -id "$box")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
width=$(awk '/^ *Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^ *Height:/ {print $2}' <<<"$geometry")
echo "notice box ${width}x${height} at $x,$y"
((x >= 0 && y >= 0 && x + width <= 1280 && y + height <= 1024)) || fail "the notice box leaves the screen"
# The button is centred under the text, between 20 and 35 pixels above the box's bottom edge for
# any message font from 13 to 20 pixels high.
xdotool mousemove --sync $((x + width / 2)) $((y + height - 28)) click 1
expect_no_notice_box "a click on the OK button did not close the notice box"
[[ "$(field_text | wc -c)" == 32767 ]] || fail "the field lost its text"
echo "longest text: the notice fits the screen and its button takes the click"

# A megabyte: refused, with a notice; the field keeps what it held.
head -c 1048576 /dev/zero | tr '\0' 9 >"$work/megabyte"
offer clipboard "$work/megabyte"
xdotool key ctrl+a ctrl+v
notice_box >/dev/null || fail "no notice for a megabyte paste"
# A slow (emulated) program may map the box a moment before it takes the keyboard: press Enter
# again while the box is still there.
for _ in $(seq 10); do
  xdotool search --onlyvisible --name '^Parvek_04$' 2>/dev/null | grep -qvx "$window" || break
  xdotool key Return
  sleep 0.5
done
expect_no_notice_box "Enter did not close the notice"
[[ "$(field_text | wc -c)" == 32767 ]] || fail "the field changed on a refused paste"
echo "megabyte paste: refused with a notice"

close_and_expect_exit_zero "$close_window" "$window" "$pid"
echo "PASS"
