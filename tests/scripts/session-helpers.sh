# shellcheck shell=sh
# Sourced by the session scripts: waiting for what they start, within the suite's one patience
# (tests/support/waits.py), and a private D-Bus session bus for the compositor and the tests
# that talk to it.

patience=$(PYTHONPATH="$(dirname "$0")/../support" /usr/bin/python3 -c \
  'import waits; print(int(waits.PATIENCE))')

# Waits until the command succeeds; fails, saying what did not start, when the process named
# has ended or the patience is spent.
#   await WHAT PID COMMAND [ARGS...]
await() {
  what=$1 pid=$2
  shift 2
  deadline=$(($(date +%s) + patience))
  until "$@"; do
    if [ "$(date +%s)" -gt "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "${0##*/}: $what did not start" >&2
      return 1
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
