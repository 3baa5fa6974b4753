// `scripts/varnel/bosses/mosquito`: the mosquito leader, which webs and smokes
// its target at once and kills it at its attack, and `Mission_MosquitoBoss`.
#include "scripts/missions/bosses/boss.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Scores the leader's bite, while the bite itself stays the inherited effect of MosquitoAtk1, run
// with killing damage and Webbing on. bite_score gives mechs a fixed value and otherwise runs the
// skill's own effect to rate what it would do. The record therefore needs both hooks: the scoring
// one set here and the effect it inherits.
const Key kGetSkillEffect("GetSkillEffect");

double bite_score(World& w, Table& self, Point p1, Point p2) {
  host::Board* b = board_for(w, "MosquitoAtkB:GetTargetScore");
  // With no board there is nothing to look up, so the tile is worth 0.
  if (!b) return 0;
  // A killing bite is worth most on a mech.
  if (const host::Unit* there = b->GetPawn(p2); there && there->IsMech()) return 10;
  // Called through the record, not as a fixed function, so the score follows whichever effect the
  // skill carries.
  core::Ref<host::SkillEffect> fx(effect_of(call_hook(w, self, kGetSkillEffect, {Value(p1), Value(p2)})));
  // A hook that yields no effect scores 0, the same as having no board.
  return fx ? own_score_list(w, self, fx, true) : 0;
}

}  // namespace

void load_varnel_bosses_mosquito(World& w) {
  TableRef atk = derive_skill(w, "MosquitoAtkB", "MosquitoAtk1",
                              {{"Webbing", true},
                               {"Damage", host::DAMAGE_DEATH},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Target", Point(2, 1)},
                                                   {"Enemy", Point(2, 1)},
                                                   {"CustomPawn", "MosquitoBoss"}})}});
  def_hook(*atk, "GetTargetScore",
           [](World& w, Table& self, Point p1, Point p2) { return bite_score(w, self, p1, p2); });
  bosses::boss_pawn(w, "MosquitoBoss",
                    {{"Name", "Mosquito Leader"},
                     {"Health", 5},
                     {"MoveSpeed", 4},
                     {"Image", "mosquito"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({"MosquitoAtkB"})},
                     {"Ranged", 0},
                     {"SoundLocation", "/enemy/crab_1/"},
                     {"ImpactMaterial", host::IMPACT_INSECT},
                     {"Portrait", "enemy/MosquitoB"},
                     {"Tier", host::TIER_BOSS},
                     {"Flying", true}});
  bosses::boss_mission(w, "Mission_MosquitoBoss",
                       {{"BossPawn", "MosquitoBoss"}, {"GlobalSpawnMod", -1}, {"BossText", "Mission_MosquitoBoss_Obj"}});
}

}  // namespace rules
