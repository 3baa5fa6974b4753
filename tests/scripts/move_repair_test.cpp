// The move action with its two pilot abilities, and the repair action in its
// four forms.
#include <string>
#include <vector>

#include "core/table.h"
#include "host/constants.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Value;

// Calls the script hooks of the movement and repair records on a small board and compares the
// answers with fixed text, scores and tile lists. The constructor registers unit types that differ
// in team, speed and movement profile; the tests place units of these types and query a record
// through hook(), area(), score() or effect(). effect() gives the recorded steps as text, one per
// line, so the order of the steps is checked as well as their fields. Where neighbours are walked,
// the order is direction 0 up, 1 right, 2 down, 3 left, with y growing downward.
class MoveRepairTest : public BoardTest {
 protected:
  MoveRepairTest() {
    pawn_type("TestMech", {{"DefaultTeam", host::TEAM_PLAYER}, {"MoveSpeed", 3}});
    pawn_type("TestVek", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 3}});
    pawn_type("TestJumpMech", {{"DefaultTeam", host::TEAM_PLAYER}, {"MoveSpeed", 3}, {"Jumper", true}});
    pawn_type("TestHopper", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 2}, {"Jumper", true}});
    pawn_type("TestBlinker", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 2}, {"Teleporter", true}});
    // Both profile flags are set so that a test can show which one decides when a unit has the two
    // together.
    pawn_type("TestHopBlinker",
              {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 2}, {"Jumper", true}, {"Teleporter", true}});
    pawn_type("TestFlyer", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 2}, {"Flying", true}});
    // Belonging to no team, it can fill a tile beside a webbing pilot without counting as an
    // enemy.
    pawn_type("TestRock", {{"DefaultTeam", host::TEAM_NONE}});
  }
};

// ---- Move ------------------------------------------------------------------

TEST_F(MoveRepairTest, MoveDescriptionNamesTheActingUnitsSpeed) {
  host::standin::Unit* me = mech("TestMech", {1, 1});
  EXPECT_EQ(hook("Move", "GetDescription", me), Value("Move 3 spaces"));
  // The text is built from the current speed at each call: 3 from the type plus a bonus of 2 gives
  // 5.
  me->AddMoveBonus(2);
  EXPECT_EQ(hook("Move", "GetDescription", me), Value("Move 5 spaces"));
  // Without a unit there is no speed to name, so the hook answers with empty text and logs the
  // reason instead of failing.
  EXPECT_EQ(hook("Move", "GetDescription", nullptr), Value(""));
  EXPECT_TRUE(logged("Move:GetDescription: no acting unit"));
}

TEST_F(MoveRepairTest, MoveAreaIsTheReachOfTheUnitsSpeedAndProfile) {
  layout({"...W....",
          "..MW....",
          "...W...."});
  // The walker is shut in by water at (3,0) on its right and the mountain at (2,1) below, so its
  // only first step is left to (1,0).
  host::standin::Unit* walker = unit("TestVek", {2, 0});
  host::standin::Unit* flyer = unit("TestFlyer", {2, 2});
  EXPECT_EQ(area("Move", walker, {2, 0}), board().GetReachable({2, 0}, 3, host::PATH_GROUND));
  // The exact list also fixes the order, nearest first: (1,0) takes one step, (1,1) and (0,0) two,
  // (1,2) and (0,1) three. The start tile is not in it, and (2,2) would need a fourth step.
  EXPECT_EQ(area("Move", walker, {2, 0}), (std::vector<Point>{{1, 0}, {1, 1}, {0, 0}, {1, 2}, {0, 1}}))
      << "water and the mountain stop a walker";
  std::vector<Point> flown = area("Move", flyer, {2, 2});
  EXPECT_EQ(flown, board().GetReachable({2, 2}, 2, host::PATH_FLYER));
  // Two steps right from (2,2) lead over the water at (3,2) to (4,2), so that tile is reachable
  // only if water does not stop the flyer.
  EXPECT_NE(std::find(flown.begin(), flown.end(), Point(4, 2)), flown.end()) << "a flyer crosses the water";
}

