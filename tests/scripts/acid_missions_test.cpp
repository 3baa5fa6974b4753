#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/scripts/island_missions_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using host::Point;

class AcidMissions : public IslandMissionTest {
 public:
  // A vat killed, and its death effect played where it died, as the host
  // plays it for a type with IsDeathEffect.
  void kill_vat(Point tile) {
    // The order matters: the vat dies first, then its type is asked for the death effect, which
    // turns the tile to acid water. Without the second half the vat would be gone but its tile
    // unchanged.
    hit(tile, host::DAMAGE_DEATH);
    Value fx = w_.method(w_.global("AcidVat"), "GetDeathEffect", {Value(tile)});
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
    host::standin::EffectPlayer(w_, board()).play(*fx.as<host::SkillEffect>());
  }
};

// ---- Acid pools -----------------------------------------------------------

TEST_F(AcidMissions, AcidPoolsAreListedColumnByColumnAndOnlyFreePoolsTakeAnAcidVek) {
  // Set in mixed order on purpose of the check below: the mission must sort them by x and then y,
  // so (2,3) and (2,6) come before (4,4).
  for (Point p : {Point(5, 1), Point(2, 6), Point(2, 3), Point(6, 6), Point(4, 4)}) {
    board().SetTerrain(p, host::TERRAIN_WATER);
    board().set_acid(p);
  }
  board().SetTerrain({1, 1}, host::TERRAIN_WATER);  // water without acid is no pool
  board().set_acid({3, 3});                         // acid on road is no pool
  TableRef m = make("Mission_Acid");
  method(m, "StartMission");
  std::vector<Point> pools;
  for (const Value& v : items(m->get("SpawnTable"))) pools.push_back(v.point());
  EXPECT_EQ(pools, (std::vector<Point>{{2, 3}, {2, 6}, {4, 4}, {5, 1}, {6, 6}}));

  put("Hornet1", {2, 3});        // a flyer over the pool
  board().set_pod({2, 6});
  board().set_spawning({4, 4});  // a Vek about to emerge
  spawner(m, {"Scorpion1"});
  // Five are asked for and there are five pools, but the flyer, the pod and the emerging Vek each
  // block one. Two spawns remain, at (5,1) and (6,6).
  method(m, "SpawnAcidMonsters", {Value(5)});
  std::vector<std::string> out = waiting();
  // The pools are drawn at random, so the spawns are sorted before they are compared.
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<std::string>{"Scorpion1 5,1 acid", "Scorpion1 6,6 acid"}));
}

TEST_F(AcidMissions, NoAcidVekOnTheFinalTurnAndTheRegularCountComesFirst) {
  board().SetTerrain({5, 5}, host::TERRAIN_WATER);
  board().set_acid({5, 5});
  TableRef m = make("Mission_Acid");
  method(m, "StartMission");
  spawner(m, {"Firefly1"});
  // The pool is free and a spawner is set, so the turn alone explains why nothing spawns here.
  turn(3, host::TEAM_ENEMY);  // TurnLimit 4: the final turn
  method(m, "UpdateSpawning");
  EXPECT_TRUE(waiting().empty());

  turn(1, host::TEAM_ENEMY);
  method(m, "UpdateSpawning");
  std::vector<std::string> out = waiting();
  // Stops the test before back() is called on an empty vector.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "Firefly1 5,5 acid");
  // There is a single pool, so a single acid Vek may appear however many regular ones precede it.
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& s) { return s.find("acid") != s.npos; }), 1);
}

// ---- Acid tank ------------------------------------------------------------

struct TankCase {
  int kills;
  const char* line;
  const char* result;
  const char* status;
};

class AcidTankEnd : public AcidMissions, public ::testing::WithParamInterface<TankCase> {};

TEST_P(AcidTankEnd, KillsOfAcidVekDecideTheLineAndTheResult) {
  const TankCase& c = GetParam();
  TableRef m = make("Mission_AcidTank");
  // The kill count is fed straight into the event counter, so no Vek has to be placed or killed.
  game().count_event(host::EVENT_ACID_DESTROYED, c.kills);
  update(m);
  EXPECT_EQ(first_line(), c.line);
  EXPECT_EQ(completed(m), v({c.result}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), c.status);
}

