// `scripts/varnel/bosses/blobber`: the blobber leader, which lobs blobs that
// blast twice before they burst, the blob itself, and `Mission_BlobberBoss`,
// whose spawner draws no blobber, spider or shaman.
#include "scripts/global/pawn.h"
#include "scripts/missions/bosses/boss.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

// Registers a chain of records tied together by name: BlobberBoss lists BlobberAtkB, whose MyPawn
// is BlobB, whose own skill is BlobAtkB. The links are plain strings, so renaming one record means
// changing each mention of it here. The blob's blast takes its effect from BlobAtk1, so that
// record has to be in the world before this runs. The mission is made last, and its block list is
// set only if it was made.
void load_varnel_bosses_blobber(World& w) {
  derive_skill(w, "BlobberAtkB", "BlobberAtk1",
               {{"MyPawn", "BlobB"},
                {"Icon", "weapons/enemy_blobber1.png"},
                {"MyArtillery", "effects/shotup_blobberB.png"},
                {"TipImage", scene({{"Unit", Point(2, 3)},
                                    {"Target", Point(2, 1)},
                                    {"Second_Origin", Point(2, 1)},
                                    {"Second_Target", Point(2, 1)},
                                    {"Enemy", Point(3, 1)},
                                    {"Enemy2", Point(2, 0)},
                                    {"CustomPawn", "BlobberBoss"}})}});
  // The blast of the Vek blob, with a wound of 1 to itself instead of death.
  TableRef blast = derive_skill(w, "BlobAtkB", "SelfTarget",
                                {{"Explosion", "explo_fire1"},
                                 {"InnerDamage", 1},
                                 {"OuterDamage", 2},
                                 {"OuterExplosion", "exploout1_"},
                                 {"BombSize", 1},
                                 {"Class", "Enemy"},
                                 {"Icon", "weapons/enemy_blob1.png"},
                                 {"TipImage", scene({{"Unit", Point(2, 2)},
                                                     {"Target", Point(2, 2)},
                                                     {"Enemy", Point(2, 1)},
                                                     {"Building", Point(1, 2)},
                                                     {"Enemy2", Point(2, 3)},
                                                     {"CustomPawn", "BlobB"}})}});
  // The record derives from SelfTarget, not from BlobAtk1, so the effect has to be fetched by
  // hand. It is read once, at load; replacing the hook on BlobAtk1 later does not reach this
  // record.
  if (const Table* family = w.global_table("BlobAtk1"))
    blast->set("GetSkillEffect", family->get("GetSkillEffect"));
  else
    w.log("BlobAtkB: BlobAtk1 is not defined; the blob does nothing");
  // A flat 100 for whatever tile is asked about, so what stands around the blob does not weigh on
  // the choice.
  def_hook(*blast, "GetTargetScore", [](World&, Table&, Point, Point) { return 100; });

  // Health 2 against the blast's InnerDamage of 1 gives the two blasts: 2 - 1 leaves 1, then 1 - 1
  // leaves 0. Change either number and the count changes.
  AddPawn(w, "BlobB",
          {{"DefaultTeam", host::TEAM_ENEMY},
           {"ImageOffset", 2},
           {"Minor", true},
           {"MoveSpeed", 0},
           {"ImpactMaterial", host::IMPACT_BLOB},
           {"Health", 2},
           {"Image", "blob"},
           {"SkillList", list_of({"BlobAtkB"})},
           {"SoundLocation", "/enemy/blob_1/"}});
  bosses::boss_pawn(w, "BlobberBoss",
                    {{"Health", 5},
                     {"MoveSpeed", 2},
                     {"Image", "blobber"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"BlobberAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/blobber_1/"},
                     {"ImpactMaterial", host::IMPACT_BLOB},
                     {"VoidShockImmune", true}});
  TableRef m = bosses::boss_mission(
      w, "Mission_BlobberBoss",
      {{"BossPawn", "BlobberBoss"}, {"GlobalSpawnMod", -2}, {"BossText", "Mission_BlobberBoss_Obj"}});
  // The next call dereferences the mission, so an empty ref has to stop here. The skills and pawns
  // registered above stay in place.
  if (!m) return;
  bosses::start_then_block(*m, {"Blobber", "Spider", "Shaman"});
}

}  // namespace rules
