// `scripts/varnel/bosses/digger`: the digger leader, whose wall ring is
// followed by a blow that throws its neighbours outward, and
// `Mission_DiggerBoss`, which no boss list names.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

// Registers the digger leader's skill, pawn and mission, in that order, as plain data. The skill
// sets no hook, so the wall ring and the blow come from DiggerAtk1, steered by the fields given
// here. DiggerAtkB and DiggerBoss are the strings that hold the three records together.
void load_varnel_bosses_digger(World& w) {
  // Damage and Push are the fields that shape the blow. In the tip scene the target is the
  // leader's own tile, (2, 2), as the attack spreads around it.
  derive_skill(w, "DiggerAtkB", "DiggerAtk1",
               {{"Damage", 3},
                {"Push", true},
                {"Icon", "weapons/enemy_rocker.png"},
                {"SoundId", "digger_2"},
                {"TipImage", scene({{"Unit", Point(2, 2)},
                                    {"Enemy", Point(2, 1)},
                                    {"Building", Point(3, 2)},
                                    {"Target", Point(2, 2)},
                                    {"CustomPawn", "Digger2"}})}});
  bosses::boss_pawn(w, "DiggerBoss",
                    {{"Name", "Digger Leader"},
                     {"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "digger"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"DiggerAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/scorpion_soldier_1/"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"Portrait", "enemy/DiggerB"},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_DiggerBoss",
                       {{"BossPawn", "DiggerBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_DiggerBoss_Obj"}});
}

}  // namespace rules
