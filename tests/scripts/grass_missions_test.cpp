// The grass island's missions, hazards, units and skills, played on the
// stand-in board: the hazards plan and strike through the effect player,
// the missions start, change phase and judge their objectives as the host
// calls them.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/scripts/grass_snow_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;

class GrassMission : public GrassSnowMissionTest {
 protected:
  // The plus of a centre, centre first.
  static std::vector<Point> plus(Point c) { return {c, c + Point(0, -1), c + Point(1, 0), c + Point(0, 1), c + Point(-1, 0)}; }
  // Entry 1 is the first, as script tables count from one. A hazard with no planned tiles gives
  // `kNoTile`, which callers tell apart with `IsValid`.
  Point centre(const TableRef& h) {
    const core::Table* t = h->get("Locations").table();
    return t && t->length() > 0 ? t->get(1).point() : host::kNoTile;
  }
  host::standin::Unit* at(Point p) { return board().unit_at(p); }
  // The result follows the scan order of `all_tiles`, x outermost and y within it, so expected
  // lists must be written column by column: (3,5), (3,6), (3,7), then (4,5).
  std::vector<Point> water_tiles() {
    std::vector<Point> out;
    for (Point p : all_tiles())
      if (board().IsTerrain(p, host::TERRAIN_WATER)) out.push_back(p);
    return out;
  }
  // The tiles that lines tell as flooded, once for each telling, in scan order.
  static std::vector<Point> told_floods(const std::vector<std::string>& lines) {
    // A line counts when it ends with the flood text, whatever stands before it. The result is
    // ordered by tile, not by when the line was logged, so it compares directly with
    // `water_tiles()` but proves nothing about the order of events.
    std::vector<Point> out;
    for (Point p : all_tiles()) {
      const std::string told = "the tile at " + p.GetString() + " floods";
      for (const std::string& l : lines)
        if (l.size() >= told.size() && l.compare(l.size() - told.size(), told.size(), told) == 0) out.push_back(p);
    }
    return out;
  }
  // Builds the skill's effect without playing it, so a test can look at the entries first and then
  // hand the effect to an `EffectPlayer`.
  core::Ref<host::SkillEffect> skill_effect(const char* skill, Point p1, Point p2) {
    Value fx = w.method(w.global(skill), "GetSkillEffect", {Value(p1), Value(p2)});
    EXPECT_NE(fx.as<host::SkillEffect>(), nullptr) << skill;
    return core::Ref<host::SkillEffect>(fx.as<host::SkillEffect>());
  }
};

// ---- Air strike -------------------------------------------------------------

TEST_F(GrassMission, TheAirStrikeKillsTheFiveTilesOfAFreePlusAndNeverTheOuterColumns) {
  // Each seed gets its own battle, so the rules are checked over several picks of the centre and
  // not just one.
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    new_battle(seed);
    board().set_building({4, 3});
    board().set_pod({5, 5});
    // Every tile except the building and the pod holds a unit, 62 in all, so who survives shows
    // the exact reach of the strike.
    std::vector<int> placed;
    for (Point p : all_tiles())
      if (!board().IsBuilding(p) && !board().IsPod(p)) placed.push_back(unit("Scorpion1", p)->id);
    TableRef h = hazard("Env_Airstrike");
    // The first `Plan` after the start answers true and the next one false. The centre is read
    // only after both, so it is the one the later hooks work with.
    EXPECT_TRUE(op(h, "Plan").truthy());
    EXPECT_FALSE(op(h, "Plan").truthy());
    Point c = centre(h);
    ASSERT_TRUE(board().IsValid(c));
    std::vector<Point> area = plus(c);
    for (Point p : area) {
      EXPECT_FALSE(board().IsBuilding(p) || board().IsPod(p)) << p.GetString();
      // The five planned tiles are closed to spawning only for the time being, unlike the rows of
      // the water tide, which expect `BLOCKED_PERM`.
      EXPECT_EQ(board().spawn_block(p), host::BLOCKED_TEMP) << p.GetString();
    }
    mark(h);
    std::vector<Point> shown = marked();
    EXPECT_EQ(shown.size(), 5u);
    for (Point p : area) EXPECT_NE(mark_at(p), nullptr) << p.GetString();
    EXPECT_EQ(mark_at(c)->tooltip, "air_strike");
    EXPECT_EQ(mark_at(c)->flag, host::EFFECT_DEADLY);

    EXPECT_FALSE(op(h, "ApplyEffect").truthy());
    // Applying the hazard only hands one effect to the board, owned by the environment. The units
    // are still unharmed here and die in `play()`.
    ASSERT_EQ(board().pending_effects().size(), 1u);
    EXPECT_EQ(board().pending_effects()[0]->iOwner, host::ENV_EFFECT);
    play();
    for (int id : placed) {
      // This counts on a dead unit still answering with the tile it died on; otherwise a struck
      // unit would not be found in the area.
      Point p = board().GetPawnSpace(id);
      bool struck = std::find(area.begin(), area.end(), p) != area.end();
      EXPECT_EQ(alive(id), !struck) << p.GetString();
      // Columns 0, 1 and 7 are never hit. As a plus reaches one tile to each side, its centre must
      // lie in columns 3 to 5.
      if (p.x <= 1 || p.x == 7) { EXPECT_TRUE(alive(id)) << p.GetString(); }
    }
  }
}

