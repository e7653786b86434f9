#!/usr/bin/env bash
# Runs the program under valgrind memcheck on a real X server and drives it as a user would: one
# calculation on each page, the About page, one input error, one fault, then the close box. Each
# page's fields are copied with a result field's menu and must hold what parvek-calc prints for the
# same values. Fails when an error or a definite leak has a stack that reaches our sources, or when
# the program does not answer as it should; errors only inside Qt, fontconfig or X libraries are
# counted.
# Usage: memcheck.sh <source root> <Parvek_04> <close_window> <parvek-calc> <output folder>
#        (run under xvfb-run with a 1280x1024 screen)
set -euo pipefail
root=$(realpath "$1")
program=$2
close_window=$3
calc=$4
out=$5

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v valgrind >/dev/null || fail "valgrind is not installed"
mkdir -p "$out"
rm -f "$out"/memcheck.*.xml

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
start=$(date +%s)
HOME=$home XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_CACHE_HOME= QT_QPA_PLATFORM=xcb \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --suppressions="$(dirname "$0")/qt_x11.supp" --num-callers=40 --xml=yes --xml-file="$out/memcheck.%p.xml" \
    "$program" &
pid=$!

# Everything is many times slower under valgrind: each wait allows a minute.
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Parvek_04$' | head -n 1) ||
  fail "no visible window titled Parvek_04"
echo "window shown after $(($(date +%s) - start)) s"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# The id of a visible box titled like the window but not the window itself.
box() { xdotool search --onlyvisible --name '^Parvek_04$' 2>/dev/null | grep -vx "$window" | head -n 1; }
expect_box() {
  for _ in $(seq 600); do
    [[ -n "$(box)" ]] && return 0
    sleep 0.1
  done
  fail "$1"
}
expect_no_box() {
  for _ in $(seq 600); do
    [[ -z "$(box)" ]] && return 0
    sleep 0.1
  done
  fail "$1"
}
# Types into the fields that follow the focus, one Tab before each.
fill() { for value in "$@"; do xdotool key Tab ctrl+a type "$value"; done; }
# Gives the program time to handle the keys sent so far.
settle() { sleep 2; }
# Where the pages' client area starts in the window, at 96 dpi.
page_left=10 page_top=28
# The window's picture.
picture() { xwd -silent -id "$window" | md5sum; }
# Ctrl+Tab to the next page, which is built when first shown; returns once the window's picture has
# changed and then held still for a second, so that the keys that follow reach the new page.
next_page() {
  local before now
  before=$(picture)
  xdotool key ctrl+Tab
  for _ in $(seq 600); do
    now=$(picture)
    [[ "$now" != "$before" ]] && break
    sleep 0.1
  done
  [[ "$now" != "$before" ]] || fail "Ctrl+Tab did not change the page"
  for _ in $(seq 60); do
    sleep 1
    before=$now now=$(picture)
    [[ "$now" == "$before" ]] && return 0
  done
  fail "the window did not settle after Ctrl+Tab"
}
# The visible windows of the program other than its main window: its boxes and its menus.
others() { xdotool search --onlyvisible --class '^Parvek_04$' 2>/dev/null | grep -vx "$window" || true; }
# Opens the menu of the result field at X,Y in the page, chooses "Копировать все" (its last item)
# and expects the clipboard's value column, one line a field, to be the lines given.
expect_page_fields() {
  local x=$1 y=$2 expected=$3 served="" left top
  read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}')
  xdotool mousemove --sync $((left + page_left + x)) $((top + page_top + y)) click 3
  for _ in $(seq 600); do
    [[ -n "$(others)" ]] && break
    sleep 0.1
  done
  [[ -n "$(others)" ]] || fail "no menu on the result field"
  xdotool key Up Return
  for _ in $(seq 600); do
    served=$(xclip -o -selection clipboard 2>/dev/null | cut -f2) || true
    [[ "$served" == "$expected" ]] && return 0
    sleep 0.1
  done
  fail "the page's fields are $(tr '\n' ' ' <<<"$served"), expected $(tr '\n' ' ' <<<"$expected")"
}
# What parvek-calc prints for a calculation, its texts only. Called in a command substitution, so
# the caller assigns it first: a failure then ends the script instead of only the substitution.
results() { "$calc" "$@" | cut -f2 || fail "parvek-calc $* failed"; }

# Page 1 from the tab row: four fields, then the button.
fill 100 50 10 40
xdotool key Tab space
settle
[[ -z "$(box)" ]] || fail "the first page's calculation showed a box"
expected=$(printf '%s\n' 100 50 10 40; results vas-mass 100 50 10 40)
expect_page_fields 50 180 "$expected"
echo "page 1 calculated"

# An input error on page 1: a notice box, closed with Enter.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a type 1x
xdotool key Tab Tab Tab Tab space
expect_box "no notice box for the input 1x"
xdotool key Return
expect_no_box "Enter did not close the notice box"
echo "input error reported"

# Page 2, then the same page with a resonance of zero: the fault report, closed with Enter.
next_page
xdotool key ctrl+a type 32
fill 50 20
xdotool key Tab space
settle
[[ -z "$(box)" ]] || fail "the second page's calculation showed a box"
expected=$(printf '%s\n' 32 50 20; results vas-box 32 50 20)
expect_page_fields 100 204 "$expected"
echo "page 2 calculated"
xdotool key shift+Tab shift+Tab shift+Tab ctrl+a type 0
xdotool key Tab Tab Tab space
expect_box "no fault report for a resonance of zero"
xdotool key Return
expect_no_box "Enter did not close the fault report"
echo "fault reported"

# Page 3: Rx ? comes first in its Tab order, then the five fields and Q ?.
next_page
fill 40 6 30 25 36
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
settle
xdotool key Tab Tab Tab Tab Tab Tab space
settle
[[ -z "$(box)" ]] || fail "the third page's calculations showed a box"
expected=$(printf '%s\n' 40 6; results rx 40 6; printf '%s\n' 30 25 36; results q 40 6 30 25 36)
expect_page_fields 160 300 "$expected"
echo "page 3 calculated"

next_page
echo "About page shown"

"$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
status=0
# The leak check at the end takes its own time.
for _ in $(seq 1800); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 3 minutes after WM_DELETE_WINDOW"
wait "$pid" || status=$?
echo "exit code $status after $(($(date +%s) - start)) s"
[[ $status == 0 ]] || fail "exit code $status, expected 0"

# A process that Qt forks writes a report of its own.
[[ -s "$out/memcheck.$pid.xml" ]] || fail "valgrind wrote no report for the program"
"$(dirname "$0")/memcheck_report.py" "$root" calc,platform,ui,cli,resources "$out"/memcheck.*.xml
