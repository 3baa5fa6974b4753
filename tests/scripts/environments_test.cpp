/*
 * These tests run the environment hazards through a probe derived from Env_Attack whose hooks are
 * C++ functions. A turn goes in two phases: Plan is called until it returns false, then
 * ApplyEffect until it returns false. The hooks write to the fixture's marks and events, while the
 * strikes go to the board as effects, where a test takes them with strikes() or carries them out
 * with play(). Random draws are queued on the host beforehand, in the order the hazard makes them.
 * Later tests call the tile and path helpers directly on the probe or on the Environment class.
 */
#include <string>
#include <vector>

#include "host/skill_effect.h"
#include "tests/scripts/mission_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using core::World;
using host::Point;

// An attack hazard that strikes the tiles it is given, one damage each, and
// notes its start, end and marks.
class EnvironmentTest : public MissionTest {
 protected:
  // The hooks read the fixture through this when they are called, not when they are set, so a test
  // can still change targets before it calls live().
  EnvironmentTest() {
    hazard = New(w_, TableRef(w_.global_table("Env_Attack")));
    w_.set_global("Env_Test", Value(hazard));
    hazard->set("SelectSpaces", Value(core::fn([this](World&, Table&) {
      TableRef t = core::new_table();
      for (Point p : targets) t->push(Value(p));
      return t;
    })));
    // An effect passed in is extended and handed back, which lets an instant hazard gather its
    // three tiles in one effect. With no effect passed in, a new one is made; made holds the
    // reference that keeps it alive while fx points into it.
    hazard->set("GetAttackEffect", Value(core::fn([](World&, Table&, Point tile, Value effect) -> Value {
      auto* fx = effect.as<host::SkillEffect>();
      core::Ref<host::SkillEffect> made;
      if (!fx) {
        made = core::make<host::SkillEffect>();
        fx = made.get();
      }
      host::SpaceDamageFields d;
      d.loc = tile;
      d.iDamage = 1;
      fx->AddDamage(d);
      return made ? Value(made) : effect;
    })));
    // A focused tile is noted with an exclamation mark, as in "Point(3,3)!", so a list of plain
    // names also proves that none was focused.
    hazard->set("MarkSpace", Value(core::fn([this](World&, Table&, Point tile, bool focused) {
      marks.push_back(tile.GetString() + (focused ? "!" : ""));
    })));
    hazard->set("ApplyStart", Value(core::fn([this](World&, Table&) { events.push_back("start"); })));
    hazard->set("ApplyEnd", Value(core::fn([this](World&, Table&) { events.push_back("end"); })));
  }

  // Derives a new table from the probe and starts it, so one test can run two hazards one after
  // the other. Settings put on the probe reach the new table through its base.
  TableRef live() {
    TableRef h = New(w_, hazard);
    method(h, "Start");
    return h;
  }
  // Effects handed to the board, as tile lists of their damage events.
  std::vector<std::vector<Point>> strikes() {
    std::vector<std::vector<Point>> out;
    // Taking the effects also removes them from the board. A second call returns only what was
    // struck since, and the board counts as idle afterwards.
    for (const auto& fx : board().take_effects()) {
      EXPECT_EQ(fx->iOwner, host::ENV_EFFECT);
      std::vector<Point> tiles;
      for (const auto& e : fx->effect) tiles.push_back(e.tile());
      out.push_back(tiles);
    }
    return out;
  }
  // Returns -1 when the key holds no table, to tell a missing list from an empty one.
  int list_size(const TableRef& h, const char* key) {
    const Table* t = h->get(key).table();
    return t ? t->length() : -1;
  }

  TableRef hazard;
  // The order matters: it is the order in which the tiles are planned.
  std::vector<Point> targets{{2, 2}, {3, 3}, {4, 4}};
  std::vector<std::string> marks;
  std::vector<std::string> events;
};

