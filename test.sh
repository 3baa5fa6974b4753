#!/usr/bin/env bash
# Builds and runs every test: the release build, the sanitizer build, and a
# short fuzzing run of the two script-reader modes, of the dialog-file reader
# and of a saved mission played on after its reload (clang's libFuzzer).
#
# Each build takes every core in turn; the tests of one build run beside the
# next build (their output is kept and shown when they end), and the
# sanitizer tests, last, take every core again.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cores=$(nproc)
logs=build/test-logs
mkdir -p "$logs"

pending_pid=""
pending_name=""
# A test run in the background, its output into the logs.
start_tests() {
  pending_name=$1
  shift
  "$@" >"$logs/$pending_name.log" 2>&1 &
  pending_pid=$!
}
# Waits for it, shows its output, and stops here when it failed.
finish_tests() {
  [ -n "$pending_pid" ] || return 0
  local rc=0
  wait "$pending_pid" || rc=$?
  pending_pid=""
  echo "== $pending_name"
  cat "$logs/$pending_name.log"
  [ "$rc" -eq 0 ] || { echo "$pending_name failed (exit $rc)"; exit "$rc"; }
}
# A build that fails leaves no test run behind.
trap '[ -z "$pending_pid" ] || wait "$pending_pid" || true' EXIT

cmake --preset default >/dev/null && cmake --build --preset default
start_tests "default tests" ctest --preset default -j "$cores"
if command -v clang++ >/dev/null; then
  cmake --preset fuzz >/dev/null && cmake --build --preset fuzz
  finish_tests
  start_tests "fuzz smoke runs" ctest --preset fuzz
else
  echo "clang++ not found: fuzz smoke runs skipped"
fi
cmake --preset asan >/dev/null && cmake --build --preset asan
finish_tests
ctest --preset asan -j "$cores"