TEST_F(GrassMission, NoPlusFreeOfBuildingsMeansNoStrikeThatTurn) {
  // These six buildings spoil every possible plus. A centre in column 3, 4 or 5 always covers (4,
  // y) of its own row, and rows 0 and 7 would push an arm off the board.
  for (int y = 1; y <= 6; ++y) board().set_building({4, y});
  TableRef h = hazard("Env_Airstrike");
  EXPECT_FALSE(op(h, "Plan").truthy());
  EXPECT_FALSE(op(h, "IsEffect").truthy());
  EXPECT_TRUE(game().sounds.empty());
  for (Point p : all_tiles()) EXPECT_EQ(board().spawn_block(p), 0) << p.GetString();
  // The next planning tries again.
  board().set_building({4, 6}, 0);
  board().SetTerrain({4, 6}, host::TERRAIN_ROAD);
  EXPECT_TRUE(op(h, "Plan").truthy());
  // Only (4, 6) was freed, so the centre must be (3, 6) or (5, 6). A centre on (4, 6) itself would
  // still cover the building at (4, 5).
  EXPECT_EQ(centre(h).y, 6);
}

TEST_F(GrassMission, TheAirStrikeMissionNamesItsHazardAndPlaysIt) {
  TableRef m = make("Mission_Airstrike");
  EXPECT_EQ(m->get("Environment"), Value("Env_Airstrike"));
  op(m, "BaseStart");
  TableRef live(m->get("LiveEnvironment").table());
  ASSERT_TRUE(live);
  // The live hazard is a new table based on the class, not the class table itself, so what a
  // battle writes to it stays out of the class.
  EXPECT_EQ(live->base(), w.global_table("Env_Airstrike"));
}

// ---- Artillery support ------------------------------------------------------

TEST_F(GrassMission, TheArtilleryShellsHitTheTileAndTheOneBehindWithoutPush) {
  auto* near = unit("Scorpion1", {2, 3});
  auto* behind = unit("Scorpion1", {2, 2});
  auto* beside = unit("Scorpion1", {3, 3});
  // The shot goes from (2, 5) up to (2, 3), so the tile behind the target is (2, 2). Both take 2
  // damage, while the neighbour at (3, 3) shows that nothing spreads sideways.
  host::standin::EffectPlayer(w, board()).play(*skill_effect("Archive_ArtShot", {2, 5}, {2, 3}));
  EXPECT_EQ(near->health, near->max_health - 2);
  EXPECT_EQ(behind->health, behind->max_health - 2);
  EXPECT_EQ(beside->health, beside->max_health);
  EXPECT_EQ(near->space, Point(2, 3));
  EXPECT_EQ(behind->space, Point(2, 2));
}