// Three tiles take four Plan calls: three return true and add a tile, the fourth adds nothing and
// returns false.
TEST_F(EnvironmentTest, PlanShowsOneTileACallThenStrikesOneACall) {
  TableRef h = live();
  std::vector<bool> plans;
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    plans.push_back(method(h, "Plan").truthy());
    shown.push_back(list_size(h, "Locations"));
  }
  EXPECT_EQ(plans, std::vector<bool>({true, true, true, false}));
  EXPECT_EQ(shown, std::vector<int>({1, 2, 3, 3}));
  // One sound for each tile shown, none for the fourth call.
  EXPECT_EQ(game().sounds, std::vector<std::string>(3, "/props/square_lightup"));
  for (Point p : targets) EXPECT_EQ(board().spawn_block(p), host::BLOCKED_TEMP);

  // A draw of 0 takes the first tile left, so the strikes follow the planned order. The last tile
  // needs no queued draw.
  host_->queue_int(0);
  host_->queue_int(0);
  std::vector<bool> applies;
  for (int i = 0; i < 3; ++i) {
    events.push_back("strike");
    applies.push_back(method(h, "ApplyEffect").truthy());
  }
  EXPECT_EQ(applies, std::vector<bool>({true, true, false}));
  // ApplyStart runs inside the first ApplyEffect, after the test's own "strike" note. ApplyEnd
  // runs inside the third, the same call that returns false.
  EXPECT_EQ(events, std::vector<std::string>({"strike", "start", "strike", "strike", "end"}));
  EXPECT_EQ(strikes(), (std::vector<std::vector<Point>>{{{2, 2}}, {{3, 3}}, {{4, 4}}}));
  EXPECT_FALSE(method(h, "IsEffect").truthy());
}

TEST_F(EnvironmentTest, AnInstantHazardPlansAndStrikesAllAtOnce) {
  hazard->set("Instant", Value(true));
  TableRef h = live();
  // False on the first call means that planning is already finished, not that nothing was planned:
  // the three tiles are there.
  EXPECT_FALSE(method(h, "Plan").truthy());
  EXPECT_EQ(list_size(h, "Locations"), 3);
  EXPECT_EQ(game().sounds.size(), 1u);
  EXPECT_FALSE(method(h, "ApplyEffect").truthy());
  EXPECT_EQ(events, std::vector<std::string>({"start", "end"}));
  // The whole list is the current attack until the board is idle.
  method(h, "MarkBoard");
  EXPECT_TRUE(h->get("CurrentAttack").is_table());
  // Besides checking the tiles, this empties the board. The MarkBoard call below clears
  // CurrentAttack only because of that.
  EXPECT_EQ(strikes(), (std::vector<std::vector<Point>>{{{2, 2}, {3, 3}, {4, 4}}}));
  method(h, "MarkBoard");
  EXPECT_TRUE(h->get("CurrentAttack").is_nil());
  EXPECT_TRUE(marks.empty());
}

TEST_F(EnvironmentTest, OrderedStrikesInPlannedOrderOtherwiseAtRandom) {
  hazard->set("Ordered", Value(true));
  TableRef h = live();
  // The result of Plan is the loop's only condition. The tiles must be planned before ApplyEffect
  // can strike them.
  while (method(h, "Plan").truthy()) {
  }
  while (method(h, "ApplyEffect").truthy()) {
  }
  EXPECT_EQ(strikes(), (std::vector<std::vector<Point>>{{{2, 2}}, {{3, 3}}, {{4, 4}}}));

  // Set on the probe, this is read by the new hazard through its base.
  hazard->set("Ordered", Value(false));
  TableRef r = live();
  while (method(r, "Plan").truthy()) {
  }
  host_->queue_int(2);  // the third of three, then the first of two
  host_->queue_int(0);
  while (method(r, "ApplyEffect").truthy()) {
  }
  EXPECT_EQ(strikes(), (std::vector<std::vector<Point>>{{{4, 4}}, {{2, 2}}, {{3, 3}}}));
}

