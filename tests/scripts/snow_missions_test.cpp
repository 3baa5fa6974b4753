// The snow island's missions, the ice storm in both its modes and the
// freeze tank, played on the stand-in board.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/scripts/grass_snow_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;

class SnowMission : public GrassSnowMissionTest {
 protected:
  std::vector<Point> locations(const TableRef& h) {
    std::vector<Point> out;
    if (const core::Table* t = h->get("Locations").table())
      for (const Value& v : t->list()) out.push_back(v.point());
    return out;
  }
  static std::vector<Point> square(Point c) {
    return {c,
            c + Point(0, -1),
            c + Point(1, -1),
            c + Point(1, 0),
            c + Point(1, 1),
            c + Point(0, 1),
            c + Point(-1, 1),
            c + Point(-1, 0),
            c + Point(-1, -1)};
  }
  host::standin::Unit* pawn(int id) { return board().unit(id); }
};

// ---- Ice storm ----------------------------------------------------------------

TEST_F(SnowMission, TheStormUsesEachCentreOnceInFourTurnsAndFreezesItsSquare) {
  const std::vector<Point> centres{{3, 2}, {3, 5}, {2, 3}, {5, 3}};
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    new_battle(seed);
    std::vector<host::standin::Unit*> everyone;
    for (Point p : all_tiles()) everyone.push_back(unit("Scorpion1", p));
    TableRef h = hazard("Env_SnowStorm");
    EXPECT_FALSE(op(h, "IsEffect").truthy());
    std::vector<Point> used;
    for (int turn = 0; turn < 4; ++turn) {
      EXPECT_FALSE(op(h, "Plan").truthy());  // all at once
      Point c = h->get("LastLoc").point();
      used.push_back(c);
      std::vector<Point> sq = square(c);
      EXPECT_EQ(locations(h), sq);
      for (Point p : sq) {
        EXPECT_FALSE(board().IsEdge(p)) << p.GetString();
        EXPECT_EQ(board().spawn_block(p), host::BLOCKED_TEMP);
      }
      mark(h);
      EXPECT_EQ(marked().size(), 9u);
      EXPECT_EQ(mark_at(c)->tooltip, "ice_storm");
      EXPECT_FALSE(op(h, "ApplyEffect").truthy());
      ASSERT_EQ(board().pending_effects().size(), 1u);
      const auto& fx = *board().pending_effects()[0];
      EXPECT_EQ(fx.iOwner, host::ENV_EFFECT);
      EXPECT_EQ(fx.effect.index(1)->text,
                "Board:SetWeather(5,1," + (c - Point(1, 1)).GetString() + ",Point(3,3),2)");
      play();
      for (auto* u : everyone) {
        bool in = std::find(sq.begin(), sq.end(), u->space) != sq.end();
        if (in) { EXPECT_TRUE(u->frozen) << u->space.GetString(); }
        EXPECT_EQ(u->health, u->max_health);
        u->frozen = false;
      }
      EXPECT_TRUE(locations(h).empty());
    }
    std::vector<Point> sorted_used = used, sorted_centres = centres;
    auto by_xy = [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(sorted_used.begin(), sorted_used.end(), by_xy);
    std::sort(sorted_centres.begin(), sorted_centres.end(), by_xy);
    EXPECT_EQ(sorted_used, sorted_centres);
    // A new cycle starts with all four again.
    op(h, "Plan");
    EXPECT_EQ(h->get("Options").table()->length(), 3);
  }
}

TEST_F(SnowMission, TheAcidStormSparesBuildingsBesideItsCentreButNotOnIt) {
  host_->queue_int(0);  // the first centre, (3,2)
  board().set_building({3, 2}, 2);
  board().set_building({4, 2}, 2);
  auto* vek = unit("Scorpion1", {2, 2});
  TableRef h = New(w, TableRef(w.global_table("Env_SnowStorm")));
  h->set("Acid", Value(true));
  op(h, "Start");
  op(h, "Plan");
  std::vector<Point> tiles = locations(h);
  EXPECT_EQ(tiles.front(), Point(3, 2));
  EXPECT_EQ(std::count(tiles.begin(), tiles.end(), Point(4, 2)), 0);
  EXPECT_EQ(tiles.size(), 8u);
  mark(h);
  EXPECT_EQ(mark_at({4, 2}), nullptr);
  op(h, "ApplyEffect");
  EXPECT_EQ(board().pending_effects()[0]->effect.index(1)->text, "Board:SetWeather(5,2,Point(2,1),Point(3,3),2)");
  play();
  EXPECT_EQ(board().tile({3, 2})->health, 1);
  EXPECT_EQ(board().tile({4, 2})->health, 2);
  EXPECT_EQ(vek->health, vek->max_health - 1);
  EXPECT_TRUE(vek->acid);
  EXPECT_FALSE(vek->frozen);
}

