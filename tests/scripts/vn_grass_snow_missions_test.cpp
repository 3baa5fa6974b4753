// The edition's grass and snow island missions, their units and skills,
// played on the stand-in board: the armored train, the forest fires, the
// repair platforms, the exploding bots, the hacking tower and the shield
// generator.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/skill_effect.h"
#include "host/standin/script_reader.h"
#include "tests/scripts/grass_snow_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;

// Fixture shared by the mission tests in this file. It runs updates and turns as the host would,
// plays a unit's weapon whole or in halves, and turns objective lines into short strings that can
// be compared.
class VnIslandMission : public GrassSnowMissionTest {
 protected:
  // One update as the host runs it; the objective lines it rebuilt.
  std::vector<host::ObjectiveLine> update(const TableRef& m) {
    // Marks left by the previous update go first. begin_update stands between the mission's update
    // and its objectives, so the list returned is the one BaseObjectives has just built.
    board().flow().marks.clear();
    op(m, "BaseUpdate");
    game().begin_update();
    op(m, "BaseObjectives");
    return game().objectives;
  }
  // Writes a line as id, first parameter if it has any, s with the status, and v with the value
  // when the category is not negative. "Mission_Repair_Obj_InGame 1 s0 v1" is parameter 1, status
  // 0 and value 1.
  static std::string line_text(const host::ObjectiveLine& l) {
    return l.id + (l.has_params ? " " + l.param1 : "") + " s" + std::to_string(l.status) +
           (l.category >= 0 ? " v" + std::to_string(l.value) : "");
  }
  // Runs a full update to get the line, so asking for it also moves the mission on: events are
  // counted, units replaced and shields given. "none" stands for an empty list.
  std::string first_line(const TableRef& m) {
    std::vector<host::ObjectiveLine> all = update(m);
    return all.empty() ? std::string("none") : line_text(all.front());
  }
  // Like first_line this runs one update per call, so two calls are two updates.
  std::vector<std::string> all_lines(const TableRef& m) {
    std::vector<std::string> out;
    for (const host::ObjectiveLine& l : update(m)) out.push_back(line_text(l));
    return out;
  }
  // One entry applied now, as an attack would.
  void hit(Point tile, int damage) {
    host::SpaceDamageFields d;
    d.loc = tile;
    d.iDamage = damage;
    host::standin::EffectPlayer(w, board()).apply(d);
  }
  // The unit's weapon aimed at `target`: its effect played (the queued part
  // kept as its telegraphed attack); then, unless `wait`, fired as in its
  // attack phase.
  core::Ref<host::SkillEffect> fire(int id, std::string_view skill, Point target, bool wait = false) {
    host::standin::Unit* u = board().unit(id);
    // An ASSERT cannot be used in a function that returns a value, so a missing unit is recorded
    // as a failure and an empty reference is returned.
    EXPECT_NE(u, nullptr);
    if (!u) return {};
    // The effect is built from the tile the unit stands on now; a test that moves the unit first
    // gets the attack from the new tile.
    Value fx = w.method(w.global(skill), "GetSkillEffect", {Value(u->space), Value(target)});
    core::Ref<host::SkillEffect> effect(fx.as<host::SkillEffect>());
    EXPECT_TRUE(effect);
    if (!effect) return {};
    host::standin::EffectPlayer player(w, board());
    // The unit's id goes along with the effect because the queued part is stored under it.
    // play_queued below, or fire_queued later, finds it by the same id.
    player.play(*effect, id);
    if (!wait) player.play_queued(id);
    return effect;
  }
  // The second half of a fire call made with wait set.
  void fire_queued(int id) { host::standin::EffectPlayer(w, board()).play_queued(id); }
  // Reads the mission's field anew on each call. When an update replaces a unit and writes the new
  // id, the next call gives the new unit, while a pointer kept from before still means the old
  // one.
  host::standin::Unit* pawn(const TableRef& m, std::string_view key) { return board().unit(m->get(key).integer()); }
  // The tutorials shown so far, as "id at tile".
  std::vector<std::string> tutorials() {
    std::vector<std::string> out;
    for (const host::standin::Tip& t : game().tips)
      if (t.kind == "tutorial") out.push_back(t.id + " at " + t.tile.GetString());
    return out;
  }
  void next_turn(const TableRef& m, int turn, int team) {
    // Turn and team are set before BaseNextTurn, as the mission's answer depends on them: some
    // tutorials appear on the first player turn and not on an enemy turn.
    phase(turn, team);
    op(m, "BaseNextTurn");
  }
  // A board of road with buildings on the given tiles.
  void buildings(std::initializer_list<Point> tiles) {
    for (Point p : tiles) board().set_building(p, 1);
  }
};

// ---- Armored train -------------------------------------------------------------

class ArmoredTrain : public VnIslandMission {
 protected:
  // One update follows the start, so the tests begin with a mission that has already been through
  // its first round.
  TableRef start() {
    TableRef m = make("Mission_Armored_Train");
    op(m, "StartMission");
    update(m);
    return m;
  }
  host::standin::Unit* train(const TableRef& m) { return pawn(m, "Train"); }
};

// The train's position is its front tile, and its second tile lies one below. From (4,6) with its
// rear on (4,7), a move aimed at (4,5) ends at (4,4) with the rear on (4,5), which leaves (4,6)
// free.
TEST_F(ArmoredTrain, ItStandsOnTwoTilesAndDrivesTwoTilesAtATime) {
  TableRef m = start();
  host::standin::Unit* t = train(m);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, "Train_Armored");
  EXPECT_EQ(t->space, Point(4, 6));
  EXPECT_TRUE(board().IsBlocked({4, 7}, host::PATH_GROUND));
  EXPECT_EQ(first_line(m), "Mission_ArmoredTrain_Obj s0 v2");
  Value area = w.method(w.global("Armored_Train_Move"), "GetTargetArea", {Value(Point(4, 6))});
  // The area is searched as text, so this proves that (4,5) is offered, not that it is the only
  // choice.
  EXPECT_EQ(area.to_string().find("Point(4,5)") != std::string::npos, true) << area.to_string();
  EXPECT_EQ(w.method(w.global("Armored_Train_Move"), "GetTargetScore", {Value(Point(4, 6)), Value(Point(4, 5))}),
            Value(host::DAMAGE_DEATH));
  fire(t->id, "Armored_Train_Move", {4, 5});
  EXPECT_EQ(t->space, Point(4, 4));
  EXPECT_FALSE(board().IsBlocked({4, 6}, host::PATH_GROUND));
  EXPECT_TRUE(board().IsBlocked({4, 5}, host::PATH_GROUND));
  // TrainLoc is the mission's own record of the position; it is read after an update has followed
  // the move.
  update(m);
  EXPECT_EQ(m->get("TrainLoc").point(), Point(4, 4));
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_ArmoredTrain_Obj 2/2"});
}

