// `scripts/missions/acid/mission_laser`: a neutral turret that fires a
// falling beam across the board every enemy turn, aimed where the board
// reaches furthest from it.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"
#include "scripts/weapons_base.h"

namespace rules {

using namespace missions;

namespace {

const Key kDirection("Direction"), kGetLaserDirection("GetLaserDirection");

struct Facing {
  int dir;
  const char* pawn;
  const char* image;
  const char* skill;
};

const Facing kFacings[] = {
    {host::DIR_UP, "Pawn_Laser_U", "piston_u", "Laser_U_Atk"},
    {host::DIR_RIGHT, "Pawn_Laser_R", "piston_r", "Laser_R_Atk"},
    {host::DIR_DOWN, "Pawn_Laser_D", "piston_d", "Laser_D_Atk"},
    {host::DIR_LEFT, "Pawn_Laser_L", "piston_l", "Laser_L_Atk"},
};

// The way the board reaches furthest; ties go to the first of up, right,
// down, left.
int laser_direction(Point p) {
  // In 64 bits: a point from a script can lie at the ends of the int range.
  const long long reach[4] = {p.y, 7LL - p.x, 7LL - p.y, p.x};
  int best = host::DIR_UP;
  for (int d = host::DIR_RIGHT; d <= host::DIR_LEFT; ++d)
    if (reach[d] > reach[best]) best = d;
  return best;
}

void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Laser:StartMission");
  if (!b) return;
  TableRef tiles = zone_list(w, "lasers");
  for (int placed = 0; placed < int_field(self, kCount) && tiles->length() > 0; ++placed) {
    Point p = random_removal(w, *tiles).point();
    int dir = call(w, self, kGetLaserDirection, {Value(p)}).integer();
    if (!is_quarter_turn(dir)) dir = laser_direction(p);
    core::Ref<host::Unit> turret = create_pawn(w, kFacings[dir].pawn);
    if (!turret) return;
    b->ClearSpace(p);
    b->AddPawn(w, *turret, p);
  }
}

}  // namespace

void load_missions_acid_mission_laser(World& w) {
  TableRef m = derive_class(w, "Mission_Laser", "Mission_Auto",
                            {{"MapTags", list_of({"lasers"})}, {"UseBonus", true}, {"Count", 1}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kGetLaserDirection, [](World&, Table&, Point p) { return laser_direction(p); });

  const Facing& up = kFacings[0];
  add_fixture_unit(w, up.pawn, "Laser Thingy", up.image, up.skill);
  TableRef atk = derive_skill(w, up.skill, "Laser_Base", {{"Direction", up.dir}, {"Damage", 5}, {"MinDamage", 1}});
  area_hook(*atk, [](World&, Table&, Point p1) {
    auto area = new_points();
    area->push_back(p1);
    return area;
  });
  def_hook(*atk, "GetTargetScore", [](World&, Table&, Point, Point) { return 100; });
  effect_hook(*atk, [](World& w, Table& self, Point p1, Point) {
    auto fx = new_effect();
    int dir = field_int(self, kDirection);
    if (is_quarter_turn(dir)) AddLaser(w, self, *fx, p1 + dir_step(dir), dir, true);
    return fx;
  });
  for (const Facing& f : kFacings) {
    if (f.dir == up.dir) continue;
    derive_pawn(w, f.pawn, up.pawn, {{"Image", f.image}, {"SkillList", list_of({f.skill})}});
    derive_skill(w, f.skill, up.skill, {{"Direction", f.dir}});
  }
}

}  // namespace rules
