#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, one 1280x1024 screen at 24 bits): the server of
# every X11 test, of `make memcheck` and of the start-up benchmark.
# -noreset: Xvfb resets whenever its last client leaves, and drops a connection that arrives
# meanwhile; an emulated program, slow to connect, would meet one of those resets between two polls
# of xdotool.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
