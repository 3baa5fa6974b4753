// `scripts/varnel/bosses/starfish`: the starfish leader, which strikes its four
// diagonals and throws its four neighbours off, and `Mission_StarfishBoss`.
#include <string>

#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Builds a burst around the leader from pairs of hits and pushes, and uses the same function for
// the attack and for its score. The effect hook asks star_burst for the pushes too, the score hook
// leaves them out, so a change to the hits reaches both at once. The skill is aimed at the
// leader's own tile, and the burst is laid out from p1 alone.
const Key kDamage("Damage"), kSoundBase("SoundBase");

// The diagonal hits; with `pushes`, each followed by the outward push of the
// neighbour in that direction.
core::Ref<host::SkillEffect> star_burst(const Table& self, Point p1, bool pushes) {
  auto fx = new_effect();
  const std::string sound = field_text(self, kSoundBase) + "/attack";
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    // One step in dir plus one in the next direction makes a diagonal; % 4 wraps the last
    // direction round to the first. Over the four turns a leader on (2, 2) strikes (1, 1), (3, 1),
    // (1, 3) and (3, 3), each once.
    host::SpaceDamage hit(p1 + dir_step(dir) + dir_step((dir + 1) % 4), field_int(self, kDamage));
    hit.sAnimation = dir_anim("explostarfish_", dir);
    hit.sSound = sound;
    fx->AddQueuedDamage(hit);
    // The neighbour straight along dir, not the diagonal just hit. It takes 0 damage and is pushed
    // away from the leader.
    if (pushes) fx->AddQueuedDamage(host::SpaceDamage(p1 + dir_step(dir), 0, dir));
  }
  return fx;
}

}  // namespace

void load_varnel_bosses_starfish(World& w) {
  TableRef atk = derive_skill(w, "StarfishAtkB1", "Skill",
                              {{"Class", "Enemy"},
                               {"Damage", 3},
                               {"Explosion", ""},
                               {"LaunchSound", ""},
                               {"SoundBase", "/enemy/scorpion_soldier_1"},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Target", Point(2, 2)},
                                                   {"Enemy", Point(3, 3)},
                                                   {"Enemy2", Point(2, 3)},
                                                   {"Building", Point(3, 1)},
                                                   {"CustomPawn", "StarfishBoss"}})}});
  // Offers a single target, the tile the leader stands on, so choosing where to attack comes down
  // to choosing where to stand.
  area_hook(*atk, [](World&, Table&, Point p) { return core::make<host::PointList>(std::initializer_list<Point>{p}); });
  effect_hook(*atk, [](World&, Table& self, Point p1, Point) { return star_burst(self, p1, true); });
  // The pushes hurt no one, so only the hits count.
  def_hook(*atk, "GetTargetScore", [](World& w, Table& self, Point p1, Point) {
    // Passing false leaves four hits in the list to be rated, each with the record's Damage.
    return own_score_list(w, self, star_burst(self, p1, false), true);
  });
  // SkillList must carry the exact name StarfishAtkB1, with its closing 1.
  bosses::boss_pawn(w, "StarfishBoss",
                    {{"Name", "Starfish Leader"},
                     {"Health", 6},
                     {"MoveSpeed", 3},
                     {"Image", "starfish"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"StarfishAtkB1"})},
                     {"SoundLocation", "/enemy/scarab_1/"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"Portrait", "enemy/StarfishB"},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_StarfishBoss",
                       {{"BossPawn", "StarfishBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_StarfishBoss_Obj"}});
}

}  // namespace rules
