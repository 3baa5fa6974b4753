// `scripts/missions/acid/mission_acidtank`: kill four enemies that carry
// acid, with a tank of the player's side that shoots acid.
#include "scripts/battle_bounds.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"
#include "scripts/weapons_base.h"

namespace rules {

using namespace missions;

namespace {

const Key kAcidKills("AcidKills"), kDamage("Damage"), kAcid("Acid"), kPush("Push"), kProjectileArt("ProjectileArt");
// Shared by the objective line, the completed objectives and the status, so the three cannot
// disagree on when the mission is won.
constexpr int kGoal = 4;

// The effect lands on the tile where GetProjectileEnd stops the shot from p1 towards p2, which
// need not be p2 itself. Damage, acid and push come from the skill's fields, so a derived skill
// can change them without new code.
core::Ref<host::SkillEffect> acid_shot(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  host::SpaceDamage d(GetProjectileEnd(w, p1, p2, host::PATH_PROJECTILE), field_int(self, kDamage));
  d.iAcid = field_int(self, kAcid);
  d.sAnimation = "ExploAcid1";
  if (field_on(self, kPush)) d.iPush = dir_between(p1, p2);
  fx->AddProjectile(d, field_text(self, kProjectileArt), host::NO_DELAY);
  return fx;
}

}  // namespace

// The class starts AcidKills at 0, the update hook feeds it from the host's event count, and the
// remaining hooks only read it.
void load_missions_acid_mission_acidtank(World& w) {
  TableRef m = derive_class(w, "Mission_AcidTank", "Mission_Infinite",
                            {{"SpawnMod", 1},
                             {"Objectives", objective("Mission_AcidTank_Obj", 2)},
                             {"UseBonus", false},
                             {"AcidKills", 0}});
  def(*m, kStartMission, [](World& w, Table&) {
    // Uses the pawn type registered under the same name further down; loading has finished by the
    // time a mission starts.
    if (host::Board* b = board(w, "Mission_AcidTank:StartMission")) b->AddPawn(w, std::string("Acid_Tank"));
  });
  def(*m, kUpdateMission, [](World& w, Table& self) {
    if (host::Game* g = game(w, "Mission_AcidTank:UpdateMission"))
      count_up(w, self, kAcidKills, g->GetEventCount(host::EVENT_ACID_DESTROYED));
  });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    int kills = int_field(self, kAcidKills);
    add_line(w, "Mission_AcidTank_Obj_InGame", num_text(kills), "", kills >= kGoal ? host::OBJ_COMPLETE : host::OBJ_STANDARD,
             host::REWARD_REP, 2);
  });
  def(*m, kGetCompletedObjectives, [](World&, Table& self) {
    int kills = int_field(self, kAcidKills);
    // The goal is tested first because four kills also pass the second test. So 4 or more return
    // the full objective, 1 to 3 a partial one built with 1 and 2, and 0 the failed one.
    if (kills >= kGoal) return self.get(kObjectives.str());
    if (kills > 0)
      return Value(core::make<host::Objective>("Mission_AcidTank_Obj_PostGame", num_text(kills), "", 1, 2));
    return failed(self.get(kObjectives.str()));
  });
  // The status knows no partial result: 3 kills give "Failure" here although the objective above
  // is partly met.
  def(*m, kGetCompletedStatus, [](World&, Table& self) {
    return std::string(int_field(self, kAcidKills) >= kGoal ? "Success" : "Failure");
  });

  AddPawn(w, "Acid_Tank",
          {{"Health", 1},
           {"MoveSpeed", 4},
           {"Image", "TankAcid1"},
           {"SkillList", list_of({"Acid_Tank_Attack"})},
           {"SoundLocation", "/support/civilian_tank/"},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"Corpse", false},
           {"Corporate", true}});
  // With Damage and Push at 0 and Acid at 1, the shot applies acid without damage or a push;
  // acid_shot sets a direction only when Push is on.
  TableRef atk = derive_skill(w, "Acid_Tank_Attack", "TankDefault",
                              {{"Class", ""},
                               {"ProjectileArt", "effects/shot_tankacid"},
                               {"Icon", "weapons/mission_tankacid.png"},
                               {"LaunchSound", "/weapons/acid_shot"},
                               {"ImpactSound", "/impact/generic/acid_canister"},
                               {"Rarity", 0},
                               {"Damage", 0},
                               {"Push", 0},
                               {"Acid", 1},
                               {"TipImage", scene({{"Unit", Point(2, 3)},
                                                   {"Enemy", Point(2, 1)},
                                                   {"Target", Point(2, 1)},
                                                   {"CustomPawn", "Acid_Tank"}})}});
  effect_hook(*atk, [](World& w, Table& self, Point p1, Point p2) { return acid_shot(w, self, p1, p2); });
}

}  // namespace rules
