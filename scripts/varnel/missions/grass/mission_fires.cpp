// `scripts/varnel/missions/grass/mission_fires`: road tiles are planted
// with forest at the start; the mission wants at least `GoalFires` tiles
// burning at the end, and pays half for fewer.
#include <algorithm>

#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Plants forest on random road tiles, then counts burning tiles for the objective line and the
// payout. Both go through the GetFireCount entry of the mission table, so they share one way of
// counting and follow it if a derived mission replaces it. Nothing is remembered between calls:
// the count is a fresh scan of the board.
const Key kFireCount("FireCount"), kGoalFires("GoalFires"), kGetFireCount("GetFireCount"), kGetReward("GetReward");

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_ForestFire");
  if (!b) return;
  TableRef roads = core::new_table();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (b->IsTerrain({x, y}, host::TERRAIN_ROAD)) roads->push(Value(Point(x, y)));
  // Caps the number to plant at the roads available. With 16 wanted and 10 roads it becomes 10, so
  // the loop below never draws from an empty list.
  if (int_field(self, kFireCount) > roads->length()) self.set(kFireCount, Value(roads->length()));
  // Each draw removes its tile from the list, so no road is planted twice; a negative FireCount
  // plants none.
  for (int i = std::max(0, int_field(self, kFireCount)); i > 0; --i)
    b->SetTerrain(random_removal(w, *roads).point(), host::TERRAIN_FOREST);
}

int fire_count(World& w) {
  host::Board* b = board(w, "GetFireCount");
  int n = 0;
  // Without a board the loop does not start and the count is 0.
  for (int x = 0; b && x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (b->IsFire({x, y})) ++n;
  return n;
}

int reward(const Table& self, int fires) {
  // With a goal of 8, 8 or more fires give 2, 4 to 7 give 1, and fewer than 4 give 0.
  if (fires >= int_field(self, kGoalFires)) return 2;
  return fires < 4 ? 0 : 1;
}

void update_objectives(World& w, Table& self) {
  const int fires = call(w, self, kGetFireCount).integer();
  add_line(w, "Mission_ForestFire_Obj_InGame", std::to_string(fires), "",
           fires >= int_field(self, kGoalFires) ? host::OBJ_COMPLETE : host::OBJ_STANDARD, host::REWARD_REP, 2);
}

Value completed(World& w, Table& self) {
  const int fires = call(w, self, kGetFireCount).integer();
  if (fires >= int_field(self, kGoalFires)) return objective_done(w, self);
  const int earned = call(w, self, kGetReward, {Value(fires)}).integer();
  return Value(core::make<host::Objective>("Mission_ForestFire_Obj_PostGame", std::to_string(fires), "", earned, 2));
}

}  // namespace

void load_varnel_missions_grass_mission_fires(World& w) {
  // FireCount is the number of forests to plant, not of fires; GoalFires is the number that must
  // burn.
  TableRef m = derive_class(w, "Mission_ForestFire", "Mission_Infinite",
                            {{"FireCount", 16},
                             {"GoalFires", 8},
                             {"Objectives", objective("Mission_ForestFire_Obj", 2, 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kGetFireCount, [](World& w, Table&) { return fire_count(w); });
  def(*m, kGetReward, [](World&, Table& self, int fires) { return reward(self, fires); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
}

}  // namespace rules
