#!/bin/sh
# Builds the Debian package with dpkg-buildpackage from a copy of the tree (the suite has run
# already: nocheck) and checks it as a Debian maintainer does: lintian without an error or a
# warning, hardening-check on every ELF file, desktop-file-validate, appstreamcli validate, the
# control data and the contents. Then, as root or through sudo, installs it with
# `apt-get install ./….deb`, runs both programs from the PATH (the calculator under a private
# Xvfb), checks what dpkg lists and purges the package again, also when a check fails, with
# none of its files left behind. Exit code 77: the install part was skipped.
#   package-install-test.sh PACKAGE VERSION COMPANIONS
# COMPANIONS: the files of /usr/libexec/risk, separated by semicolons (a CMake list).
# Environment: RISK_TEST_SCRIPTS (with-xvfb.sh), RISK_PYTHON, RISK_E2E (x11_session.py).
set -eu
package=$1; version=$2; companions=$(printf '%s' "$3" | tr ';' ' ')
here=$(cd "$(dirname "$0")" && pwd)
python=${RISK_PYTHON:-/usr/bin/python3}

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# dpkg's state of the package: empty or not-installed when it is not on the machine.
package_state() { dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true; }

work=$(mktemp -d)
installed=no
extra=""
# shellcheck disable=SC2317  # reached through the trap
cleanup() {
  status=$?
  trap - EXIT INT TERM
  if [ "$installed" = yes ]; then
    # shellcheck disable=SC2086
    if ! $as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=120 \
        "$package" $extra >"$work/purge.log" 2>&1; then
      cat "$work/purge.log"; echo "FAIL: could not purge $package$extra"; status=1
    fi
    left=$(package_state)
    [ -z "$left" ] || [ "$left" = not-installed ] ||
      { echo "FAIL: $package is $left after the purge"; status=1; }
    while read -r path; do
      [ ! -e "$path" ] || { echo "FAIL: $path is left after the purge"; status=1; }
    done <"$work/paths"
    echo "purged $package$extra"
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The package, into a folder of this run's own so that a `make package` meanwhile is no clash.
started=$(date +%s)
if ! env DEB_BUILD_OPTIONS="nocheck parallel=2" "$here/build-package.sh" "$work/out" \
    >"$work/build.log" 2>&1; then
  tail -n 100 "$work/build.log"; echo "FAIL: dpkg-buildpackage could not build the package"; exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/out/${package}_${version}_${arch}.deb"
changes="$work/out/${package}_${version}_${arch}.changes"
[ -f "$deb" ] || { ls -l "$work/out"; echo "FAIL: no $deb"; exit 1; }
echo "built $(basename "$deb") in $(($(date +%s) - started)) s"
# dpkg-shlibdeps names a library linked for nothing, or a symbol found nowhere. Debian 13's
# warns of its own usrmerge diversions of libc6 on every build: that says nothing of the
# package, whose Depends are checked below.
grep 'dpkg-shlibdeps: warning' "$work/build.log" | grep -v 'diversions involved' &&
  fail "dpkg-shlibdeps warned"

# lintian at its default level, over the .changes: the package, its debug symbols, the build
# information. Informational tags are shown, not counted. Its temporary files go into the
# work folder: lintian leaves some of them behind.
if ! TMPDIR="$work" lintian --fail-on error,warning --display-info "$changes" \
    >"$work/lintian.log" 2>&1; then
  fail "lintian reports errors or warnings"
fi
cat "$work/lintian.log"

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
# libcups2 is libcups2t64 from Debian 13 on (64-bit time); the Narrow faces are a package of
# their own there, and part of fonts-liberation before its version 2.
for needed in fonts-liberation libqt6widgets6 libqt6printsupport6 'libcups2\(t64\)\?' libxcb1 libc6 \
    'fonts-liberation-sans-narrow | fonts-liberation (<< 1:2)'; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$needed\( (\|$\)" ||
    fail "Depends lacks $needed: $depends"
done
# The Wayland platform, where the desktop is a Wayland one.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is $(field Recommends), not qt6-wayland"
printf '%s\n' "$depends" | tr ',' '\n' | grep -q -- '-dev\( \|$\)' &&
  fail "Depends names a development package: $depends"

# Contents: exactly these files, root's, with these modes (programs 755, the rest 644).
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $1, $2, $6 }' | sort >"$work/files"
# What the purge has to take away again: every file, and the folders of the package's own.
sed 's|^.* \./|/|' "$work/files" >"$work/paths"
echo /usr/libexec/risk >>"$work/paths"
echo "/usr/share/doc/$package" >>"$work/paths"
cat >"$work/listed" <<EXPECTED
-rw-r--r-- root/root ./usr/share/applications/risk.desktop
-rw-r--r-- root/root ./usr/share/doc/$package/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/$package/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/risk.svg
-rw-r--r-- root/root ./usr/share/man/man1/risk-score.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/risk.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/org.talvoro.risk.metainfo.xml
-rwxr-xr-x root/root ./usr/bin/risk
-rwxr-xr-x root/root ./usr/bin/risk-score
EXPECTED
icon_sizes="16 32 48 64 128 256"
for size in $icon_sizes; do
  echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/risk.png" >>"$work/listed"
done
for companion in $companions; do
  case $companion in
    *.so) mode=-rw-r--r-- ;;
    *) mode=-rwxr-xr-x ;;
  esac
  echo "$mode root/root ./usr/libexec/risk/$companion" >>"$work/listed"
