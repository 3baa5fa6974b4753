// `scripts/weapons_ranged`: the Ranged mech weapons. Every one lobs a shell
// onto a tile two or more tiles away on a straight line (the area of
// LineArtillery); the artillery and defense strikes keep the effect of
// ArtilleryDefault, the others build their own around the landing tile.
#include <string>
#include <string_view>

#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"
#include "scripts/weapons_base.h"

namespace rules {

using host::SkillEffect;
using host::SpaceDamage;

namespace {

// Each effect below reads these fields from the record it is called with, so a variant changes a
// weapon's behaviour by overriding values and needs no effect of its own. A key must match the
// spelling used in the field lists of load_weapons_ranged, since the compiler cannot check one
// against the other.
const Key kClass("Class");
const Key kDamage("Damage");
const Key kSmoke("Smoke");
const Key kSelfDamage("SelfDamage");
const Key kUpShot("UpShot");
const Key kUpShot1("UpShot1");
const Key kUpShot2("UpShot2");
const Key kBounceAmount("BounceAmount");
const Key kBuildingDamage("BuildingDamage");
const Key kBackhit("Backhit");
const Key kSides("Sides");
const Key kExploArt("ExploArt");
const Key kSelfFreeze("SelfFreeze");
const Key kLineDamage("LineDamage");

// The effects below only describe: u the user's tile, t the target, d the
// direction from u to t.
using Build = void (*)(World&, const Table& self, Point u, Point t, int d, SkillEffect& fx);

// Directions are the numbers 0 to 3 and wrap around: from 3, one quarter clockwise is (3 + 1) % 4
// = 0. Both arguments must be non-negative, because % keeps the sign of a negative left operand in
// C++ and the result would no longer be a direction.
int turn(int dir, int quarters) { return (dir + quarters) % 4; }
int clockwise(int d) { return turn(d, 1); }
// Three quarters forward stand for one quarter back, which keeps the sum positive: from 0 this
// gives 3, where 0 - 1 would give -1.
int anticlockwise(int d) { return turn(d, 3); }
int opposite(int d) { return turn(d, 2); }

// Damage that spares buildings when the record says so.
int building_rule(const Table& self, const host::Board* board, Point tile, int damage, int spared) {
  // The spared value is used only when all three conditions hold. With no board the tile cannot be
  // checked, so full damage is returned, and a record whose BuildingDamage is true never asks
  // about the tile. Callers choose the spared value: raining_volley passes host::DAMAGE_ZERO and
  // wide passes 0.
  if (!field_true(self, kBuildingDamage) && board && board->IsBuilding(tile)) return spared;
  return damage;
}

// ---- Effects ----------------------------------------------------------------

void rockthrow(World& w, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  // The board may be null, so it is tested before use. Without one the rock is treated as a hit
  // and does damage.
  host::Board* board = board_for(w, "Ranged_Rockthrow:GetSkillEffect");
  SpaceDamage rock(t, 0);
  // A free tile on the board receives a new RockThrown pawn and no damage. A blocked tile has no
  // room for the pawn, so the rock does its damage there instead. One throw therefore never does
  // both.
  if (board && board->IsValid(t) && !board->IsBlocked(t, host::PATH_PROJECTILE)) {
    rock.sPawn = "RockThrown";
  } else {
    rock.iDamage = field_int(self, kDamage);
    rock.sAnimation = "rock1d";
  }
  fx.AddBounce(u, 1);
  fx.AddArtillery(rock, "effects/shotdown_rock.png");
  fx.AddBounce(t, field_num(self, kBounceAmount));
  fx.AddBoardShake(0.15);
  // Only the two tiles beside the target are pushed, each away from it and without damage. For d =
  // 0 those are the neighbours in directions 1 and 3; the tiles before and behind the target are
  // left alone.
  for (int side : {clockwise(d), anticlockwise(d)})
    fx.AddDamage(entry(t + dir_step(side), 0, side, dir_anim("airpush_", side)));
}

void rocket(World&, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  fx.AddBounce(u, 1);
  // The exhaust goes on the tile behind the user, opposite to the shot. It does no damage and
  // pushes nothing (DIR_NONE), but it leaves smoke there whatever the record says, while smoke at
  // the target depends on the Smoke field.
  SpaceDamage back = entry(u + dir_step(opposite(d)), 0, host::DIR_NONE, dir_anim("exploout0_", opposite(d)));
  back.iSmoke = host::EFFECT_CREATE;
  fx.AddDamage(back);
  // The hit pushes the target along d, away from the user, and its animation is picked for the
  // same direction so that picture and push agree.
  SpaceDamage hit = entry(t, field_int(self, kDamage), d, dir_anim("explopush2_", d));
  hit.iSmoke = field_int(self, kSmoke);
  fx.AddArtillery(hit, field_text(self, kUpShot));
  fx.AddBounce(t, field_num(self, kBounceAmount));
}

void ignite(World&, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  fx.AddBounce(u, 1);
  // Backhit is stored as 0 or 1 and read with field_on, unlike Sides and BuildingDamage, which
  // hold booleans and are read with field_true. Keep each field with the reader that suits its
  // type.
  if (field_on(self, kBackhit)) {
    SpaceDamage back(u + dir_step(opposite(d)), 0);
    back.iFire = host::EFFECT_CREATE;
    fx.AddDamage(back);
  }
  // The target takes damage and fire but is not pushed. The push falls on its four neighbours in
  // the loop below, each one outward from the target and without damage or fire of its own.
  SpaceDamage hit = entry(t, field_int(self, kDamage), host::DIR_NONE, "ExploArt2");
  hit.iFire = host::EFFECT_CREATE;
  fx.AddArtillery(hit, field_text(self, kUpShot));
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e)
    fx.AddDamage(entry(t + dir_step(e), 0, e, dir_anim("airpush_", e)));
  fx.AddBounce(t, field_num(self, kBounceAmount));
}

void scattershot(World&, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  fx.AddBounce(u, 1);
  // One hit is built here and reused for every shell, so the side shells carry the same damage,
  // animation and push. All of them push along d, not outward from the centre.
  SpaceDamage hit = entry(t, field_int(self, kDamage), d, dir_anim(field_text(self, kExploArt), d));
  const std::string shell = field_text(self, kUpShot);
  const double bounce = field_num(self, kBounceAmount);
  // Without Sides the weapon is a single shell, and the early return keeps the side tiles out of
  // both the damage and the bounces.
  if (!field_true(self, kSides)) {
    fx.AddArtillery(hit, shell);
    fx.AddBounce(t, bounce);
    return;
  }
  // Only the centre shell shows its path while aiming.
  fx.AddArtillery(hit, shell, host::NO_DELAY);
  // The flag is set only after the centre shell has been added, because all three share this one
  // object. Set any earlier, it would hide the centre path as well.
  hit.bHidePath = true;
  hit.loc = t + dir_step(clockwise(d));
  fx.AddArtillery(hit, shell, host::NO_DELAY);
  hit.loc = t + dir_step(anticlockwise(d));
  // The last shell is the one added without NO_DELAY. The three leave together, and the bounces
  // come after the whole salvo instead of after its first shell.
  fx.AddArtillery(hit, shell);
  fx.AddBounce(t, bounce);
  fx.AddBounce(t + dir_step(clockwise(d)), bounce);
  fx.AddBounce(t + dir_step(anticlockwise(d)), bounce);
}

void backshot(World&, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  fx.AddBounce(u, 1);
  // The second shell lands one tile past the target on the same line. Nothing here checks that
  // this tile is on the board.
  const Point beyond = t + dir_step(d);
  const int damage = field_int(self, kDamage);
  const std::string art = field_text(self, kExploArt);
  // The two shells push apart: the nearer one back towards the user, the farther one onward. With
  // d = 1 the target is pushed in direction 3 and the tile beyond in direction 1. The animation
  // follows the push in both cases, so direction and art have to be changed together.
  fx.AddArtillery(entry(t, damage, opposite(d), dir_anim(art, opposite(d))), field_text(self, kUpShot1),
                  host::NO_DELAY);
  SpaceDamage far = entry(beyond, damage, d, dir_anim(art, d));
  // Only the shell at the chosen target draws its path. This one also omits NO_DELAY, so both
  // bounces follow the pair.
  far.bHidePath = true;
  fx.AddArtillery(far, field_text(self, kUpShot2));
  const double bounce = field_num(self, kBounceAmount);
  fx.AddBounce(t, bounce);
  fx.AddBounce(beyond, bounce);
}

void ice(World&, const Table& self, Point u, Point t, int, SkillEffect& fx) {
  fx.AddBounce(u, 1);
  // The user freezes before the shell is launched. SelfFreeze is a 0 or 1 number read with
  // field_on, and the variant Ranged_Ice_A turns this step off by setting it to 0.
  if (field_on(self, kSelfFreeze)) {
    SpaceDamage self_freeze(u, 0);
    self_freeze.iFrozen = host::EFFECT_CREATE;
    fx.AddDamage(self_freeze);
  }
  SpaceDamage hit(t, field_int(self, kDamage));
  hit.iFrozen = host::EFFECT_CREATE;
  fx.AddArtillery(hit, "effects/shotup_ice.png");
  // The bounce is a fixed 2, so a BounceAmount in an Ice record would change nothing in this
  // effect.
  fx.AddBounce(t, 2);
}

void smokeblast(World&, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  fx.AddBounce(u, 1);
  SpaceDamage hit(t, field_int(self, kDamage));
  hit.iSmoke = host::EFFECT_CREATE;
  fx.AddArtillery(hit, field_text(self, kUpShot));
  // Only the tiles on the firing line are pushed: the one behind the target onward along d, and
  // the one in front of it back towards the user. The target gets smoke without a push, and the
  // tiles beside it are untouched.
  fx.AddDamage(entry(t + dir_step(d), 0, d, dir_anim("airpush_", d)));
  const int back = opposite(d);
  fx.AddDamage(entry(t + dir_step(back), 0, back, dir_anim("airpush_", back)));
  fx.AddBounce(t, 1);
}

void fireball(World&, const Table& self, Point u, Point t, int, SkillEffect& fx) {
  fx.AddBounce(u, 1);
  const int self_damage = field_int(self, kSelfDamage);
  // A self damage of 0 adds no entry at all, so the variant without recoil does not play an
  // explosion on its own user.
  if (self_damage != 0) fx.AddDamage(entry(u, self_damage, host::DIR_NONE, "ExploAir1"));
  SpaceDamage hit = entry(t, field_int(self, kDamage), host::DIR_NONE, "explo_fire1");
  hit.iFire = host::EFFECT_CREATE;
  fx.AddArtillery(hit, "effects/shotup_fireball.png");
  fx.AddBounce(t, 2);
  // The same hit is moved to each of the four neighbours, so damage and fire carry over and only
  // the tile and the animation change. Raising Damage in a record therefore raises it on five
  // tiles, not one. If a field of hit is changed for the centre alone, it must be reset before
  // this loop.
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) {
    hit.loc = t + dir_step(e);
    hit.sAnimation = dir_anim("exploout2_", e);
    fx.AddDamage(hit);
    fx.AddBounce(hit.loc, 2);
  }
}

