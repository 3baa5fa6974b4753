// `scripts/varnel/missions/acid/mission_nanostorm`: the ice storm in its acid
// mode. Each turn a square around one of four centres takes acid and 1
// damage, sparing the buildings beside the centre.
#include "scripts/modules.h"
#include "scripts/varnel/missions/edition_missions.h"

namespace rules {

using namespace missions;

void load_varnel_missions_acid_mission_nanostorm(World& w) {
  TableRef m = derive_class(w, "Mission_NanoStorm", "Mission_Infinite",
                            {{"SpawnStartMod", 1}, {"Environment", "Env_NanoStorm"}});
  def(*m, kStartMission, [](World& w, Table&) {
    if (host::Board* b = board(w, "Mission_NanoStorm:StartMission")) b->StopWeather();
  });
  derive_class(w, "Env_NanoStorm", "Env_SnowStorm",
               {{"CombatIcon", "combat/tile_icon/tile_snowstorm.png"}, {"Acid", true}});
}

}  // namespace rules