TEST_F(EnvironmentTest, APlannedTileIsStruckEvenWithAMechOnIt) {
  TableRef h = live();
  while (method(h, "Plan").truthy()) {
  }
  // The mech arrives after the planning, so the plan could not take it into account.
  host::standin::Unit* mech = battle().add_mech("PunchMech", {3, 3});
  while (method(h, "ApplyEffect").truthy()) {
  }
  // ApplyEffect only hands the damage to the board; it must be played before the health is read.
  play();
  EXPECT_EQ(mech->health, 1);
}

TEST_F(EnvironmentTest, MarksFocusTheTileBeingStruckUntilTheBoardIsIdle) {
  TableRef h = live();
  while (method(h, "Plan").truthy()) {
  }
  method(h, "MarkBoard");
  EXPECT_EQ(marks, std::vector<std::string>({"Point(2,2)", "Point(3,3)", "Point(4,4)"}));
  // Index 1 of the three planned tiles is (3,3).
  host_->queue_int(1);
  method(h, "ApplyEffect");  // strikes (3,3): the effect waits on the board
  marks.clear();
  method(h, "MarkBoard");
  // The struck tile has left the planned ones and is no longer marked with them, though it remains
  // the current attack.
  EXPECT_EQ(marks, std::vector<std::string>({"Point(2,2)", "Point(4,4)"}));
  EXPECT_EQ(h->get("CurrentAttack"), Value(Point(3, 3)));
  play();
  method(h, "MarkBoard");  // still tiles left: the current attack stays
  EXPECT_EQ(h->get("CurrentAttack"), Value(Point(3, 3)));
  while (method(h, "ApplyEffect").truthy()) {
  }
  // With no tiles left and the effects played out, the next MarkBoard clears the current attack.
  play();
  method(h, "MarkBoard");
  EXPECT_TRUE(h->get("CurrentAttack").is_nil());
}

TEST_F(EnvironmentTest, NoTilesMeansNoSoundNoMarksNoStrikes) {
  // The list must be emptied before live(), while the hazard has not yet selected its tiles.
  targets.clear();
  TableRef h = live();
  EXPECT_FALSE(method(h, "Plan").truthy());
  EXPECT_TRUE(game().sounds.empty());
  EXPECT_FALSE(method(h, "IsEffect").truthy());
}

// One tile with the WaterTarget setting it is tried under, and whether it may be hit.
struct TargetCase {
  const char* what;
  Point tile;
  bool water_target;
  bool valid;
};

TEST_F(EnvironmentTest, ValidTargetsAreOnTheBoardWithoutPodsBuildingsOrWater) {
  // The letters fill row 0 from x = 0: water, building, open ground, mountain. The pod goes on the
  // open tile at (2,0).
  battle().layout({"WB.M"});
  board().set_pod({2, 0});
  // The building, the pod and the tile off the board are tried with WaterTarget on, to show that
  // it opens up water and nothing else.
  const TargetCase cases[] = {
      {"water", {0, 0}, false, false},     {"water for a water hazard", {0, 0}, true, true},
      {"building", {1, 0}, true, false},   {"pod", {2, 0}, true, false},
      {"mountain", {3, 0}, false, true},   {"road", {5, 5}, false, true},
      {"off the board", {8, 0}, true, false},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    hazard->set("WaterTarget", Value(c.water_target));
    EXPECT_EQ(method(hazard, "IsValidTarget", {Value(c.tile)}).truthy(), c.valid);
  }
  // The base class holds no WaterTarget: it never hits water.
  EXPECT_FALSE(method(Value(w_.global_table("Environment")), "IsValidTarget", {Value(Point(0, 0))}).truthy());
}

