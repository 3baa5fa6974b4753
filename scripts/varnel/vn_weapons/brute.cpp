// The edition's Brute weapons: the kick-back dash, the fracture shot, the
// piercing shot, the guided missile, the double shot, the ricochet and the
// combo cannon. The double shot's first click is the tank's own shot.
#include <string>

#include "scripts/varnel/vn_weapons/edition.h"
#include "scripts/weapons_base.h"

namespace rules::vn_weapons {

namespace {

using host::SpaceDamage;

const Key kDamage("Damage");
const Key kRange("Range");
const Key kMinMove("MinMove");
const Key kSmoke("Smoke");
const Key kSelfDamage("SelfDamage");
const Key kPush("Push");
const Key kBombSound("BombSound");
const Key kOuterDamage("OuterDamage");
// `Exploart` holds a prefix that `dir_anim` completes with a direction, which is why its values
// end in an underscore. `ExploKO` is used as a whole animation name.
const Key kExploart("Exploart");
const Key kExploKO("ExploKO");
const Key kBuildingDamage("BuildingDamage");
const Key kAllyDamage("AllyDamage");
const Key kProjectileArt("ProjectileArt");
const Key kTurnSound("TurnSound");
const Key kKOSound("KOSound");
const Key kRemoveBackwards("RemoveBackwards");
const Key kRemoveForwards("RemoveForwards");

const char* const kExplosionSound = "/impact/generic/explosion";
const char* const kRicochetSound = "/impact/generic/ricochet";

// The projectile path profile decides what stops a shot here. The dash does not use this test,
// since it checks the moving unit's own profile.
bool blocks_shot(const host::Board& board, Point t) { return board.IsBlocked(t, host::PATH_PROJECTILE); }

// ---- Kick-back dash --------------------------------------------------------------

Value kickback_area(World& w, Table& self, Point p1) {
  host::Board* board = board_for(w, "Brute_KickBack:GetTargetArea");
  host::Unit* unit = acting_unit(w, "Brute_KickBack:GetTargetArea");
  if (!board || !unit) return Value(new_points());
  const int profile = unit->GetPathProf();
  // The dash covers `MinMove` to `Range` tiles, 1 to 2 on the base record. Tiles are tested with
  // the acting unit's own path profile, so the same board can offer different dashes to different
  // units.
  return Value(four_lines(*board, p1, field_int(self, kMinMove), field_int(self, kRange), 0,
                          [&](Point t) { return !board->IsBlocked(t, profile); }));
}

// Blasts the tile behind the unit, hurts the unit, then charges it from `p1` to `p2`. From (2, 1)
// to (2, 3), `n` is 2, so the tile behind, (2, 0), takes 2 damage and the path is (2, 1), (2, 2),
// (2, 3).
Value kickback_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Brute_KickBack:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  const int n = p1.Manhattan(p2);
  const Point step = dir_step(*d), behind = p1 - step;
  fx->AddBounce(behind, 3);
  SpaceDamage blast(behind, n);  // as hard as the dash is long
  blast.iSmoke = field_int(self, kSmoke);
  blast.sSound = field_text(self, kBombSound);
  fx->AddDamage(blast);
  // The self damage is aimed at the starting tile, so it has to be queued before the charge, while
  // the unit still stands there. Turning the direction by 2 points the blast animation backwards,
  // against the dash.
  fx->AddDamage(entry(p1, field_int(self, kSelfDamage), host::DIR_NONE, dir_anim("explopush2_", turn(*d, 2))));
  std::vector<Point> path;
  // The path includes both ends, so a dash of `n` tiles has `n` + 1 points.
  for (int i = 0; i <= n; ++i) path.push_back(p1 + step * i);
  // `NO_DELAY` lets the bounces below play while the unit is moving. With a full delay they would
  // start only after it had arrived.
  fx->AddCharge(path, host::NO_DELAY);
  for (const Point t : path) {
    fx->AddBounce(t, 3);
    // Spaces the bounces out so they follow the unit along the path. A dash of 2 tiles has 3
    // points and so 0.21 of delay in total.
    fx->AddDelay(0.07);
  }
  return Value(fx);
}

// ---- Fracture shot -----------------------------------------------------------------

Value fracture_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_Fracture:GetSkillEffect");
  const auto d = attack_dir(w, "Brute_Fracture:GetSkillEffect", p1, p2);
  if (!board || !d) return Value(fx);
  // The shards are placed around the tile where the shot really stops, which may lie before the
  // clicked tile.
  const Point end = GetProjectileEnd(w, p1, p2);
  fx->AddProjectile(entry(end, field_int(self, kDamage), host::DIR_NONE, "ExploRepulseSmall"), "effects/shot_shrapnel");
  const int outer = field_int(self, kOuterDamage);
  const bool buildings = field_true(self, kBuildingDamage);
  const std::string explo = field_text(self, kExploart);
  // The loop depends on the four directions being consecutive values from `DIR_UP` to `DIR_LEFT`.
  // For a shot from (2, 4) that stops at (2, 1), the shards land on (2, 0), (1, 1) and (3, 1), and
  // (2, 2) is skipped.
  for (int i = host::DIR_UP; i <= host::DIR_LEFT; ++i) {
    if (i == turn(*d, 2)) continue;  // the side facing the mech
    const Point u = end + dir_step(i);
    // With `BuildingDamage` off, a building's shard keeps its push direction and animation but
    // deals `DAMAGE_ZERO`. Other tiles still take `OuterDamage`. The centre hit uses `Damage` and
    // is not affected by this switch.
    SpaceDamage shard = entry(u, !buildings && board->IsBuilding(u) ? host::DAMAGE_ZERO : outer, i, dir_anim(explo, i));
    fx->AddDamage(shard);
    fx->AddBounce(u, 3);
  }
  return Value(fx);
}

