#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test headless: a private
# D-Bus session with an unlocked GNOME Keyring (for the password tests) and a
# private X server (for the screen and video tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${KORVU_BUILD_DIR:-$root/build}
jobs=${KORVU_TEST_JOBS:-$(nproc)}
exec dbus-run-session -- "$root/scripts/with-test-session.sh" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
