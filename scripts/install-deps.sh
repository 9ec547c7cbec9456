#!/bin/sh
# Installs the Debian packages that building, running and testing need, on Debian 12 and 13:
# debian/control's Build-Depends (the program, its package and the suite the package build
# runs), then what only the other test tiers and the benchmarks need beyond them.
# Idempotent: installs only what is missing; uses sudo when not root.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# The clang tier; the benchmarks; the package's own checks; the GNOME and KDE sessions; the
# load beside the suite; the Debian 13 root.
EXTRAS="
  build-essential clang libclang-rt-dev
  libbenchmark-dev
  devscripts lintian desktop-file-utils appstream man-db
  mutter gnome-shell kwin-wayland plasma-wayland-protocols dbus-user-session python3-dbus
  python3-gi libcap2-bin
  stress-ng
  mmdebstrap
"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q '^install ok installed$'; }

missing=""
for pkg in $EXTRAS; do
  installed "$pkg" || missing="$missing $pkg"
done
# dpkg-checkbuilddeps (dpkg-dev) weighs the field as dpkg-buildpackage does, alternatives and
# version bounds included.
build_deps_met=no
if installed dpkg-dev && dpkg-checkbuilddeps "$source_dir/debian/control" 2>/dev/null; then
  build_deps_met=yes
fi
[ -z "$missing" ] && [ "$build_deps_met" = yes ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
apt() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -q -y "$@"; }
apt update
if [ "$build_deps_met" = no ]; then
  echo "Installing debian/control's Build-Depends"
  apt --no-install-recommends build-dep "$source_dir/"
fi
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  # shellcheck disable=SC2086
  apt --no-install-recommends install $missing
fi
