# shellcheck shell=sh
# Sourced by the desktop session scripts: a private D-Bus session bus, its socket in the folder
# given, for the compositor and the tests that talk to it.
#   start_session_bus FOLDER
# Sets bus_pid, for the script to stop it by, and exports DBUS_SESSION_BUS_ADDRESS; exits when
# the bus does not come up within about 30 s.
start_session_bus() {
  dbus-daemon --session --nofork --address="unix:path=$1/bus" </dev/null >/dev/null 2>&1 &
  bus_pid=$!
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/bus"
  tries=0
  until [ -S "$1/bus" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1500 ] || ! kill -0 "$bus_pid" 2>/dev/null; then
      echo "${0##*/}: the session bus did not start" >&2
      exit 1
    fi
    sleep 0.02
  done
}
