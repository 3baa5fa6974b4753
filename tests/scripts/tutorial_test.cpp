#include <string>
#include <vector>

#include "host/objective.h"
#include "tests/scripts/special_missions_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using host::Point;

// The tutorial as the host drives it, with a hand on the mechs.
class Tutorial : public SpecialMissionTest {
 public:
  // CreateTutorial has to run before the global Mission_ActiveTutorial is read. BaseStart runs
  // here too, so each test begins with a started mission.
  Tutorial() {
    w_.call(w_.global("CreateTutorial"), {});
    m = TableRef(w_.global_table("Mission_ActiveTutorial"));
    method(m, "BaseStart");
  }
  // A change of phase: NextTurn, then an update.
  void phase(int turn, int team) {
    // Turn and team are set first, so BaseNextTurn already runs under the new phase.
    game().turn = turn;
    game().team_turn = team;
    method(m, "BaseNextTurn");
    tick();
  }
  void tick() {
    // Cleared before the update, so blocked() tells whether this update held the turn and not an
    // earlier one.
    game().turn_blocked = false;
    update(m);
  }
  // The player reads the temporary tips away.
  void dismiss() {
    auto& tips = game().tips;
    // Permanent tips survive this; tests that want the whole list gone use tips.clear() instead.
    tips.erase(std::remove_if(tips.begin(), tips.end(), [](const host::standin::Tip& t) { return !t.permanent; }),
               tips.end());
    tick();
  }
  // Gives one string per tip in list order: the id alone when the tip has no tile, otherwise id
  // and tile, as in "Tutorial_CombatMove Point(2,5)".
  std::vector<std::string> tips() const {
    std::vector<std::string> out;
    for (const host::standin::Tip& t : battle_->game().tips)
      out.push_back(t.id + (t.tile == host::kNoTile ? "" : " " + Value(t.tile).to_string()));
    return out;
  }
  bool blocked() const { return battle_->game().turn_blocked; }
  int state() const { return m->get("State").integer(); }
  host::standin::Unit* mech(const char* field) { return board().unit(m->get(field).integer()); }
  void select(host::standin::Unit* u) {
    // Deselecting the whole board first leaves u as the one selected unit, whatever was selected
    // before.
    for (const auto& other : board().units()) other->selected = false;
    u->selected = true;
    tick();
  }
  // Writes the position directly, with no path or range check, and marks the move as one that can
  // be undone, which the undo lesson depends on.
  void move(host::standin::Unit* u, Point to) {
    u->space = to;
    u->undo_possible = true;
    tick();
  }
  // Through the first player turn to the punch mech standing on its tile.
  host::standin::Unit* to_weapon_step() { return first_move({2, 5}); }
  // The first player turn, its first tip dismissed, with the punch mech
  // selected and moved to `to`.
  host::standin::Unit* first_move(Point to) {
    phase(0, host::TEAM_ENEMY);
    phase(1, host::TEAM_PLAYER);
    // The update after the opening tips go is what brings the mech in. Until then Punch_ID is -1,
    // so mech() must follow dismiss().
    dismiss();
    host::standin::Unit* punch = mech("Punch_ID");
    select(punch);
    move(punch, to);
    return punch;
  }
  TableRef m;
};

