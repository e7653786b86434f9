#!/usr/bin/env bash
# With no session bus address set, the program launches no bus, starts no process at all and writes
# nothing anywhere, from its start to its close. Every file and process call is traced; a stand-in
# dbus-launch first on PATH tells of an autolaunch attempt also where dbus-x11 is not installed
# (libdbus tries its own path, then PATH). The run has a runtime directory of its own, as a login
# session gives; without one, Qt's start-up makes $TMPDIR/runtime-$USER.
# Usage: e2e_session_bus_test.sh <Parvek_04> <close_window>   (run under xvfb-run)
set -euo pipefail
program=$1
close_window=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/x11_steps.sh"

work=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/home" "$work/bin"
mkdir -m 700 "$work/runtime"
printf '#!/bin/sh\ntouch "%s/launched"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"

# LeakSanitizer cannot run under a tracer; the leak check belongs to the untraced runs.
env -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -qq -o "$work/trace" \
  -e trace=execve,execveat,fork,vfork,clone,clone3,open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,truncate \
  "${emulator[@]}" "$program" &
pid=$!

window=$(wait_for_main_window) ||
  fail "no visible window titled Parvek_04"
close_and_expect_exit_zero "$close_window" "$window" "$pid"

[[ ! -e "$work/launched" ]] || fail "dbus-launch was run"
executed=$(grep -E '^[0-9]+ +execve' "$work/trace" | tail -n +2 || true)
[[ -z "$executed" ]] || fail "ran programs: $executed"
forked=$(grep -E '^[0-9]+ +(fork|vfork|clone|clone3)\(' "$work/trace" | grep -v CLONE_THREAD || true)
[[ -z "$forked" ]] || fail "started processes: $forked"
written=$(grep -E '^[0-9]+ +(open|openat|creat)\(' "$work/trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(' |
  grep -v ' = -1 ' || true)
changed=$(grep -E '^[0-9]+ +(mkdir|mkdirat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\(' \
  "$work/trace" | grep -v ' = -1 ' || true)
[[ -z "$written$changed" ]] || fail "wrote: $written $changed"
[[ -z "$(find "$work/home" "$work/runtime" -mindepth 1)" ]] || fail "wrote into the home or the runtime directory"
echo "traced $(wc -l <"$work/trace") calls: no program run, no process started, nothing written"
echo "PASS"