// ---- Piercing shot -------------------------------------------------------------------

Value pierce_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Brute_PierceShot:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  const Point first = GetProjectileEnd(w, p1, p2);
  // The second flight starts at the first stop and keeps the same heading, so it finds whatever
  // stands behind the first obstacle.
  const Point second = GetProjectileEnd(w, first, first + dir_step(*d));
  const std::string art = field_text(self, kProjectileArt);
  const std::string puff = dir_anim("airpush_", *d);
  fx->AddDamage(entry(p1 + dir_step(*d), 0, host::DIR_NONE, puff));
  // The two ends differ when the shot can fly on past its first stop. The `Damage` then belongs to
  // the second stop, and the first one is only pushed.
  if (second != first) {
    fx->AddProjectile(entry(second, field_int(self, kDamage), *d, dir_anim("explopush2_", *d)), art, host::NO_DELAY);
    // The projectile was queued with `NO_DELAY`, so this wait makes the push on the first target
    // coincide with the shot passing it. A first stop 1 tile away waits 0.3, one 3 tiles away 0.5.
    fx->AddDelay(first.Manhattan(p1) * 0.1 + 0.2);
    fx->AddDamage(entry(first, 0, *d, puff));
  } else {
    // With no further tile to reach, the shot ends at the first stop, which gets the same push
    // with 0 damage as in the piercing case.
    fx->AddProjectile(entry(first, 0, *d, puff), art);
  }
  return Value(fx);
}

// ---- Guided missile ------------------------------------------------------------------

// Clicking the obstacle itself is a direct hit in one click.
bool missile_direct(World& w, Point p2) {
  host::Board* board = board_for(w, "Brute_TC_GuidedMissile");
  // Without a board this answers false, so the click is treated as a turning point and not as a
  // direct hit.
  return board && blocks_shot(*board, p2);
}

// The first leg flies one tile past the turning tile.
void missile_first_leg(Table& self, host::SkillEffect& fx, Point p2, int d) {
  SpaceDamage leg(p2 + dir_step(d), 0);
  leg.sSound = field_text(self, kTurnSound);
  // `FULL_DELAY` holds back the rest of the queue until this leg has landed, so the second leg
  // does not leave the turning tile early.
  fx.AddProjectile(leg, field_text(self, kProjectileArt), host::FULL_DELAY);
}

// Effect of the first click. On an obstacle it is the whole attack, with `Damage` and a push along
// the heading. On a free tile it only shows the harmless first leg, and `missile_final` deals the
// damage after the second click.
Value missile_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Brute_TC_GuidedMissile:GetSkillEffect", p1, p2);
  if (!d) return Value(fx);
  if (missile_direct(w, p2))
    fx->AddProjectile(entry(p2, field_int(self, kDamage), *d, dir_anim(field_text(self, kExploart), *d)),
                      field_text(self, kProjectileArt), host::FULL_DELAY);
  else
    missile_first_leg(self, *fx, p2, *d);
  return Value(fx);
}

