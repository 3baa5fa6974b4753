// `scripts/missions/snow/mission_snowbattle`: a plain battle with robots
// among the Vek, one of them frozen.
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

void load_missions_snow_mission_snowbattle(World& w) {
  TableRef m = derive_class(w, "Mission_SnowBattle", "Mission_Auto",
                            {{"RobotStart", 2}, {"SpawnStartMod", -2}, {"UseBonus", true}});
  def(*m, kStartMission, [](World& w, Table& self) {
    for (int i = 0; i < int_field(self, Key("RobotStart")); ++i) place_robot(w, self);
    place_robot(w, self, std::nullopt, true);
  });
}

}  // namespace rules
