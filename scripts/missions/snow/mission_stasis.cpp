// `scripts/missions/snow/mission_stasis`: two frozen robots in the middle
// of the board, which the Vek must not be left to free; only the bonus
// objective counts.
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kBots("Bots");

void start(World& w, Table& self) {
  TableRef candidates = free_tiles(w, 3, 6, 1, 6);
  TableRef bots = core::new_table();
  self.set(kBots, Value(bots));
  if (candidates->length() < 2) {
    say(w, "Didn't find locations for stasis bots");
    return;
  }
  // Families drawn here, not through the spawner: repeats are allowed.
  TableRef families = core::make<Table>(std::initializer_list<Value>{Value("Snowtank"), Value("Snowlaser"), Value("Snowart")});
  const bool late = GetSector(w) > 2;
  for (const char* tier : {late ? "2" : "1", "2"}) {
    std::string type = random_element(w, *families).to_string() + tier;
    int id = place_pawn(w, type, random_removal(w, *candidates).point(), true);
    if (id == host::kNoUnit) continue;
    bots->push(Value(id));
    if (host::Unit* u = unit_of(w, id)) u->SetMissionCritical(true);
  }
}

}  // namespace

void load_missions_snow_mission_stasis(World& w) {
  TableRef m = derive_class(w, "Mission_Stasis", "Mission_Infinite", {{"SpawnMod", -1}, {"UseBonus", true}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kUpdateMission, [](World&, Table&) {});
}

}  // namespace rules
