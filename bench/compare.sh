#!/usr/bin/env bash
# One run of the layer's dispatch and scoring benchmarks beside the same work
# in Lua 5.4 (apt-get install lua5.4), so both figures come from one machine
# state. Needs the default build (cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."
build/default/rules_bench --benchmark_filter='CallMethodDispatch|GetTargetScore|EnemyDecision|EnemyTurn|HeadlessMission' \
  --benchmark_min_time=0.5
lua5.4 bench/lua/same_work.lua
