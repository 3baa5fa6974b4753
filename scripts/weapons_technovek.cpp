// `scripts/weapons_technovek`: the insect mechs' weapons. The charge is the
// Brute beetle's with other values; the stinger keeps the spear's reach and
// the scarab the line artillery's, each with an effect of its own.
#include <climits>
#include <string>
#include <string_view>

#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

using host::SpaceDamage;

namespace {

const Key kDamage("Damage");
const Key kDamageCenter("DamageCenter");
const Key kDamageOuter("DamageOuter");
const Key kBigSize("BigSize");
const Key kUpShot("UpShot");
const Key kExplosionCenter("ExplosionCenter");
const Key kGetSkillEffect("GetSkillEffect");

// Wraps a direction round the four: turn(3, 2) is 5 % 4 = 1. A step back is written as 3 quarters,
// not -1, because % keeps the sign of a negative sum. `dir` itself must be one of the four, which
// scarab_effect checks before it calls this.
int turn(int dir, int quarters) { return (dir + quarters) % 4; }

// One tile of the scarab's ring. The callers pass the side of the centre the tile lies on as
// `push`, so units are driven outward and the animation points the same way.
SpaceDamage blast(Point tile, int damage, int push) {
  SpaceDamage d(tile, damage, push);
  d.sAnimation = dir_anim("airpush_", push);
  return d;
}

// Every tile from the user to the chosen one is stung; only the last is
// pushed.
Value hornet_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int d = dir_between(p1, p2);
  // The user's own tile, or one off in both axes such as (3, 1) from (2, 3), gives no line to
  // walk. The effect goes back empty and the reason is logged.
  if (p1 == p2 || (p1.x != p2.x && p1.y != p2.y)) {
    log_text(w, "Vek_Hornet:GetSkillEffect: " + p2.GetString() + " is not on a line from " + p1.GetString());
    return Value(fx);
  }
  // On a straight line the Manhattan distance is the number of tiles to sting. From (2, 4) to (2,
  // 1) it is 3, and the loop hits (2, 3), (2, 2) and (2, 1). Starting at 1 leaves the user's own
  // tile out.
  const int n = p1.Manhattan(p2);
  const int damage = field_int(self, kDamage);
  for (int i = 1; i <= n; ++i) {
    SpaceDamage hit(p1 + dir_step(d) * i, damage, i == n ? d : host::DIR_NONE);
    hit.sAnimation = dir_anim("explohornet_", d);
    hit.fDelay = 0.15;
    fx->AddDamage(hit);
  }
  return Value(fx);
}

// Builds one of two shapes from BigSize. The small one is the target and its four neighbours; the
// wide one has two centre tiles in a row along the shot and the six tiles around them.
Value scarab_effect(World& w, Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int d = dir_between(p1, p2);
  const bool big = field_on(self, kBigSize);
  // Only the wide blast is checked, since the small one never uses `d` and so also works without a
  // direction.
  if (big && (p1 == p2 || !is_quarter_turn(d))) {
    // The wide blast reaches past the target along the shot: it needs one.
    log_text(w, "Vek_Scarab:GetSkillEffect: " + p2.GetString() + " gives no direction from " + p1.GetString());
    return Value(fx);
  }
  // DamageOuter is 0 in the weapon and in its upgrades below, so the ring is there for its push.
  const int center = field_int(self, kDamageCenter), outer = field_int(self, kDamageOuter);
  SpaceDamage shell(p2, center);
  shell.sAnimation = field_text(self, kExplosionCenter);
  fx->AddArtillery(shell, field_text(self, kUpShot));
  if (!big) {
    // Counts from DIR_UP to DIR_LEFT, so it relies on the four directions being consecutive
    // numbers.
    for (int e = host::DIR_UP; e <= host::DIR_LEFT; ++e) fx->AddDamage(blast(p2 + dir_step(e), outer, e));
    return Value(fx);
  }
  // The second centre tile, one step beyond the target. A shot from (2, 4) at (2, 2) makes it (2,
  // 1).
  const Point q = p2 + dir_step(d);
  fx->AddDamage(SpaceDamage(q, center));
  // The two loops leave out the sides where the centre tiles touch: `d` here, and turn(d, 2) in
  // the next. In that example the tiles are (1, 2), (2, 3), (3, 2), then (1, 1), (2, 0), (3, 1),
  // so no tile is hit twice.
  for (int e : {turn(d, 3), turn(d, 2), turn(d, 1)}) fx->AddDamage(blast(p2 + dir_step(e), outer, e));
  for (int e : {turn(d, 3), d, turn(d, 1)}) fx->AddDamage(blast(q + dir_step(e), outer, e));
  return Value(fx);
}

}  // namespace

