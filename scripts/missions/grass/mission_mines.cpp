// `scripts/missions/grass/mission_mines`: the mine field of the mine base
// with plain mines, one more Vek, and two kinds kept out that would set the
// mines off or bury them.
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

void load_missions_grass_mission_mines(World& w) {
  derive_class(w, "Mission_Mines", "Mission_MineBase",
               {{"MineType", "Item_Mine"},
                {"GlobalSpawnMod", 1},
                {"SpawnStartMod", 0},
                {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_BLOCK, BONUS_SELFDAMAGE})},
                {"BlockedUnits", list_of({"Jelly_Explode", "Dung"})}});
}

}  // namespace rules
