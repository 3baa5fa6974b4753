// The conveyor belts: laying the line and the random belts, retiring
// destroyed belts, and pushes played on the stand-in board.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/standin/runner/mission_runner.h"
#include "scripts/global.h"
#include "host/standin/script_reader.h"
#include "tests/scripts/island_missions_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using host::Point;

using Belt = std::pair<Point, int>;  // tile, push direction

// These are the host's direction numbers, and the same digit ends the names of a belt's pictures:
// a belt pushing R has arrow_1, conveyor1.png and Conveyor_1.
constexpr int U = host::DIR_UP, R = host::DIR_RIGHT, D = host::DIR_DOWN, L = host::DIR_LEFT;

// A hazard is made from its global class, and Start lays its belts into two parallel lists, Belts
// and BeltsDir. MarkBoard then draws them and drops the ones that are destroyed, and ApplyEffect
// hands the board one effect, which moves units only when play() runs it. The helpers follow these
// steps so that a test can stop between them, for instance to read the effect before it is played.
class Belts : public IslandMissionTest {
 public:
  // The instance is not started yet, so it has no belt lists until Start is called.
  TableRef hazard_of(std::string_view cls) { return New(w_, TableRef(w_.global_table(cls))); }
  Value op(const TableRef& h, std::string_view name, std::initializer_list<Value> args = {}) {
    return w_.method(Value(h), name, args);
  }
  // A belt line started along `path` in place of the crossing path.
  TableRef line(std::vector<Point> path) {
    TableRef h = hazard_of("Env_BeltLine");
    // The replacement is set on this one instance, so the class keeps its real path finding. The
    // path is captured by value because the function lives on in the returned table after this
    // call ends. It has to be in place before Start, which asks for the path.
    h->set("GetCrossingPath", Value(core::fn([path](core::World&, core::Table&) {
      TableRef t = core::new_table();
      for (Point p : path) t->push(Value(p));
      return t;
    })));
    op(h, "Start");
    return h;
  }
  // Entries with the same index belong together, and the extra ones of a longer list are ignored.
  // The order is that of the lists: for a line, the belt furthest downstream comes first.
  static std::vector<Belt> belts(const TableRef& h) {
    std::vector<Belt> out;
    std::vector<Value> tiles = items(h->get("Belts")), dirs = items(h->get("BeltsDir"));
    for (size_t i = 0; i < tiles.size() && i < dirs.size(); ++i) out.emplace_back(tiles[i].point(), dirs[i].integer());
    return out;
  }
  // The events of the one effect handed to the board, in short.
  std::vector<std::string> handed() {
    std::vector<std::string> out;
    // An ASSERT cannot be used in a function that returns a value, so the count is only expected
    // and the empty case is caught separately before back(). Reading leaves the effect pending, so
    // play() can still run it afterwards.
    EXPECT_EQ(board().pending_effects().size(), 1u);
    if (board().pending_effects().empty()) return out;
    const host::SkillEffect& fx = *board().pending_effects().back();
    EXPECT_EQ(fx.iOwner, host::ENV_EFFECT);
    for (const host::EffectEvent& e : fx.effect) {
      if (e.kind == host::EventKind::Sound) out.push_back("sound " + std::string(e.text.view()));
      else if (e.kind == host::EventKind::Delay) out.push_back("pause " + core::format_number(e.amount));
      else
        out.push_back("push " + e.tile().GetString() + " " + std::to_string(e.damage.iPush) + " " +
                      e.damage.sAnimation + " dmg " + std::to_string(e.damage.iDamage));
    }
    return out;
  }
  // The hazard acts, and the board plays what it handed over.
  void act(const TableRef& h) {
    EXPECT_FALSE(op(h, "ApplyEffect").truthy());
    play();
  }
  // One update of the hazard alone: the last marks cleared, MarkBoard.
  void update_hazard(const TableRef& h) {
    // Without this, marks from an earlier update could satisfy a check on the new one.
    board().flow().marks.clear();
    op(h, "MarkBoard");
  }
  bool alive_at(int id, Point p) {
    // The unit may have been taken off the board altogether, so the pointer is tested before it is
    // used.
    host::standin::Unit* u = board().unit(id);
    return u && !u->dead && u->space == p;
  }
};

