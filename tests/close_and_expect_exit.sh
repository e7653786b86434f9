# Sourced by the tests that run the program on an X server.
source "$(dirname "${BASH_SOURCE[0]}")/emulator.sh"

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
