#!/bin/sh
# Runs a command as the session of a private headless mutter (GNOME's compositor) with XWayland,
# on a session bus of its own, and stops both by their PIDs.
#   with-mutter.sh command [args...]
# mutter runs the command with WAYLAND_DISPLAY, DISPLAY and XAUTHORITY set, beside GNOME's session
# variables, and ends when the command ends. RISK_MUTTER_LOG names mutter's log, where it reports
# the windows it focuses and places, and its frames. Without mutter it exits with 77, which CTest reports as
# skipped.
set -eu
# shellcheck source=tests/scripts/session-helpers.sh
. "$(dirname "$0")/session-helpers.sh"
command -v mutter >/dev/null || { echo "with-mutter.sh: mutter is not installed" >&2; exit 77; }

runtime=$(mktemp -d)  # mode 700: the compositor's private runtime folder
bus_pid=""
mutter_pid=""
# shellcheck disable=SC2317  # reached through the trap
stop() {
  for pid in $mutter_pid $bus_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 1' INT TERM

# XWayland starts only where it may make its socket.
if [ ! -d /tmp/.X11-unix ]; then
  mkdir -p /tmp/.X11-unix
  chmod 1777 /tmp/.X11-unix
fi

start_session_bus "$runtime"

# GNOME's settings from a file of the session's own, which writes nothing to the user's: no key
# repeat, which a Wayland client makes itself and which a key's release, late under load, would
# set off. No animations either: a window that mutter is still zooming in takes no click.
mkdir -p "$runtime/config/glib-2.0/settings"
printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n' \
  >"$runtime/config/glib-2.0/settings/keyfile"

# A monitor no larger than the window needs. Here mutter paints in software (llvmpipe), whose
# threads draw the frames mutter has queued, and mutter waits for all of them when a window's
# picture goes, at the calculator's close too: on 1280x1024, under load, that wait kept mutter
# from answering anyone for over a second just as the program handed the clipboard over.
# The command's output and exit code go through files: mutter keeps the session's standard
# streams for its own log and reports only that the command failed.
# shellcheck disable=SC2016
env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY XDG_RUNTIME_DIR="$runtime" \
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
  GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$runtime/config" \
  MUTTER_DEBUG=focus,geometry,wayland,backend RISK_MUTTER_LOG="$runtime/mutter.log" \
  MUTTER_DEBUG_DISABLE_ANIMATIONS=1 \
  mutter --headless --wayland --virtual-monitor 1024x768 \
  -- sh -c '"$@" >"$0/out" 2>"$0/err"; echo $? >"$0/status"' "$runtime" "$@" \
  >"$runtime/mutter.log" 2>&1 </dev/null &
mutter_pid=$!
wait "$mutter_pid" || true
mutter_pid=""
cat "$runtime/out" 2>/dev/null || true
cat "$runtime/err" >&2 2>/dev/null || true
if [ ! -s "$runtime/status" ]; then
  echo "with-mutter.sh: the session did not run to its end:" >&2
  cat "$runtime/mutter.log" >&2
  exit 1
fi
exit "$(cat "$runtime/status")"
