// `scripts/weapons_deploy`: the weapons that lob a small tank of the
// player's team onto a free tile, the tank pawn types with their stronger
// forms, and the tanks' own weapons. The deployers keep Deployable's hooks
// and differ only in data; the shield and acid shots build their own effects.
#include <string>
#include <vector>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"
#include "scripts/weapons_base.h"

namespace rules {

using host::SkillEffect;
using host::SpaceDamage;

namespace {

// Registers three layers of records that refer to each other by name: pawn types for the small
// tanks, the weapons those tanks carry, and the player weapons that place them. A deployer's
// Deployed field names a pawn type, whose SkillList names a tank weapon. Upgrading a deployer
// therefore swaps the pawn it places, and that pawn brings its own health, movement or weapon. A
// renamed record must be changed in each layer that mentions it.
const Key kDamage("Damage");
const Key kPush("Push");
const Key kAcid("Acid");
const Key kShield("Shield");
const Key kProjectileArt("ProjectileArt");

// ---- The tanks --------------------------------------------------------------

// Fields every tank shares; its own name, image, weapon and sound come after.
struct Tank {
  // The pawn type's global name; the lettered forms and the deployer table refer to this string.
  const char* type;
  const char* name;
  const char* image;
  // Stored in SkillList as a name, so it has to match a record made by load_tank_weapons.
  const char* skill;
  const char* sound;
};

// Each type listed here is the base of three lettered forms in load_tanks, so removing a row means
// removing those forms and its deployer too.
const Tank kTanks[] = {
    {"Deploy_Tank", "Support_Tank", "SmallTank1", "Deploy_TankShot", "/mech/brute/tank"},
    {"Deploy_ShieldTank", "Shield_Tank", "ShieldTank1", "Deploy_ShieldTankShot", "/mech/brute/tank"},
    {"Deploy_AcidTank", "ACID_Tank", "TankAcid2", "Deploy_AcidTankShot", "/support/civilian_tank/"},
    {"Deploy_IceTank", "Support_IceTank", "TankIce1", "Deploy_IceTankShot", "/mech/brute/tank"},
    {"Deploy_PullTank", "Pull_Tank", "PullTank1", "Deploy_PullTankShot", "/mech/brute/tank"},
};

// The plain tanks are made first because the lettered forms name them as their base and state only
// what differs.
void load_tanks(World& w) {
  for (const Tank& t : kTanks)
    derive_pawn(w, t.type, "Pawn",
                {{"Name", t.name},
                 {"Health", 1},
                 {"MoveSpeed", 3},
                 {"Image", t.image},
                 {"SkillList", list_of({t.skill})},
                 {"SoundLocation", t.sound},
                 {"DefaultTeam", host::TEAM_PLAYER},
                 {"ImpactMaterial", host::IMPACT_METAL},
                 {"Corpse", false}});

  // The forms: name + letter, each from its own tank.
  derive_pawn(w, "Deploy_TankA", "Deploy_Tank", {{"Health", 3}});
  // A new SkillList replaces the inherited one, so this form carries the second weapon instead of
  // the first, not both.
  derive_pawn(w, "Deploy_TankB", "Deploy_Tank", {{"SkillList", list_of({"Deploy_TankShot2"})}});
  derive_pawn(w, "Deploy_TankAB", "Deploy_Tank", {{"Health", 3}, {"SkillList", list_of({"Deploy_TankShot2"})}});

  derive_pawn(w, "Deploy_ShieldTankA", "Deploy_ShieldTank", {{"Health", 3}});
  derive_pawn(w, "Deploy_ShieldTankB", "Deploy_ShieldTank", {{"SkillList", list_of({"Deploy_ShieldTankShot2"})}});
  derive_pawn(w, "Deploy_ShieldTankAB", "Deploy_ShieldTank",
              {{"Health", 3}, {"SkillList", list_of({"Deploy_ShieldTankShot2"})}});

  derive_pawn(w, "Deploy_AcidTankA", "Deploy_AcidTank", {{"Health", 3}});
  derive_pawn(w, "Deploy_AcidTankB", "Deploy_AcidTank", {{"SkillList", list_of({"Deploy_AcidTankShot2"})}});
  derive_pawn(w, "Deploy_AcidTankAB", "Deploy_AcidTank",
              {{"Health", 3}, {"SkillList", list_of({"Deploy_AcidTankShot2"})}});

  // The ice tank has no second weapon, so its forms differ in health alone: 2 for each single
  // letter and 3 for both.
  derive_pawn(w, "Deploy_IceTankA", "Deploy_IceTank", {{"Health", 2}});
  derive_pawn(w, "Deploy_IceTankB", "Deploy_IceTank", {{"Health", 2}});
  derive_pawn(w, "Deploy_IceTankAB", "Deploy_IceTank", {{"Health", 3}});

  derive_pawn(w, "Deploy_PullTankA", "Deploy_PullTank", {{"Health", 3}});
  // This upgrade changes the pawn itself, to a flying one with another image, and leaves its
  // weapon alone.
  derive_pawn(w, "Deploy_PullTankB", "Deploy_PullTank", {{"Flying", true}, {"Image", "PullTank2"}});
  derive_pawn(w, "Deploy_PullTankAB", "Deploy_PullTank", {{"Health", 3}, {"Flying", true}, {"Image", "PullTank2"}});
}

// ---- The tanks' weapons -----------------------------------------------------

core::Ref<SkillEffect> shield_touch(Point p1, Point p2) {
  // Shields the chosen tile itself at melee distance, without damage. The strength is fixed at 1
  // here rather than read from the record.
  auto fx = new_effect();
  SpaceDamage d(p2, 0);
  d.iShield = 1;
  fx->AddMelee(p1, d);
  return fx;
}

// The ranged counterpart of shield_touch: the shield lands where the projectile ends, which need
// not be the chosen tile, and its strength comes from the record.
core::Ref<SkillEffect> shield_shot(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  SpaceDamage d(GetProjectileEnd(w, p1, p2), field_int(self, kDamage));
  d.iShield = field_int(self, kShield);
  fx->AddProjectile(d, field_text(self, kProjectileArt), host::NO_DELAY);
  return fx;
}

// Carries Damage and Acid to the projectile's end tile. One function serves both acid weapons,
// which differ in their Push field.
core::Ref<SkillEffect> acid_shot(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  SpaceDamage d(GetProjectileEnd(w, p1, p2), field_int(self, kDamage));
  d.iAcid = field_int(self, kAcid);
  d.sAnimation = "ExploAcid1";
  // Without Push the field keeps the value the constructor gave it; a direction is written only
  // when the record asks for one.
  if (field_on(self, kPush)) d.iPush = dir_between(p1, p2);
  fx->AddProjectile(d, field_text(self, kProjectileArt), host::NO_DELAY);
  return fx;
}

// The second figure's tile is also the target. CustomPawn names the tank that is to appear as the
// shooter.
Value shot_scene(Point unit, const char* other, Point other_tile, const char* pawn) {
  return scene({{"Unit", unit}, {other, other_tile}, {"Target", other_tile}, {"CustomPawn", pawn}});
}

// Besides the archetypes, this needs Science_Pullmech to exist already, since the pull tank's
// weapon is derived from it.
void load_tank_weapons(World& w) {
  derive_skill(w, "Deploy_TankShot", "TankDefault",
               {{"Class", "Unique"},
                {"Rarity", 0},
                {"Damage", 0},
                {"Icon", "weapons/deploy_tank.png"},
                {"Push", 1},
                {"LaunchSound", "/weapons/stock_cannons"},
                {"ImpactSound", "/impact/generic/explosion"},
                {"TipImage", shot_scene({2, 3}, "Enemy", {2, 1}, "Deploy_Tank")}});
  // Takes everything from the first shot, push included, and changes just the damage from 0 to 2.
  derive_skill(w, "Deploy_TankShot2", "Deploy_TankShot", {{"Damage", 2}});

  // Range 1 keeps the shield to neighbouring tiles, which suits the melee effect hooked below.
  TableRef touch = derive_skill(w, "Deploy_ShieldTankShot", "Skill",
                                {{"Class", "Unique"},
                                 {"Icon", "weapons/deploy_shieldtank.png"},
                                 {"LaunchSound", "/weapons/area_shield"},
                                 {"Range", 1},
                                 {"PathSize", 1},
                                 {"Damage", 0},
                                 {"TipImage", shot_scene({2, 2}, "Building", {2, 1}, "Deploy_ShieldTank")}});
  def_hook(*touch, "GetSkillEffect", [](World&, Table&, Point p1, Point p2) { return shield_touch(p1, p2); });

  // Derived from TankDefault rather than from the touch weapon, because it needs a projectile's
  // target area. Class and icon are therefore stated again.
  TableRef shot = derive_skill(w, "Deploy_ShieldTankShot2", "TankDefault",
                               {{"Class", "Unique"},
                                {"Rarity", 0},
                                {"Damage", 0},
                                {"Icon", "weapons/deploy_shieldtank.png"},
                                {"ProjectileArt", "effects/shot_pull"},
                                {"Push", 0},
                                {"Explosion", ""},
                                {"Shield", 1},
                                {"LaunchSound", "/weapons/area_shield"},
                                {"TipImage", shot_scene({2, 3}, "Building", {2, 1}, "Deploy_ShieldTank")}});
  def_hook(*shot, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return shield_shot(w, self, p1, p2); });

