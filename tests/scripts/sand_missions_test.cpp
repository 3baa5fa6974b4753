/*
 * Plays the sand missions on a small test board and checks their objectives, hazards and special
 * attacks. A test lays out zones and terrain, makes a mission table and runs its start method,
 * which reads that layout, so the zones have to be set first. Hazards keep their state in an
 * environment table: planning fills it, applying turns it into pending effects, and the board
 * changes when those are played. Objective lines and tile marks are read after update(), which
 * must therefore follow each change. Completed objectives are asked of the mission directly.
 */
#include <set>
#include <string>
#include <vector>

#include "tests/scripts/island_missions_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using host::Point;

// Adds nothing to the island fixture, but gives these tests a suite name of their own and a base
// for the parameterised one below.
class SandMissions : public IslandMissionTest {};

// ---- Bombs ----------------------------------------------------------------

TEST_F(SandMissions, EachLostBombCostsAStarAndBothLostFailTheLine) {
  board().set_zone("satellite", {{1, 1}, {5, 5}});
  TableRef m = make("Mission_Bomb");
  method(m, "StartMission");
  std::vector<Value> ids = items(m->get("Bombs"));
  ASSERT_EQ(ids.size(), 2u);
  // The zone's tiles are 4 apart in both directions, so a distance of 8 shows that each of them
  // took one bomb.
  EXPECT_EQ(board().GetPawnSpace(ids[0].integer()).Manhattan(board().GetPawnSpace(ids[1].integer())), 8);
  update(m);
  // The number after the id is how many bombs still stand. The s value is the state of the line:
  // in these tests 0 is open, 1 is done and 2 is failed.
  EXPECT_EQ(first_line(), "Mission_Bomb_Obj_InGame 2  s0 v2 lost0");
  EXPECT_EQ(completed(m), v({"Mission_Bomb_Obj 2/2 rep"}));

  hit(board().GetPawnSpace(ids[0].integer()), host::DAMAGE_DEATH);
  play();
  update(m);
  EXPECT_EQ(first_line(), "Mission_Bomb_Obj_InGame 1  s0 v2 lost1");
  // With one bomb lost the mission can still earn 1 of 2, and the entry uses the _Failed text. The
  // line on screen stays open, because the second bomb is still at stake.
  EXPECT_EQ(completed(m), v({"Mission_Bomb_Obj_Failed 1/2 rep"}));

  hit(board().GetPawnSpace(ids[1].integer()), host::DAMAGE_DEATH);
  play();
  update(m);
  EXPECT_EQ(first_line(), "Mission_Bomb_Obj_InGame 0  s2 v2 lost2");
  // Once both are gone the entry goes back to the plain id with 0 of 2, so the _Failed text
  // belongs to the half result alone.
  EXPECT_EQ(completed(m), v({"Mission_Bomb_Obj 0/2 rep"}));
}

TEST_F(SandMissions, AZoneThatTakesNoBombsOrOneKeepsTwoIdsAndReadsThemFailed) {
  board().set_zone("satellite", {{3, 3}});
  TableRef m = make("Mission_Bomb");
  method(m, "StartMission");
  // The list keeps its two places even when no bomb was put down, with -1 in each. Code that goes
  // through it must expect an id that names no pawn.
  EXPECT_EQ(items(m->get("Bombs")), (std::vector<Value>{Value(-1), Value(-1)}));
  update(m);
  // A place with -1 counts as a lost bomb, so the objective is failed from the first update on.
  EXPECT_EQ(first_line(), "Mission_Bomb_Obj_InGame 0  s2 v2 lost2");
  EXPECT_EQ(completed(m), v({"Mission_Bomb_Obj 0/2 rep"}));

  // Two neighbouring tiles: the first bomb stands, the second finds no room.
  new_board(3);
  board().set_zone("satellite", {{3, 3}, {3, 4}});
  TableRef one = make("Mission_Bomb");
  method(one, "StartMission");
  std::vector<Value> ids = items(one->get("Bombs"));
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_TRUE(board().IsPawnAlive(ids[0].integer()));
  EXPECT_EQ(ids[1], Value(-1));
  // The count leaves out the -1, so a start with a single bomb reads as 1 and not as 2.
  EXPECT_EQ(method(one, "CountBombs").integer(), 1);
}

