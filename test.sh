#!/usr/bin/env bash
# Builds and runs every test: the release build, the sanitizer build, and a
# short fuzzing run of the two script-reader modes, of the dialog-file reader
# and of a saved mission played on after its reload (clang's libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake --preset default >/dev/null && cmake --build --preset default && ctest --preset default
cmake --preset asan >/dev/null && cmake --build --preset asan && ctest --preset asan
if command -v clang++ >/dev/null; then
  cmake --preset fuzz >/dev/null && cmake --build --preset fuzz && ctest --preset fuzz
else
  echo "clang++ not found: fuzz smoke runs skipped"
fi
