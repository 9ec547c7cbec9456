#!/bin/sh
# Runs a command under a private Xvfb server and stops the server by its PID.
#   with-xvfb.sh DEPTH command [args...]                 (a 1920x1200 screen of that depth)
#   with-xvfb.sh WIDTHxHEIGHTxDEPTH command [args...]
set -eu
screen=$1; shift
case $screen in
  *x*) ;;
  *) screen=1920x1200x$screen ;;
esac

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r display_number <"$fifo"
rm -f "$fifo"
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT INT TERM

export DISPLAY=":$display_number"
"$@"
