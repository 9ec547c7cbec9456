#!/bin/sh
# Runs a command under a private headless sway and stops sway by its PID.
#   with-sway.sh xwayland|wayland command [args...]
# Exports WAYLAND_DISPLAY (the path of sway's socket) and, with xwayland, DISPLAY, the X display
# that sway's XWayland serves (XWayland starts when the first X client connects), and XAUTHORITY,
# the cookie it asks of clients. Windows with
# the app_id "risk" (or, through XWayland, the instance "risk") float, so that they keep their
# size. sway refuses to run as root: as root it
# runs inside a user namespace, and root's clients connect to it as they are; where user
# namespaces are forbidden it exits with 77, which CTest reports as skipped.
set -eu
# shellcheck source=tests/scripts/session-helpers.sh
. "$(dirname "$0")/session-helpers.sh"
case ${1:-} in
  xwayland) xwayland=enable ;;
  wayland) xwayland=disable ;;
  *) echo "usage: with-sway.sh xwayland|wayland command [args...]" >&2; exit 2 ;;
esac
shift

runtime=$(mktemp -d)  # mode 700: the compositor's private runtime folder
sway_pid=""
stop() {
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 1' INT TERM

if [ "$xwayland" = enable ] && [ ! -d /tmp/.X11-unix ]; then
  mkdir -p /tmp/.X11-unix
  chmod 1777 /tmp/.X11-unix
fi
# XWayland's clients show a cookie, as under a display manager: Xwayland 24.1 (Debian 13), run
# in the user namespace below, refuses every client it is not given a way to authorise, sway's
# own too ("Authorization required"); 22.1 (Debian 12) let local clients in. The cookie's entry
# has no address and no display number, so it serves whichever display XWayland takes; sway
# starts Xwayland through a wrapper that names the file (wlroots runs $WLR_XWAYLAND).
xauthority="$runtime/xauthority"
{
  printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020'
  for byte in $(od -An -N16 -to1 /dev/urandom); do
    # shellcheck disable=SC2059  # the octal escape is the format
    printf "\\$byte"
  done
} >"$xauthority"
cat >"$runtime/xwayland" <<WRAPPER
#!/bin/sh
exec Xwayland "\$@" -auth "$xauthority"
WRAPPER
chmod 755 "$runtime/xwayland"

# sway's own environment names its X display; an exec of the config reports it.
cat >"$runtime/config" <<CONFIG
xwayland $xwayland
for_window [app_id="risk"] floating enable
for_window [instance="risk"] floating enable
exec echo "\$DISPLAY" >"$runtime/display.tmp" && mv "$runtime/display.tmp" "$runtime/display"
CONFIG

as_user=""
if [ "$(id -u)" -eq 0 ]; then
  as_user="unshare -U --map-user=1000 --map-group=1000"
  # A machine that forbids user namespaces cannot run sway as root: skipped (exit 77), not passed.
  if ! $as_user true 2>/dev/null; then
    echo "with-sway.sh: no user namespaces here, so no sway as root" >&2
    exit 77
  fi
fi
# shellcheck disable=SC2086
env -u DISPLAY -u WAYLAND_DISPLAY WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  WLR_XWAYLAND="$runtime/xwayland" XAUTHORITY="$xauthority" \
  XDG_RUNTIME_DIR="$runtime" $as_user sway -c "$runtime/config" >"$runtime/sway.log" 2>&1 </dev/null &
sway_pid=$!

# Ready once its socket is there and its configuration has run.
socket=""
sway_ready() {
  for candidate in "$runtime"/wayland-*; do
    case $candidate in *.lock | *'*') ;; *) [ -S "$candidate" ] && socket=$candidate ;; esac
  done
  [ -n "$socket" ] && [ -s "$runtime/display" ]
}
await sway "$sway_pid" sway_ready || { cat "$runtime/sway.log" >&2; exit 1; }

export WAYLAND_DISPLAY="$socket"
export XDG_SESSION_TYPE=wayland
unset DISPLAY
if [ "$xwayland" = enable ]; then
  DISPLAY=$(cat "$runtime/display")
  export DISPLAY
  export XAUTHORITY="$xauthority"
fi
# The test's own runtime folder, apart from the compositor's.
test_runtime="$runtime/client"
mkdir -m 700 "$test_runtime"
export XDG_RUNTIME_DIR="$test_runtime"
export SWAYSOCK
SWAYSOCK=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
"$@"