TEST_F(GrassMission, AnArtilleryShellAimedAtTheEdgeLandsAloneOnTheBoard) {
  auto* edge = unit("Scorpion1", {2, 0});
  auto fx = skill_effect("Archive_ArtShot", {2, 5}, {2, 0});
  // The second shell is still listed although its tile, (2, -1), is off the board. `index` counts
  // from one, so `index(2)` is that last entry, and its path is hidden.
  ASSERT_EQ(fx->effect.size(), 2);
  EXPECT_FALSE(board().IsValid(fx->effect.index(2)->tile()));
  EXPECT_TRUE(fx->effect.index(2)->damage.bHidePath);
  host::standin::EffectPlayer(w, board()).play(*fx);
  EXPECT_EQ(edge->health, edge->max_health - 2);
}

TEST_F(GrassMission, TheArtilleryMissionKeepsItsUnitAndFailsWhenItDies) {
  TableRef m = make("Mission_Artillery");
  op(m, "StartMission");
  int id = m->get("ArtilleryId").integer();
  ASSERT_TRUE(alive(id));
  EXPECT_EQ(board().unit(id)->type, "ArchiveArtillery");
  EXPECT_EQ(board().unit(id)->team, host::TEAM_PLAYER);
  EXPECT_EQ(lines(m).at(0).id, "Mission_Artillery_Obj");
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_STANDARD);
  // The line on screen stays at standard while the unit lives, yet the completed form already
  // counts 1 of 1: protecting is judged by the state at the moment of asking.
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Artillery_Obj 1/1"});
  board().unit(id)->Kill(true);
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_FAILED);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Artillery_Obj 0/1"});
}

// ---- Dam --------------------------------------------------------------------

TEST_F(GrassMission, TheFallenDamFloodsTheTwoColumnsBelowItOnce) {
  // Must come before the hooks that speak, as it replaces the global they call with one that
  // records into `voices`.
  record_voices();
  board().set_zone("dam", {{3, 5}});
  TableRef m = make("Mission_Dam");
  op(m, "StartMission");
  int dam = m->get("Dam").integer();
  ASSERT_TRUE(alive(dam));
  EXPECT_EQ(m->get("DamPos"), Value(Point(3, 5)));
  // The zone names just one tile, (3, 5), but the dam also covers (4, 5), and both are water from
  // the start.
  EXPECT_EQ(water_tiles(), (std::vector<Point>{{3, 5}, {4, 5}}));
  EXPECT_EQ(board().unit_at({4, 5}), board().unit(dam));  // two tiles wide
  EXPECT_TRUE(op(m, "IsEndBlocked").truthy());
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_STANDARD);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Dam_Obj 0/1"});

  phase(3, host::TEAM_PLAYER);
  op(m, "NextTurn");
  EXPECT_EQ(voices, std::vector<std::string>{"Mission_Dam_Reminder"});

  // With the dam standing an update queues nothing. Only the first update after its death queues
  // the flood.
  op(m, "UpdateMission");
  EXPECT_TRUE(board().pending_effects().empty());
  board().unit(dam)->Kill(true);
  op(m, "UpdateMission");
  ASSERT_EQ(board().pending_effects().size(), 1u);
  EXPECT_EQ(board().pending_effects()[0]->iOwner, -1);
  play();
  // The water runs from the dam's two tiles down to the board's edge, adding rows 6 and 7 in
  // columns 3 and 4.
  EXPECT_EQ(water_tiles(), (std::vector<Point>{{3, 5}, {3, 6}, {3, 7}, {4, 5}, {4, 6}, {4, 7}}));
  EXPECT_TRUE(m->get("Flooded").truthy());
  // Updates keep coming after the flood, so `Flooded` has to hold back a second one. The end of
  // the mission is no longer blocked either.
  op(m, "UpdateMission");
  EXPECT_TRUE(board().pending_effects().empty());
  EXPECT_FALSE(op(m, "IsEndBlocked").truthy());
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_COMPLETE);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Dam_Obj 1/1"});
}

TEST_F(GrassMission, ADamMapWithoutADamTileFloodsNothingAndLogsIt) {
  TableRef m = make("Mission_Dam");
  op(m, "StartMission");
  EXPECT_TRUE(logged("no \"dam\" tile"));
  EXPECT_TRUE(water_tiles().empty());
  op(m, "UpdateMission");
  EXPECT_TRUE(board().pending_effects().empty());
  EXPECT_FALSE(m->get("Flooded").truthy());
  // The end must not wait for a dam that was never placed, or the mission could not finish.
  EXPECT_FALSE(op(m, "IsEndBlocked").truthy());
  // No dam was destroyed: the objective is not won by default.
  EXPECT_EQ(lines(m).at(0).status, host::OBJ_FAILED);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Dam_Obj 0/1"});
}

