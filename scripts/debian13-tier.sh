#!/bin/sh
# The Debian 13 tier, from a machine of another release: makes a Debian 13 root with mmdebstrap
# in BUILD/debian13-root, clones the committed tree into it and there, as a new user of that
# release would (a normal user with sudo rights and a user's PATH, while the plain suite on this
# machine runs as whoever runs make test, root in CI), runs scripts/install-deps.sh, builds with
# warnings as errors and runs the plain suite, the package's build and checks (lintian,
# hardening-check, the install through sudo) included.
# Then removes the root; nothing started inside is left running. Root only (mmdebstrap, the
# namespaces); nothing is kept outside BUILD.
#   debian13-tier.sh [BUILD [JOBS]]
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
jobs=${2:-$(nproc)}
mkdir -p "$build"
root=$(cd "$build" && pwd)/debian13-root

if [ "$(id -u)" -ne 0 ]; then
  echo "debian13-tier.sh: needs root (mmdebstrap and the namespaces of the Debian 13 root)" >&2
  exit 1
fi
commit=$(git -C "$source_dir" rev-parse HEAD)

inside=""
remove_root() {
  # Stopped early: the namespace ends first (with-debian13-root.sh ends it on SIGTERM).
  if [ -n "$inside" ]; then
    kill "$inside" 2>/dev/null || true
    wait "$inside" 2>/dev/null || true
    inside=""
  fi
  # The root's mounts were the namespace's own and went with it: none may be left here.
  if grep -q " ${root}[/ ]" /proc/self/mountinfo; then
    echo "debian13-tier.sh: mounts are left under $root" >&2
    return 1
  fi
  rm -rf "$root"
}
trap remove_root EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

started=$(date +%s)
remove_root
echo "debian13-tier.sh: making a Debian 13 root in $root"
mmdebstrap --quiet --variant=minbase --include=ca-certificates,git,make,sudo trixie "$root" ||
  { echo "debian13-tier.sh: mmdebstrap could not make the root" >&2; exit 1; }
git clone --quiet "$source_dir" "$root/src"
git -C "$root/src" checkout --quiet --detach "$commit"
echo "debian13-tier.sh: the root is made in $(($(date +%s) - started)) s; the tree at $commit"

# The user: sudo without a password prompt, as a developer's machine gives it.
useradd --root "$root" --create-home --shell /bin/sh builder
echo "builder ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/builder"
chmod 440 "$root/etc/sudoers.d/builder"
chown -R "$(stat -c %u "$root/home/builder"):$(stat -c %g "$root/home/builder")" "$root/src"

# shellcheck disable=SC2016  # the root's shell expands its own
"$source_dir/tests/scripts/with-debian13-root.sh" "$root" runuser -u builder -- \
    env PATH=/usr/local/bin:/usr/bin:/bin HOME=/home/builder USER=builder LOGNAME=builder sh -c '
  set -eu
  cd /src
  step=$(date +%s)
  took() { echo "debian13-tier.sh: $1 in $(($(date +%s) - step)) s"; step=$(date +%s); }
  scripts/install-deps.sh >/src/install-deps.log 2>&1 || { cat /src/install-deps.log; exit 1; }
  took "the packages of Debian $(cat /etc/debian_version) installed"
  cmake -S . -B build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build build -j "$1" >/src/build.log 2>&1 || { tail -n 200 /src/build.log; exit 1; }
  took "built"
  ctest --test-dir build --output-on-failure -j "$1"
  took "the suite ran"
' sh "$jobs" &
inside=$!
rc=0
wait "$inside" || rc=$?
inside=""
echo "debian13-tier.sh: $([ "$rc" -eq 0 ] && echo passed || echo FAILED) in $(($(date +%s) - started)) s"
exit "$rc"
