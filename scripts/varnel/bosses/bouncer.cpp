// `scripts/varnel/bosses/bouncer`: the bouncer leader, whose swipe hits three
// tiles across and throws them all one way while it bounces back, and
// `Mission_BouncerBoss`.
#include <string>

#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Builds a melee swipe as a list of queued hits and ties it to the leader's skill. Loading derives
// the skill from Skill with its numbers and sound, hooks wide_swipe onto it, then registers the
// pawn that lists the skill and the mission that names the pawn. The swipe reads damage and sound
// from the record each time it runs, so tuning the table is enough to change it.
const Key kDamage("Damage"), kSoundBase("SoundBase");

core::Ref<host::SkillEffect> wide_swipe(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  // The steps and pushes below need one of the four directions; for anything else the effect goes
  // back with nothing in it.
  if (!is_quarter_turn(dir)) return fx;
  const int damage = field_int(self, kDamage);
  host::SpaceDamage hit(p2, damage, dir);
  hit.sAnimation = "SwipeClaw2";
  hit.sSound = field_text(self, kSoundBase) + "/attack";
  fx->AddQueuedDamage(hit);
  // The recoil: 0 damage on the leader's own tile, pushed opposite to the swipe. With dir 3, (3 +
  // 2) % 4 = 1.
  fx->AddQueuedDamage(host::SpaceDamage(p1, 0, (dir + 2) % 4));
  // Adding 1 or 3 modulo 4 is a quarter turn either way, which gives the tiles beside p2. With dir
  // 3 those lie in directions 0 and 2, yet both are still pushed along 3, like the middle one.
  for (int side : {1, 3}) fx->AddQueuedDamage(host::SpaceDamage(p2 + dir_step((dir + side) % 4), damage, dir));
  return fx;
}

}  // namespace

void load_varnel_bosses_bouncer(World& w) {
  TableRef atk = derive_skill(w, "BouncerAtkB", "Skill",
                              {{"Class", "Enemy"},
                               {"PathSize", 1},
                               {"Damage", 2},
                               {"Range", 1},
                               {"LaunchSound", ""},
                               {"SoundBase", "/enemy/scorpion_soldier_1"},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Enemy", Point(2, 1)},
                                                   {"Enemy2", Point(1, 1)},
                                                   {"Enemy3", Point(3, 1)},
                                                   {"Target", Point(2, 1)},
                                                   {"CustomPawn", "BouncerBoss"}})}});
  effect_hook(*atk, [](World&, Table& self, Point p1, Point p2) { return wide_swipe(self, p1, p2); });
  bosses::boss_pawn(w, "BouncerBoss",
                    {{"Name", "Bouncer Leader"},
                     {"Health", 4},
                     {"MoveSpeed", 3},
                     {"Image", "bouncer"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"BouncerAtkB"})},
                     {"Ranged", 0},
                     {"SoundLocation", "/enemy/firefly_soldier_1/"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"Portrait", "enemy/BouncerB"},
                     {"Tier", host::TIER_BOSS},
                     {"Armor", true}});
  bosses::boss_mission(w, "Mission_BouncerBoss",
                       {{"BossPawn", "BouncerBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_BouncerBoss_Obj"}});
}

}  // namespace rules
