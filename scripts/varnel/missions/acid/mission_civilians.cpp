// `scripts/varnel/missions/acid/mission_civilians`: keep two civilian trucks
// alive. The trucks cannot walk; they drive a few tiles twice a battle.
// `Trucks` holds the ids of the trucks that stand: when the zone had room
// for one or none, the count, the line and the voice go by those, and a
// truck never placed counts as lost.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/varnel/missions/edition_missions.h"

namespace rules {

using namespace missions;

namespace {

// Tracks up to two trucks through a list of ids in the mission table. The start step fills the
// list from what AddDefended returns, and the objective line and the final result count the living
// ids in it instead of keeping a running total. The trucks' driving is a skill of its own: one
// hook offers the reachable tiles, the other builds the move to the chosen one.
const Key kTrucks("Trucks");

int count_tanks(World& w, const Table& self) { return alive_count(w, id_list(self, kTrucks)); }

void start(World& w, Table& self) {
  // The zone name here is the same tag that MapTags asks for in the loader, so the two must change
  // together.
  Value placed = call(w, self, Key("AddDefended"), {Value("VIP_Truck"), Value("satellite")});
  TableRef ids = core::new_table();
  // A result that is no table, or entries that are no numbers, add nothing. The list is stored
  // even when empty, and a shortfall is only logged.
  if (const Table* t = placed.table())
    for (const Value& id : t->list())
      if (id.is_number()) ids->push(id);
  if (ids->length() < 2) say(w, "Mission_Civilians: " + std::to_string(ids->length()) + " of 2 trucks placed");
  self.set(kTrucks, Value(ids));
}

void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  // Speaks once, at the start of the player's first turn.
  if (!g || g->GetTurnCount() != 1 || g->GetTeamTurn() != host::TEAM_PLAYER) return;
  std::vector<int> trucks = id_list(self, kTrucks);
  if (trucks.empty()) return;  // nobody to escort, nothing to say
  call_hook(w, "PrepareVoiceEvent", {Value("Mission_Civilians_Start"), Value(trucks.front())});
}

void update_objectives(World& w, Table& self) {
  int n = count_tanks(w, self);
  // The last argument is the number of trucks missing out of 2: both alive gives 0, one alive
  // gives 1, none gives 2 and also turns the state to failed.
  add_line(w, "Mission_Civilians_Obj_InGame", std::to_string(n), "", n == 0 ? host::OBJ_FAILED : host::OBJ_STANDARD,
           host::REWARD_REP, 2, 2 - n);
}

// The truck's drive: any tile it reaches in three moves, along its path.
core::Ref<host::PointList> drive_area(World& w, Point p1) {
  auto area = new_points();
  host::Board* b = board_for(w, "VIP_Truck_Move:GetTargetArea");
  host::Unit* truck = acting_unit(w, "VIP_Truck_Move:GetTargetArea");
  // Without a board or an acting unit the area stays empty, so no tile is offered.
  if (!b || !truck) return area;
  // The range of 3 is fixed here because the pawn's own MoveSpeed is 0.
  for (Point p : b->GetReachable(p1, 3, truck->GetPathProf())) area->push_back(p);
  return area;
}

Value drive_effect(World& w, Point p1, Point p2) {
  auto fx = new_effect();
  host::Board* b = board_for(w, "VIP_Truck_Move:GetSkillEffect");
  host::Unit* truck = acting_unit(w, "VIP_Truck_Move:GetSkillEffect");
  fx->AddSound("/support/vip_truck/move");
  // The route uses the same path profile as drive_area, so a tile offered there can be routed to
  // here. If the board or truck is missing, the effect holds just the sound.
  if (b && truck) fx->AddMove(b->GetPath(p1, p2, truck->GetPathProf()), host::FULL_DELAY);
  return Value(fx);
}

}  // namespace

void load_varnel_missions_acid_mission_civilians(World& w) {
  // The number of trucks also appears as a plain 2 in start(), in update_objectives() and in the
  // objective, so changing Count alone is not enough.
  TableRef m = derive_class(w, "Mission_Civilians", "Mission_Infinite",
                            {{"Count", 2},
                             {"MapTags", list_of({"satellite"})},
                             {"Objectives", objective("Mission_Civilians_Obj", 2, 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    return result_of_two(w, self, count_tanks(w, self), "Mission_Civilians_Obj_Damaged");
  });
  // Exposes the count on the mission table. The hooks above call the C++ function directly, so
  // replacing this entry would not change their results.
  def(*m, Key("CountTanks"), [](World& w, Table& self) { return count_tanks(w, self); });

  AddPawn(w, "VIP_Truck",
          {{"Health", 1},
           {"MoveSpeed", 0},
           {"Neutral", false},
           {"IgnoreSmoke", true},
           {"Image", "Civilian1"},
           {"SkillList", list_of({"VIP_Truck_Move"})},
           {"SoundLocation", "/support/vip_truck/"},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"Corporate", true}});
  // In the preview the truck goes from (2, 2) to (2, 0), two tiles, which is within the three that
  // drive_area allows.
  TableRef drive = derive_skill(w, "VIP_Truck_Move", "Skill",
                                {{"Icon", "varnel/weapons/VIP_Truck_Move.png"},
                                 {"Limited", 2},
                                 {"TipImage", scene({{"Unit", Point(2, 2)},
                                                     {"Enemy", Point(1, 2)},
                                                     {"Enemy2", Point(3, 2)},
                                                     {"Target", Point(2, 0)},
                                                     {"CustomPawn", "VIP_Truck"}})}});
  area_hook(*drive, [](World& w, Table&, Point p1) { return drive_area(w, p1); });
  effect_hook(*drive, [](World& w, Table&, Point p1, Point p2) { return drive_effect(w, p1, p2); });
}

}  // namespace rules
