// `scripts/varnel/bosses/scarab`: the scarab leader, whose shell throws the
// four neighbours of the tile it hits outward, and `Mission_ScarabBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Builds an artillery shell that hurts the tile it hits and shoves that tile's neighbours away
// without hurting them. The skill derives from LineArtillery but replaces both its effect and its
// score, and each reads Damage from the record, so the two stay in step when that number changes.
// The pawn and the mission are tied to the skill by name.
const Key kDamage("Damage"), kProjectile("Projectile");

core::Ref<host::SkillEffect> pushing_shell(const Table& self, Point p2) {
  auto fx = new_effect();
  // Queued first, so the hit comes ahead of the pushes.
  fx->AddQueuedArtillery(host::SpaceDamage(p2, field_int(self, kDamage)), field_text(self, kProjectile));
  // One push for each of the four directions, with the same dir used for the step and the shove,
  // which is what makes it point outward. For a shell on (2, 1) the tiles are (2, 0), (3, 1), (2,
  // 2) and (1, 1), each with 0 damage.
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    host::SpaceDamage push(p2 + dir_step(dir), 0, dir);
    push.sAnimation = dir_anim("airpush_", dir);
    fx->AddQueuedDamage(push);
  }
  return fx;
}

}  // namespace

void load_varnel_bosses_scarab(World& w) {
  TableRef atk = derive_skill(w, "ScarabAtkB", "LineArtillery",
                              {{"Class", "Enemy"},
                               {"ArtillerySize", 5},
                               {"Explosion", "ExploArt2"},
                               {"Damage", 4},
                               {"ImpactSound", "/impact/generic/explosion"},
                               {"Projectile", "effects/shotup_antB.png"},
                               {"TipImage", scene({{"Unit", Point(2, 4)},
                                                   {"Enemy", Point(2, 2)},
                                                   {"Enemy2", Point(3, 1)},
                                                   {"Building", Point(2, 1)},
                                                   {"Target", Point(2, 1)},
                                                   {"CustomPawn", "ScarabBoss"}})}});
  // The leader's own position is dropped: the pushes spread from p2, whatever side the shell came
  // from.
  effect_hook(*atk, [](World&, Table& self, Point, Point p2) { return pushing_shell(self, p2); });
  // Scored as the hit alone: the pushes do not count.
  def_hook(*atk, "GetTargetScore", [](World& w, Table& self, Point, Point p2) {
    // A separate one-hit list, made for scoring and never fired. Reusing pushing_shell here would
    // bring the four pushes into the score.
    auto hit = new_effect();
    hit->AddQueuedDamage(host::SpaceDamage(p2, field_int(self, kDamage)));
    return own_score_list(w, self, hit, true);
  });
  bosses::boss_pawn(w, "ScarabBoss",
                    {{"Name", "Scarab Leader"},
                     {"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "scarab"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"ScarabAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/scarab_1/"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_ScarabBoss",
                       {{"BossPawn", "ScarabBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_ScarabBoss_Obj"}});
}

}  // namespace rules
