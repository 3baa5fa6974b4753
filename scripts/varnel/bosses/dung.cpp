// `scripts/varnel/bosses/dung`: the dung beetle leader, which drops up to two
// exploding boulders before its blow, and `Mission_DungBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

// Registers the dung beetle leader's skill, pawn and mission as plain data. The attack keeps the
// effect of DungAtk1, since no hook is set here, and the fields below adjust it. DungAtkB and
// DungBoss are repeated as strings, so a rename has to reach each use, the tip scene's CustomPawn
// included.
void load_varnel_bosses_dung(World& w) {
  // RockCount is the upper limit on boulders, not a promise of two. Damage belongs to the blow.
  derive_skill(w, "DungAtkB", "DungAtk1",
               {{"RockCount", 2},
                {"SoundId", "dung_2"},
                {"Damage", 3},
                {"TipImage", scene({{"Unit", Point(2, 3)},
                                    {"Enemy", Point(1, 1)},
                                    {"Enemy2", Point(2, 0)},
                                    {"Building", Point(3, 2)},
                                    {"Target", Point(2, 2)},
                                    {"CustomPawn", "DungBoss"}})}});
  bosses::boss_pawn(w, "DungBoss",
                    {{"Name", "Dung Beetle Leader"},
                     {"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "dungbeetle"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"DungAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/crab_1/"},
                     {"ImpactMaterial", host::IMPACT_INSECT},
                     {"Portrait", "enemy/DungB"},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_DungBoss",
                       {{"BossPawn", "DungBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_DungBoss_Obj"}});
}

}  // namespace rules