// Each weapon is derived from an existing skill, then derive_upgrades gets three field tables: the
// first upgrade, the second, and both together. The third spells out the combined values, so a
// change to a single upgrade has to be carried into it as well.
void load_weapons_technovek(World& w) {
  // Charge: Brute_Beetle's hooks, weaker and without the self-hit.
  derive_skill(
      w, "Vek_Beetle", "Brute_Beetle",
      {{"Class", "TechnoVek"},
       {"Portrait", ""},
       {"Icon", "weapons/vek_beetle.png"},
       {"Rarity", 3},
       {"Explosion", ""},
       {"ZoneTargeting", host::ZONE_DIR},
       {"Push", 1},
       {"Fly", 1},
       {"Damage", 1},
       {"SelfDamage", 0},
       {"BackSmoke", 0},
       {"PathSize", INT_MAX},
       {"PowerCost", 0},
       {"Upgrades", 2},
       {"UpgradeCost", list_of({1, 3})},
       {"LaunchSound", "/weapons/charge"},
       {"ImpactSound", "/weapons/charge_impact"},
       {"TipImage",
        scene({{"Unit", Point(0, 2)}, {"Enemy", Point(3, 2)}, {"Target", Point(3, 2)}, {"CustomPawn", "BeetleMech"}})}});
  // The user stands at (1, 2) instead of (0, 2), which leaves a tile of the board behind it. The
  // tables that set BackSmoke share this scene.
  const Value beetle_back =
      scene({{"Unit", Point(1, 2)}, {"Enemy", Point(3, 2)}, {"Target", Point(3, 2)}, {"CustomPawn", "BeetleMech"}});
  derive_upgrades(w, "Vek_Beetle", {{"BackSmoke", 1}, {"TipImage", beetle_back}}, {{"Damage", 3}},
                  {{"BackSmoke", 1}, {"Damage", 3}, {"TipImage", beetle_back}});

  // Stinger: the spear's area, one more tile of reach and damage per upgrade.
  TableRef hornet = derive_skill(
      w, "Vek_Hornet", "Prime_Spear",
      {{"Class", "TechnoVek"},
       {"Icon", "weapons/vek_hornet.png"},
       {"Explosion", ""},
       {"Range", 1},
       {"PathSize", 1},
       {"Damage", 1},
       {"Push", 1},
       {"PowerCost", 0},
       {"Upgrades", 2},
       {"UpgradeCost", list_of({2, 3})},
       {"LaunchSound", "/enemy/hornet_1/attack"},
       {"TipImage",
        scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 2)}, {"Target", Point(2, 2)}, {"CustomPawn", "HornetMech"}})}});
  // The hook takes its damage from `self`, so an upgraded record gives its own number without a
  // hook of its own.
  def_hook(*hornet, kGetSkillEffect,
           [](World& w, Table& self, Point p1, Point p2) { return hornet_effect(w, self, p1, p2); });
  const Value hornet_two = scene({{"Unit", Point(2, 3)},
                                  {"Enemy", Point(2, 2)},
                                  {"Enemy2", Point(2, 1)},
                                  {"Target", Point(2, 1)},
                                  {"CustomPawn", "HornetMech"}});
  // Either upgrade adds one to reach and damage, so the first two tables are equal and both
  // together give 1 + 1 + 1 = 3. Range and PathSize change together in each table. In the last
  // scene the user steps back to (2, 4), which puts the target 3 tiles away.
  derive_upgrades(w, "Vek_Hornet", {{"PathSize", 2}, {"Range", 2}, {"Damage", 2}, {"TipImage", hornet_two}},
                  {{"PathSize", 2}, {"Range", 2}, {"Damage", 2}, {"TipImage", hornet_two}},
                  {{"PathSize", 3},
                   {"Range", 3},
                   {"Damage", 3},
                   {"TipImage", scene({{"Unit", Point(2, 4)},
                                       {"Enemy", Point(2, 2)},
                                       {"Enemy2", Point(2, 1)},
                                       {"Target", Point(2, 1)},
                                       {"CustomPawn", "HornetMech"}})}});

  // Scarab: the line artillery's area, its own blast.
  TableRef scarab = derive_skill(w, "Vek_Scarab", "ArtilleryDefault",
                                 {{"Class", "TechnoVek"},
                                  {"Icon", "weapons/vek_scarab.png"},
                                  {"Rarity", 3},
                                  {"UpShot", "effects/shotup_ant1.png"},
                                  {"ArtillerySize", 8},
                                  {"BuildingDamage", true},
                                  {"Push", 1},
                                  {"DamageOuter", 0},
                                  {"DamageCenter", 1},
                                  {"BigSize", 0},
                                  {"PowerCost", 0},
                                  {"Damage", 1},
                                  {"Explosion", ""},
                                  {"ExplosionCenter", "ExploArt1"},
                                  {"Upgrades", 2},
                                  {"UpgradeCost", list_of({1, 3})},
                                  {"LaunchSound", "/enemy/scarab_1/attack"},
                                  {"ImpactSound", "/impact/generic/explosion"},
                                  {"TipImage", scene({{"Unit", Point(2, 4)},
                                                      {"Enemy", Point(2, 2)},
                                                      {"Enemy2", Point(3, 2)},
                                                      {"Enemy3", Point(2, 1)},
                                                      {"Target", Point(2, 2)},
                                                      {"Mountain", Point(2, 3)},
                                                      {"CustomPawn", "ScarabMech"}})}});
  def_hook(*scarab, kGetSkillEffect,
           [](World& w, Table& self, Point p1, Point p2) { return scarab_effect(w, self, p1, p2); });
  // BigSize widens the blast from five tiles to eight. With both upgrades each of the two centre
  // tiles takes 3. The effect reads DamageCenter, not Damage, so the two are set to the same
  // number here and both need changing together.
  derive_upgrades(w, "Vek_Scarab", {{"BigSize", 1}, {"ExplosionCenter", "ExploArt1"}},
                  {{"DamageCenter", 3},
                   {"Damage", 3},
                   {"ExplosionCenter", "ExploArt2"},
                   {"ImpactSound", "/impact/generic/explosion_large"}},
                  {{"BigSize", 1},
                   {"DamageCenter", 3},
                   {"Damage", 3},
                   {"ExplosionCenter", "ExploArt2"},
                   {"ImpactSound", "/impact/generic/explosion_large"}});
}

}  // namespace rules
