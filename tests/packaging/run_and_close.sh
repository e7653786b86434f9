#!/usr/bin/env bash
# Starts the program on the current X display, waits for its window "Parvek_04", closes it with
# WM_DELETE_WINDOW and succeeds when the program then ends with exit code 0.
set -uo pipefail
program=$1
close_window=$2

"$program" &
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

"$close_window" "$window" || { echo "cannot send WM_DELETE_WINDOW"; kill "$pid"; exit 1; }
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "$program did not end after WM_DELETE_WINDOW"
  kill "$pid"
  exit 1
fi
wait "$pid"
rc=$?
[[ $rc -eq 0 ]] || { echo "$program ended with exit code $rc"; exit 1; }
