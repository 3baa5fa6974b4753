#!/usr/bin/env bash
# The main job: build, then let the stand-in host load the rules layer and play it.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target rules_host
if [ $# -eq 0 ]; then set -- mission; fi
exec build/default/rules_host "$@"
