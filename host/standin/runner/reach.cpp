/*
 * Asks the script global `Move` for a unit's target tiles and for the effect that takes it to one
 * of them. Without a `Move` table, the board's own reach and a plain change of tile stand in. The
 * area comes back as given, so the caller still filters, dedupes and sorts it.
 */
#include "host/standin/runner/reach.h"

#include <algorithm>
#include <string>

#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/standin/effect_player.h"

namespace host::standin {

std::vector<Point> move_area(core::World& w, Board& board, Unit& unit, std::string_view caller) {
  static const core::Key kMove("Move"), kGetTargetArea("GetTargetArea");
  core::Value move = w.global(kMove);
  std::vector<Point> reach;
  if (!move.is_table()) return board.GetReachable(unit.space, unit.GetMoveSpeed(), unit.GetPathProf());
  core::Value area = w.method(move, kGetTargetArea.str(), {core::Value(unit.space)});
  // Points gathered before points_of reports failure are dropped, so a bad area counts as empty,
  // not as half read.
  if (!points_of(w, area, reach, std::string(caller) + ": Move:GetTargetArea")) reach.clear();
  return reach;
}

void move_unit(core::World& w, Board& board, Unit& unit, Point to, std::string_view caller) {
  static const core::Key kMove("Move"), kGetSkillEffect("GetSkillEffect");
  if (to == unit.space) return;
  core::Value move = w.global(kMove);
  if (move.is_table()) {
    core::Value made = w.method(move, kGetSkillEffect.str(), {core::Value(unit.space), core::Value(to)});
    if (const auto* fx = made.as<SkillEffect>()) {
      EffectPlayer(w, board).play_own_move(*fx, unit.id);
      return;
    }
    w.log(std::string(caller) + ": Move:GetSkillEffect gave " + made.to_string() + "; " + who(unit) +
          " is set on its tile");
  }
  if (!board.IsBlocked(to, unit.GetPathProf())) unit.SetSpace(to);
}

// Compares x first, so (1,7) comes before (2,0).
void scan_sort(std::vector<Point>& tiles) {
  std::sort(tiles.begin(), tiles.end(), [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
}

}  // namespace host::standin