TEST_F(SnowMission, TheStormMissionStopsTheWeatherAndNamesItsHazard) {
  TableRef m = make("Mission_SnowStorm");
  EXPECT_EQ(m->get("Environment"), Value("Env_SnowStorm"));
  op(m, "BaseStart");
  EXPECT_EQ(m->get("LiveEnvironment").table()->base(), w.global_table("Env_SnowStorm"));
}

// ---- Robot factories ------------------------------------------------------------

class FactoryMission : public SnowMission {
 protected:
  TableRef start() {
    TableRef m = make("Mission_Factory");
    op(m, "StartMission");
    factories = points(m->get("Criticals"));
    EXPECT_EQ(factories.size(), 2u);
    return m;
  }
  static std::vector<Point> points(const Value& v) {
    std::vector<Point> out;
    if (const core::Table* t = v.table())
      for (const Value& p : t->list()) out.push_back(p.point());
    return out;
  }
  // The launch the spawning step handed over: the factory it left from.
  std::optional<Point> launched_from() {
    for (const auto& fx : board().pending_effects())
      if (fx->piOrigin != host::kNoTile) return fx->piOrigin;
    return std::nullopt;
  }
  std::vector<Point> factories;
};

TEST_F(FactoryMission, FactoriesTakeTurnsAndADamagedOneLeavesTheLaunchToTheOther) {
  TableRef m = start();
  for (int turn : {0, 1}) {
    phase(turn, host::TEAM_ENEMY);
    op(m, "UpdateSpawning");
    EXPECT_EQ(launched_from(), factories[static_cast<size_t>(turn)]) << turn;
    board().take_effects();
  }
  board().flow().damaged[static_cast<size_t>(factories[0].y * 8 + factories[0].x)] = 1;
  for (int turn : {0, 1, 2}) {
    phase(turn, host::TEAM_ENEMY);
    op(m, "UpdateSpawning");
    EXPECT_EQ(launched_from(), factories[1]) << turn;
    board().take_effects();
  }
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Factory_Objective 1/2"});
  board().flow().damaged[static_cast<size_t>(factories[1].y * 8 + factories[1].x)] = 1;
  op(m, "UpdateSpawning");
  EXPECT_EQ(launched_from(), std::nullopt);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Factory_Objective 0/2"});
}

TEST_F(FactoryMission, OnTheFinalTurnTheVekComeButNoRobot) {
  TableRef m = start();
  phase(3, host::TEAM_ENEMY);
  ASSERT_TRUE(op(m, "IsFinalTurn").truthy());
  op(m, "UpdateSpawning");
  EXPECT_EQ(launched_from(), std::nullopt);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Factory_Objective 2/2"});
}

TEST_F(FactoryMission, ALandedRobotSitsOutThePlayersTurnAndWakesAtTheNextEnemyPhase) {
  TableRef m = start();
  phase(1, host::TEAM_ENEMY);
  op(m, "UpdateSpawning");
  std::vector<Point> landing = points(m->get("NewPoints"));
  ASSERT_EQ(landing.size(), 1u);
  EXPECT_LE(landing[0].Manhattan(factories[1]), 3);
  EXPECT_FALSE(board().IsEdge(landing[0]));
  play();
  host::Unit* robot = board().GetPawn(landing[0]);
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->GetType().rfind("Snow", 0), 0u);
  op(m, "UpdateMission");
  EXPECT_EQ(ids(m, "NewPawns"), std::vector<int>{robot->GetId()});
  EXPECT_TRUE(points(m->get("NewPoints")).empty());
  EXPECT_FALSE(robot->IsPowered());
  phase(2, host::TEAM_PLAYER);
  op(m, "NextTurn");
  EXPECT_TRUE(game().sounds.empty());
  phase(2, host::TEAM_ENEMY);
  op(m, "NextTurn");
  EXPECT_EQ(game().sounds, std::vector<std::string>{"/enemy/shared/robot_power_on"});
  EXPECT_TRUE(robot->IsPowered());
  EXPECT_TRUE(ids(m, "NewPawns").empty());
}

