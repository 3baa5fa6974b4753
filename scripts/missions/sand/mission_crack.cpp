// `scripts/missions/sand/mission_crack`: seismic activity. A crossing path
// is drawn at the start and sinks into chasm three tiles a turn, in path
// order, until it is used up.
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kPath("Path"), kIndex("Index"), kCombatIcon("CombatIcon");
constexpr int kPerTurn = 3;

// Takes the next three points of the path and remembers where it stopped. With eight points the
// calls yield entries 1 to 3, 4 to 6, then 7 and 8; Index is then 9 and later calls return an
// empty list.
TableRef select_spaces(World& w, Table& self) {
  TableRef out = core::new_table();
  const Table* path = self.get(kPath.str()).table();
  host::Board* b = board(w, "Env_Seismic:SelectSpaces");
  if (!path || !b) return out;
  // Path positions count from 1, so a missing or zero Index is lifted to the first entry.
  int index = std::max(1, int_field(self, kIndex));
  while (out->length() < kPerTurn && index <= path->length()) {
    Value tile = path->get(index++);
    // An entry that is no point is stepped over without using up one of the three places.
    if (!tile.is_point()) continue;
    out->push(tile);
    // Blocked as soon as it is chosen, before the hole opens, so nothing is due to emerge on a
    // tile about to sink.
    b->BlockSpawn(tile.point(), host::BLOCKED_PERM);
  }
  self.set(kIndex, Value(index));
  return out;
}

core::Ref<host::SkillEffect> sink(Point tile) {
  auto fx = core::make<host::SkillEffect>();
  fx->AddDelay(0.5);
  fx->AddSound("/props/ground_break_tile");
  fx->AddBoardShake(0.5);
  host::SpaceDamageFields hole;
  hole.loc = tile;
  hole.iTerrain = host::TERRAIN_HOLE;
  fx->AddDamage(hole);
  return fx;
}

}  // namespace

void load_missions_sand_mission_crack(World& w) {
  TableRef env = derive_class(w, "Env_Seismic", "Env_Attack",
                              {{"CombatIcon", "combat/tile_icon/tile_crack.png"},
                               {"Index", 1},
                               {"Ordered", true},
                               {"WaterTarget", true}});
  // The inherited Start has to be fetched before `def` replaces it. Looked up later, the name
  // would find the new function, which would then call itself without end.
  Value attack_start = env->get(kStart.str());
  def(*env, kStart, [attack_start](World& w, Table& self) {
    // The inherited Start runs first and the path is stored after it. Self is passed by hand
    // because this is a plain function call. If GetCrossPath gives no table, `select_spaces` finds
    // nothing to sink.
    w.call(attack_start, {Value(&self)});
    self.set(kPath, call(w, self, Key("GetCrossPath")));
  });
  def(*env, Key("SelectSpaces"), [](World& w, Table& self) { return select_spaces(w, self); });
  def(*env, Key("GetAttackEffect"), [](World&, Table&, Point tile) { return sink(tile); });
  // An active tile is marked twice, first in the planned colour and then in the striking one.
  def(*env, Key("MarkSpace"), [](World& w, Table& self, Point tile, bool active) {
    host::Board* b = board(w, "Env_Seismic:MarkSpace");
    if (!b) return;
    std::string icon = text_field(self, kCombatIcon);
    b->MarkSpaceImage(tile, icon, planned_color());
    b->MarkSpaceDesc(tile, "seismic");
    if (active) b->MarkSpaceImage(tile, icon, striking_color());
  });

  derive_class(w, "Mission_Crack", "Mission_Infinite",
               {{"UseBonus", true},
                {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_PACIFIST, BONUS_SELFDAMAGE})},
                {"Environment", "Env_Seismic"},
                {"BlockSecret", true}});
}

}  // namespace rules
