#!/usr/bin/env bash
# The layer's dispatch and scoring benchmarks beside the same work in Lua 5.4
# (apt-get install lua5.4). A shared virtual machine runs some rounds at half
# speed, so the two sides take turns for several rounds (ROUNDS, default 5)
# and each figure is given as the median and the best of its rounds: both
# sides see the same machine states. Needs the default build
# (cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for ((i = 1; i <= rounds; ++i)); do
  build/default/rules_bench --benchmark_filter='CallMethodDispatch|GetTargetScore|EnemyDecision|EnemyTurn|HeadlessMission' \
    --benchmark_min_time=0.3 2>/dev/null | awk '/^BM_/ { print $1, $2, $3 }' >>"$runs"
  lua5.4 bench/lua/same_work.lua | awk '{ print $1, $2, $3 }' >>"$runs"
done
echo "over $rounds rounds:          median       best"
# Sorted by name, then by figure: the median is the middle row, the best the first.
sort -k1,1 -k2,2g "$runs" | awk '
  function flush() {
    if (name != "") printf "%-36s %9.1f %-3s %7.1f %s\n", name, t[int((n + 1) / 2)], unit, t[1], unit
  }
  $1 != name { flush(); name = $1; unit = $3; n = 0 }
  { t[++n] = $2 }
  END { flush() }'