void raining_volley(World& w, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  host::Board* board = board_for(w, "Ranged_RainingVolley:GetSkillEffect");
  fx.AddBounce(u, 1);
  // The user pays SelfDamage on each use. Unlike fireball, this entry is added without a test for
  // 0, so a record with 0 would still play the explosion.
  fx.AddDamage(entry(u, field_int(self, kSelfDamage), host::DIR_NONE, "ExploAir1"));
  SpaceDamage hit = entry(t, field_int(self, kDamage), host::DIR_NONE, "ExploArt2");
  hit.iDamage = building_rule(self, board, t, hit.iDamage, host::DAMAGE_ZERO);
  // With NO_DELAY the main shell is still in flight while the walk below drops its rain, so the
  // two parts overlap in time.
  fx.AddArtillery(hit, field_text(self, kUpShot), host::NO_DELAY);
  // The walk ends at the target, and at the board's edge for a target off
  // the user's lines.
  const bool building_damage = field_true(self, kBuildingDamage);
  const int line_damage = field_int(self, kLineDamage);
  // The walk starts one tile in front of the user and stops before the target, which has its own
  // hit. From (2, 4) to (2, 0) it visits (2, 3), (2, 2) and (2, 1), with delays of 0.3 in total.
  // With no board it does not run at all.
  for (Point x = u + dir_step(d); board && x != t && board->IsValid(x); x += dir_step(d)) {
    fx.AddBounce(x, 1);
    fx.AddDelay(0.1);
    // A spared building still gets the bounce and the delay above, so the rhythm of the rain stays
    // even. Only the damage entry, with its animation and sound, is skipped.
    if (building_damage || !board->IsBuilding(x)) {
      SpaceDamage rain = entry(x, line_damage, host::DIR_NONE, "ExploRaining1");
      rain.sSound = "/weapons/raining_volley_tile";
      fx.AddDamage(rain);
    }
  }
  fx.AddBounce(t, 2);
}

