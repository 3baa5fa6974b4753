/*
 * Checks the smaller host values: point lists, directions, points, objectives and the named
 * constants. Most checks go through the fixture's world, calling constructors and methods by name
 * as a script does, then look at the C++ object or at the log. Plain C++ tests cover what needs no
 * world. A recurring rule is that bad input logs a message and yields a neutral value, while good
 * input leaves the log empty.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "host/constants.h"
#include "host/objective.h"
#include "host/point_list.h"
#include "host/point_script.h"
#include "tests/host/values_fixture.h"

namespace host {
namespace {

using core::Value;

// Returns a copy taken at the time of the call. The value must hold a PointList, since the cast is
// not checked.
std::vector<Point> points(const Value& v) { return v.as<PointList>()->points(); }

TEST_F(ValuesTest, PointListIndexAndEraseCountFromOne) {
  Value list = call("PointList", {});
  EXPECT_EQ(method(list, "empty"), Value(true));
  // The x of a tile equals its position in the list, so the results below show directly which
  // position was hit.
  for (int x = 1; x <= 4; ++x) method(list, "push_back", {Value(Point(x, 0))});
  EXPECT_EQ(method(list, "size"), Value(4));
  EXPECT_EQ(method(list, "index", {Value(1)}), Value(Point(1, 0)));
  EXPECT_EQ(method(list, "back"), Value(Point(4, 0)));
  method(list, "erase", {Value(2)});
  EXPECT_EQ(points(list), (std::vector<Point>{{1, 0}, {3, 0}, {4, 0}}));
  // After the first erase the list is (1,0), (3,0), (4,0), so position 3 now means (4,0). Later
  // entries move down by one.
  method(list, "erase", {Value(3)});
  EXPECT_EQ(points(list), (std::vector<Point>{{1, 0}, {3, 0}}));
  EXPECT_TRUE(w.log_lines().empty());
}

TEST_F(ValuesTest, PointListOutOfRangeLogsAndChangesNothing) {
  Value list = call("PointList", {});
  method(list, "push_back", {Value(Point(1, 1))});
  // With one entry the valid range is 1..1, so 0 and 2 are the nearest misses on either side.
  method(list, "erase", {Value(0)});
  method(list, "erase", {Value(2)});
  EXPECT_EQ(points(list), std::vector<Point>{Point(1, 1)});
  // A point list answers a bad position with kNoTile, which is still a Point, and not with nil as
  // the effect lists do.
  EXPECT_EQ(method(list, "index", {Value(5)}), Value(kNoTile));
  method(list, "push_back", {Value(3)});
  EXPECT_EQ(method(list, "size"), Value(1));
  EXPECT_TRUE(logged("PointList:erase: position 0 out of range 1..1"));
  EXPECT_TRUE(logged("PointList:index: position 5 out of range 1..1"));
  EXPECT_TRUE(logged("PointList:push_back: Point expected, got number"));
}

TEST(PointList, EraseInsideALoopRevisitsThePosition) {
  // The filters of two-click weapons erase and look at the same place again.
  PointList l{{1, 1}, {2, 2}, {2, 2}, {3, 3}};
  // The position advances only when nothing was erased, and the size is read again on each pass.
  // At i=2 the first (2,2) goes, the second slides into its place and goes too, then (3,3) is kept
  // and i=3 exceeds the size of 2.
  for (int i = 1; i <= l.size();) {
    if (l.index(i) == Point(2, 2))
      l.erase(i);
    else
      ++i;
  }
  EXPECT_EQ(l.points(), (std::vector<Point>{{1, 1}, {3, 3}}));
  EXPECT_EQ(PointList{}.back(), kNoTile);
}

TEST_F(ValuesTest, PointListFromATableOfPoints) {
  Value list = call("PointList", {list_of({Point(1, 2), Point(3, 4)})});
  EXPECT_EQ(points(list), (std::vector<Point>{{1, 2}, {3, 4}}));
}

struct DirectionCase {
  Point v;
  int dir;
};

class Direction : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(Direction, OfAVector) { EXPECT_EQ(GetDirection(GetParam().v), GetParam().dir); }

// The longer axis decides: (2,-1) is right and (1,-3) is up. On a tie the horizontal axis wins, so
// (1,1) is right and (-2,2) is left. The zero vector has no direction. The INT_MIN rows guard the
// comparison of lengths, because negating INT_MIN does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Values, Direction,
                         ::testing::Values(DirectionCase{{0, -1}, DIR_UP}, DirectionCase{{0, -5}, DIR_UP},
                                           DirectionCase{{3, 0}, DIR_RIGHT}, DirectionCase{{0, 2}, DIR_DOWN},
                                           DirectionCase{{-1, 0}, DIR_LEFT}, DirectionCase{{2, -1}, DIR_RIGHT},
                                           DirectionCase{{1, -3}, DIR_UP}, DirectionCase{{1, 1}, DIR_RIGHT},
                                           DirectionCase{{-2, 2}, DIR_LEFT}, DirectionCase{{0, 0}, DIR_NONE},
                                           DirectionCase{{INT_MIN, 0}, DIR_LEFT},
                                           DirectionCase{{INT_MIN, INT_MIN}, DIR_LEFT},
                                           DirectionCase{{0, INT_MIN}, DIR_UP}));

TEST_F(ValuesTest, GetDirectionAndPointFromScripts) {
  EXPECT_EQ(call("GetDirection", {Value(Point(0, 3))}), Value(DIR_DOWN));
  EXPECT_EQ(call("Point", {Value(2), Value(5)}), Value(Point(2, 5)));
  EXPECT_EQ(call("Point", {Value(Point(1, 7))}), Value(Point(1, 7)));
  EXPECT_EQ(call("Point", {Value("x")}), Value(kNoTile));
  EXPECT_TRUE(logged("Point: expected (x, y) or a Point"));
}

TEST_F(ValuesTest, PointFieldsAndOperationsByName) {
  bool found = false;
  Point p(3, 4);
  EXPECT_EQ(point_field(w, p, core::Str::intern("y"), found), Value(4));
  EXPECT_TRUE(found);
  // The flag is still true from reading y, so this proves that an unknown name clears it and does
  // not just leave it alone.
  point_field(w, p, core::Str::intern("z"), found);
  EXPECT_FALSE(found);
  // Writes into p itself, which becomes (6,4). The distance to (0,0) further down is therefore 6 +
  // 4 = 10.
  point_set_field(w, p, core::Str::intern("x"), Value(6), found);
  EXPECT_EQ(p, Point(6, 4));
  Value arg[] = {Value(Point(0, 0))};
  EXPECT_EQ(point_method(w, p, core::Str::intern("Manhattan"), arg, found), Value(10));
  EXPECT_EQ(point_method(w, p, core::Str::intern("GetString"), {}, found), Value("Point(6,4)"));
  point_method(w, p, core::Str::intern("Fly"), {}, found);
  EXPECT_FALSE(found);
}

TEST_F(ValuesTest, ObjectiveFormsAndFailed) {
  // With a single number, that number sets both what is earned and what could have been earned.
  Value short_form = call("Objective", {Value("Mission_Obj"), Value(2)});
  auto* o = short_form.as<Objective>();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->text, "Mission_Obj");
  EXPECT_EQ(o->rep, 2);
  EXPECT_EQ(o->potential, 2);
  EXPECT_EQ(o->category, REWARD_REP);

  Value with_potential = call("Objective", {Value("Mission_Bomb_Obj_Failed"), Value(1), Value(2)});
  EXPECT_EQ(field(with_potential, "rep"), Value(1));
  EXPECT_EQ(field(with_potential, "potential"), Value(2));

  // In the long form the numbers follow two text parameters, so rep is the fourth argument and
  // potential the fifth.
  Value long_form = call("Objective", {Value("Obj_Remain"), Value("3"), Value(""), Value(1), Value(2)});
  EXPECT_EQ(field(long_form, "param1"), Value("3"));
  EXPECT_EQ(field(long_form, "potential"), Value(2));

  // Changed from the default REWARD_REP first, so that a Failed() which reset the category would
  // be noticed.
  set_field(long_form, "category", REWARD_POWER);
  Value failed = method(long_form, "Failed");
  // Failed() must hand back a new object; changing the objective in place would wipe the rep
  // checked at the end.
  ASSERT_NE(failed.as<Objective>(), long_form.as<Objective>());
  EXPECT_EQ(field(failed, "rep"), Value(0));
  EXPECT_EQ(field(failed, "potential"), Value(2));
  EXPECT_EQ(field(failed, "category"), Value(REWARD_POWER));
  EXPECT_EQ(field(failed, "text"), Value("Obj_Remain"));
  EXPECT_EQ(field(long_form, "rep"), Value(1));  // the original keeps what it earned
  EXPECT_TRUE(w.log_lines().empty());
}

TEST_F(ValuesTest, ObjectiveWithoutValueLogsAndEarnsNothing) {
  Value o = call("Objective", {Value("Mission_Obj")});
  EXPECT_EQ(field(o, "rep"), Value(0));
  EXPECT_TRUE(logged("Objective: bad argument #2"));
}

// Values are collected per family, and insert() reports false on a repeat. Different families may
// share a number, as DIR_UP and REWARD_REP both do with 0.
TEST(Constants, DistinctWithinEachFamily) {
  std::map<std::string_view, std::set<int>> seen;
  for (const NamedConstant& c : named_constants()) {
    if (c.family == "DIR_RANGE_") continue;  // DIR_START/DIR_END alias members on purpose
    EXPECT_TRUE(seen[c.family].insert(c.value).second) << c.name << " repeats a value of " << c.family;
  }
}

TEST(Constants, ValuesOthersRelyOn) {
  EXPECT_EQ(DIR_UP, 0);
  EXPECT_EQ(DIR_RIGHT, 1);
  EXPECT_EQ(DIR_DOWN, 2);
  EXPECT_EQ(DIR_LEFT, 3);
  EXPECT_EQ(DIR_START, DIR_UP);
  EXPECT_EQ(DIR_END, DIR_LEFT);
  EXPECT_EQ(REWARD_REP, 0);
  EXPECT_EQ(REWARD_POWER, 1);
  EXPECT_EQ(REWARD_TECH, 2);
  EXPECT_EQ(SERIOUSLY_JUST_ONE, 1);
  EXPECT_EQ(EFFECT_CREATE, 1);  // "1 or EFFECT_CREATE" sets a status
  // The enemy AI's "damage above 0" test.
  EXPECT_GT(DAMAGE_DEATH, 0);
  // DAMAGE_ZERO needs its own handling: it is not above 0, yet unlike -2 it must not count as
  // healing, and it deals 0.
  EXPECT_FALSE(DAMAGE_ZERO > 0);
  EXPECT_FALSE(damage_heals(DAMAGE_ZERO));
  EXPECT_TRUE(damage_heals(-2));
  EXPECT_EQ(damage_dealt(DAMAGE_ZERO), 0);
  EXPECT_TRUE(damage_kills(DAMAGE_DEATH));
  // The animation flags are added together in effect scripts.
  EXPECT_EQ(ANIM_REVERSE & ANIM_DELAY, 0);
  // The "no change" terrain is no terrain kind.
  for (const NamedConstant& c : named_constants()) {
    if (c.family == "TERRAIN_") {
      // kTerrainKeep is the default of iTerrain, so a terrain kind with the same number could not
      // be told from leaving the tile as it is.
      EXPECT_NE(c.value, kTerrainKeep) << c.name;
    }
  }
}

TEST_F(ValuesTest, EveryConstantIsAGlobal) {
  for (const NamedConstant& c : named_constants()) EXPECT_EQ(constant(c.name), Value(c.value)) << c.name;
  // INT_MAX and the VEC_ points are checked by hand, apart from the loop over the table of named
  // integers.
  EXPECT_EQ(constant("INT_MAX"), Value(INT_MAX));
  EXPECT_EQ(constant("VEC_LEFT"), Value(Point(-1, 0)));
}

}  // namespace
}  // namespace host
