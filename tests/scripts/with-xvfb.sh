#!/bin/sh
# Runs a command under a private Xvfb server of the given depth and stops the server by its PID.
#   with-xvfb.sh DEPTH command [args...]
set -eu
depth=$1; shift

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1200x"$depth" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r display_number <"$fifo"
rm -f "$fifo"
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT INT TERM

export DISPLAY=":$display_number"
"$@"
