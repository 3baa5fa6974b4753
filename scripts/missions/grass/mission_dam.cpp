// `scripts/missions/grass/mission_dam`: a dam two tiles wide to destroy;
// once it falls, the two columns below it flood, once. A map without a
// "dam" tile gets no dam: nothing floods, and the objective reads failed
// (there was no dam to destroy).
#include <string>

#include "host/pawn_factory.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Runs a mission around one dam unit that the player has to destroy. start places the dam and
// stores its id and tile; the objective, the result and the block on the mission's end all derive
// from that id. Once the dam is dead, the mission's update calls flood, and kFlooded keeps that to
// a single time.
const Key kDam("Dam"), kDamPos("DamPos"), kFlooded("Flooded");

// Before start has run the field may hold no number, which reads the same as having no dam.
int dam_id(const Table& self) {
  Value v = self.get(kDam.str());
  return v.is_number() ? v.integer() : host::kNoUnit;
}

// With no dam both this and dam_destroyed are false, and the objective uses that third state to
// read as failed.
bool dam_alive(World& w, const Table& self) { return alive_count(w, {dam_id(self)}) == 1; }
// Destroyed: there was a dam and it is dead.
bool dam_destroyed(World& w, const Table& self) { return dam_id(self) != host::kNoUnit && !dam_alive(w, self); }

// Both fields are reset before anything can go wrong, so each early return leaves a mission that
// plainly has no dam.
void start(World& w, Table& self) {
  self.set(kFlooded, Value(false));
  self.set(kDam, Value(host::kNoUnit));
  host::Board* b = board(w, "Mission_Dam:StartMission");
  auto* factory = w.global("PAWN_FACTORY").as<host::PawnFactory>();
  if (!b || !factory) return;
  core::Ref<host::Unit> dam = factory->CreatePawn(w, "Dam_Pawn");
  Point at = dam ? b->AddPawnInZone(w, *dam, "dam") : host::kNoTile;
  if (at == host::kNoTile) {
    say(w, "Mission_Dam: the map has no \"dam\" tile; no dam, no flood");
    return;
  }
  self.set(kDam, Value(dam->GetId()));
  self.set(kDamPos, Value(at));
  // The dam covers two tiles, its own and the one at x + 1, the same offset as `ExtraSpaces` in
  // `Dam_Pawn`. Both become water, and the two offsets have to be changed together.
  b->SetTerrain(at, host::TERRAIN_WATER);
  b->SetTerrain(at + Point(1, 0), host::TERRAIN_WATER);
}

// Floods seven rows beneath the dam, two tiles each. For a dam at (3, 0) these are columns 3 and
// 4, rows 1 to 7.
void flood(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Dam:UpdateMission");
  Value pos = self.get(kDamPos.str());
  if (!b || !pos.is_point()) return;
  auto fx = new_effect();
  fx->AddBoardShake(2);
  // The damage is zero, so the record serves to change the terrain.
  host::SpaceDamage water(0);
  water.iTerrain = host::TERRAIN_WATER;
  for (int y = 1; y <= 7; ++y) {
    for (int x = 0; x <= 1; ++x) {
      water.loc = pos.point() + Point(x, y);
      fx->AddDamage(water);
      fx->AddBounce(water.loc, -6);
    }
    // One wait per row, outside the inner loop, makes the water run down the board while both
    // tiles of a row flood together.
    fx->AddDelay(0.3);
  }
  // Has to be set as the effect is handed over: the mission keeps updating while the water still
  // runs, and would otherwise queue the flood again.
  self.set(kFlooded, Value(true));
  b->AddEffect(*fx);
}

}  // namespace

void load_missions_grass_mission_dam(World& w) {
  TableRef m = derive_class(w, "Mission_Dam", "Mission_Infinite",
                            {{"MapTags", list_of({"dam"})},
                             {"Flooded", false},
                             {"Objectives", objective("Mission_Dam_Obj", 1, 1)}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  // A living dam keeps the mission from ending. A map without a dam is not held up by this.
  def(*m, Key("IsEndBlocked"), [](World& w, Table& self) { return dam_alive(w, self); });
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    add_line(w, objective_id(w, self), dam_destroyed(w, self) ? host::OBJ_COMPLETE
                                       : dam_alive(w, self)   ? host::OBJ_STANDARD
                                                              : host::OBJ_FAILED);
  });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    return dam_destroyed(w, self) ? objective_done(w, self) : objective_failed(w, self);
  });
  // Reminds the player at the start of their third turn, and only if the dam still stands.
  def(*m, kNextTurn, [](World& w, Table& self) {
    host::Game* g = w.game();
    if (g && g->GetTeamTurn() == host::TEAM_PLAYER && g->GetTurnCount() == 3 && dam_alive(w, self))
      voice(w, "Mission_Dam_Reminder");
  });
  def(*m, kUpdateMission, [](World& w, Table& self) {
    if (dam_destroyed(w, self) && !self.get(kFlooded.str()).truthy()) flood(w, self);
  });

  AddPawn(w, "Dam_Pawn",
          {{"Health", 2},
           {"MoveSpeed", 0},
           {"DefaultTeam", host::TEAM_NONE},
           {"Image", "dam_dual"},
           {"Neutral", true},
           {"ExtraSpaces", list_of({Point(1, 0)})},
           {"Pushable", false},
           {"Corpse", true},
           {"Massive", true},
           {"IgnoreSmoke", true},
           {"IsPortrait", false},
           {"SoundLocation", "/support/dam"}});
}

}  // namespace rules