// The line turns from s0 to s1 only in the row with five kills. Three kills earn 1/2 and switch
// the result to the PostGame text with its count, yet the status is still Failure: half the stars
// do not make a success.
INSTANTIATE_TEST_SUITE_P(
    Kills, AcidTankEnd,
    ::testing::Values(TankCase{0, "Mission_AcidTank_Obj_InGame 0  s0 v2 lost0", "Mission_AcidTank_Obj 0/2 rep", "Failure"},
                      TankCase{3, "Mission_AcidTank_Obj_InGame 3  s0 v2 lost0",
                               "Mission_AcidTank_Obj_PostGame 3 1/2 rep", "Failure"},
                      TankCase{5, "Mission_AcidTank_Obj_InGame 5  s1 v2 lost0", "Mission_AcidTank_Obj 2/2 rep",
                               "Success"}));

TEST_F(AcidMissions, TheTankIsPlacedAndItsShotCoatsWithoutHarm) {
  TableRef m = make("Mission_AcidTank");
  method(m, "StartMission");
  ASSERT_EQ(board().GetPawns(host::TEAM_PLAYER).size(), 1u);
  host::standin::Unit* tank = board().unit(board().GetPawns(host::TEAM_PLAYER)[0]);
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->type, "Acid_Tank");
  // Takes the mission's own tank away, so that the shooter placed next is the only one on the
  // board and nothing else can stand in its line.
  board().remove_unit(tank->id);

  host::standin::Unit* shooter = put("Acid_Tank", {2, 5});
  host::standin::Unit* vek = put("Scorpion1", {2, 3});
  // Kept from before the shot, so the check does not depend on the type's starting health.
  int health = vek->health;
  // The target (2,4) only gives the direction. The shot flies on to the first unit, at (2,3),
  // coats it and leaves it in place, and the tile it passed over gets no acid.
  fire(shooter->id, "Acid_Tank_Attack", {2, 4});
  EXPECT_EQ(vek->space, Point(2, 3));
  EXPECT_EQ(vek->health, health);
  EXPECT_TRUE(vek->acid);
  EXPECT_FALSE(board().IsAcid({2, 4}));

  // Along an empty line the shot lands on the last board tile.
  fire(shooter->id, "Acid_Tank_Attack", {3, 5});
  EXPECT_TRUE(board().IsAcid({7, 5}));
}

// ---- Acid vats ------------------------------------------------------------