// Follows the lesson in order: mech, move, weapon, punch, push, end. The turn is still blocked at
// the push tip and opens at state 7, once the end tip is shown.
TEST_F(Tutorial, TheFirstTurnEndsOnlyOnceTheVekIsPushedAndTheEndTipShown) {
  phase(0, host::TEAM_ENEMY);
  host::standin::Unit* vek = board().unit_at({3, 5});
  ASSERT_NE(vek, nullptr);
  EXPECT_EQ(vek->type, "Firefly1");
  EXPECT_EQ(vek->priority_target, Point(3, 6));
  // A move speed of 0 keeps the Vek on (3,5), the tile that the later punch and its tip aim at.
  EXPECT_EQ(vek->GetMoveSpeed(), 0);

  phase(1, host::TEAM_PLAYER);
  EXPECT_EQ(tips(), v({"Tutorial_CombatPower", "Tutorial_CombatMonster Point(3,5)"}));
  EXPECT_TRUE(blocked());
  EXPECT_EQ(m->get("Punch_ID").integer(), -1);

  dismiss();
  host::standin::Unit* punch = mech("Punch_ID");
  ASSERT_NE(punch, nullptr);
  EXPECT_EQ(punch->space, Point(1, 4));
  EXPECT_TRUE(punch->mech);
  EXPECT_EQ(tips(), v({"Tutorial_CombatMech Point(1,4)"}));
  EXPECT_TRUE(blocked());

  select(punch);
  EXPECT_EQ(tips(), v({"Tutorial_CombatMove Point(2,5)"}));
  move(punch, {2, 5});
  EXPECT_EQ(tips(), v({"Tutorial_CombatWeapon"}));
  punch->armed_weapon = 1;
  tick();
  EXPECT_EQ(tips(), v({"Tutorial_CombatPunch Point(3,5)"}));
  EXPECT_EQ(board().flow().marks[std::make_pair(3, 5)].simple_color, host::COLOR_YELLOW);
  EXPECT_TRUE(blocked());

  ASSERT_TRUE(punch->FireWeapon(w_, {3, 5}, 1));
  // A punch from (2,5) at (3,5) points one step up in x, so the Vek ends on (4,5). The effect is
  // played before the update, which then finds the Vek on its new tile.
  play();
  tick();
  EXPECT_EQ(vek->space, Point(4, 5));
  EXPECT_EQ(tips(), v({"Tutorial_CombatPush Point(4,5)"}));
  EXPECT_TRUE(blocked());
  dismiss();
  EXPECT_EQ(tips(), v({"Tutorial_CombatEnd"}));
  EXPECT_EQ(state(), 7);
  EXPECT_FALSE(blocked());
}

// The tile (1,2) is not the (2,5) asked for, so the mission goes to state 2 for the undo lesson
// and returns to the move step at state 3.
TEST_F(Tutorial, OneWrongMoveGivesTheUndoTipOnceAndBackToTheMoveStep) {
  host::standin::Unit* punch = first_move({1, 2});
  EXPECT_EQ(tips(), v({"Tutorial_CombatUndo"}));
  EXPECT_TRUE(m->get("TeachingUndo").truthy());
  EXPECT_EQ(state(), 2);
  EXPECT_TRUE(blocked());
  // Undone: back on its tile, no undo left.
  punch->space = {1, 4};
  // An undo is imitated by hand and takes both changes: the mech back on its entry tile (1,4) and
  // the undo flag cleared.
  punch->undo_possible = false;
  tick();
  EXPECT_FALSE(m->get("TeachingUndo").truthy());
  EXPECT_TRUE(m->get("TaughtUndo").truthy());
  EXPECT_EQ(tips(), v({"Tutorial_CombatMove Point(2,5)"}));
  EXPECT_EQ(state(), 3);
  // A second wrong tile, with TaughtUndo already set, leaves the move tip and state 3 as they are.
  move(punch, {0, 4});
  EXPECT_EQ(tips(), v({"Tutorial_CombatMove Point(2,5)"}));
  EXPECT_EQ(state(), 3);
  EXPECT_TRUE(blocked());  // it can still undo
  // Moved away for good: the lesson no longer holds the turn.
  punch->undo_possible = false;
  tick();
  EXPECT_FALSE(blocked());
}

// Here the mech stays on the wrong tile with its undo still possible; losing the tip is enough to
// count the lesson as taught.
TEST_F(Tutorial, TheUndoLessonAlsoEndsWhenItsTipIsDismissed) {
  first_move({1, 2});
  game().tips.clear();
  tick();
  EXPECT_TRUE(m->get("TaughtUndo").truthy());
  EXPECT_EQ(tips(), v({"Tutorial_CombatMove Point(2,5)"}));
}

// The parameter picks the way out of state 4: true arms the weapon, false removes the tip. Both
// must lead to state 5.
class TutorialWeaponStep : public Tutorial, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialWeaponStep, MovesOnWhenAWeaponIsArmedOrTheTipLeaves) {
  host::standin::Unit* punch = to_weapon_step();
  EXPECT_EQ(state(), 4);
  if (GetParam())
    punch->armed_weapon = 1;
  else
    game().tips.clear();
  tick();
  EXPECT_EQ(state(), 5);
  EXPECT_EQ(tips(), v({"Tutorial_CombatPunch Point(3,5)"}));
}