void wide(World& w, const Table& self, Point u, Point t, int, SkillEffect& fx) {
  host::Board* board = board_for(w, "Ranged_Wide:GetSkillEffect");
  const int damage = field_int(self, kDamage);
  const std::string shell = "effects/shot_artimech.png";
  fx.AddBounce(u, 1);
  // The pattern is a plus of five tiles and does not depend on the direction of fire. Each tile is
  // checked for a building by itself, so a spared building does not lessen the damage next to it.
  fx.AddArtillery(SpaceDamage(t, building_rule(self, board, t, damage, 0)), shell, host::NO_DELAY);
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) {
    const Point side = t + dir_step(e);
    // A fresh SpaceDamage is built for each side because its damage depends on that tile. Sharing
    // one, as fireball does, would carry the result for one tile over to the next.
    SpaceDamage hit(side, building_rule(self, board, side, damage, 0));
    hit.bHidePath = true;
    fx.AddArtillery(hit, shell, host::NO_DELAY);
  }
  // All five shells were added with NO_DELAY, so nothing so far has held the sequence back. This
  // pause keeps the bounces from starting at the moment of launch.
  fx.AddDelay(0.7);
  const double bounce = field_num(self, kBounceAmount);
  fx.AddBounce(t, bounce);
  for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) fx.AddBounce(t + dir_step(e), bounce);
}

