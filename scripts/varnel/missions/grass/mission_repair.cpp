// `scripts/varnel/missions/grass/mission_repair`: the mine base laying
// repair platforms; the mechs start nearly broken and should take three of
// them. Pickups are counted from the host's events, so an undone move that
// took a platform takes its pickup back.
#include <algorithm>

#include "scripts/battle_bounds.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Weakens the mechs at deployment, then keeps a running total of platform pickups in
// RepairPickups. The update step changes that total from the host's event counts; the objective
// line and the final result just read it. A tutorial hint on the player's first turn points at one
// of the platforms in MineLocations, a list this code reads but does not fill.
const Key kRepairPickups("RepairPickups"), kMineLocations("MineLocations");

constexpr int kGoal = 3;

void start_deployment(World& w) {
  host::Board* b = board(w, "Mission_Repair");
  if (!b) return;
  // Covers just the mech team; enemies and other units keep their health.
  for (int id : b->GetPawns(host::TEAM_MECH))
    if (host::Unit* u = b->GetPawn(id)) u->SetHealth(1);
}

void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  host::Board* b = w.board();
  if (!g || !b || g->GetTurnCount() != 1 || g->GetTeamTurn() != host::TEAM_PLAYER) return;
  for (const Value& tile : entries(self, kMineLocations))
    if (tile.is_point() && !b->IsPawnSpace(tile.point())) {
      g->AddTutorial("Tutorial_RepairPlatforms", tile.point());
      return;
    }
}

void update(World& w, Table& self) {
  host::Game* g = w.game();
  if (!g) return;
  // The first count is widened so that the subtraction is done in long long and may go below zero.
  // One pickup gives +1, one undo gives -1, and one of each cancels out to 0, which leaves the
  // total untouched.
  const long long change =
      static_cast<long long>(g->GetEventCount(host::EVENT_REPAIR_PICKUP)) - g->GetEventCount(host::EVENT_REPAIR_UNDO);
  if (change == 0) return;
  // An undo never takes back more than was picked up: the count stays at 0 or above.
  count_up(w, self, kRepairPickups, change);
}

void update_objectives(World& w, Table& self) {
  const int pickups = int_field(self, kRepairPickups);
  add_line(w, "Mission_Repair_Obj_InGame", std::to_string(pickups), "",
           pickups >= kGoal ? host::OBJ_COMPLETE : host::OBJ_STANDARD, host::REWARD_REP, 1);
}

Value completed(World& w, Table& self) {
  const int pickups = int_field(self, kRepairPickups);
  if (pickups >= kGoal) return objective_done(w, self);
  // There is no part payment: 2 pickups of the 3 wanted still earn 0 of 1.
  return Value(core::make<host::Objective>("Mission_Repair_Obj_PostGame", std::to_string(pickups), "", 0, 1));
}

}  // namespace

void load_varnel_missions_grass_mission_repair(World& w) {
  derive_class(w, "Env_RepairMission", "Env_Null", {{"CombatIcon", "combat/tile_icon/tile_repairs.png"}});
  // RepairPickups starts at 0 here, and update() is the only step in this code that changes it
  // afterwards. MineType replaces the item that the mine base lays.
  TableRef m = derive_class(w, "Mission_Repair", "Mission_MineBase",
                            {{"MineType", "Item_Repair_Mine"},
                             {"SpawnStartMod", 0},
                             {"Objectives", objective("Mission_Repair_Obj", 1, 1)},
                             {"UseBonus", true},
                             {"BonusPool", list_of({BONUS_GRID, BONUS_KILL_FIVE, BONUS_PACIFIST})},
                             {"Environment", "Env_RepairMission"},
                             {"RepairPickups", 0}});
  def(*m, kStartDeployment, [](World& w, Table&) { start_deployment(w); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  def(*m, kUpdateMission, [](World& w, Table& self) { update(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
}

}  // namespace rules
