/*
 * Defines the records for moving and for repairing, whose hooks pass to file-local functions that
 * build target areas and effects. Those that need the board or the acting unit look them up on
 * each call and fall back to an empty or reduced result. The three repairs built on Skill_Repair
 * share one effect function, steered by the Amount and Pulse fields, and differ otherwise only in
 * target area and display fields. Skill_Repair_Punch is a separate melee attack derived from
 * Skill. SelfTarget must be registered before the loader runs, because Skill_Repair derives from
 * it.
 */
#include "scripts/weapons_base/move_repair.h"
#include "scripts/prelude.h"

#include <string>

#include "host/board.h"
#include "host/constants.h"
#include "host/services.h"
#include "host/skill_effect.h"
#include "host/space_damage.h"
#include "scripts/global/skill.h"

namespace rules {

namespace {

const Key kAmount("Amount");
const Key kPulse("Pulse");
const Key kDamage("Damage");

// Pilot skills the move carries out, and the passive that spreads a repair.
const std::string kWebVek = "Web_Vek";
const std::string kAdjacentHeal = "Adjacent_Heal";
constexpr std::string_view kMassRepair = "Mass_Repair";

// ---- Move ------------------------------------------------------------------

Value move_description(World& w) {
  host::Unit* me = acting_unit(w, "Move:GetDescription");
  if (!me) return Value("");
  return Value("Move " + std::to_string(me->GetMoveSpeed()) + " spaces");
}

// The search starts from the tile passed in, while speed and path profile come from the acting
// unit.
core::Ref<host::PointList> move_area(World& w, Point tile) {
  auto area = new_points();
  host::Board* board = board_for(w, "Move:GetTargetArea");
  host::Unit* me = acting_unit(w, "Move:GetTargetArea");
  if (!board || !me) return area;
  for (Point p : board->GetReachable(tile, me->GetMoveSpeed(), me->GetPathProf())) area->push_back(p);
  return area;
}

core::Ref<host::SkillEffect> move_effect(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* board = board_for(w, "Move:GetSkillEffect");
  host::Unit* me = acting_unit(w, "Move:GetSkillEffect");
  if (!board || !me) return fx;

  // The order decides for a unit with both abilities: a jumper leaps even if it can also teleport.
  // A walking unit's path is found with the same profile as move_area, so that offered tiles have
  // a path. The full delay lets the entries below follow the arrival.
  if (me->IsJumper())
    fx->AddLeap(p1, p2, host::FULL_DELAY);
  else if (me->IsTeleporter())
    fx->AddTeleport(p1, p2, host::FULL_DELAY);
  else
    fx->AddMove(board->GetPath(p1, p2, me->GetPathProf()), host::FULL_DELAY);

  if (me->IsAbility(kWebVek)) {
    // Looks around p2, where the unit will stand, and grapples every neighbouring enemy, not just
    // the first.
    for (int dir = host::DIR_START; dir <= host::DIR_END; ++dir) {
      const Point next = p2 + dir_step(dir);
      if (board->GetPawnTeam(next) == host::TEAM_ENEMY) fx->AddGrapple(p2, next, "hold");
    }
  }
  if (me->IsAbility(kAdjacentHeal)) {
    for (int dir = host::DIR_START; dir <= host::DIR_END; ++dir) {
      const Point next = p2 + dir_step(dir);
      if (board->GetPawnTeam(next) != host::TEAM_PLAYER) continue;
      const host::Unit* ally = board->GetPawn(next);
      // While the effect is being built the unit has not moved yet, so after a one-tile move its
      // old place is a neighbour of p2. Comparing ids keeps it from healing itself there.
      if (ally && ally->GetId() == me->GetId()) continue;
      fx->AddDamage(host::SpaceDamage(next, -1));
    }
  }
  return fx;
}

// ---- Repair ----------------------------------------------------------------

core::Ref<host::SkillEffect> repair_effect(World& w, const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  const bool pulse = field_true(self, kPulse);
  // Healing is negative damage, so an Amount of -1 restores one point.
  host::SpaceDamage fix(p2, field_int(self, kAmount));
  fix.iFire = host::EFFECT_REMOVE;
  fix.iAcid = host::EFFECT_REMOVE;
  fix.iInjure = host::EFFECT_REMOVE;
  if (pulse) fix.sAnimation = "ExploRepulse1";
  fx->AddDamage(fix);

  // The passive repeats the same entry for the other mechs by changing only its tile, so they also
  // lose fire, acid and injury and show the same animation. Without a board only p2 is repaired.
  if (w.host().is_passive_skill(kMassRepair)) {
    if (host::Board* board = board_for(w, "Skill_Repair:GetSkillEffect")) {
      for (int id : board->GetPawns(host::TEAM_MECH)) {
        const Point at = board->GetPawnSpace(id);
        // This tile already has its entry above and would otherwise be repaired twice.
        if (at == p2) continue;
        fix.loc = at;
        fx->AddDamage(fix);
      }
    }
  }

  // The pulse pushes outward from p1, the unit's own tile, without damage, and comes after all
  // repairs.
  if (pulse) {
    for (int dir = host::DIR_START; dir <= host::DIR_END; ++dir) {
      host::SpaceDamage push(p1 + dir_step(dir), 0, dir);
      push.sAnimation = dir_anim("airpush_", dir);
      fx->AddDamage(push);
    }
  }
  return fx;
}

// The own tile, then the neighbours on the board, up, right, down, left.
core::Ref<host::PointList> repair_a_area(World& w, Point p1) {
  auto area = new_points();
  // Added before the board is looked up, so the unit can repair itself even when there is none. A
  // corner tile gives three choices, a tile in mid-board five.
  area->push_back(p1);
  host::Board* board = board_for(w, "Skill_Repair_A:GetTargetArea");
  if (!board) return area;
  for (int dir = host::DIR_START; dir <= host::DIR_END; ++dir) {
    const Point next = p1 + dir_step(dir);
    if (board->IsValid(next)) area->push_back(next);
  }
  return area;
}

core::Ref<host::SkillEffect> repair_punch_effect(const Table& self, Point p1, Point p2) {
  auto fx = new_effect();
  // The unit's own ice is removed first, ahead of the blow.
  host::SpaceDamage thaw(p1, 0);
  thaw.iFrozen = host::EFFECT_REMOVE;
  fx->AddDamage(thaw);

  const int dir = dir_between(p1, p2);
  host::SpaceDamage hit(p2, field_int(self, kDamage), dir);
  hit.sAnimation = "SwipeClaw2";
  // The blow starts from the tile just before the target, which is p1 when the two are neighbours.
  fx->AddMelee(p2 - dir_step(dir), hit);
  return fx;
}

}  // namespace

void load_weapons_base_move_repair(World& w) {
  TableRef move = derive_skill(w, "Move", "Skill");
  def_hook(*move, "GetDescription", [](World& w, Table&) { return move_description(w); });
  def_hook(*move, "GetTargetArea", [](World& w, Table&, Point tile) { return move_area(w, tile); });
  def_hook(*move, "GetSkillEffect", [](World& w, Table&, Point p1, Point p2) { return move_effect(w, p1, p2); });

  TableRef repair = derive_skill(w, "Skill_Repair", "SelfTarget",
                                 {{"Amount", -1},
                                  {"Upgrades", 2},
                                  {"UpgradeCost", list_of({1, 1})},
                                  {"TipImage", scene({{"Unit", Point(2, 2)}, {"Target", Point(2, 2)}, {"Fire", Point(2, 2)}})}});
  def_hook(*repair, "GetSkillEffect",
           [](World& w, Table& self, Point p1, Point p2) { return repair_effect(w, self, p1, p2); });

  // Inherits the effect of Skill_Repair, which repairs p2, so the wider area lets the unit choose
  // a neighbour instead of itself.
  TableRef repair_a = derive_skill(w, "Skill_Repair_A", repair, {{"Amount", -20}});
  def_hook(*repair_a, "GetTargetArea", [](World& w, Table&, Point p1) { return repair_a_area(w, p1); });

  // Pulse is all that changes the effect; the amount and the own-tile target are inherited.
  derive_skill(w, "Skill_Repair_Power", repair,
               {{"Pulse", true},
                {"Icon", "weapons/repair_super.png"},
                {"TipImage", scene({{"Unit", Point(2, 2)},
                                    {"Target", Point(2, 2)},
                                    {"Enemy", Point(2, 1)},
                                    {"Fire", Point(2, 2)}})}});

  // StandardTips must be a global by now for the scene to be found. If it is not, that is logged
  // and the record is still made, only without a tip scene.
  Value melee_tips;
  if (const Table* tips = w.global_table("StandardTips")) melee_tips = tips->get("Melee");
  if (!melee_tips.is_table()) w.log("Skill_Repair_Punch: StandardTips has no Melee scene");
  TableRef punch = derive_skill(w, "Skill_Repair_Punch", "Skill",
                                {{"LaunchSound", "/weapons/titan_fist"},
                                 {"Icon", "weapons/repair_thrane.png"},
                                 {"PathSize", 1},
                                 {"Damage", 2},
                                 {"TipImage", melee_tips}});
  def_hook(*punch, "GetSkillEffect",
           [](World&, Table& self, Point p1, Point p2) { return repair_punch_effect(self, p1, p2); });
}

}  // namespace rules
