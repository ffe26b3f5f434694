#!/usr/bin/env bash
# Runs a command inside the current D-Bus session with an unlocked GNOME
# Keyring and a private Xvfb display. Used by test.sh and for manual runs:
#   dbus-run-session -- scripts/with-test-session.sh <command...>
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
keyring_home=$(mktemp -d)
export XDG_DATA_HOME="$keyring_home/data"
mkdir -p "$XDG_DATA_HOME"
eval "$(printf '%s' korvu-test | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# A fresh display number per run so parallel runs never share a server.
display_number=$(( 100 + RANDOM % 800 ))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; gnome-keyring-daemon --replace >/dev/null 2>&1 & kill $! 2>/dev/null || true; rm -rf "$keyring_home"' EXIT
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done
export DISPLAY=":$display_number"
"$@"