  TableRef acid = derive_skill(w, "Deploy_AcidTankShot", "TankDefault",
                               {{"Class", "Unique"},
                                {"Range", RANGE_PROJECTILE},
                                {"Icon", "weapons/deploy_acidtank.png"},
                                {"Rarity", 0},
                                {"Explosion", "ExploAcid1"},
                                {"ProjectileArt", "effects/shot_tankacid"},
                                {"Damage", 0},
                                {"Push", 0},
                                {"Acid", 1},
                                {"PowerCost", 0},
                                {"Upgrades", 0},
                                {"LaunchSound", "/weapons/acid_shot"},
                                {"ImpactSound", "/impact/generic/acid_canister"},
                                {"TipImage", standard_tip(w, "Ranged")}});
  def_hook(*acid, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return acid_shot(w, self, p1, p2); });
  // Derived from the acid record after its hook is attached, so acid_shot runs for it too and now
  // finds Push switched on.
  derive_skill(w, "Deploy_AcidTankShot2", acid, {{"Push", 1}});

  // No hook is attached, so Freeze and the other fields are left to the hooks that come with
  // TankDefault.
  derive_skill(w, "Deploy_IceTankShot", "TankDefault",
               {{"Class", "Unique"},
                {"Range", RANGE_PROJECTILE},
                {"Icon", "weapons/mission_tankice.png"},
                {"Rarity", 0},
                {"Explosion", ""},
                {"ProjectileArt", "effects/shot_tankice"},
                {"Damage", 0},
                {"Push", 0},
                {"Freeze", 1},
                {"PowerCost", 0},
                {"Upgrades", 0},
                {"LaunchSound", "/enemy/snowtank_1/attack"},
                {"ImpactSound", "/impact/generic/explosion"},
                {"TipImage", standard_tip(w, "Ranged")}});