TEST_F(AcidMissions, VatsStandOnTheZoneAndOneLeftIsHalfTheStarsAndAFailure) {
  board().set_zone("satellite", {{2, 2}, {2, 3}, {5, 5}});
  board().set_mountain({5, 5});
  TableRef m = make("Mission_Barrels");
  // Each draw is an index into the tiles still left: 2 of three picks (5,5), then 0 of the
  // remaining two picks (2,2). Both must be queued before StartMission uses them.
  host_->queue_int(2);  // (5,5), then the first of what remains
  host_->queue_int(0);
  method(m, "StartMission");
  // Both pointers are checked before the type is read through one of them.
  ASSERT_NE(at({5, 5}), nullptr);
  ASSERT_NE(at({2, 2}), nullptr);
  EXPECT_EQ(at({5, 5})->type, "AcidVat");
  EXPECT_FALSE(board().IsTerrain({5, 5}, host::TERRAIN_MOUNTAIN));  // the tile was emptied
  update(m);
  EXPECT_EQ(first_line(), "Mission_Barrels_Obj s0 v2 lost0");
  // Two vats stand, so the mission may not end early.
  EXPECT_TRUE(method(m, "IsEndBlocked").truthy());

  kill_vat({5, 5});
  EXPECT_TRUE(board().IsTerrain({5, 5}, host::TERRAIN_WATER));
  EXPECT_TRUE(board().IsAcid({5, 5}));
  update(m);
  // With one vat left the line is still open (s0), while the result, taken as if the mission ended
  // now, already gives half the stars.
  EXPECT_EQ(first_line(), "Mission_Barrels_Obj s0 v2 lost0");
  EXPECT_EQ(completed(m), v({"Mission_Barrels_Obj_PostGame 1/2 rep"}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Failure");

  // The last vat turns everything at once: the line to s1, the end no longer blocked, and the full
  // result under the plain text instead of the PostGame one.
  kill_vat({2, 2});
  update(m);
  EXPECT_EQ(first_line(), "Mission_Barrels_Obj s1 v2 lost0");
  EXPECT_FALSE(method(m, "IsEndBlocked").truthy());
  EXPECT_EQ(completed(m), v({"Mission_Barrels_Obj 2/2 rep"}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Success");
}

TEST_F(AcidMissions, AZoneSmallerThanTheCountTakesWhatFitsAndTwoStandingVatsFail) {
  board().set_zone("satellite", {{3, 3}});
  TableRef m = make("Mission_Barrels");
  method(m, "StartMission");
  // The zone has one tile, so one vat is placed and the missing second is no error.
  EXPECT_EQ(method(m, "CountBarrels").integer(), 1);
  // A vat put down by hand counts like a placed one. Two standing vats give no stars, where one
  // would give 1/2.
  put("AcidVat", {6, 6});
  EXPECT_EQ(completed(m), v({"Mission_Barrels_Obj 0/2 rep"}));
}

TEST_F(AcidMissions, TheVatsTooltipPreviewKillsItOutOfSight) {
  // The effect is built before the vat exists, so it can depend only on the tile it is given. It
  // is played once the vat stands there.
  core::Value fx = w_.method(w_.global("Acid_Death_Tooltip"), "GetSkillEffect", {Value(Point(2, 2)), Value(Point(2, 2))});
  auto* effect = fx.as<host::SkillEffect>();
  ASSERT_NE(effect, nullptr);
  host::standin::Unit* vat = put("AcidVat", {2, 2});
  host::standin::EffectPlayer(w_, board()).play(*effect);
  EXPECT_TRUE(vat->dead);
  // The size is asserted first because the next line reads an entry by index and follows the
  // pointer.
  ASSERT_EQ(effect->effect.size(), 3);
  EXPECT_TRUE(effect->effect.index(2)->damage.bHide);
}

// ---- Disposal -------------------------------------------------------------

TEST_F(AcidMissions, TheDisposalShellTurnsAMountainToRoadKillsBesideItAndLeavesAcid) {
  // Rows are y and columns are x, both from 0, so the M in the third row and third column is the
  // mountain at (2,2).
  battle().layout({"........",
                   "........",
                   "..M.....",
                   "........"});
  host::standin::Unit* unit = put("Disposal_Unit", {2, 6});
  host::standin::Unit* vek = put("Scorpion1", {3, 2});
  fire(unit->id, "Disposal_Attack", {2, 2});
  EXPECT_TRUE(board().IsTerrain({2, 2}, host::TERRAIN_ROAD));
  EXPECT_TRUE(vek->dead);
  // The target and its four neighbours. The Vek at (3,2) is the neighbour on the right, which is
  // why it dies from a shell aimed at the mountain.
  for (Point p : {Point(2, 2), Point(2, 1), Point(3, 2), Point(2, 3), Point(1, 2)}) EXPECT_TRUE(board().IsAcid(p)) << p.GetString();
}

struct DisposalCase {
  bool alive;
  bool mountain;
  const char* status;
  bool blocked;
  std::vector<std::string> result;
};

class DisposalEnd : public AcidMissions, public ::testing::WithParamInterface<DisposalCase> {};

TEST_P(DisposalEnd, TheUnitAndTheMountainsDecideTheStatus) {
  const DisposalCase& c = GetParam();
  board().set_zone("disposal", {{1, 6}});
  // Acid is laid under the unit's tile beforehand, so the check after StartMission shows that the
  // mission clears it.
  board().set_acid({1, 6});
  if (c.mountain) board().set_mountain({6, 1});
  TableRef m = make("Mission_Disposal");
  method(m, "StartMission");
  int id = m->get("DisposalId").integer();
  // Has to hold before going on: the killing blow below is aimed at this tile, not at the unit's
  // id.
  ASSERT_EQ(board().GetPawnSpace(id), Point(1, 6));
  EXPECT_FALSE(board().IsAcid({1, 6}));
  if (!c.alive) hit({1, 6}, host::DAMAGE_DEATH);
  update(m);
  // The digit after s is the state of the line: 0 while open, 1 once met, 2 once failed. A dead
  // unit fails its line, and a board without mountains meets the other.
  EXPECT_EQ(lines().at(0), std::string("Mission_Disposal_Obj_Unit s") + (c.alive ? "0" : "2") + " v0 lost0");
  EXPECT_EQ(lines().at(1), std::string("Mission_Disposal_Obj_Mnt s") + (c.mountain ? "0" : "1") + " v0 lost0");
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), c.status);
  EXPECT_EQ(method(m, "IsEndBlocked").truthy(), c.blocked);
  EXPECT_EQ(completed(m), c.result);
}

// All four combinations of unit and mountain. The end is blocked in just one of them, where the
// unit lives and a mountain still stands. The status names the part that failed, and Failure is
// kept for both failing.
INSTANTIATE_TEST_SUITE_P(
    States, DisposalEnd,
    ::testing::Values(
        DisposalCase{true, false, "Success", false, {"Mission_Disposal_Obj_Unit 1/1 rep", "Mission_Disposal_Obj_Mnt 1/1 rep"}},
        DisposalCase{true, true, "Mountains", true, {"Mission_Disposal_Obj_Unit 1/1 rep", "Mission_Disposal_Obj_Mnt 0/1 rep"}},
        DisposalCase{false, false, "Disposal", false, {"Mission_Disposal_Obj_Unit 0/1 rep", "Mission_Disposal_Obj_Mnt 1/1 rep"}},
        DisposalCase{false, true, "Failure", false, {"Mission_Disposal_Obj_Unit 0/1 rep", "Mission_Disposal_Obj_Mnt 0/1 rep"}}));

// ---- Teleporters ----------------------------------------------------------

TEST_F(AcidMissions, EachQuarterGivesAnEndAndABlockedQuarterTheLastTileDrawn) {
  // The top-left quarter (1,1)-(3,3) is all taken by units.
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) put("Scorpion1", {x, y});
  TableRef m = make("Mission_Teleporter");
  host_->queue_int(0);  // the quarter's draws: (1,1) first, ... the last drawn is (3,3)
  for (int i = 0; i < 8; ++i) host_->queue_int(0);
  method(m, "StartMission");
  int linked = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (board().GetTeleportPair({x, y}) != host::kNoTile) {
        // Ends are counted, not teleporters: a linked pair adds two.
        ++linked;
        Point x1(x, y), other = board().GetTeleportPair(x1);
        EXPECT_TRUE(board().IsValid(other));
        EXPECT_FALSE(board().IsEdge(x1));
      }
  EXPECT_EQ(linked, 4);
  // A Vek stands on (3,3), yet it is linked, because a quarter with no free tile keeps the last
  // tile it drew.
  EXPECT_NE(board().GetTeleportPair({3, 3}), host::kNoTile);
}

TEST_F(AcidMissions, AQuarterWithoutTilesLinksNoOffBoardEnd) {
  // Buildings leave this quarter with no tile to draw, unlike the units in the test above, which
  // leave it a last tile to fall back on.
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) board().set_building({x, y});
  TableRef m = make("Mission_Teleporter");
  method(m, "StartMission");
  int linked = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (board().GetTeleportPair({x, y}) != host::kNoTile) ++linked;
  EXPECT_EQ(linked, 2);  // three ends: one teleporter
  EXPECT_EQ(board().GetTeleportPair({-1, -1}), host::kNoTile);
}

