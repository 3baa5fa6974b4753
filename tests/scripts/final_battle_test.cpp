// The final battle: both phases and both hazards, played on the stand-in
// board.
#include <set>
#include <string>
#include <vector>

#include "host/constants.h"
#include "scripts/global.h"
#include "scripts/global/skill.h"
#include "tests/scripts/special_missions_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using host::Point;

class FinalBattle : public SpecialMissionTest {
 protected:
  TableRef hazard(std::string_view cls) {
    TableRef env = New(w_, TableRef(w_.global_table(cls)));
    method(env, "Start");
    return env;
  }
  std::vector<Point> plan(const TableRef& env) {
    std::vector<Point> out;
    for (const Value& v : items(method(env, "SelectSpaces"))) out.push_back(v.point());
    return out;
  }
  // The hazard's effect on one tile, played.
  void strike(const TableRef& env, Point tile) {
    Value fx = method(env, "GetAttackEffect", {Value(tile)});
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // with its own checks.
    ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
    board().AddEffect(*fx.as<host::SkillEffect>());
    play();
  }
  // The empty argument list makes IsBomb look at the whole board; with a tile as argument it
  // answers for that tile alone.
  bool bomb_on_board() { return w_.call(w_.global("IsBomb"), {}).truthy(); }
  // Sets the two fields directly, so no turn hook runs until the test calls one itself.
  void enemy_turn(int turn) {
    game().turn = turn;
    game().team_turn = host::TEAM_ENEMY;
  }
};

// ---- the volcano -------------------------------------------------------------

TEST_F(FinalBattle, VolcanoAlternatesLavaFlowsAndFireballs) {
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    host_->reseed(seed);
    // The mountain fills the four tiles from (0,0) to (1,1), and both possible starts, (2,1) and
    // (1,2), touch (1,1). The buildings stand two steps from a start, so a flow that ignored them
    // could run into one within its four tiles.
    battle().layout({"MM......", "MM..B...", "...B....", "..W.....", "........", "........", "........", "........"});
    TableRef env = hazard("Env_Volcano");
    EXPECT_EQ(items(env->get("LavaStart")).size(), 2u);
    std::vector<Point> flow = plan(env);  // phase 1: lava
    // Planning already moves Mode on: it reads 2 once lava is planned and 1 once fireballs are.
    // The strikes that follow run with the moved value.
    EXPECT_EQ(env->get("Mode").integer(), 2);
    ASSERT_GE(flow.size(), 1u);
    ASSERT_LE(flow.size(), 4u);
    EXPECT_TRUE(flow[0] == Point(2, 1) || flow[0] == Point(1, 2));
    // Starts at 1 because each tile is compared with the one before it; the first tile was checked
    // against the two starts above.
    for (size_t i = 1; i < flow.size(); ++i) {
      const Point step = flow[i] - flow[i - 1];
      EXPECT_TRUE(step == host::VEC_RIGHT || step == host::VEC_DOWN);
      EXPECT_FALSE(board().IsBuilding(flow[i]) || board().IsTerrain(flow[i], host::TERRAIN_MOUNTAIN));
    }
    // The lava must be played before the next plan, so that the fireballs are chosen on the
    // changed board.
    for (Point p : flow) strike(env, p);
    for (Point p : flow) EXPECT_TRUE(board().IsTerrain(p, host::TERRAIN_LAVA));

    std::vector<Point> balls = plan(env);  // phase 2: fireballs, one per quarter
    EXPECT_EQ(env->get("Mode").integer(), 1);
    EXPECT_LE(balls.size(), 4u);
    for (Point p : balls) {
      EXPECT_NE(p, Point(1, 1));
      EXPECT_FALSE(board().IsTerrain(p, host::TERRAIN_WATER));
    }
    // Two starts at first and one now: the lava plan and the fireball plan together used up a
    // single start.
    EXPECT_EQ(items(env->get("LavaStart")).size(), 1u);
    // Each seed needs an untouched board, as this one now holds lava. The old battle is ended
    // before it is replaced, and begin runs on the new one.
    battle_->end();
    battle_ = std::make_unique<host::standin::Battle>(w_);
    battle_->begin();
  }
}

