// `scripts/varnel/bosses/centipede`: the centipede leader, whose acid shot
// splashes both sides of what it hits and leaves acid on the line it crossed,
// and `Mission_CentipedeBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"
#include "scripts/weapons_base.h"

namespace rules {

namespace {

// Builds an acid shot in three parts: the projectile, a splash on both sides of where it ends, and
// a trail of acid behind it. The load function derives the skill from Skill, so acid_lance has to
// be hooked on, while the score is copied from CentipedeAtk1, which must already be registered for
// that. Damage and acid are read from the record on each run, and the same values serve the shot
// and its splash.
const Key kDamage("Damage"), kAcid("Acid"), kProjectile("Projectile"), kGetSkillEffect("GetSkillEffect");

core::Ref<host::SkillEffect> acid_lance(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const int dir = dir_between(p1, p2);
  // A target off the four straight lines gives an empty effect, since there is no single step to
  // follow.
  if (!is_quarter_turn(dir)) return fx;
  const Point step = dir_step(dir);
  // The shot may fly past p2, which sets the direction; the splash and trail are measured from
  // this end tile instead.
  const Point end = GetProjectileEnd(w, p1, p2);
  host::SpaceDamage hit(end, field_int(self, kDamage));
  hit.iAcid = field_int(self, kAcid);
  fx->AddQueuedProjectile(hit, field_text(self, kProjectile));
  // The quarter turns to either side. For a shot along a column that ends at (2, 0), the splash
  // lands on (1, 0) and (3, 0), with full damage as well as acid.
  for (int side : {1, 3}) {
    hit.loc = end + dir_step((dir + side) % 4);
    fx->AddQueuedDamage(hit);
  }
  host::SpaceDamage trail(p1, 0);
  trail.iAcid = field_int(self, kAcid);
  const int reach = p1.Manhattan(end);
  // Starts at 1 and stops short of reach, sparing the leader's own tile and the end tile, which
  // the shot covers. From (2, 3) to (2, 0) reach is 3, so acid falls on (2, 2) and (2, 1); at
  // reach 1 there is no trail.
  for (int k = 1; k < reach; ++k) {
    fx->AddDelay(0.1);
    trail.loc = p1 + step * k;
    fx->AddQueuedDamage(trail);
  }
  return fx;
}

}  // namespace

void load_varnel_bosses_centipede(World& w) {
  TableRef atk = derive_skill(w, "CentipedeAtkB", "Skill",
                              {{"Class", "Enemy"},
                               {"Damage", 3},
                               {"PathSize", 1},
                               {"Range", RANGE_PROJECTILE},
                               {"Acid", 1},
                               {"Explosion", "ExploFirefly1"},
                               {"ImpactSound", "/impact/dynamic/enemy_projectile"},
                               {"Projectile", "effects/shot_firefly"},
                               {"TipImage", scene({{"Unit", Point(2, 3)},
                                                   {"Enemy", Point(2, 0)},
                                                   {"Target", Point(2, 2)},
                                                   {"CustomPawn", "CentipedeBoss"}})}});
  effect_hook(*atk, [](World& w, Table& self, Point p1, Point p2) { return acid_lance(w, self, p1, p2); });
  // The Vek centipede's score (-10 on a fellow Vek, else its queued list), read
  // through this record's own effect.
  if (const Table* family = w.global_table("CentipedeAtk1"))
    atk->set("GetTargetScore", family->get("GetTargetScore"));
  else
    w.log("CentipedeAtkB: CentipedeAtk1 is not defined; it scores as a Skill");
  bosses::boss_pawn(w, "CentipedeBoss",
                    {{"Name", "Centipede Leader"},
                     {"Health", 7},
                     {"MoveSpeed", 3},
                     {"Image", "centipede"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"CentipedeAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/scorpion_soldier_1/"},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"Tier", host::TIER_BOSS}});
  bosses::boss_mission(w, "Mission_CentipedeBoss",
                       {{"BossPawn", "CentipedeBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_CentipedeBoss_Obj"}});
}

}  // namespace rules