// ---- Frozen mines ---------------------------------------------------------------

TEST_F(SnowMission, AFrozenMineFreezesTheUnitThatStepsOnIt) {
  TableRef m = make("Mission_FreezeMines");
  op(m, "StartMission");
  std::vector<Point> mines;
  for (Point p : all_tiles())
    if (board().GetItem(p) == "Freeze_Mine") mines.push_back(p);
  ASSERT_EQ(mines.size(), 8u);
  Point mine = mines.front();
  auto* vek = walk_onto(mine);
  EXPECT_EQ(vek->space, mine);
  EXPECT_TRUE(vek->frozen);
  EXPECT_EQ(vek->health, vek->max_health);
}

// ---- Robot defence ------------------------------------------------------------

TEST_F(SnowMission, RobotDefenceWithOneRobotLostEarnsHalf) {
  TableRef m = make("Mission_BotDefense");
  op(m, "StartMission");
  std::vector<int> bots = ids(m, "Bots");
  ASSERT_EQ(bots.size(), 2u);
  for (int id : bots) {
    ASSERT_TRUE(alive(id));
    EXPECT_EQ(pawn(id)->type, "Snowmine1");
    EXPECT_EQ(pawn(id)->team, host::TEAM_PLAYER);
  }
  EXPECT_EQ(lines(m).at(0).id, "Mission_BotDefense_Obj");
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_BotDefense_Obj 2/2"});
  pawn(bots[1])->Kill(true);
  auto line = lines(m).at(0);
  EXPECT_EQ(line.id, "Mission_BotDefense_Obj_InGame_Fail");
  EXPECT_EQ(line.lost, 1);
  EXPECT_EQ(line.status, host::OBJ_STANDARD);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_BotDefense_Obj_Post_Fail 1/2"});
  pawn(bots[0])->Kill(true);
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_FAILED);
  EXPECT_EQ(lines(m).at(0).lost, 2);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_BotDefense_Obj 0/2"});
}

// ---- Frozen buildings ---------------------------------------------------------

TEST_F(SnowMission, FiveThawedBuildingsCompleteTheLineADestroyedOneCountsWhenNoLongerFrozen) {
  const std::vector<Point> houses{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
  for (Point p : houses) board().set_building(p, 1);
  TableRef m = make("Mission_FreezeBldg");
  op(m, "StartMission");
  for (Point p : houses) EXPECT_TRUE(board().IsFrozen(p)) << p.GetString();
  EXPECT_EQ(op(m, "CountThawed").integer(), 0);
  // A hit melts the ice and leaves the building.
  host::standin::EffectPlayer player(w, board());
  for (int i = 0; i < 4; ++i) player.apply(host::SpaceDamage(houses[static_cast<size_t>(i)], 1).fields());
  EXPECT_EQ(lines(m).at(0).param1, "4");
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_STANDARD);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_FreezeBldg_Obj 0/1"});
  // Destroyed: the tile no longer reports frozen.
  player.apply(host::SpaceDamage(houses[4], host::DAMAGE_DEATH).fields());
  player.apply(host::SpaceDamage(houses[4], host::DAMAGE_DEATH).fields());
  EXPECT_FALSE(board().IsFrozen(houses[4]));
  EXPECT_EQ(lines(m).at(0).param1, "5");
  EXPECT_EQ(lines(m).at(0).id, "Mission_FreezeBldg_Obj_InGame");
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_COMPLETE);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_FreezeBldg_Obj 1/1"});
  host_->settings.large_font = true;
  EXPECT_EQ(lines(m).at(0).id, "Mission_FreezeBldg_Obj_InGame_Large");
}

// ---- Freezing the robots --------------------------------------------------------

