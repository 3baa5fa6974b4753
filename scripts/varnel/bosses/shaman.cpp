// `scripts/varnel/bosses/shaman`: the shaman leader, which plants totems that
// fire one pushing shot and die, the totem itself, and `Mission_ShamanBoss`,
// whose spawner draws no blobber, spider or shaman.
#include "scripts/global/pawn.h"
#include "scripts/missions/bosses/boss.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

// Registers two attackers that work as a pair: ShamanBoss uses ShamanAtkB to place TotemB, and
// TotemB fires with TotemAtkB. Both skills keep the effects of the records they derive from,
// ShamanAtk1 and TotemAtk1, and change values alone. The mission follows, with its spawn block
// added at the end.
void load_varnel_bosses_shaman(World& w) {
  derive_skill(w, "ShamanAtkB", "ShamanAtk1",
               {{"MyPawn", "TotemB"}, {"MyArtillery", "varnel/effects/shotup_totemB.png"}});
  derive_skill(w, "TotemAtkB", "TotemAtk1",
               {{"Damage", 2},
                {"HitExplosion", "ExploFireflyB"},
                {"Projectile", "effects/shot_fireflyB"},
                {"TipImage", scene({{"Unit", Point(2, 3)},
                                    {"Enemy", Point(2, 1)},
                                    {"Target", Point(2, 2)},
                                    {"CustomPawn", "TotemB"}})}});
  // The name has to equal MyPawn in ShamanAtkB, or the leader would ask for some other pawn.
  // MoveSpeed 0 means the totem does not walk, so it shoots from where it was planted.
  AddPawn(w, "TotemB",
          {{"DefaultTeam", host::TEAM_ENEMY},
           {"ImageOffset", 2},
           {"Minor", true},
           {"MoveSpeed", 0},
           {"ImpactMaterial", host::IMPACT_BLOB},
           {"Name", "Totem"},
           {"Health", 2},
           {"Image", "totem"},
           {"SkillList", list_of({"TotemAtkB"})},
           {"SoundLocation", "/enemy/blob_1/"}});
  bosses::boss_pawn(w, "ShamanBoss",
                    {{"Health", 5},
                     {"MoveSpeed", 2},
                     {"Image", "shaman"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"ShamanAtkB"})},
                     {"Ranged", 1},
                     {"SoundLocation", "/enemy/blobber_1/"},
                     {"ImpactMaterial", host::IMPACT_BLOB},
                     {"Portrait", "enemy/ShamanB"},
                     {"VoidShockImmune", true}});
  TableRef m = bosses::boss_mission(
      w, "Mission_ShamanBoss",
      {{"BossPawn", "ShamanBoss"}, {"GlobalSpawnMod", -2}, {"BossText", "Mission_ShamanBoss_Obj"}});
  // An empty mission ref ends the load here, since the block list needs a table to be written to.
  if (!m) return;
  bosses::start_then_block(*m, {"Blobber", "Spider", "Shaman"});
}

}  // namespace rules
