// `scripts/weapons_snow`: the attacks of the snow corporation's bots. The
// tank, laser and artillery telegraph their blows in the queued list like
// the Vek; the mine layer acts at once, leaving a freeze mine where it stood.
// Each kind's hooks sit on its first tier and read the fields of whichever
// tier runs them.
#include <string>
#include <vector>

#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"
#include "scripts/weapons_base.h"

namespace rules {

using host::SkillEffect;
using host::SpaceDamage;

namespace {

// The hooks look these names up in the record that is running, not in a fixed one. With
// SnowartAtk2 running, `kDamage` reads 3; with SnowartAtk1 it reads 1.
const Key kDamage("Damage");
const Key kQueued("Queued");
const Key kProjectile("Projectile");

// A constant rather than a record field, so a derived mine layer cannot change its range by
// setting data.
constexpr int kMineMoves = 3;
constexpr const char* kMineItem = "Freeze_Mine";

// ---- Laser --------------------------------------------------------------------

core::Ref<host::PointList> laser_area(World& w, Point p1) {
  // Offers up to four neighbouring tiles. The choice only fixes a direction, so nothing further
  // along the line is listed. Without a board the list comes back empty.
  auto area = new_points();
  host::Board* board = board_for(w, "SnowlaserAtk1:GetTargetArea");
  if (!board) return area;
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    const Point t = p1 + dir_step(d);
    // Drops neighbours beyond the edge: from the corner (0, 0) just two tiles remain.
    if (board->IsValid(t)) area->push_back(t);
  }
  return area;
}

// Uses `p2` for its direction alone. The beam starts one step from the user, so the user's own
// tile is not part of it: from (2, 4) aimed at (2, 3), it starts at (2, 3). Damage comes out of
// `self` inside AddLaser, while the queued choice is passed in.
core::Ref<SkillEffect> laser_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  AddLaser(w, self, *fx, p1 + dir_step(dir), dir, field_true(self, kQueued));
  return fx;
}

// ---- Artillery ------------------------------------------------------------------

core::Ref<SkillEffect> artillery_effect(World&, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  const int damage = field_int(self, kDamage);
  const std::string art = field_text(self, kProjectile);
  const bool queued = field_true(self, kQueued);
  // The target and both side tiles take the same damage, read once from the running tier.
  SpaceDamage shell(p2, damage);
  if (queued)
    fx->AddQueuedArtillery(shell, art);
  else
    fx->AddArtillery(shell, art);
  // The two tiles beside the target, across the line of fire.
  for (int side : {1, 3}) {
    // Adding 1 or 3 turns the direction a quarter either way, and the modulo keeps it within 0 to
    // 3: direction 3 gives 0 and 2. Firing from (2, 3) at (2, 1), the side tiles are (1, 1) and
    // (3, 1).
    SpaceDamage hit(p2 + dir_step((dir + side) % 4), damage);
    // The side hits must go in the same list as the shell, or they would land at once while the
    // shell still waits.
    if (queued)
      fx->AddQueuedDamage(hit);
    else
      fx->AddDamage(hit);
  }
  return fx;
}

// ---- Mine layer ------------------------------------------------------------------

core::Ref<host::PointList> mine_area(World& w, Point p1) {
  // Lists what the acting unit can reach within the move limit under its own path profile. It
  // needs both the board and the unit; if either is absent there is nothing to choose.
  auto area = new_points();
  host::Board* board = board_for(w, "SnowmineAtk1:GetTargetArea");
  host::Unit* unit = acting_unit(w, "SnowmineAtk1:GetTargetArea");
  if (!board || !unit) return area;
  for (Point t : board->GetReachable(p1, kMineMoves, unit->GetPathProf())) area->push_back(t);
  return area;
}

core::Ref<SkillEffect> mine_effect(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "SnowmineAtk1:GetSkillEffect");
  host::Unit* unit = acting_unit(w, "SnowmineAtk1:GetSkillEffect");
  // A grappled unit cannot leave, and a target equal to the start means no move. Either way the
  // effect stays empty, so no mine is laid under a unit that stays put.
  if (!board || !unit || unit->IsGrappled() || p1 == p2) return fx;
  // Zero damage: this entry exists to carry the item to the start tile.
  SpaceDamage mine(p1, 0);
  mine.sItem = kMineItem;
  fx->AddDamage(mine);
  // The route uses the same path profile as `mine_area`, so it follows the movement rules by which
  // the target was offered.
  fx->AddMove(board->GetPath(p1, p2, unit->GetPathProf()), host::FULL_DELAY);
  return fx;
}