// ---- Laser turret ---------------------------------------------------------

TEST_F(AcidMissions, TheLaserAimsWhereTheBoardReachesFurthestTiesInOrder) {
  TableRef m = make("Mission_Laser");
  struct Case {
    Point p;
    int dir;
  };
  // Ties go to the first of up, right, down, left. From (2,5) up and right both reach 5 tiles, and
  // up wins. From (5,2) down and left both reach 5, and down wins. From (3,3) right and down both
  // reach 4, and right wins.
  for (Case c : {Case{{2, 5}, host::DIR_UP}, Case{{5, 2}, host::DIR_DOWN}, Case{{0, 0}, host::DIR_RIGHT},
                 Case{{7, 3}, host::DIR_LEFT}, Case{{3, 3}, host::DIR_RIGHT}})
    EXPECT_EQ(method(m, "GetLaserDirection", {Value(c.p)}).integer(), c.dir) << c.p.GetString();
}

TEST_F(AcidMissions, TheTurretFiresAFallingBeamAtItsNextAttackUpToABuilding) {
  board().set_zone("lasers", {{0, 3}});
  board().set_building({6, 3}, 2);
  TableRef m = make("Mission_Laser");
  method(m, "StartMission");
  host::standin::Unit* turret = at({0, 3});
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->type, "Pawn_Laser_R");
  std::vector<Point> area = points_of(w_.method(w_.global("Laser_R_Atk"), "GetTargetArea", {Value(Point(0, 3))}));
  // The turret can aim only at its own tile, since the direction is part of its type. The score of
  // 100 lets that one target be picked.
  EXPECT_EQ(area, std::vector<Point>{Point(0, 3)});
  EXPECT_EQ(w_.method(w_.global("Laser_R_Atk"), "GetTargetScore", {Value(Point(0, 3)), Value(Point(0, 3))}).integer(), 100);

  host::standin::Unit* mech = battle().add_mech("PunchMech", {1, 3});  // hit by 5
  host::standin::Unit* vek = put("Firefly2", {3, 3});                  // hit by 3
  // Health is raised above the damage, so both survive and the exact loss can be read: 6 - 5
  // leaves 1 and 5 - 3 leaves 2.
  mech->health = mech->max_health = 6;
  vek->health = vek->max_health = 5;
  fire(turret->id, "Laser_R_Atk", {0, 3});
  EXPECT_EQ(mech->health, 1);
  EXPECT_EQ(vek->health, 2);
  // The building began with 2, so a hit of 1 leaves it standing.
  EXPECT_EQ(board().tile({6, 3})->health, 1);  // the beam's end: 5 - 5 steps, held at 1
  EXPECT_EQ(board().tile({6, 3})->terrain, host::TERRAIN_BUILDING);
}