// ---- the records ------------------------------------------------------------

TEST_F(Belts, TheMissionsAreAutoMissionsWithTheirHazardAndTheBeltsShareTheirBase) {
  for (auto [cls, env] : {std::pair{"Mission_Belt", "Env_BeltLine"}, std::pair{"Mission_BeltRandom", "Env_BeltRandom"}}) {
    SCOPED_TRACE(cls);
    TableRef m = make(cls);
    EXPECT_EQ(w_.global_table(cls)->base(), w_.global_table("Mission_Auto"));
    EXPECT_EQ(m->get("Environment"), Value(env));
    EXPECT_TRUE(m->get("InfiniteSpawn").truthy());
    EXPECT_EQ(method(m, "GetTurnLimit"), Value(4));
    std::vector<int> pool;
    for (const Value& b : items(m->get("BonusPool"))) pool.push_back(b.integer());
    EXPECT_EQ(pool, (std::vector<int>{6, 3, 4, 9, 8}));
    EXPECT_EQ(items(m->get("BonusObjs")).size(), 1u);
    EXPECT_EQ(w_.global_table(env)->base(), w_.global_table("Env_Belt"));
  }
  // A hazard that was never started still has to answer these queries without failing.
  TableRef h = hazard_of("Env_BeltLine");
  EXPECT_EQ(op(h, "GetCombatIcon"), Value("combat/tile_icon/tile_conveyor.png"));
  EXPECT_EQ(op(h, "GetCombatName"), Value("ENVIRONMENT"));
  EXPECT_TRUE(op(h, "IsEffect").truthy());
  EXPECT_FALSE(op(h, "Plan").truthy());
  // Before the start there is no belt list at all.
  EXPECT_TRUE(h->get("Belts").is_nil());
  EXPECT_FALSE(op(h, "IsBelt", {Value(Point(3, 3))}).truthy());
  EXPECT_EQ(op(h, "GetDir", {Value(Point(3, 3))}), Value(host::DIR_NONE));
}

