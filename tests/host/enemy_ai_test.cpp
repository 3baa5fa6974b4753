// The stand-in host's enemy turn on the loaded content: a Vek picks its tile
// and target by the rules layer's scores and telegraphs the attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/table.h"
#include "core/world.h"
#include "host/constants.h"
#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace host::standin {
namespace {

// Starts the loaded rules with a fixed seed. The log is emptied after startup, so a test can
// demand that it stay empty.
class EnemyAiTest : public ::testing::Test {
 protected:
  EnemyAiTest() : started(start_rules(3)), w(*started.world), battle(w) {
    w.set_echo(false);
    w.clear_log();
  }

  // A pawn type like Scorpion1 with its own SkillList.
  void define_like_scorpion(const std::string& name, core::Value skills) {
    // The new table holds nothing but SkillList and falls back to Scorpion1 for the rest, so a
    // test type differs from the real one in its weapons alone.
    core::TableRef t = core::make<core::Table>(std::initializer_list<std::pair<core::Key, core::Value>>{
        {"SkillList", std::move(skills)}});
    t->set_base(core::TableRef(w.global_table("Scorpion1")));
    w.set_global(name, core::Value(t));
  }

  bool logged(std::string_view part) const {
    const auto& lines = w.log_lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  // The order of these members matters: w refers into started, battle is built from w, and board
  // refers into battle. Members are initialized in the order they are declared.
  Started started;
  core::World& w;
  Battle battle;
  Board& board = battle.board();
};

TEST_F(EnemyAiTest, MeleeVekNextToABuildingTelegraphsAHitOnIt) {
  battle.layout({"........",
                 "........",
                 "...B....",
                 "........"});
  Unit* vek = battle.add("Scorpion1", {3, 3});
  ASSERT_NE(vek, nullptr);
  battle.begin();
  // Remembered because the AI may change the global Pawn while it works, and act() has to leave it
  // as it was.
  const core::Value pawn_before = w.global("Pawn");
  const int power = battle.game().power->GetValue();

  EnemyAi ai(w, board);
  // decide() only plans; act() further down plans again, moves the unit and queues the attack.
  // With the same board both must reach the same plan.
  EnemyAction plan = ai.decide(*vek);
  EXPECT_EQ(plan.weapon, "ScorpionAtk1");
  EXPECT_EQ(plan.target, Point(3, 2));
  // Several tiles touch the building and the scores may favor any of them, so only the distance of
  // one is required, not a given tile.
  EXPECT_EQ(plan.to.Manhattan(Point(3, 2)), 1) << plan.describe();
  // Deciding changes nothing.
  EXPECT_EQ(vek->space, Point(3, 3));
  EXPECT_TRUE(board.flow().queued.empty());

  EnemyAction done = ai.act(*vek);
  EXPECT_EQ(done.target, plan.target);
  EXPECT_EQ(done.to, plan.to);
  EXPECT_EQ(vek->space, plan.to);
  EXPECT_EQ(w.global("Pawn"), pawn_before);
  // The hit waits for the unit's next attack and marks its tile.
  EXPECT_TRUE(board.IsTargeted({3, 2}));
  EXPECT_EQ(board.tile({3, 2})->health, 1);
  // The queue belongs to the board, not to the player that filled it, so a new EffectPlayer can
  // fire it.
  EXPECT_TRUE(EffectPlayer(w, board).play_queued(vek->id));
  EXPECT_EQ(board.tile({3, 2})->health, 0);
  EXPECT_EQ(battle.game().power->GetValue(), power - 1);
  // The streamed message is evaluated only on failure, so front() is not called on an empty log.
  EXPECT_TRUE(w.log_lines().empty()) << w.log_lines().front();
}

TEST_F(EnemyAiTest, FrozenVekStandsAndWebbedVekAttacksFromItsTile) {
  battle.layout({"........",
                 "........",
                 "...B....",
                 "........",
                 "........"});
  // Both units stand two steps from the building at (3,2), so a melee hit would need a move first,
  // which frozen and grappled each rule out.
  Unit* frozen = battle.add("Scorpion1", {3, 4});
  Unit* webbed = battle.add("Scorpion1", {4, 3});
  ASSERT_TRUE(frozen && webbed);
  battle.begin();
  frozen->frozen = true;
  webbed->grappled = true;
  EnemyAi ai(w, board);
  EnemyAction still = ai.decide(*frozen);
  EXPECT_EQ(still.to, Point(3, 4));
  EXPECT_FALSE(still.attacks());
  EXPECT_EQ(still.reason, "frozen");
  EnemyAction held = ai.decide(*webbed);
  EXPECT_EQ(held.to, Point(4, 3));  // it cannot step next to the building
  // A webbed unit may still attack something from its own tile, so the test rules out just the
  // building it cannot reach.
  EXPECT_FALSE(held.target == Point(3, 2)) << held.describe();
}

// Every tile beside the building holds a freeze mine: the Vek that steps on
// one to strike is frozen there and cannot attack.
TEST_F(EnemyAiTest, AVekFrozenWhereItStopsDoesNotAttack) {
  battle.layout({"........",
                 "........",
                 "...B....",
                 "........",
                 "........"});
  // These are the four neighbors of the building at (3,2), so there is no way to strike it without
  // stepping on a mine.
  for (Point p : {Point(3, 1), Point(2, 2), Point(4, 2), Point(3, 3)}) board.SetItem(p, "Freeze_Mine");
  Unit* vek = battle.add("Scorpion1", {3, 4});
  ASSERT_NE(vek, nullptr);
  battle.begin();
  EnemyAi ai(w, board);
  // Planning does not foresee the mine. act() has to look at the unit again after the move and
  // drop the attack.
  ASSERT_TRUE(ai.decide(*vek).attacks()) << "the mines do not keep it from aiming";
  EnemyAction done = ai.act(*vek);
  ASSERT_TRUE(vek->IsFrozen()) << done.describe();
  EXPECT_EQ(done.to, vek->space);
  EXPECT_FALSE(done.attacks()) << done.describe();
  EXPECT_EQ(done.reason, "frozen where it stopped");
  EXPECT_TRUE(board.flow().queued.empty());
  EXPECT_FALSE(board.IsTargeted({3, 2}));
}

TEST_F(EnemyAiTest, APriorityTargetWorthAHitInReachIsAttackedBeforeAllElse) {
  battle.layout({"........",
                 "........",
                 "...B....",
                 ".B...B..",
                 "........",
                 "........",
                 "........",
                 "B......."});
  battle.begin();
  // Set after the layout, which built it whole: the tile was laid out as a building but has no
  // health left to hit.
  board.tile({1, 3})->health = 0;  // rubble
  Unit* vek = battle.add("Scorpion1", {3, 3});
  ASSERT_NE(vek, nullptr);
  // Which building wins without a priority is up to the scores, so it is asked for rather than
  // assumed. The other one then serves as a priority that must change the choice.
  const Point plain = EnemyAi(w, board).decide(*vek).target;
  ASSERT_TRUE(plain == Point(3, 2) || plain == Point(5, 3)) << plain.GetString();
  const Point other = plain == Point(3, 2) ? Point(5, 3) : Point(3, 2);
  struct Case {
    Point priority;
    Point target;  // what it attacks
  };
  const Case cases[] = {
      {other, other},         // the building it would not have picked
      {{1, 3}, plain},        // rubble is worth no hit
      {{0, 7}, plain},        // too far to reach
      {host::kNoTile, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority.GetString());
    vek->SetPriorityTarget(c.priority);
    // Deciding leaves the unit where it is, so the cases can share one Vek and each start from
    // (3,3).
    EnemyAction a = EnemyAi(w, board).decide(*vek);
    EXPECT_EQ(a.target, c.target) << a.describe();
    // The unit must also end up next to its target, not merely name it.
    EXPECT_EQ(a.to.Manhattan(c.target), 1) << a.describe();
  }
  // The loop ended with no priority set, so it is set again before the attack is really carried
  // out.
  vek->SetPriorityTarget(other);
  EnemyAi(w, board).act(*vek);
  EXPECT_TRUE(board.IsTargeted(other));
  EXPECT_FALSE(board.IsTargeted(plain));
}

TEST_F(EnemyAiTest, VekWithoutAUsableWeaponDoesNotAttack) {
  struct Case {
    const char* type;
    core::Value skills;
    const char* reason;
    const char* log;  // null: nothing logged
  };
  const Case cases[] = {
      {"TestVekUnarmed", core::Value(core::new_table()), "no weapon", nullptr},
      {"TestVekBadName", core::Value(core::make<core::Table>(std::initializer_list<core::Value>{"NoSuchAtk"})),
       "\"NoSuchAtk\" is not a record", "weapon \"NoSuchAtk\" of TestVekBadName is not a record"},
  };
  battle.layout({"........",
                 "........",
                 "...B....",
                 "........"});
  battle.begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    define_like_scorpion(c.type, c.skills);
    Unit* vek = battle.add(c.type, {3, 3});
    ASSERT_NE(vek, nullptr);
    // Drops anything logged while the type and unit were set up, so the checks below see only what
    // act() logs.
    w.clear_log();
    EnemyAction a = EnemyAi(w, board).act(*vek);
    EXPECT_FALSE(a.attacks());
    EXPECT_NE(a.reason.find(c.reason), std::string::npos) << a.reason;
    EXPECT_NE(a.describe().find("no attack"), std::string::npos);
    EXPECT_TRUE(board.flow().queued.empty());
    EXPECT_FALSE(board.IsTargeted({3, 2}));
    if (c.log)
      EXPECT_TRUE(logged(c.log));
    else
      EXPECT_TRUE(w.log_lines().empty());
    // Frees (3,3) for the next case, which places its unit on the same tile.
    vek->Kill(false);
  }
}

TEST_F(EnemyAiTest, UnitsActInIdOrderAndTheDeadAreSkipped) {
  battle.layout({"........",
                 "........",
                 "...B....",
                 "........",
                 "......B."});
  Unit* first = battle.add("Scorpion1", {3, 3});
  // Added between the two living units, so its id falls between theirs and the loop must pass over
  // it without stopping.
  Unit* dead = battle.add("Scorpion1", {0, 7});
  Unit* second = battle.add("Scorpion1", {6, 5});
  ASSERT_TRUE(first && dead && second);
  dead->Kill(false);
  battle.begin();
  std::vector<int> order;
  // The callback gets the action of each unit that acts, which gives the order to compare. Both
  // living Vek stand next to a building, so both queue an attack.
  EnemyAi(w, board).act_all([&](const EnemyAction& a) { order.push_back(a.id); });
  EXPECT_EQ(order, (std::vector<int>{first->id, second->id}));
  EXPECT_EQ(board.flow().queued.size(), 2u);
}

// The whole mission as the command plays it, for one seed.
std::vector<std::string> play_mission(uint64_t seed, MissionResult& result) {
  // Every call starts its own world, so two runs share no state but the seed.
  Started started = start_rules(seed);
  core::World& w = *started.world;
  w.set_echo(false);
  std::vector<std::string> lines;
  // Declared after started, so it is destroyed first, while the world it refers to still exists.
  auto battle = std::make_unique<Battle>(w);
  battle->begin();
  w.call(w.global("startNewGame"), {});
  w.call(w.global("createIncidents"), {core::Value("Corp_Grass"), core::Value(0)});
  core::Value game = w.global("GAME");
  core::Value mission = w.method(game, "GetMission", {core::Value("Mission1")});
  EXPECT_TRUE(mission.is_table()) << "seed " << seed;
  // ASSERT macros need a function returning void, so the failure is recorded with EXPECT and the
  // function returns by hand with no lines.
  if (!mission.is_table()) return lines;
  lay_out_battle(w, *battle);
  // The runner's callback collects the output in lines, which the tests then read as the record of
  // the mission.
  MissionRunner runner(w, *battle, mission, "Mission1", [&](const std::string& l) { lines.push_back(l); });
  result = runner.play();
  return lines;
}

TEST(EnemyAiMission, SeedsOneToFivePlayToTheEndWithVekAttacking) {
  // Summed over all five seeds, so one mission without an attack does not fail the test.
  int attacks = 0, fired = 0;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    MissionResult r;
    std::vector<std::string> lines = play_mission(seed, r);
    // Needed before the index below: with fewer than two lines, size() - 2 would wrap around.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_FALSE(r.status.empty());
    // The closing board was drawn, then the result line.
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 2), "  ");
    EXPECT_EQ(lines.back(), "result: " + r.result);
    for (const std::string& l : lines) {
      // The comparison adds 0 or 1, so this counts lines that contain the text, not occurrences.
      attacks += l.find(", attacks Point(") != std::string::npos;
      fired += l.find("queued attack fires: ") != std::string::npos;
      EXPECT_EQ(l.find("Vek stand"), std::string::npos) << l;
    }
  }
  EXPECT_GT(attacks, 0);
  EXPECT_GT(fired, 0);
}

TEST(EnemyAiMission, ASeedPlaysTheSameTwice) {
  MissionResult a, b;
  // Compares the full output line by line, so any choice that did not follow from the seed would
  // show as a difference.
  EXPECT_EQ(play_mission(2, a), play_mission(2, b));
}

}  // namespace
}  // namespace host::standin