TEST_F(FinalBattle, AFireballKillsAndBurnsItsTile) {
  TableRef env = hazard("Env_Volcano");
  // Mode 1 is the value left after fireballs are planned, so a strike without any plan gives a
  // fireball here; 2 would give lava.
  env->set("Mode", Value(1));
  auto* vek = battle().add("Scorpion1", {3, 3});
  ASSERT_NE(vek, nullptr);
  strike(env, {3, 3});
  EXPECT_TRUE(vek->dead);
  EXPECT_TRUE(board().IsFire({3, 3}));
}

// With no start tile left (a fifth planning, a longer battle, a saved state)
// the flow plans nothing and says so.
TEST_F(FinalBattle, AVolcanoWithNoLavaStartLeftPlansNothing) {
  TableRef env = hazard("Env_Volcano");
  env->set("LavaStart", Value(core::new_table()));
  EXPECT_TRUE(plan(env).empty());
  EXPECT_TRUE(logged("Env_Volcano: no lava start tile is left"));
}

// ---- phase one -----------------------------------------------------------------

TEST_F(FinalBattle, PylonsFallBeforeTheFirstTurnAndKillWhatStandsThere) {
  // One pylon tile is under the mech and the other is empty, so the test covers a landing on a
  // unit and one on open ground.
  board().set_zone("pylons", {{2, 0}, {3, 0}});
  TableRef m = make("Mission_Final");
  auto* mech = battle().add_mech("PunchMech", {2, 0});
  ASSERT_NE(mech, nullptr);
  // Turn 0 on the enemy side stands for the moment before the first turn, and must be set before
  // NextTurn reads it.
  enemy_turn(0);
  method(m, "NextTurn");
  play();
  EXPECT_TRUE(mech->dead);
  EXPECT_TRUE(board().IsBuilding({2, 0}));
  EXPECT_TRUE(board().IsBuilding({3, 0}));
}

TEST_F(FinalBattle, TheSupervolcanoMendsAndShedsItsIce) {
  TableRef m = make("Mission_Final");
  for (Point p : {Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)}) board().set_mountain(p, 2);
  hit({0, 0}, 1);
  EXPECT_TRUE(board().IsDamaged({0, 0}));
  // Damage and ice sit on different tiles of the mountain, and the single UpdateMission call has
  // to deal with both.
  board().set_frozen({1, 1});
  method(m, "UpdateMission");
  EXPECT_TRUE(board().IsTerrain({0, 0}, host::TERRAIN_MOUNTAIN));
  EXPECT_FALSE(board().IsFrozen({1, 1}));
}

TEST_F(FinalBattle, ABossEmergesInPhaseOneOnlyOnHardAndUnfair) {
  struct Case {
    int difficulty;
    bool boss;
  };
  for (Case c : {Case{host::DIFF_EASY, false}, Case{host::DIFF_NORMAL, false}, Case{host::DIFF_HARD, true},
                 Case{host::DIFF_UNFAIR, true}}) {
    SCOPED_TRACE(c.difficulty);
    host_->settings.difficulty = c.difficulty;
    // The board is shared by the four cases, so spawns pending from the Hard case are still there
    // for Unfair. Only growth since this count tells whether this mission added a boss.
    const size_t before = board().flow().pending.size();
    TableRef m = make("Mission_Final");
    // The class draws from its three bosses; any pawn type shows the draw.
    EXPECT_EQ(items(m->get("BossList")).size(), 3u);
    m->set("BossList", list_of({Value("Scorpion1")}));
    method(m, "StartMission");
    EXPECT_EQ(board().flow().pending.size() > before, c.boss);
  }
}

// ---- phase two and the bomb ----------------------------------------------------