// One obstacle on the train's two-tile way, and where the train must stand once the move has been
// carried out.
struct InTheWay {
  // Becomes the name of the test run, so it has to be a single word and unique.
  const char* what;
  const char* type;  // a squad mech, or a unit that leaves a wreck
  Point tile;
  Point train_after;  // a wreck stops the charge before it
};

class ArmoredTrainInTheWay : public ArmoredTrain, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(ArmoredTrainInTheWay, AUnitAheadDiesWhenTheMoveIsCarriedOutAndAWreckIsFlownAwayBeforeTheNextCharge) {
  const InTheWay& c = GetParam();
  TableRef m = start();
  host::standin::Unit* t = train(m);
  // A mech has to join through the battle's squad, other units are simply placed, so the type
  // decides which call is used.
  const bool mech = std::string(c.type) == "PunchMech";
  host::standin::Unit* ahead = mech ? battle_->add_mech(c.type, c.tile) : unit(c.type, c.tile);
  ASSERT_NE(ahead, nullptr);
  // With wait set the attack stays queued. That allows a look at the board while the tile is
  // targeted and the unit ahead is still alive.
  fire(t->id, "Armored_Train_Move", {4, 5}, true);
  EXPECT_FALSE(ahead->dead);  // telegraphed only
  EXPECT_TRUE(board().IsTargeted(c.tile));
  fire_queued(t->id);
  EXPECT_TRUE(ahead->dead);
  EXPECT_FALSE(t->dead);
  EXPECT_EQ(t->health, 1);
  EXPECT_EQ(t->space, c.train_after);
  update(m);
  // Holds for each row, also where the wreck keeps the train at (4,6): a charge cut short does not
  // mark the train as stopped for good.
  EXPECT_FALSE(m->get("TrainStopped").truthy());
  // Without a corpse there is nothing left to fly away, and the case ends here.
  if (!ahead->corpse) return;

  // The next move finds the wreck and flies it away before the charge.
  EXPECT_EQ(board().GetPawn(c.tile), ahead);
  const int wreck = ahead->id;  // the unit goes with it
  // The second move starts from wherever the first one ended. From (4,6) it aims at (4,5) and ends
  // at (4,4); from (4,5) it aims at (4,4) and ends at (4,3).
  const Point front = t->space;
  core::Ref<host::SkillEffect> fx = fire(t->id, "Armored_Train_Move", front + host::VEC_UP);
  ASSERT_TRUE(fx);
  // The removal must be a script line in the queued list, naming the wreck's own tile, so that it
  // happens with the charge and not when the move is announced.
  bool scripted = false;
  for (const host::EffectEvent& e : fx->q_effect)
    scripted = scripted || e.text == "Board:GetPawn(" + c.tile.GetString() + ",false):FlyAway()";
  EXPECT_TRUE(scripted);
  EXPECT_EQ(board().GetPawn(wreck), nullptr);
  EXPECT_EQ(t->space, front + host::VEC_UP * 2);
}

// A mech ahead does not shorten the drive, which ends at (4,4). A wreck stops the train one tile
// before it: on (4,5) it cannot leave (4,6), with the wreck on (4,4) it gets as far as (4,5).
INSTANTIATE_TEST_SUITE_P(Tiles, ArmoredTrainInTheWay,
                         ::testing::Values(InTheWay{"MechDirectlyAhead", "PunchMech", {4, 5}, {4, 4}},
                                           InTheWay{"MechTwoAhead", "PunchMech", {4, 4}, {4, 4}},
                                           InTheWay{"WreckDirectlyAhead", "ArchiveArtillery", {4, 5}, {4, 6}},
                                           InTheWay{"WreckTwoAhead", "ArchiveArtillery", {4, 4}, {4, 5}}),
                         [](const auto& info) { return std::string(info.param.what); });

// Differs from the wreck cases above in when the unit dies. Here the wreck is already lying there
// as the move is built, so the same move clears it and the train drives its full two tiles.
TEST_F(ArmoredTrain, AWreckLyingAheadWhenTheMoveIsBuiltIsFlownAwayBeforeTheCharge) {
  TableRef m = start();
  host::standin::Unit* t = train(m);
  host::standin::Unit* wreck = unit("ArchiveArtillery", {4, 4});
  wreck->Kill(true);
  // Makes sure the killed unit really stays on its tile as a wreck; otherwise the drive would pass
  // without proving anything.
  ASSERT_EQ(board().GetPawn(Point(4, 4)), wreck);
  const int id = wreck->id;  // the unit goes with it
  fire(t->id, "Armored_Train_Move", {4, 5});
  EXPECT_EQ(board().GetPawn(id), nullptr);
  EXPECT_EQ(t->space, Point(4, 4));
}

// The Vek stands on the first tile of the way and the mountain on the second, so both are met
// within one move.
TEST_F(ArmoredTrain, ItCrushesVekMountainsAndBuildingsWithoutBeingHurt) {
  TableRef m = start();
  host::standin::Unit* t = train(m);
  host::standin::Unit* vek = unit("Scorpion1", {4, 5});
  board().set_mountain({4, 4});
  fire(t->id, "Armored_Train_Move", {4, 5});
  EXPECT_TRUE(vek->dead);
  // The mountain is not just damaged: its tile has turned to road, which lets the train end on it.
  EXPECT_TRUE(board().IsTerrain({4, 4}, host::TERRAIN_ROAD));
  EXPECT_FALSE(t->dead);
  // The Vek left no corpse, the mountain is gone: the train drove on.
  EXPECT_EQ(t->space, Point(4, 4));
  // Armor takes one point off a hit: a 1-damage attack leaves it whole.
  hit({4, 4}, 1);
  // The train has a single point of health, so 1 damage less 1 for armor leaves it at 1.
  EXPECT_EQ(t->health, 1);
}