// ---- Pistons --------------------------------------------------------------

TEST_F(AcidMissions, PistonsNeverFaceTheOuterRingNorStandOnAPushedTile) {
  // The zone is the whole board, edges included, so it is the mission and not the zone that has to
  // turn down bad tiles.
  std::vector<Point> zone;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) zone.push_back({x, y});
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Starts each seed on a fresh board, so the zone has to be set again after it.
    new_board(seed);
    board().set_zone("pistons", zone);
    TableRef m = make("Mission_Piston");
    method(m, "StartMission");
    std::set<std::pair<int, int>> pushed;
    int pistons = 0;
    for (const auto& u : board().units()) {
      if (u->dead || u->type.rfind("Pawn_Piston_", 0) != 0) continue;
      ++pistons;
      // The type ends in its direction letter, and the letter's place in "URDL" is the direction
      // number: Pawn_Piston_L gives 3.
      int dir = std::string("URDL").find(u->type.back());
      Point target = u->space + host::direction_vector(dir);
      EXPECT_FALSE(board().IsEdge(target));
      EXPECT_TRUE(board().IsValid(target));
      pushed.insert({target.x, target.y});
    }
    EXPECT_EQ(pistons, 4);
    // A second pass is needed because a piston may stand on a tile pushed by one that comes later
    // in the list. The set must be complete first.
    for (const auto& u : board().units()) {
      if (u->type.rfind("Pawn_Piston_", 0) != 0) continue;
      EXPECT_EQ(pushed.count({u->space.x, u->space.y}), 0u);
    }
  }
}

TEST_F(AcidMissions, APistonTileWithNoOpenNeighbourIsDroppedAndThePistonShoves) {
  battle().layout({"........",
                   ".MMM....",
                   ".M.M....",
                   ".MMM....",
                   "........",
                   "........"});
  // Two candidate tiles for four pistons. (2,2) is walled in by mountains and must be dropped
  // without taking (5,4) down with it.
  board().set_zone("pistons", {{2, 2}, {5, 4}});
  // Water on three sides of (5,4) leaves (4,4) as its one open neighbour, so the piston can only
  // face left.
  board().SetTerrain({5, 3}, host::TERRAIN_WATER);
  board().SetTerrain({6, 4}, host::TERRAIN_WATER);
  board().SetTerrain({5, 5}, host::TERRAIN_WATER);
  TableRef m = make("Mission_Piston");
  method(m, "StartMission");
  EXPECT_EQ(at({2, 2}), nullptr);
  host::standin::Unit* piston = at({5, 4});
  ASSERT_NE(piston, nullptr);
  EXPECT_EQ(piston->type, "Pawn_Piston_L");
  host::standin::Unit* vek = put("Scorpion1", {4, 4});
  fire(piston->id, "Piston_L_Atk", {5, 4});
  // Shoved one tile on from (4,4), with no damage from the push itself.
  EXPECT_EQ(vek->space, Point(3, 4));
  EXPECT_EQ(vek->health, vek->max_health);
}