TEST_F(FinalBattle, ABombLandsOnAFreeInnerTileAndEachLossAddsTwoTurns) {
  TableRef m = make("Mission_Final_Cave");
  // The inner square from (2,2) to (5,5) has 16 tiles. The mech, the spawn point and the building
  // each take one, which leaves 13 for the bomb.
  battle().add_mech("PunchMech", {3, 3});
  board().set_spawning({4, 4});
  board().set_building({2, 2}, 1);
  auto fx = core::make<host::SkillEffect>();
  method(m, "AddBomb", {Value(fx)});
  board().AddEffect(*fx);
  play();
  ASSERT_TRUE(bomb_on_board());
  // The bomb's tile is drawn, so the test finds it by pawn type among the player's units.
  Point at = host::kNoTile;
  for (int id : board().GetPawns(host::TEAM_PLAYER))
    if (board().GetPawn(id)->GetType() == "BigBomb") at = board().GetPawn(id)->GetSpace();
  EXPECT_TRUE(at.x >= 2 && at.x <= 5 && at.y >= 2 && at.y <= 5) << at.GetString();
  EXPECT_NE(at, Point(3, 3));
  EXPECT_NE(at, Point(4, 4));
  EXPECT_NE(at, Point(2, 2));

  update(m);  // the bomb stands: nothing
  EXPECT_EQ(m->get("TurnLimit"), Value(4));
  // Killing the bomb does not change the limit by itself; the next update notices the loss, adds
  // the turns and sends a new bomb, which lands in the play below.
  hit(at, host::DAMAGE_DEATH);
  update(m);
  EXPECT_EQ(m->get("TurnLimit"), Value(6));
  play();
  EXPECT_TRUE(bomb_on_board());
  // With the new bomb standing, a further update must not count the same loss again: 4 + 2 stays 6
  // until the second bomb dies, then becomes 8.
  update(m);
  EXPECT_EQ(m->get("TurnLimit"), Value(6));
  for (int id : board().GetPawns(host::TEAM_PLAYER))
    if (board().GetPawn(id)->GetType() == "BigBomb") hit(board().GetPawn(id)->GetSpace(), host::DAMAGE_DEATH);
  update(m);
  EXPECT_EQ(m->get("TurnLimit"), Value(8));
}

// A bomb dropped but not landed yet is not a lost bomb.
TEST_F(FinalBattle, ABombStillFallingAddsNoTurns) {
  TableRef m = make("Mission_Final_Cave");
  // No bomb is on the board, so this flag alone tells the update that one is on its way.
  m->set("BombPending", Value(true));
  update(m);
  EXPECT_EQ(m->get("TurnLimit"), Value(4));
  EXPECT_TRUE(board().IsBusy()) << "dropped again";
}