// The mission has two stages. The intact train's death costs one of the two points and puts a
// damaged train in its place; when that one dies too, nothing is left, status 2 and 0/2.
TEST_F(ArmoredTrain, ADestroyedTrainBecomesTheArmoredWreckWithItsOwnTexts) {
  TableRef m = start();
  // The id is kept instead of the pointer, because the update replaces the unit and writes another
  // id to the mission.
  const int first = train(m)->id;
  hit({4, 6}, host::DAMAGE_DEATH);
  // The replacement is made in the update, so it has to run before the mission is asked for its
  // train again.
  update(m);
  host::standin::Unit* wreck = train(m);
  ASSERT_NE(wreck, nullptr);
  EXPECT_NE(wreck->id, first);
  EXPECT_EQ(wreck->type, "Train_Armored_Damaged");
  EXPECT_EQ(wreck->space, Point(4, 6));
  EXPECT_EQ(first_line(m), "Mission_ArmoredTrain_Obj_Damaged s0 v2");
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_ArmoredTrain_Obj_PostDamaged 1/2"});
  hit({4, 6}, 2);  // armor takes one
  // The 2 damage less 1 for armor finishes the wreck. This update must not bring a third unit: the
  // objective now reads as failed.
  update(m);
  EXPECT_EQ(first_line(m), "Mission_ArmoredTrain_Obj s2 v2");
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_ArmoredTrain_Obj 0/2"});
}

// Checks the tables directly, without starting a mission.
TEST_F(ArmoredTrain, TheRecordsAsWritten) {
  const core::Table* mission = w.global_table("Mission_Armored_Train");
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->base(), w.global_table("Mission_Train"));
  EXPECT_EQ(mission->get("TurnLimit"), Value(3));
  EXPECT_EQ(mission->get("SpawnMod"), Value(1));
  EXPECT_FALSE(mission->get("UseBonus").truthy());
  EXPECT_EQ(mission->get("MapTags").table()->get(1), Value("train"));
  for (const char* type : {"Train_Armored", "Train_Armored_Damaged"}) {
    const core::Table* pawn = w.global_table(type);
    ASSERT_NE(pawn, nullptr) << type;
    EXPECT_TRUE(pawn->get("Armor").truthy()) << type;
    EXPECT_FALSE(pawn->get("Pushable").truthy()) << type;
    // The offset of the second tile from the position: a train at (4,6) also covers (4,7).
    EXPECT_EQ(pawn->get("ExtraSpaces").table()->get(1), Value(Point(0, 1))) << type;
  }
  // The one field checked here on which the two types differ; armor, pushing and the extra tile
  // are the same for both.
  EXPECT_TRUE(w.global_table("Train_Armored")->get("IgnoreSmoke").truthy());
  EXPECT_FALSE(w.global_table("Train_Armored_Damaged")->get("IgnoreSmoke").truthy());
}

// ---- Forest fire ---------------------------------------------------------------

class ForestFire : public VnIslandMission {
 protected:
  // Counts forest tiles over the whole board, whether or not they burn.
  int forests() {
    int n = 0;
    for (Point p : all_tiles()) n += board().IsTerrain(p, host::TERRAIN_FOREST) ? 1 : 0;
    return n;
  }
  // Sets fire to the first n tiles of the board in the order all_tiles gives them, whatever their
  // terrain. The count is tested before a tile is lit, so 0 lights none.
  void burn(int n) {
    for (Point p : all_tiles()) {
      if (n-- <= 0) break;
      board().set_fire(p);
    }
  }
};

// Of the 64 tiles 48 are road, more than enough for the 16 forests. The mountains must be
// untouched, as planting takes road tiles and no others.
TEST_F(ForestFire, SixteenRoadTilesArePlantedWithForest) {
  // Two rows of mountains leave 48 road tiles.
  layout({"MMMMMMMM", "MMMMMMMM"});
  TableRef m = make("Mission_ForestFire");
  op(m, "StartMission");
  EXPECT_EQ(forests(), 16);
  // FireCount on the mission is the number of tiles planted, which equals the class's 16 here
  // because there was room for them.
  EXPECT_EQ(m->get("FireCount"), Value(16));
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(board().IsTerrain({x, 0}, host::TERRAIN_MOUNTAIN));
}

// The layout has seven road tiles: six at the left of row 6 and one at (4,7). All of them are
// planted and FireCount drops to 7, without touching buildings, water or mountains.
TEST_F(ForestFire, WithFewerThanSixteenRoadTilesEveryRoadTileBecomesForest) {
  layout({"MMMMMMMM", "MMMMMMMM", "WWWWWWWW", "WWWWWWWW", "MMMMMMMM", "HHHHHHHH", "......WW", "BBBB.BBB"});
  TableRef m = make("Mission_ForestFire");
  op(m, "StartMission");
  EXPECT_EQ(forests(), 7);
  EXPECT_EQ(m->get("FireCount"), Value(7));
  for (int x = 0; x < 6; ++x) EXPECT_TRUE(board().IsTerrain({x, 6}, host::TERRAIN_FOREST)) << x;
  EXPECT_TRUE(board().IsTerrain({4, 7}, host::TERRAIN_FOREST));
  EXPECT_EQ(w.global_table("Mission_ForestFire")->get("FireCount"), Value(16));  // the class keeps its own
}

// The counts sit on both sides of the two limits: 3 earns nothing, 4 earns one of two, 7 still
// one, 8 both. 20 shows that more fires earn no more.
TEST_F(ForestFire, BurningTilesEarnNothingBelowFourHalfBelowEightAndAllFromEight) {
  struct Case {
    int fires;
    const char* result;
    int status;
  };
  const Case cases[] = {{0, "Mission_ForestFire_Obj_PostGame 0/2", host::OBJ_STANDARD},
                        {3, "Mission_ForestFire_Obj_PostGame 0/2", host::OBJ_STANDARD},
                        {4, "Mission_ForestFire_Obj_PostGame 1/2", host::OBJ_STANDARD},
                        {7, "Mission_ForestFire_Obj_PostGame 1/2", host::OBJ_STANDARD},
                        {8, "Mission_ForestFire_Obj 2/2", host::OBJ_COMPLETE},
                        {20, "Mission_ForestFire_Obj 2/2", host::OBJ_COMPLETE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fires);
    // Each case needs a new board, or the fires of the previous one would be counted as well.
    new_battle();
    TableRef m = make("Mission_ForestFire");
    burn(c.fires);
    EXPECT_EQ(op(m, "GetFireCount"), Value(c.fires));
    EXPECT_EQ(completed(m), std::vector<std::string>{c.result});
    std::vector<host::ObjectiveLine> l = lines(m);
    ASSERT_EQ(l.size(), 1u);
    // During the mission the line keeps its in-game id, even when complete. The id from completed
    // is a different one and changes with the result.
    EXPECT_EQ(l[0].id, "Mission_ForestFire_Obj_InGame");
    // The number shown is the real count and is not cut off at 8: with 20 fires the line says 20.
    EXPECT_EQ(l[0].param1, std::to_string(c.fires));
    EXPECT_EQ(l[0].status, c.status);
    EXPECT_EQ(l[0].value, 2);
  }
  TableRef m = make("Mission_ForestFire");
  // GetReward works from the number it is given, so these three calls hold although nothing has
  // been set on fire for this mission.
  EXPECT_EQ(op(m, "GetReward", {Value(3)}), Value(0));
  EXPECT_EQ(op(m, "GetReward", {Value(5)}), Value(1));
  EXPECT_EQ(op(m, "GetReward", {Value(8)}), Value(2));
}

