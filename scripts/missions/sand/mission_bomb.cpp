// `scripts/missions/sand/mission_bomb`: defend two prototype bombs placed
// apart on the map's satellite zone.
#include "scripts/global/pawn.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kBombs("Bombs"), kCountBombs("CountBombs");

// The two bomb ids. When the zone could not take both, the missing ones
// read -1, so the count, the line and the result always see two ids.
void start(World& w, Table& self) {
  // A result that is not a table leaves `ids` empty, and the padding below then fills both places.
  Value placed = call(w, self, Key("AddDefended"), {Value("ProtoBomb")});
  TableRef ids = core::new_table();
  if (const Table* t = placed.table())
    for (const Value& id : t->list()) ids->push(id);
  if (ids->length() < 2) say(w, "Mission_Bomb: fewer than two bombs were placed");
  while (ids->length() < 2) ids->push(Value(host::kNoUnit));
  self.set(kBombs, Value(ids));
}

// Reads the stored ids afresh on each call and keeps no tally, so a lost bomb shows up at the next
// call.
int count_bombs(World& w, Table& self) {
  int n = 0;
  for (const Value& id : entries(self, kBombs))
    if (pawn_alive(w, id)) ++n;
  return n;
}

}  // namespace

void load_missions_sand_mission_bomb(World& w) {
  // The number two recurs in the padding of `start`, in the objective, in the objective line and
  // in the `alive >= 2` test, so a different number of bombs has to be changed in all of them.
  TableRef m = derive_class(w, "Mission_Bomb", "Mission_Infinite",
                            {{"Count", 2},
                             {"MapTags", list_of({"satellite"})},
                             {"Objectives", objective("Mission_Bomb_Obj", 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kCountBombs, [](World& w, Table& self) { return count_bombs(w, self); });
  // One lost bomb leaves the line standard and passes 2 - 1 = 1 as the last argument; only the
  // loss of both turns it to failed.
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    int alive = call(w, self, kCountBombs).integer();
    add_line(w, "Mission_Bomb_Obj_InGame", num_text(alive), "", alive == 0 ? host::OBJ_FAILED : host::OBJ_STANDARD,
             host::REWARD_REP, 2, 2 - alive);
  });
  // Two living bombs return the objective unchanged, one swaps in a separate objective built with
  // 1 and 2, and none returns the original marked as failed.
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    int alive = call(w, self, kCountBombs).integer();
    if (alive >= 2) return self.get(kObjectives.str());
    if (alive == 1) return objective("Mission_Bomb_Obj_Failed", 1, 2);
    return failed(self.get(kObjectives.str()));
  });

  // The name has to match the one `start` hands to AddDefended.
  derive_pawn(w, "ProtoBomb", "Pawn",
              {{"Health", 1},
               {"MoveSpeed", 0},
               {"Image", "bomb1"},
               {"DefaultTeam", host::TEAM_PLAYER},
               {"Neutral", true},
               {"Corpse", false},
               {"IgnoreFire", true},
               {"IsPortrait", false},
               {"Explodes", true}});
}

}  // namespace rules
