#include "host/standin/unit.h"

#include <algorithm>

#include "core/world.h"

namespace host::standin {

bool Unit::covers(Point tile) const {
  if (!placed()) return false;
  if (tile == space) return true;
  return std::any_of(extra_spaces.begin(), extra_spaces.end(), [&](Point o) { return space + o == tile; });
}

int Unit::GetPathProf() const {
  if (path_prof >= 0) return path_prof;
  return flying ? PATH_FLYER : PATH_GROUND;
}

int Unit::GetMoveSpeed() const { return std::max(0, move_speed + move_bonus); }

double Unit::GetCustomPositionScore(core::World& w, Point tile) const {
  static const core::Key kGetPositionScore("GetPositionScore");
  if (!record) return 0;
  core::Value getter = record->get(kGetPositionScore.str());
  if (!getter.is_function()) return 0;
  return w.call(getter, {core::Value(record), core::Value(tile)}).number();
}

bool Unit::IsAbility(const std::string& id) const {
  return std::find(abilities.begin(), abilities.end(), id) != abilities.end();
}

bool team_matches(const Unit& unit, int team) {
  switch (team) {
    case TEAM_ANY: return true;
    case TEAM_MECH: return unit.mech;
    case TEAM_ENEMY_MAJOR: return unit.team == TEAM_ENEMY && !unit.minor;
    default: return unit.team == team;
  }
}

}  // namespace host::standin
