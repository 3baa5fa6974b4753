#include <string>
#include <vector>

#include "host/objective.h"
#include "host/standin/pawn_factory.h"
#include "host/standin/runner/foresight.h"
#include "scripts/global.h"
#include "scripts/global/pawn.h"
#include "tests/scripts/special_missions_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using host::Point;

// ---- Train -------------------------------------------------------------------

class TrainMission : public SpecialMissionTest {
 public:
  TableRef start(std::string_view cls = "Mission_Train") {
    TableRef m = make(cls);
    method(m, "StartMission");
    update(m);
    return m;
  }
  // Reads the id afresh on each call, because the update after a crash stores the wreck's id here.
  // Save the result first if the old train is needed later.
  int train(const TableRef& m) { return m->get("Train").integer(); }
  host::standin::Unit* unit(const TableRef& m) { return board().unit(train(m)); }
};

TEST_F(TrainMission, TheTrainStandsOnTwoTilesAndAdvancesTwoTilesAtATime) {
  TableRef m = start();
  host::standin::Unit* t = unit(m);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, "Train_Pawn");
  EXPECT_EQ(t->space, Point(4, 6));
  // The pawn's space is its front tile. The extra space at offset (0,1) makes a train at (4,6)
  // block (4,7) as well.
  EXPECT_TRUE(board().IsBlocked({4, 7}, host::PATH_GROUND));
  EXPECT_EQ(m->get("TrainLoc").point(), Point(4, 6));
  EXPECT_EQ(lines(), v({"Mission_Train_Obj s0 v2 lost0"}));
  EXPECT_EQ(w_.method(w_.global("Train_Move"), "GetTargetScore", {Value(Point(4, 6)), Value(Point(4, 5))}).integer(),
            100);
  // The target is the next tile, but the move covers two: the front goes from (4,6) to (4,4), and
  // the rear then blocks (4,5).
  fire(train(m), "Train_Move", {4, 5});
  update(m);
  EXPECT_EQ(t->space, Point(4, 4));
  EXPECT_FALSE(board().IsBlocked({4, 7}, host::PATH_GROUND));
  EXPECT_TRUE(board().IsBlocked({4, 5}, host::PATH_GROUND));
  EXPECT_EQ(m->get("TrainLoc").point(), Point(4, 4));
  EXPECT_EQ(completed(m), v({"Mission_Train_Obj 2/2 rep"}));
}

// One crash, with the train starting at (4,6). A mountain at (4,5) stops it before it moves, so
// the wreck is at (4,6); one at (4,4) lets it advance a single tile, to (4,5).
struct BlockCase {
  const char* what;
  Point blocker;  // a mountain
  Point wreck;
};

class TrainBlocked : public TrainMission, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TrainBlocked, ItCrushesTheBlockerAndIsWreckedWhereItStops) {
  const BlockCase& c = GetParam();
  TableRef m = start();
  board().set_mountain(c.blocker);
  // Saved before the crash, since the update below makes Train point to another pawn.
  int first = train(m);
  fire(first, "Train_Move", {4, 5});
  EXPECT_FALSE(board().IsBlocked(c.blocker, host::PATH_GROUND));  // DAMAGE_DEATH takes the whole mountain
  EXPECT_TRUE(board().unit(first)->dead);
  update(m);
  EXPECT_TRUE(m->get("TrainStopped").truthy());
  host::standin::Unit* wreck = unit(m);
  ASSERT_NE(wreck, nullptr);
  EXPECT_NE(wreck->id, first);
  EXPECT_EQ(wreck->type, "Train_Damaged");
  EXPECT_EQ(wreck->space, c.wreck);
  EXPECT_EQ(board().GetPawn(first), nullptr);  // the dead train was taken off
  // The objective texts are compared after a second update; the first one swapped the pawns.
  update(m);
  EXPECT_EQ(lines(), v({"Mission_Train_Obj_Damaged s0 v2 lost1"}));
  EXPECT_EQ(completed(m), v({"Mission_Train_Obj_PostDamaged 1/2 rep"}));

