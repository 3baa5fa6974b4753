// `scripts/missions/grass/mission_tanks`: two old tanks stand inert and
// neutral until the player phase of turn 3, then join the squad. The
// mission always keeps two ids: a tank that could not be placed is -1, and
// counts as lost in the line and the result.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Runs a mission in which two tanks have to be protected and later fight for the player. start
// places them and switches them off, and next_turn wakes the survivors in the player's third
// phase. The ids stay in kTanks for the whole battle; the objective line, the result and the event
// are all based on how many of them are alive.
const Key kTanks("Tanks");
const char* const kTank = "Archive_Tank";

int count_tanks(World& w, const Table& self) { return alive_count(w, id_list(self, kTanks)); }

// The two ids: those AddDefended placed, and -1 for a tank it could not.
TableRef two_ids(World& w, const Value& placed) {
  // Each tank keeps its slot: if only the second was placed, the result is -1 followed by its id.
  // A value that is not a table leaves both at -1 and is reported as 0 of 2.
  TableRef ids = core::make<Table>(std::initializer_list<Value>{Value(-1), Value(-1)});
  const Table* t = placed.table();
  int n = 0;
  for (int i = 1; t && i <= 2; ++i)
    if (t->get(i).is_number()) {
      ids->set(i, t->get(i));
      ++n;
    }
  if (n < 2) say(w, "Mission_Tanks: " + std::to_string(n) + " of 2 tanks placed");
  return ids;
}

// The ids have to be stored before the loop, because it reads them back from the mission to switch
// the tanks off.
void start(World& w, Table& self) {
  TableRef ids = two_ids(w, call(w, self, Key("AddDefended"), {Value(kTank), Value("satellite")}));
  self.set(kTanks, Value(ids));
  for (int id : id_list(self, kTanks)) set_powered(w, id, false);
}

void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  // The turn must match exactly, so the tanks are woken in one phase only and not again later.
  if (!g || g->GetTeamTurn() != host::TEAM_PLAYER || g->GetTurnCount() != 3) return;
  for (int id : id_list(self, kTanks)) {
    host::Board* b = w.board();
    // Skips a tank that has died or was never placed. It also guards the next line, which uses the
    // pawn without testing it.
    if (!b || !b->IsPawnAlive(id)) continue;
    b->GetPawn(id)->SetNeutral(false);
    power_on(w, id);
  }
  // Counted after the loop to choose the event: two tanks alive give `Activated`, one gives
  // `PartialActivated`, and none gives no event.
  int n = count_tanks(w, self);
  if (n == 2) call(w, self, Key("TriggerMissionEvent"), {Value("Activated")});
  if (n == 1) call(w, self, Key("TriggerMissionEvent"), {Value("PartialActivated")});
}

// Shows the number of living tanks. With one left the text is "1", the line is still open, and the
// last two values are 2 and 1; it fails only at zero.
void update_objectives(World& w, Table& self) {
  int n = count_tanks(w, self);
  add_line(w, "Mission_Tanks_Obj_InGame", std::to_string(n), "", n == 0 ? host::OBJ_FAILED : host::OBJ_STANDARD,
           host::REWARD_REP, 2, 2 - n);
}

// Turns the count into the result when the mission ends, so one surviving tank is passed on as 1
// and not as a plain failure.
Value completed(World& w, Table& self) {
  return result_of_two(w, self, count_tanks(w, self), "Mission_Tanks_Obj_Damaged");
}

}  // namespace

void load_missions_grass_mission_tanks(World& w) {
  TableRef m = derive_class(w, "Mission_Tanks", "Mission_Infinite",
                            {{"Count", 2},
                             {"MapTags", list_of({"satellite"})},
                             {"Objectives", objective("Mission_Tanks_Obj", 2, 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
  def(*m, Key("CountTanks"), [](World& w, Table& self) { return count_tanks(w, self); });

  // A dead tank leaves no corpse, and it starts out neutral. next_turn has to lift that state as
  // well as switch on the power before the tank can serve the player.
  AddPawn(w, kTank,
          {{"Health", 1},
           {"MoveSpeed", 4},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"Image", "SmallTank1"},
           {"SkillList", list_of({"Deploy_TankShot"})},
           {"Neutral", true},
           {"Corpse", false},
           {"Corporate", false},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"SoundLocation", "/support/civilian_tank/"},
           {"PilotDesc", "Archive Inc \nOld Earth Tank"}});
}

}  // namespace rules