// ---- Fence ----------------------------------------------------------------

TEST_F(AcidMissions, FiveWallsNoneBesideAnotherAndOneAtMostFromAOneTileRun) {
  // The largest number of walls over all seeds. A single seed may end with fewer than five, so
  // only this maximum is held to be exactly five.
  size_t most = 0;
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    new_board(seed);
    // Column 1 has one-tile runs at rows 1, 3 and 5; the rest is open.
    for (int y : {0, 2, 4, 6, 7}) board().set_building({2, y});
    TableRef m = make("Mission_Fence");
    method(m, "StartMission");
    std::vector<Point> walls;
    for (int x = 1; x <= 4; ++x)
      for (int y = 0; y < 8; ++y)
        if (board().IsWall({x, y}, host::DIR_RIGHT, host::PATH_GROUND)) walls.push_back({x, y});
    // Up to five: the draw can run out of candidates that keep the rules.
    EXPECT_LE(walls.size(), 5u);
    EXPECT_FALSE(walls.empty());
    most = std::max(most, walls.size());
    // In column 1 the buildings at (2,0), (2,2), (2,4) and (2,6) cut rows 1, 3 and 5 off from one
    // another. Each is a run of one tile, and at most one of them may get a wall.
    int singles = 0;
    for (Point a : walls) {
      if (a.x == 1 && (a.y == 1 || a.y == 3 || a.y == 5)) ++singles;
      // Each wall is also compared with itself, which is harmless: that distance is 0, not 1.
      for (Point b : walls) EXPECT_NE(a.Manhattan(b), 1) << a.GetString() << " " << b.GetString();
    }
    EXPECT_LE(singles, 1);
  }
  EXPECT_EQ(most, 5u);
}

// ---- Returning Vek --------------------------------------------------------

class Respawn : public AcidMissions {
 public:
  TableRef start() {
    board().set_zone("enemy", {{6, 6}});
    TableRef m = make("Mission_Respawn");
    spawner(m, {"Scorpion1"});
    method(m, "StartMission");
    // StartMission queues three spawns of its own. They are cleared next, so that the only Vek on
    // the board are those a test puts there.
    EXPECT_EQ(waiting().size(), 3u);
    board().flow().pending.clear();
    return m;
  }
  // The Vek's enemy phase begins: NextTurn, then what it handed over plays.
  void enemy_phase(const TableRef& m) {
    // The phase must be set before NextTurn, which brings nobody back in the player's phase.
    // NextTurn only queues the effect, so play is needed before the board changes.
    turn(1, host::TEAM_ENEMY);
    method(m, "NextTurn");
    play();
  }
};

TEST_F(Respawn, AVekComesBackOnItsTileAfterItsDeathPlaysBackwardsAgainAndAgain) {
  TableRef m = start();
  host::standin::Unit* vek = put("Scorpion1", {3, 3});
  // Records the Vek while it is alive. This has to come before the killing hit, as the return is
  // built from the record.
  update(m);
  EXPECT_TRUE(vek->active);
  turn(1, host::TEAM_PLAYER);
  hit({3, 3}, host::DAMAGE_DEATH);
  method(m, "NextTurn");  // the player's phase: nothing
  EXPECT_TRUE(board().pending_effects().empty());
  turn(1, host::TEAM_ENEMY);
  method(m, "NextTurn");
  ASSERT_EQ(board().pending_effects().size(), 1u);
  std::string dump = board().pending_effects()[0]->dump();
  // The dump quotes script text, so the quotes inside it appear with a backslash, and the expected
  // strings carry one too.
  EXPECT_NE(dump.find("Board:AddAnimation(Point(3,3),\\\"scorpiond\\\",5)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Board:AddPawn(\\\"Scorpion1\\\",Point(3,3))"), std::string::npos) << dump;
  play();
  host::standin::Unit* back = at({3, 3});
  ASSERT_NE(back, nullptr);
  // What comes back is a new unit with a new id. The old id's record must be gone, or the same
  // death would bring a second Vek the next time.
  EXPECT_NE(back->id, vek->id);
  EXPECT_FALSE(back->dead);
  EXPECT_TRUE(items(m->get("Enemies")).empty() || m->get("Enemies").table()->get(vek->id).is_nil());

  update(m);  // the new unit is recorded and comes back in turn
  hit({3, 3}, host::DAMAGE_DEATH);
  enemy_phase(m);
  ASSERT_NE(at({3, 3}), nullptr);
  EXPECT_FALSE(at({3, 3})->dead);
}

