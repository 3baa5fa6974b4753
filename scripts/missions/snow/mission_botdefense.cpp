// `scripts/missions/snow/mission_botdefense`: two mine-laying robots fight
// for the player; each one lost costs half the reward.
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kBots("Bots");

// Works from the stored ids, so a robot that was never placed (id -1) counts the same as one that
// has died.
int count_bots(World& w, const Table& self) { return alive_count(w, id_list(self, kBots)); }

void start(World& w, Table& self) {
  TableRef bots = core::new_table();
  self.set(kBots, Value(bots));
  for (int i = 0; i < int_field(self, Key("RobotStart")); ++i) {
    int id = place_pawn(w, "Snowmine1");
    bots->push(Value(id));
    // A failed placement leaves -1 in the list, and unit_of then gives null, so only a robot that
    // really stands on the board changes sides.
    if (host::Unit* u = unit_of(w, id)) u->SetTeam(host::TEAM_PLAYER);
  }
}

void update_objectives(World& w, Table& self) {
  // The last number of each line is how many robots are gone: 0 with two alive, 1 with one alive,
  // 2 with none.
  switch (count_bots(w, self)) {
    case 2: add_line(w, "Mission_BotDefense_Obj", "", "", host::OBJ_STANDARD, host::REWARD_REP, 2, 0); break;
    case 1: add_line(w, "Mission_BotDefense_Obj_InGame_Fail", "", "", host::OBJ_STANDARD, host::REWARD_REP, 2, 1); break;
    default: add_line(w, "Mission_BotDefense_Obj", "", "", host::OBJ_FAILED, host::REWARD_REP, 2, 2);
  }
}

Value completed(World& w, Table& self) {
  // Two robots alive earn the whole objective, one earns the Post_Fail objective worth 1 of 2, and
  // none gives the objective failed.
  return result_of_two(w, self, count_bots(w, self), "Mission_BotDefense_Obj_Post_Fail");
}

}  // namespace

void load_missions_snow_mission_botdefense(World& w) {
  // RobotStart has to stay in step with the cases of update_objectives: with 3 robots alive, the
  // switch would reach its default and show the objective as failed.
  TableRef m = derive_class(w, "Mission_BotDefense", "Mission_Infinite",
                            {{"RobotStart", 2},
                             {"Objectives", objective("Mission_BotDefense_Obj", 2, 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
  def(*m, Key("CountBots"), [](World& w, Table& self) { return count_bots(w, self); });
}

}  // namespace rules
