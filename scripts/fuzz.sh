#!/usr/bin/env bash
# Runs one fuzz target for SECONDS over its seed corpus and new inputs:
#   scripts/fuzz.sh NAME SECONDS      (NAME: a folder of fuzz/corpus/)
# Builds the targets with clang into ./build-fuzz (or $KORVU_FUZZ_BUILD_DIR)
# first. The seeds in fuzz/corpus/NAME are only read; inputs that reach new
# code are kept in the build folder, and an input that breaks a target is
# written to BUILD/artifacts/ and makes the script fail. KORVU_FUZZ_SEED fixes
# the order of the new inputs (0, the default, picks one at random) and
# KORVU_FUZZ_RUNS caps how many are tried (-1, the default, leaves it to time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVU_FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ $# -ne 2 ] || [ ! -d "$root/fuzz/corpus/$1" ]; then
  echo "usage: $0 NAME SECONDS   (NAME one of: $(ls "$root/fuzz/corpus" | tr '\n' ' '))" >&2
  exit 2
fi
name=$1
seconds=$2
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
if ! cmake --build "$build" --target "fuzz_$name" --parallel "$(nproc)" >"$build/build.log" 2>&1; then
  cat "$build/build.log" >&2
  echo "fuzz_$name did not build" >&2
  exit 1
fi
mkdir -p "$build/found/$name" "$build/artifacts"
exec "$build/fuzz_$name" -seed="${KORVU_FUZZ_SEED:-0}" -runs="${KORVU_FUZZ_RUNS:--1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/$name-" "$build/found/$name" "$root/fuzz/corpus/$name"