INSTANTIATE_TEST_SUITE_P(ArmedOrTipLeft, TutorialWeaponStep, ::testing::Bool());

class TutorialLostLesson : public Tutorial, public ::testing::WithParamInterface<std::string> {};

// Each parameter takes the mech out of play in another way: killed, no longer active, or removed
// from the board. The turn is checked as blocked beforehand, so the release is down to that one
// change.
TEST_P(TutorialLostLesson, ALessonWhoseMechCanNoLongerActStopsHoldingTheTurn) {
  host::standin::Unit* punch = to_weapon_step();
  punch->armed_weapon = 1;
  tick();
  ASSERT_EQ(state(), 5);
  EXPECT_TRUE(blocked());
  if (GetParam() == "dead") hit(punch->space, host::DAMAGE_DEATH);
  if (GetParam() == "done") punch->active = false;
  if (GetParam() == "gone") board().RemovePawn(punch->id);
  tick();
  EXPECT_FALSE(blocked());
}

INSTANTIATE_TEST_SUITE_P(How, TutorialLostLesson, ::testing::Values("dead", "done", "gone"));

class TutorialAiming : public Tutorial, public ::testing::WithParamInterface<bool> {};

// The tank stands on (0,2). Without a gamepad the aiming tip points at (1,2), one step in x; with
// one it points at (0,1), one step less in y.
TEST_P(TutorialAiming, TheTankLessonAimsBesideTheTankOrAboveItWithAGamepad) {
  bool pad = GetParam();
  host_->settings.gamepad = pad;
  phase(0, host::TEAM_ENEMY);
  phase(1, host::TEAM_PLAYER);
  phase(1, host::TEAM_ENEMY);
  game().tips.clear();
  phase(2, host::TEAM_PLAYER);
  host::standin::Unit* tank = mech("Tank_ID");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->space, Point(0, 2));
  EXPECT_EQ(tips(), v({"Tutorial_CombatTank Point(0,2)"}));
  EXPECT_TRUE(blocked());
  select(tank);
  EXPECT_EQ(state(), 2);
  // Unlike the punch lesson, this one stops holding the turn as soon as its mech is selected.
  EXPECT_FALSE(blocked());
  tank->armed_weapon = 1;
  tick();
  EXPECT_EQ(tips(), v({pad ? "Tutorial_CombatAiming Point(0,1)" : "Tutorial_CombatAiming Point(1,2)"}));
  // Putting the weapon away again ends the aiming step: its tip goes and the state becomes 4.
  tank->armed_weapon = 0;
  tick();
  EXPECT_TRUE(tips().empty());
  EXPECT_EQ(state(), 4);
}

INSTANTIATE_TEST_SUITE_P(Gamepad, TutorialAiming, ::testing::Bool());

TEST_F(Tutorial, AScriptedMechWhoseTileIsTakenComesOutOnTheNearestFreeTile) {
  phase(0, host::TEAM_ENEMY);
  phase(1, host::TEAM_PLAYER);
  dismiss();
  host::standin::Unit* punch = mech("Punch_ID");
  ASSERT_EQ(punch->space, Point(1, 4));  // stays on the artillery's entry tile
  phase(1, host::TEAM_ENEMY);
  phase(2, host::TEAM_PLAYER);
  phase(2, host::TEAM_ENEMY);
  phase(3, host::TEAM_PLAYER);
  host::standin::Unit* art = mech("Art_ID");
  ASSERT_NE(art, nullptr);
  EXPECT_FALSE(art->dead);
  EXPECT_EQ(art->space.Manhattan(Point(1, 4)), 1);
  // Full health shows that the newcomer did not land on the punch mech or damage it.
  EXPECT_EQ(punch->health, punch->max_health);
  EXPECT_TRUE(blocked());
  select(art);
  EXPECT_FALSE(blocked());
}

// left is how many Vek stand before the phase; the other two are how many of each type must be
// there after it.
struct LateVekCase {
  int left;
  int fireflies;
  int hornets;
};

class TutorialTurnThree : public Tutorial, public ::testing::WithParamInterface<LateVekCase> {};