void dual(World&, const Table& self, Point u, Point t, int d, SkillEffect& fx) {
  const Point s1 = t + dir_step(clockwise(d));
  const Point s2 = t + dir_step(anticlockwise(d));
  fx.AddBounce(u, 1);
  const std::string art = dir_anim(field_text(self, kExploArt), d);
  // These two missiles are for show: they carry no damage and are hidden from the preview. The
  // real hits are the two entries added after the aim arc.
  for (Point s : {s1, s2}) {
    SpaceDamage blast = entry(s, 0, host::DIR_NONE, art);
    blast.bHide = true;
    fx.AddArtillery(blast, "effects/shotup_guided_missile.png", host::NO_DELAY);
  }
  // No image: nothing flies, yet the preview draws this arc as the aim.
  fx.AddArtillery(SpaceDamage(t, 0), "");
  const int damage = field_int(self, kDamage);
  // Both hits push along d, and the target tile itself takes 0 damage. In the tip scene, a shot
  // from (2, 4) at (2, 2) strikes (1, 2) and (3, 2). These tiles must stay the same as those of
  // the missiles above, which is why both use s1 and s2.
  fx.AddDamage(SpaceDamage(s1, damage, d));
  fx.AddDamage(SpaceDamage(s2, damage, d));
  const double bounce = field_num(self, kBounceAmount);
  fx.AddBounce(s1, bounce);
  fx.AddBounce(s2, bounce);
}

// ---- Records ------------------------------------------------------------------

TableRef weapon(World& w, std::string_view name, std::string_view base, Fields fields) {
  TableRef rec = derive_skill(w, name, base, fields);
  // The class is set after the record is derived, so it replaces any Class found in the base or in
  // the field list.
  rec->set(kClass, Value("Ranged"));
  return rec;
}

// The hook shared by the weapons with an effect of their own: a target on
// the user's own tile gives no direction, and no effect.
void def_effect(Table& rec, std::string_view name, Build build) {
  // The closure outlives this call, so it keeps its own std::string instead of the view passed in.
  // The text names the weapon given to def_effect, so if a variant runs this hook, the log line
  // still shows the base weapon's name.
  def_hook(rec, "GetSkillEffect", [who = std::string(name) + ":GetSkillEffect", build](World& w, Table& self,
                                                                                        Point p1, Point p2) {
    auto fx = new_effect();
    // This test must come before dir_between, since two equal points have no direction to give.
    // The caller still gets a valid effect, only an empty one.
    if (p1 == p2) {
      log_text(w, who + ": " + p2.GetString() + " gives no direction from " + p1.GetString());
      return fx;
    }
    build(w, self, p1, p2, dir_between(p1, p2), *fx);
    return fx;
  });
}

}  // namespace

