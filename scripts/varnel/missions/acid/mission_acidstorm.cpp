// `scripts/varnel/missions/acid/mission_acidstorm`: a storm generator stands
// in place of a building and keeps an acid rain over the whole board that
// coats every unit; destroying it ends the rain.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/varnel/missions/edition_missions.h"

namespace rules {

using namespace missions;

namespace {

// Runs a mission around one unit, the generator, whose id is kept in the mission table under
// StormID. The start step places the unit and records its id; the update step, the objective line
// and the final result each ask generator_alive afresh, so no separate "destroyed" flag has to be
// kept in step. The loader at the end registers these steps as hooks and defines the environment,
// the pawn and the tooltip skill they refer to by name.
const Key kStormID("StormID");
const char* const kObj = "Mission_AcidStorm_Obj";

// Without a board this does nothing, so callers need no check of their own.
void rain(World& w, int level) {
  if (host::Board* b = w.board()) b->SetWeather(level, host::RAIN_ACID, Point(0, 0), Point(8, 8), -1);
}

bool generator_alive(World& w, const Table& self) { return id_alive(w, self.get(kStormID.str())); }

// The generator goes in first and the buildings are listed afterwards, so the acid falls on the
// buildings that remain once its tile has been cleared.
void start(World& w, Table& self) {
  rain(w, 3);
  TableRef tiles = replaceable_buildings(w, self);
  // With no replaceable building, draw_tile yields no tile and place_on_building lets the host
  // choose one, so an id is still stored.
  self.set(kStormID, Value(place_on_building(w, draw_tile(w, *tiles), "Storm_Generator", "Mission_AcidStorm")));
  host::Board* b = board(w, "Mission_AcidStorm:StartMission");
  if (!b) return;
  for (Point p : b->GetBuildings()) b->SetAcid(p, true);
}

void update(World& w, Table& self) {
  // The check runs on each update, so the level drops to 0 on the first one after the generator
  // dies. The early return also stops new acid; acid already on units is not removed here.
  if (!generator_alive(w, self)) {
    rain(w, 0);
    return;
  }
  rain(w, 4);
  host::Board* b = w.board();
  if (!b) return;
  // An id that no longer resolves to a unit is skipped.
  for (int id : b->GetPawns(host::TEAM_ANY))
    if (host::Unit* u = b->GetPawn(id)) u->SetAcid(true);
}

Value completed(World& w, Table& self) {
  return list_of({generator_alive(w, self) ? objective_failed(w, self) : objective_done(w, self)});
}

// The tooltip's preview: acid on two tiles of its demo board, out of sight.
Value tooltip_effect() {
  auto fx = new_effect();
  // These points match Enemy1 and Enemy2 in the TipImage scene below; move them together.
  for (Point p : {Point(3, 1), Point(2, 1)}) {
    host::SpaceDamage d(p, 0);
    d.iAcid = 1;
    d.bHide = true;
    fx->AddDamage(d);
  }
  return Value(fx);
}

}  // namespace

void load_varnel_missions_acid_mission_acidstorm(World& w) {
  TableRef m = derive_class(w, "Mission_AcidStorm", "Mission_Infinite",
                            {{"UseBonus", true},
                             {"Objectives", list_of({objective(kObj, 1, 1)})},
                             {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_BLOCK, BONUS_DEBRIS})},
                             {"Environment", "Env_AcidStorm"},
                             {"StormID", host::kNoUnit}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kNextTurn, [](World& w, Table&) {
    host::Game* g = w.game();
    if (g && g->GetTurnCount() == 1 && g->GetTeamTurn() == host::TEAM_PLAYER) voice(w, "Mission_ACID_Storm_Start");
  });
  def(*m, kUpdateMission, [](World& w, Table& self) { update(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    // The line never shows a failure, because a standing generator can still be destroyed; only
    // completed() turns one that survives into a failed objective.
    add_line(w, kObj, generator_alive(w, self) ? host::OBJ_STANDARD : host::OBJ_COMPLETE);
  });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });

  derive_class(w, "Env_AcidStorm", "Env_Null", {{"CombatIcon", "combat/tile_icon/tile_acid.png"}});

  // The type name must equal the string start() hands to place_on_building.
  derive_pawn(w, "Storm_Generator", "Pawn",
              {{"Image", "acidstorm"},
               {"SoundLocation", "/support/acid"},
               {"Health", 3},
               {"MoveSpeed", 0},
               {"DefaultTeam", host::TEAM_ENEMY},
               {"IgnoreSmoke", true},
               {"Pushable", false},
               {"Minor", true},
               {"NonGrid", true},
               {"IsPortrait", false},
               {"Mission", true},
               {"Neutral", true},
               {"Tooltip", "Storm_Generator_Tooltip"}});
  TableRef tip = derive_skill(w, "Storm_Generator_Tooltip", "Skill",
                              {{"Class", "Passive"},
                               {"PathSize", 1},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Target", Point(2, 1)},
                                                   {"Enemy1", Point(3, 1)},
                                                   {"Enemy2", Point(2, 1)},
                                                   {"CustomEnemy", "Scorpion1"},
                                                   {"CustomPawn", "Storm_Generator"},
                                                   {"Rain", host::RAIN_ACID}})}});
  effect_hook(*tip, [](World&, Table&, Point, Point) { return tooltip_effect(); });
}

}  // namespace rules
