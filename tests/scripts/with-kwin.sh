#!/bin/sh
# Runs a command under a private headless KWin (KDE Plasma's compositor) with XWayland, on a
# session bus of its own, and stops KWin, the bus and what they started by their PIDs.
#   with-kwin.sh command [args...]
# Exports WAYLAND_DISPLAY (the path of KWin's socket), DISPLAY (its XWayland), a Plasma
# session's variables, DBUS_SESSION_BUS_ADDRESS (the bus that KWin's D-Bus interface is on) and
# RISK_KWIN_LOG (KWin's standard error, where its scripts print). Exits with the command's
# status, or 77, which CTest reports as skipped, where KWin is not installed.
set -eu
# shellcheck source=tests/scripts/session-helpers.sh
. "$(dirname "$0")/session-helpers.sh"
kwin=$(command -v kwin_wayland) || {
  echo "with-kwin.sh: no kwin_wayland here" >&2
  exit 77
}

runtime=$(mktemp -d) # mode 700: the compositor's private runtime folder
export RISK_KWIN_LOG="$runtime/kwin.log"
bus_pid=""
kwin_pid=""
# Ends a child, then what it had started and left behind (XWayland, were KWin to leave it).
stop_started() {
  started=$(ps -o pid= --ppid "$1" || true)
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  for pid in $started; do
    kill "$pid" 2>/dev/null || true
  done
}
stop() {
  status=$?
  [ -z "$kwin_pid" ] || stop_started "$kwin_pid"
  [ -z "$bus_pid" ] || stop_started "$bus_pid"
  if [ "$status" -ne 0 ] && [ -s "$RISK_KWIN_LOG" ]; then
    echo "with-kwin.sh: KWin's log, less what the tests' scripts printed:" >&2
    grep -v '^js: ' "$RISK_KWIN_LOG" >&2 || true
  fi
  rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 1' INT TERM

start_session_bus "$runtime"

# The installed binary carries a file capability (cap_sys_resource) that a container's bounding
# set may lack, and then its exec fails; a copy carries none.
cp "$kwin" "$runtime/kwin_wayland"
# XWayland needs the folder of X sockets, world-writable and sticky.
if [ ! -d /tmp/.X11-unix ]; then
  mkdir -p /tmp/.X11-unix
  chmod 1777 /tmp/.X11-unix
fi
# KWin runs the applications it is given once XWayland is up, with its display in their
# environment: this one reports it.
cat >"$runtime/report-display" <<REPORT
#!/bin/sh
printf '%s\n%s\n' "\$DISPLAY" "\${XAUTHORITY:-}" >"$runtime/display.tmp"
mv "$runtime/display.tmp" "$runtime/display"
REPORT
chmod +x "$runtime/report-display"
# Its own configuration folder: a fresh configuration in every run, nothing written to $HOME.
mkdir -m 700 "$runtime/config"
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" \
  KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$runtime/kwin_wayland" --virtual --xwayland \
  --no-lockscreen --no-global-shortcuts --socket wayland-kwin --width 1280 --height 1024 \
  "$runtime/report-display" </dev/null >"$RISK_KWIN_LOG" 2>&1 &
kwin_pid=$!
await KWin "$kwin_pid" test -s "$runtime/display"

export WAYLAND_DISPLAY="$runtime/wayland-kwin"
{
  read -r DISPLAY
  read -r XAUTHORITY || true
} <"$runtime/display"
export DISPLAY
if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
x_answers() { xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; }
await XWayland "$kwin_pid" x_answers
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
# The test's own runtime folder, apart from the compositor's.
export XDG_RUNTIME_DIR="$runtime/client"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