// Each weapon follows the same order: the base record, then its effect hook if it has one, then
// the variants. The hook is set on the base record alone, so variants differ only in their fields.
// The two parent records, ArtilleryDefault and LineArtillery, are named here but not made here.
void load_weapons_ranged(World& w) {
  const std::string kExplode = "/impact/generic/explosion";
  const std::string kVolley = "/weapons/artillery_volley";

  // Artillery and defense strikes: the effect of ArtilleryDefault.
  weapon(w, "Ranged_Artillerymech", "ArtilleryDefault",
         {{"Icon", "weapons/ranged_artillery.png"},
          {"UpShot", "effects/shotup_tribomb_missile.png"},
          {"BounceAmount", 1},
          {"Upgrades", 2},
          {"UpgradeCost", list_of({1, 3})},
          {"LaunchSound", kVolley},
          {"ImpactSound", kExplode},
          {"TipImage", scene({{"Unit", Point(2, 4)},
                              {"Enemy", Point(2, 2)},
                              {"Enemy2", Point(3, 2)},
                              {"Enemy3", Point(2, 1)},
                              {"Mountain", Point(2, 3)},
                              {"Target", Point(2, 2)}})}});
  // The third list is written out in full and is not always the sum of the first two: here it has
  // its own ExploArt3. A change to either single upgrade has to be carried into it by hand. Damage
  // is kept equal to DamageCenter wherever that is raised.
  derive_upgrades(w, "Ranged_Artillerymech",
                  {{"BuildingDamage", false},
                   {"ExplosionCenter", "ExploArt2"},
                   {"BounceAmount", 2.5},
                   {"TipImage", scene({{"Unit", Point(2, 4)},
                                       {"Building", Point(2, 2)},
                                       {"Enemy2", Point(3, 2)},
                                       {"Enemy3", Point(2, 1)},
                                       {"Mountain", Point(2, 3)},
                                       {"Target", Point(2, 2)}})}},
                  {{"DamageCenter", 3}, {"Damage", 3}, {"ExplosionCenter", "ExploArt2"}, {"BounceAmount", 3}},
                  {{"DamageCenter", 3},
                   {"Damage", 3},
                   {"BuildingDamage", false},
                   {"ExplosionCenter", "ExploArt3"},
                   {"BounceAmount", 3}});

  weapon(w, "Ranged_Defensestrike", "ArtilleryDefault",
         {{"Icon", "weapons/ranged_defensestrike.png"},
          {"UpShot", "effects/shotup_dstrike_missile.png"},
          {"DamageCenter", 0},
          {"DamageOuter", 1},
          {"BounceAmount", 0},
          {"BounceOuterAmount", 2},
          {"ExplosionCenter", "ExploRepulse2"},
          {"OuterAnimation", "explopush1_"},
          {"Upgrades", 2},
          {"UpgradeCost", list_of({1, 3})},
          {"LaunchSound", "/weapons/defense_strike"},
          {"ImpactSound", kExplode},
          {"TipImage", scene({{"Unit", Point(2, 4)},
                              {"Building", Point(2, 2)},
                              {"Enemy", Point(2, 1)},
                              {"Enemy2", Point(3, 2)},
                              {"Target", Point(2, 2)}})}});
  // For this weapon Damage follows DamageOuter, not DamageCenter, because the centre value is 0.
  // The stronger outer hit also switches to the explopush2_ art.
  derive_upgrades(w, "Ranged_Defensestrike",
                  {{"BuildingDamage", false},
                   {"TipImage", scene({{"Unit", Point(2, 4)},
                                       {"Building", Point(2, 2)},
                                       {"Building2", Point(3, 2)},
                                       {"Enemy3", Point(2, 1)},
                                       {"Target", Point(2, 2)}})}},
                  {{"DamageOuter", 2}, {"Damage", 2}, {"BounceOuterAmount", 3}, {"OuterAnimation", "explopush2_"}},
                  {{"DamageOuter", 2},
                   {"Damage", 2},
                   {"BounceOuterAmount", 3},
                   {"OuterAnimation", "explopush2_"},
                   {"BuildingDamage", false}});

  // Rock throw.
  TableRef rock = weapon(w, "Ranged_Rockthrow", "ArtilleryDefault",
                         {{"Icon", "weapons/ranged_rockthrow.png"},
                          {"Damage", 2},
                          {"BounceAmount", 1},
                          {"Push", false},
                          {"Upgrades", 1},
                          {"UpgradeCost", list_of({2})},
                          {"LaunchSound", "/weapons/boulder_throw"},
                          {"ImpactSound", "/impact/dynamic/rock"},
                          {"TipImage", scene({{"Unit", Point(2, 4)},
                                              {"Enemy", Point(2, 1)},
                                              {"Enemy2", Point(3, 1)},
                                              {"Target", Point(2, 1)}})}});
  def_effect(*rock, "Ranged_Rockthrow", rockthrow);
  // With a single upgrade there is no combined variant, so one derive_skill call replaces
  // derive_upgrades. It raises Damage from 2 to 3, which matters only when the rock lands on a
  // blocked tile.
  derive_skill(w, "Ranged_Rockthrow_A", rock,
               {{"Damage", 3}, {"BounceAmount", 3}, {"UpgradeDescription", "Increases damage by 1."}});

  // Guided rocket.
  TableRef rocket_rec = weapon(w, "Ranged_Rocket", "LineArtillery",
                               {{"Icon", "weapons/ranged_rocket.png"},
                                {"UpShot", "effects/shotup_guided_missile.png"},
                                {"Explosion", ""},
                                {"Damage", 2},
                                {"BounceAmount", 2},
                                {"Upgrades", 2},
                                {"UpgradeCost", list_of({2, 2})},
                                {"LaunchSound", "/weapons/rocket_launcher"},
                                {"ImpactSound", "/impact/generic/explosion_large"},
                                {"TipImage", standard_tip(w, "Ranged")}});
  def_effect(*rocket_rec, "Ranged_Rocket", rocket);
  // Both single upgrades are identical, each taking Damage from 2 to 3, and the combined one
  // reaches 4. Since rocket reads only these numbers, no flag is needed to tell the two apart.
  derive_upgrades(w, "Ranged_Rocket", {{"Damage", 3}, {"BounceAmount", 2.5}}, {{"Damage", 3}, {"BounceAmount", 2.5}},
                  {{"Damage", 4}, {"BounceAmount", 3}});

  // Ignite: keeps the archetype's "ExploArt2".
  TableRef ignite_rec = weapon(w, "Ranged_Ignite", "LineArtillery",
                               {{"Icon", "weapons/ranged_ignite.png"},
                                {"UpShot", "effects/shotup_ignite_fireball.png"},
                                {"Backhit", 0},
                                {"BounceAmount", 1},
                                {"Upgrades", 2},
                                {"UpgradeCost", list_of({1, 3})},
                                {"LaunchSound", "/weapons/fireball"},
                                {"ImpactSound", "/props/fire_damage"},
                                {"TipImage", scene({{"Unit", Point(2, 3)},
                                                    {"Enemy", Point(2, 1)},
                                                    {"Enemy2", Point(3, 1)},
                                                    {"Mountain", Point(2, 2)},
                                                    {"Target", Point(2, 1)}})}});
  def_effect(*ignite_rec, "Ranged_Ignite", ignite);
  // The first upgrade turns on the fire behind the user, and the second raises damage on the
  // target tile only, because the pushes around it always carry 0.
  derive_upgrades(w, "Ranged_Ignite", {{"Backhit", 1}}, {{"Damage", 2}, {"BounceAmount", 2}},
                  {{"Damage", 2}, {"BounceAmount", 2}, {"Backhit", 1}});

  // Scatter shot.
  const Value scatter_sides = scene(
      {{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Enemy2", Point(3, 1)}, {"Target", Point(2, 1)}});
  TableRef scatter = weapon(w, "Ranged_ScatterShot", "LineArtillery",
                            {{"Icon", "weapons/ranged_scattershot.png"},
                             {"UpShot", "effects/shotup_smallbullet_missile.png"},
                             {"Explosion", ""},
                             {"Damage", 1},
                             {"Sides", false},
                             {"ExploArt", "explopush1_"},
                             {"BounceAmount", 2},
                             {"Upgrades", 2},
                             {"UpgradeCost", list_of({1, 2})},
                             {"LaunchSound", kVolley},
                             {"ImpactSound", kExplode},
                             {"TipImage", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}});
  def_effect(*scatter, "Ranged_ScatterShot", scattershot);
  // Sides switches scattershot from one shell to three, so the launch sound and the tip scene
  // change along with it. ExploArt ends in an underscore because it is passed to dir_anim together
  // with a direction; it is not a complete animation name.
  derive_upgrades(w, "Ranged_ScatterShot",
                  {{"Sides", true}, {"LaunchSound", "/weapons/scatter_shot"}, {"TipImage", scatter_sides}},
                  {{"Damage", 2}, {"ExploArt", "explopush2_"}, {"BounceAmount", 3}},
                  {{"Damage", 2},
                   {"ExploArt", "explopush2_"},
                   {"BounceAmount", 3},
                   {"Sides", true},
                   {"LaunchSound", "/weapons/scatter_shot"},
                   {"TipImage", scatter_sides}});

  // Back shot.
  TableRef back = weapon(w, "Ranged_BackShot", "LineArtillery",
                         {{"Icon", "weapons/ranged_backshot.png"},
                          {"UpShot1", "effects/shotup_backshot2.png"},
                          {"UpShot2", "effects/shotup_backshot1.png"},
                          {"Explosion", ""},
                          {"Damage", 1},
                          {"ExploArt", "explopush1_"},
                          {"BounceAmount", 2},
                          {"Upgrades", 2},
                          {"UpgradeCost", list_of({1, 2})},
                          {"LaunchSound", "/weapons/back_shot"},
                          {"ImpactSound", kExplode},
                          {"TipImage", scene({{"Unit", Point(2, 4)},
                                              {"Enemy1", Point(2, 2)},
                                              {"Enemy2", Point(2, 1)},
                                              {"Target", Point(2, 2)}})}});
  def_effect(*back, "Ranged_BackShot", backshot);
  // Damage applies to both shells alike. It goes from 1 to 2 with either upgrade and to 3 with
  // both, where BounceAmount also rises to 3.
  derive_upgrades(w, "Ranged_BackShot", {{"Damage", 2}, {"ExploArt", "explopush2_"}},
                  {{"Damage", 2}, {"ExploArt", "explopush2_"}},
                  {{"Damage", 3}, {"BounceAmount", 3}, {"ExploArt", "explopush2_"}});

  // Ice: its one variant is reached by no upgrade slot.
  TableRef ice_rec = weapon(w, "Ranged_Ice", "ArtilleryDefault",
                            {{"Icon", "weapons/ranged_ice.png"},
                             {"PowerCost", 1},
                             {"Damage", 0},
                             {"SelfFreeze", 1},
                             {"Push", false},
                             {"LaunchSound", "/weapons/ice_throw"},
                             {"ImpactSound", "/impact/generic/ice"},
                             {"Explosion", "ExplIce1"},
                             {"TipImage", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})}});
  def_effect(*ice_rec, "Ranged_Ice", ice);
  // This variant differs only in leaving the user unfrozen; the target is frozen as before.
  derive_skill(w, "Ranged_Ice_A", ice_rec, {{"SelfFreeze", 0}});

  // Smoke blast: no variants.
  TableRef smoke = weapon(w, "Ranged_SmokeBlast", "LineArtillery",
                          {{"Icon", "weapons/ranged_smokeblast.png"},
                           {"UpShot", "effects/shotup_smokeblast_missile.png"},
                           {"Explosion", ""},
                           {"LaunchSound", kVolley},
                           {"ImpactSound", kExplode},
                           {"TipImage", scene({{"Unit", Point(2, 4)},
                                               {"Enemy", Point(2, 2)},
                                               {"Enemy2", Point(2, 3)},
                                               {"Enemy3", Point(2, 1)},
                                               {"Target", Point(2, 2)}})}});
  def_effect(*smoke, "Ranged_SmokeBlast", smokeblast);

  // Fireball.
  TableRef fire = weapon(w, "Ranged_Fireball", "ArtilleryDefault",
                         {{"Icon", "weapons/ranged_fireball.png"},
                          {"Damage", 0},
                          {"SelfDamage", 1},
                          {"Push", 0},
                          {"Upgrades", 1},
                          {"UpgradeCost", list_of({2})},
                          {"LaunchSound", "/weapons/fireball"},
                          {"ImpactSound", kExplode},
                          {"TipImage", scene({{"Unit", Point(2, 3)},
                                              {"Enemy", Point(2, 1)},
                                              {"Enemy2", Point(3, 1)},
                                              {"Target", Point(2, 1)}})}});
  def_effect(*fire, "Ranged_Fireball", fireball);
  // With SelfDamage at 0, fireball skips the entry on the user's tile. Fire and damage around the
  // target stay the same.
  derive_skill(w, "Ranged_Fireball_A", fire, {{"SelfDamage", 0}});

  // Raining volley.
  TableRef volley = weapon(w, "Ranged_RainingVolley", "LineArtillery",
                           {{"Icon", "weapons/ranged_rainingvolley.png"},
                            {"UpShot", "effects/shotup_ignite_fireball.png"},
                            {"Explosion", ""},
                            {"Damage", 2},
                            {"LineDamage", 1},
                            {"SelfDamage", 1},
                            {"BuildingDamage", true},
                            {"Upgrades", 2},
                            {"UpgradeCost", list_of({1, 2})},
                            {"LaunchSound", "/weapons/raining_volley"},
                            {"ImpactSound", kExplode},
                            {"TipImage", scene({{"Unit", Point(2, 4)},
                                                {"Enemy", Point(2, 2)},
                                                {"Enemy2", Point(2, 0)},
                                                {"Enemy3", Point(2, 1)},
                                                {"Building", Point(2, 3)},
                                                {"Target", Point(2, 0)}})}});
  def_effect(*volley, "Ranged_RainingVolley", raining_volley);
  // The second upgrade has a price: SelfDamage rises to 2 together with the stronger shell and
  // rain. BuildingDamage set to false spares buildings both at the target and along the line.
  derive_upgrades(w, "Ranged_RainingVolley", {{"BuildingDamage", false}},
                  {{"Damage", 3}, {"LineDamage", 2}, {"SelfDamage", 2}},
                  {{"Damage", 3}, {"LineDamage", 2}, {"SelfDamage", 2}, {"BuildingDamage", false}});

  // Wide and dual shots: limited uses.
  TableRef wide_rec = weapon(w, "Ranged_Wide", "ArtilleryDefault",
                             {{"Icon", "weapons/ranged_wide.png"},
                              {"Damage", 2},
                              {"BounceAmount", 2},
                              {"Push", 0},
                              {"Upgrades", 2},
                              {"UpgradeCost", list_of({1, 2})},
                              {"Limited", 1},
                              {"LaunchSound", "/weapons/wide_shot"},
                              {"ImpactSound", kExplode},
                              {"Explosion", "ExploArt2"},
                              {"TipImage", scene({{"Unit", Point(2, 3)},
                                                  {"Enemy", Point(2, 1)},
                                                  {"Enemy2", Point(3, 1)},
                                                  {"Target", Point(2, 1)}})}});
  def_effect(*wide_rec, "Ranged_Wide", wide);
  // Limited is not read by wide itself, so the first upgrade leaves the effect unchanged. The
  // second raises Damage to 3 on all five tiles.
  derive_upgrades(w, "Ranged_Wide", {{"Limited", 2}}, {{"Damage", 3}, {"BounceAmount", 3}},
                  {{"Limited", 2}, {"Damage", 3}, {"BounceAmount", 3}});

  TableRef dual_rec = weapon(w, "Ranged_Dual", "ArtilleryDefault",
                             {{"Icon", "weapons/ranged_dual.png"},
                              {"PowerCost", 1},
                              {"Damage", 3},
                              {"ExploArt", "explopush1_"},
                              {"BounceAmount", 2},
                              {"Upgrades", 2},
                              {"UpgradeCost", list_of({1, 1})},
                              {"Limited", 1},
                              {"LaunchSound", "/weapons/dual_missiles"},
                              {"ImpactSound", kExplode},
                              {"TipImage", scene({{"Unit", Point(2, 4)},
                                                  {"Enemy", Point(1, 2)},
                                                  {"Enemy2", Point(3, 2)},
                                                  {"Target", Point(2, 2)}})}});
  def_effect(*dual_rec, "Ranged_Dual", dual);
  // ExploArt is used only by the two hidden missiles, while Damage goes into the separate hits.
  // The two are raised together here so that the picture matches the stronger blow.
  derive_upgrades(w, "Ranged_Dual", {{"Limited", 2}}, {{"Damage", 4}, {"ExploArt", "explopush2_"}, {"BounceAmount", 3}},
                  {{"Limited", 2}, {"Damage", 4}, {"ExploArt", "explopush2_"}, {"BounceAmount", 3}});
}

}  // namespace rules
