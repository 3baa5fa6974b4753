#!/usr/bin/env bash
# How well the stand-in's player defends, over a fixed sample of headless
# missions (`rules_host --seed S mission --island I --index K`, normal):
#   won           the grid stands and the closing status is "Success"
#   grid lost     the grid went down
#   buildings     buildings destroyed per mission
#   mech lost     missions in which a squad mech died
# then the final island (`--island 5`, both phases) and every mission class
# of the sample by name, won on at least one seed.
# Options (environment): SEEDS (100), FINAL_SEEDS (40), CLASS_SEEDS (15),
# JOBS (nproc), PLAYER (default or none), HOST (build/default/rules_host).
# Needs the default build (cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${SEEDS:-100}
final_seeds=${FINAL_SEEDS:-40}
class_seeds=${CLASS_SEEDS:-15}
jobs=${JOBS:-$(nproc)}
player=${PLAYER:-default}
host=${HOST:-build/default/rules_host}
[[ -x $host ]] || { echo "no $host: build the default preset first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One mission's log to one line: tag, class, won, grid lost, buildings
# destroyed, mechs lost, phases played, last status. The runner's own
# result line (the battle's; a phase's says "phase result: ") is read where
# it writes one; else the result comes from the grid and the closing status.
summary='
  /^start: / && class == "" { c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); class = c }
  /^start: / { ++phases }
  /the grid is down/ { down = 1 }
  /^result: / { result = $0 }
  /^  closing status: / { status = $3 }
  /the building at .* is destroyed/ { ++buildings }
  /^  [^ ]+ #[012] dies/ { ++mechs }
  END {
    won = result != "" ? result == "result: won" : !down && status == "Success"
    if (result ~ /^result: lost: the grid is down/) down = 1
    printf "%s %s %d %d %d %d %d %s\n", tag, class == "" ? "?" : class, won, down, buildings, mechs, phases, status == "" ? "-" : status
  }'
export host player summary
play() {  # tag, then the host's words
  local tag=$1
  shift
  "$host" "$@" --player "$player" 2>/dev/null | awk -v tag="$tag" "$summary" || echo "$tag ? 0 0 0 0 0 crashed"
}
export -f play

for ((s = 1; s <= seeds; ++s)); do
  for i in 1 2 3 4; do
    for k in 1 2 3 4 5 6 7 8; do echo "sample --seed $s mission --island $i --index $k"; done
  done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ >"$work/sample"

for ((s = 1; s <= final_seeds; ++s)); do echo "final --seed $s mission --island 5"; done |
  xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ >"$work/final"

awk '{ print $2 }' "$work/sample" | sort -u | grep -v '^?$' >"$work/classes" || true
while read -r c; do
  for ((s = 1; s <= class_seeds; ++s)); do echo "class --seed $s mission --name $c"; done
done <"$work/classes" | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ >"$work/named"

echo "player: $player"
awk -v seeds="$seeds" '
  { ++n; won += $3; down += $4; b += $5; if ($6 > 0) ++lost }
  END {
    printf "sample: %d missions (seeds 1-%d, islands 1-4, indices 1-8, normal)\n", n, seeds
    printf "  %-28s %7.1f%%   goal >= 80%%\n", "won", 100 * won / n
    printf "  %-28s %7.1f%%   goal <= 3%%\n", "grid lost", 100 * down / n
    printf "  %-28s %8.2f   goal <= 1.5\n", "buildings destroyed/mission", b / n
    printf "  %-28s %7.1f%%   goal <= 10%%\n", "missions with a mech lost", 100 * lost / n
  }' "$work/sample"
awk -v seeds="$final_seeds" '
  { ++n; if ($3 && $7 >= 2) ++won }
  END { printf "final island: won through both phases %d of %d (%.1f%%)   goal >= 70%%\n", won, n, 100 * won / n }' "$work/final"
echo "by class in the sample (won/played), and by name over seeds 1-$class_seeds:"
awk '
  FNR == NR { played[$2]++; won[$2] += $3; next }
  { named[$2]++; nwon[$2] += $3 }
  END {
    for (c in played)
      printf "  %-28s %4d/%-4d  named %2d/%-2d%s\n", c, won[c], played[c], nwon[c], named[c], (nwon[c] > 0 ? "" : "  never won")
  }' "$work/sample" "$work/named" | sort >"$work/table"
cat "$work/table"
echo "classes never won by name: $(grep -c 'never won' "$work/table" || true)   goal 0"
