// `scripts/missions/final/mission_final`: `Mission_Final`, the first phase
// of the campaign's last battle, on the volcano's slopes. The pylons fall
// before the first turn; the battle runs to its turn limit; at its end the
// ground gives way and the board slides up into the caverns.
#include <string>

#include "scripts/missions/final/final_shared.h"
#include "scripts/modules.h"

namespace rules {

using namespace final_battle;

namespace {

const Key kMissionEnd("MissionEnd"), kIsEndBlocked("IsEndBlocked"), kSetSpawnIsland("SetSpawnIsland");
constexpr Point kSupervolcano[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// The pylon tiles are closed before the boss is made, because spawn_boss leaves the choice of tile
// to the host. Only the hard and unfair difficulties add that boss.
void start_final(World& w, Table& self) {
  call(w, call(w, self, kGetSpawner), kSetSpawnIsland, {Value(5)});
  host::Board* b = board(w, "Mission_Final:StartMission");
  if (!b) return;
  for (const Value& p : zone_tiles(w, "pylons")->list()) b->BlockSpawn(p.point(), host::BLOCKED_PERM);
  const int d = difficulty(w);
  if (d == host::DIFF_HARD || d == host::DIFF_UNFAIR) spawn_boss(w, self, "Mission_Final:StartMission");
}

// The hook acts only while the turn count is 0 and the enemy team is up, so later turns add no
// pylons. It passes `block` as false because start_final has already closed the tiles.
void next_turn_final(World& w) {
  host::Game* g = w.game();
  host::Board* b = w.board();
  if (!g || !b || g->GetTurnCount() != 0 || g->GetTeamTurn() != host::TEAM_ENEMY) return;
  auto fx = core::make<host::SkillEffect>();
  fx->AddDelay(4.5);
  drop_pylons(w, *fx, zone_tiles(w, "pylons"), false);
  b->AddEffect(*fx);
}

// Restores the volcano's four tiles on each update: a damaged one is set back to a whole mountain,
// so damage never builds up there.
void update_final(World& w) {
  host::Board* b = w.board();
  if (!b) return;
  for (Point p : kSupervolcano) {
    b->MarkSpaceDesc(p, "supervolcano");
    if (b->IsDamaged(p)) b->SetTerrain(p, host::TERRAIN_MOUNTAIN);
    // Ice and shield are cleared only from empty tiles, so a unit standing there keeps its own.
    if (!b->IsPawnSpace(p)) {
      b->SetFrozen(p, false);
      b->RemoveShield(p);
    }
  }
}

// The ground breaks under the falling zone and the mechs outside it, and
// the board slides up.
void end_final(World& w) {
  // All of the steps go into one effect, played in the order they are added: voice, shaking,
  // bounces, and the slide last, once the ground has broken.
  host::Board* b = board(w, "Mission_Final:MissionEnd");
  if (!b) return;
  auto fx = core::make<host::SkillEffect>();
  fx->AddVoice("MissionFinal_FallStart", host::PAWN_ID_CEO);
  fx->AddDelay(2.5);
  fx->AddBoardShake(4);
  fx->AddSound("/props/final_ground_break");
  fx->AddDelay(1.5);
  fx->AddVoice("MissionFinal_FallResponse", host::PAWN_ID_MECH);
  TableRef falling = zone_tiles(w, "falling");
  // The draw empties the list it works on, and `falling` is needed whole for the mech check below,
  // so a copy is used up instead.
  TableRef order = TableRef(shallow_copy(Value(falling)).table());
  while (order->length() > 0) {
    Value tile = random_removal(w, *order);
    fx->AddBounce(tile.point(), 100);
    fx->AddDelay(0.1);
  }
  TableRef mechs = core::new_table();
  for (int id : b->GetPawns(host::TEAM_MECH)) mechs->push(Value(id));
  while (mechs->length() > 0) {
    const Point at = b->GetPawnSpace(random_removal(w, *mechs).integer());
    // A mech inside the falling zone stands on a tile that has already bounced, so it is passed
    // over to avoid a second bounce and delay.
    if (list_contains(*falling, Value(at))) continue;
    fx->AddBounce(at, 100);
    fx->AddDelay(0.1);
  }
  fx->AddDelay(1);
  fx->AddScript("Board:Slide(DIR_UP)");
  b->AddEffect(*fx);
}

}  // namespace

void load_missions_final_mission_final(World& w) {
  // The flag must be stored before the battle, as drop_pylons consults it when the pylons fall.
  read_fast_version(w);
  // The environment, the next phase and the bosses are given as names, so each must match the
  // global or pawn type registered elsewhere, such as "Env_Volcano" or "HornetBoss".
  TableRef mission = New(w, TableRef(w.global_table("Mission_Infinite")),
                         core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                             {kMapTags, list_of({Value("final_island")})},
                             {kEnvironment, Value("Env_Volcano")},
                             {kSpawnStart, Value(3)},
                             {kMaxEnemy, Value(7)},
                             {kMaxEnemyEasy, Value(6)},
                             {kSpawnMod, Value(1)},
                             {kUseBonus, Value(false)},
                             {"CustomTile", Value("tiles_volcano")},
                             {kNextPhase, Value("Mission_Final_Cave")},
                             {kBossList, list_of({Value("ScorpionBoss"), Value("FireflyBoss"), Value("HornetBoss")})},
                         }));
  def(*mission, kStartMission, [](World& w, Table& self) { start_final(w, self); });
  def(*mission, kNextTurn, [](World& w, Table&) { next_turn_final(w); });
  def(*mission, kUpdateMission, [](World& w, Table&) { update_final(w); });
  def(*mission, kUpdateObjectives, [](World& w, Table&) { add_final_objective(w, "Mission_Final_Obj"); });
  // The answer is true whatever the state of the battle, replacing any inherited test.
  def(*mission, kIsEndBlocked, [](World&, Table&) { return true; });
  def(*mission, kMissionEnd, [](World& w, Table&) { end_final(w); });
  w.set_global("Mission_Final", Value(mission));
}

}  // namespace rules