Value missile_second_area(World& w, Table& self, Point p1, Point p2) {
  host::Board* board = board_for(w, "Brute_TC_GuidedMissile:GetSecondTargetArea");
  // An obstacle at `p2` is a finished direct hit, so there is no second click to offer. This must
  // agree with `missile_direct`, or a click could count as both one-step and two-step.
  if (!board || !attack_dir(w, "Brute_TC_GuidedMissile:GetSecondTargetArea", p1, p2) || blocks_shot(*board, p2))
    return Value(new_points());
  // Lines run from the turning tile in all four directions at first; narrowing them down is left
  // to the two hooks that follow.
  Value list(four_lines(*board, p2, 1, kLineReach, 0, [](Point) { return true; }));
  // The hooks' results are ignored, so a hook has to remove points from `list` itself. Calling
  // them through the record lets a derived weapon replace them. Both get the first click's line as
  // `p1` and `p2`.
  call_hook(w, self, kRemoveBackwards, {list, Value(p1), Value(p2)});
  call_hook(w, self, kRemoveForwards, {list, Value(p1), Value(p2)});
  return list;
}

Value missile_final(World& w, Table& self, Point p1, Point p2, Point p3) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_TC_GuidedMissile:GetFinalEffect");
  const auto d = attack_dir(w, "Brute_TC_GuidedMissile:GetFinalEffect", p1, p2);
  // The second heading is measured from the turning tile `p2`, not from the mech. If either
  // heading is missing, the effect stays empty.
  const auto e = attack_dir(w, "Brute_TC_GuidedMissile:GetFinalEffect", p2, p3);
  if (!board || !d || !e) return Value(fx);
  const Point end = GetProjectileEnd(w, p2, p3);
  missile_first_leg(self, *fx, p2, *d);
  // The puff at the turn points opposite to the new heading, like exhaust left behind by the
  // missile.
  fx->AddDamage(entry(p2, 0, host::DIR_NONE, dir_anim("airpush_", turn(*e, 2))));
  SpaceDamage hit = entry(end, field_int(self, kDamage), *e, dir_anim(field_text(self, kExploart), *e));
  hit.sSound = kExplosionSound;
  // This leg starts at `p2`, so the start tile is passed explicitly. `NO_DELAY` lets the smoke
  // trail below grow while the missile is still flying.
  fx->AddProjectile(p2, hit, field_text(self, kProjectileArt), host::NO_DELAY);
  if (field_true(self, kSmoke)) {
    // The trail runs from the turn toward the hit and never past the board's edge.
    for (Point t = p2; t != end && board->IsValid(t); t += dir_step(*e)) {
      // The turning tile gets smoke and the hit tile does not. With a turn at (1, 1) and a hit at
      // (3, 1), smoke lands on (1, 1) and (2, 1), each after a wait of 0.1.
      fx->AddDelay(0.1);
      SpaceDamage smoke(t, 0);
      smoke.iSmoke = 1;
      fx->AddDamage(smoke);
    }
  }
  return Value(fx);
}

// ---- Double shot -----------------------------------------------------------------------

core::Ref<host::PointList> double_second_area(World& w, Point p1, Point p2) {
  auto area = new_points();
  host::Board* board = board_for(w, "Brute_TC_DoubleShot:GetSecondTargetArea");
  const auto d = attack_dir(w, "Brute_TC_DoubleShot:GetSecondTargetArea", p1, p2);
  // The first shot's heading is passed in so that the second shot is offered the other lines from
  // the mech. Without a board or a valid first heading the area stays empty.
  if (board && d) add_other_lines(*area, *board, p1, *d, 1, 1, [](Point) { return true; });
  return area;
}

// The tiles of `area` that lie in the same direction from `from` as `click`.
core::Ref<host::PointList> same_line(const host::PointList& area, Point from, Point click) {
  auto zone = new_points();
  // The zone follows the click's direction, not its distance. With `from` at (1, 3) and a click on
  // (3, 3), the tile (2, 3) belongs to the zone if `area` contains it, while (1, 2) does not.
  const int dir = dir_between(from, click);
  for (const Point t : area)
    if (dir_between(from, t) == dir) zone->push_back(t);
  return zone;
}