// With three road tiles on the board, (2,6) to (4,6), planting turns them all into forest. The
// mech on the first punches the Vek on the second, and the third is where the Vek lands.
TEST_F(ForestFire, APlantedForestThatAnAttackHitsBurnsAndCounts) {
  layout({"MMMMMMMM", "MMMMMMMM", "MMMMMMMM", "MMMMMMMM", "MMMMMMMM", "MMMMMMMM", "MM...MMM", "MMMMMMMM"});
  TableRef m = make("Mission_ForestFire");
  op(m, "StartMission");  // the three road tiles become forest
  ASSERT_EQ(forests(), 3);
  host::standin::Unit* mech = battle_->add_mech("PunchMech", {2, 6});
  host::standin::Unit* vek = unit("Scorpion1", {3, 6});
  fire(mech->id, "Prime_Punchmech", {3, 6});
  EXPECT_TRUE(board().IsFire({3, 6}));
  // The Vek caught fire and was pushed on; a burning unit lights no forest.
  EXPECT_EQ(vek->space, Point(4, 6));
  EXPECT_TRUE(vek->fire);
  EXPECT_FALSE(board().IsFire({4, 6}));
  // One, although two things are burning: the count is of burning tiles, and the Vek carries its
  // own fire.
  EXPECT_EQ(op(m, "GetFireCount"), Value(1));
  EXPECT_EQ(lines(m)[0].param1, "1");
}

// ---- Repair platforms ----------------------------------------------------------

class RepairMission : public VnIslandMission {
 protected:
  // Reads the tiles the mission recorded in MineLocations. A mission without that table gives an
  // empty list, not a failure.
  std::vector<Point> platforms(const TableRef& m) {
    std::vector<Point> out;
    if (const core::Table* t = m->get("MineLocations").table())
      for (const Value& v : t->list()) out.push_back(v.point());
    return out;
  }
};

TEST_F(RepairMission, EightPlatformsOnTheInnerBoardAndTheMechsStartAtOneHealth) {
  // Three tiles of row 1 are not road and lie on the inner board where platforms go. The check
  // that each platform's tile is road covers the case where one lands there.
  layout({"........", ".FSF....", "........"});
  auto* mech = battle_->add_mech("PunchMech", {0, 0});
  auto* tank = battle_->add_mech("TankMech", {0, 1});
  TableRef m = make("Mission_Repair");
  op(m, "BaseStart");
  EXPECT_EQ(m->get("LiveEnvironment").table()->base(), w.global_table("Env_RepairMission"));
  EXPECT_EQ(m->get("LiveEnvironment").table()->get("CombatIcon"), Value("combat/tile_icon/tile_repairs.png"));
  std::vector<Point> laid = platforms(m);
  EXPECT_EQ(laid.size(), 8u);
  for (Point p : laid) {
    // Platforms keep off the outer ring of the board. The pickup test relies on it when it starts
    // its mech at x 0.
    EXPECT_FALSE(board().IsEdge(p)) << p.GetString();
    EXPECT_EQ(board().GetItem(p), "Item_Repair_Mine");
    EXPECT_TRUE(board().IsTerrain(p, host::TERRAIN_ROAD));
  }
  // Health is looked at after the deployment step, so both mechs have to be in the battle by then.
  op(m, "BaseDeployment");
  EXPECT_EQ(mech->health, 1);
  EXPECT_EQ(tank->health, 1);
}

// The first platform is taken by a unit, so the tutorial must go to the second. Neither enemy turn
// before the player's first turn may show it.
TEST_F(RepairMission, TheTutorialPointsAtTheFirstFreePlatformOnTheFirstPlayerTurn) {
  TableRef m = make("Mission_Repair");
  op(m, "StartMission");
  std::vector<Point> laid = platforms(m);
  ASSERT_GE(laid.size(), 2u);
  unit("Scorpion1", laid[0]);
  next_turn(m, 0, host::TEAM_ENEMY);
  next_turn(m, 1, host::TEAM_ENEMY);
  EXPECT_TRUE(tutorials().empty());
  next_turn(m, 1, host::TEAM_PLAYER);
  EXPECT_EQ(tutorials(), std::vector<std::string>{"Tutorial_RepairPlatforms at " + laid[1].GetString()});

  // Every platform taken: none.
  new_battle();
  TableRef full = make("Mission_Repair");
  op(full, "StartMission");
  // With a unit on each platform there is no free one to point at, and the tutorial is left out
  // instead of pointing at a taken tile.
  for (Point p : platforms(full)) unit("Scorpion1", p);
  next_turn(full, 1, host::TEAM_PLAYER);
  EXPECT_TRUE(tutorials().empty());
}

TEST_F(RepairMission, AMechTakingAPlatformIsHealedAndCountsAPickup) {
  TableRef m = make("Mission_Repair");
  op(m, "StartMission");
  Point platform = platforms(m).front();
  // Starts in the platform's row at the left edge. No platform lies on the edge, so the mech is
  // never on one before it moves.
  auto* mech = battle_->add_mech("PunchMech", {0, platform.y});
  mech->health = 1;
  host::SkillEffect walk;
  // Real movement is played instead of setting the tile by hand, as taking the item is part of
  // arriving on it.
  walk.AddMove({mech->space, platform});
  host::standin::EffectPlayer(w, board()).play(walk, mech->id);
  EXPECT_EQ(mech->space, platform);
  EXPECT_EQ(mech->health, mech->max_health);
  // The platform is used up: its item is gone from the tile once the mech has been healed.
  EXPECT_EQ(board().GetItem(platform), "");
  EXPECT_EQ(first_line(m), "Mission_Repair_Obj_InGame 1 s0 v1");
  EXPECT_EQ(m->get("RepairPickups"), Value(1));
}

