// `scripts/missions/snow/mission_freezemines`: the mine field of the mine
// base with mines that freeze what steps on them.
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

void load_missions_snow_mission_freezemines(World& w) {
  derive_class(w, "Mission_FreezeMines", "Mission_MineBase", {{"MineType", "Freeze_Mine"}});
}

}  // namespace rules
