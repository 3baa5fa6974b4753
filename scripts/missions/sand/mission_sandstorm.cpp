// `scripts/missions/sand/mission_sandstorm`: a band of smoke sweeps the
// board two columns per strike from the right edge, turning sand to road
// where it stands and laying sand where it has passed.
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kRow("Row");
constexpr int kDunes = 12;

void start(World& w) {
  host::Board* b = board(w, "Env_Sandstorm:Start");
  if (!b) return;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (b->IsTerrain({x, y}, host::TERRAIN_SAND)) b->SetTerrain({x, y}, host::TERRAIN_ROAD);
  b->RandomizeTerrain(w, host::TERRAIN_SAND, kDunes);
}

// Two passes over the columns Row and Row - 1; every terrain test reads the
// board as it is before the effect plays. The storm is over once its row
// has left the board.
void sweep(World& w, Table& self) {
  host::Board* b = board(w, "Env_Sandstorm:ApplyEffect");
  if (!b || int_field(self, kRow) < 0) return;
  auto fx = core::make<host::SkillEffect>();
  fx->AddBoardShake(1);
  for (int pass = 0; pass < 2; ++pass) {
    int x = int_field(self, kRow);
    if (x < 0) break;
    for (int y = 0; x < 8 && y < 8; ++y) {
      host::SpaceDamageFields band;
      band.loc = {x, y};
      band.iSmoke = host::EFFECT_CREATE;
      if (b->IsTerrain(band.loc, host::TERRAIN_SAND)) band.iTerrain = host::TERRAIN_ROAD;
      fx->AddDamage(band);
      if (x >= 7) continue;
      host::SpaceDamageFields behind;
      behind.loc = {x + 1, y};
      behind.iSmoke = host::EFFECT_REMOVE;
      if (b->IsTerrain(behind.loc, host::TERRAIN_ROAD) || b->IsTerrain(behind.loc, host::TERRAIN_WATER))
        behind.iTerrain = host::TERRAIN_SAND;
      fx->AddDamage(behind);
    }
    fx->AddDelay(1);
    self.set(kRow, Value(x - 1));
  }
  b->AddEffect(*fx);
}

}  // namespace

void load_missions_sand_mission_sandstorm(World& w) {
  TableRef env = derive_class(w, "Env_Sandstorm", "Environment",
                              {{"Name", "Sandstorm"},
                               {"Text", "All DUNES will turn to SMOKE, all SMOKE will be removed."},
                               {"StratText", "SANDSTORM"},
                               {"Row", 7}});
  def(*env, kStart, [](World& w, Table&) { start(w); });
  def(*env, kIsEffect, [](World&, Table& self) { return int_field(self, kRow) >= 0; });
  def(*env, kApplyEffect, [](World& w, Table& self) {
    sweep(w, self);
    return false;
  });

  derive_class(w, "Mission_Sandstorm", "Mission_Infinite", {{"Environment", "Env_Sandstorm"}, {"UseBonus", true}});
}

}  // namespace rules