TEST_F(RepairMission, UndonePickupsAreTakenBackAndThreeComplete) {
  TableRef m = make("Mission_Repair");
  // Reports pickups and undos as events of the host, then runs one update that takes them in. The
  // total is carried from call to call: 1, then 0, then 1, still 1, and at last 3.
  auto pickups = [&](int taken, int undone) {
    game().count_event(host::EVENT_REPAIR_PICKUP, taken);
    game().count_event(host::EVENT_REPAIR_UNDO, undone);
    return first_line(m);
  };
  EXPECT_EQ(pickups(1, 0), "Mission_Repair_Obj_InGame 1 s0 v1");
  EXPECT_EQ(pickups(0, 1), "Mission_Repair_Obj_InGame 0 s0 v1");  // a pickup, then its undo
  EXPECT_EQ(pickups(2, 1), "Mission_Repair_Obj_InGame 1 s0 v1");  // both in one update
  EXPECT_EQ(pickups(0, 0), "Mission_Repair_Obj_InGame 1 s0 v1");  // counted once
  // One pickup of the three needed earns nothing; there is no part reward in this mission.
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Repair_Obj_PostGame 0/1"});
  EXPECT_EQ(pickups(2, 0), "Mission_Repair_Obj_InGame 3 s1 v1");
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Repair_Obj 1/1"});
}

// ---- Boom bots -----------------------------------------------------------------

class BoomBots : public VnIslandMission {
 protected:
  TableRef start() {
    TableRef m = make("Mission_BoomBots");
    op(m, "StartMission");
    return m;
  }
  // The index is the place in the mission's BoomBots list, not a unit id. at throws if the list is
  // shorter, so a missing bot cannot be read by accident.
  host::standin::Unit* bot(const TableRef& m, int i) { return board().unit(ids(m, "BoomBots").at(i)); }
};

TEST_F(BoomBots, FourExplodingBotsTheLastTwoFrozen) {
  // The bots' types may differ with the seed. Number, team and frozen state must be the same for
  // the four seeds tried.
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    new_battle(seed);
    TableRef m = start();
    ASSERT_EQ(ids(m, "BoomBots").size(), 4u);
    for (int i = 0; i < 4; ++i) {
      host::standin::Unit* b = bot(m, i);
      ASSERT_NE(b, nullptr);
      EXPECT_TRUE(b->type == "Snowtank1_Boom" || b->type == "Snowlaser1_Boom" || b->type == "Snowart1_Boom")
          << b->type;
      EXPECT_EQ(b->team, host::TEAM_ENEMY);
      // The bots at index 0 and 1 are active from the start, those at 2 and 3 are frozen.
      EXPECT_EQ(b->frozen, i >= 2) << i;
    }
    EXPECT_EQ(op(m, "GetDestroyedCount"), Value(0));
  }
  // Checked on the class tables, as a given seed need not bring each of the three types onto the
  // board.
  EXPECT_EQ(w.global_table("Snowlaser1_Boom")->base(), w.global_table("Snowlaser1"));
  EXPECT_EQ(w.global_table("Snowart1_Boom")->get("Image"), Value("bombart1"));
}

// Uses the third bot, the first of the frozen pair. Two hits of 1 are needed: one for the ice and
// one for the bot.
TEST_F(BoomBots, AFrozenBotCountsOnlyOnceItDiesAndItExplodesWhenItDoes) {
  TableRef m = start();
  host::standin::Unit* frozen = bot(m, 2);
  const Point at = frozen->space;
  // A neighbour to take the blast; clear the other side tiles of it.
  host::standin::Unit* near = nullptr;
  // Tries the four sides in turn and puts one Scorpion1 on the first tile that is on the board and
  // free. The loop stops there, and the ASSERT below catches a bot with no free side.
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT && !near; ++dir) {
    Point p = at + host::direction_vector(dir);
    if (board().IsValid(p) && !board().IsBlocked(p, host::PATH_GROUND)) near = unit("Scorpion1", p);
  }
  ASSERT_NE(near, nullptr);
  hit(at, 1);  // the ice takes it
  EXPECT_FALSE(frozen->dead);
  EXPECT_FALSE(frozen->frozen);
  // Thawed is not destroyed, so the count is still 0.
  EXPECT_EQ(first_line(m), "Mission_BoomBots_Obj_InGame 0 s0 v2");
  hit(at, 1);
  EXPECT_TRUE(frozen->dead);
  EXPECT_EQ(near->health, near->max_health - 1);  // the explosion
  EXPECT_EQ(first_line(m), "Mission_BoomBots_Obj_InGame 1 s0 v2");
}

TEST_F(BoomBots, TheResultFollowsTheBotsDestroyed) {
  // Indexed by the number of bots destroyed: nothing for 0 and 1, half for 2 and 3, the full
  // reward for 4.
  const char* results[] = {"Mission_BoomBots_Obj_PostGame 0/2", "Mission_BoomBots_Obj_PostGame 0/2",
                           "Mission_BoomBots_Obj_PostGame 1/2", "Mission_BoomBots_Obj_PostGame 1/2",
                           "Mission_BoomBots_Obj 2/2"};
  TableRef m = start();
  for (int killed = 0; killed <= 4; ++killed) {
    SCOPED_TRACE(killed);
    // The bots die one per round in the same mission, so the kills add up. The last two are killed
    // while still frozen and count like the others.
    if (killed > 0) bot(m, killed - 1)->Kill(true);
    EXPECT_EQ(op(m, "GetDestroyedCount"), Value(killed));
    EXPECT_EQ(completed(m), std::vector<std::string>{results[killed]});
    EXPECT_EQ(first_line(m), "Mission_BoomBots_Obj_InGame " + std::to_string(killed) +
                                 (killed == 4 ? " s1 v2" : " s0 v2"));
  }
}

// ---- Hacking tower -------------------------------------------------------------

class Hacking : public VnIslandMission {
 protected:
  // Two buildings are set before the start because the tower takes the place of one of them. Which
  // one is left open, so the tests ask the tower for its tile.
  TableRef start() {
    buildings({{1, 1}, {5, 5}});
    TableRef m = make("Mission_Hacking");
    op(m, "StartMission");
    return m;
  }
  host::standin::Unit* tower(const TableRef& m) { return pawn(m, "HackID"); }
  // After a conversion BotID holds the new unit, so this gives the player's bot from then on.
  host::standin::Unit* bot(const TableRef& m) { return pawn(m, "BotID"); }
};