  // The wreck destroyed.
  hit(c.wreck, 1);
  // One damage is enough to destroy the wreck. The objective returns to its undamaged name, now
  // failed, and the score drops from 1/2 to 0/2.
  update(m);
  EXPECT_EQ(lines(), v({"Mission_Train_Obj s2 v2 lost0"}));
  EXPECT_EQ(completed(m), v({"Mission_Train_Obj 0/2 rep"}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Failure");
}

// The what string becomes part of the test name, so it must be unique and made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Blocks, TrainBlocked,
                         ::testing::Values(BlockCase{"DirectlyAbove", {4, 5}, {4, 6}},
                                           BlockCase{"AtTheSecondTile", {4, 4}, {4, 5}}),
                         [](const auto& info) { return std::string(info.param.what); });

// The player's look-ahead plays the Vek's attacks as the runner does, with an
// update after each: the train that crashes is a wreck before the next
// attack, which lands on the wreck and destroys it.
TEST_F(TrainMission, ALookAheadSeesTheWreckTakeTheAttackAfterTheCrash) {
  TableRef m = start();
  board().set_mountain({4, 5});
  const int first = train(m);
  core::Value crash = w_.method(w_.global("Train_Move"), "GetSkillEffect", {Value(Point(4, 6)), Value(Point(4, 5))});
  // Playing the effect here queues the crash without carrying it out: the train is still alive
  // after the look-ahead ends. It is queued before the sting, which gives the order the test
  // needs.
  host::standin::EffectPlayer(w_, board()).play(*crash.as<host::SkillEffect>(), first);
  core::Ref<host::standin::Unit> vek = host::standin::pawn_factory(w_)->create(w_, "Scorpion1");
  board().place(vek, {5, 7});
  host::SkillEffect sting;
  // (4,7) is the rear tile of the train and also of the wreck left at (4,6), so the hit reaches
  // whichever of them stands there when it lands.
  sting.AddQueuedDamage(host::SpaceDamage(Point(4, 7), 1));
  host::standin::EffectPlayer(w_, board()).play(sting, vek->id);
  {
    // The scope matters: the checks inside see the predicted board, and those after it see the
    // real one, where the first train is still alive.
    host::standin::Foresight f(w_, board(), Value(m));
    f.play_enemy_attacks();
    host::standin::Unit* wreck = unit(m);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->type, "Train_Damaged");
    EXPECT_TRUE(wreck->dead);
    EXPECT_EQ(first_line(), "Mission_Train_Obj s2 v2 lost0");
  }
  EXPECT_EQ(unit(m)->id, first);
  EXPECT_FALSE(unit(m)->dead);
}

TEST_F(TrainMission, ItsFrontInTheTopRowNeitherMovesNorTakesDamage) {
  TableRef m = start();
  host::standin::Unit* t = unit(m);
  t->space = {4, 0};
  // Row 0 is the top, so the target (4,-1) lies off the board and the skill must return an empty
  // effect.
  core::Value fx = w_.method(w_.global("Train_Move"), "GetSkillEffect", {Value(Point(4, 0)), Value(Point(4, -1))});
  EXPECT_TRUE(fx.as<host::SkillEffect>()->empty());
  fire(t->id, "Train_Move", {4, -1});
  EXPECT_EQ(t->space, Point(4, 0));
  EXPECT_FALSE(t->dead);
  // One row below the top: one tile, then the edge.
  t->space = {4, 1};
  // Two tiles from (4,1) would end at (4,-1); the train stops at (4,0) unharmed.
  fire(t->id, "Train_Move", {4, 0});
  EXPECT_EQ(t->space, Point(4, 0));
}

