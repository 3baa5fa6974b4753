// `scripts/missions/snow/mission_factory`: two factory buildings to keep
// undamaged; each turn one of them launches a robot, which lands switched
// off and wakes at the next enemy phase. A damaged factory launches
// nothing; the other takes its turn.
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kCriticals("Criticals"), kNewPoints("NewPoints"), kNewPawns("NewPawns");
const Key kFlyingSpawns("FlyingSpawns"), kUpdateDescriptions("UpdateDescriptions");
const Key kGetDamagedCount("GetDamagedCount");

// The factory whose turn it is, or the other when that one is damaged.
std::optional<Point> launcher(World& w, const Table& self) {
  host::Board* b = w.board();
  std::vector<Value> factories = entries(self, kCriticals);
  if (!b || factories.size() < 2) return std::nullopt;
  // The parity of the turn picks which factory is tried first: turn 3 gives i = 1, so the order is
  // factories[1], then factories[0]; turn 4 gives the reverse.
  size_t i = static_cast<size_t>(turn_count(w) % 2);
  for (size_t k : {i, 1 - i}) {
    const Value& f = factories[k];
    if (f.is_point() && !b->IsDamaged(f.point())) return f.point();
  }
  return std::nullopt;
}

void update_spawning(World& w, Table& self) {
  call(w, self, kSpawnPawns, {call(w, self, kGetSpawnCount)});
  // The ordinary spawns above still happen on the final turn, but no robot is launched, and the
  // lists of the turn before are left as they are.
  if (call(w, self, kIsFinalTurn).truthy()) return;
  TableRef points = core::new_table();
  // Both lists start afresh each turn, so a landing tile where no robot was ever found is not
  // searched again later.
  self.set(kNewPoints, Value(points));
  self.set(kNewPawns, Value(core::new_table()));
  std::optional<Point> from = launcher(w, self);
  // Empty when both factories are damaged, when fewer than two are listed, or without a board; the
  // turn then passes without voice line or launch.
  if (!from) return;
  voice(w, "Mission_Factory_Spawning");
  TableRef info = core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
      {"image", "effects/shotup_robot.png"}, {"launch", "/props/factory_launch"}, {"impact", "/impact/generic/mech"}});
  Value robot = call(w, self, Key("NextRobotName"));
  if (!robot.is_text()) {
    say(w, "Mission_Factory: the spawner gave no robot");
    return;
  }
  Value landed = call(w, self, kFlyingSpawns, {Value(*from), Value(1), robot, Value(info), Value()});
  // What is kept here is where the robot will land, not its id. update_mission looks at these
  // tiles until a pawn stands there and only then learns the id.
  for (const Value& t : tile_list(w, landed, "FlyingSpawns")->list()) points->push(t);
}

void update_mission(World& w, Table& self) {
  host::Board* b = w.board();
  TableRef points = own_list(self, kNewPoints);
  for (int i = 1; b && i <= points->length(); ++i) {
    Value t = points->get(i);
    host::Unit* u = t.is_point() ? b->GetPawn(t.point()) : nullptr;
    // Nobody has landed here yet, so the tile stays in the list for the next call.
    if (!u) continue;
    own_list(self, kNewPawns)->push(Value(u->GetId()));
    set_powered(w, u->GetId(), false);
    points->remove(i);
    // Leaving right after the removal keeps the loop from walking a list that has just shifted.
    // Each call therefore handles at most one landed robot, and a call that does so skips the
    // description update below.
    return;
  }
  call(w, self, kUpdateDescriptions);
}

void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  if (!g || g->GetTeamTurn() != host::TEAM_ENEMY) return;
  // Ids of robots destroyed while switched off do no harm, since power_on passes over units that
  // are not alive.
  for (int id : id_list(self, kNewPawns)) power_on(w, id);
  // Forgetting the ids means each robot is woken, with its sound, once and not at every enemy
  // phase.
  self.set(kNewPawns, Value(core::new_table()));
}

Value completed(World& w, Table& self) {
  // Turns damaged factories into kept ones: 0 damaged gives 2 and the full objective, 1 damaged
  // gives half under the same text id, 2 damaged gives the failed objective.
  return result_of_two(w, self, 2 - call(w, self, kGetDamagedCount).integer(), objective_id(w, self));
}

}  // namespace

void load_missions_snow_mission_factory(World& w) {
  TableRef m = derive_class(w, "Mission_Factory", "Mission_Critical",
                            {{"Image", "str_timelab1"},
                             {"FlavorBase", "Mission_Factory"},
                             {"Objectives", objective("Mission_Factory_Objective", 2, 2)},
                             {"SpawnMod", -1},
                             {"NewPoints", list_of({})},
                             {"NewPawns", list_of({})},
                             {"UseBonus", false},
                             {"Reward", host::REWARD_REP}});
  def(*m, Key("UpdateSpawning"), [](World& w, Table& self) { update_spawning(w, self); });
  def(*m, kUpdateMission, [](World& w, Table& self) { update_mission(w, self); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
}

}  // namespace rules
