#!/usr/bin/env bash
# Without a reachable window system the program ends at once with exit code 1 and one line on
# standard error that says why; a platform that needs no display still starts.
# Usage: e2e_no_display_test.sh <Parvek_04>
set -uo pipefail
program=$1
source "$(dirname "$0")/../support/emulator.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# A display number that no X server here answers, far above those xvfb-run -a picks (99 upwards).
free_display=64999
while [[ -e /tmp/.X11-unix/X$free_display || -e /tmp/.X$free_display-lock ]]; do free_display=$((free_display + 1)); done

# case name | environment (env options first, then assignments) | expected line
cases=(
  "no DISPLAY|-u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY|Parvek_04: no display: DISPLAY is not set."
  "empty DISPLAY, X11 asked for|DISPLAY= QT_QPA_PLATFORM=xcb|Parvek_04: no display: DISPLAY is not set."
  "no X server at DISPLAY|-u QT_QPA_PLATFORM DISPLAY=:$free_display|Parvek_04: no display: cannot connect to the X server at DISPLAY=:$free_display."
  "Wayland asked for, no compositor|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland|Parvek_04: no display: the window system \"wayland\" cannot be started."
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment expected <<<"$entry"
  # shellcheck disable=SC2086 # the environment is a list of env arguments
  timeout 20 env $environment "${emulator[@]}" "$program" 2>"$errors" >/dev/null
  status=$?
  echo "$name: exit code $status, standard error: $(cat "$errors")"
  [[ $status == 1 ]] || fail "$name: exit code $status, expected 1"
  [[ "$(cat "$errors")" == "$expected" ]] || fail "$name: standard error is not the one line '$expected'"
done

# The offscreen platform needs no display: the program runs until it is stopped, with no failure line.
timeout 3 env -u DISPLAY QT_QPA_PLATFORM=offscreen "${emulator[@]}" "$program" 2>"$errors" >/dev/null
status=$?
echo "offscreen: exit code $status (124: still running when stopped)"
[[ $status == 124 ]] || fail "offscreen: ended by itself with exit code $status"
grep -q 'no display' "$errors" && fail "offscreen: reported no display"

[[ $failures == 0 ]] || exit 1
echo "PASS"
