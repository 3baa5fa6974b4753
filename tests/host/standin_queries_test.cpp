// What the enemy AI and the skills ask the stand-in host: tile marks, power,
// dangerous items, distances, and the unit queries read from pawn types.
#include <string>
#include <vector>

#include "core/table.h"
#include "host/constants.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::Value;

class StandinQueries : public BoardTest {
 protected:
  StandinQueries() {
    pawn_type("TestVek", {{"DefaultTeam", host::TEAM_ENEMY}});
    pawn_type("TestMech", {{"DefaultTeam", host::TEAM_PLAYER}});
  }
  // Goes through World::method with an interned name, the route a script call takes, so a test can
  // hold the answer against the direct C++ call.
  Value ask(const Value& self, std::string_view name, std::initializer_list<Value> args = {}) {
    return w.method(self, core::Str::intern(name), args);
  }
};

TEST_F(StandinQueries, MarksAnswerOnTheirTileOnlyAndOffTheBoardNothing) {
  spawning({2, 2});
  dangerous({3, 3});
  // One tile for each mark, one unmarked tile and two off the board. Both questions are put to
  // every tile, so a mark that leaked into the other query would show.
  for (Point p : {Point(2, 2), Point(3, 3), Point(4, 4), Point(-1, 2), Point(8, 0)}) {
    SCOPED_TRACE(p.GetString());
    EXPECT_EQ(board().IsSpawning(p), p == Point(2, 2));
    EXPECT_EQ(board().IsDangerous(p), p == Point(3, 3));
  }
  // The script names reach the same answers.
  EXPECT_EQ(ask(Value(&board()), "IsSpawning", {Value(Point(2, 2))}), Value(true));
  EXPECT_EQ(ask(Value(&board()), "IsDangerous", {Value(Point(2, 2))}), Value(false));
}

TEST_F(StandinQueries, APoweredBuildingStandsAndIsSwitchedOn) {
  // The string is row 0 and each letter's position is its x, so the three B tiles are (0,0), (1,0)
  // and (2,0). The next two lines take out one each, by health and by switch, which leaves (0,0)
  // as the only powered tile.
  layout({"BBB.M"});
  board().tile({1, 0})->health = 0;  // destroyed
  board().set_powered({2, 0}, false);
  struct Case {
    Point tile;
    bool powered;
  };
  const Case cases[] = {{{0, 0}, true}, {{1, 0}, false}, {{2, 0}, false}, {{3, 0}, false}, {{4, 0}, false},
                        {{-1, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile.GetString());
    EXPECT_EQ(board().IsPowered(c.tile), c.powered);
  }
  EXPECT_EQ(ask(Value(&board()), "IsPowered", {Value(Point(0, 0))}), Value(true));
}

TEST_F(StandinQueries, DangerousItemsAreThoseThatHurtOrFreeze) {
  struct Case {
    const char* item;
    bool dangerous;
  };
  const Case cases[] = {{"Item_Mine", true},         {"Freeze_Mine", true}, {"Item_Repair_Mine", false},
                        {"Supply_Drop", false},      {"", false},           {"No_Such_Item", false}};
  // Gives each item a tile of its own in row 1. The first, Item_Mine, lands on (0,1), which the
  // script call at the end asks about again.
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Point p{x++, 1};
    item(p, c.item);
    EXPECT_EQ(board().IsDangerousItem(w, p), c.dangerous);
  }
  EXPECT_FALSE(board().IsDangerousItem(w, {-1, -1}));
  EXPECT_EQ(ask(Value(&board()), "IsDangerousItem", {Value(Point(0, 1))}), Value(true));
}

