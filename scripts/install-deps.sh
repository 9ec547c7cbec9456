#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# Idempotent: installs only what is missing; uses sudo when not root.
set -eu

PACKAGES="
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev libcups2-dev libfontconfig-dev
  fonts-liberation
  libgtest-dev libbenchmark-dev
  xvfb xdotool xclip x11-utils xauth openbox
  cups-daemon cups-client cups-filters poppler-utils
  python3 python3-pil
  dbus dbus-bin dbus-daemon at-spi2-core python3-pyatspi
  xfce4-clipman clang-14 libclang-rt-14-dev clang-format
  dpkg-dev file groff-base man-db
  libwayland-dev libwayland-bin wayland-protocols sway xwayland qt6-wayland wl-clipboard wtype
  build-essential debhelper devscripts lintian desktop-file-utils appstream librsvg2-bin
"

missing=""
for pkg in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $pkg"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
