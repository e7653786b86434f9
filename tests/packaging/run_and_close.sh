#!/usr/bin/env bash
# Starts the program on the current X display, waits for its window "Parvek_04", closes it with
# WM_DELETE_WINDOW and succeeds when the program then ends with exit code 0.
set -uo pipefail
program=$1
close_window=$2
source "$(dirname "$0")/../support/x11_steps.sh"

"${emulator[@]}" "$program" &
pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Parvek_04$' 2>/dev/null | head -n1)
  [[ -n "$window" ]] && break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "$program showed no window"
  kill "$pid" 2>/dev/null
  exit 1
fi

close_and_expect_exit_zero "$close_window" "$window" "$pid" || { kill "$pid" 2>/dev/null; exit 1; }
