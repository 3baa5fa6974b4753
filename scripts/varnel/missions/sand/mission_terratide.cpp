// `scripts/varnel/missions/sand/mission_terratide`: a tide of smoke rises from
// the bottom row, one row higher each turn (the tide in its sand mode).
#include "scripts/modules.h"
#include "scripts/varnel/missions/edition_missions.h"

namespace rules {

using namespace missions;

void load_varnel_missions_sand_mission_terratide(World& w) {
  TableRef m = derive_class(
      w, "Mission_Terratide", "Mission_Infinite",
      {{"UseBonus", true},
       {"Environment", "Env_Terratide"},
       {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_DEBRIS, BONUS_PACIFIST, BONUS_SELFDAMAGE})},
       {"SpawnMod", 1},
       {"TurnLimit", 3}});
  def(*m, kStartMission, [](World& w, Table&) {
    if (host::Board* b = board(w, "Mission_Terratide:StartMission"))
      for (int x = 0; x < 8; ++x) b->SetSmoke({x, 7}, true);
  });
  derive_class(w, "Env_Terratide", "Env_Tides",
               {{"CombatIcon", "varnel/combat/tile_icon/tile_terratide.png"},
                {"NewTerrain", host::TERRAIN_SAND},
                {"Index", 1}});
}

}  // namespace rules
