#!/bin/sh
# Runs a command with a private CUPS scheduler listening on a socket in a temporary folder,
# then stops the scheduler by its PID and removes the folder.
#   with-cupsd.sh command [args...]
# The command sees CUPS_SERVER (the socket), RISK_CUPS_DIR (the folder) and RISK_CUPSD_PID
# (to stop and continue the scheduler). A printer that writes PDF files into $RISK_CUPS_DIR/out:
#   lpadmin -p pdf -E -v "file://$RISK_CUPS_DIR/out/print.pdf" \
#     -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd && lpadmin -d pdf
# (-m lsb/usr/cupsfilters/... needs cups-driverd from the package cups, which cups-daemon lacks.)
set -eu
# shellcheck source=tests/scripts/session-helpers.sh
. "$(dirname "$0")/session-helpers.sh"

if [ "$#" -eq 0 ]; then
  echo "usage: $0 command [args...]" >&2
  exit 2
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/risk-cupsd.XXXXXX")
cupsd_pid=""

# shellcheck disable=SC2317  # reached through the trap
stop_cupsd() {
  if [ -n "$cupsd_pid" ]; then
    # A test may leave it stopped with SIGSTOP: continue it so that SIGTERM is acted on.
    kill -TERM "$cupsd_pid" 2>/dev/null || true
    kill -CONT "$cupsd_pid" 2>/dev/null || true
    tries=0
    while kill -0 "$cupsd_pid" 2>/dev/null && [ "$tries" -lt 100 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
    kill -KILL "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
    cupsd_pid=""
  fi
  rm -rf "$dir"
}
trap stop_cupsd EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$dir/run" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/ppd" \
  "$dir/ssl" "$dir/out" "$dir/client" "$dir/home" "$dir/runtime"
chmod 0700 "$dir/runtime"

if [ "$(id -u)" -eq 0 ]; then
  # As root cupsd runs its filters as lp, which must reach the spool and the output folder.
  user_lines=""
  chmod 0755 "$dir"
  chmod 0777 "$dir/out"
else
  user_lines="User $(id -un)
Group $(id -gn)"
fi

cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerKeychain $dir/ssl
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
SystemGroup $(id -gn)
$user_lines
EOF

cat >"$dir/cupsd.conf" <<EOF
LogLevel warn
Listen $dir/run/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultShared No
JobRetryLimit 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
# For printers set to it (lpadmin -p NAME -o printer-op-policy=password): jobs need the password
# of a user that no test runs as. A client that gives none is refused: asked for a password
# where the peer credentials are off, refused outright where this cupsd has taken them (CUPS
# 2.4.10 always does, on the local socket).
<Policy password>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit Create-Job Print-Job Print-URI Validate-Job>
    AuthType Basic
    Require user risk-print-owner
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# A client on the local socket passes as the user it runs as (peer credentials), so that the
# password policy below would let it print; where this cupsd knows the directive (Debian 12's
# CUPS since a security update), that is turned off.
cp "$dir/cups-files.conf" "$dir/cups-files.test"
echo "PeerCred Off" >>"$dir/cups-files.test"
if /usr/sbin/cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.test" >/dev/null 2>&1; then
  mv "$dir/cups-files.test" "$dir/cups-files.conf"
fi
rm -f "$dir/cups-files.test"

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null &
cupsd_pid=$!

export CUPS_SERVER="$dir/run/cups.sock"
# The client side reads no system or user lpoptions and no client.conf.
export CUPS_SERVERROOT="$dir/client"
unset LPDEST PRINTER
export HOME="$dir/home"
export XDG_CONFIG_HOME="$dir/home/.config"
export XDG_CACHE_HOME="$dir/home/.cache"
export XDG_DATA_HOME="$dir/home/.local/share"
export XDG_RUNTIME_DIR="$dir/runtime"
export RISK_CUPS_DIR="$dir"
export RISK_CUPSD_PID="$cupsd_pid"
# Its administration tools (lpadmin, cupsenable...) are in /usr/sbin, which is on root's PATH
# but not on a user's.
export PATH="$PATH:/usr/sbin"
# Qt spools each page there; one that never reached the scheduler would stay behind in /tmp.
mkdir -p "$dir/tmp"
export TMPDIR="$dir/tmp"

# shellcheck disable=SC2317  # called by await
scheduler_running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
if ! await cupsd "$cupsd_pid" scheduler_running; then
  cat "$dir/log/error_log" >&2 2>/dev/null || true
  exit 1
fi

rc=0
"$@" || rc=$?
exit "$rc"
