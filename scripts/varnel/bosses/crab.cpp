// `scripts/varnel/bosses/crab`: the crab leader, whose shell is followed by a
// volley of fire on every tile between, and `Mission_CrabBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Builds an artillery shot and then a lighter hit on each tile it flew over. The skill derives
// from LineArtillery, and its effect is replaced by fire_volley, which reads Damage for the shell
// and LineDamage for the tiles between. Because the two are separate fields, either can be tuned
// alone. The pawn and mission registered afterwards refer to the skill and to each other by name.
const Key kDamage("Damage"), kLineDamage("LineDamage"), kUpShot("UpShot");

core::Ref<host::SkillEffect> fire_volley(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  host::SpaceDamage shell(p2, field_int(self, kDamage));
  shell.sAnimation = "ExploArt2";
  // Queued before the direction is checked, so the shell lands on p2 even when no line can be
  // drawn to it.
  fx->AddQueuedArtillery(shell, field_text(self, kUpShot), 0.1);
  // Without one of the four directions there is no step to walk, and the shell is the whole
  // attack.
  if (!is_quarter_turn(dir)) return fx;
  host::SpaceDamage rain(p1, field_int(self, kLineDamage));
  rain.fDelay = 0.25;
  rain.sAnimation = "ExploRainingB";
  rain.sSound = "/weapons/raining_volley_tile";
  // Both ends are left out: k = 0 would hit the leader itself, and k equal to the distance would
  // hit the target a second time. From (2, 3) to (2, 0) the distance is 3, so (2, 2) and (2, 1)
  // take 1 each while (2, 0) takes the shell's 2. A target right beside the leader gets no volley.
  for (int k = 1; k < p1.Manhattan(p2); ++k) {
    rain.loc = p1 + dir_step(dir) * k;
    fx->AddQueuedDamage(rain);
  }
  return fx;
}

}  // namespace

void load_varnel_bosses_crab(World& w) {
  TableRef atk = derive_skill(w, "CrabAtkB", "LineArtillery",
                              {{"Class", "Enemy"},
                               {"ArtillerySize", 4},
                               {"UpShot", "effects/shotup_ignite_fireball.png"},
                               {"Damage", 2},
                               {"LineDamage", 1},
                               {"Explosion", ""},
                               {"LaunchSound", "/weapons/raining_volley"},
                               {"ImpactSound", "/impact/generic/explosion"},
                               {"TipImage", scene({{"Unit", Point(2, 3)},
                                                   {"Enemy", Point(2, 2)},
                                                   {"Enemy2", Point(2, 0)},
                                                   {"Target", Point(2, 0)},
                                                   {"Building", Point(2, 1)},
                                                   {"CustomPawn", "CrabBoss"}})}});
  effect_hook(*atk, [](World&, Table& self, Point p1, Point p2) { return fire_volley(self, p1, p2); });
  bosses::boss_pawn(w, "CrabBoss",
                    {{"Name", "Crab Leader"},
                     {"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "crab"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"CrabAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/crab_1/"},
                     {"ImpactMaterial", host::IMPACT_INSECT},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_CrabBoss",
                       {{"BossPawn", "CrabBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_CrabBoss_Obj"}});
}

}  // namespace rules
