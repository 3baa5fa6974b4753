// `scripts/missions/bosses/firefly`: the firefly leader, which shoots both ways
// along a line, and `Mission_FireflyBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"
#include "scripts/weapons_base.h"

namespace rules {

namespace {

// Defines an attack that fires one projectile toward the target and a second the opposite way,
// then the pawn that uses it and the mission that places the pawn. The effect reads Damage and
// Projectile from the skill record, so a derived skill can change either without new code.
// Everything about the mission's course comes from Mission_Boss.
const Key kDamage("Damage"), kProjectile("Projectile");

// Both shots are queued, so they are fired at the attack and not when it is planned. Without a
// board or a straight direction the effect stays empty.
core::Ref<host::SkillEffect> twin_shot(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "FireflyAtkB:GetSkillEffect");
  const int dir = dir_between(p1, p2);
  if (!b || !is_quarter_turn(dir)) return fx;
  const int damage = field_int(self, kDamage);
  const std::string art = field_text(self, kProjectile);
  // NO_DELAY lets the second shot start without waiting for this one.
  fx->AddQueuedProjectile(host::SpaceDamage(GetProjectileEnd(w, p1, p2), damage), art, host::NO_DELAY);
  // One step against the direction of fire. In the tip scene the unit at (2, 2) aims at (2, 1), so
  // this is (2, 3), and the rear shot runs on to the enemy at (2, 4). With its back to the board's
  // edge the leader fires only the forward shot.
  const Point behind = p1 - dir_step(dir);
  if (b->IsValid(behind)) fx->AddQueuedProjectile(host::SpaceDamage(GetProjectileEnd(w, p1, behind), damage), art);
  return fx;
}

}  // namespace

void load_missions_bosses_firefly(World& w) {
  TableRef atk = derive_skill(w, "FireflyAtkB", "Skill",
                              {{"Class", "Enemy"},
                               {"Damage", 4},
                               {"PathSize", 1},
                               {"Range", RANGE_PROJECTILE},
                               {"Icon", "weapons/enemy_firefly1.png"},
                               {"Explosion", "ExploFirefly1"},
                               {"ImpactSound", "/impact/dynamic/enemy_projectile"},
                               {"Projectile", "effects/shot_firefly"},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Enemy", Point(2, 0)},
                                                   {"Enemy2", Point(2, 4)},
                                                   {"Target", Point(2, 1)},
                                                   {"CustomPawn", "FireflyBoss"}})}});
  effect_hook(*atk, [](World& w, Table& self, Point p1, Point p2) { return twin_shot(w, self, p1, p2); });
  bosses::boss_pawn(w, "FireflyBoss",
                    {{"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "firefly"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"FireflyAtkB"})},
                     {"Portrait", "enemy/FireflyB"},
                     {"Ranged", 1},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"SoundLocation", "/enemy/firefly_soldier_1/"},
                     {"Tier", host::TIER_BOSS}});
  // The text id as the text tables spell it.
  bosses::boss_mission(w, "Mission_FireflyBoss",
                       {{"BossPawn", "FireflyBoss"}, {"BossText", "Misison_FireflyBoss_Obj"}, {"GlobalSpawnMod", -1}});
}

}  // namespace rules