  // The pull tank fires the science pull beam as it is.
  derive_skill(w, "Deploy_PullTankShot", "Science_Pullmech", {{"Class", "Unique"}});
}

// ---- The deployers ------------------------------------------------------------

Value deploy_scene(Point unit, const char* other, Point other_tile, Point target) {
  // Two steps are described: the unit deploys onto the target, then the second origin is that same
  // tile and aims one step along x. With target (1, 1) the second shot goes towards (2, 1), in
  // line with a figure on (3, 1).
  return scene({{"Unit", unit},
                {"Target", target},
                {other, other_tile},
                {"Second_Origin", target},
                {"Second_Target", target + Point(1, 0)}});
}
Value tank_scene() { return deploy_scene({1, 3}, "Enemy", {3, 1}, {1, 1}); }
// The near target (2, 1) puts the tank right beside the friend on (3, 1), as the touch shield
// reaches one tile; the far one leaves (2, 1) free for a projectile.
Value shield_scene_near() { return deploy_scene({2, 3}, "Friendly", {3, 1}, {2, 1}); }
Value shield_scene_far() { return deploy_scene({1, 3}, "Friendly", {3, 1}, {1, 1}); }

struct Deployer {
  const char* weapon;
  const char* tank;
  const char* projectile;
  const char* icon;
  // Becomes the second entry of UpgradeCost: 3 for the plain tank, 1 for the others.
  int upgrade_cost_b;  // the first upgrade costs 1 for all
  // The forms placed by _A, _B, _AB, in that order.
  const char* forms[3];
};