TEST_F(MoveRepairTest, MoveWalksThePathOrLeapsOrTeleports) {
  // The mountain at (2,1) lies straight between start (1,1) and end (3,1), which forces a walker
  // into a detour and leaves a leap or teleport unaffected.
  layout({"",
          "..M....."});
  struct Case {
    const char* type;
    const char* dump;
  };
  // A walked path lists each tile, while leap and teleport list just start and end. The detour
  // takes four steps although TestVek has speed 3, so the effect does not hold the path to the
  // unit's speed; that limit shows in the area. With both flags set, the leap wins over the
  // teleport.
  const Case cases[] = {
      {"TestVek", "move (3,1) path=(1,1),(1,0),(2,0),(3,0),(3,1) delay=FULL_DELAY\n"},
      {"TestHopper", "leap (3,1) path=(1,1),(3,1) delay=FULL_DELAY\n"},
      {"TestBlinker", "teleport (3,1) path=(1,1),(3,1) delay=FULL_DELAY\n"},
      {"TestHopBlinker", "leap (3,1) path=(1,1),(3,1) delay=FULL_DELAY\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    host::standin::Unit* me = unit(c.type, {1, 1});
    EXPECT_EQ(effect("Move", me, {1, 1}, {3, 1}), c.dump);
    me->space = host::kNoTile;  // out of the way of the next case
  }
}

TEST_F(MoveRepairTest, WebbingPilotHoldsEveryEnemyBesideTheEndTileInDirectionOrder) {
  // Every neighbour of (3,3) is taken, so the pilot's mech leaps in.
  host::standin::Unit* me = mech("TestJumpMech", {3, 5});
  // The ability is set on the unit and not on its type, so other units of the same type are
  // unaffected.
  me->abilities = {"Web_Vek"};
  unit("TestVek", {2, 3});  // left of (3,3)
  unit("TestVek", {3, 2});  // above
  mech("TestMech", {4, 3});  // right: a player unit
  unit("TestRock", {3, 4});  // below: no team
  // Movement comes first, then one grapple per enemy, starting from the end tile. Direction 0
  // (3,2) precedes direction 3 (2,3), although the unit on (2,3) was placed first.
  EXPECT_EQ(effect("Move", me, {3, 5}, {3, 3}),
            "leap (3,3) path=(3,5),(3,3) delay=FULL_DELAY\n"
            "grapple (3,2) start=(3,3) mode=\"hold\"\n"
            "grapple (2,3) start=(3,3) mode=\"hold\"\n");
}

TEST_F(MoveRepairTest, HealingPilotHealsAlliesBesideTheEndTileButNeverItself) {
  host::standin::Unit* me = mech("TestMech", {3, 4});
  me->abilities = {"Adjacent_Heal"};
  host::standin::Unit* ally = mech("TestMech", {4, 3});
  // One health point leaves the ally short of full, since the type keeps the base default of 3.
  ally->health = 1;
  unit("TestVek", {2, 3});
  // The mover still stands on (3,4), below the end tile.
  EXPECT_EQ(effect("Move", me, {3, 4}, {3, 3}),
            "move (3,3) path=(3,4),(3,3) delay=FULL_DELAY\n"
            "damage (4,3) iDamage=-1\n");
}

// The list names the heal first, and the ally at (1,2) is in direction 0 while the enemy at (2,3)
// is in direction 1. The grapple still comes first, so neither list order nor direction order
// decides: webbing is finished before healing starts. The ally's health is not lowered here, yet
// it gets its entry.
TEST_F(MoveRepairTest, APilotWithBothAbilitiesWebsFirst) {
  host::standin::Unit* me = mech("TestMech", {0, 3});
  me->abilities = {"Adjacent_Heal", "Web_Vek"};
  mech("TestMech", {1, 2});
  unit("TestVek", {2, 3});
  EXPECT_EQ(effect("Move", me, {0, 3}, {1, 3}),
            "move (1,3) path=(0,3),(1,3) delay=FULL_DELAY\n"
            "grapple (2,3) start=(1,3) mode=\"hold\"\n"
            "damage (1,2) iDamage=-1\n");
}

TEST_F(MoveRepairTest, TheAiScoresAMoveByItsEndTile) {
  host::standin::Unit* me = unit("TestVek", {1, 1});
  // A pod on the end tile gives -100, the same value the positioning score gives for a pod.
  pod({3, 1});
  EXPECT_EQ(score("Move", me, {1, 1}, {3, 1}), -100) << "onto a pod";
  EXPECT_EQ(score("Move", me, {1, 1}, {1, 3}), 0) << "a plain tile keeps the entry score";
}

// ---- Repair ----------------------------------------------------------------

TEST_F(MoveRepairTest, RepairRecordsCarryTheirFields) {
  struct Case {
    const char* record;
    const char* field;
    // An empty Value is nil, which here means that the record has no such field, neither its own
    // nor an inherited one.
    Value value;
  };
  core::Table* tips = w.global_table("StandardTips");
  // Must stop the test here, because the case table below reads through this pointer.
  ASSERT_NE(tips, nullptr);
  const Case cases[] = {
      {"Skill_Repair", "Amount", -1},
      {"Skill_Repair", "Upgrades", 2},
      {"Skill_Repair", "Pulse", {}},
      {"Skill_Repair", "Name", "INVALID"},
      {"Skill_Repair_A", "Amount", -20},
      {"Skill_Repair_A", "Upgrades", 2},
      {"Skill_Repair_Power", "Pulse", true},
      {"Skill_Repair_Power", "Amount", -1},
      {"Skill_Repair_Power", "Icon", "weapons/repair_super.png"},
      {"Skill_Repair_Punch", "LaunchSound", "/weapons/titan_fist"},
      {"Skill_Repair_Punch", "Icon", "weapons/repair_thrane.png"},
      {"Skill_Repair_Punch", "PathSize", 1},
      {"Skill_Repair_Punch", "Damage", 2},
      {"Skill_Repair_Punch", "TipImage", tips->get("Melee")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.record) + "." + c.field);
    ASSERT_TRUE(w.global(c.record).is_table());
    // get() also finds inherited fields, so a row does not tell where a value is stored; the
    // base() checks below fix the chain.
    EXPECT_EQ(w.global_table(c.record)->get(c.field), c.value);
  }
  EXPECT_EQ(w.global_table("Skill_Repair_A")->base(), w.global_table("Skill_Repair"));
  EXPECT_EQ(w.global_table("Skill_Repair")->base(), w.global_table("SelfTarget"));
  EXPECT_EQ(w.global_table("Move")->base(), w.global_table("Skill"));
  // The punch form derives straight from Skill, so it takes nothing from Skill_Repair or
  // SelfTarget, and a change to those does not reach it.
  EXPECT_EQ(w.global_table("Skill_Repair_Punch")->base(), w.global_table("Skill"));
  EXPECT_EQ(w.method(w.global("Skill_Repair"), "GetUpgradeCost", {Value(1)}), Value(1));
  // Collects the tip keys for upgrade level 0 in list order; the power form has an extra "Enemy"
  // between "Target" and "Fire".
  auto tip_keys = [&](const char* record) {
    std::vector<std::string> keys;
    Value list = w.method(w.global(record), "GetTipData", {Value(0)});
    for (const Value& k : list.table()->list()) keys.emplace_back(k.text());
    return keys;
  };
  EXPECT_EQ(tip_keys("Skill_Repair"), (std::vector<std::string>{"Unit", "Target", "Fire"}));
  EXPECT_EQ(tip_keys("Skill_Repair_Power"), (std::vector<std::string>{"Unit", "Target", "Enemy", "Fire"}));
}