SpaceDamage cannon_hit(Table& self, Point tile, int dir) {
  // `Push` is stored as 0 or 1, not as true or false, and is read with `field_on`. When it is off
  // the hit has no push direction, but the animation still faces along the shot.
  return entry(tile, field_int(self, kDamage), field_on(self, kPush) ? dir : host::DIR_NONE,
               dir_anim(field_text(self, kExploart), dir));
}

Value double_final(World& w, Table& self, Point p1, Point p2, Point p3) {
  auto fx = new_effect();
  const auto d = attack_dir(w, "Brute_TC_DoubleShot:GetFinalEffect", p1, p2);
  // Both headings are measured from the mech at `p1`, unlike the guided missile and the ricochet,
  // whose second heading starts at the first click's tile.
  const auto e = attack_dir(w, "Brute_TC_DoubleShot:GetFinalEffect", p1, p3);
  if (!d || !e) return Value(fx);
  const std::string art = field_text(self, kProjectileArt);
  fx->AddBounce(p1, 3);
  // Both shots are queued with `NO_DELAY`, so they fly together. Both end tiles are worked out
  // while the queue is being built, so the second shot does not take into account what the first
  // one does to the board.
  fx->AddProjectile(cannon_hit(self, GetProjectileEnd(w, p1, p2), *d), art, host::NO_DELAY);
  fx->AddProjectile(cannon_hit(self, GetProjectileEnd(w, p1, p3), *e), art, host::NO_DELAY);
  return Value(fx);
}

// ---- Ricochet ------------------------------------------------------------------------------

// The hit of the ricochet at a tile; an ally is only pushed when the
// variant spares allies, with the puff in place of the blast.
SpaceDamage ricochet_hit(const host::Board& board, Table& self, Point tile, int dir, std::string sound) {
  SpaceDamage hit = entry(tile, field_int(self, kDamage), dir, dir_anim(field_text(self, kExploart), dir));
  hit.sSound = std::move(sound);
  if (!field_true(self, kAllyDamage) && board.IsPawnTeam(tile, host::TEAM_PLAYER)) {
    // Only the damage and the animation change for a spared ally. The direction set by `entry`
    // stays, which is what still pushes it.
    hit.iDamage = host::DAMAGE_ZERO;
    hit.sAnimation = dir_anim("airpush_", dir);
  }
  return hit;
}

// Effect of the first click alone: a single flight that hits the first target and pushes it along
// the heading. `ricochet_final` builds the full attack anew, including this hit, so a change to
// one usually has to be made in both.
Value ricochet_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_TC_Ricochet:GetSkillEffect");
  const auto d = attack_dir(w, "Brute_TC_Ricochet:GetSkillEffect", p1, p2);
  if (!board || !d) return Value(fx);
  SpaceDamage hit = ricochet_hit(*board, self, GetProjectileEnd(w, p1, p2), *d, kRicochetSound);
  hit.sAnimation.clear();  // the first flight shows no blast
  fx->AddProjectile(hit, field_text(self, kProjectileArt), host::NO_DELAY);
  return Value(fx);
}

core::Ref<host::PointList> ricochet_second_area(World& w, Point p1, Point r) {
  auto area = new_points();
  host::Board* board = board_for(w, "Brute_TC_Ricochet:GetSecondTargetArea");
  const auto d = attack_dir(w, "Brute_TC_Ricochet:GetSecondTargetArea", p1, r);
  if (!board || !d) return area;
  // Quarter turns of 1 and 3 are the two sides of the incoming shot; 0 would go straight on and 2
  // straight back. A shot that came up the column to (1, 1) can therefore bounce along row 1 in
  // either direction.
  for (int q : {1, 3}) add_line(*area, *board, r, turn(*d, q), 1, kLineReach, 1);
  return area;
}