TEST_F(Hacking, TheTowerTakesABuildingsPlaceAndBothStartShielded) {
  TableRef m = start();
  host::standin::Unit* t = tower(m);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, "Hacked_Building");
  EXPECT_TRUE(t->space == Point(1, 1) || t->space == Point(5, 5)) << t->space.GetString();
  EXPECT_FALSE(board().IsBuilding(t->space));
  // Of the two buildings one is left: the tower replaces a building and is not counted as one.
  EXPECT_EQ(board().GetBuildings().size(), 1u);
  EXPECT_TRUE(t->shield);
  host::standin::Unit* b = bot(m);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type, "Snowtank1");
  EXPECT_EQ(b->team, host::TEAM_ENEMY);
  EXPECT_TRUE(b->shield);
  next_turn(m, 1, host::TEAM_PLAYER);
  EXPECT_EQ(tutorials(), std::vector<std::string>{"Tutorial_HackMission at " + t->space.GetString()});
  // Neither line has a v part, as these objectives carry no value on the board.
  EXPECT_EQ(all_lines(m), (std::vector<std::string>{"Mission_Hacking_Obj_Bot s0", "Mission_Hacking_Obj_Tower s0"}));
}

// Once the tower is dead, the next update removes the enemy bot and puts a new player unit on its
// tile. Of the old state the shield is carried over and the acid is not.
TEST_F(Hacking, WithTheTowerDownTheLivingBotChangesSidesOnItsTileWithItsShield) {
  for (bool shielded : {true, false}) {
    SCOPED_TRACE(shielded);
    new_battle();
    // The list of voices lives in the fixture and outlasts new_battle; without this the second
    // pass would still hold the line of the first.
    voices.clear();
    record_voices();
    TableRef m = start();
    host::standin::Unit* old = bot(m);
    old->shield = shielded;
    old->health = 1;
    old->acid = true;
    const Point at = old->space;
    const int old_id = old->id;
    hit(tower(m)->space, 1);  // breaks its shield
    hit(tower(m)->space, 1);
    ASSERT_TRUE(tower(m)->dead);
    // Nothing changes at the moment the tower dies. The conversion is made by this update.
    update(m);
    host::standin::Unit* now = bot(m);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now->id, old_id);
    EXPECT_EQ(board().GetPawn(old_id), nullptr);  // taken off, not killed
    EXPECT_EQ(now->type, "Snowtank1_Player");
    EXPECT_EQ(now->team, host::TEAM_PLAYER);
    EXPECT_EQ(now->space, at);
    EXPECT_EQ(now->shield, shielded);
    EXPECT_FALSE(now->acid);
    EXPECT_EQ(voices, std::vector<std::string>{"Mission_Hacking_NewFriend"});
    // A second update with the tower still dead must not convert again: same unit, and no second
    // voice line.
    update(m);
    EXPECT_EQ(bot(m), now);  // once
    EXPECT_EQ(voices.size(), 1u);
    EXPECT_EQ(op(m, "GetCompletedStatus"), Value("Success"));
    EXPECT_EQ(completed(m), (std::vector<std::string>{"Mission_Hacking_Obj_Bot 1/1", "Mission_Hacking_Obj_Tower 1/1"}));
  }
}

// The bot at (3,6) is aimed at (3,5), and the shot flies on to the Vek at (3,3). It costs 1 health
// and sets the Vek on fire without moving it.
TEST_F(Hacking, TheConvertedBotShootsForThePlayerWithFireAndNoPush) {
  TableRef m = start();
  tower(m)->Kill(true);
  update(m);
  host::standin::Unit* friend_bot = bot(m);
  ASSERT_NE(friend_bot, nullptr);
  // Moved by hand into the Vek's column, as the mission chooses where the bot stands.
  friend_bot->space = {3, 6};
  host::standin::Unit* vek = unit("Scorpion1", {3, 3});
  fire(friend_bot->id, "SnowtankAtk1_Player", {3, 5});
  EXPECT_EQ(vek->health, vek->max_health - 1);
  EXPECT_EQ(vek->space, Point(3, 3));
  EXPECT_TRUE(vek->fire);
}