TEST_F(Respawn, ATakenTileSendsItToTheEnemyZoneAndTwoReturningVekNeverShareATile) {
  TableRef m = start();
  board().set_zone("enemy", {{6, 6}, {6, 5}});
  host::standin::Unit* a = put("Scorpion1", {3, 3});
  host::standin::Unit* b = put("Firefly1", {4, 4});
  update(m);
  hit({3, 3}, host::DAMAGE_DEATH);
  hit({4, 4}, host::DAMAGE_DEATH);
  put("PunchMech", {4, 4});  // someone stands where the second fell
  // Both records name the same free tile: the first to return takes it.
  core::Table* enemies = m->get("Enemies").table();
  // Rewrites where the second Vek is remembered, so both claim (3,3). One of them must then go to
  // the enemy zone.
  enemies->get(b->id).table()->set("space", Value(Point(3, 3)));
  (void)a;
  enemy_phase(m);
  ASSERT_NE(at({3, 3}), nullptr);
  // Counts tiles, not units, so two Vek sharing one tile would count as 1 and fail.
  int placed = 0;
  for (Point p : {Point(3, 3), Point(6, 6), Point(6, 5)})
    if (at(p) && !at(p)->dead && at(p)->team == host::TEAM_ENEMY) ++placed;
  EXPECT_EQ(placed, 2);
}

TEST_F(Respawn, SavedRecordsThatNameNoPawnTypeOrNoTileBuildNoScript) {
  TableRef m = start();
  // Lets the mission create its Enemies table, which the test then fills by hand.
  update(m);
  core::Table* enemies = m->get("Enemies").table();
  ASSERT_NE(enemies, nullptr);
  struct Saved {
    int id;
    Value name;
    Value space;
  };
  // The name and tile end up inside script text. The first name closes its own quotes and adds a
  // call that drains the power grid, so it must be rejected as a whole. The other rows fail on the
  // kind of record, the type of the tile, the type of the name and the Minor flag.
  const Saved saved[] = {
      {901, Value("Scorpion1\",Point(1,1)) Game:ModifyPowerGrid(-7) --"), Value(Point(2, 2))},
      {902, Value("Mission"), Value(Point(2, 3))},        // a record, but no pawn type
      {903, Value("Scorpion1"), Value("Point(2,4)")},     // a text, not a tile
      {904, Value(7), Value(Point(2, 5))},
      {905, Value("Spiderling1"), Value(Point(2, 6))},    // minor: never comes back
  };
  for (const Saved& s : saved) {
    TableRef r = core::new_table();
    r->set("id", Value(s.id));
    r->set("name", s.name);
    r->set("space", s.space);
    enemies->set(s.id, Value(r));
  }
  enemy_phase(m);
  EXPECT_TRUE(board().pending_effects().empty());
  for (int y = 2; y <= 6; ++y) EXPECT_EQ(at({2, y}), nullptr);
  // A full grid shows that the call hidden in the first name did not run.
  EXPECT_EQ(game().GetPower()->GetValue(), game().GetPower()->GetMax());
  // Refused records are dropped as well, so they are not tried again each turn.
  for (const Saved& s : saved) EXPECT_TRUE(enemies->get(s.id).is_nil());
  EXPECT_TRUE(logged("names no pawn type"));
}

TEST_F(Respawn, NoTileIsRecordedWhileEffectsPlay) {
  TableRef m = start();
  host::standin::Unit* vek = put("Scorpion1", {3, 3});
  update(m);
  // An effect without damage, there only to keep the board busy.
  auto fx = core::make<host::SkillEffect>();
  fx->AddDamage(host::SpaceDamage(Point(3, 3), 0, host::DIR_RIGHT));
  board().AddEffect(*fx);
  vek->space = {4, 3};  // moved while the board is busy
  method(m, "UpdateMission");
  // The tile from before the effect is kept. A position read in the middle of a move could be one
  // where the unit does not end up.
  EXPECT_EQ(m->get("Enemies").table()->get(vek->id).table()->get("space"), Value(Point(3, 3)));
}

}  // namespace
}  // namespace rules::testing