TEST_F(MoveRepairTest, RepairHealsTheOwnTileAndClearsFireAcidAndInjury) {
  host::standin::Unit* me = mech("TestMech", {2, 2});
  EXPECT_EQ(area("Skill_Repair", me, {2, 2}), (std::vector<Point>{{2, 2}}));
  EXPECT_EQ(score("Skill_Repair", me, {2, 2}, {2, 2}), 10);
  EXPECT_EQ(effect("Skill_Repair", me, {2, 2}, {2, 2}), "damage (2,2) iDamage=-1 iFire=-1 iAcid=-1 iInjure=-1\n");
  // Aimed at (2,3) while the user stands on (2,2): the entry lands on the target tile, and Amount
  // -20 becomes iDamage=-20. Negative values heal or clear.
  EXPECT_EQ(effect("Skill_Repair_A", me, {2, 2}, {2, 3}), "damage (2,3) iDamage=-20 iFire=-1 iAcid=-1 iInjure=-1\n");
}

TEST_F(MoveRepairTest, MassRepairRepairsEveryMechUserFirst) {
  // Placed before the user on purpose, so that the user's entry coming first cannot be the result
  // of placement order.
  mech("TestMech", {5, 5});
  host::standin::Unit* me = mech("TestMech", {2, 2});
  mech("TestMech", {0, 7});
  unit("TestVek", {3, 3});
  host_->settings.passives.push_back("Mass_Repair");
  // The user's tile leads and the other mechs follow in the order they were placed; the enemy at
  // (3,3) gets no entry.
  EXPECT_EQ(effect("Skill_Repair", me, {2, 2}, {2, 2}),
            "damage (2,2) iDamage=-1 iFire=-1 iAcid=-1 iInjure=-1\n"
            "damage (5,5) iDamage=-1 iFire=-1 iAcid=-1 iInjure=-1\n"
            "damage (0,7) iDamage=-1 iFire=-1 iAcid=-1 iInjure=-1\n");
}

