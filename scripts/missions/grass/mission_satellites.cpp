// `scripts/missions/grass/mission_satellites`: two rockets stand switched
// off on silo tiles; each is switched on at an enemy phase (turn 1, turn 3)
// and launches with its queued attack, killing what stands around it. A
// rocket that flew away is saved, one that died is lost. An entry left -1
// (no rocket could be placed) is lost too: it never launches.
#include <cstdlib>
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Runs a mission in which two rockets have to survive until they launch. start fills a table of
// two ids, and the other functions address the rockets by their place in it, 1 or 2. next_turn
// switches each rocket on in its own enemy phase, and launch builds the queued attack that ends
// with the rocket flying off. What became of a rocket is not stored but read from the board: no
// unit left means saved, a dead unit means lost.
const Key kSatellites("Satellites");
const char* const kSilo = "square_missilesilo.png";

// The index counts from 1 as in the scripts, the vector from 0, so index 2 reads ids[1]. An index
// outside the list gives kNoUnit instead of reading past its end.
int rocket_id(const Table& self, int index) {
  std::vector<int> ids = id_list(self, kSatellites);
  return index >= 1 && index <= static_cast<int>(ids.size()) ? ids[static_cast<size_t>(index - 1)] : host::kNoUnit;
}

// Gone: the rocket existed and the host has no unit for it any more.
bool is_gone(World& w, const Table& self, int index) {
  // This rests on `Corpse` being true for `SatelliteRocket`: a rocket that is killed stays on the
  // board as a dead unit, so one that has vanished must have flown away. Without the corpse, a
  // destroyed rocket would count as saved.
  int id = rocket_id(self, index);
  return id != host::kNoUnit && unit_of(w, id) == nullptr;
}

// Destroyed: its corpse is left, or it was never placed.
bool is_destroyed(World& w, const Table& self, int index) {
  int id = rocket_id(self, index);
  if (id == host::kNoUnit) return true;
  host::Board* b = w.board();
  // The unit must still be there and be dead. A rocket that is alive, or one that has launched,
  // gives false.
  return b && b->GetPawn(id) && !b->IsPawnAlive(id);
}

int saved_count(World& w, const Table& self) { return int(is_gone(w, self, 1)) + int(is_gone(w, self, 2)); }

// A new rocket on the tile, made a silo, switched off; its id.
int place_rocket(World& w, host::Board& b, Point tile) {
  // The tile is made road and given its silo look before the rocket is placed on it.
  b.SetTerrain(tile, host::TERRAIN_ROAD);
  b.SetCustomTile(tile, kSilo);
  int id = place_pawn(w, "SatelliteRocket", tile);
  set_powered(w, id, false);
  return id;
}

// The table with both ids at -1 is stored first and filled in through the same reference later.
// Whichever return is taken, the mission holds two entries, and a rocket that was not placed keeps
// its -1.
void start(World& w, Table& self) {
  TableRef ids = core::make<Table>(std::initializer_list<Value>{Value(-1), Value(-1)});
  self.set(kSatellites, Value(ids));
  host::Board* b = board(w, "Mission_Satellite:StartMission");
  if (!b) return;
  TableRef candidates = core::new_table();
  for (Point p : b->GetZone("satellite")) candidates->push(Value(p));
  // With fewer zone tiles than `Count` not even the first rocket is placed, and both count as
  // lost.
  if (candidates->length() < int_field(self, kCount)) {
    say(w, "ERROR NO VALID SPACE");
    return;
  }
  Point first = random_removal(w, *candidates).point();
  ids->set(1, Value(place_rocket(w, *b, first)));
  // Covers the 3 by 3 block around the first rocket, its own tile included. With the first at (3,
  // 3), (4, 4) is too near and (5, 3) is not. This keeps each rocket out of the other's launch
  // blast, which hits the four neighbouring tiles.
  auto near = [&](Point p) { return std::abs(p.x - first.x) <= 1 && std::abs(p.y - first.y) <= 1; };
  // Starting from the first tile makes the condition true at once, so the loop draws at least one
  // candidate if any is left.
  Point second = first;
  while (near(second) && candidates->length() > 0) second = random_removal(w, *candidates).point();
  // The candidates ran out before a distant tile turned up. The first rocket stays in place and
  // only the second entry remains -1.
  if (near(second)) {
    say(w, "ERROR NO VALID SECOND SPACE");
    return;
  }
  ids->set(2, Value(place_rocket(w, *b, second)));
}

// Switching a rocket on in the enemy phase lets its attack be queued with those of that phase. The
// player's phases of the same turns are ignored.
void next_turn(World& w, Table& self) {
  host::Game* g = w.game();
  if (!g || g->GetTeamTurn() != host::TEAM_ENEMY) return;
  if (g->GetTurnCount() == 1) power_on(w, rocket_id(self, 1), "/ui/battle/buff_armor");
  if (g->GetTurnCount() == 3) power_on(w, rocket_id(self, 2), "/ui/battle/buff_armor");
}

