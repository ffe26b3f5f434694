#!/usr/bin/env bash
# Checks what an installation puts on a machine:
#   check_install.sh install BUILD   cmake --install into a scratch prefix
#   check_install.sh package BUILD   the Debian package CPack makes from BUILD,
#                                    unpacked with dpkg -x into a scratch root
# Both check the files, validate the desktop entry and the AppStream metainfo
# and run the installed executable's --version.
set -euo pipefail
mode=$1
build=$2
app_id=com.korvuiptv.KorvuIPTV
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# $1: the folder the prefix /usr (or the install prefix) is under.
check_tree() {
  local prefix=$1
  for file in bin/korvu-iptv share/applications/$app_id.desktop \
    share/icons/hicolor/scalable/apps/$app_id.svg share/metainfo/$app_id.metainfo.xml \
    share/korvu-iptv/playlist_presets.json; do
    [ -f "$prefix/$file" ] || fail "missing $file"
  done
  desktop-file-validate "$prefix/share/applications/$app_id.desktop"
  grep -qx 'Exec=korvu-iptv --tv' "$prefix/share/applications/$app_id.desktop" || fail "no television action"
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml")"
  # No display: the answer must not need one.
  local version
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/korvu-iptv" --version)
  [[ $version =~ ^Korvu\ IPTV\ [0-9]+\.[0-9]+\.[0-9]+\ \([0-9]+\)\ ·\ build\ [0-9a-f]{10}$ ]] ||
    fail "version line: $version"
  echo "$version"
}

case $mode in
  install)
    cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
    check_tree "$scratch/prefix"
    ;;
  package)
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
    deb=$(echo "$scratch"/out/*.deb)
    [ -f "$deb" ] || fail "no package"
    [ "$(dpkg-deb -f "$deb" Package)" = korvu-iptv ] || fail "package name"
    # Libraries come from the executable's links, the QML modules by name.
    depends=$(dpkg-deb -f "$deb" Depends)
    for dependency in libmpv2 libqt6quick6 libqt6dbus6 libqt6keychain1 qml6-module-qtquick-controls; do
      grep -q "$dependency" <<<"$depends" || fail "$dependency not in Depends: $depends"
    done
    dpkg -x "$deb" "$scratch/root"
    check_tree "$scratch/root/usr"
    ;;
  *) fail "unknown mode $mode" ;;
esac