TEST_F(FinalBattle, TheCaveStartSendsTheMechsAndDropsTheBombOnItsTile) {
  // Four tiles for three mechs and one bomb: each tile must be used exactly once.
  board().set_zone("deployment", {{1, 2}, {2, 2}, {1, 4}, {2, 4}});
  board().set_zone("pylons", {{3, 3}});
  board().set_zone("mountain", {{3, 0}});
  std::vector<host::standin::Unit*> mechs;
  for (Point p : {Point(6, 1), Point(6, 3), Point(6, 5)}) mechs.push_back(battle().add_mech("PunchMech", p));
  host_->queue_int(1);  // no Vek on the bomb's tile
  TableRef m = make("Mission_Final_Cave");
  method(m, "StartMission");
  play();
  // The set needs an order for points, here by x and then y. Two units on one tile would collapse
  // into one entry, so a size of 4 shows that all four stand apart.
  std::set<Point, bool (*)(Point, Point)> tiles([](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  for (auto* u : mechs) tiles.insert(u->space);
  EXPECT_TRUE(bomb_on_board());
  for (int id : board().GetPawns(host::TEAM_PLAYER))
    if (board().GetPawn(id)->GetType() == "BigBomb") tiles.insert(board().GetPawn(id)->GetSpace());
  EXPECT_EQ(tiles.size(), 4u);
  for (Point p : tiles) EXPECT_TRUE(p.x >= 1 && p.x <= 2 && (p.y == 2 || p.y == 4)) << p.GetString();
  EXPECT_TRUE(board().IsBuilding({3, 3}));
}

TEST_F(FinalBattle, ACaveWithTooFewDeploymentTilesLeavesMechsWhereTheyStand) {
  // A single tile cannot hold the mech and the bomb. The mech keeps its place, yet the bomb must
  // still land.
  board().set_zone("deployment", {{1, 2}});
  auto* mech = battle().add_mech("PunchMech", {6, 1});
  TableRef m = make("Mission_Final_Cave");
  method(m, "StartMission");
  play();
  EXPECT_TRUE(logged("deployment zone has 1 tiles"));
  EXPECT_TRUE(logged("it stays where it stands"));
  EXPECT_EQ(mech->space, Point(6, 1));
  EXPECT_TRUE(bomb_on_board());
}

// ---- the cavern hazard -----------------------------------------------------------

TEST_F(FinalBattle, TheCavernCycleAimsAtMechsAndPoolsAndNeverAtTheBomb) {
  TableRef env = hazard("Env_Final");
  std::vector<Point> rocks = plan(env);  // phase 1, rock mode
  EXPECT_EQ(env->get("Phase"), Value(1));
  EXPECT_EQ(env->get("WaterTarget"), Value(true));
  EXPECT_LE(rocks.size(), 4u);

  auto* mech = battle().add_mech("PunchMech", {5, 5});
  std::vector<Point> under = plan(env);  // phase 2, lava mode: the mechs' tiles
  // Lava mode aims at mechs' tiles only, and with one mech on the board the plan is exactly one
  // tile.
  EXPECT_EQ(under, std::vector<Point>{Point(5, 5)});
  EXPECT_TRUE(board().IsDangerous({5, 5}));
  mech->space = Point(5, 6);  // a mech that moves away escapes
  // Plain road under the mech's new tile means that its survival depends on the strike alone.
  board().SetTerrain({5, 6}, host::TERRAIN_ROAD);
  strike(env, {5, 5});
  EXPECT_FALSE(mech->dead);
  // This tile is also the centre that the next plan builds its pool around, so the strike has to
  // come before it.
  EXPECT_TRUE(board().IsTerrain({5, 5}, host::TERRAIN_LAVA));

  // Phase 3 around the one inner lava tile: the centre and five more.
  board().AddPawn(w_, "BigBomb", Point(4, 4));
  std::vector<Point> pool = plan(env);
  EXPECT_EQ(env->get("Instant"), Value(true));
  ASSERT_FALSE(pool.empty());
  EXPECT_EQ(pool[0], Point(5, 5));
  // Six tiles, less the bomb's when the draw took it.
  EXPECT_GE(pool.size(), 5u);
  EXPECT_LE(pool.size(), 6u);
  for (Point p : pool) EXPECT_NE(p, Point(4, 4));

  std::vector<Point> path = plan(env);  // phase 4: across the board
  EXPECT_FALSE(path.empty());
  EXPECT_EQ(env->get("Phase"), Value(4));
  // A fifth plan wraps the phase from 4 back to 1.
  plan(env);
  EXPECT_EQ(env->get("Phase"), Value(1));
}

TEST_F(FinalBattle, IsBombAsksATileOrTheWholeBoard) {
  EXPECT_FALSE(bomb_on_board());
  board().AddPawn(w_, "BigBomb", Point(2, 5));
  EXPECT_TRUE(bomb_on_board());
  EXPECT_TRUE(w_.call(w_.global("IsBomb"), {Value(Point(2, 5))}).truthy());
  EXPECT_FALSE(w_.call(w_.global("IsBomb"), {Value(Point(2, 4))}).truthy());
}

}  // namespace
}  // namespace rules::testing
