#!/bin/sh
# Builds the Debian package the distribution's way, with dpkg-buildpackage -us -uc -b, in a
# copy of the source tree, so that the build leaves nothing in the tree and writes nothing
# beside it; then copies the .deb files, the .buildinfo and the .changes into OUT_DIR.
# DEB_BUILD_OPTIONS passes through (nocheck: the suite does not run in the package build).
#   build-package.sh OUT_DIR
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)

package=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Source)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Open to other users as a source tree is: the suite inside the build runs the calculator as an
# unprivileged user too when run as root, and that user has to reach the built programs.
chmod 755 "$work"
copy="$work/$package-$version"
mkdir "$copy"

# The tree as git sees it, with files not yet committed (and without those deleted meanwhile) but
# not the ignored build folders; a tree without git is copied whole but for its build folders.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # shellcheck disable=SC2016  # the inner shell expands its own arguments
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] || [ -L "$f" ] && printf "%s\0" "$f"; done' sh |
    xargs -0 cp --parents -d -t "$copy" --)
else
  (cd "$source_dir" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git \
    -exec cp -a -t "$copy" -- {} +)
fi

(cd "$copy" && dpkg-buildpackage -us -uc -b)

for file in "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes; do
  [ -e "$file" ] && cp "$file" "$out/"
done
echo "build-package.sh: the package is in $out:"
(cd "$work" && ls -- *.deb *.buildinfo *.changes)