done
sort "$work/listed" >"$work/expected"
if ! diff -u "$work/expected" "$work/files"; then fail "the package holds other files"; fi
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { print }' \
  >"$work/dirs"
[ ! -s "$work/dirs" ] || { cat "$work/dirs"; fail "folders not root's with mode 755"; }

dpkg-deb -x "$deb" "$work/root"
# Every ELF file the package holds, whatever its name: the distribution's hardening (PIE where it
# is a program, stack protector, fortified functions, RELRO, immediate binding), no run path,
# stripped. Control-flow protection is not asked for: Debian 12's and 13's flags do not have it
# and their C start files carry no IBT/SHSTK mark, so no binary linked there can. Nor is branch
# protection, which Debian 13's tool (not 12's) checks on every architecture although it is
# AArch64's (BTI, PAC).
# A program whose every call of a fortifiable function has its size checked at compile time
# shows no fortified call at all; for it, every compiler run of the build has to have had
# -D_FORTIFY_SOURCE.
compiles=$(grep -E '/usr/bin/(cc|c\+\+|gcc|g\+\+) .* -o [^ ]+\.o -c ' "$work/build.log" || true)
[ -n "$compiles" ] || fail "the build log shows no compiler run"
unfortified=$(printf '%s\n' "$compiles" | grep -v -e '-D_FORTIFY_SOURCE=[23]' || true)
[ -z "$unfortified" ] || { printf '%s\n' "$unfortified"; fail "compiled without -D_FORTIFY_SOURCE"; }
not_asked="--nocfprotection"
if hardening-check --help 2>&1 | grep -q -- --nobranchprotection; then
  not_asked="$not_asked --nobranchprotection"
fi
elf_files=$(cd "$work/root" && find . -type f -exec sh -c \
  'for f; do readelf -h "$f" >/dev/null 2>&1 && echo "${f#./}"; done' sh {} +)
[ -n "$elf_files" ] || fail "found no ELF file in the package"
for program in $elf_files; do
  # shellcheck disable=SC2086
  hardening-check $not_asked "$work/root/$program" >"$work/hardening.log" 2>&1 ||
    if grep -q 'Fortify Source functions: no, only unprotected functions found' "$work/hardening.log" &&
        hardening-check $not_asked --nofortify "$work/root/$program" >/dev/null 2>&1; then
      echo "$program: every fortifiable call is checked at compile time"
    else
      cat "$work/hardening.log"; fail "$program lacks some hardening"
    fi
  if readelf -d "$work/root/$program" | grep -q 'RPATH\|RUNPATH'; then
    fail "$program has a run path: $(readelf -d "$work/root/$program" | grep 'RPATH\|RUNPATH')"
  fi
  file -b "$work/root/$program" | grep -q 'not stripped' && fail "$program is not stripped"
  # A path into the package's build tree (obj-ARCH, in a temporary folder) is one that another
  # user could make: an installed program must not run or load code from there.
  build_paths=$(strings "$work/root/$program" | grep -e '/obj-' -e '/tmp/tmp\.' || true)
  [ -z "$build_paths" ] || fail "$program holds paths of its build tree: $build_paths"
