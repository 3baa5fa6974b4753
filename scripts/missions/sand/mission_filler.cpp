// `scripts/missions/sand/mission_filler`: defend an earth mover that fills
// the chasms above and below it, two columns wide, wave by wave.
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kFiller("Filler");
constexpr int kMaxWaves = 6;

// Without a board or a pawn, Filler keeps the -1 it has from the class.
void start(World& w, Table& self) {
  host::Board* b = board(w, "Mission_Filler:StartMission");
  core::Ref<host::Unit> unit = b ? create_pawn(w, "Filler_Pawn") : nullptr;
  if (!unit) return;
  Point tile = b->AddPawnInZone(w, *unit, "filler");
  // The ground is altered only where the pawn really landed; a road without cracks gives it firm
  // footing.
  if (tile != host::kNoTile) {
    b->SetTerrain(tile, host::TERRAIN_ROAD);
    b->SetCracked(tile, false);
  }
  // Stored even when the zone had no room, so the objective checks then ask about a pawn that was
  // never placed.
  self.set(kFiller, Value(unit->GetId()));
}

// Tiles beyond the board's edge take no part: no entry, no bounce, and no
// chasm to meet.
core::Ref<host::SkillEffect> fill(World& w, Point p1) {
  // Each wave covers four tiles at distance d, above and below in the mover's column and in the
  // one to its right. From (2, 2), wave 1 covers (2, 1), (2, 3), (3, 1) and (3, 3). If the only
  // hole is at (2, 0), wave 2 meets it and is the last.
  auto fx = new_effect();
  host::Board* b = board_for(w, "Filler_Attack");
  fx->AddBoardShake(0.5);
  for (int d = 1; d <= kMaxWaves; ++d) {
    fx->AddSound(d == 1 ? "/support/earthmover/attack_first" : "/support/earthmover/attack_wave");
    bool chasm = false;
    for (Point tile : {Point(p1.x, p1.y - d), Point(p1.x, p1.y + d), Point(p1.x + 1, p1.y - d),
                       Point(p1.x + 1, p1.y + d)}) {
      if (!b || !b->IsValid(tile)) continue;
      // Reads the board while the effect is still being built, so roads queued by earlier waves do
      // not hide a chasm. One hole on either side is enough to end the attack for both.
      chasm = chasm || b->IsTerrain(tile, host::TERRAIN_HOLE);
      // A building keeps its terrain but still bounces with the wave.
      if (!b->IsBuilding(tile)) {
        // Zero damage: the tile becomes road without hurting a unit on it.
        host::SpaceDamage road(tile, 0);
        road.iTerrain = host::TERRAIN_ROAD;
        fx->AddDamage(road);
      }
      fx->AddBounce(tile, -6);
    }
    fx->AddDelay(0.3);
    // Tested after all four tiles, so the wave that meets a chasm is completed and fills every
    // hole in its reach.
    if (chasm) break;
  }
  return fx;
}

}  // namespace

void load_missions_sand_mission_filler(World& w) {
  TableRef m = derive_class(w, "Mission_Filler", "Mission_Infinite",
                            {{"UseBonus", true},
                             {"MapTags", list_of({"filler"})},
                             {"Objectives", objective("Mission_Filler_Obj", 1)},
                             {"Filler", -1}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  // The line never reads complete during the battle, since the mover has to survive to the end.
  def(*m, kUpdateObjectives, [](World& w, Table& self) {
    add_line(w, "Mission_Filler_Obj", pawn_alive(w, self.get(kFiller.str())) ? host::OBJ_STANDARD : host::OBJ_FAILED);
  });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) {
    Value o = self.get(kObjectives.str());
    return pawn_alive(w, self.get(kFiller.str())) ? o : failed(o);
  });

  // `start` creates the pawn by this name, and its SkillList names the skill derived below; a
  // rename has to cover both ends.
  AddPawn(w, "Filler_Pawn",
          {{"Health", 2},
           {"MoveSpeed", 0},
           {"Image", "generator3"},
           {"SkillList", list_of({"Filler_Attack"})},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"Pushable", false},
           {"Corporate", true},
           {"Neutral", true},
           {"Corpse", true},
           {"IgnoreSmoke", true},
           {"SoundLocation", "/support/earthmover"}});
  // Two uses are shown because one stops at the nearest holes. The first fills (2, 1) and (2, 3);
  // the second finds road there, goes on to wave 2 and fills (2, 0) and (2, 4).
  TableRef atk = derive_skill(w, "Filler_Attack", "SelfTarget",
                              {{"Explosion", ""},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Hole", Point(2, 1)},
                                                   {"Hole2", Point(2, 0)},
                                                   {"Hole3", Point(2, 3)},
                                                   {"Hole4", Point(2, 4)},
                                                   {"Target", Point(2, 2)},
                                                   {"Second_Origin", Point(2, 2)},
                                                   {"Second_Target", Point(2, 2)},
                                                   {"CustomPawn", "Filler_Pawn"}})}});
  // Every target scores the same, so the score expresses no preference.
  def_hook(*atk, "GetTargetScore", [](World&, Table&, Point, Point) { return 10; });
  effect_hook(*atk, [](World& w, Table&, Point p1, Point) { return fill(w, p1); });
}

}  // namespace rules
