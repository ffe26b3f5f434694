#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test headless: a private
# D-Bus session with an unlocked GNOME Keyring (for the password tests) and a
# private X server (for the screen and video tests). Then the same suite
# again, built with AddressSanitizer and UndefinedBehaviorSanitizer (any
# report fails its test), and every fuzz target over its seeds and a short
# time of new inputs. Arguments go to both ctest runs (e.g. -R name).
# KORVU_FUZZ_SECONDS sets the new-input time per target (0 skips fuzzing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=${KORVU_TEST_JOBS:-$(nproc)}
# The suite runs in the users' zone, which has summer time, so that a rule
# that mixes local time and UTC fails here and not only for users; tests that
# need a zone of their own set it. KORVU_TEST_TZ=UTC runs it as a UTC machine.
export TZ=${KORVU_TEST_TZ:-Europe/Rome}

run_suite() {
  dbus-run-session -- "$root/scripts/with-test-session.sh" \
    ctest --test-dir "$1" --output-on-failure -j "$jobs" "${@:2}"
}

"$root/scripts/build.sh"
run_suite "${KORVU_BUILD_DIR:-$root/build}" "$@"

sanitized=${KORVU_SANITIZE_BUILD_DIR:-$root/build-sanitize}
KORVU_BUILD_DIR=$sanitized KORVU_SANITIZE=ON "$root/scripts/build.sh"
# Leaks are not checked: at exit the system's libraries (libmpv's SDL, Mesa,
# Qt's network thread) keep what they allocated, and so does a request still
# waiting when a test ends, which says nothing about the program.
ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  run_suite "$sanitized" "$@"

fuzz_seconds=${KORVU_FUZZ_SECONDS:-20}
# A fixed seed and number of new inputs, so that runs explore alike;
# scripts/fuzz.sh alone explores at random. They do not explore identically:
# the time above still ends a target early on a loaded machine, and the XMLTV
# target parses on a thread of its own, whose timing changes which inputs
# count as new. An input that fails anywhere is a fault of the program.
export KORVU_FUZZ_SEED=${KORVU_FUZZ_SEED:-1} KORVU_FUZZ_RUNS=${KORVU_FUZZ_RUNS:-200000}
if [ "$fuzz_seconds" -gt 0 ]; then
  log=$(mktemp)
  for corpus in "$root"/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    if "$root/scripts/fuzz.sh" "$name" "$fuzz_seconds" >"$log" 2>&1; then
      echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs, no failure"
    else
      cat "$log"
      echo "fuzz $name: FAILED" >&2
      exit 1
    fi
  done
  rm -f "$log"
fi
