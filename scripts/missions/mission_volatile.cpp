// `scripts/missions/mission_volatile`: `Mission_Volatile`, a Vek that
// explodes on death and must not be killed, and its pawn type. Whether it
// died is read from the board on every update.
#include <string>

#include "host/objective.h"
#include "host/pawn_factory.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Registers an enemy pawn type with Explodes set and a mission class built on Mission_Auto, then
// fills in the hooks that the base mission wrappers call. The start hook spawns the pawn and keeps
// its id in Target, and the update hook turns that id into the TargetDied flag. The objective line
// and the final result both read the flag, so they are as fresh as the last update. Mission_Auto
// has to be registered before the loader runs.
const Key kTarget("Target"), kTargetDied("TargetDied"), kPawnFactory("PAWN_FACTORY");

void start_volatile(World& w, Table& self) {
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  host::Board* b = board(w, "Mission_Volatile");
  if (!factory || !b) return;
  core::Ref<host::Unit> vek = factory->CreatePawn(w, "GlowingScorpion");
  if (!vek) return;
  int id = b->SpawnPawn(w, *vek);
  self.set(kTarget, Value(id));
  // The unit is looked up again by id, so a spawn that left no live pawn is passed over.
  if (b->IsPawnAlive(id))
    if (host::Unit* u = b->GetPawn(id))
      u->SetMissionCritical(true);
}

void volatile_next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  host::Board* b = w.board();
  // Only the player's first turn shows the tutorial tip.
  if (!g || !b || g->GetTeamTurn() != host::TEAM_PLAYER || g->GetTurnCount() != 1) return;
  Point tile = b->GetPawnSpace(int_field(self, kTarget));
  g->AddTutorial("Tutorial_VolatileVek", tile);
}

bool died(const Table& self) { return self.get(kTargetDied.str()).truthy(); }

}  // namespace

void load_missions_mission_volatile(World& w) {
  AddPawn(w, "GlowingScorpion",
          {{"Health", 4}, {"Image", "scorpion"}, {"ImageOffset", 3}, {"MoveSpeed", 3},
           {"SkillList", list_of({Value("ScorpionAtk1")})}, {"SoundLocation", "/enemy/scorpion_soldier_1/"},
           {"DefaultTeam", host::TEAM_ENEMY}, {"Explodes", true}});

  // With UseBonus false, PrepBonus empties BonusObjs and draws nothing.
  TableRef mission = New(w, TableRef(w.global_table("Mission_Auto")),
                         core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                             {kObjectives, Value(core::make<host::Objective>("Mission_Volatile_PreGame", 1))},
                             {kTarget, Value(host::kNoUnit)},
                             {kTargetDied, Value(false)},
                             {kUseBonus, Value(false)},
                             {kSpawnStartMod, Value(-1)},
                         }));
  def(*mission, kStartMission, [](World& w, Table& self) { start_volatile(w, self); });
  def(*mission, kNextTurn, [](World& w, Table& self) { volatile_next_turn(w, self); });
  def(*mission, kUpdateMission, [](World& w, Table& self) {
    host::Board* b = w.board();
    // Only a live unit on a present board counts as surviving, so a missing board reads as a
    // death.
    self.set(kTargetDied, Value(!(b && b->IsPawnAlive(int_field(self, kTarget)))));
  });
  def(*mission, kUpdateObjectives, [](World& w, Table& self) {
    host::ObjectiveLine line;
    line.id = "Mission_Volatile_InGame";
    line.status = died(self) ? host::OBJ_FAILED : host::OBJ_STANDARD;
    if (host::Game* g = game(w, "Mission_Volatile")) g->AddObjective(line);
  });
  def(*mission, kGetCompletedObjectives, [](World&, Table& self) {
    // A dead target yields the Failed() form; otherwise the stored objective is returned
    // unchanged.
    Value objectives = self.get(kObjectives.str());
    auto* o = objectives.as<host::Objective>();
    return died(self) && o ? Value(o->Failed()) : objectives;
  });
  w.set_global("Mission_Volatile", Value(mission));
}

}  // namespace rules
