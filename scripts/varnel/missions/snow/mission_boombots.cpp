// `scripts/varnel/missions/snow/mission_boombots`: four robots that explode
// when they die, two of them placed frozen, to be destroyed.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Places the robots at mission start, keeps their unit ids in a list on the mission table and
// works out the score from that list whenever it is asked for. The in-game line and the final
// result both fetch the count through the GetDestroyedCount hook, so no running total has to be
// kept in step with deaths. StartMission must run before either, as it fills the list they depend
// on.
const Key kBoomBots("BoomBots"), kRobotStart("RobotStart"), kGetDestroyedCount("GetDestroyedCount");

constexpr int kFrozenBots = 2, kAllBots = 4;

void start(World& w, Table& self) {
  // A fresh list for this start, so ids do not pile up in the empty default the class carries.
  TableRef bots = core::new_table();
  self.set(kBoomBots, Value(bots));
  const Value types = list_of({"Snowtank1_Boom", "Snowlaser1_Boom", "Snowart1_Boom"});
  const int thawed = int_field(self, kRobotStart);
  // With RobotStart 2 the loop runs i = 0 to 3: bots 0 and 1 enter awake, bots 2 and 3 meet i >=
  // thawed and enter frozen. Four draws from three types repeat at least one type.
  for (int i = 0; i < thawed + kFrozenBots; ++i) {
    Value type = random_element(w, *types.table());
    // A bot that found no tile is left out rather than counted as destroyed.
    int id = place_pawn(w, std::string(type.text()), std::nullopt, i >= thawed);
    if (id != host::kNoUnit) bots->push(Value(id));
  }
}

// Listed bots less the living ones: four listed with one still alive gives 3.
int destroyed(World& w, const Table& self) {
  std::vector<int> ids = id_list(self, kBoomBots);
  return static_cast<int>(ids.size()) - alive_count(w, ids);
}

void update_objectives(World& w, Table& self) {
  const int n = call(w, self, kGetDestroyedCount).integer();
  add_line(w, "Mission_BoomBots_Obj_InGame", std::to_string(n), "",
           n >= kAllBots ? host::OBJ_COMPLETE : host::OBJ_STANDARD, host::REWARD_REP, 2);
}

Value completed(World& w, Table& self) {
  const int n = call(w, self, kGetDestroyedCount).integer();
  if (n >= kAllBots) return objective_done(w, self);
  // Short of four, a count of 2 or 3 still earns 1, while 0 or 1 earns 0.
  return Value(core::make<host::Objective>("Mission_BoomBots_Obj_PostGame", std::to_string(n), "", n >= 2 ? 1 : 0, 2));
}

}  // namespace

void load_varnel_missions_snow_mission_boombots(World& w) {
  const struct {
    const char* name;
    const char* base;
    const char* image;
  } bots[] = {{"Snowtank1_Boom", "Snowtank1", "bombtank1"},
              {"Snowlaser1_Boom", "Snowlaser1", "bomblaser1"},
              {"Snowart1_Boom", "Snowart1", "bombart1"}};
  for (const auto& b : bots) derive_pawn(w, b.name, b.base, {{"Image", b.image}, {"Explodes", true}});

  TableRef m = derive_class(w, "Mission_BoomBots", "Mission_Auto",
                            {{"RobotStart", 2},
                             {"SpawnStartMod", -1},
                             {"Objectives", objective("Mission_BoomBots_Obj", 2, 2)},
                             {"UseBonus", false},
                             {"BoomBots", Value(core::new_table())}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kGetDestroyedCount, [](World& w, Table& self) { return destroyed(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
}

}  // namespace rules