// ---- Records ---------------------------------------------------------------------

Value tank_scene(const char* pawn) {
  // The target is the next tile and the enemy stands one beyond it on the same line. The pawn is a
  // parameter so that each tier shows its own bot.
  return scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 2)}, {"CustomPawn", pawn}});
}
// Everything stands in column 2, in the beam's line: target at row 3, enemy at 2, friend at 1,
// mountain at 0.
Value laser_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 2)}, {"Friendly", Point(2, 1)}, {"Target", Point(2, 3)},
                {"Mountain", Point(2, 0)}, {"CustomPawn", pawn}});
}
// Enemy2 at (3, 1) stands on one of the side tiles of the target (2, 1), so the preview shows the
// wider hit.
Value artillery_scene(const char* pawn) {
  return scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Enemy2", Point(3, 1)}, {"Target", Point(2, 1)},
                {"CustomPawn", pawn}});
}

}  // namespace

void load_weapons_snow(World& w) {
  // No hooks are added here: the attack is the one inherited from FireflyAtk1, steered by these
  // fields.
  TableRef tank = derive_skill(w, "SnowtankAtk1", "FireflyAtk1",
                               {{"Class", "Enemy"},
                                {"Icon", "weapons/skill_default.png"},
                                {"Damage", 1},
                                {"Push", 0},
                                {"Freeze", 0},
                                {"Fire", 1},
                                {"Explosion", "ExploAir2"},
                                {"Projectile", "effects/shot_mechtank"},
                                {"ImpactSound", "/impact/generic/explosion"},
                                {"TipImage", tank_scene("Snowtank1")}});
  // Derived from the first tier's record, which must therefore exist already. Fields not restated,
  // such as `Projectile` and `Fire`, come from there.
  derive_skill(w, "SnowtankAtk2", tank,
               {{"Class", "Enemy"},
                {"Icon", "weapons/skill_default.png"},
                {"Damage", 3},
                {"TipImage", tank_scene("Snowtank2")}});

  TableRef laser = derive_skill(w, "SnowlaserAtk1", "Laser_Base",
                                {{"Class", "Enemy"},
                                 {"Icon", "weapons/skill_default.png"},
                                 {"Damage", 2},
                                 {"MinDamage", 1},
                                 {"FriendlyDamage", true},
                                 {"Queued", true},
                                 {"Explosion", ""},
                                 {"TipImage", laser_scene("Snowlaser1")}});
  def_hook(*laser, "GetTargetArea", [](World& w, Table&, Point p1) { return laser_area(w, p1); });
  def_hook(*laser, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return laser_effect(w, self, p1, p2); });
  derive_skill(w, "SnowlaserAtk2", laser,
               {{"Class", "Enemy"},
                {"Icon", "weapons/skill_default.png"},
                {"Damage", 4},
                {"Explosion", ""},
                {"Sound", ""},
                {"TipImage", laser_scene("Snowlaser2")}});

  // Only the effect is replaced below; the choice of target tiles stays with LineArtillery.
  TableRef art = derive_skill(w, "SnowartAtk1", "LineArtillery",
                              {{"Class", "Enemy"},
                               {"Icon", "weapons/skill_default.png"},
                               {"Damage", 1},
                               {"ArtillerySize", 5},
                               {"Queued", true},
                               {"Explosion", "ExploArt1"},
                               {"ImpactSound", "/impact/generic/explosion"},
                               {"Projectile", "effects/shot_artimech.png"},
                               {"TipImage", artillery_scene("Snowart1")}});
  def_hook(*art, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return artillery_effect(w, self, p1, p2); });
  derive_skill(w, "SnowartAtk2", art,
               {{"Class", "Enemy"},
                {"Icon", "weapons/skill_default.png"},
                {"Damage", 3},
                {"TipImage", artillery_scene("Snowart2")}});

  TableRef mine = derive_skill(w, "SnowmineAtk1", "Skill",
                               {{"Class", "Enemy"},
                                {"Icon", "weapons/skill_default.png"},
                                {"ScoreNothing", 5},
                                {"TipImage", scene({{"Unit", Point(2, 3)},
                                                    {"Target", Point(2, 1)},
                                                    {"CustomPawn", "Snowmine1"}})}});
  // Neither hook is given `self`, so fields added to this record change neither the mine nor the
  // reach.
  def_hook(*mine, "GetTargetArea", [](World& w, Table&, Point p1) { return mine_area(w, p1); });
  def_hook(*mine, "GetSkillEffect", [](World& w, Table&, Point p1, Point p2) { return mine_effect(w, p1, p2); });
}

}  // namespace rules