TEST_F(SnowMission, FreezingTheRobotsJudgesTheDeadAndTheFrozen) {
  TableRef m = make("Mission_FreezeBots");
  op(m, "StartMission");
  std::vector<int> bots = ids(m, "Bots");
  ASSERT_EQ(bots.size(), 2u);
  for (int id : bots) {
    ASSERT_TRUE(alive(id));
    EXPECT_EQ(pawn(id)->team, host::TEAM_ENEMY);
  }
  EXPECT_EQ(board().GetPawns(host::TEAM_PLAYER).size(), 1u);  // the freeze tank
  EXPECT_EQ(op(m, "GetCompletedStatus"), Value("Freed"));
  EXPECT_EQ(lines(m).at(0).id, "Mission_FreezeBots_Obj_InGame_Both");

  struct Case {
    bool dead0, frozen0, dead1, frozen1;
    const char* line;
    int line_status;
    const char* result;
    const char* status;
  };
  const Case cases[] = {
      {false, true, false, true, "Mission_FreezeBots_Obj_InGame_Both", host::OBJ_COMPLETE, "Mission_FreezeBots_Obj 2/2",
       "Success"},
      {true, false, false, true, "Mission_FreezeBots_Obj_InGame_Remain", host::OBJ_COMPLETE,
       "Mission_FreezeBots_Obj_Post_Failed 1/2", "Dead"},
      {true, false, false, false, "Mission_FreezeBots_Obj_InGame_Remain", host::OBJ_STANDARD,
       "Mission_FreezeBots_Obj 0/2", "Dead"},
      {true, false, true, false, "Mission_FreezeBots_Obj_InGame_Both", host::OBJ_FAILED, "Mission_FreezeBots_Obj 0/2",
       "Failure"},
      {false, false, false, true, "Mission_FreezeBots_Obj_InGame_Both", host::OBJ_STANDARD,
       "Mission_FreezeBots_Obj_Post_Failed 1/2", "Freed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + std::string(" ") + c.status);
    for (int i = 0; i < 2; ++i) {
      auto* u = pawn(bots[static_cast<size_t>(i)]);
      u->dead = i == 0 ? c.dead0 : c.dead1;
      u->frozen = i == 0 ? c.frozen0 : c.frozen1;
    }
    auto line = lines(m).at(0);
    EXPECT_EQ(line.id, c.line);
    EXPECT_EQ(line.status, c.line_status);
    EXPECT_EQ(completed(m), std::vector<std::string>{c.result});
    EXPECT_EQ(op(m, "GetCompletedStatus"), Value(c.status));
  }
}

TEST_F(SnowMission, TheFreezeTankFreezesTheFirstThingOnItsLineWithoutHarm) {
  auto* tank = unit("Freeze_Tank", {2, 6});
  auto* first = unit("Scorpion1", {2, 3});
  auto* second = unit("Scorpion1", {2, 1});
  EXPECT_EQ(tank->team, host::TEAM_PLAYER);
  Value fx = w.method(w.global("Pinnacle_FreezeTank"), "GetSkillEffect", {Value(Point(2, 6)), Value(Point(2, 5))});
  ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
  host::standin::EffectPlayer(w, board()).play(*fx.as<host::SkillEffect>(), tank->id);
  EXPECT_TRUE(first->frozen);
  EXPECT_EQ(first->health, first->max_health);
  EXPECT_EQ(first->space, Point(2, 3));
  EXPECT_FALSE(second->frozen);
}

// ---- Reactivation -------------------------------------------------------------

TEST_F(SnowMission, OnUnfairThreeRobotsAndFiveVekStartFrozenOnTheRightAndThawTwoAPhase) {
  record_voices();
  host_->settings.difficulty = host::DIFF_UNFAIR;
  TableRef m = make("Mission_Reactivation");
  op(m, "StartMission");
  std::vector<int> frozen = ids(m, "Enemies");
  ASSERT_EQ(frozen.size(), 8u);
  EXPECT_EQ(m->get("VekCount"), Value(5));
  for (size_t i = 0; i < frozen.size(); ++i) {
    auto* u = pawn(frozen[i]);
    EXPECT_GE(u->space.x, 3);
    EXPECT_TRUE(u->frozen);
    EXPECT_EQ(u->type.rfind("Snow", 0) == 0, i < 3) << u->type;
  }
  EXPECT_EQ(op(m, "GetStartingPawns").integer(), 0);
  EXPECT_EQ(op(m, "GetSpawnCount").integer(), 0);

  auto thawed = [&] {
    int n = 0;
    for (int id : frozen) n += pawn(id)->frozen ? 0 : 1;
    return n;
  };
  phase(1, host::TEAM_PLAYER);
  op(m, "NextTurn");
  EXPECT_EQ(thawed(), 0);
  // A dead unit drawn is dropped without counting.
  pawn(frozen[0])->Kill(true);
  for (int turn = 1; turn <= 4; ++turn) {
    int before = thawed();
    phase(turn, host::TEAM_ENEMY);
    op(m, "NextTurn");
    EXPECT_LE(thawed() - before, 2);
  }
  EXPECT_EQ(thawed(), 7);  // every living unit, dead one still frozen
  EXPECT_EQ(ids(m, "Enemies").size(), 0u);
  ASSERT_FALSE(voices.empty());
  EXPECT_EQ(voices.front(), "Mission_Reactivation_Thawed");
}

TEST_F(SnowMission, ReactivationPlacesRobotsFirstWhenTilesRunShort) {
  // Columns 3 to 7 walled off but for four tiles.
  for (int x = 3; x <= 7; ++x)
    for (int y = 0; y <= 7; ++y)
      if (y != 0 || x > 6) board().set_mountain({x, y});
  TableRef m = make("Mission_Reactivation");
  op(m, "StartMission");
  std::vector<int> placed = ids(m, "Enemies");
  ASSERT_EQ(placed.size(), 4u);
  int robots = 0;
  for (int id : placed) robots += pawn(id)->type.rfind("Snow", 0) == 0 ? 1 : 0;
  EXPECT_EQ(robots, 3);
}

// ---- Stasis and snow battle -----------------------------------------------------

TEST_F(SnowMission, StasisRobotsAreFrozenAndCriticalAndAlphaFromTheThirdSector) {
  for (int sector : {1, 3, 4}) {
    SCOPED_TRACE(sector);
    new_battle();
    game().sector = sector;
    TableRef m = make("Mission_Stasis");
    op(m, "StartMission");
    std::vector<int> bots = ids(m, "Bots");
    ASSERT_EQ(bots.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      auto* u = pawn(bots[i]);
      EXPECT_TRUE(u->frozen);
      EXPECT_TRUE(u->IsMissionCritical());
      EXPECT_TRUE(u->space.x >= 3 && u->space.x <= 6 && u->space.y >= 1 && u->space.y <= 6);
      char tier = u->type.back();
      EXPECT_EQ(tier, sector > 2 || i == 1 ? '2' : '1') << u->type;
    }
  }
}

TEST_F(SnowMission, StasisWithoutTwoFreeTilesPlacesNoRobot) {
  for (int x = 3; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y)
      if (x != 3 || y != 1) board().set_mountain({x, y});
  TableRef m = make("Mission_Stasis");
  op(m, "StartMission");
  EXPECT_TRUE(logged("Didn't find locations for stasis bots"));
  EXPECT_TRUE(ids(m, "Bots").empty());
  EXPECT_TRUE(board().GetPawns(host::TEAM_ANY).empty());
}

TEST_F(SnowMission, TheSnowBattlePlacesThreeRobotsTheLastFrozen) {
  TableRef m = make("Mission_SnowBattle");
  op(m, "StartMission");
  std::vector<int> robots = board().GetPawns(host::TEAM_ENEMY);
  ASSERT_EQ(robots.size(), 3u);
  int frozen = 0;
  for (int id : robots) {
    EXPECT_EQ(pawn(id)->type.rfind("Snow", 0), 0u) << pawn(id)->type;
    frozen += pawn(id)->frozen ? 1 : 0;
  }
  EXPECT_EQ(frozen, 1);
  EXPECT_TRUE(pawn(robots.back())->frozen);
}

// ---- Whole missions -------------------------------------------------------------

TEST_F(SnowMission, EverySnowMissionPlaysToItsEndWithItsObjectivesInTheLog) {
  const WholeCase cases[] = {
      {"Mission_SnowBattle", "objectives:"},
      {"Mission_Stasis", "objectives:"},
      {"Mission_Reactivation", "objectives:"},
      {"Mission_BotDefense", "Mission_BotDefense_Obj"},
      {"Mission_FreezeBldg", "Mission_FreezeBldg_Obj_InGame"},
      {"Mission_FreezeBots", "Mission_FreezeBots_Obj_InGame"},
      {"Mission_SnowStorm", "ice_storm"},
      {"Mission_Factory", "Mission_Critical_InGame"},
      {"Mission_FreezeMines", "objectives:"},
  };
  expect_each_plays_to_its_end(cases, 3);
}

}  // namespace
}  // namespace rules::testing