TEST_P(TutorialTurnThree, TheLastVekComeByHowManyAreLeft) {
  const LateVekCase& c = GetParam();
  for (int i = 0; i < c.left; ++i) battle().add("Scorpion1", {7, i});
  // A tip left over from an earlier lesson, planted so that the empty list at the end shows the
  // phase removes it.
  game().AddTip("Tutorial_CombatTank", {0, 2});
  phase(3, host::TEAM_ENEMY);
  int fireflies = 0, hornets = 0;
  for (const auto& u : board().units()) {
    if (u->type == "Firefly1") ++fireflies;
    if (u->type == "Hornet1") ++hornets;
    if (u->type == "Firefly1" || u->type == "Hornet1") {
      // The late Vek get no scripted target, unlike the first Firefly, which is told to attack
      // (3,6).
      EXPECT_EQ(u->priority_target, host::kNoTile);
    }
  }
  EXPECT_EQ(fireflies, c.fireflies);
  EXPECT_EQ(hornets, c.hornets);
  EXPECT_TRUE(tips().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, TutorialTurnThree,
                         ::testing::Values(LateVekCase{0, 2, 2}, LateVekCase{1, 2, 1}, LateVekCase{2, 1, 1},
                                           LateVekCase{3, 1, 1}));

// Two updates at zero power give one tip. GameoverTip stays set after the tip is cleared, and the
// tip does not return.
TEST_F(Tutorial, TheGameOverTipComesOnce) {
  game().power->SetValue(0);
  tick();
  tick();
  EXPECT_EQ(tips(), v({"Tutorial_CombatGameover"}));
  game().tips.clear();
  tick();
  EXPECT_TRUE(tips().empty());
  EXPECT_TRUE(m->get("GameoverTip").truthy());
}

TEST_F(Tutorial, TheKillAllLineFromTurnFourAndTheClosingObjective) {
  phase(0, host::TEAM_ENEMY);
  // Turns 1 and 2 are skipped. The Firefly on (3,5) is the Vek whose death later turns the
  // objective from 0/1 to 1/1.
  phase(3, host::TEAM_PLAYER);
  EXPECT_TRUE(lines().empty());
  phase(4, host::TEAM_PLAYER);
  EXPECT_EQ(lines(), v({"Bonus_Simple_Kill s0 v1 lost0"}));
  EXPECT_EQ(tips(), v({"Tutorial_CombatComplete", "Tutorial_CombatBonus"}));
  EXPECT_EQ(completed(m), v({"Bonus_Simple_Kill 0/1 rep"}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Failure");
  hit({3, 5}, host::DAMAGE_DEATH);
  tick();
  EXPECT_EQ(lines(), v({"Bonus_Simple_Kill s1 v1 lost0"}));
  EXPECT_EQ(completed(m), v({"Bonus_Simple_Kill 1/1 rep"}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Success");
}

// The tutorial's modifier takes the starting count below 0 by design: none
// start, and nothing is logged as if a number had been bad.
TEST_F(Tutorial, ItsNegativeStartingCountIsNoneAndSilent) {
  // Emptied first, so lines logged while the mission was set up cannot fail the check.
  w_.clear_log();
  EXPECT_EQ(method(m, "GetStartingPawns").integer(), 0);
  EXPECT_EQ(w_.log_lines(), std::vector<std::string>{});
}

TEST_F(Tutorial, TheRecordAsWritten) {
  core::Table* cls = w_.global_table("Mission_Tutorial");
  EXPECT_EQ(cls->base(), w_.global_table("Mission"));
  EXPECT_EQ(cls->get("TurnLimit").integer(), 7);
  EXPECT_EQ(method(m, "GetStartingPawns").integer(), 0);
  // The list is empty at the start even though a Bonus_Simple_Kill line appears from turn four.
  EXPECT_TRUE(items(m->get("BonusObjs")).empty());
  EXPECT_FALSE(m->get("InfiniteSpawn").truthy());
  EXPECT_EQ(w_.global("TUT_COMBATMECH").integer(), 1);
  EXPECT_EQ(cls->get("Hornet3_Target").point(), Point(4, 5));
}

}  // namespace
}  // namespace rules::testing
