#!/bin/sh
# Runs a command inside the Debian root ROOT as a container, not a chroot: a private mount and
# PID namespace whose root is ROOT (pivot_root), so that the command may make user namespaces
# (sway needs them; the kernel refuses them to a chrooted process). Every mount lives in the
# private namespace and goes with it; when the command ends, or this script is stopped, the
# kernel ends every process left inside. Root only.
#   with-debian13-root.sh ROOT command [args...]   (the command runs with / as ROOT, in /)
set -eu
if [ "$#" -lt 2 ]; then
  echo "usage: with-debian13-root.sh ROOT command [args...]" >&2
  exit 2
fi
root=$(cd "$1" && pwd)
shift
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/.oldroot"

# The namespace's first process: sets up the mounts, swaps the roots and becomes the command.
# shellcheck disable=SC2016  # expanded by the inner shell
enter='
  set -eu
  root=$1; shift
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  cd "$root"
  pivot_root . .oldroot
  umount -l /.oldroot
  cd /
  exec env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    TERM=dumb LANG=C.UTF-8 "$@"
'
unshare --mount --propagation private --pid --fork --kill-child sh -c "$enter" sh "$root" "$@" &
inside=$!
# A signal to this script ends the namespace: unshare ignores SIGTERM and SIGINT while it waits,
# so it is killed; its child, the namespace's first process, is killed with it (--kill-child),
# and with that process the kernel ends everything inside.
# shellcheck disable=SC2317  # reached through the traps
end_inside() {
  kill -KILL "$inside" 2>/dev/null || true
  wait "$inside" 2>/dev/null || true
  exit "$1"
}
trap 'end_inside 143' TERM
trap 'end_inside 130' INT
rc=0
wait "$inside" || rc=$?
exit "$rc"
