#!/usr/bin/env bash
# Runs a command with a GNOME Keyring of its own on the current (private)
# D-Bus session, for machines without a desktop keyring:
#   dbus-run-session -- scripts/with-private-keyring.sh <command...>
# The keyring lives in ~/.local/share/korvu-iptv/keyring, apart from any
# desktop login keyring. With KORVU_KEYRING_PASSWORD set it is a "login"
# keyring encrypted and unlocked with that password, without a prompt;
# otherwise GNOME Keyring asks once for the password of a new keyring and,
# on later runs, for the password that unlocks it. Passwords are never
# written down in the clear by this script.
set -euo pipefail
keyring_data=${XDG_DATA_HOME:-$HOME/.local/share}/korvu-iptv/keyring
mkdir -p "$keyring_data/keyrings"
chmod 700 "$keyring_data" "$keyring_data/keyrings"
# The daemon's control socket goes to a directory of its own, so that a
# daemon running elsewhere for this user is never the one unlocked.
control_dir=$(mktemp -d)
trap 'rm -rf "$control_dir"' EXIT
daemon() { XDG_DATA_HOME=$keyring_data XDG_RUNTIME_DIR=$control_dir gnome-keyring-daemon "$@"; }
if [ -n "${KORVU_KEYRING_PASSWORD:-}" ]; then
  eval "$(printf '%s' "$KORVU_KEYRING_PASSWORD" | daemon --unlock --components=secrets)"
else
  eval "$(daemon --start --components=secrets 2>/dev/null)"
fi
"$@"