TEST_F(StandinQueries, DistancesAreManhattanToTheNearestLivingUnitOrBuilding) {
  // 16 stands for "nothing found". It is larger than any distance between two tiles of the 8 by 8
  // board, which is at most 7 + 7 = 14, so callers can compare it like a real distance.
  EXPECT_EQ(board().no_distance(), 16);
  EXPECT_EQ(board().GetDistanceToPawn({3, 3}, host::TEAM_ENEMY), 16) << "nobody there";
  EXPECT_EQ(board().GetDistanceToBuilding({3, 3}), 16) << "no building";

  unit("TestVek", {6, 6});
  // From (3,3) this one is 2 away, the other enemy 3 + 3 = 6, and the mech below 1, so every team
  // filter has its own expected number.
  host::standin::Unit* near = unit("TestVek", {3, 1});
  unit("TestMech", {3, 4});
  // Empty strings skip rows: the B in the eighth string is tile (0,7), which is 3 + 4 = 7 from
  // (3,3).
  layout({"", "", "", "", "", "", "", "B"});
  EXPECT_EQ(board().GetDistanceToPawn({3, 3}, host::TEAM_ENEMY), 2);
  EXPECT_EQ(board().GetDistanceToPawn({3, 3}, host::TEAM_PLAYER), 1);
  EXPECT_EQ(board().GetDistanceToPawn({3, 3}, host::TEAM_ANY), 1);
  EXPECT_EQ(board().GetDistanceToBuilding({3, 3}), 7);
  // Only the flag changes and the unit keeps its tile, so the search itself must pass over it and
  // fall back to the enemy at (6,6).
  near->dead = true;
  EXPECT_EQ(board().GetDistanceToPawn({3, 3}, host::TEAM_ENEMY), 6) << "the dead are not counted";
  // A unit covering several tiles is as near as its nearest one.
  host::standin::Unit* big = unit("TestVek", {0, 3});
  // Extra spaces are offsets from the unit's own tile: {1, 0} on a unit at (0,3) covers (1,3), 2
  // away from (3,3). Read as a board tile, (1,0) would be 5 away and the answer would be 3.
  big->extra_spaces = {{1, 0}};
  EXPECT_EQ(board().GetDistanceToPawn({3, 3}, host::TEAM_ENEMY), 2);
  EXPECT_EQ(ask(Value(&board()), "GetDistanceToPawn", {Value(Point(3, 3)), Value(host::TEAM_ENEMY)}), Value(2));
  EXPECT_EQ(ask(Value(&board()), "GetDistanceToBuilding", {Value(Point(3, 3))}), Value(7));
}

TEST_F(StandinQueries, DistanceToBuildingIsTheNearestOfAllFromEveryTile) {
  // Buildings at the corners and edges, where a search that grows outward
  // from the tile must reach past the board's edge.
  layout({"B......B", "........", "........", "........", "........", "........", "........", "...B...."});
  // Repeats the B tiles of the layout by hand, so a change to one must be made in the other.
  std::vector<Point> buildings = {{0, 0}, {7, 0}, {3, 7}};
  // Runs from -1 to 8 to include the ring of tiles just outside the board, where distances still
  // count: (8,8) is 5 + 1 = 6 from the building at (3,7).
  for (int y = -1; y <= 8; ++y)
    for (int x = -1; x <= 8; ++x) {
      // The expected value comes from trying every building, independent of how the board
      // searches.
      int best = board().no_distance();
      for (Point b : buildings) best = std::min(best, Point(x, y).Manhattan(b));
      EXPECT_EQ(board().GetDistanceToBuilding({x, y}), best) << x << "," << y;
    }
}

TEST_F(StandinQueries, GetPawnSpaceGivesTheUnitsTileOrTheOffBoardTile) {
  host::standin::Unit* u = unit("TestVek", {5, 2});
  EXPECT_EQ(board().GetPawnSpace(u->id), Point(5, 2));
  EXPECT_EQ(board().GetPawnSpace(host::kNoUnit), host::kNoTile);
  // An id that no unit holds answers just like kNoUnit, without an error, so callers have to
  // compare with kNoTile before they use the tile.
  EXPECT_EQ(board().GetPawnSpace(999), host::kNoTile);
  EXPECT_EQ(ask(Value(&board()), "GetPawnSpace", {Value(u->id)}), Value(Point(5, 2)));
}

