#!/usr/bin/env bash
# Installs what is needed, builds, starts the bundled demo provider panel on
# 127.0.0.1:8787 and runs Korvu IPTV. In the app, type DEMO1 as "Nome lista"
# and press "Salva e carica".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${KORVU_BUILD_DIR:-$root/build}

python3 "$root/tools/demo-panel/demo_panel.py" --port 8787 &
panel=$!
trap 'kill $panel 2>/dev/null || true' EXIT

# Passwords live in the Secret Service. A desktop keyring already serving it
# on the session bus is used as it is; otherwise the app runs on a private
# session bus with a keyring of its own (see with-private-keyring.sh).
secret_service_running() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] &&
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
if secret_service_running; then
  "$build/korvu-iptv"
else
  dbus-run-session -- "$root/scripts/with-private-keyring.sh" "$build/korvu-iptv"
fi
