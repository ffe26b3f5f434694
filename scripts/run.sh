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

# Passwords live in the desktop's keyring. On a machine without a desktop
# session, run inside a private session bus with a GNOME Keyring unlocked by
# KORVU_KEYRING_PASSWORD (empty unless set).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- sh -c 'eval "$(printf %s "${KORVU_KEYRING_PASSWORD:-}" | gnome-keyring-daemon --unlock --components=secrets)"; "$0"' "$build/korvu-iptv"
fi
"$build/korvu-iptv"
