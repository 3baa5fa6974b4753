// `scripts/missions/snow/mission_freezebldg`: every building starts frozen;
// thaw five of them.
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kBuildings("Buildings");
// Both the line shown in play and the final result compare against this, so the two agree.
constexpr int kToThaw = 5;

// Tiles of the list that no longer report frozen, whatever stands there now.
int count_thawed(World& w, const Table& self) {
  // Without a board nothing counts as thawed, and the mission would then read as failed.
  host::Board* b = w.board();
  int n = 0;
  for (const Value& t : entries(self, kBuildings))
    if (b && t.is_point() && !b->IsFrozen(t.point())) ++n;
  return n;
}

void start(World& w, Table& self) {
  TableRef tiles = core::new_table();
  self.set(kBuildings, Value(tiles));
  host::Board* b = board(w, "Mission_FreezeBldg:StartMission");
  if (!b) return;
  for (Point p : b->GetBuildings()) {
    // This list fixes which tiles are counted for the whole mission; count_thawed never asks the
    // board for its buildings again.
    tiles->push(Value(p));
    b->SetFrozen(p, true);
  }
}

}  // namespace

void load_missions_snow_mission_freezebldg(World& w) {
  TableRef m = derive_class(w, "Mission_FreezeBldg", "Mission_Infinite",
                            {{"Objectives", objective("Mission_FreezeBldg_Obj", 1, 1)},
                             {"MapVetoes", list_of({"any10"})},
                             {"BlockEasy", true}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    // Counted anew at each update, so a building that freezes again lowers the number and can turn
    // a complete line back to standard.
    int n = count_thawed(w, self);
    add_line(w, sized(w, "Mission_FreezeBldg_Obj_InGame"), std::to_string(n), "",
             n >= kToThaw ? host::OBJ_COMPLETE : host::OBJ_STANDARD, -1, 0);
  });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    // There is no partial result: 4 thawed tiles fail the objective, 5 complete it.
    return count_thawed(w, self) >= kToThaw ? objective_done(w, self) : objective_failed(w, self);
  });
  def(*m, Key("CountThawed"), [](World& w, Table& self) { return count_thawed(w, self); });
}

}  // namespace rules