// ---- Satellite launch ---------------------------------------------------------

class SatelliteMission : public GrassMission {
 protected:
  // The zone is set before `StartMission`, which picks the silos from it.
  TableRef start(std::vector<Point> zone) {
    board().set_zone("satellite", std::move(zone));
    TableRef m = make("Mission_Satellite");
    op(m, "StartMission");
    return m;
  }
  std::vector<int> statuses(const TableRef& m) {
    std::vector<int> out;
    for (const auto& l : lines(m)) out.push_back(l.status);
    return out;
  }
  // The rocket's own attack, as the host fires it: instant list now, the
  // queued list at its next attack.
  void launch(int id) {
    // The rocket's tile is read first and serves as both ends of the skill. The same id goes to
    // both calls, so the queued part is played for the rocket that launched.
    Point p = board().GetPawnSpace(id);
    host::standin::EffectPlayer player(w, board());
    player.play(*skill_effect("Rocket_Launch", p, p), id);
    player.play_queued(id);
  }
};

TEST_F(SatelliteMission, TwoRocketsStandOnSilosApartAndTheirLinesFollowThem) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    new_battle(seed);
    TableRef m = start({{1, 1}, {2, 1}, {2, 2}, {5, 5}, {6, 6}});
    std::vector<int> r = ids(m, "Satellites");
    ASSERT_EQ(r.size(), 2u);
    ASSERT_TRUE(alive(r[0]) && alive(r[1]));
    Point a = board().GetPawnSpace(r[0]), b = board().GetPawnSpace(r[1]);
    // The rockets may not touch, not even diagonally. (1, 1) with (2, 2) differs by one on both
    // axes and is refused, while (1, 1) with (5, 5) is fine.
    EXPECT_TRUE(std::abs(a.x - b.x) > 1 || std::abs(a.y - b.y) > 1);
    for (Point p : {a, b}) {
      EXPECT_TRUE(board().IsTerrain(p, host::TERRAIN_ROAD));
      // Custom tiles are stored row by row, eight to a row, so (6, 6) is entry 6 * 8 + 6 = 54.
      EXPECT_EQ(board().flow().custom_tile[static_cast<size_t>(p.y * 8 + p.x)], "square_missilesilo.png");
    }
    EXPECT_EQ(statuses(m), (std::vector<int>{host::OBJ_STANDARD, host::OBJ_STANDARD}));
    EXPECT_EQ(lines(m).at(0).id, "Mission_Satellite_Obj_First");
    // Switched off until their enemy phases: rocket 1 on turn 1, rocket 2 on turn 3.
    for (int turn = 0; turn <= 3; ++turn) {
      phase(turn, host::TEAM_ENEMY);
      op(m, "NextTurn");
      // Turn 2 changes nothing: the first rocket stays on and the second is still off.
      EXPECT_EQ(board().unit(r[0])->IsPowered(), turn >= 1) << turn;
      EXPECT_EQ(board().unit(r[1])->IsPowered(), turn >= 3) << turn;
    }
  }
}

TEST_F(SatelliteMission, ALaunchKillsEveryNeighbourAndTheRocketFliesAway) {
  TableRef m = start({{2, 2}, {6, 6}});
  std::vector<int> r = ids(m, "Satellites");
  // Taken before the launch, because the rocket leaves the board and its tile is needed afterwards
  // for the neighbours and the silo picture.
  Point p = board().GetPawnSpace(r[0]);
  std::vector<int> around;
  // Mechs and Vek alternate around the rocket, so the blast is shown to spare neither side.
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir)
    around.push_back(unit(dir % 2 ? "PunchMech" : "Scorpion1", p + host::direction_vector(dir))->id);
  launch(r[0]);
  for (int id : around) EXPECT_FALSE(alive(id));
  // The script numbers rockets from one, so 1 means `r[0]`. A launched rocket is gone but not
  // destroyed, and this difference is what makes its line complete instead of failed.
  EXPECT_TRUE(op(m, "IsGone", {Value(1)}).truthy());
  EXPECT_FALSE(op(m, "IsDestroyed", {Value(1)}).truthy());
  EXPECT_EQ(board().flow().custom_tile[static_cast<size_t>(p.y * 8 + p.x)], "square_missilesilo2.png");
  EXPECT_EQ(statuses(m), (std::vector<int>{host::OBJ_COMPLETE, host::OBJ_STANDARD}));
}

