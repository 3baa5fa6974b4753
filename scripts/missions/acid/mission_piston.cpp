// `scripts/missions/acid/mission_piston`: neutral pistons, each facing one
// inner tile and shoving what stands there every enemy turn. The pistons are
// placed once and then belong to the board.
#include <vector>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// At the start each piston gets a random zone tile and a random direction whose facing tile is
// open, which selects one of four pawn types. Each type has its own skill, and all four skills
// share one effect that reads Direction and Animation from the skill's table. The up variant is
// the base from which the other three are derived.
const Key kDirection("Direction"), kAnimation("Animation");

struct Facing {
  int dir;
  const char* pawn;
  const char* image;
  const char* skill;
  const char* animation;
};

// Indexed by direction number when a piston is created, so the rows must stay in the order up,
// right, down, left.
const Facing kFacings[] = {
    {host::DIR_UP, "Pawn_Piston_U", "piston_u", "Piston_U_Atk", "piston_u_push"},
    {host::DIR_RIGHT, "Pawn_Piston_R", "piston_r", "Piston_R_Atk", "piston_r_push"},
    {host::DIR_DOWN, "Pawn_Piston_D", "piston_d", "Piston_D_Atk", "piston_d_push"},
    {host::DIR_LEFT, "Pawn_Piston_L", "piston_l", "Piston_L_Atk", "piston_l_push"},
};

// A tile a piston may face: inside the outer ring, open, and empty.
bool pushable_tile(const host::Board& b, Point p) {
  // Validity is tested first, since the tile asked about may lie off the board.
  return b.IsValid(p) && !b.IsEdge(p) && !b.IsBuilding(p) && !b.IsTerrain(p, host::TERRAIN_MOUNTAIN) &&
         !b.IsTerrain(p, host::TERRAIN_WATER) && !b.IsPawnSpace(p);
}

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Piston:StartMission");
  if (!b) return;
  TableRef tiles = zone_list(w, "pistons");
  int placed = 0;
  while (placed < int_field(self, kCount) && tiles->length() > 0) {
    Point p = random_removal(w, *tiles).point();
    TableRef allowed = core::new_table();
    for (const Facing& f : kFacings)
      if (pushable_tile(*b, p + dir_step(f.dir))) allowed->push(Value(f.dir));
    // A tile with no direction to face is used up without counting as a placement, so the loop
    // tries another until the count is met or the zone is empty.
    if (allowed->length() == 0) continue;
    int dir = random_element(w, *allowed).integer();
    core::Ref<host::Unit> piston = create_pawn(w, kFacings[dir].pawn);
    if (!piston) return;
    b->ClearSpace(p);
    b->AddPawn(w, *piston, p);
    ++placed;
    // Takes the faced tile out of the draw so that a later piston cannot stand on it. A piston at
    // (3,3) facing up, for example, removes (3,2).
    remove_element(Value(p + dir_step(dir)), *tiles);
  }
}

core::Ref<host::SkillEffect> shove(const Table& self, Point p1) {
  auto fx = new_effect();
  int dir = field_int(self, kDirection);
  // The first hit does nothing but play the arm's animation on the piston's own tile. Its 0.15
  // delay lets the arm start before the push lands on the facing tile. Both are queued, so they
  // belong to the unit's pending attack.
  host::SpaceDamage arm(p1, 0);
  arm.sAnimation = field_text(self, kAnimation);
  arm.bHide = true;
  arm.fDelay = 0.15;
  fx->AddQueuedDamage(arm);
  fx->AddQueuedDamage(host::SpaceDamage(p1 + dir_step(dir), 0, dir));
  return fx;
}

}  // namespace

void load_missions_acid_mission_piston(World& w) {
  TableRef m = derive_class(w, "Mission_Piston", "Mission_Auto",
                            {{"MapTags", list_of({"pistons"})}, {"UseBonus", true}, {"Count", 4}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });

  const Facing& up = kFacings[0];
  add_fixture_unit(w, up.pawn, "Trash Compactor", up.image, up.skill);
  TableRef atk = derive_skill(w, up.skill, "SelfTarget", {{"Direction", up.dir}, {"Animation", up.animation}});
  def_hook(*atk, "GetTargetScore", [](World&, Table&, Point, Point) { return 100; });
  effect_hook(*atk, [](World&, Table& self, Point p1, Point) { return shove(self, p1); });
  for (const Facing& f : kFacings) {
    if (f.dir == up.dir) continue;
    derive_pawn(w, f.pawn, up.pawn, {{"Image", f.image}, {"SkillList", list_of({f.skill})}});
    derive_skill(w, f.skill, up.skill, {{"Direction", f.dir}, {"Animation", f.animation}});
  }
}

}  // namespace rules