TEST_F(EnvironmentTest, QuartersAreTheValidTilesOfFourBlocks) {
  Value q = method(Value(w_.global_table("Environment")), "GetQuarters");
  ASSERT_TRUE(q.is_table());
  ASSERT_EQ(q.table()->length(), 4);
  // The blocks cover x and y from 1 to 6 in squares of three by three, and y runs fastest within a
  // block. The outer edge of the board belongs to none of them.
  EXPECT_EQ(points(q.table()->get(1)),
            std::vector<Point>({{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
  EXPECT_EQ(points(q.table()->get(2)).front(), Point(1, 4));
  EXPECT_EQ(points(q.table()->get(3)).front(), Point(4, 1));
  EXPECT_EQ(points(q.table()->get(4)).back(), Point(6, 6));

  // With the 36 inner tiles built over, the four lists are still returned, but empty, so a caller
  // must allow for an empty quarter.
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y) board().set_building({x, y});
  q = method(hazard, "GetQuarters");
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(points(q.table()->get(i)).empty());
}

// The draws come in a fixed order: direction, first tile, second tile, swap. A tile draw is an
// index into the valid positions 2 to 5 of the edge, so 1 gives column 3.
TEST_F(EnvironmentTest, EndpointsLieOnFacingEdges) {
  // Vertical: first from row 7, second from row 0 in another column, swapped on the last draw.
  host_->queue_bool(false);
  host_->queue_int(1);  // (3,7)
  host_->queue_int(1);  // of (2,0),(4,0),(5,0): (4,0)
  host_->queue_bool(true);
  EXPECT_EQ(points(method(hazard, "FindEndpoints")), std::vector<Point>({{4, 0}, {3, 7}}));
  // Horizontal: right edge to left edge, never swapped.
  host_->queue_bool(true);
  host_->queue_int(0);
  // Here the first tile's row stays among the candidates: index 3 of rows 2, 3, 4 and 5 is row 5.
  // The true queued after it leaves the pair unswapped.
  host_->queue_int(3);
  host_->queue_bool(true);
  EXPECT_EQ(points(method(hazard, "FindEndpoints")), std::vector<Point>({{7, 2}, {0, 5}}));
}

TEST_F(EnvironmentTest, EndpointsFallBackWhenNoEdgeTileIsValid) {
  // Only positions 2 to 5 of the four edges are built over. The tiles nearer the corners stay
  // free, yet they are not used in place of the fixed pair.
  for (int i = 2; i <= 5; ++i)
    for (Point p : {Point(i, 0), Point(i, 7), Point(0, i), Point(7, i)}) board().set_building(p);
  EXPECT_EQ(points(method(hazard, "FindEndpoints")), std::vector<Point>({{4, 7}, {3, 0}}));
  EXPECT_EQ(points(method(hazard, "FindEndpoints", {Value(true)})), std::vector<Point>({{4, 7}, {3, 0}}));
}

TEST_F(EnvironmentTest, CrossingPathsDropTheirEdgeRuns) {
  // Column 6 is walled but for row 2, and (1,3) is a mountain: the way from
  // (7,4) to (0,3) runs up the right edge, along row 2 and down the left edge.
  for (int y = 0; y < 8; ++y)
    if (y != 2) board().set_mountain({6, y});
  board().set_mountain({1, 3});
  // Fixed endpoints replace the random ones, so the expected path depends on the terrain alone.
  hazard->set("FindEndpoints", Value(core::fn([](World&, Table&) {
    return core::make<Table>(std::initializer_list<Value>{Value(Point(7, 4)), Value(Point(0, 3))});
  })));
  std::vector<Point> path = points(method(hazard, "GetCrossingPath"));
  // The full way starts (7,4), (7,3), (7,2) and ends (0,2), (0,3). One tile is kept on each edge,
  // the one where the path leaves or reaches it.
  std::vector<Point> want{{7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}};
  EXPECT_EQ(path, want);
}

TEST_F(EnvironmentTest, ACrossingPathGivesUpWhenNoWayExists) {
  // A full column of mountains cuts the board in two, so no choice of path can join the endpoints.
  for (int y = 0; y < 8; ++y) board().set_mountain({4, y});
  int calls = 0;
  hazard->set("FindEndpoints", Value(core::fn([&calls](World&, Table&) {
    ++calls;
    return core::make<Table>(std::initializer_list<Value>{Value(Point(7, 4)), Value(Point(0, 3))});
  })));
  EXPECT_TRUE(points(method(hazard, "GetCrossingPath")).empty());
  // New endpoints are asked for on each try, and after 20 tries the result is an empty path and a
  // log line.
  EXPECT_EQ(calls, 20);
  EXPECT_TRUE(logged("GetCrossingPath: no path"));
}

TEST_F(EnvironmentTest, ACrossPathWalksToTheGoalOrStopsAtADeadEnd) {
  hazard->set("FindEndpoints", Value(core::fn([](World&, Table&) {
    return core::make<Table>(std::initializer_list<Value>{Value(Point(2, 7)), Value(Point(5, 0))});
  })));
  std::vector<Point> path = points(method(hazard, "GetCrossPath"));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), Point(2, 7));
  EXPECT_EQ(path.back(), Point(5, 0));
  for (size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].Manhattan(path[i - 1]), 1);
  // Greedy over an open board: the shortest walk.
  EXPECT_EQ(path.size(), 11u);

  // A pocket: the start's only way leads into a dead end.
  for (Point p : {Point(1, 7), Point(3, 7), Point(1, 6), Point(3, 6), Point(2, 5)}) board().set_building(p);
  // From (2,6) the only free neighbour is the start itself, so the walk ends there. The part
  // walked so far is returned, so a caller cannot take the last tile for the goal.
  EXPECT_EQ(points(method(hazard, "GetCrossPath")), std::vector<Point>({{2, 7}, {2, 6}}));
}