TEST_F(Hacking, TheStatusFollowsTowerAndBot) {
  // One combination of dead and living, with the status, the lines during the mission and the
  // results at its end.
  struct Case {
    bool kill_bot, kill_tower;
    const char* status;
    std::vector<std::string> lines, result;
  };
  // The two objectives read differently while the mission runs. A living bot stays at s0 and is
  // credited with 1/1 at the end, while the tower turns to s1 once it is down and gives 0/1 if it
  // still stands.
  const Case cases[] = {
      {false, false, "TowerAlive", {"Mission_Hacking_Obj_Bot s0", "Mission_Hacking_Obj_Tower s0"},
       {"Mission_Hacking_Obj_Bot 1/1", "Mission_Hacking_Obj_Tower 0/1"}},
      {false, true, "Success", {"Mission_Hacking_Obj_Bot s0", "Mission_Hacking_Obj_Tower s1"},
       {"Mission_Hacking_Obj_Bot 1/1", "Mission_Hacking_Obj_Tower 1/1"}},
      {true, false, "Failure", {"Mission_Hacking_Obj_Bot s2", "Mission_Hacking_Obj_Tower s0"},
       {"Mission_Hacking_Obj_Bot 0/1", "Mission_Hacking_Obj_Tower 0/1"}},
      {true, true, "BotDestroyed", {"Mission_Hacking_Obj_Bot s2", "Mission_Hacking_Obj_Tower s1"},
       {"Mission_Hacking_Obj_Bot 0/1", "Mission_Hacking_Obj_Tower 1/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    new_battle();
    TableRef m = start();
    // The bot dies first: a dead bot never changes sides.
    if (c.kill_bot) bot(m)->Kill(true);
    // Lets the mission see the state before the tower falls. Killing both without an update
    // between would not tell the two steps apart.
    update(m);
    if (c.kill_tower) tower(m)->Kill(true);
    EXPECT_EQ(all_lines(m), c.lines);
    // The dead bot is still the enemy type, so the tower's fall has put no player unit in its
    // place.
    if (c.kill_bot) { EXPECT_EQ(bot(m)->type, "Snowtank1"); }
    EXPECT_EQ(op(m, "GetCompletedStatus"), Value(c.status));
    EXPECT_EQ(completed(m), c.result);
  }
}

// Skips start on purpose, which would set buildings. The mission must still get its tower, with
// the missing building noted in the log.
TEST_F(Hacking, WithNoBuildingToReplaceTheTowerIsPlacedWhereTheHostChooses) {
  TableRef m = make("Mission_Hacking");
  op(m, "StartMission");
  EXPECT_TRUE(logged("no building to replace with Hacked_Building"));
  ASSERT_NE(tower(m), nullptr);
  EXPECT_TRUE(board().IsValid(tower(m)->space));
  EXPECT_EQ(op(m, "GetCompletedStatus"), Value("TowerAlive"));
}

// ---- Shield generator ----------------------------------------------------------

class Shields : public VnIslandMission {
 protected:
  // Three buildings are set before the start: one gives way to the generator and two remain to be
  // shielded.
  TableRef start() {
    buildings({{1, 1}, {2, 5}, {6, 2}});
    TableRef m = make("Mission_Shields");
    op(m, "StartMission");
    return m;
  }
  // Once the generator is dead, an update clears GenID to kNoUnit, so fetch the unit before that
  // update if it is still needed.
  host::standin::Unit* generator(const TableRef& m) { return pawn(m, "GenID"); }
  // A hit of 1 on the building: whether it stood it (its shield took it).
  bool building_shielded(Point p) {
    // The check is itself a hit and uses up the shield or costs health, so a second call on the
    // same building can give another answer.
    const int health = board().tile(p)->health;
    hit(p, 1);
    const bool held = board().tile(p)->health == health;
    return held;
  }
};

TEST_F(Shields, EveryBuildingIsShieldedAndTheGeneratorTakesOnesPlace) {
  TableRef m = start();
  host::standin::Unit* gen = generator(m);
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->type, "Shield_Building");
  EXPECT_FALSE(gen->shield);
  // The generator is listed among the units already shielded although it has no shield. That keeps
  // later updates from giving it one, as the last check of this test shows.
  EXPECT_EQ(ids(m, "ShieldedUnits"), std::vector<int>{gen->id});
  std::vector<Point> left = board().GetBuildings();
  EXPECT_EQ(left.size(), 2u);
  for (Point p : left) EXPECT_TRUE(building_shielded(p)) << p.GetString();
  next_turn(m, 1, host::TEAM_PLAYER);
  EXPECT_EQ(tutorials(), std::vector<std::string>{"Tutorial_ShieldMission at " + gen->space.GetString()});
  update(m);
  EXPECT_FALSE(gen->shield);
}

// Units are shielded on the first update that finds them and remembered by id. One that arrives
// later still gets its shield; one whose shield broke does not get another.
TEST_F(Shields, EachUnitIsShieldedOnceAndABrokenShieldStaysBroken) {
  TableRef m = start();
  auto* mech = battle_->add_mech("PunchMech", {3, 3});
  auto* vek = unit("Scorpion1", {4, 4});
  EXPECT_EQ(first_line(m), "Mission_Shield_Obj s0");
  EXPECT_TRUE(mech->shield);
  EXPECT_TRUE(vek->shield);
  hit({3, 3}, 2);  // the shield takes it and breaks
  EXPECT_EQ(mech->health, mech->max_health);
  EXPECT_FALSE(mech->shield);
  auto* later = unit("Scorpion1", {5, 5});  // emerges later
  update(m);
  // The mech is in the list already and stays without a shield, while the new Scorpion1 receives
  // one in the same update.
  EXPECT_FALSE(mech->shield);
  EXPECT_TRUE(later->shield);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Shield_Obj 0/1"});
}

// The update after the generator's death takes the shields from units and buildings. The mech with
// Velari_Skill keeps its own, and GenID is cleared so that the removal happens a single time.
TEST_F(Shields, TheGeneratorsDeathTakesEveryShieldButTheVelariPilots) {
  TableRef m = start();
  auto* mech = battle_->add_mech("PunchMech", {3, 3});
  auto* velari = battle_->add_mech("TankMech", {3, 4});
  // The ability is added before the first update, so the pilot has it both when shields are given
  // and when they are taken.
  velari->abilities.push_back("Velari_Skill");
  auto* vek = unit("Scorpion1", {4, 4});
  update(m);
  // Without this the later checks for missing shields could pass on units that never had one.
  ASSERT_TRUE(mech->shield && velari->shield && vek->shield);
  hit(generator(m)->space, 1);
  ASSERT_TRUE(generator(m)->dead);
  // This call runs the update that removes the shields, so it has to stand before the checks
  // below.
  EXPECT_EQ(first_line(m), "Mission_Shield_Obj s1");
  EXPECT_EQ(m->get("GenID"), Value(host::kNoUnit));
  EXPECT_FALSE(mech->shield);
  EXPECT_FALSE(vek->shield);
  EXPECT_TRUE(velari->shield);
  for (Point p : board().GetBuildings()) EXPECT_FALSE(building_shielded(p)) << p.GetString();
  // Once: a shield given afterwards stays.
  vek->shield = true;
  update(m);
  EXPECT_TRUE(vek->shield);
  EXPECT_EQ(completed(m), std::vector<std::string>{"Mission_Shield_Obj 1/1"});
}

// No mission takes part: the scene is three units set by hand, and the skill's effect both shields
// them and takes the shields away again.
TEST_F(Shields, TheTooltipShieldsTheSceneThenBreaksItWithTheGenerator) {
  auto* gen = unit("Shield_Building", {2, 3});
  auto* friendly = battle_->add_mech("PunchMech", {2, 1});
  auto* enemy = unit("Scorpion1", {1, 1});
  Value fx = w.method(w.global("Shield_Generator_Tooltip"), "GetSkillEffect", {Value(Point(2, 3)), Value(Point(2, 1))});
  auto* effect = fx.as<host::SkillEffect>();
  ASSERT_NE(effect, nullptr);
  for (const host::EffectEvent& e : effect->effect)
    if (e.kind == host::EventKind::Damage) { EXPECT_TRUE(e.damage.bHide) << e.damage.loc.GetString(); }
  // No unit id is given, so the effect is played without an owner, and there is no queued part to
  // release.
  host::standin::EffectPlayer(w, board()).play(*effect);
  EXPECT_TRUE(gen->dead);
  EXPECT_FALSE(friendly->shield);
  EXPECT_FALSE(enemy->shield);
  // Unchanged health shows that the scene does no harm to the two units besides taking their
  // shields.
  EXPECT_EQ(friendly->health, friendly->max_health);
  EXPECT_EQ(enemy->health, enemy->max_health);
}

// ---- Saved and reloaded ---------------------------------------------------------

// The mission written as save text and read back, as a reload gives it.
TableRef reloaded(core::World& w, const TableRef& m) {
  Value text = w.call(w.global("save_table"), {Value(m)});
  std::optional<Value> read = host::standin::read_save_text(w, "GAME = " + text.to_string());
  EXPECT_TRUE(read && read->is_table()) << text.to_string();
  // The failure is recorded above; an empty table lets the calling test go on without reading
  // through an empty optional.
  if (!read || !read->is_table()) return core::new_table();
  TableRef list = core::new_table();
  list->set(1, *read);
  // ReloadMissions is given the table inside a list, and that same table is returned. It must
  // restore the mission's class in place, or base() and the method calls that follow would not
  // work.
  w.call(w.global("ReloadMissions"), {Value(list)});
  return TableRef(read->table());
}

// Only the mission goes through the save text; the board and its units stay as they are. The saved
// ids therefore still name living units, and the remembered list must keep the mech from being
// shielded again.
TEST_F(Shields, AReloadedShieldMissionGoesOnFromItsSavedState) {
  TableRef m = start();
  auto* mech = battle_->add_mech("PunchMech", {3, 3});
  update(m);
  hit({3, 3}, 1);  // its shield breaks
  TableRef back = reloaded(w, m);
  EXPECT_EQ(back->base(), w.global_table("Mission_Shields"));
  EXPECT_EQ(ids(back, "ShieldedUnits"), ids(m, "ShieldedUnits"));
  update(back);
  EXPECT_FALSE(mech->shield);  // seen already: not shielded again
  hit(generator(back)->space, 1);
  update(back);
  EXPECT_EQ(back->get("GenID"), Value(host::kNoUnit));
}

// The tower is killed after the reload, so the update that converts the bot works from BotID and
// HackID as they were read back.
TEST_F(Hacking, AReloadedHackingMissionStillConvertsItsBot) {
  TableRef m = start();
  const int old = bot(m)->id;
  TableRef back = reloaded(w, m);
  tower(back)->Kill(true);
  update(back);
  ASSERT_NE(bot(back), nullptr);
  EXPECT_NE(bot(back)->id, old);
  EXPECT_EQ(bot(back)->type, "Snowtank1_Player");
}

// ---- Whole missions ------------------------------------------------------------

TEST_F(VnIslandMission, EachMissionPlaysToItsEndWithItsObjectivesInTheLog) {
  const WholeCase cases[] = {
      {"Mission_Armored_Train", "Armored_Train_Move"}, {"Mission_ForestFire", "Mission_ForestFire_Obj_InGame"},
      {"Mission_Repair", "Mission_Repair_Obj_InGame"}, {"Mission_BoomBots", "Mission_BoomBots_Obj_InGame"},
      {"Mission_Hacking", "Mission_Hacking_Obj_Tower"}, {"Mission_Shields", "Mission_Shield_Obj"},
  };
  expect_each_plays_to_its_end(cases, 3);
}

// The mechs start the repair mission at 1 health: the log tells it before
// the board, so a mech that then dies to one hit had the health to lose.
TEST_F(VnIslandMission, TheRepairMissionsLogTellsTheMechsHealthAtTheStart) {
  std::vector<std::string> out;
  play_whole("Mission_Repair", out);
  const auto board_line = std::find(out.begin(), out.end(), "board:");
  ASSERT_NE(board_line, out.end());
  // Two counts over the lines before the board: mechs deployed and mechs told to be set to 1
  // health. They must be equal, one message per mech.
  int deployed = 0, told = 0;
  for (auto it = out.begin(); it != board_line; ++it) {
    if (it->find(" deployed at ") != it->npos) ++deployed;
    if (it->find("'s health is set to 1 at ") != it->npos) ++told;
  }
  // Without this an empty log would pass, as 0 equals 0.
  EXPECT_GT(deployed, 0);
  EXPECT_EQ(told, deployed);
}

// A unit the mission sets down at its start (the armored train) is named
// with its tile before the board, as the mechs and the Vek are, so what the
// log later tells of it can be followed.
TEST_F(VnIslandMission, TheStartNamesEachUnitOnTheBoardWithItsTile) {
  std::vector<std::string> out;
  play_whole("Mission_Armored_Train", out);
  // The search ends at the board line, so a mention of the train later in the log cannot stand in
  // for the one at the start.
  const auto board_line = std::find(out.begin(), out.end(), "board:");
  ASSERT_NE(board_line, out.end());
  const auto train = std::find_if(out.begin(), board_line, [](const std::string& l) {
    return l.rfind("  Train_Armored #", 0) == 0 && l.find(" stands at Point(") != l.npos;
  });
  EXPECT_NE(train, board_line);
  // Units the start told already are not named twice.
  EXPECT_EQ(std::count_if(out.begin(), board_line,
                          [](const std::string& l) { return l.find(" stands at ") != l.npos; }),
            1);
}

// Goes through new games until the six missions have been drawn by the islands themselves and
// played once. It covers the way from mission list to battle, which the tests above skip by making
// the mission directly.
TEST_F(VnIslandMission, WithNewMissionsOnTheIslandsDrawEachOfThemAndItPlays) {
  const std::set<std::string> wanted{"Mission_Armored_Train", "Mission_ForestFire", "Mission_Repair",
                                     "Mission_BoomBots",      "Mission_Hacking",    "Mission_Shields"};
  std::set<std::string> played;
  // Stops as soon as the six are through; forty seeds is the limit, after which the comparison at
  // the end names what was not drawn.
  for (uint64_t seed = 1; seed <= 40 && played.size() < wanted.size(); ++seed) {
    // Seeded before the new game starts, so the drawing of missions differs from round to round
    // and can be repeated for a given seed.
    host_->reseed(seed);
    w.call(w.global("startNewGame"), {});
    for (auto [corp, island] : {std::pair{"Corp_Grass", 0}, std::pair{"Corp_Snow", 2}}) {
      w.call(w.global("createIncidents"), {Value(corp), Value(island)});
      const core::Table* list = w.global_table("GAME")->get("Missions").table();
      // Script lists count from 1, hence the start and the <=. The list may be missing, which ends
      // the loop at once.
      for (int i = 1; list && i <= list->length(); ++i) {
        Value m = list->get(i);
        std::string id(m.table()->get("ID").text());
        // Passes over missions of no interest here and those already played under an earlier seed
        // or island.
        if (!wanted.count(id) || played.count(id)) continue;
        SCOPED_TRACE(id + " seed " + std::to_string(seed));
        EXPECT_EQ(m.table()->base(), w.global_table(id));
        // The mission keeps its table from the drawing, but each one gets a new battle, so units
        // and tiles of the previous mission do not carry over.
        new_battle();
        host::standin::lay_out_battle(w, *battle_);
        std::vector<std::string> out;
        host::standin::MissionRunner runner(w, *battle_, m, "", [&out](const std::string& l) { out.push_back(l); });
        host::standin::MissionResult r = runner.play();
        // A played mission ends in one of two ways: the grid goes down, or it has a status.
        // Winning is not asked for.
        EXPECT_TRUE(r.grid_down || !r.status.empty());
        played.insert(id);
      }
    }
  }
  EXPECT_EQ(played, wanted);
}

}  // namespace
}  // namespace rules::testing
