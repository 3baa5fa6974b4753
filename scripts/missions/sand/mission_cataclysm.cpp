// `scripts/missions/sand/mission_cataclysm`: the board falls away one whole
// column per strike, from the right edge leftwards; the column that falls
// next is kept free of emerging Vek.
#include "scripts/battle_bounds.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kIndex("Index"), kCombatIcon("CombatIcon");

// The column the next strike hits.
int doomed(World& w, const Table& self) { return 7 - held_field(w, self, kIndex, 0, kBattleCount); }

// The column is 7 minus Index: index 0 gives the right edge, 3 gives column 4 and 7 gives column
// 0. Anything outside 0 to 7 marks nothing, which is how the strikes run out.
void mark(World& w, Table& self) {
  host::Board* b = board(w, "Env_Cataclysm:MarkBoard");
  int x = doomed(w, self);
  if (!b || x < 0 || x > 7) return;
  std::string icon = text_field(self, kCombatIcon);
  for (int y = 0; y < 8; ++y) {
    Point p(x, y);
    // Buildings are passed over here just as `fall` passes them over, so no tile is announced that
    // the strike will spare.
    if (b->IsTerrain(p, host::TERRAIN_HOLE) || b->IsBuilding(p)) continue;
    b->MarkSpaceImage(p, icon, planned_color());
    b->MarkSpaceDesc(p, "seismic");
  }
}

// Gathers the whole column into one effect and hands it to the board at the end, using the same
// column and range test as `mark`.
void fall(World& w, Table& self) {
  host::Board* b = board(w, "Env_Cataclysm:ApplyEffect");
  int x = doomed(w, self);
  if (!b || x < 0 || x > 7) return;
  auto fx = core::make<host::SkillEffect>();
  fx->AddBoardShake(1.5);
  fx->AddSound("/props/ground_break_line");
  for (int y = 0; y < 8; ++y) {
    // Comes before the building test so that the tile to the left is blocked even beside a
    // building. Column 0 has no left neighbour to block.
    if (x > 0) b->BlockSpawn({x - 1, y}, host::BLOCKED_PERM);
    if (b->IsBuilding({x, y})) continue;
    host::SpaceDamageFields chasm;
    chasm.loc = {x, y};
    chasm.iTerrain = host::TERRAIN_HOLE;
    // Each tile brings its own delay, so the column gives way tile by tile from y = 0 upwards.
    chasm.fDelay = 0.2;
    fx->AddDamage(chasm);
  }
  fx->iOwner = host::ENV_EFFECT;
  b->AddEffect(*fx);
}

}  // namespace

void load_missions_sand_mission_cataclysm(World& w) {
  TableRef env = derive_class(w, "Env_Cataclysm", "Environment",
                              {{"CombatIcon", "combat/tile_icon/tile_crack.png"}, {"Index", 0}, {"WaterTarget", true}});
  // No strike has yet blocked a column at this point, so the right edge is blocked here; from then
  // on `fall` blocks the column left of the one it hits.
  def(*env, kStart, [](World& w, Table&) {
    if (host::Board* b = board(w, "Env_Cataclysm:Start"))
      for (int y = 0; y < 8; ++y) b->BlockSpawn({7, y}, host::BLOCKED_PERM);
  });
  def(*env, kMarkBoard, [](World& w, Table& self) { mark(w, self); });
  // Index moves only here. `mark` and `fall` just read it, so both name the same column until the
  // next Plan.
  def(*env, kPlan, [](World& w, Table& self) {
    count_up(w, self, kIndex, 1);
    if (host::Game* g = w.game()) g->TriggerSound("/props/square_lightup");
    return false;
  });
  def(*env, kIsEffect, [](World&, Table&) { return true; });
  def(*env, kApplyEffect, [](World& w, Table& self) {
    fall(w, self);
    return false;
  });

  derive_class(w, "Mission_Cataclysm", "Mission_Infinite",
               {{"Environment", "Env_Cataclysm"},
                {"MapTags", list_of({"cataclysm"})},
                {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_PACIFIST, BONUS_SELFDAMAGE})},
                {"SpawnMod", 1},
                {"TurnLimit", 3},
                {"BlockSecret", true}});
}

}  // namespace rules