// The order inside forms is what ties an upgrade letter to a pawn, so swapping two strings changes
// what the upgrade places.
const Deployer kDeployers[] = {
    {"DeploySkill_Tank", "Deploy_Tank", "effects/shotup_tank.png", "weapons/deployskill_tank.png", 3,
     {"Deploy_TankA", "Deploy_TankB", "Deploy_TankAB"}},
    {"DeploySkill_ShieldTank", "Deploy_ShieldTank", "effects/shotup_shieldtank.png",
     "weapons/deployskill_shieldtank.png", 1, {"Deploy_ShieldTankA", "Deploy_ShieldTankB", "Deploy_ShieldTankAB"}},
    {"DeploySkill_AcidTank", "Deploy_AcidTank", "effects/shotup_acidtank.png", "weapons/deployskill_acidtank.png", 1,
     {"Deploy_AcidTankA", "Deploy_AcidTankB", "Deploy_AcidTankAB"}},
    {"DeploySkill_PullTank", "Deploy_PullTank", "effects/shotup_pulltank.png", "weapons/deployskill_pulltank.png", 1,
     {"Deploy_PullTankA", "Deploy_PullTankB", "Deploy_PullTankAB"}},
    // The ice tank's letters are crossed: its _A places the B form.
    {"DeploySkill_IceTank", "Deploy_IceTank", "effects/shotup_tank.png", "weapons/skill_default.png", 1,
     {"Deploy_IceTankB", "Deploy_IceTankA", "Deploy_IceTankAB"}},
};

// Chosen by weapon name, and a name without its own case gets the plain tank scene, including one
// added to the table later.
Value deployer_scene(World& w, std::string_view weapon) {
  if (weapon == "DeploySkill_ShieldTank") return shield_scene_near();
  if (weapon == "DeploySkill_IceTank") return standard_tip(w, "Deploy");
  return tank_scene();
}

// After the loop, the shield tank's _B and _AB forms get the far scene, and the older names are
// set last because they copy the globals as they stand at that moment.
void load_deployers(World& w) {
  for (const Deployer& d : kDeployers) {
    derive_skill(w, d.weapon, "Deployable",
                 {{"Rarity", 1},
                  {"Cost", "med"},
                  {"PowerCost", 2},
                  {"Upgrades", 2},
                  {"UpgradeCost", list_of({1, d.upgrade_cost_b})},
                  {"LaunchSound", "/weapons/deploy_tank"},
                  {"ImpactSound", "/impact/generic/mech"},
                  {"Deployed", d.tank},
                  {"Projectile", d.projectile},
                  {"Icon", d.icon},
                  {"TipImage", deployer_scene(w, d.weapon)}});
    // Each form changes nothing but the pawn that is placed. DeploySkill_Tank_B, for instance,
    // deploys Deploy_TankB, which brings Deploy_TankShot2 with its 2 damage.
    derive_upgrades(w, d.weapon, {{"Deployed", d.forms[0]}}, {{"Deployed", d.forms[1]}}, {{"Deployed", d.forms[2]}});
  }
  // Placed on the tile beside the shield, the B form's shot has room to fly.
  for (const char* variant : {"DeploySkill_ShieldTank_B", "DeploySkill_ShieldTank_AB"})
    if (Table* t = w.global_table(variant)) t->set("TipImage", shield_scene_far());

  // The shield tank's older name; saved campaigns may still name it.
  for (const char* suffix : {"", "_A", "_B", "_AB"})
    w.set_global(std::string("DeploySkill_SGenerator") + suffix, w.global(std::string("DeploySkill_ShieldTank") + suffix));
}

}  // namespace

// The tanks may be registered before their weapons because they hold the weapon names as plain
// strings. The archetypes that these loaders derive from must be in place before this call.
void load_weapons_deploy(World& w) {
  load_tanks(w);
  load_tank_weapons(w);
  load_deployers(w);
}

}  // namespace rules
