// `scripts/missions/bosses/scorpion`: the scorpion leader, which webs all four
// neighbours at once and strikes them all, and `Mission_ScorpionBoss` (the
// boss counts toward the scorpion limit: Mission_Boss's start sees to it).
#include <string>

#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

const Key kDamage("Damage"), kSoundBase("SoundBase");

// The strike on each neighbour goes in through a queued call, while the web's sound and the
// grapple use the unqueued ones, so the hold does not wait for the blow.
core::Ref<host::SkillEffect> web_ring(const Table& self, Point p1) {
  auto fx = new_effect();
  // Event names are appended with their own slash, so SoundBase must not end in one: it gives
  // "/enemy/scorpion_soldier_1/attack". The pawn's SoundLocation below does end in a slash.
  const std::string sounds = field_text(self, kSoundBase);
  // The loop includes both ends and relies on the four directions being consecutive values from
  // DIR_UP to DIR_LEFT.
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    const Point n = p1 + dir_step(dir);
    host::SpaceDamage hit(n, field_int(self, kDamage), dir);
    hit.sAnimation = "SwipeClaw2";
    hit.sSound = sounds + "/attack";
    fx->AddQueuedMelee(p1, hit, 0.35);
    fx->AddDamage(host::SoundEffect(n, sounds + "/attack_web"));
    fx->AddGrapple(p1, n, "hold");
  }
  return fx;
}

}  // namespace

void load_missions_bosses_scorpion(World& w) {
  TableRef atk = derive_skill(w, "ScorpionAtkB", "Skill",
                              {{"Class", "Enemy"},
                               {"Damage", 2},
                               {"Explosion", ""},
                               {"LaunchSound", ""},
                               {"SoundBase", "/enemy/scorpion_soldier_1"},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Target", Point(2, 2)},
                                                   {"Enemy", Point(2, 3)},
                                                   {"Enemy2", Point(3, 2)},
                                                   {"Building", Point(2, 1)},
                                                   {"CustomPawn", "ScorpionBoss"}})}});
  // The only tile that can be targeted is the scorpion's own, since the attack has no direction to
  // choose. The scene above therefore gives Unit and Target the same point.
  area_hook(*atk, [](World&, Table&, Point p) { return core::make<host::PointList>(std::initializer_list<Point>{p}); });
  // The target point is dropped: web_ring works outwards from p1 alone, and reads Damage and
  // SoundBase from the skill table it is handed.
  effect_hook(*atk, [](World&, Table& self, Point p1, Point) { return web_ring(self, p1); });
  bosses::boss_pawn(w, "ScorpionBoss",
                    {{"Health", 7},
                     {"MoveSpeed", 3},
                     {"Image", "scorpion"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"ScorpionAtkB"})},
                     {"Portrait", "enemy/ScorpionB"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"SoundLocation", "/enemy/scorpion_soldier_1/"},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_ScorpionBoss",
                       {{"BossPawn", "ScorpionBoss"}, {"BossText", "Mission_ScorpionBoss_Obj"}, {"GlobalSpawnMod", -1}});
}

}  // namespace rules
