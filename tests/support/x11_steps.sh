# Steps shared by the tests that run the program on an X server; sourced by them.
source "$(dirname "${BASH_SOURCE[0]}")/emulator.sh"

# wait_for_main_window [SECONDS]: prints the id of the program's visible window titled Parvek_04, once
# it shows, within SECONDS (default 20); fails when none does.
wait_for_main_window() {
  timeout "${1:-20}" xdotool search --sync --onlyvisible --name '^Parvek_04$' | head -n 1
}

# expect_fixed_size WINDOW: fails unless the window's client area is 408x453 and its size hints hold
# it there, so that no window manager lets the user resize it.
expect_fixed_size() {
  local geometry width height hints
  geometry=$(xwininfo -id "$1")
  width=$(awk '/^ *Width:/ {print $2}' <<<"$geometry")
  height=$(awk '/^ *Height:/ {print $2}' <<<"$geometry")
  echo "client size ${width}x${height}"
  [[ "$width" == 408 && "$height" == 453 ]] || { echo "FAIL: client size ${width}x${height}, expected 408x453" >&2; return 1; }
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  grep -q 'program specified minimum size: 408 by 453' <<<"$hints" || { echo "FAIL: minimum size is not 408x453" >&2; return 1; }
  grep -q 'program specified maximum size: 408 by 453' <<<"$hints" || { echo "FAIL: maximum size is not 408x453" >&2; return 1; }
}

# close_and_expect_exit_zero CLOSE_WINDOW WINDOW PID: closes the window the way its close box does
# (WM_DELETE_WINDOW) and fails unless the process then ends with exit code 0 within 10 s.
close_and_expect_exit_zero() {
  local close_window=$1 window=$2 pid=$3 status=0
  "${emulator[@]}" "$close_window" "$window" || { echo "FAIL: could not send WM_DELETE_WINDOW" >&2; return 1; }
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: still running 10 s after WM_DELETE_WINDOW" >&2
    return 1
  fi
  wait "$pid" || status=$?
  echo "exit code $status"
  [[ $status == 0 ]] || { echo "FAIL: exit code $status, expected 0" >&2; return 1; }
}