// ---- Cataclysm ------------------------------------------------------------

TEST_F(SandMissions, TheDoomedColumnIsMarkedFallsAndBlocksTheNextOneForSpawning) {
  TableRef m = make("Mission_Cataclysm");
  method(m, "BaseStart");
  // The start already closes the outermost column, x 7, to spawning, before anything has fallen.
  for (int y = 0; y < 8; ++y) EXPECT_EQ(board().spawn_block({7, y}), host::BLOCKED_PERM);
  // A falsy answer means that planning is finished. One call is enough here, because a whole
  // column is chosen at once.
  ASSERT_FALSE(method(m, "PlanEnvironment").truthy());
  EXPECT_EQ(hazard(m).table()->get("Index").integer(), 1);
  // The doomed column gets a building at y 2 and a hole at y 5. Neither is marked, as the building
  // stays and the hole has nothing left to fall.
  board().set_building({6, 2});
  board().SetTerrain({6, 5}, host::TERRAIN_HOLE);
  host::standin::Unit* vek = put("Scorpion1", {6, 4});
  update(m);
  for (int y = 0; y < 8; ++y) {
    bool marked = board().flow().marks.count(std::make_pair(6, y)) > 0;
    EXPECT_EQ(marked, y != 2 && y != 5) << y;
    EXPECT_EQ(mark({6, y}).tooltip, marked ? "seismic" : "");
  }
  EXPECT_TRUE(method(m, "IsEnvironmentEffect").truthy());
  // Falsy again means that no further step is waiting: the whole column falls in the one effect
  // checked below.
  EXPECT_FALSE(method(m, "ApplyEnvironmentEffect").truthy());
  ASSERT_EQ(board().pending_effects().size(), 1u);
  EXPECT_EQ(board().pending_effects()[0]->iOwner, host::ENV_EFFECT);
  play();
  for (int y = 0; y < 8; ++y) {
    // The tile at y 5 was a hole before, so after the fall the building is the one tile of the
    // column that is not a hole.
    EXPECT_EQ(terrain({6, y}), y == 2 ? host::TERRAIN_BUILDING : host::TERRAIN_HOLE) << y;
    // The next column, x 5, is closed to spawning one turn ahead, so that nothing emerges where
    // the ground is about to go.
    EXPECT_EQ(board().spawn_block({5, y}), host::BLOCKED_PERM) << y;
  }
  EXPECT_TRUE(vek->dead);
}

// ---- Seismic --------------------------------------------------------------