Value ricochet_final(World& w, Table& self, Point p1, Point r, Point p3) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_TC_Ricochet:GetFinalEffect");
  const auto d = attack_dir(w, "Brute_TC_Ricochet:GetFinalEffect", p1, r);
  if (!board || !d) return Value(fx);
  // A second click off the board bounces nowhere; the rest still plays.
  const bool bounce = board->IsValid(p3);
  // An off-board `p3` is never given to `attack_dir`, so `e` is empty in that case by design. An
  // on-board `p3` without a heading from `r` is a bad click and ends the effect on the next line.
  const auto e = bounce ? attack_dir(w, "Brute_TC_Ricochet:GetFinalEffect", r, p3) : std::nullopt;
  if (bounce && !e) return Value(fx);
  const std::string art = field_text(self, kProjectileArt);
  fx->AddDamage(entry(p1, 0, host::DIR_NONE, dir_anim("airpush_", *d)));
  // The first flight carries no damage. It only brings the shot to `r`, whose real hit is queued
  // at the end.
  fx->AddProjectile(SpaceDamage(r, 0), art);
  if (bounce)
    fx->AddProjectile(r, ricochet_hit(*board, self, GetProjectileEnd(w, r, p3), *e, kExplosionSound), art,
                      host::NO_DELAY);
  // The first target's hit comes last, so the bounce leaves at once.
  fx->AddDamage(ricochet_hit(*board, self, r, *d, kRicochetSound));
  return Value(fx);
}

// ---- Combo cannon ----------------------------------------------------------------------------

Value combo_area(World& w, Table& self, Point p1) {
  auto area = new_points();
  host::Board* board = board_for(w, "Brute_KO_Combo:GetTargetArea");
  if (!board) return Value(area);
  const int damage = field_int(self, kDamage);
  for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d) {
    // Walks outward from the tile next to the mech until the board's edge or a break.
    for (Point t = p1 + dir_step(d); board->IsValid(t); t += dir_step(d)) {
      // The tile is added before the blocking test, so the obstacle that ends a line can still be
      // clicked. With units at (2, 2) and (2, 1) that both die to `Damage`, a mech at (2, 4) can
      // target (2, 3), (2, 2), (2, 1) and (2, 0). If the first one survives, the line ends at (2,
      // 2).
      area->push_back(t);
      // A unit the shot kills lets the line run on.
      if (blocks_shot(*board, t) && !(board->IsPawnSpace(t) && predicts_kill(w, SpaceDamage(t, damage)))) break;
    }
  }
  return Value(area);
}

// Only the direction of the click matters: the chain starts next to the mech and runs as far as
// its kills take it, whichever tile on the line was chosen.
Value combo_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Brute_KO_Combo:GetSkillEffect");
  const auto d = attack_dir(w, "Brute_KO_Combo:GetSkillEffect", p1, p2);
  if (!board || !d) return Value(fx);
  const Point step = dir_step(*d);
  const int damage = field_int(self, kDamage);
  const bool buildings = field_true(self, kBuildingDamage);
  const std::string art = field_text(self, kProjectileArt), ko = field_text(self, kExploKO);
  const std::string explo = dir_anim(field_text(self, kExploart), *d), sound = field_text(self, kKOSound);
  // `from` is where the next projectile starts and `c` is the first tile it can hit. The board
  // does not change while the queue is built, so a unit predicted to die still stands there, and
  // `c` has to begin beyond it.
  Point from = p1, c = p1 + step;
  // Each shot moves on along the line; once it leaves the board the chain ends.
  for (int shot = 0; shot <= kLineReach; ++shot) {
    Point t = c;
    // If `c` itself is blocked, the shot hits there, as when a second unit stands right behind the
    // first. Searching from `c` in that case could fly past it. If `c` is free but the next tile
    // is off the board, `c` is the end of the line. Otherwise the search runs on from `c`.
    if (!blocks_shot(*board, c) && board->IsValid(c + step)) t = GetProjectileEnd(w, c, c + step);
    // A spared building gets `DAMAGE_ZERO`, and the kill prediction below uses this reduced hit.
    SpaceDamage hit(t, !buildings && board->IsBuilding(t) ? host::DAMAGE_ZERO : damage);
    // This flag also decides the animation, the sound and whether the chain goes on. The validity
    // test comes first, so an off-board tile is never passed to the prediction. After a kill at
    // (2, 0) with the shot going up, `t` is (2, -1), the flag is false and the chain stops.
    hit.bKO_Effect = board->IsValid(t) && predicts_kill(w, hit);
    // `FULL_DELAY` makes the shots play one after another, each starting once the one before has
    // landed.
    fx->AddProjectile(from, hit, art, host::FULL_DELAY);
    fx->AddAnimation(t, hit.bKO_Effect ? ko : explo, host::ANIM_NO_DELAY);
    if (!hit.bKO_Effect) break;
    fx->AddSound(sound);
    from = t;
    c = t + step;
  }
  return Value(fx);
}

}  // namespace