done
echo "hardening-check passes for: $(printf '%s\n' "$elf_files" | tr '\n' ' ')"
for page in risk.1 risk-score.1; do
  gzip -dc "$work/root/usr/share/man/man1/$page.gz" | cmp -s - "$here/$page" ||
    fail "$page.gz is not packaging/$page"
done

# Desktop integration: the entry starts the packaged program and names the theme's icon, drawn
# at every size at the size its folder says; the software centres' metadata launches the entry.
desktop="$work/root/usr/share/applications/risk.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects risk.desktop"
exec_line=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$work/root/usr/bin/$exec_line" ] || fail "the desktop entry starts $exec_line, not in /usr/bin"
hicolor="$work/root/usr/share/icons/hicolor"
[ -f "$hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon $icon has no scalable form"
for size in $icon_sizes; do
  file -b "$hicolor/${size}x$size/apps/$icon.png" | grep -q "^PNG image data, $size x $size," ||
    fail "the ${size}x$size icon is $(file -b "$hicolor/${size}x$size/apps/$icon.png")"
done
metainfo="$work/root/usr/share/metainfo/org.talvoro.risk.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -q '<launchable type="desktop-id">risk.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch risk.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

[ "$failed" = 0 ] || exit 1

# Installing needs root: sudo for a user who may use it, as scripts/install-deps.sh does.
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root="sudo -n"
else
  echo "SKIPPED: package_install: installing the package needs root or sudo rights without a"
  echo "         password prompt (uid $(id -u)); its contents were checked"
  exit 77
fi

# One install test on this machine at a time, whichever build folder it runs from.
lock=/run/lock; [ -w "$lock" ] || lock=/tmp
exec 9>"$lock/$package-install-test.lock"
flock -w 600 9 || { echo "FAIL: another install test holds $lock/$package-install-test.lock"; exit 1; }

before=$(package_state)
if [ -n "$before" ] && [ "$before" != not-installed ]; then
  echo "FAIL: $package is already on this machine ($before);"
  echo "      the test installs and purges it, so it leaves a machine's own install alone:"
  echo "      apt-get purge $package, then run the test again"
  exit 1
fi

# apt reads the file as its own user: the folder has to be open to it.
chmod 755 "$work" "$work/out"
chmod 644 "$deb"
# Whatever apt would install besides the package is purged with it afterwards; an upgrade could
# not be undone, so the test refuses one.
if ! apt-get install -s -q --no-install-recommends "$deb" >"$work/simulate.log" 2>&1; then
  cat "$work/simulate.log"; echo "FAIL: apt-get cannot install the package's dependencies"; exit 1
fi
upgrades=$(sed -n 's/^Inst \([^ ]*\) \[.*/\1/p' "$work/simulate.log" | tr '\n' ' ')
if [ -n "$upgrades" ]; then
  echo "FAIL: installing the package would upgrade $upgrades, which a purge cannot undo;"
  echo "      bring the machine up to date first (scripts/install-deps.sh installs the dependencies)"
  exit 1
fi
extra=$(sed -n 's/^Inst \([^ ]*\).*/\1/p' "$work/simulate.log" | grep -vx "$package" | tr '\n' ' ' || true)
extra=${extra:+ $extra}
[ -z "$extra" ] || echo "apt-get also installs, and the test purges again:$extra"

echo "installing $(basename "$deb") with apt-get"
installed=yes
if ! $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "$deb" >"$work/install.log" 2>&1; then
  cat "$work/install.log"; echo "FAIL: apt-get install $deb"; exit 1
fi

mkdir -m 700 "$work/runtime"
if ! env PATH=/usr/sbin:/usr/bin:/sbin:/bin QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    PYTHONPATH="$RISK_E2E${PYTHONPATH:+:$PYTHONPATH}" \
    "$RISK_TEST_SCRIPTS/with-xvfb.sh" 24 "$python" "$here/installed-programs-test.py"; then
  fail "the installed programs"
fi

listed=$(dpkg -L "$package")
while read -r path; do
  printf '%s\n' "$listed" | grep -qx "$path" || fail "dpkg -L $package does not list $path"
  [ -e "$path" ] || fail "$path is not on the machine"
done <"$work/paths"
for page in risk risk-score; do
  env -u MANPATH PATH=/usr/bin:/bin man -aw "$page" 2>/dev/null | grep -qx "/usr/share/man/man1/$page.1.gz" ||
    fail "man does not find /usr/share/man/man1/$page.1.gz"
done

exit "$failed"