TEST_F(SandMissions, ASevenTilePathSinksThreeThreeAndOneInOrderThenNothing) {
  TableRef m = make("Mission_Crack");
  method(m, "BaseStart");
  core::Table* env = hazard(m).table();
  ASSERT_NE(env, nullptr);
  // The path made by the start is only checked for not being empty. A fixed one then replaces it,
  // so that the numbers below can be exact.
  EXPECT_GE(items(env->get("Path")).size(), 1u);
  std::vector<Point> path{{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {3, 4}};
  TableRef list = core::new_table();
  for (Point p : path) list->push(Value(p));
  env->set("Path", Value(list));
  // Index is the place in Path of the next tile to sink, counted from 1, so it has to be set back
  // together with the new path.
  env->set("Index", Value(1));
  std::vector<Point> sunk;
  std::vector<int> planned;
  for (int t = 0; t < 4; ++t) {
    int n = 0;
    while (method(m, "PlanEnvironment").truthy()) ++n;
    planned.push_back(static_cast<int>(items(env->get("Locations")).size()));
    while (method(m, "IsEnvironmentEffect").truthy()) {
      size_t before = board().pending_effects().size();
      method(m, "ApplyEnvironmentEffect");
      // If applying adds no effect, nothing would change from one round to the next and the loop
      // might never end, so it is left here.
      if (board().pending_effects().size() == before) break;
      play();
      for (Point p : path)
        if (terrain(p) == host::TERRAIN_HOLE && std::find(sunk.begin(), sunk.end(), p) == sunk.end()) sunk.push_back(p);
    }
  }
  // Seven tiles at three a turn give 3, 3 and 1, and the fourth turn has nothing left to plan.
  EXPECT_EQ(planned, (std::vector<int>{3, 3, 1, 0}));
  // New holes are added after each play, so this also compares the order in which the tiles sank,
  // from one play to the next.
  EXPECT_EQ(sunk, path);
  // Index started at 1 and moved on by seven, so it now stands one past the end of the path.
  EXPECT_EQ(env->get("Index").integer(), 8);
  for (Point p : path) EXPECT_EQ(board().spawn_block(p), host::BLOCKED_PERM);
}

// ---- Lightning ------------------------------------------------------------

TEST_F(SandMissions, LightningStrikesOnlyValidInnerTilesOnePerQuarter) {
  // The top-left quarter is all buildings, water or pods; nothing is left to strike there.
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) {
      // The remainder of x + y spreads three kinds of obstacle over the quarter: (1,2) gives 0 and
      // a building, (2,2) gives 1 and water, (1,1) gives 2 and a pod.
      if ((x + y) % 3 == 0) board().set_building({x, y});
      else if ((x + y) % 3 == 1) board().SetTerrain({x, y}, host::TERRAIN_WATER);
      else board().set_pod({x, y});
    }
  // The strikes are drawn at random, so ten seeds are tried. The terrain is laid out once and
  // stays the same for all of them.
  for (int seed = 1; seed <= 10; ++seed) {
    host_->reseed(static_cast<uint64_t>(seed));
    TableRef m = make("Mission_Lightning");
    method(m, "BaseStart");
    while (method(m, "PlanEnvironment").truthy()) {
    }
    std::vector<Value> planned = items(hazard(m).table()->get("Locations"));
    // There is one strike for each quarter, and the blocked quarter gives none, which leaves
    // three.
    EXPECT_EQ(planned.size(), 3u);
    for (const Value& t : planned) {
      Point p = t.point();
      EXPECT_FALSE(board().IsEdge(p));
      // Without the edge the board runs from 1 to 6 both ways, so the blocked quarter is the one
      // with x and y up to 3.
      EXPECT_FALSE(p.x <= 3 && p.y <= 3);
    }
  }
}

TEST_F(SandMissions, AStruckTileKillsWhatStandsThereAndIsMarkedDeadly) {
  TableRef m = make("Mission_Lightning");
  method(m, "BaseStart");
  core::Table* env = hazard(m).table();
  // The target is written into the plan by hand, so the test does not depend on the random choice
  // of tiles.
  env->set("Locations", Value(core::make<core::Table>(std::initializer_list<Value>{Value(Point(2, 2))})));
  host::standin::Unit* mech = battle().add_mech("PunchMech", {2, 2});
  update(m);
  EXPECT_EQ(mark({2, 2}).tooltip, "lightning");
  EXPECT_EQ(mark({2, 2}).flag, host::EFFECT_DEADLY);
  method(m, "ApplyEnvironmentEffect");
  std::string dump = board().pending_effects().at(0)->dump();
  // The weather call is looked for in the printed form of the effect. Its second point is the
  // struck tile.
  EXPECT_NE(dump.find("Board:SetWeather(3,0,Point(1,1),Point(2,2),2)"), std::string::npos) << dump;
  play();
  EXPECT_TRUE(mech->dead);
}

// ---- Earth mover ----------------------------------------------------------

struct FillCase {
  const char* name;
  std::vector<Point> chasms;
  // How many attack animations the skill should put in its effect before it stops.
  int waves;
  // The chasms from the list above that should end up as road. The others must still be holes
  // afterwards.
  std::vector<Point> filled;
};

class FillerWaves : public SandMissions, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillerWaves, TheWavesStopAfterTheFirstChasm) {
  const FillCase& c = GetParam();
  for (Point p : c.chasms) board().SetTerrain(p, host::TERRAIN_HOLE);
  // A building in the mover's second column, x 4, must come through each case untouched, whether
  // or not a wave gets that far.
  board().set_building({4, 1});
  host::standin::Unit* mover = put("Filler_Pawn", {3, 3});
  // Source and target are both the mover's own tile, as the attack works outwards from where it
  // stands.
  Value fx = w_.method(w_.global("Filler_Attack"), "GetSkillEffect", {Value(Point(3, 3)), Value(Point(3, 3))});
  auto* effect = fx.as<host::SkillEffect>();
  ASSERT_NE(effect, nullptr);
  int waves = 0;
  // Waves are counted by the animation path in each printed entry, so renaming those animation
  // files means changing this text too.
  for (const auto& e : effect->effect)
    if (e.dump().find("/support/earthmover/attack_") != std::string::npos) ++waves;
  EXPECT_EQ(waves, c.waves);
  host::standin::EffectPlayer(w_, board()).play(*effect, mover->id);
  for (Point p : c.chasms) {
    bool filled = std::find(c.filled.begin(), c.filled.end(), p) != c.filled.end();
    EXPECT_EQ(terrain(p), filled ? host::TERRAIN_ROAD : host::TERRAIN_HOLE) << p.GetString();
  }
  EXPECT_EQ(terrain({4, 1}), host::TERRAIN_BUILDING);
}

