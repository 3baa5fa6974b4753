#include <climits>
#include <vector>

#include "host/skill_effect.h"
#include "host/standin/effect_player.h"
#include "host/standin/runner/mission_runner.h"
#include "tests/host/standin_fixture.h"

namespace host::standin::testing {
namespace {

using StandinBoard = StandinTest;

// The flags are the expected IsBlocked answers, true meaning that the path profile may not enter
// the tile.
struct BlockCase {
  const char* what;
  Point tile;
  bool ground, flyer, projectile, phasing, roadrunner;
};

TEST_F(StandinBoard, PathProfilesBlockByTheirOwnRules) {
  battle.layout({
      ".BMWHLAF",
      "SIG.....",
  });
  ASSERT_NE(battle.add("Walker", {3, 1}), nullptr);
  // Water, holes and lava stop only the ground profile, buildings and mountains stop all but
  // phasing, and a unit or the board's edge stops every profile. Since y runs from 0 to 7, (0,8)
  // is the first row past the bottom.
  const BlockCase cases[] = {
      {"road", {0, 0}, false, false, false, false, false},
      {"building", {1, 0}, true, true, true, false, true},
      {"mountain", {2, 0}, true, true, true, false, true},
      {"water", {3, 0}, true, false, false, false, false},
      {"hole", {4, 0}, true, false, false, false, false},
      {"lava", {5, 0}, true, false, false, false, false},
      {"acid water", {6, 0}, true, false, false, false, false},
      {"forest", {7, 0}, false, false, false, false, false},
      {"sand", {0, 1}, false, false, false, false, false},
      {"ice", {1, 1}, false, false, false, false, false},
      {"ground", {2, 1}, false, false, false, false, false},
      {"unit", {3, 1}, true, true, true, true, true},
      {"off the left edge", {-1, 0}, true, true, true, true, true},
      {"off the bottom edge", {0, 8}, true, true, true, true, true},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(board.IsBlocked(c.tile, PATH_GROUND), c.ground);
    EXPECT_EQ(board.IsBlocked(c.tile, PATH_FLYER), c.flyer);
    EXPECT_EQ(board.IsBlocked(c.tile, PATH_PROJECTILE), c.projectile);
    EXPECT_EQ(board.IsBlocked(c.tile, PATH_PHASING), c.phasing);
    EXPECT_EQ(board.IsBlocked(c.tile, PATH_ROADRUNNER), c.roadrunner);
  }
}

// Acid water is water that is acid, lava water that IsTerrain tells apart:
// each query as the content asks it, then what the effect player does there.
TEST_F(StandinBoard, AcidWaterAndLavaAreWaterAsTheContentReadsThem) {
  battle.layout({"WAL....."});
  struct Case {
    Point tile;
    bool acid, lava;
  };
  // All three tiles must answer as water; the two flags then tell plain water (neither), acid
  // water (acid only) and lava (lava only) apart.
  for (const Case& c : {Case{{0, 0}, false, false}, Case{{1, 0}, true, false}, Case{{2, 0}, false, true}}) {
    SCOPED_TRACE(c.tile.GetString());
    EXPECT_EQ(board.GetTerrain(c.tile), TERRAIN_WATER);
    EXPECT_TRUE(board.IsTerrain(c.tile, TERRAIN_WATER));
    EXPECT_EQ(board.IsAcid(c.tile), c.acid);
    EXPECT_EQ(board.IsTerrain(c.tile, TERRAIN_ACID), c.acid);
    EXPECT_EQ(board.IsTerrain(c.tile, TERRAIN_LAVA), c.lava);
  }
  // Drawing the board has to give back the same letters, so the three kinds stay distinct there
  // too.
  EXPECT_EQ(draw_board(board)[0], "WAL.....");

  // Water and acid water freeze; lava does not.
  EffectPlayer play(*w, board);
  for (int x = 0; x < 3; ++x) {
    // Zero damage, so the ice is the only thing that acts on the tile.
    SpaceDamageFields ice = hit({x, 0}, 0);
    ice.iFrozen = EFFECT_CREATE;
    play.apply(ice);
  }
  EXPECT_TRUE(board.IsTerrain({0, 0}, TERRAIN_ICE));
  EXPECT_TRUE(board.IsTerrain({1, 0}, TERRAIN_ICE));
  EXPECT_TRUE(board.IsTerrain({2, 0}, TERRAIN_LAVA));

  // A massive unit pushed into lava stands there burning; another terrain ends the lava.
  define("Heavy", {{"DefaultTeam", TEAM_ENEMY}, {"Massive", true}}, base);
  Unit* heavy = battle.add("Heavy", {3, 0});
  ASSERT_NE(heavy, nullptr);
  // A push without damage, one tile left from (3,0) onto the lava at (2,0).
  play.apply(hit({3, 0}, 0, DIR_LEFT));
  EXPECT_EQ(heavy->space, Point(2, 0));
  EXPECT_FALSE(heavy->dead);
  EXPECT_TRUE(heavy->fire);
  board.SetTerrain({2, 0}, TERRAIN_ROAD);
  EXPECT_FALSE(board.IsTerrain({2, 0}, TERRAIN_LAVA));
  // Setting lava stores water plus the lava mark: IsTerrain finds the lava while GetTerrain still
  // says water.
  board.SetTerrain({4, 0}, TERRAIN_LAVA);
  EXPECT_TRUE(board.IsTerrain({4, 0}, TERRAIN_LAVA));
  EXPECT_EQ(board.GetTerrain({4, 0}), TERRAIN_WATER);
}

TEST_F(StandinBoard, OffBoardTilesGiveNeutralAnswersAndChangeNothing) {
  // One step past the top left corner, the right edge and the bottom edge, then a point far
  // outside in both directions.
  const Point off[] = {{-1, -1}, {8, 0}, {0, 8}, {100, -100}};
  for (Point p : off) {
    SCOPED_TRACE(p.GetString());
    EXPECT_FALSE(board.IsValid(p));
    EXPECT_EQ(board.GetTerrain(p), kNoTerrain);
    EXPECT_FALSE(board.IsTerrain(p, TERRAIN_ROAD));
    EXPECT_FALSE(board.IsBuilding(p));
    EXPECT_FALSE(board.IsPawnSpace(p));
    EXPECT_FALSE(board.IsPawnTeam(p, TEAM_ANY));
    EXPECT_EQ(board.GetPawnTeam(p), TEAM_NONE);
    EXPECT_EQ(board.GetPawn(p), nullptr);
    EXPECT_FALSE(board.IsFire(p) || board.IsSmoke(p) || board.IsAcid(p) || board.IsFrozen(p) || board.IsPod(p) ||
                 board.IsTargeted(p) || board.IsItem(p));
    // Writes to these points have to be dropped without touching a real tile; the item is read
    // back as empty to show it was not kept.
    board.SetTerrain(p, TERRAIN_WATER);
    board.SetItem(p, "Item_Mine");
    board.set_fire(p);
    EXPECT_EQ(board.GetItem(p), "");
    EXPECT_TRUE(board.GetPath(p, {0, 0}, PATH_FLYER).empty());
    EXPECT_TRUE(board.GetReachable(p, 3, PATH_FLYER).empty());
  }
  EXPECT_EQ(board.GetSize(), Point(8, 8));
}

// Each state goes on a tile of its own, so a setter that wrote the wrong state or tile would show
// up. Fire at (1,1), for instance, must not be reported at (1,2).
TEST_F(StandinBoard, TileStatesReadBackAndEmptyTilesHaveNoTeam) {
  board.set_fire({1, 1});
  board.set_smoke({1, 2});
  board.set_acid({1, 3});
  board.set_pod({1, 4});
  board.set_targeted({1, 5});
  board.SetItem({1, 6}, "Item_Mine");
  board.set_mountain({2, 2});
  board.set_frozen({2, 2});
  EXPECT_TRUE(board.IsFire({1, 1}));
  EXPECT_TRUE(board.IsSmoke({1, 2}));
  EXPECT_TRUE(board.IsAcid({1, 3}));
  EXPECT_TRUE(board.IsPod({1, 4}));
  EXPECT_TRUE(board.IsTargeted({1, 5}));
  EXPECT_TRUE(board.IsItem({1, 6}));
  EXPECT_EQ(board.GetItem({1, 6}), "Item_Mine");
  EXPECT_TRUE(board.IsFrozen({2, 2}));
  EXPECT_FALSE(board.IsFire({1, 2}));
  EXPECT_EQ(board.GetPawnTeam({3, 3}), TEAM_NONE);
  // Frozen means what stands there: a unit on the tile answers for itself.
  Unit* u = battle.add("Walker", {5, 5});
  // With a unit standing here the tile's own frozen mark is not reported; the answer changes only
  // once the unit's flag is set.
  board.set_frozen({5, 5});
  EXPECT_FALSE(board.IsFrozen({5, 5}));
  u->frozen = true;
  EXPECT_TRUE(board.IsFrozen({5, 5}));
}

TEST_F(StandinBoard, GetPathWalksAroundWallsAndIsEmptyWithoutAWay) {
  battle.layout({
      "........",
      "MMMMMM..",
      "........",
  });
  std::vector<Point> path = board.GetPath({0, 0}, {0, 2}, PATH_GROUND);
  // The count includes both ends: 7 tiles along the top from x=0 to x=6, 1 in the gap, and 7 back
  // along the third row.
  ASSERT_EQ(path.size(), 15u);  // along the top, down the gap at x=6, back
  EXPECT_EQ(path.front(), Point(0, 0));
  EXPECT_EQ(path.back(), Point(0, 2));
  // Starts at 1 because a path's first tile is where the mover already stands; each later tile
  // must be open and one step from the one before.
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_EQ(path[i - 1].Manhattan(path[i]), 1);
    EXPECT_FALSE(board.IsBlocked(path[i], PATH_GROUND));
  }
  // Phasing goes straight through.
  EXPECT_EQ(board.GetPath({0, 0}, {0, 2}, PATH_PHASING), (std::vector<Point>{{0, 0}, {0, 1}, {0, 2}}));
  // Closing the gap leaves ground units no way; the target itself blocked gives none either.
  board.set_mountain({6, 1});
  board.set_mountain({7, 1});
  EXPECT_TRUE(board.GetPath({0, 0}, {0, 2}, PATH_GROUND).empty());
  // Phasing may end on the mountain itself, giving just start and target, while the ground profile
  // finds the same target blocked.
  EXPECT_TRUE(board.GetPath({0, 0}, {0, 1}, PATH_PHASING).size() == 2);
  EXPECT_TRUE(board.GetPath({0, 0}, {0, 1}, PATH_GROUND).empty());
  // A path from a tile to itself is that one tile, not an empty list, so empty can be read as no
  // way.
  EXPECT_EQ(board.GetPath({3, 3}, {3, 3}, PATH_GROUND), (std::vector<Point>{{3, 3}}));
}

TEST_F(StandinBoard, FlyersCrossWaterThatStopsWalkers) {
  battle.layout({
      "...W....",
      "...W....",
      "...W....",
      "...W....",
      "...W....",
      "...W....",
      "...W....",
      "...W....",
  });
  // The water fills the whole column x=3, so there is no way round it. The flyer's path is the
  // straight row, 8 tiles with both ends.
  EXPECT_TRUE(board.GetPath({0, 0}, {7, 0}, PATH_GROUND).empty());
  EXPECT_EQ(board.GetPath({0, 0}, {7, 0}, PATH_FLYER).size(), 8u);
}

TEST_F(StandinBoard, GetReachableKeepsWithinMovesAndLeavesOutTheStart) {
  // From (1,1) with 2 moves; a building at (2,1), water at (1,2), a unit at (0,1).
  battle.layout({
      "........",
      "..B.....",
      ".W......",
  });
  battle.add("Walker", {0, 1});
  std::vector<Point> got = board.GetReachable({1, 1}, 2, PATH_GROUND);
  // The order is part of the check: nearer tiles first, and from each tile up, right, down, left.
  // Here only (1,0) is open next to the start, and from it come (2,0) and then (0,0).
  std::vector<Point> want = {{1, 0}, {2, 0}, {0, 0}};
  EXPECT_EQ(got, want);
  // A flyer passes the water but not the building or the unit.
  std::vector<Point> fly = board.GetReachable({1, 1}, 2, PATH_FLYER);
  // Crossing the water at (1,2) opens three more tiles behind it: (2,2), (1,3) and (0,2).
  std::vector<Point> fly_want = {{1, 0}, {1, 2}, {2, 0}, {0, 0}, {2, 2}, {1, 3}, {0, 2}};
  EXPECT_EQ(fly, fly_want);
  EXPECT_TRUE(board.GetReachable({1, 1}, 0, PATH_GROUND).empty());
  // INT_MAX stands for no limit on moves, so counting steps must not overflow. The water tile is
  // included, which leaves 64 - 1 - 2 = 61.
  EXPECT_EQ(board.GetReachable({4, 4}, INT_MAX, PATH_FLYER).size(), 64u - 1 - 2);  // all but start, B and the unit
}

TEST_F(StandinBoard, SimpleReachRunsStraightToTheEdgeOrTheSize) {
  // From the corner, up and left are off the board and are left out.
  EXPECT_EQ(board.GetSimpleReachable({0, 0}, 1, false), (std::vector<Point>{{1, 0}, {0, 1}}));
  // From (3,3) the lines cover the other 7 tiles of the row and the other 7 of the column.
  EXPECT_EQ(board.GetSimpleReachable({3, 3}, INT_MAX, false).size(), 14u);
  // Lines do not stop at blockers; targeting decides what they mean.
  board.set_mountain({3, 2});
  std::vector<Point> up = board.GetSimpleReachable({3, 3}, 2, false);
  // Directions go up, right, down, left, each from near to far. The mountain at (3,2) is listed
  // and so is (3,1) behind it.
  EXPECT_EQ(up, (std::vector<Point>{{3, 2}, {3, 1}, {4, 3}, {5, 3}, {3, 4}, {3, 5}, {2, 3}, {1, 3}}));
  // With the last argument true the diagonal tile (1,1) is added, after the straight ones.
  EXPECT_EQ(board.GetSimpleReachable({0, 0}, 1, true), (std::vector<Point>{{1, 0}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(board.GetSimpleReachable({3, 3}, 0, false).empty());
}

TEST_F(StandinBoard, SimplePathHoldsBothEnds) {
  EXPECT_EQ(board.GetSimplePath({1, 1}, {1, 4}), (std::vector<Point>{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
  // The tiles run from the first point to the second, so a line toward smaller x is listed in
  // falling order.
  EXPECT_EQ(board.GetSimplePath({4, 2}, {2, 2}), (std::vector<Point>{{4, 2}, {3, 2}, {2, 2}}));
  EXPECT_EQ(board.GetSimplePath({2, 2}, {2, 2}), (std::vector<Point>{{2, 2}}));
}

TEST_F(StandinBoard, DeadUnitsStayFoundByIdAndOnlyCorpsesHoldTheirTile) {
  Unit* vek = battle.add("Walker", {2, 2});
  Unit* mech = battle.add_mech("Mech", {4, 4});
  ASSERT_TRUE(vek && mech);
  // The flags are set directly rather than through damage, so only the board's lookups are tested,
  // not what a death sets off.
  vek->dead = true;
  mech->dead = true;
  EXPECT_EQ(board.GetPawn(vek->id), vek);
  EXPECT_FALSE(board.IsPawnAlive(vek->id));
  EXPECT_EQ(board.GetPawn(Point(2, 2)), nullptr);
  EXPECT_FALSE(board.IsBlocked({2, 2}, PATH_GROUND));
  // The mech's type leaves a corpse: still on its tile, still blocking.
  EXPECT_EQ(board.GetPawn(Point(4, 4)), mech);
  // Phasing passes buildings and mountains but not units, so being blocked here shows that the
  // corpse still counts as one.
  EXPECT_TRUE(board.IsBlocked({4, 4}, PATH_PHASING));
  // A corpse holds its tile but is not listed among the pawns.
  EXPECT_TRUE(board.GetPawns(TEAM_ANY).empty());
  EXPECT_FALSE(board.IsPawnAlive(kNoUnit));
  EXPECT_EQ(board.GetPawn(kNoUnit), nullptr);
  // An id no unit has gives null, the same as kNoUnit.
  EXPECT_EQ(board.GetPawn(999), nullptr);
}

TEST_F(StandinBoard, GetPawnsFiltersByTeam) {
  Unit* m0 = battle.add_mech("Mech", {0, 0});
  Unit* m1 = battle.add_mech("Mech", {1, 0});
  Unit* vek = battle.add("Walker", {2, 2});
  Unit* minion = battle.add("Minion", {3, 3});
  Unit* rock = battle.add("Rock", {4, 4});
  // The type is an enemy one, but the team given here wins: this unit counts as a player's, yet
  // not as a mech.
  Unit* ally = battle.add("Walker", {5, 5}, TEAM_PLAYER);
  ASSERT_TRUE(m0 && m1 && vek && minion && rock && ally);
  // The mechs take ids 0 and 1 in the order they were added, and the lists below keep that order.
  EXPECT_EQ(board.GetPawns(TEAM_MECH), (std::vector<int>{0, 1}));
  EXPECT_EQ(board.GetPawns(TEAM_PLAYER), (std::vector<int>{0, 1, ally->id}));
  EXPECT_EQ(board.GetPawns(TEAM_ENEMY), (std::vector<int>{vek->id, minion->id}));
  // The minion is an enemy but not a major one, so it drops out here while TEAM_ENEMY still
  // includes it.
  EXPECT_EQ(board.GetPawns(TEAM_ENEMY_MAJOR), (std::vector<int>{vek->id}));
  EXPECT_EQ(board.GetPawns(TEAM_NONE), (std::vector<int>{rock->id}));
  EXPECT_EQ(board.GetPawns(TEAM_ANY).size(), 6u);
  EXPECT_TRUE(board.IsPawnTeam({3, 3}, TEAM_ENEMY));
  EXPECT_FALSE(board.IsPawnTeam({3, 3}, TEAM_ENEMY_MAJOR));
  EXPECT_TRUE(board.IsPawnTeam({0, 0}, TEAM_MECH));
  EXPECT_FALSE(board.IsPawnTeam({5, 5}, TEAM_MECH));
  EXPECT_EQ(board.GetPawnTeam({2, 2}), TEAM_ENEMY);
}

TEST_F(StandinBoard, AddPawnRefusesTakenAndOffBoardTilesWithALogLine) {
  ASSERT_NE(battle.add("Walker", {2, 2}), nullptr);
  EXPECT_EQ(board.AddPawn(*w, "Walker", Point(2, 2)), kNoTile);
  EXPECT_TRUE(logged("Point(2,2) is taken"));
  EXPECT_EQ(board.AddPawn(*w, "Walker", Point(9, 2)), kNoTile);
  EXPECT_TRUE(logged("Point(9,2) is off the board"));
  EXPECT_EQ(board.AddPawn(*w, "NoSuchType", Point(3, 3)), kNoTile);
  EXPECT_TRUE(logged("unknown pawn type \"NoSuchType\""));
  // Only the first walker is on the board; none of the three refused calls left a unit behind.
  EXPECT_EQ(board.GetPawns(TEAM_ANY).size(), 1u);
}

TEST_F(StandinBoard, AddPawnWithoutATileTakesAFreeOneAtRandom) {
  // Only three tiles are free for a walker; the queued draw picks the second.
  battle.layout({
      "...WWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW",
  });
  // Draws count from 0 over the free tiles (0,0), (1,0) and (2,0), so 1 means (1,0). Queuing the
  // draw keeps the test from depending on chance.
  services(*w)->queue_int(1);
  EXPECT_EQ(board.AddPawn(*w, "Walker"), Point(1, 0));
  EXPECT_EQ(board.GetPawn(Point(1, 0))->GetType(), "Walker");
}

TEST_F(StandinBoard, AddEffectQueuesACopy) {
  core::Ref<SkillEffect> e = core::make<SkillEffect>();
  e->AddDelay(1);
  board.AddEffect(*e);
  e->AddDelay(2);  // the hook goes on changing its own effect
  ASSERT_EQ(board.pending_effects().size(), 1u);
  // The queued effect still has one entry although the original now has two; sharing the object
  // would give 2.
  EXPECT_EQ(board.pending_effects()[0]->effect.size(), 1);
  // Taking the effects hands them over and empties the queue, so none is played twice.
  EXPECT_EQ(board.take_effects().size(), 1u);
  EXPECT_TRUE(board.pending_effects().empty());
}

TEST_F(StandinBoard, ZonesAreNamedTileLists) {
  board.set_zone("satellite", {{1, 1}, {2, 1}});
  EXPECT_EQ(board.GetZone("satellite"), (std::vector<Point>{{1, 1}, {2, 1}}));
  // A name that was never set gives an empty list.
  EXPECT_TRUE(board.GetZone("nothing").empty());
}

TEST_F(StandinBoard, LayoutLogsUnknownCharacters) {
  // The unknown character must not shift or stop the rest of the row: the B after it still lands
  // at x=2, and the tile at x=1 is plain road.
  battle.layout({".?B"});
  EXPECT_TRUE(logged("unknown terrain character '?' at Point(1,0)"));
  EXPECT_TRUE(board.IsBuilding({2, 0}));
  EXPECT_EQ(board.GetTerrain({1, 0}), TERRAIN_ROAD);
}

}  // namespace
}  // namespace host::standin::testing
