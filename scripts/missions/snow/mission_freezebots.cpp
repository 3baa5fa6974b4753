// `scripts/missions/snow/mission_freezebots`: two enemy robots to freeze,
// not kill, with a freeze tank lent to the player.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kBots("Bots");

// The 2 matches the number of robots placed by start. A robot that could not be placed has id -1,
// is not alive, and so counts as dead from the beginning.
int count_dead(World& w, const Table& self) { return 2 - alive_count(w, id_list(self, kBots)); }
// Dead robots drop out of this count even if they were frozen when they died.
int count_frozen(World& w, const Table& self) { return frozen_count(w, id_list(self, kBots)); }

void start(World& w, Table& self) {
  TableRef bots = core::new_table();
  self.set(kBots, Value(bots));
  for (int i = 0; i < 2; ++i) bots->push(Value(place_robot(w, self)));
  // The id of the tank is not kept: losing it has no direct effect on the objective, which looks
  // at the two robots alone.
  place_pawn(w, "Freeze_Tank");
}

void update_objectives(World& w, Table& self) {
  const int dead = count_dead(w, self), frozen = count_frozen(w, self);
  if (dead == 2)
    add_line(w, "Mission_FreezeBots_Obj_InGame_Both", "", "", host::OBJ_FAILED, host::REWARD_REP, 0);
  else if (dead == 1)
    add_line(w, "Mission_FreezeBots_Obj_InGame_Remain", "", "", frozen == 1 ? host::OBJ_COMPLETE : host::OBJ_STANDARD,
             host::REWARD_REP, 2, 1);
  else
    add_line(w, "Mission_FreezeBots_Obj_InGame_Both", "", "", frozen == 2 ? host::OBJ_COMPLETE : host::OBJ_STANDARD,
             host::REWARD_REP, 2);
}

Value completed(World& w, Table& self) {
  // Only frozen robots count as kept, so one frozen robot earns half whether the other is dead or
  // merely still moving. Two living robots that are not frozen earn nothing.
  return result_of_two(w, self, count_frozen(w, self), "Mission_FreezeBots_Obj_Post_Failed");
}

std::string status(World& w, const Table& self) {
  const int dead = count_dead(w, self);
  // Tested first, but it cannot hide a death, because two frozen robots means both are alive.
  if (count_frozen(w, self) == 2) return "Success";
  // One death gives this status even when the survivor is frozen, so a mission that earned half
  // its reward still reports "Dead".
  if (dead == 1) return "Dead";
  if (dead == 2) return "Failure";
  // Both robots are alive here and at least one of them is not frozen.
  return "Freed";
}

}  // namespace

void load_missions_snow_mission_freezebots(World& w) {
  // The 2, 2 of the objective goes with the two robots of start and the two charges that
  // result_of_two weighs.
  TableRef m = derive_class(w, "Mission_FreezeBots", "Mission_Infinite",
                            {{"SpawnStartMod", -2},
                             {"SpawnMod", 1},
                             {"Objectives", objective("Mission_FreezeBots_Obj", 2, 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
  def(*m, kGetCompletedStatus, [](World& w, Table& self) { return status(w, self); });
  def(*m, Key("CountDead"), [](World& w, Table& self) { return count_dead(w, self); });
  def(*m, Key("CountFrozen"), [](World& w, Table& self) { return count_frozen(w, self); });

  AddPawn(w, "Freeze_Tank",
          {{"Health", 1},
           {"MoveSpeed", 4},
           {"Image", "TankIce1"},
           {"SkillList", list_of({"Pinnacle_FreezeTank"})},
           {"SoundLocation", "/support/civilian_tank/"},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"Corpse", false},
           {"Corporate", true}});
  // The shot does no damage and does not push, so it can freeze a robot without bringing it closer
  // to death, which would cost part of the objective.
  derive_skill(w, "Pinnacle_FreezeTank", "TankDefault",
               {{"Class", ""},
                {"Icon", "weapons/mission_tankice.png"},
                {"ProjectileArt", "effects/shot_tankice"},
                {"LaunchSound", "/support/civilian_tank/fire"},
                {"Rarity", 0},
                {"Damage", 0},
                {"Push", 0},
                {"Freeze", 1},
                {"TipImage", scene({{"Unit", Point(2, 3)},
                                    {"Enemy", Point(2, 1)},
                                    {"Target", Point(2, 1)},
                                    {"CustomPawn", "Freeze_Tank"}})}});
}

}  // namespace rules
