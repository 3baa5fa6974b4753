// `scripts/missions/bosses/hornet`: the hornet leader, whose sting runs three
// tiles down a line, and `Mission_HornetBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

const Key kDamage("Damage");

// Every hit is queued: first a melee strike on p2, then plain damage on the two tiles behind it.
// From (2,3) at (2,2) the sting covers (2,2), (2,1) and (2,0).
core::Ref<host::SkillEffect> long_sting(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  // Both the animation name and the step below need one of the four directions, so any other pair
  // of points yields an empty effect, not a null one.
  if (!is_quarter_turn(dir)) return fx;
  host::SpaceDamage hit(p2, field_int(self, kDamage));
  hit.sAnimation = dir_anim("explohornet_", dir);
  fx->AddQueuedMelee(p1, hit, 0.25);
  for (int k = 1; k <= 2; ++k) {
    // The offset counts from p2, not from the previous tile, and only the location changes, so the
    // further hits keep the damage and animation of the first.
    hit.loc = p2 + dir_step(dir) * k;
    fx->AddQueuedDamage(hit);
  }
  return fx;
}

}  // namespace

void load_missions_bosses_hornet(World& w) {
  // The scene puts two enemies and a building in one column ahead of the unit, so that the preview
  // shows all three tiles being struck.
  TableRef atk = derive_skill(w, "HornetAtkB", "Skill",
                              {{"Class", "Enemy"},
                               {"Damage", 2},
                               {"PathSize", 1},
                               {"TipImage", scene({{"Unit", Point(2, 3)},
                                                   {"Enemy", Point(2, 2)},
                                                   {"Enemy2", Point(2, 1)},
                                                   {"Building", Point(2, 0)},
                                                   {"Target", Point(2, 2)},
                                                   {"CustomPawn", "HornetBoss"}})}});
  effect_hook(*atk, [](World&, Table& self, Point p1, Point p2) { return long_sting(self, p1, p2); });
  bosses::boss_pawn(w, "HornetBoss",
                    {{"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "hornet"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"HornetAtkB"})},
                     {"Portrait", "enemy/HornetB"},
                     {"Ranged", 1},
                     {"Flying", true},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"SoundLocation", "/enemy/hornet_1/"},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_HornetBoss",
                       {{"BossPawn", "HornetBoss"}, {"BossText", "Mission_HornetBoss_Obj"}, {"GlobalSpawnMod", -1}});
}

}  // namespace rules