// The mover stands at (3,3) and works on columns 3 and 4. A chasm one row away ends it after one
// wave, as at (3,2), and (4,5), two rows away, takes two. The farther chasm in those cases stays
// open. A chasm at (5,3) lies outside both columns, so all 6 waves run and nothing is filled.
INSTANTIATE_TEST_SUITE_P(Chasms, FillerWaves,
                         ::testing::Values(FillCase{"NextAbove", {{3, 2}, {3, 0}}, 1, {{3, 2}}},
                                           FillCase{"NextInTheOtherColumn", {{4, 4}, {4, 6}}, 1, {{4, 4}}},
                                           FillCase{"TwoAway", {{4, 5}, {3, 7}}, 2, {{4, 5}}},
                                           FillCase{"NoneInReach", {{5, 3}}, 6, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandMissions, TheEarthMoverStandsOnPlainRoadAndItsDeathFailsTheObjective) {
  board().set_zone("filler", {{2, 4}});
  // The zone's tile starts as cracked sand, so the checks below show that the mission itself
  // clears the ground for its pawn.
  board().SetTerrain({2, 4}, host::TERRAIN_SAND);
  board().SetCracked({2, 4}, true);
  TableRef m = make("Mission_Filler");
  method(m, "StartMission");
  EXPECT_EQ(terrain({2, 4}), host::TERRAIN_ROAD);
  EXPECT_FALSE(board().IsCracked({2, 4}));
  update(m);
  EXPECT_EQ(first_line(), "Mission_Filler_Obj s0 v0 lost0");
  EXPECT_EQ(completed(m), v({"Mission_Filler_Obj 1/1 rep"}));
  hit({2, 4}, host::DAMAGE_DEATH);
  update(m);
  EXPECT_EQ(first_line(), "Mission_Filler_Obj s2 v0 lost0");
  EXPECT_EQ(completed(m), v({"Mission_Filler_Obj 0/1 rep"}));
}

// ---- Mountain demolition --------------------------------------------------

TEST_F(SandMissions, ThreeMountainsArePreDamagedAndDestroyedOnesCount) {
  for (Point p : {Point(1, 1), Point(2, 5), Point(6, 3), Point(4, 4)}) board().set_mountain(p);
  // The call passes 2 and 3 as arguments, and the next check shows that the bonus list then holds
  // the single objective 6.
  TableRef m = make_with("Mission_Force", {Value(2), Value(3)});
  EXPECT_EQ(items(m->get("BonusObjs")), std::vector<Value>{Value(6)});
  method(m, "StartMission");
  int cracked = 0;
  // The comparison adds 1 for each mountain left at one point of health. Four were offered and
  // three are damaged, so one stays whole.
  for (Point p : {Point(1, 1), Point(2, 5), Point(6, 3), Point(4, 4)}) cracked += board().tile(p)->health == 1;
  EXPECT_EQ(cracked, 3);
  game().count_event(host::EVENT_MOUNTAIN_DESTROYED, 1);
  update(m);
  EXPECT_EQ(first_line(), "Mission_Force_Obj_InGame 1  s0 v0 lost0");
  // One mountain of the two needed is down, so the battle can't end yet. The second one lifts the
  // block and completes the line at the same update.
  EXPECT_TRUE(method(m, "IsEndBlocked").truthy());
  game().count_event(host::EVENT_MOUNTAIN_DESTROYED, 1);
  update(m);
  EXPECT_EQ(first_line(), "Mission_Force_Obj_InGame 2  s1 v0 lost0");
  EXPECT_FALSE(method(m, "IsEndBlocked").truthy());
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Success");
  EXPECT_EQ(completed(m), v({"Mission_Force_Obj 1/1 rep"}));
}

TEST_F(SandMissions, OneMountainShortIsMountainsAliveWithTheKillsElseFailure) {
  TableRef m = make("Mission_Force");
  m->set("Mountains", Value(1));
  m->set("KilledVek", Value(7));
  // One mountain is missing in both halves of this test; the number of kills decides between them.
  // Seven give the status MountainsAlive and two give Failure.
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "MountainsAlive");
  m->set("KilledVek", Value(2));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Failure");
  EXPECT_EQ(completed(m), v({"Mission_Force_Obj 0/1 rep"}));
}

TEST_F(SandMissions, TheReminderComesOnlyInTheThirdTurnsPlayerPhase) {
  std::vector<std::string> voices;
  // The global voice hook is replaced by a recorder that keeps the first argument of each call, or
  // an empty text if there is none. It holds a reference to voices, which is declared before it
  // for that reason.
  w_.set_global("PrepareVoiceEvent", Value(core::raw_fn([&voices](core::World&, core::Args a) {
    voices.push_back(a.empty() ? std::string() : a[0].to_string());
    return Value();
  })));
  TableRef m = make("Mission_Force");
  // Turn 2 in the player's phase and turn 3 in the enemy's each miss one of the two conditions, so
  // just the last pair may bring the reminder.
  for (auto [t, team] : {std::pair{2, host::TEAM_PLAYER}, {3, host::TEAM_ENEMY}, {3, host::TEAM_PLAYER}}) {
    turn(t, team);
    method(m, "NextTurn");
  }
  EXPECT_EQ(voices, v({"Mission_Force_Reminder"}));
  // Two mountains reach the goal. Turn and phase are still the right ones, so the silence that
  // follows is due to the finished objective.
  m->set("Mountains", Value(2));
  method(m, "NextTurn");
  EXPECT_EQ(voices.size(), 1u);
}

// ---- Sinkhole hive --------------------------------------------------------

TEST_F(SandMissions, EveryLaterVekIsAHornetFromTheHolesAndTheBattleRunsToItsLastTurn) {
  board().set_zone("hornets", {{5, 5}, {5, 6}, {6, 5}});
  TableRef m = make("Mission_Holes");
  std::vector<Value> asked;
  // The spawner is set to answer Hornet1, and asked collects the lists the mission hands to it.
  // What is requested can so be checked apart from what emerges.
  spawner(m, {"Hornet1"}, &asked);
  turn(1, host::TEAM_ENEMY);
  method(m, "UpdateSpawning");
  ASSERT_FALSE(waiting().empty());
  std::set<std::string> tiles{"5,5", "5,6", "6,5"};
  for (const std::string& s : waiting()) {
    // A waiting spawn prints as the pawn's name, a blank and "x,y". The prefix is 8 characters
    // long, which is why the tile is read from position 8.
    EXPECT_EQ(s.rfind("Hornet1 ", 0), 0u) << s;
    EXPECT_EQ(tiles.count(s.substr(8)), 1u) << s;
  }
  for (const Value& l : asked) EXPECT_EQ(texts(l), v({"Hornet"}));
  // The end stays blocked on turns 0, 1 and 2 and is free on turn 3, without regard to how many
  // Vek are left.
  for (int t = 0; t < 3; ++t) {
    turn(t, host::TEAM_PLAYER);
    EXPECT_TRUE(method(m, "IsEndBlocked").truthy()) << t;
  }
  turn(3, host::TEAM_PLAYER);
  EXPECT_FALSE(method(m, "IsEndBlocked").truthy());
}

// ---- Terraforming ---------------------------------------------------------

TEST_F(SandMissions, TheTerraformerBlastLeavesSandButKeepsAMountainAndResetsTheFloor) {
  // Rows are y and columns are x, so the M stands at (4,2), inside the area of the blast.
  battle().layout({"........",
                   "........",
                   "....M...",
                   "........"});
  host::standin::Unit* unit = put("Terraformer", {3, 4});
  host::standin::Unit* vek = put("Scorpion1", {3, 2});
  // One mountain tile and one open tile get smoke, fire and grass, to show that the floor is reset
  // on both even though only one becomes sand.
  for (Point p : {Point(4, 2), Point(2, 3)}) {
    board().set_smoke(p);
    board().set_fire(p);
    board().SetCustomTile(p, "ground_grass.png");
  }
  Value fx = w_.method(w_.global("Terraformer_Attack"), "GetSkillEffect", {Value(Point(3, 4)), Value(Point(3, 3))});
  ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
  // The entries are looked at before the attack is fired, since keeping the mountain is a property
  // of the entry and can't be read from the board afterwards.
  for (const auto& e : fx.as<host::SkillEffect>()->effect)
    if (e.kind == host::EventKind::Damage && e.tile() == Point(4, 2)) {
      EXPECT_EQ(e.damage.iTerrain, host::kTerrainKeep);  // the mountain is not turned to sand
      EXPECT_EQ(e.damage.iDamage, host::DAMAGE_DEATH);
    }
  fire(unit->id, "Terraformer_Attack", {3, 3});
  // Rows y 3 and y 2, x 2 to 4; the mountain's tile falls to the kill
  // entry by the stand-in's rule, but never becomes sand.
  for (int x = 2; x <= 4; ++x)
    for (int y = 2; y <= 3; ++y) {
      Point p(x, y);
      if (p == Point(4, 2)) {
        EXPECT_NE(terrain(p), host::TERRAIN_SAND);
      } else {
        EXPECT_EQ(terrain(p), host::TERRAIN_SAND) << p.GetString();
      }
      EXPECT_FALSE(board().IsSmoke(p));
      EXPECT_FALSE(board().IsFire(p));
      EXPECT_EQ(board().GetCustomTile(p), "") << p.GetString();
    }
  EXPECT_TRUE(vek->dead);
  EXPECT_FALSE(unit->dead);
}

TEST_F(SandMissions, TheWorkIsDoneWhenNoGrassIsLeftAndTheTerraformerDecidesTheRest) {
  board().set_zone("terraformer", {{1, 4}});
  // Two tiles belong to the zone, but only (3,3) is given grass. The other one therefore reads as
  // terraformed from the first update on.
  board().set_zone("grass", {{3, 3}, {3, 4}});
  board().SetCustomTile({3, 3}, "ground_grass.png");
  TableRef m = make("Mission_Terraform");
  method(m, "StartMission");
  int id = m->get("TerraformerId").integer();
  EXPECT_EQ(board().GetPawnSpace(id), Point(1, 4));
  update(m);
  EXPECT_EQ(mark({3, 3}).tooltip, "grassland");
  EXPECT_EQ(mark({3, 4}).tooltip, "terraformed");
  // The terraformer's own line comes first, at 0, and the desert line second, at 1.
  EXPECT_EQ(lines().at(1), "Mission_Terraform_Obj_Desert s0 v0 lost0");
  EXPECT_TRUE(method(m, "IsEndBlocked").truthy());
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Incomplete");

  board().SetCustomTile({3, 3}, "");
  update(m);
  EXPECT_TRUE(m->get("TerraformComplete").truthy());
  EXPECT_EQ(lines().at(1), "Mission_Terraform_Obj_Desert s1 v0 lost0");
  EXPECT_FALSE(method(m, "IsEndBlocked").truthy());
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Success");
  // Grass that comes back doesn't reopen the work: TerraformComplete has been set, and the update
  // leaves no marks on the board.
  board().SetCustomTile({3, 3}, "ground_grass.png");  // complete for good
  update(m);
  EXPECT_TRUE(board().flow().marks.empty());

  hit({1, 4}, host::DAMAGE_DEATH);
  update(m);
  EXPECT_EQ(lines().at(0), "Mission_Terraform_Obj_Terra s2 v0 lost0");
  // The finished desert still earns its 1 of 1, but losing the terraformer makes the mission as a
  // whole a failure.
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Failure");
  EXPECT_EQ(completed(m), v({"Mission_Terraform_Obj_Terra 0/1 rep", "Mission_Terraform_Obj_Desert 1/1 rep"}));
}

TEST_F(SandMissions, ADeadTerraformerWithWorkLeftFailsBothLines) {
  board().set_zone("terraformer", {{1, 4}});
  board().set_zone("grass", {{3, 3}});
  board().SetCustomTile({3, 3}, "ground_grass.png");
  TableRef m = make("Mission_Terraform");
  method(m, "StartMission");
  hit({1, 4}, host::DAMAGE_DEATH);
  update(m);
  // With the terraformer dead nobody can finish the grass, so this line fails along with the
  // other. The end is no longer blocked either, as there is nothing left to wait for.
  EXPECT_EQ(lines().at(1), "Mission_Terraform_Obj_Desert s2 v0 lost0");
  EXPECT_FALSE(method(m, "IsEndBlocked").truthy());
  EXPECT_EQ(completed(m), v({"Mission_Terraform_Obj_Terra 0/1 rep", "Mission_Terraform_Obj_Desert 0/1 rep"}));
}

// ---- Sandstorm ------------------------------------------------------------

TEST_F(SandMissions, TheFirstStrikeTurnsRoadBehindTheBandToSandAndSandUnderItToRoad) {
  TableRef m = make("Mission_Sandstorm");
  method(m, "BaseStart");
  core::Table* env = hazard(m).table();
  // Start put 12 dunes anywhere; lay the two columns out again.
  for (int x = 5; x < 8; ++x)
    for (int y = 0; y < 8; ++y) board().SetTerrain({x, y}, host::TERRAIN_ROAD);
  // Three tiles differ from the road around them, so one strike shows how road, sand and water are
  // each changed.
  board().SetTerrain({7, 1}, host::TERRAIN_SAND);
  board().SetTerrain({7, 2}, host::TERRAIN_WATER);
  board().SetTerrain({6, 3}, host::TERRAIN_SAND);
  EXPECT_TRUE(method(m, "IsEnvironmentEffect").truthy());
  EXPECT_FALSE(method(m, "ApplyEnvironmentEffect").truthy());
  // The row has already moved on when the strike is applied, before the effect is played.
  EXPECT_EQ(env->get("Row").integer(), 5);
  play();
  EXPECT_EQ(terrain({7, 0}), host::TERRAIN_SAND);  // road the band has passed
  EXPECT_EQ(terrain({7, 1}), host::TERRAIN_ROAD);  // sand under the band
  EXPECT_EQ(terrain({7, 2}), host::TERRAIN_SAND);  // water the band has passed
  EXPECT_EQ(terrain({6, 3}), host::TERRAIN_ROAD);
  for (int y = 0; y < 8; ++y) {
    // The smoke travels with the storm: after the first strike column 7 is clear again and column
    // 6 is covered.
    EXPECT_FALSE(board().IsSmoke({7, y}));
    EXPECT_TRUE(board().IsSmoke({6, y}));
  }
}

TEST_F(SandMissions, TheStormStopsOnceItsRowHasLeftTheBoard) {
  TableRef m = make("Mission_Sandstorm");
  method(m, "BaseStart");
  core::Table* env = hazard(m).table();
  int strikes = 0;
  // The limit of 10 ends the loop if the row never leaves the board, and the count below then
  // fails.
  while (method(m, "IsEnvironmentEffect").truthy() && strikes < 10) {
    method(m, "ApplyEnvironmentEffect");
    play();
    ++strikes;
  }
  // Row reads 5 after the first strike and -1 after the fourth, which comes to two columns a
  // strike.
  EXPECT_EQ(strikes, 4);
  EXPECT_EQ(env->get("Row").integer(), -1);
  // One more call after the end must add no effect and must leave Row at -1 instead of counting
  // further down.
  method(m, "ApplyEnvironmentEffect");
  EXPECT_TRUE(board().pending_effects().empty());
  EXPECT_EQ(env->get("Row").integer(), -1);
  // No later strike comes to clear the last column, so its smoke stays.
  for (int y = 0; y < 8; ++y) EXPECT_TRUE(board().IsSmoke({0, y}));
}

TEST_F(SandMissions, TheStormStartsWithTwelveDunesAndNoOldSand) {
  // Old sand is put down first. If the start kept it, the board would hold 13 sand tiles, unless a
  // dune happened to land on the same spot.
  board().SetTerrain({0, 0}, host::TERRAIN_SAND);
  TableRef m = make("Mission_Sandstorm");
  method(m, "BaseStart");
  int sand = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) sand += terrain({x, y}) == host::TERRAIN_SAND;
  EXPECT_EQ(sand, 12);
}

}  // namespace
}  // namespace rules::testing
