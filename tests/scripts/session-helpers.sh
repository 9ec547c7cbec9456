# shellcheck shell=sh
# Sourced by the desktop session scripts: waiting for what they start, and a private D-Bus
# session bus for the compositor and the tests that talk to it.

# Waits until the command succeeds: fails when the process named has ended, or after about 30 s.
#   await WHAT PID COMMAND [ARGS...]
await() {
  what=$1 pid=$2
  shift 2
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1500 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "${0##*/}: $what did not start" >&2
      exit 1
    fi
    sleep 0.02
  done
}

# Starts the bus with its socket in FOLDER; sets bus_pid, for the script to stop it by, and
# exports DBUS_SESSION_BUS_ADDRESS.
#   start_session_bus FOLDER
start_session_bus() {
  dbus-daemon --session --nofork --address="unix:path=$1/bus" </dev/null >/dev/null 2>&1 &
  bus_pid=$!
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/bus"
  await "the session bus" "$bus_pid" test -S "$1/bus"
}
