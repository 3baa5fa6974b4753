// `scripts/missions/snow/mission_reactivation`: robots and Vek stand frozen
// on the right of the board and thaw two at a time at each enemy phase. No
// Vek comes after the start.
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kEnemies("Enemies"), kBotsCount("BotsCount"), kVekCount("VekCount");

void start(World& w, Table& self) {
  TableRef candidates = free_tiles(w, 3, 7, 0, 7);
  if (difficulty(w) == host::DIFF_UNFAIR) self.set(kVekCount, Value(int_field(self, kVekCount) + 1));
  TableRef enemies = core::new_table();
  self.set(kEnemies, Value(enemies));
  const int bots = int_field(self, kBotsCount);
  const int total = bots + int_field(self, kVekCount);
  for (int i = 1; i <= total && candidates->length() > 0; ++i) {
    Value type = i <= bots ? call(w, self, kNextRobot, {Value(true)}) : call(w, self, kNextPawn, {Value(), Value(true)});
    Point tile = random_removal(w, *candidates).point();
    if (!type.is_text()) {
      say(w, "Mission_Reactivation: the spawner gave no pawn type");
      continue;
    }
    int id = place_pawn(w, std::string(type.text()), tile, true);
    if (id != host::kNoUnit) enemies->push(Value(id));
  }
}

void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  host::Board* b = w.board();
  if (!g || !b || g->GetTeamTurn() != host::TEAM_ENEMY) return;
  TableRef enemies = own_list(self, kEnemies);
  int thawed = 0;
  while (thawed < 2 && enemies->length() > 0) {
    int id = random_removal(w, *enemies).integer();
    host::Unit* u = b->IsPawnAlive(id) ? b->GetPawn(id) : nullptr;
    if (!u || !u->IsFrozen()) continue;
    u->SetFrozen(false);
    ++thawed;
  }
  // Not before the player has had a turn: the line speaks of units waking.
  if (thawed > 0 && g->GetTurnCount() >= 1) voice(w, "Mission_Reactivation_Thawed");
}

}  // namespace

void load_missions_snow_mission_reactivation(World& w) {
  TableRef m = derive_class(
      w, "Mission_Reactivation", "Mission",
      {{"UseBonus", true},
       {"SpawnStart", 0},
       {"SpawnStart_Easy", 0},
       {"SpawnStart_Unfair", 0},
       {"BotsCount", 3},
       {"VekCount", 4},
       {"BonusPool", list_of({BONUS_KILL_FIVE, BONUS_GRID, BONUS_MECHS, BONUS_DEBRIS, BONUS_SELFDAMAGE})}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
}

}  // namespace rules
