// `scripts/missions/sand/mission_force`: bring down two mountains. A few
// mountains start cracked, and the only bonus is the kill count.
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kMountains("Mountains"), kMountainsGoal("MountainsGoal");
constexpr int kPreDamaged = 3;

// Compares with at least, so mountains beyond the goal do no harm. The end of battle, the
// objective and the status all rest on this one test.
bool goal_met(const Table& self) { return int_field(self, kMountains) >= int_field(self, kMountainsGoal); }

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Force:StartMission");
  if (!b) return;
  // `tile_list` accepts a script table or a host point list and turns anything else into an empty
  // list, in which case no mountain is hit.
  TableRef mountains = tile_list(w, call(w, self, Key("GetTerrainList"), {Value(host::TERRAIN_MOUNTAIN)}), "GetTerrainList");
  // A map with two mountains gets two hits, not three.
  for (int i = 0; i < kPreDamaged && mountains->length() > 0; ++i) {
    host::SpaceDamageFields hit;
    // The chosen tile leaves the list, so no mountain is drawn twice and each takes just one point
    // of damage.
    hit.loc = random_removal(w, *mountains).point();
    hit.iDamage = 1;
    b->DamageSpace(w, hit);
  }
}

}  // namespace

void load_missions_sand_mission_force(World& w) {
  TableRef m = derive_class(w, "Mission_Force", "Mission_Infinite",
                            {{"MapTags", list_of({"mountain"})},
                             {"Objectives", list_of({objective("Mission_Force_Obj", 1)})},
                             {"Mountains", 0},
                             {"MountainsGoal", 2},
                             {"UseBonus", false}});
  // Ignores its argument and sets the bonus list outright, so no other bonus is drawn.
  def(*m, kPrepBonus, [](World&, Table& self, Value) { self.set(kBonusObjs, list_of({BONUS_KILL_FIVE})); });
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  // The reminder is asked for on the player's third turn, and only while the goal is still open.
  def(*m, kNextTurn, [](World& w, Table& self) {
    host::Game* g = w.game();
    if (g && g->GetTeamTurn() == host::TEAM_PLAYER && g->GetTurnCount() == 3 && !goal_met(self))
      call_hook(w, "PrepareVoiceEvent", {Value("Mission_Force_Reminder")});
  });
  // Adds the reported events to a running total, so the sum is right only as long as each
  // destroyed mountain is reported to a single update.
  def(*m, kUpdateMission, [](World& w, Table& self) {
    if (host::Game* g = game(w, "Mission_Force:UpdateMission"))
      self.set(kMountains, Value(int_field(self, kMountains) + g->GetEventCount(host::EVENT_MOUNTAIN_DESTROYED)));
  });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    add_line(w, "Mission_Force_Obj_InGame", num_text(int_field(self, kMountains)), "",
             goal_met(self) ? host::OBJ_COMPLETE : host::OBJ_STANDARD);
  });
  // Holds the battle open until the goal is met.
  def(*m, Key("IsEndBlocked"), [](World&, Table& self) { return !goal_met(self); });
  def(*m, kGetCompletedObjectives, [](World&, Table& self) {
    Value o = objective_at(self, 1);
    return list_of({goal_met(self) ? o : failed(o)});
  });
  // Meeting the goal is a success whatever the kill bonus says. The bonus is consulted only after
  // a miss, where it separates "MountainsAlive" from plain "Failure".
  def(*m, kGetCompletedStatus, [](World& w, Table& self) {
    if (goal_met(self)) return std::string("Success");
    int kill = call(w, self, kGetBonusStatus, {Value(BONUS_KILL_FIVE), Value(true)}).integer();
    return std::string(kill == host::OBJ_COMPLETE ? "MountainsAlive" : "Failure");
  });
}

}  // namespace rules