TEST_F(StandinQueries, UnitQueriesReadThePawnTypeThroughItsGetters) {
  pawn_type("TestSpecial", {{"DefaultTeam", host::TEAM_ENEMY},
                            {"Ranged", 1},
                            {"TempUnit", true},
                            {"NonGrid", true},
                            {"AvoidingMines", true},
                            {"ScoreDanger", -4}});
  // A type may compute a field in its own getter.
  core::TableRef computed = pawn_type("TestComputed", {{"DefaultTeam", host::TEAM_ENEMY}});
  // This type states no Ranged field, so a query that read the field directly instead of calling
  // the getter would miss the 1.
  computed->set("GetRanged", Value(core::fn([](core::World&, Table&) { return 1; }, "TestComputed.GetRanged")));
  host::standin::Unit* plain = unit("TestVek", {1, 1});
  host::standin::Unit* special = unit("TestSpecial", {2, 2});
  host::standin::Unit* calc = unit("TestComputed", {3, 3});

  EXPECT_FALSE(plain->IsRanged());
  EXPECT_FALSE(plain->IsTempUnit());
  EXPECT_FALSE(plain->IsNonGridStructure());
  EXPECT_FALSE(plain->IsAvoidingMines());
  // The danger score of a type that states no ScoreDanger. The special type's -4 replaces it
  // rather than being added to it.
  EXPECT_EQ(plain->GetDangerScore(), -10);
  EXPECT_TRUE(special->IsRanged());
  EXPECT_TRUE(special->IsTempUnit());
  EXPECT_TRUE(special->IsNonGridStructure());
  EXPECT_TRUE(special->IsAvoidingMines());
  EXPECT_EQ(special->GetDangerScore(), -4);
  EXPECT_TRUE(calc->IsRanged());

  const Value s(special);
  EXPECT_EQ(ask(s, "IsRanged"), Value(true));
  EXPECT_EQ(ask(s, "IsTempUnit"), Value(true));
  EXPECT_EQ(ask(s, "IsNonGridStructure"), Value(true));
  EXPECT_EQ(ask(s, "IsAvoidingMines"), Value(true));
  EXPECT_EQ(ask(s, "GetDangerScore"), Value(-4));
}

TEST_F(StandinQueries, CustomPositionScoreAsksThePawnTypeForTheTile) {
  core::TableRef picky = pawn_type("TestPicky", {{"DefaultTeam", host::TEAM_ENEMY}});
  // Weighs x by ten so that swapped coordinates show: (3,2) gives 32, while (2,3) would give 23.
  picky->set("GetPositionScore",
             Value(core::fn([](core::World&, Table&, Point p) { return p.x * 10.0 + p.y; }, "TestPicky.Score")));
  pawn_type("TestFixed", {{"DefaultTeam", host::TEAM_ENEMY}, {"PositionScore", 4}});
  host::standin::Unit* a = unit("TestPicky", {0, 0});
  host::standin::Unit* b = unit("TestFixed", {1, 0});
  host::standin::Unit* c = unit("TestVek", {2, 0});
  EXPECT_EQ(a->GetCustomPositionScore(w, {3, 2}), 32);
  EXPECT_EQ(b->GetCustomPositionScore(w, {3, 2}), 4) << "the generated getter gives the field";
  EXPECT_EQ(c->GetCustomPositionScore(w, {3, 2}), 0);
  // A unit can be without a record, so the query has to check for one before it calls the getter.
  c->record = nullptr;
  EXPECT_EQ(c->GetCustomPositionScore(w, {3, 2}), 0) << "no record, no opinion";
  EXPECT_EQ(ask(Value(a), "GetCustomPositionScore", {Value(Point(1, 5))}), Value(15));
}

TEST_F(StandinQueries, IsAbilityNamesThePilotsSkills) {
  host::standin::Unit* u = mech("TestMech", {1, 1});
  EXPECT_FALSE(u->IsAbility("Web_Vek"));
  // The skills are set on this one unit, not on its pawn type, and a name must be in the list to
  // match.
  u->abilities = {"Web_Vek", "Adjacent_Heal"};
  EXPECT_TRUE(u->IsAbility("Adjacent_Heal"));
  EXPECT_FALSE(u->IsAbility("Mass_Repair"));
  EXPECT_EQ(ask(Value(u), "IsAbility", {Value("Web_Vek")}), Value(true));
}

}  // namespace
}  // namespace rules::testing