// Each weapon follows the same pattern: a base record with its fields, then the hooks for what it
// does differently from its parent class, then `derive_upgrades` with the changes for the first
// upgrade, the second, and both together. The combined table is written out in full, so a changed
// upgrade value usually has to be changed there as well.
void load_brute(World& w) {
  // Kick-back dash.
  TableRef kick =
      edition_weapon(w, "Brute_KickBack", "Skill", "Brute",
                     {{"MinMove", 1},
                      {"Range", 2},
                      {"SelfDamage", 1},
                      {"Smoke", 1},
                      {"PowerCost", 0},
                      {"UpgradeCost", list_of({1, 3})},
                      {"BombSound", kExplosionSound},
                      {"LaunchSound", "/weapons/bomb_strafe"},
                      {"ImpactSound", kExplosionSound},
                      {"TipDamageCustom", "Brute_KickBack_DamageTip"},
                      {"TipImage", scene({{"Unit", Point(2, 1)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 3)}})}});
  area_hook(*kick, &kickback_area);
  effect_hook(*kick, &kickback_effect);
  const Value kick_tip = scene({{"Unit", Point(2, 1)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 4)}});
  // Either upgrade alone raises `Range` from 2 to 3, and both together give 4. The blast grows
  // with the distance, so the longest dash also deals 4 damage to the tile behind. Each scene puts
  // its target at the new full range: 3 tiles to (2, 4), 4 tiles to (2, 5).
  derive_upgrades(
      w, "Brute_KickBack", {{"Range", 3}, {"TipImage", kick_tip}}, {{"Range", 3}, {"TipImage", kick_tip}},
      {{"Range", 4}, {"TipImage", scene({{"Unit", Point(2, 1)}, {"Enemy", Point(2, 0)}, {"Target", Point(2, 5)}})}});

  // Fracture shot: the tank's area, a blast around what it hits.
  TableRef fracture = edition_weapon(w, "Brute_Fracture", "TankDefault", "Brute",
                                     {{"Damage", 0},
                                      {"OuterDamage", 1},
                                      {"Exploart", "explopush1_"},
                                      {"BuildingDamage", true},
                                      {"Push", 1},
                                      {"PowerCost", 0},
                                      {"UpgradeCost", list_of({3, 1})},
                                      {"Explosion", ""},
                                      {"LaunchSound", "/weapons/shrapnel"},
                                      {"ImpactSound", kExplosionSound},
                                      {"TipImage", scene({{"Unit", Point(2, 4)},
                                                          {"Building", Point(2, 1)},
                                                          {"Target", Point(2, 1)},
                                                          {"Enemy1", Point(1, 1)},
                                                          {"Enemy2", Point(3, 1)}})}});
  // Only the effect is replaced; the target area comes from `TankDefault`.
  effect_hook(*fracture, &fracture_effect);
  const Value fracture_tip = scene({{"Unit", Point(2, 4)},
                                    {"Building", Point(2, 1)},
                                    {"Target", Point(2, 1)},
                                    {"Enemy1", Point(1, 1)},
                                    {"Enemy2", Point(3, 1)},
                                    {"Building2", Point(2, 0)}});
  // `Exploart` changes together with `OuterDamage`, because the shard animation is chosen by name
  // and does not follow the damage by itself.
  derive_upgrades(
      w, "Brute_Fracture", {{"OuterDamage", 3}, {"Exploart", "explopush2_"}},
      {{"BuildingDamage", false}, {"TipImage", fracture_tip}},
      {{"OuterDamage", 3}, {"Exploart", "explopush2_"}, {"BuildingDamage", false}, {"TipImage", fracture_tip}});

  // Piercing shot.
  TableRef pierce = edition_weapon(
      w, "Brute_PierceShot", "TankDefault", "Brute",
      {{"Damage", 2},
       {"ProjectileArt", "effects/shot_pierce"},
       {"PowerCost", 0},
       {"UpgradeCost", list_of({2, 2})},
       {"LaunchSound", "/weapons/pierce_shot"},
       {"ImpactSound", kExplosionSound},
       {"TipImage",
        scene({{"Unit", Point(2, 4)}, {"Enemy", Point(2, 3)}, {"Enemy2", Point(2, 1)}, {"Target", Point(2, 3)}})}});
  area_hook(*pierce, [](World& w, Table&, Point p1) {
    return four_lines(w, "Brute_PierceShot:GetTargetArea", p1, 1, kLineReach, 2);  // to the second blocker
  });
  effect_hook(*pierce, &pierce_effect);
  // Each upgrade adds 1 to `Damage`, so the two single ones are equal at 3 and the combined one
  // has 4.
  derive_upgrades(w, "Brute_PierceShot", {{"Damage", 3}}, {{"Damage", 3}}, {{"Damage", 4}});

  // Guided missile: straight to the first click, then onto the second click's heading.
  TableRef missile = edition_weapon(w, "Brute_TC_GuidedMissile", "Skill", "Brute",
                                    {{"TwoClick", true},
                                     {"Damage", 2},
                                     {"Exploart", "explopush1_"},
                                     {"Smoke", false},
                                     {"PowerCost", 1},
                                     {"UpgradeCost", list_of({3, 1})},
                                     {"ProjectileArt", "effects/shot_smokerocket"},
                                     {"LaunchSound", "/weapons/modified_cannons"},
                                     {"ImpactSound", ""},
                                     {"TurnSound", "/weapons/bomb_strafe"},
                                     {"TipImage", scene({{"Unit", Point(1, 3)},
                                                         {"Enemy2", Point(3, 1)},
                                                         {"Target", Point(1, 1)},
                                                         {"Second_Click", Point(3, 1)}})}});
  area_hook(*missile, [](World& w, Table&, Point p1) {
    return four_lines(w, "Brute_TC_GuidedMissile:GetTargetArea", p1, 1, kLineReach, 1);
  });
  // Uses the same test as `missile_effect`, so the click that needs no second step is also the one
  // that deals its damage at once.
  exception_hook(*missile, [](World& w, Table&, Point, Point p2) { return missile_direct(w, p2); });
  effect_hook(*missile, &missile_effect);
  second_area_hook(*missile, &missile_second_area);
  final_effect_hook(*missile, &missile_final);
  derive_upgrades(w, "Brute_TC_GuidedMissile", {{"Damage", 3}, {"Exploart", "explopush2_"}}, {{"Smoke", true}},
                  {{"Damage", 3}, {"Exploart", "explopush2_"}, {"Smoke", true}});

  // Double shot: the tank's first shot, a second one down another line.
  TableRef doubled = edition_weapon(w, "Brute_TC_DoubleShot", "TankDefault", "Brute",
                                    {{"TwoClick", true},
                                     {"Damage", 1},
                                     {"Push", 0},
                                     {"Exploart", "explopush1_"},
                                     {"ProjectileArt", "effects/shot_quickfire"},
                                     {"PowerCost", 0},
                                     {"UpgradeCost", list_of({1, 3})},
                                     {"LaunchSound", "/weapons/doubleshot"},
                                     {"ImpactSound", kExplosionSound},
                                     {"TipImage", scene({{"Unit", Point(1, 3)},
                                                         {"Enemy", Point(1, 1)},
                                                         {"Enemy2", Point(3, 3)},
                                                         {"Target", Point(1, 1)},
                                                         {"Second_Click", Point(3, 3)}})}});
  second_area_hook(*doubled, [](World& w, Table&, Point p1, Point p2) { return double_second_area(w, p1, p2); });
  // The zone is filtered from the same area the second click is offered, so it cannot highlight a
  // tile outside that area.
  second_zone_hook(*doubled, [](World& w, Table&, Point p1, Point p2, Point p3) {
    return same_line(*double_second_area(w, p1, p2), p1, p3);
  });
  final_effect_hook(*doubled, &double_final);
  derive_upgrades(w, "Brute_TC_DoubleShot", {{"Push", 1}}, {{"Damage", 2}, {"Exploart", "explopush2_"}},
                  {{"Push", 1}, {"Damage", 2}, {"Exploart", "explopush2_"}});

  // Ricochet: the shot turns off its first target at a right angle.
  TableRef ricochet = edition_weapon(w, "Brute_TC_Ricochet", "TankDefault", "Brute",
                                     {{"TwoClick", true},
                                      {"Damage", 1},
                                      {"Exploart", "explopush1_"},
                                      {"AllyDamage", true},
                                      {"PowerCost", 0},
                                      {"UpgradeCost", list_of({3, 1})},
                                      {"LaunchSound", "/weapons/modified_cannons"},
                                      {"ImpactSound", ""},
                                      {"TipImage", scene({{"Unit", Point(1, 3)},
                                                          {"Enemy", Point(1, 1)},
                                                          {"Enemy2", Point(3, 1)},
                                                          {"Target", Point(1, 1)},
                                                          {"Second_Click", Point(3, 1)}})}});
  effect_hook(*ricochet, &ricochet_effect);
  // Replaces the clicked tile with the one where the shot stops. The side lines and the bounce
  // start from that tile, so a click short of the target still turns the shot at the target.
  translate_hook(*ricochet, [](World& w, Table&, Point p1, Point p2) { return GetProjectileEnd(w, p1, p2); });
  second_area_hook(*ricochet, [](World& w, Table&, Point p1, Point r) { return ricochet_second_area(w, p1, r); });
  // The filter is centred on `r`, not on the mech, because the side lines start at the ricochet
  // tile.
  second_zone_hook(*ricochet, [](World& w, Table&, Point p1, Point r, Point p3) {
    return same_line(*ricochet_second_area(w, p1, r), r, p3);
  });
  final_effect_hook(*ricochet, &ricochet_final);
  const Value ricochet_tip = scene({{"Unit", Point(1, 3)},
                                    {"Friendly", Point(1, 1)},
                                    {"Enemy", Point(3, 1)},
                                    {"Target", Point(1, 1)},
                                    {"Second_Click", Point(3, 1)}});
  // The tip for spared allies puts a friendly unit on the first target tile, so the preview shows
  // it being pushed without damage.
  derive_upgrades(w, "Brute_TC_Ricochet", {{"Damage", 2}, {"Exploart", "explopush2_"}},
                  {{"AllyDamage", false}, {"TipImage", ricochet_tip}},
                  {{"Damage", 2}, {"Exploart", "explopush2_"}, {"AllyDamage", false}, {"TipImage", ricochet_tip}});

  // Combo cannon: each kill sends the shot on down the line.
  const Value combo_tip = scene({{"Unit", Point(2, 4)},
                                 {"Enemy1", Point(2, 2)},
                                 {"Enemy2", Point(2, 1)},
                                 {"Target", Point(2, 1)},
                                 {"CustomEnemy", "Digger1"}});
  TableRef combo = edition_weapon(w, "Brute_KO_Combo", "TankDefault", "Brute",
                                  {{"Damage", 2},
                                   {"Exploart", "explopush1_"},
                                   {"ExploKO", "ExploAir2"},
                                   {"BuildingDamage", true},
                                   {"Limited", 1},
                                   {"OnKill", "Brute_KO_Combo_OnKill"},
                                   {"KOSound", "/weapons/brute_ko_combo"},
                                   {"ProjectileArt", "effects/shot_quickfire"},
                                   {"PowerCost", 0},
                                   {"UpgradeCost", list_of({1, 1})},
                                   {"LaunchSound", "/weapons/modified_cannons"},
                                   {"ImpactSound", kExplosionSound},
                                   {"TipImage", combo_tip}});
  // The area has to be replaced along with the effect: both continue past units predicted to die,
  // so the offered tiles match how far the chain can reach.
  area_hook(*combo, &combo_area);
  effect_hook(*combo, &combo_effect);
  // The scene puts a building at (2, 0), behind both enemies, so that a chain killing both goes on
  // to hit it and shows the spared building. The enemy type is a parameter because the version
  // with 4 damage uses a different one from the version with 2.
  auto combo_b_tip = [](const char* enemy) {
    return scene({{"Unit", Point(2, 4)},
                  {"Enemy1", Point(2, 1)},
                  {"Enemy2", Point(2, 2)},
                  {"Building", Point(2, 0)},
                  {"Target", Point(2, 1)},
                  {"CustomEnemy", enemy}});
  };
  derive_upgrades(
      w, "Brute_KO_Combo",
      {{"Damage", 4},
       {"Exploart", "explopush2_"},
       {"TipImage", scene({{"Unit", Point(2, 4)},
                           {"Enemy1", Point(2, 2)},
                           {"Enemy2", Point(2, 1)},
                           {"Target", Point(2, 1)},
                           {"CustomEnemy", "Hornet2"}})}},
      {{"BuildingDamage", false}, {"TipImage", combo_b_tip("Digger1")}},
      {{"Damage", 4}, {"Exploart", "explopush2_"}, {"BuildingDamage", false}, {"TipImage", combo_b_tip("Hornet2")}});
}

}  // namespace rules::vn_weapons
