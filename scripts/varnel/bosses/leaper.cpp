// `scripts/varnel/bosses/leaper`: the leaper leader, which lands on a tile two
// to four away, killing what stands there, throws the landing tile's
// neighbours off and cracks the tile it left; and `Mission_LeaperBoss`, which
// no boss list names.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

const Key kDamage("Damage");

core::Ref<host::SkillEffect> deadly_leap(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "LeaperAtkB:GetSkillEffect");
  if (!b) return fx;
  fx->AddQueuedDamage(host::SpaceDamage(p2, host::DAMAGE_DEATH));
  fx->AddQueuedMove(b->GetSimplePath(p1, p2), host::FULL_DELAY);
  host::SpaceDamage left(p1, 0);
  left.iCrack = host::EFFECT_CREATE;
  left.sAnimation = "ExploRepulse1";
  fx->AddQueuedDamage(left);
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    host::SpaceDamage push(p2 + dir_step(dir), field_int(self, kDamage), dir);
    push.sAnimation = dir_anim("airpush_", dir);
    fx->AddQueuedDamage(push);
  }
  return fx;
}

}  // namespace

void load_varnel_bosses_leaper(World& w) {
  const Table* skill = w.global_table("Skill");
  TableRef atk = derive_skill(w, "LeaperAtkB", "LineArtillery",
                              {{"Class", "Enemy"},
                               {"ArtillerySize", 4},
                               {"Damage", 0},
                               {"SelfDamage", 0},
                               {"SelfAnimation", "ExploAir1"},
                               {"PushAnimation", 0},
                               {"SoundBase", "/enemy/leaper_1"},
                               // The plain skill's empty scene.
                               {"TipImage", skill ? skill->get("TipImage") : scene({})}});
  effect_hook(*atk, [](World& w, Table& self, Point p1, Point p2) { return deadly_leap(w, self, p1, p2); });
  bosses::boss_pawn(w, "LeaperBoss",
                    {{"Name", "Leaper Boss"},
                     {"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "leaper"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"LeaperAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/leaper_1/"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"Portrait", "enemy/LeaperB"},
                     {"Tier", host::TIER_BOSS}});
  // A shown sentence rather than a text id.
  bosses::boss_mission(w, "Mission_LeaperBoss",
                       {{"BossPawn", "LeaperBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Destroy the Leaper Leader"}});
}

}  // namespace rules