TEST_F(MoveRepairTest, PowerRepairPushesAllFourNeighbours) {
  host::standin::Unit* me = mech("TestMech", {2, 2});
  unit("TestVek", {2, 1});
  // Only (2,1) holds a unit, but the three empty neighbours get a push too. The push direction is
  // also the number in the animation name.
  EXPECT_EQ(effect("Skill_Repair_Power", me, {2, 2}, {2, 2}),
            "damage (2,2) iDamage=-1 iFire=-1 iAcid=-1 iInjure=-1 sAnimation=\"ExploRepulse1\"\n"
            "damage (2,1) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (3,2) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (2,3) iPush=2 sAnimation=\"airpush_2\"\n"
            "damage (1,2) iPush=3 sAnimation=\"airpush_3\"\n");
  // With Mass_Repair the other mechs' entries come before the pushes.
  mech("TestMech", {6, 6});
  host_->settings.passives.push_back("Mass_Repair");
  // The second mech gets the repair and its animation, but the pushes still surround the user
  // alone; no neighbour of (6,6) appears.
  EXPECT_EQ(effect("Skill_Repair_Power", me, {2, 2}, {2, 2}),
            "damage (2,2) iDamage=-1 iFire=-1 iAcid=-1 iInjure=-1 sAnimation=\"ExploRepulse1\"\n"
            "damage (6,6) iDamage=-1 iFire=-1 iAcid=-1 iInjure=-1 sAnimation=\"ExploRepulse1\"\n"
            "damage (2,1) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (3,2) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (2,3) iPush=2 sAnimation=\"airpush_2\"\n"
            "damage (1,2) iPush=3 sAnimation=\"airpush_3\"\n");
}

TEST_F(MoveRepairTest, RepairUpgradeAreaIsTheOwnTileAndTheNeighboursOnTheBoard) {
  host::standin::Unit* me = mech("TestMech", {0, 0});
  // The own tile leads, then the neighbours in direction order. In the corner, up and left fall
  // off the board, which leaves right (1,0) and down (0,1).
  EXPECT_EQ(area("Skill_Repair_A", me, {0, 0}), (std::vector<Point>{{0, 0}, {1, 0}, {0, 1}}));
  // The area is counted from the tile passed in, not from where the unit stands, which is still
  // (0,0).
  EXPECT_EQ(area("Skill_Repair_A", me, {3, 3}), (std::vector<Point>{{3, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  EXPECT_EQ(area("Skill_Repair_Power", me, {0, 0}), (std::vector<Point>{{0, 0}})) << "the other forms keep the own tile";
}

TEST_F(MoveRepairTest, PunchRepairThawsTheUserThenStrikes) {
  host::standin::Unit* me = mech("TestMech", {2, 2});
  unit("TestVek", {2, 1});
  EXPECT_EQ(area("Skill_Repair_Punch", me, {2, 2}), (std::vector<Point>{{2, 1}, {3, 2}, {2, 3}, {1, 2}}));
  // Thawing the user is a separate entry ahead of the strike. The push points from user to target:
  // (2,1) lies above (2,2), hence 0, and (1,2) further down lies to the left, hence 3.
  EXPECT_EQ(effect("Skill_Repair_Punch", me, {2, 2}, {2, 1}),
            "damage (2,2) iFrozen=-1\n"
            "melee (2,1) start=(2,2) iDamage=2 iPush=0 sAnimation=\"SwipeClaw2\"\n");
  EXPECT_EQ(effect("Skill_Repair_Punch", me, {2, 2}, {1, 2}),
            "damage (2,2) iFrozen=-1\n"
            "melee (1,2) start=(2,2) iDamage=2 iPush=3 sAnimation=\"SwipeClaw2\"\n")
      << "an empty tile: the ice still goes";
}

}  // namespace
}  // namespace rules::testing
