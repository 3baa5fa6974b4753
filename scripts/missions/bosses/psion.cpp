// `scripts/missions/bosses/psion`: the Psion leader, which has no attack and
// strengthens the Vek through its `Leader` value, and `Mission_JellyBoss`,
// whose spawner draws no other Psion.
#include "scripts/global/pawn.h"
#include "scripts/missions/bosses/boss.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

void load_missions_bosses_psion(World& w) {
  derive_skill(w, "Jelly_Boss_Tooltip", "Jelly_Health_Tooltip",
               {{"Class", "Passive"},
                {"PathSize", 1},
                {"TipImage", scene({{"Unit", Point(2, 2)}, {"Target", Point(2, 1)}, {"CustomPawn", "Jelly_Boss"}})}});
  // The one boss that is not massive.
  AddPawn(w, "Jelly_Boss",
          {{"DefaultTeam", host::TEAM_ENEMY},
           {"Health", 5},
           {"MoveSpeed", 3},
           {"Image", "jelly"},
           {"ImageOffset", 5},
           {"SkillList", list_of({})},
           {"Portrait", "enemy/JellyB"},
           {"Flying", true},
           {"ImpactMaterial", host::IMPACT_BLOB},
           {"SoundLocation", "/enemy/jelly/"},
           {"Leader", host::LEADER_BOSS},
           {"Tooltip", "Jelly_Boss_Tooltip"},
           {"Tier", host::TIER_BOSS}});
  TableRef m = bosses::boss_mission(
      w, "Mission_JellyBoss",
      {{"BossPawn", "Jelly_Boss"}, {"BossText", "Mission_JellyBoss_Obj"}, {"GlobalSpawnMod", -1}});
  if (!m) return;
  bosses::start_then_block(*m, {"Jelly_Health", "Jelly_Explode", "Jelly_Regen", "Jelly_Armor", "Jelly_Fire", "Jelly_Spider",
                         "Jelly_Boost"});
}

}  // namespace rules
