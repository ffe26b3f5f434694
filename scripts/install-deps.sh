#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Korvu IPTV.
# Idempotent: apt-get skips what is already installed.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config git
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools libqt6opengl6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml
  qml6-module-qtqml-workerscript qml6-module-qttest
  qcoro-qt6-dev libboost-json1.81-dev libpugixml-dev libsqlite3-dev sqlite3
  qtkeychain-qt6-dev libfontconfig-dev gnome-keyring dbus dbus-x11
  libmpv-dev mpv ffmpeg python3 tzdata openssl curl
  xvfb xauth xdotool imagemagick libgl1-mesa-dri fonts-dejavu-core
  fonts-material-design-icons-iconfont
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev fakeroot file
)

# One query for all of them: a start with everything installed stays quick.
declare -A installed=()
while read -r status name; do
  [ "$status" = ii ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
