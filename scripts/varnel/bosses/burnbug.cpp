// `scripts/varnel/bosses/burnbug`: the burnbug leader, whose grapple sets the
// tiles around it on fire first, and `Mission_BurnbugBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

// Registers the leader's skill, pawn and mission as plain data, linked by the strings BurnbugAtkB
// and BurnbugBoss. No hook is set here, so the grapple itself comes from BurnbugAtk1, and this
// record just gives it other values to work with.
void load_varnel_bosses_burnbug(World& w) {
  // BossFire is the switch for the fire; dropping it would leave a leader that differs from its
  // base in little more than Damage 3 and the tip scene.
  derive_skill(w, "BurnbugAtkB", "BurnbugAtk1",
               {{"Damage", 3},
                {"BossFire", true},
                {"LaunchSound", "/enemy/beetle_1/attack_charge"},
                {"TipImage", scene({{"Unit", Point(2, 3)},
                                    {"Target", Point(2, 2)},
                                    {"Enemy", Point(2, 0)},
                                    {"CustomPawn", "BurnbugBoss"}})}});
  bosses::boss_pawn(w, "BurnbugBoss",
                    {{"Name", "Burnbug Leader"},
                     {"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "burnbug"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"BurnbugAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/firefly_soldier_1/"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"Portrait", "enemy/BurnbugB"},
                     {"Tier", host::TIER_BOSS}});
  // BossPawn has to match the name registered just above.
  bosses::boss_mission(w, "Mission_BurnbugBoss",
                       {{"BossPawn", "BurnbugBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_BurnbugBoss_Obj"}});
}

}  // namespace rules
