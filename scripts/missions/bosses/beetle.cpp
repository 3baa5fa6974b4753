// `scripts/missions/bosses/beetle`: the beetle leader, whose charge flies over
// the ground and leaves a trail of fire, and `Mission_BeetleBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

// Registers the charge attack, the pawn that carries it and the mission that places the pawn. The
// three records are tied by name alone: SkillList names the attack, BossPawn names the pawn, so a
// renamed record must be renamed where it is listed too. Start, objectives and outcome come from
// Mission_Boss, which must already be defined or boss_mission makes nothing.
void load_missions_bosses_beetle(World& w) {
  derive_skill(w, "BeetleAtkB", "BeetleAtk1",
               {{"Damage", 3},
                {"Fly", 1},
                {"Fire", true},
                {"Explosion", ""},
                {"ImpactSound", "/impact/dynamic/enemy_projectile"},
                {"TipImage", scene({{"Unit", Point(2, 3)},
                                    {"Enemy", Point(2, 1)},
                                    {"Target", Point(2, 2)},
                                    {"CustomPawn", "BeetleBoss"}})}});
  // Laid over the enemy team and Massive that boss_pawn sets first, so neither is repeated here.
  bosses::boss_pawn(w, "BeetleBoss",
                    {{"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "beetle"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"BeetleAtkB"})},
                     {"Portrait", "enemy/BeetleB"},
                     {"Ranged", 1},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"SoundLocation", "/enemy/beetle_1/"},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_BeetleBoss",
                       {{"BossPawn", "BeetleBoss"}, {"BossText", "Mission_BeetleBoss_Obj"}, {"GlobalSpawnMod", -1}});
}

}  // namespace rules