TEST_F(Belts, ABeltMayLieOnWaterChasmOrCracksButNotOnPodsBuildingsOrMountains) {
  // Valid means only that a belt may be laid here. A belt laid on water passes this test and is
  // still retired straight after laying.
  board().SetTerrain({1, 1}, host::TERRAIN_WATER);
  board().SetTerrain({1, 2}, host::TERRAIN_HOLE);
  board().set_cracked({1, 3});
  board().set_pod({2, 1});
  board().set_building({2, 2});
  board().set_mountain({2, 3});
  TableRef h = hazard_of("Env_Belt");
  struct Case {
    Point tile;
    bool valid;
  } cases[] = {{{1, 1}, true}, {{1, 2}, true}, {{1, 3}, true}, {{4, 4}, true},
               {{2, 1}, false}, {{2, 2}, false}, {{2, 3}, false}, {{8, 3}, false}, {{-1, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(op(h, "IsValidTarget", {Value(c.tile)}).truthy(), c.valid) << c.tile.GetString();
}

// ---- the belt line ------------------------------------------------------------

TEST_F(Belts, ALineOfThreeCarriesEachUnitOneTileAndTheLastIntoTheAcidPool) {
  TableRef h = line({{2, 3}, {3, 3}, {4, 3}, {5, 3}});
  // Four path tiles give three belts, and the fourth tile becomes the pool. The list runs against
  // the flow: since the front belt pushes first, its tile is free when the unit behind arrives.
  EXPECT_EQ(belts(h), (std::vector<Belt>{{{4, 3}, R}, {{3, 3}, R}, {{2, 3}, R}}));
  EXPECT_TRUE(board().IsTerrain({5, 3}, host::TERRAIN_WATER));
  EXPECT_TRUE(board().IsAcid({5, 3}));
  int a = put("PunchMech", {2, 3})->id, b = put("Firefly1", {3, 3})->id, c = put("Scorpion1", {4, 3})->id;

  EXPECT_FALSE(op(h, "ApplyEffect").truthy());
  // Each of the three belts carries a unit, so each push is followed by a pause.
  EXPECT_EQ(handed(), v({"sound /props/conveyor_belt", "push Point(4,3) 1 Conveyor_1 dmg 0", "pause 0.2",
                         "push Point(3,3) 1 Conveyor_1 dmg 0", "pause 0.2", "push Point(2,3) 1 Conveyor_1 dmg 0",
                         "pause 0.2"}));
  play();
  EXPECT_TRUE(alive_at(a, {3, 3}));
  EXPECT_TRUE(alive_at(b, {4, 3}));
  EXPECT_TRUE(board().unit(c)->dead) << "pushed into the pool";
  // Full health shows that neither unit bumped into the one ahead, as they would if the belts
  // pushed from the rear.
  EXPECT_EQ(board().unit(a)->health, 3);
  EXPECT_EQ(board().unit(b)->health, 3);
  // A massive mech wades into the pool and comes out coated.
  act(h);
  EXPECT_TRUE(alive_at(a, {4, 3}));
  act(h);
  // The mech can enter (5,3) only because the two units pushed there before it no longer hold the
  // tile.
  EXPECT_TRUE(alive_at(a, {5, 3}));
  EXPECT_TRUE(board().unit(a)->acid);
}

TEST_F(Belts, EmptyBeltsPushWithoutPauses) {
  TableRef h = line({{2, 3}, {3, 3}, {4, 3}});
  op(h, "ApplyEffect");
  // A pause follows only a belt with a unit on it, so an empty line is pushed through without
  // waiting.
  EXPECT_EQ(handed(), v({"sound /props/conveyor_belt", "push Point(3,3) 1 Conveyor_1 dmg 0",
                         "push Point(2,3) 1 Conveyor_1 dmg 0"}));
}

TEST_F(Belts, AUnitThatCannotLeaveTheLineHoldsUpTheOneBehind) {
  // The line turns down into the pool at (3,5), where a flyer hovers: the
  // front unit bumps into it, and the one behind bumps into the front one.
  TableRef h = line({{1, 4}, {2, 4}, {3, 4}, {3, 5}});
  // A belt's direction is that of the next path tile: (3,4) leads to (3,5), so the front belt
  // pushes down while the others push right.
  EXPECT_EQ(belts(h), (std::vector<Belt>{{{3, 4}, D}, {{2, 4}, R}, {{1, 4}, R}}));
  int hover = put("Hornet1", {3, 5})->id;
  int front = put("Scorpion1", {3, 4})->id, back = put("Scorpion1", {2, 4})->id;
  act(h);
  EXPECT_TRUE(alive_at(front, {3, 4}));
  EXPECT_TRUE(alive_at(back, {2, 4}));
  // The front unit is hurt twice, once by bumping into the flyer and once by the unit bumping into
  // it from behind: 3 - 2 = 1. The rear unit bumps once and keeps 2.
  EXPECT_EQ(board().unit(front)->health, 1);
  EXPECT_EQ(board().unit(back)->health, 2);
  EXPECT_EQ(board().unit(hover)->health, board().unit(hover)->max_health - 1);
}

TEST_F(Belts, ACrackedBeltInTheMiddleIsRetiredAndTheOthersKeepTheirOrder) {
  TableRef h = line({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
  board().set_cracked({3, 2});
  int behind = put("Scorpion1", {2, 2})->id;
  int on_crack = put("Scorpion1", {3, 2})->id;
  // The crack was set on the board directly, so the hazard learns of it only when this update
  // checks its belts.
  update_hazard(h);
  // The belt at (2,2) keeps pushing right, now onto a tile that no longer carries anything on.
  EXPECT_EQ(belts(h), (std::vector<Belt>{{{4, 2}, R}, {{2, 2}, R}, {{1, 2}, R}}));
  EXPECT_EQ(board().GetTerrainIcon({3, 2}), "");
  EXPECT_EQ(board().GetCustomTile({3, 2}), "");
  EXPECT_EQ(board().GetTerrainIcon({2, 2}), "arrow_1");
  EXPECT_EQ(board().GetCustomTile({4, 2}), "conveyor1.png");
  EXPECT_EQ(mark({3, 2}).tooltip, "");
  EXPECT_EQ(mark({2, 2}).tooltip, "belt");
  act(h);
  // The unit on the dead belt stays; the one behind bumps into it.
  EXPECT_TRUE(alive_at(on_crack, {3, 2}));
  EXPECT_TRUE(alive_at(behind, {2, 2}));
  // One point is lost to the bump from behind; a push from its own dead belt would have moved this
  // unit instead.
  EXPECT_EQ(board().unit(on_crack)->health, 2);
}

TEST_F(Belts, ABeltLaidOnWaterIsRetiredAtOnceLeavingAGap) {
  board().SetTerrain({3, 6}, host::TERRAIN_WATER);
  // The wall on row 5 has its one gap at x = 3, and the tile below the gap is the water at (3,6),
  // so a path from top to bottom must use both.
  for (int x = 0; x < 8; ++x)
    if (x != 3) board().set_mountain({x, 5});  // the only way down crosses the water
  TableRef h = hazard_of("Env_BeltLine");
  // The queued answer picks the pair of edges; with the other pair, the line could run across
  // without touching the water.
  host_->queue_bool(false);  // top and bottom rows
  op(h, "Start");
  // The list is read right after Start with no MarkBoard in between, so the belt on the water must
  // already have been dropped by Start.
  std::vector<Belt> laid = belts(h);
  ASSERT_GE(laid.size(), 3u);
  bool on_water = false, across = false;
  for (const Belt& b : laid) {
    on_water |= b.first == Point(3, 6);
    across |= b.first == Point(3, 5);
  }
  EXPECT_FALSE(on_water);
  EXPECT_TRUE(across) << "the line runs through the gap above the water";
  EXPECT_EQ(board().GetTerrainIcon({3, 6}), "");
  EXPECT_EQ(board().GetCustomTile({3, 6}), "");
}

TEST_F(Belts, ALineRunsFromEdgeToOppositeEdgeEndingInAPool) {
  // The path is random, so the rules are checked on a dozen seeds, each with a new board.
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    new_board(seed);
    TableRef h = hazard_of("Env_BeltLine");
    op(h, "Start");
    std::vector<Belt> laid = belts(h);
    ASSERT_GE(laid.size(), 1u);
    // The first belt pushes into the pool; each later one at the belt before it.
    Point pool = laid[0].first + host::direction_vector(laid[0].second);
    EXPECT_TRUE(board().IsTerrain(pool, host::TERRAIN_WATER));
    EXPECT_TRUE(board().IsAcid(pool));
    EXPECT_TRUE(board().IsEdge(pool));
    // The last entry is the upstream end, where the line enters from the board's edge.
    EXPECT_TRUE(board().IsEdge(laid.back().first));
    for (size_t i = 1; i < laid.size(); ++i)
      EXPECT_EQ(laid[i].first + host::direction_vector(laid[i].second), laid[i - 1].first);
    for (const Belt& b : laid) {
      EXPECT_EQ(board().GetTerrainIcon(b.first), "arrow_" + std::to_string(b.second));
      EXPECT_EQ(board().GetCustomTile(b.first), "conveyor" + std::to_string(b.second) + ".png");
      EXPECT_EQ(op(h, "GetDir", {Value(b.first)}), Value(b.second));
    }
  }
}

// A crossing path too short for a belt and a pool lays nothing.
TEST_F(Belts, APathOfFewerThanTwoTilesLaysNothing) {
  // An empty path and a single tile are the two lengths that fail: one tile could only be a pool
  // with no belt leading to it, so (3,3) must remain a dry road.
  for (std::vector<Point> path : {std::vector<Point>{}, std::vector<Point>{{3, 3}}}) {
    SCOPED_TRACE(path.size());
    w_.clear_log();
    TableRef h = line(path);
    EXPECT_TRUE(belts(h).empty());
    EXPECT_EQ(board().GetTerrain({3, 3}), host::TERRAIN_ROAD);
    EXPECT_FALSE(board().IsAcid({3, 3}));
    EXPECT_TRUE(logged("no belt is laid"));
    // The hazard still acts without belts and hands over its sound alone.
    op(h, "ApplyEffect");
    EXPECT_EQ(handed(), v({"sound /props/conveyor_belt"}));
    // The effect was read but never played. Left pending, it would make two in the next round, and
    // handed() expects one.
    board().take_effects();
  }
}

TEST_F(Belts, BeltTilesAreClearedAndNoVekEverEmergesOnThem) {
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (y != 3) board().set_mountain({x, y});
  // Only two tiles stay free for a spawn: this one, and (0,3), which the belt path leaves out. The
  // path's last tile, (7,3), turns into the pool.
  board().SetTerrain({0, 0}, host::TERRAIN_ROAD);
  board().set_pod({4, 3});
  int gone = put("Scorpion1", {2, 3})->id;
  TableRef h = line({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
  EXPECT_EQ(board().unit(gone), nullptr);
  EXPECT_FALSE(board().IsPod({4, 3}));
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(board().spawn_block({x, 3}), host::BLOCKED_PERM) << x;

  TableRef m = make("Mission_Belt");
  spawner(m, {"Scorpion1"});
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    // Four are asked for but only two can be placed, so the spawner is pressed to use a belt tile
    // if the block ever failed.
    method(m, "SpawnPawns", {Value(4)});
    std::vector<std::string> out = waiting();
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, v({"Scorpion1 0,0", "Scorpion1 0,3"}));  // the only free tiles off the belts
    // The units emerge and are then removed, which frees both tiles for the next turn. The belts'
    // permanent block has to outlast this as well as the spawning.
    host::standin::EffectPlayer(w_, board()).emerge();
    for (Point p : {Point(0, 0), Point(0, 3)})
      if (at(p)) board().remove_unit(at(p)->id);
    for (int x = 1; x <= 6; ++x) EXPECT_EQ(board().spawn_block({x, 3}), host::BLOCKED_PERM) << x;
  }
}

// ---- the random belts -----------------------------------------------------------

TEST_F(Belts, ATwoTilePathPushingOffTheBoardIsReversed) {
  // Only (6,3) of the quarters is open; the path may leave it for (7,3).
  for (Point corner : {Point(1, 1), Point(1, 4), Point(4, 1), Point(4, 4)})
    for (int x = corner.x; x < corner.x + 3; ++x)
      for (int y = corner.y; y < corner.y + 3; ++y)
        if (Point(x, y) != Point(6, 3)) board().set_mountain({x, y});
  host_->queue_int(0);  // the start tile, (6,3)
  host_->queue_int(1);  // one more tile
  host_->queue_int(0);  // (7,3), the only neighbour open
  TableRef h = hazard_of("Env_BeltRandom");
  op(h, "Start");
  // The path went from (6,3) to (7,3), which would push units right and off the board. Turned
  // round, (7,3) pushes left onto (6,3), and that belt pushes on to (5,3).
  EXPECT_EQ(belts(h), (std::vector<Belt>{{{6, 3}, L}, {{7, 3}, L}}));
  // This tile was walled off above, and is opened so that the front unit has somewhere to go.
  board().SetTerrain({5, 3}, host::TERRAIN_ROAD);
  int a = put("Scorpion1", {7, 3})->id, b = put("Scorpion1", {6, 3})->id;
  act(h);
  EXPECT_TRUE(alive_at(b, {5, 3}));
  EXPECT_TRUE(alive_at(a, {6, 3}));
}

TEST_F(Belts, RandomBeltsNeverTouchAnotherLineAndNeverPushOffTheBoardOrIntoATakenTile) {
  int lines_seen = 0, singles = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    new_board(seed);
    host::standin::lay_out_battle(w_, battle());
    // No water: a belt retired on it would split its line in two.
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (board().IsTerrain({x, y}, host::TERRAIN_WATER)) board().SetTerrain({x, y}, host::TERRAIN_ROAD);
    TableRef h = hazard_of("Env_BeltRandom");
    op(h, "Start");
    std::vector<Belt> laid = belts(h);
    // Split the list into lines: a belt that does not push onto the belt
    // before it starts a new line (its downstream end).
    std::vector<std::vector<Belt>> lines;
    for (size_t i = 0; i < laid.size(); ++i) {
      // The test works because each line is stored downstream end first: a belt that feeds the
      // entry before it belongs to the same line.
      bool joins = i > 0 && laid[i].first + host::direction_vector(laid[i].second) == laid[i - 1].first;
      if (!joins) lines.emplace_back();
      lines.back().push_back(laid[i]);
    }
    EXPECT_LE(lines.size(), 4u);
    std::vector<Point> dests;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 3u);
      // Only the line's first entry pushes to a tile outside the line, so that is the one
      // destination to check.
      Point dest = lines[i][0].first + host::direction_vector(lines[i][0].second);
      EXPECT_TRUE(board().IsValid(dest)) << dest.GetString();
      if (lines[i].size() == 1) {
        ++singles;
        // The line's own destination is added only afterwards, so it is compared with those of
        // earlier lines and never with itself.
        EXPECT_EQ(std::count(dests.begin(), dests.end(), dest), 0) << "a one-tile belt into a taken tile";
      }
      dests.push_back(dest);
      for (size_t j = 0; j < lines.size(); ++j) {
        if (i == j) continue;
        // A distance of 1 means a shared side; lines that meet only at a corner are allowed.
        for (const Belt& x : lines[i])
          for (const Belt& y : lines[j]) EXPECT_NE(x.first.Manhattan(y.first), 1) << x.first.GetString();
      }
    }
    lines_seen += static_cast<int>(lines.size());
  }
  // These totals keep the checks above from passing on empty lists: more than one line for each
  // board on average, and at least one line of a single tile.
  EXPECT_GT(lines_seen, 40);
  EXPECT_GT(singles, 0);
}

// ---- saved state ------------------------------------------------------------------

TEST_F(Belts, TheBeltsAreSavedAndRestoredWithTheMission) {
  TableRef m = make("Mission_Belt");
  TableRef h = line({{2, 1}, {2, 2}, {2, 3}, {2, 4}});
  h->set("GetCrossingPath", Value());  // the test's stand-in path is no saved state
  m->set("LiveEnvironment", Value(h));
  std::string text = w_.call(w_.global("save_table"), {Value(m)}).to_string();
  // The saved text is only a table, so an assignment is put in front of it for the reader.
  std::optional<Value> saved = host::standin::read_save_text(w_, "GAME = " + text);
  ASSERT_TRUE(saved && saved->is_table());
  TableRef list = core::new_table();
  list->push(*saved);
  w_.call(w_.global("ReloadMissions"), {Value(list)});
  TableRef back(saved->table());
  TableRef live(back->get("LiveEnvironment").table());
  ASSERT_TRUE(live);
  // The reload has to tie the hazard to its class again, or the call below would find no methods
  // to run the belts with.
  EXPECT_EQ(live->base(), w_.global_table("Env_BeltLine"));
  EXPECT_EQ(belts(live), (std::vector<Belt>{{{2, 3}, D}, {{2, 2}, D}, {{2, 1}, D}}));
  int id = put("Scorpion1", {2, 1})->id;
  EXPECT_FALSE(method(back, "ApplyEnvironmentEffect").truthy());
  play();
  EXPECT_TRUE(alive_at(id, {2, 2}));
}

TEST_F(Belts, ASavedStateWithUnevenListsKeepsTheCommonLength) {
  TableRef h = line({{2, 5}, {3, 5}, {4, 5}, {5, 5}});
  board().take_effects();
  // One direction too few, and an entry that is no belt at all.
  h->get("BeltsDir").table()->remove(3);
  // The line had three belts. Now there are four tiles and two directions, so the first two pairs
  // stay, and the string falls behind the cut.
  h->get("Belts").table()->push(Value("Point(1,1)"));
  w_.clear_log();
  op(h, "ApplyEffect");
  EXPECT_EQ(handed(), v({"sound /props/conveyor_belt", "push Point(4,5) 1 Conveyor_1 dmg 0",
                         "push Point(3,5) 1 Conveyor_1 dmg 0"}));
  EXPECT_TRUE(logged("4 belt tiles but 2 directions; keeping the first 2"));
  // The stored list itself is shortened, not just the effect made from it.
  EXPECT_EQ(items(h->get("Belts")).size(), 2u);

  // With no list of directions, no tile can be paired, so all belts go. This time the check is
  // reached through MarkBoard.
  h->set("BeltsDir", Value(7));
  w_.clear_log();
  board().take_effects();
  op(h, "MarkBoard");
  EXPECT_TRUE(logged("BeltsDir is no list"));
  EXPECT_TRUE(belts(h).empty());

  TableRef odd = hazard_of("Env_Belt");
  TableRef tiles = core::new_table(), dirs = core::new_table();
  tiles->push(Value(Point(1, 1)));
  tiles->push(Value(Point(1, 2)));
  dirs->push(Value(9));
  dirs->push(Value(U));
  odd->set("Belts", Value(tiles));
  odd->set("BeltsDir", Value(dirs));
  op(odd, "CheckBelts");
  // Only the pair with the bad direction goes, from both lists at the same place, so the belt at
  // (1,2) keeps its own direction U.
  EXPECT_EQ(belts(odd), (std::vector<Belt>{{{1, 2}, U}}));
  EXPECT_TRUE(logged("dropping the belt Point(1,1) with direction 9"));
}

// ---- played whole -------------------------------------------------------------------

TEST_F(Belts, BothMissionsPlayToAnEndAndTheirBeltsCarryUnits) {
  for (const char* cls : {"Mission_Belt", "Mission_BeltRandom"}) {
    bool carried = false;
    // Whether a unit ever stands on a belt depends on the random play, so up to six seeds are
    // tried, and the first game that shows a carried unit ends the search.
    for (int seed = 1; seed <= 6 && !carried; ++seed) {
      SCOPED_TRACE(std::string(cls) + " seed " + std::to_string(seed));
      new_board(seed);
      w_.call(w_.global("startNewGame"), {});
      std::vector<std::string> out;
      Value m = w_.call(w_.global("CreateMission"), {Value(cls)});
      host::standin::MissionRunner runner(w_, battle(), m, "", [&out](const std::string& l) { out.push_back(l); });
      host::standin::MissionResult r = runner.play();
      EXPECT_TRUE(r.grid_down || !r.status.empty());
      bool icons = false, struck = false;
      for (const std::string& l : out) {
        icons |= l.find("terrain icons: Point(") != l.npos && l.find("arrow_") != l.npos;
        if (l == "  the hazard strikes") struck = true;
        // A push line right after the hazard struck is a belt's.
        if (struck && l.find(" is pushed from ") != l.npos) carried = true;
        // A new turn or a fired queued attack ends the stretch that belongs to the hazard, so
        // pushes by weapons after it are not counted for the belts.
        if (l.rfind("turn ", 0) == 0 || l.find("queued attack fires") != l.npos) struck = false;
      }
      // The belt icons have to show in each game played, while one carried unit across the seeds
      // is enough.
      EXPECT_TRUE(icons);
    }
    EXPECT_TRUE(carried) << cls;
  }
}

}  // namespace
}  // namespace rules::testing
