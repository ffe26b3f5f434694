#!/usr/bin/env bash
# Configures and builds Korvu IPTV into ./build (or $KORVU_BUILD_DIR);
# KORVU_SANITIZE=ON builds it with AddressSanitizer and UndefinedBehaviorSanitizer.
# Configures only a build folder that has not been configured yet; after that
# the build itself re-runs CMake when a CMake file changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVU_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KORVU_BUILD_TYPE:-RelWithDebInfo}" \
    -DKORVU_SANITIZE="${KORVU_SANITIZE:-OFF}" "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