void update_objectives(World& w, Table& self) {
  const char* const kLines[] = {"Mission_Satellite_Obj_First", "Mission_Satellite_Obj_Second"};
  for (int i = 1; i <= 2; ++i) {
    // A rocket that is neither gone nor destroyed still stands, so its line stays open.
    int status = is_gone(w, self, i) ? host::OBJ_COMPLETE : is_destroyed(w, self, i) ? host::OBJ_FAILED : host::OBJ_STANDARD;
    add_line(w, sized(w, kLines[i - 1]), status);
  }
}

Value completed(World& w, Table& self) {
  return result_of_two(w, self, saved_count(w, self), "Mission_Satellite_Obj_Damaged");
}

// The voice line is added directly, while the shake, the blasts and the departure are queued and
// wait until the attack is carried out.
core::Ref<host::SkillEffect> launch(Point p1) {
  auto fx = new_effect();
  fx->AddVoice("Mission_Satellite_Imminent", -1);
  host::SpaceDamageFields shake;
  shake.sScript = "Board:StartShake(1)";
  shake.sSound = "/props/satellite_launch";
  // Holds the blasts back for 0.75 after the shake and the launch sound.
  shake.fDelay = 0.75;
  fx->AddQueuedDamage(shake);
  // The four neighbours die, whichever side they are on. The rocket's own tile is left out and
  // gets only the harmless record below.
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    host::SpaceDamage blast(p1 + dir_step(dir), host::DAMAGE_DEATH);
    blast.sAnimation = dir_anim("exploout2_", dir);
    fx->AddQueuedDamage(blast);
  }
  const std::string pawn = "Board:GetPawn(" + p1.GetString() + ")";
  // Comes last, so the rocket leaves after its blast. The damage is 0, and the record is there to
  // carry the script: flying animation, departure, then the emptied silo's image.
  host::SpaceDamage away(p1, 0);
  away.bHide = true;
  away.sScript = pawn + ":SetCustomAnim(\"missile_flying\") " + pawn + ":FlyAway() Board:SetCustomTile(" +
                 p1.GetString() + ",\"square_missilesilo2.png\")";
  fx->AddQueuedDamage(away);
  return fx;
}

}  // namespace

void load_missions_grass_mission_satellites(World& w) {
  TableRef m = derive_class(w, "Mission_Satellite", "Mission_Infinite",
                            {{"Count", 2},
                             {"Name", "Satellite Launch"},
                             {"MapTags", list_of({"satellite"})},
                             {"Objectives", objective("Mission_Satellite_Obj", 2, 2)},
                             {"UseBonus", false}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, kNextTurn, [](World& w, Table& self) { next_turn(w, self); });
  // Replaces the inherited update with an empty one, as the state of the rockets is worked out
  // whenever it is asked for.
  def(*m, kUpdateMission, [](World&, Table&) {});
  def(*m, kUpdateObjectives, [](World& w, Table& self) { update_objectives(w, self); });
  def(*m, kGetCompletedObjectives, [](World& w, Table& self) { return completed(w, self); });
  def(*m, Key("GetSavedCount"), [](World& w, Table& self) { return saved_count(w, self); });
  def(*m, Key("IsGone"), [](World& w, Table& self, int i) { return is_gone(w, self, i); });
  def(*m, Key("IsDestroyed"), [](World& w, Table& self, int i) { return is_destroyed(w, self, i); });

  // Two settings matter to the code above: `Corpse` lets is_gone tell a launch from a loss, and
  // `Pushable` being false keeps the rocket on the tile that its queued script names.
  AddPawn(w, "SatelliteRocket",
          {{"Health", 2},
           {"MoveSpeed", 0},
           {"DefaultTeam", host::TEAM_PLAYER},
           {"Image", "missile"},
           {"SkillList", list_of({"Rocket_Launch"})},
           {"Neutral", true},
           {"Corpse", true},
           {"IgnoreSmoke", true},
           {"Pushable", false},
           {"SpaceColor", false},
           {"IsPortrait", false},
           {"ImpactMaterial", host::IMPACT_METAL},
           {"SoundLocation", "/support/satellite/"}});

  TableRef rocket = derive_skill(w, "Rocket_Launch", "SelfTarget",
                                 {{"Explosion", ""},
                                  {"TipImage", scene({{"Unit", Point(2, 2)},
                                                      {"Enemy", Point(2, 1)},
                                                      {"Target", Point(2, 2)},
                                                      {"Friendly", Point(3, 2)},
                                                      {"Length", 6},
                                                      {"CustomPawn", "SatelliteRocket"}})}});
  // The skill targets its own tile, so the second point is ignored and launch works from the
  // rocket's position.
  effect_hook(*rocket, [](World&, Table&, Point p1, Point) { return launch(p1); });
}

}  // namespace rules
