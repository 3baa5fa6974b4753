// `scripts/missions/sand/mission_holes`: a hive of sinkholes. Every Vek that
// comes after the start is a Hornet out of the map's holes, and the battle
// runs to its final turn.
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

void load_missions_sand_mission_holes(World& w) {
  TableRef m = derive_class(
      w, "Mission_Holes", "Mission_Infinite",
      {{"Name", "Sinkhole Hive"},
       {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_DEBRIS, BONUS_PACIFIST,
                                 BONUS_SELFDAMAGE})},
       {"MapTags", list_of({"sand_hole"})},
       {"UseBonus", true}});
  def(*m, Key("UpdateSpawning"), [](World& w, Table& self) {
    host::Board* b = board(w, "Mission_Holes:UpdateSpawning");
    int count = call(w, self, kGetSpawnCount).integer();
    Value hornets = list_of({"Hornet"});
    for (int i = 0; b && i < count; ++i) {
      Value next = call(w, self, kNextPawn, {hornets});
      if (auto* vek = next.as<host::Unit>()) b->SpawnPawnInZone(w, *vek, "hornets");
    }
  });
  def(*m, Key("IsEndBlocked"), [](World& w, Table& self) {
    return turn_count(w) < call(w, self, Key("GetTurnLimit")).integer() - 1;
  });
}

}  // namespace rules