TEST_F(TrainMission, TheWreckStandsOnTheDeadTrainsTileEvenWhenNoUpdateSawItsLastMove) {
  TableRef m = start();
  int first = train(m);
  fire(first, "Train_Move", {4, 5});  // to (4,4), no update in between
  board().set_mountain({4, 3});
  fire(first, "Train_Move", {4, 3});  // crushes the mountain, wrecked at (4,4)
  // Without an update TrainLoc still holds the starting tile. The wreck must take its place from
  // the dead pawn, or it would appear at (4,6) instead of (4,4).
  EXPECT_EQ(m->get("TrainLoc").point(), Point(4, 6));
  update(m);
  ASSERT_NE(unit(m), nullptr);
  EXPECT_EQ(unit(m)->space, Point(4, 4));
  EXPECT_FALSE(board().IsBlocked({4, 7}, host::PATH_GROUND));
}

TEST_F(TrainMission, ADerivedTrainGetsTheSameFlowWithItsOwnTypesAndTexts) {
  for (const char* type : {"Test_Train", "Test_Train_Wreck"})
    derive_pawn(w_, type, type == std::string("Test_Train") ? "Train_Pawn" : "Train_Damaged", {{"Health", 2}});
  // The derived table overrides just the pawn types, the objective id and the objective; the rest
  // of the flow comes from Mission_Train.
  TableRef cls = New(w_, TableRef(w_.global_table("Mission_Train")));
  cls->set("TrainPawn", Value("Test_Train"));
  cls->set("TrainDamaged", Value("Test_Train_Wreck"));
  cls->set("ObjectiveId", Value("Mission_TestTrain_Obj"));
  cls->set("Objectives", Value(core::make<host::Objective>("Mission_TestTrain_Obj", 2)));
  // Must be registered before start(), which is given the mission by name.
  w_.set_global("Mission_TestTrain", Value(cls));
  TableRef m = start("Mission_TestTrain");
  EXPECT_EQ(unit(m)->type, "Test_Train");
  EXPECT_EQ(lines(), v({"Mission_TestTrain_Obj s0 v2 lost0"}));
  // Kills the train outright despite its 2 health and without a move, so the wreck stands on the
  // starting tile.
  hit({4, 6}, host::DAMAGE_DEATH);
  update(m);
  update(m);
  EXPECT_EQ(unit(m)->type, "Test_Train_Wreck");
  EXPECT_EQ(unit(m)->space, Point(4, 6));
  EXPECT_EQ(lines(), v({"Mission_TestTrain_Obj_Damaged s0 v2 lost1"}));
  EXPECT_EQ(completed(m), v({"Mission_TestTrain_Obj_PostDamaged 1/2 rep"}));
}

TEST_F(TrainMission, TheTrainRecordsAsWritten) {
  core::Table* mission = w_.global_table("Mission_Train");
  EXPECT_EQ(mission->get("TurnLimit").integer(), 3);
  EXPECT_FALSE(mission->get("UseBonus").truthy());
  EXPECT_TRUE(items(make("Mission_Train")->get("BonusObjs")).empty());
  // Script lists count from 1, so this is the first tag.
  EXPECT_EQ(mission->get("MapTags").table()->get(1).to_string(), "train");
  core::Table* pawn = w_.global_table("Train_Pawn");
  EXPECT_EQ(pawn->get("ExtraSpaces").table()->get(1).point(), Point(0, 1));
  EXPECT_FALSE(pawn->get("Pushable").truthy());
  EXPECT_TRUE(pawn->get("IgnoreSmoke").truthy());
  EXPECT_FALSE(w_.global_table("Train_Damaged")->get("IgnoreSmoke").truthy());
  EXPECT_EQ(w_.global_table("Train_Move")->get("Class").to_string(), "Enemy");
  core::Value area = w_.method(w_.global("Train_Move"), "GetTargetArea", {Value(Point(4, 6))});
  EXPECT_EQ(area.to_string().find("Point(4,5)") != std::string::npos, true) << area.to_string();
}

}  // namespace
}  // namespace rules::testing
