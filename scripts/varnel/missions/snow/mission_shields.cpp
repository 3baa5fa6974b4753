// `scripts/varnel/missions/snow/mission_shields`: a generator shields every
// building and, once each, every unit an update sees, until it is
// destroyed; then every shield goes at once (a pilot with `Velari_Skill`
// keeps the unit's). Two states: the generator stands (`GenID` its id), the
// shields are gone (`GenID` -1).
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Shields buildings once at the start, then on later updates shields units it has not met before,
// noting them in ShieldedUnits. When GenID no longer names a living pawn, one sweep strips the
// shields and clears GenID, after which updates do nothing. The objective hooks ask the board
// about the same id, so a cleared GenID still reads as a destroyed generator.
const Key kShieldedUnits("ShieldedUnits"), kGenID("GenID");

void start(World& w, Table& self) {
  self.set(kShieldedUnits, Value(core::new_table()));
  host::Board* b = board(w, "Mission_Shields");
  if (!b) return;
  // This is the only place where buildings gain shields; update hands them to units alone, so a
  // building that loses its shield does not get it back from the mission.
  for (Point p : b->GetBuildings()) b->AddShield(p);
  const int gen = replace_building(w, self, "Shield_Building");
  self.set(kGenID, Value(gen));
  // The generator itself is never shielded by the mission.
  self.set(kShieldedUnits, list_of({Value(gen)}));
}

void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  host::Board* b = w.board();
  // Shown only in the player's phase of turn 1, while the pawn behind GenID marks the spot to
  // point at.
  if (!g || !b || g->GetTurnCount() != 1 || g->GetTeamTurn() != host::TEAM_PLAYER) return;
  g->AddTutorial("Tutorial_ShieldMission", b->GetPawnSpace(int_field(self, kGenID)));
}

void update(World& w, Table& self) {
  host::Board* b = w.board();
  if (!b) return;
  const int gen = int_field(self, kGenID);
  // While the generator lives, the pass ends at the return below, so shields are never given and
  // stripped in the same update.
  if (b->IsPawnAlive(gen)) {
    TableRef seen = own_list(self, kShieldedUnits);
    for (int id : b->GetPawns(host::TEAM_ANY)) {
      // Being on the list, not having a shield now, decides who is skipped. A unit arriving on
      // turn 3 is shielded at the next update and listed; if the shield is then knocked off, later
      // updates leave it bare.
      if (list_contains(*seen, Value(id))) continue;
      seen->push(Value(id));
      if (host::Unit* u = b->GetPawn(id)) u->SetShield(true);
    }
    return;
  }
  // The generator is not alive here, so GenID either still holds its old id, meaning the sweep is
  // due, or holds kNoUnit, meaning there is nothing left to do.
  if (gen == host::kNoUnit) return;
  for (int id : b->GetPawns(host::TEAM_ANY))
    if (host::Unit* u = b->GetPawn(id); u && !u->IsAbility("Velari_Skill")) u->SetShield(false);
  for (Point p : b->GetBuildings()) b->RemoveShield(p);
  // Clearing the id makes the sweep run once. If it kept the dead generator's id, each later
  // update would strip shields that units had gained by other means.
  self.set(kGenID, Value(host::kNoUnit));
}

// No board counts as no generator, which the objective hooks then report as the goal reached.
bool generator_alive(World& w, const Table& self) {
  host::Board* b = w.board();
  return b && b->IsPawnAlive(int_field(self, kGenID));
}

void update_objectives(World& w, Table& self) {
  add_line(w, "Mission_Shield_Obj", generator_alive(w, self) ? host::OBJ_STANDARD : host::OBJ_COMPLETE);
}

Value completed(World& w, Table& self) {
  TableRef out = core::new_table();
  out->push(generator_alive(w, self) ? objective_failed(w, self) : objective_done(w, self));
  return Value(out);
}

// Plays a fixed demonstration in three beats: shields on three tiles, death for the generator,
// then one damage on the same three tiles. The delays keep the beats apart.
core::Ref<host::SkillEffect> tooltip_effect() {
  auto fx = new_effect();
  // These tiles must match the tip scene in add_records: (2, 1) holds the friendly unit, (2, 3)
  // the generator and (1, 1) the enemy. Moving a piece there means moving it here.
  const Point around[] = {{2, 1}, {2, 3}, {1, 1}};
  host::SpaceDamage shield(Point(0, 0), 0);
  shield.iShield = host::EFFECT_CREATE;
  shield.bHide = true;
  for (Point p : around) {
    shield.loc = p;
    fx->AddDamage(shield);
  }
  fx->AddDelay(1);
  // The generator's tile gets lethal damage ahead of the general hit, so its end is seen before
  // the others are struck.
  host::SpaceDamage death(Point(2, 3), host::DAMAGE_DEATH);
  death.bHide = true;
  fx->AddDamage(death);
  host::SpaceDamage hit(Point(0, 0), 1);
  hit.bHide = true;
  for (Point p : around) {
    hit.loc = p;
    fx->AddDamage(hit);
  }
  fx->AddDelay(1);
  return fx;
}

void add_records(World& w) {
  derive_class(w, "Env_ShieldMission", "Env_Null", {{"CombatIcon", "combat/tile_icon/tile_shields.png"}});
  derive_pawn(w, "Shield_Building", "Pawn",
              {{"Image", "shieldbuilding"},
               {"Health", 1},
               {"SoundLocation", "/support/shield"},
               {"MoveSpeed", 0},
               {"DefaultTeam", host::TEAM_ENEMY},
               {"Pushable", false},
               {"Minor", true},
               {"NonGrid", true},
               {"IsPortrait", false},
               {"Mission", true},
               {"Neutral", true},
               {"Tooltip", "Shield_Generator_Tooltip"}});
  TableRef tip = derive_skill(w, "Shield_Generator_Tooltip", "Skill",
                              {{"Class", "Passive"},
                               {"PathSize", 5},
                               {"TipImage", scene({{"Unit", Point(2, 3)},
                                                   {"Friendly", Point(2, 1)},
                                                   {"Target", Point(2, 1)},
                                                   {"Enemy1", Point(1, 1)},
                                                   {"CustomPawn", "Shield_Building"},
                                                   {"Length", 4}})}});
  // Both points are ignored, since the demonstration does not depend on where the tip aims.
  effect_hook(*tip, [](World&, Table&, Point, Point) { return tooltip_effect(); });
}

}  // namespace

void load_varnel_missions_snow_mission_shields(World& w) {
  // The environment and the generator pawn are registered before the mission, which refers to its
  // environment by name.
  add_records(w);
  TableRef m = derive_class(w, "Mission_Shields", "Mission_Auto",
                            {{"ShieldedUnits", Value(core::new_table())},
                             {"UseBonus", true},
                             {"Objectives", list_of({objective("Mission_Shield_Obj", 1, 1)})},
                             {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_BLOCK})},
                             {"Environment", "Env_ShieldMission"},
                             {"GenID", host::kNoUnit}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  def(*m, kUpdateMission, [](World& w, Table& self) { update(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
}

}  // namespace rules