TEST_F(SatelliteMission, ARocketLostBeforeItsTurnIsNeverSwitchedOnAndHalfTheRewardIsLost) {
  TableRef m = start({{1, 1}, {6, 6}});
  std::vector<int> r = ids(m, "Satellites");
  board().unit(r[0])->Kill(true);
  phase(1, host::TEAM_ENEMY);
  op(m, "NextTurn");
  // The recorded sounds add up over the battle. None after turn 1 and exactly one after turn 3
  // means that only the second rocket was ever switched on.
  EXPECT_TRUE(game().sounds.empty());
  phase(3, host::TEAM_ENEMY);
  op(m, "NextTurn");
  EXPECT_EQ(game().sounds, std::vector<std::string>{"/ui/battle/buff_armor"});
  launch(r[1]);
  EXPECT_EQ(statuses(m), (std::vector<int>{host::OBJ_FAILED, host::OBJ_COMPLETE}));
  EXPECT_EQ(op(m, "GetSavedCount").integer(), 1);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Satellite_Obj_Damaged 1/2"});
}

TEST_F(SatelliteMission, RocketsThatCouldNotBePlacedAreLostNotLaunched) {
  struct Case {
    std::vector<Point> zone;
    const char* log;
    std::vector<int> statuses;
  };
  // A single tile places no rocket at all. Two tiles that touch diagonally take the first rocket
  // and leave no room for the second.
  const Case cases[] = {
      {{{3, 3}}, "ERROR NO VALID SPACE", {host::OBJ_FAILED, host::OBJ_FAILED}},
      {{{3, 3}, {4, 4}}, "ERROR NO VALID SECOND SPACE", {host::OBJ_STANDARD, host::OBJ_FAILED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    new_battle();
    // Cleared for each case, so the message found below comes from this start and not from the
    // case before.
    w.clear_log();
    TableRef m = start(c.zone);
    EXPECT_TRUE(logged(c.log));
    // A rocket without a place keeps its entry as -1, so the list still has two and the numbering
    // holds.
    EXPECT_EQ(ids(m, "Satellites").at(1), -1);
    EXPECT_EQ(statuses(m), c.statuses);
    EXPECT_EQ(op(m, "GetSavedCount").integer(), 0);
    EXPECT_TRUE(op(m, "IsDestroyed", {Value(2)}).truthy());
    // Both cases earn 0 of 2. In the second case the first rocket stands unharmed, but a rocket
    // counts only once it has launched.
    EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Satellite_Obj 0/2"});
  }
}

// ---- Old tanks ----------------------------------------------------------------

TEST_F(GrassMission, OneTankLostBeforeTurnThreeTheOtherJoinsAndHalfIsEarned) {
  record_voices();
  board().set_zone("satellite", {{1, 1}, {6, 6}});
  TableRef m = make("Mission_Tanks");
  op(m, "StartMission");
  std::vector<int> t = ids(m, "Tanks");
  ASSERT_EQ(t.size(), 2u);
  ASSERT_TRUE(alive(t[0]) && alive(t[1]));
  // Until turn 3 the tanks are switched off and neutral. Both must change together when they join,
  // as checked again below.
  for (int id : t) {
    EXPECT_FALSE(board().unit(id)->IsPowered());
    EXPECT_TRUE(board().unit(id)->IsNeutral());
  }
  board().unit(t[0])->Kill(true);
  phase(2, host::TEAM_PLAYER);
  op(m, "NextTurn");
  EXPECT_TRUE(game().sounds.empty());
  phase(3, host::TEAM_PLAYER);
  op(m, "NextTurn");
  EXPECT_EQ(game().sounds, std::vector<std::string>{"/enemy/shared/robot_power_on"});
  // With one tank lost, the voice event is the one for a partial activation.
  EXPECT_EQ(voices, std::vector<std::string>{"Mission_Tanks_PartialActivated"});
  EXPECT_TRUE(board().unit(t[1])->IsPowered());
  EXPECT_FALSE(board().unit(t[1])->IsNeutral());
  auto line = lines(m).at(0);
  EXPECT_EQ(line.id, "Mission_Tanks_Obj_InGame");
  // The line carries the number of tanks still there as its parameter and the number lost beside
  // it, here 1 and 1.
  EXPECT_EQ(line.param1, "1");
  EXPECT_EQ(line.lost, 1);
  EXPECT_EQ(line.status, host::OBJ_STANDARD);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Tanks_Obj_Damaged 1/2"});
}

TEST_F(GrassMission, TanksThatCouldNotBePlacedAreKeptAsMinusOneAndCountAsLost) {
  struct Case {
    std::vector<Point> zone;
    int placed;
    std::string result;
  };
  // The same two zones as for the rockets, but a tank counts by surviving. One placed tank
  // therefore already earns 1 of 2, where one waiting rocket earns nothing.
  const Case cases[] = {
      {{{3, 3}}, 0, "Mission_Tanks_Obj 0/2"},
      {{{3, 3}, {4, 4}}, 1, "Mission_Tanks_Obj_Damaged 1/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placed);
    new_battle();
    board().set_zone("satellite", c.zone);
    TableRef m = make("Mission_Tanks");
    op(m, "StartMission");
    std::vector<int> t = ids(m, "Tanks");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], -1);
    EXPECT_EQ(t[0] != -1, c.placed == 1);
    EXPECT_EQ(op(m, "CountTanks").integer(), c.placed);
    auto line = lines(m).at(0);
    EXPECT_EQ(line.param1, std::to_string(c.placed));
    // Lost is counted against the full two, so tanks never placed are included: 0 placed gives 2
    // lost and a failed line, 1 placed gives 1 lost and an open one.
    EXPECT_EQ(line.lost, 2 - c.placed);
    EXPECT_EQ(line.status, c.placed == 0 ? host::OBJ_FAILED : host::OBJ_STANDARD);
    EXPECT_EQ(completed(m), std::vector<std::string>{c.result});
    phase(3, host::TEAM_PLAYER);
    op(m, "NextTurn");  // no unit for -1: nothing breaks
  }
}

// ---- Mines --------------------------------------------------------------------

TEST_F(GrassMission, TheMineFieldKillsTheVekThatWalksInAndKeepsTwoKindsAway) {
  TableRef m = make("Mission_Mines");
  op(m, "StartMission");
  std::vector<Point> mines;
  for (Point p : all_tiles())
    if (board().GetItem(p) == "Item_Mine") mines.push_back(p);
  ASSERT_EQ(mines.size(), 8u);
  // Mines keep off the outer ring. This also leaves room for `walk_onto`, which sets its Vek down
  // one tile to the left.
  for (Point p : mines) EXPECT_TRUE(p.x >= 1 && p.x <= 6 && p.y >= 1 && p.y <= 6) << p.GetString();
  const core::Table* counts = op(m, "GetSpawner").table()->get("pawn_counts").table();
  ASSERT_NE(counts, nullptr);
  // Both kinds already have a count above zero in the spawner although none has been spawned yet.
  EXPECT_GT(counts->get("Jelly_Explode").integer(), 0);
  EXPECT_GT(counts->get("Dung").integer(), 0);
  // Spawn counts: one Vek more at the start and on the smaller turn entry.
  EXPECT_EQ(op(m, "GetStartingPawns").integer(),
            op(make("Mission_Infinite"), "GetStartingPawns").integer() + 1);
  Value per_turn = op(m, "GetSpawnsPerTurn");
  ASSERT_TRUE(per_turn.is_table());
  EXPECT_EQ(per_turn.table()->get(1), Value(3));
  EXPECT_EQ(per_turn.table()->get(2), Value(3));

  Point mine = mines.front();
  auto* vek = walk_onto(mine);
  EXPECT_TRUE(vek->dead);
  // The mine is used up by the kill, so the tile holds no item afterwards.
  EXPECT_EQ(board().GetItem(mine), "");
}

// ---- Tides --------------------------------------------------------------------

TEST_F(GrassMission, TheWaterTideTakesARowEachPlanningAndABuildingSheltersItsColumn) {
  layout({"........",
          "..B.....",
          ".....MW.",
          "........"});
  auto* wader = unit("Scorpion1", {0, 2});
  TableRef h = hazard("Env_Tides");
  // Starting the hazard already plans row 1. The whole row is closed to spawning, even the
  // building's tile, which is not marked.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(board().spawn_block({x, 1}), host::BLOCKED_PERM);
  mark(h);
  EXPECT_EQ(marked(), (std::vector<Point>{{0, 1}, {1, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}));
  EXPECT_EQ(mark_at({0, 1})->tooltip, "high_tide");
  EXPECT_EQ(mark_at({0, 1})->flag, 0);

  EXPECT_FALSE(op(h, "Plan").truthy());
  EXPECT_EQ(h->get("Index"), Value(2));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(board().spawn_block({x, 2}), host::BLOCKED_PERM);
  mark(h);
  // Column 2 is sheltered, the water tile will not change.
  EXPECT_EQ(marked(), (std::vector<Point>{{0, 2}, {1, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}}));

  EXPECT_FALSE(op(h, "ApplyEffect").truthy());
  ASSERT_EQ(board().pending_effects().size(), 1u);
  const auto& fx = *board().pending_effects()[0];
  EXPECT_EQ(fx.iOwner, host::ENV_EFFECT);
  int bounces_on_water = 0, mountain_kills = 0;
  // The tile that is already water still gets a bounce but no flood. The mountain at (5, 2) is the
  // one tile dealt deadly damage, so that it falls before the water takes it.
  for (const auto& e : fx.effect) {
    if (e.kind == host::EventKind::Bounce && e.tile() == Point(6, 2)) ++bounces_on_water;
    if (e.kind == host::EventKind::Damage && e.damage.iDamage == host::DAMAGE_DEATH) {
      ++mountain_kills;
      EXPECT_EQ(e.tile(), Point(5, 2));
    }
  }
  EXPECT_EQ(bounces_on_water, 1);
  EXPECT_EQ(mountain_kills, 1);
  // Emptied so that the trace holds only what this one wave does.
  board().flow().trace.clear();
  play();
  // Row 1 was planned but never applied, so only row 2 is under water.
  EXPECT_EQ(water_tiles(), (std::vector<Point>{{0, 2}, {1, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}));
  EXPECT_TRUE(wader->dead);  // a ground unit drowns
  // Each tile the wave takes is told once, the one already water not at all,
  // and before what sinks there.
  const auto& trace = board().flow().trace;
  EXPECT_EQ(told_floods(trace), (std::vector<Point>{{0, 2}, {1, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}}));
  auto line = [&](const std::string& l) { return std::find(trace.begin(), trace.end(), l) - trace.begin(); };
  EXPECT_LT(line("the tile at Point(0,2) floods"), line("Scorpion1 #" + std::to_string(wader->id) + " sinks at Point(0,2)"));
  // The marks leave out tiles that are already water, so after the wave there is nothing left to
  // mark in this row.
  mark(h);
  EXPECT_TRUE(marked().empty());
  // The sheltered column stays dry on later tides too.
  op(h, "Plan");
  op(h, "ApplyEffect");
  play();
  // The building at (2, 1) shelters (2, 2) and (2, 3) behind it, while (3, 3) in the open column
  // floods.
  EXPECT_FALSE(board().IsTerrain({2, 2}, host::TERRAIN_WATER));
  EXPECT_FALSE(board().IsTerrain({2, 3}, host::TERRAIN_WATER));
  EXPECT_TRUE(board().IsTerrain({3, 3}, host::TERRAIN_WATER));
}

// Played whole, the log tells every tile the tides turned into water, each
// once, and no other.
TEST_F(GrassMission, ThePlayedTidesTellEachTileTheyFloodOnceAsTheBoardShows) {
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    new_battle(seed);
    host::standin::lay_out_battle(w, *battle_);
    // Read after the map is laid out and before the mission runs, so water that belongs to the map
    // is not mistaken for a flood.
    const std::vector<Point> before = water_tiles();
    std::vector<std::string> out;
    host::standin::MissionRunner runner(w, *battle_, core::Value(make("Mission_Tides")), "",
                                        [&out](const std::string& l) { out.push_back(l); });
    runner.options.choose_map = false;
    runner.play();
    std::vector<Point> flooded;
    for (Point p : water_tiles())
      if (std::find(before.begin(), before.end(), p) == before.end()) flooded.push_back(p);
    // Without this, a run in which no tide came would pass by comparing two empty lists.
    EXPECT_FALSE(flooded.empty());
    EXPECT_EQ(told_floods(out), flooded);
  }
}

TEST_F(GrassMission, TheSandTideComesFromTheBottomSmokesBuildingsTooAndClosesNoRow) {
  layout({"........", "........", "........", "........", "........", "........", "...B...."});
  // Built by hand instead of through `hazard()`, which starts at once: the terrain must be set
  // before `Start`, as that already plans the first row.
  core::TableRef h = New(w, core::TableRef(w.global_table("Env_Tides")));
  h->set("NewTerrain", Value(host::TERRAIN_SAND));
  op(h, "Start");
  mark(h);
  // The sand counts its rows from the bottom, so index 1 is row 7 - 1 = 6. Seven of its tiles are
  // marked, all but the building.
  EXPECT_EQ(marked().size(), 7u);
  EXPECT_EQ(mark_at({0, 6})->tooltip, "terratide");
  EXPECT_EQ(mark_at({3, 6}), nullptr);
  op(h, "ApplyEffect");
  play();
  for (int x = 0; x < 8; ++x) {
    // The smoke covers all eight tiles of the row, including the building's at (3, 6), which
    // carried no mark.
    EXPECT_TRUE(board().IsSmoke({x, 6})) << x;
    EXPECT_FALSE(board().IsSmoke({x, 7})) << x;
  }
  op(h, "Plan");
  EXPECT_EQ(h->get("Index"), Value(2));
  for (Point p : all_tiles()) EXPECT_EQ(board().spawn_block(p), 0) << p.GetString();
  mark(h);
  EXPECT_EQ(marked().size(), 8u);
  // Row 5 is marked in full, so a building gives no shelter to the column beyond it, unlike with
  // the water tide.
  EXPECT_NE(mark_at({3, 5}), nullptr);
}

TEST_F(GrassMission, TheTideStateIsKeptOnTheLiveHazardItself) {
  TableRef m = make("Mission_Tides");
  op(m, "BaseStart");
  Value live = m->get("LiveEnvironment");
  ASSERT_TRUE(live.is_table());
  // `rawget` looks only at the live table itself and not at its class. Were the state kept on the
  // class, these reads would find nothing, and one battle's tide would carry over into the next.
  EXPECT_EQ(live.table()->rawget(Value("Index")), Value(1));
  EXPECT_EQ(live.table()->rawget(Value("Planned")), Value(true));
  op(m, "PlanEnvironment");
  EXPECT_EQ(live.table()->rawget(Value("Index")), Value(2));
}

// ---- Whole missions -------------------------------------------------------------

TEST_F(GrassMission, EveryGrassMissionPlaysToItsEndWithItsObjectivesInTheLog) {
  // Each entry pairs a mission with text its log must show. Missions without an objective line of
  // their own here are matched by the general "objectives:" text.
  const WholeCase cases[] = {
      {"Mission_Satellite", "Mission_Satellite_Obj_First"}, {"Mission_Artillery", "Mission_Artillery_Obj"},
      {"Mission_Airstrike", "objectives:"},                 {"Mission_Tanks", "Mission_Tanks_Obj_InGame"},
      {"Mission_Dam", "Mission_Dam_Obj"},                   {"Mission_Tides", "objectives:"},
      {"Mission_Mines", "objectives:"},
  };
  // Seven missions with three seeds each make 21 full plays, every one on a new battle.
  expect_each_plays_to_its_end(cases, 3);
}

}  // namespace
}  // namespace rules::testing