TEST_F(EnvironmentTest, FloodingAlternatesWaterAndDrainedRoad) {
  board().set_zone("flooding", {{1, 1}, {2, 1}});
  TableRef h = New(w_, TableRef(w_.global_table("Env_Flooding")));
  method(h, "Start");
  auto state = [&](Point p) {
    // Joins the terrain number and the custom tile name, so one comparison covers both. Tiles are
    // stored row by row, eight to a row: (2,1) is index 10.
    return std::to_string(board().GetTerrain(p)) + " " + board().flow().custom_tile[static_cast<size_t>(p.y * 8 + p.x)];
  };
  std::string water = std::to_string(host::TERRAIN_WATER) + " ";
  std::string road = std::to_string(host::TERRAIN_ROAD) + " flood_0.png";
  // Start alone has already flooded the zone, with no custom tile set.
  EXPECT_EQ(state({1, 1}), water);
  EXPECT_TRUE(method(h, "IsEffect").truthy());
  // One call covers the whole zone, so it returns false at once, although the change is only seen
  // after play().
  EXPECT_FALSE(method(h, "ApplyEffect").truthy());
  play();
  EXPECT_EQ(state({1, 1}), road);
  EXPECT_EQ(state({2, 1}), road);
  method(h, "ApplyEffect");
  play();
  // The second turn also clears the custom tile name, as the empty part after the number shows.
  EXPECT_EQ(state({2, 1}), water);
}

TEST_F(EnvironmentTest, TheBasesAndTheirGetters) {
  Table* env = w_.global_table("Environment");
  EXPECT_EQ(method(Value(env), "GetCombatName").to_string(), "ENVIRONMENT");
  EXPECT_TRUE(method(Value(env), "GetInQueue").truthy());
  EXPECT_FALSE(method(Value(w_.global_table("Env_Null")), "GetInQueue").truthy());
  // The board operations came after the class: no getters for them.
  EXPECT_TRUE(env->get("GetStart").is_function());
  EXPECT_TRUE(env->get("GetGetQuarters").is_nil());
  // The bare class has nothing to plan or strike, so a loop over either call ends at once.
  EXPECT_FALSE(method(Value(env), "Plan").truthy());
  EXPECT_FALSE(method(Value(env), "ApplyEffect").truthy());
  EXPECT_EQ(w_.global_table("Env_Flooding")->get("Zone").to_string(), "flooding");
}

}  // namespace
}  // namespace rules::testing
