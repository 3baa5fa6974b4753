// `scripts/missions/grass/mission_tides`: the tide takes one more board row
// each planning. In water mode it comes in from the top row and turns the
// front into water, a building sheltering the tiles below it in its column;
// in sand mode (`NewTerrain` TERRAIN_SAND, for a later hazard) it comes in
// from the bottom row and smokes the front, sheltering nothing.
#include <array>
#include <string>

#include "scripts/battle_bounds.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Moves a tide across the board one row at a time, as the environment `Env_Tides`. kIndex holds
// the step of the front and kPlanned whether a wave is due. plan advances the front and blocks its
// row for spawning, mark_board shows what is coming, and apply carries it out and clears kPlanned.
// Marking and applying walk the rows in the same order and with the same shelter rule, so a change
// to one has to be made in the other.
const Key kIndex("Index"), kPlanned("Planned"), kNewTerrain("NewTerrain"), kCombatIcon("CombatIcon");

// Any terrain other than TERRAIN_SAND counts as water mode.
bool water_mode(const Table& self) { return int_field(self, kNewTerrain) != host::TERRAIN_SAND; }
// Turns a step into a board row: step 2 is row 2 for water and row 5 for sand.
int row(bool water, int step) { return water ? step : 7 - step; }
// Steps past the board's last row hold no tile.
int last_step(const Table& self) { return std::min(int_field(self, kIndex), 7); }

// The block is permanent, since a row the tide has reached does not become dry again.
void block_row(World& w, int y) {
  if (host::Board* b = board(w, "Env_Tides"))
    for (int x = 0; x < 8; ++x) b->BlockSpawn({x, y}, host::BLOCKED_PERM);
}

void start(World& w, Table& self) {
  // Kept on the live hazard itself, so they are saved with the mission.
  self.set(kIndex, Value(int_field(self, kIndex)));
  self.set(kPlanned, Value(self.get(kPlanned.str()).truthy()));
  // The class starts with `Index` 1 and `Planned` true, so the first wave is due without a call to
  // plan. Its row has to be blocked here instead.
  if (water_mode(self)) block_row(w, row(true, 1));
}

void mark_board(World& w, Table& self) {
  host::Board* b = w.board();
  if (!b || !self.get(kPlanned.str()).truthy()) return;
  const bool water = water_mode(self);
  const int front = int_field(self, kIndex);
  const std::string icon = text_field(self, kCombatIcon);
  std::array<bool, 8> sheltered{};
  // Starts at the edge and not at the front, because a building in an earlier row shelters its
  // column. Only tiles of the front row are marked.
  for (int i = 0; i <= last_step(self); ++i)
    for (int x = 0; x < 8; ++x) {
      Point p(x, row(water, i));
      if (b->IsBuilding(p)) {
        sheltered[static_cast<size_t>(x)] = true;
        continue;
      }
      if (water && sheltered[static_cast<size_t>(x)]) continue;
      // Water that is already there gets no mark, as the tide would not change it.
      if (i != front || (water && b->IsTerrain(p, host::TERRAIN_WATER))) continue;
      b->MarkSpaceImage(p, icon, planned_color());
      b->MarkSpaceDesc(p, water ? "high_tide" : "terratide");
    }
}

// Moves the front before the next wave: from `Index` 1 to 2, with row 2 then blocked in water
// mode. Once the front is past step 7 there is no row left to block.
bool plan(World& w, Table& self) {
  count_up(w, self, kIndex, 1);
  int front = int_field(self, kIndex);
  self.set(kPlanned, Value(true));
  if (water_mode(self) && front <= 7) block_row(w, row(true, front));
  return false;
}

bool apply(World& w, Table& self) {
  host::Board* b = board(w, "Env_Tides:ApplyEffect");
  if (!b) return false;
  const bool water = water_mode(self);
  const int front = int_field(self, kIndex);
  auto fx = new_effect();
  std::array<bool, 8> sheltered{};
  // The wave rolls over each row from the edge up to the front, but only the front changes. At
  // `Index` 3 steps 0 to 2 merely bounce, and step 3 floods or smokes.
  for (int i = 0; i <= last_step(self); ++i) {
    // When the front is past step 7 no step matches it, so all eight rows still bounce and none is
    // changed.
    const bool last = i == front;
    fx->AddSound(std::string(water ? "/props/tide_flood" : "/props/smoke_flood") + (last ? "_last" : ""));
    for (int x = 0; x < 8; ++x) {
      Point p(x, row(water, i));
      // In water mode a building is passed over and shelters the rest of its column. In sand mode
      // it is treated like any other tile.
      if (water && b->IsBuilding(p)) {
        sheltered[static_cast<size_t>(x)] = true;
        continue;
      }
      if (water && sheltered[static_cast<size_t>(x)]) continue;
      host::SpaceDamage wave(p, 0);
      if (last && water) {
        wave.iTerrain = host::TERRAIN_WATER;
        // A mountain on the front also takes deadly damage, so that it does not withstand the
        // flood.
        if (b->IsTerrain(p, host::TERRAIN_MOUNTAIN)) wave.iDamage = host::DAMAGE_DEATH;
      }
      if (last && !water) wave.iSmoke = 1;
      fx->AddDamage(wave);
      fx->AddBounce(p, -6);
    }
    fx->AddDelay(0.2);
  }
  fx->iOwner = host::ENV_EFFECT;
  b->AddEffect(*fx);
  // The wave is used up, so mark_board shows nothing until plan sets the flag again.
  self.set(kPlanned, Value(false));
  return false;
}

}  // namespace

void load_missions_grass_mission_tides(World& w) {
  derive_class(w, "Mission_Tides", "Mission_Infinite",
               {{"Environment", "Env_Tides"},
                {"Ambience", "/ambience/amb_grass_ocean"},
                {"MapTags", list_of({"tide"})},
                {"UseBonus", true},
                {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_PACIFIST, BONUS_SELFDAMAGE})},
                {"SpawnMod", 1},
                {"TurnLimit", 3}});

  TableRef env = derive_class(w, "Env_Tides", "Environment",
                              {{"CombatIcon", "combat/tile_icon/tile_hightide.png"},
                               {"Index", 1},
                               {"Planned", true},
                               {"NewTerrain", host::TERRAIN_WATER}});
  def(*env, kStart, [](World& w, Table& self) { start(w, self); });
  def(*env, kIsEffect, [](World&, Table&) { return true; });
  def(*env, kMarkBoard, [](World& w, Table& self) { mark_board(w, self); });
  def(*env, kPlan, [](World& w, Table& self) { return plan(w, self); });
  def(*env, kApplyEffect, [](World& w, Table& self) { return apply(w, self); });
}

}  // namespace rules
