// The boss missions of the base game: the boss base (its tower, reward count,
// objective and closing status, a boss the host could not place), the goo's
// split and count, the spider's eggs, the bot leader with its robots and its
// heal, the Psion leader, and each boss attack played on the board.
#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "host/objective.h"
#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/runner/phases.h"
#include "host/standin/startup.h"
#include "scripts/global/skill.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Shared fixture for the boss tests. Its helpers call mission methods by script name and then read
// the result back from the board, the mission table or the game's objective list, so a test
// follows the path from mission start through damage to reported status.
class BossTest : public BoardTest {
 protected:
  BossTest() {
    // Every test begins from a freshly started game, and clearing the log afterwards keeps the new
    // game's own lines out of later log checks.
    w.call(w.global("startNewGame"), {});
    w.clear_log();
  }
  // Passes a bonus list of 2, 3 and 4 on purpose distinct from the single entry 1 that the first
  // test expects, so a boss mission that kept the list it was given would fail there.
  core::TableRef make(std::string_view cls) {
    Value bonus = list_of({Value(2), Value(3), Value(4)});
    return core::TableRef(w.call(w.global("CreateMission"), {Value(cls), bonus}).table());
  }
  Value call(const core::TableRef& m, std::string_view op, std::initializer_list<Value> args = {}) {
    return w.method(Value(m), core::Str::intern(op), args);
  }
  // The mission's start as the host runs it; the starting Vek stay waiting.
  core::TableRef started(std::string_view cls) {
    core::TableRef m = make(cls);
    call(m, "BaseStart");
    return m;
  }
  // Looks the unit up through the BossID stored on the mission, so the mission's start must have
  // run first. The result can be null, which is why most callers assert on it before using it.
  host::standin::Unit* boss_of(const core::TableRef& m) {
    return board().unit(m->get("BossID").integer());
  }
  // Aims at a tile, not at a unit: pass the unit's current space, since a boss or goo may have
  // moved since it was placed.
  void kill(Point p) {
    host::SpaceDamageFields death;
    death.loc = p;
    death.iDamage = host::DAMAGE_DEATH;
    board().DamageSpace(w, death);
  }
  void damage(Point p, int amount) {
    host::SpaceDamageFields hit;
    hit.loc = p;
    hit.iDamage = amount;
    board().DamageSpace(w, hit);
  }
  // The fatal assertion returns only from this helper, so after a failure the calling test carries
  // on with nothing played. The owner ties queued steps to a unit; without one, only effects that
  // need no later play_queued call make sense here.
  void play(const Value& fx, int owner = host::kNoUnit) {
    const host::SkillEffect* e = fx.as<host::SkillEffect>();
    ASSERT_NE(e, nullptr) << fx.to_string();
    host::standin::EffectPlayer(w, board()).play(*e, owner);
  }
  // The attack as the host plays it: instant list now, queued list at the
  // unit's next attack.
  void attack(std::string_view skill, host::Unit* unit, Point p1, Point p2) {
    // The id given as owner here has to be the one passed to play_queued below, or the queued half
    // of the attack would not be found for this unit.
    play(hook(skill, "GetSkillEffect", unit, {Value(p1), Value(p2)}), unit->GetId());
    host::standin::EffectPlayer(w, board()).play_queued(unit->GetId());
  }
  // Compares the whole type name, so counting "BlobBossMed" does not pick up "BlobBoss" or
  // "BlobBossSmall". Units of every team are included.
  int count(std::string_view type) {
    int n = 0;
    for (int id : board().GetPawns(host::TEAM_ANY))
      if (board().GetPawn(id)->GetType() == type) ++n;
    return n;
  }
  // Flattens each objective to id, optional first parameter in brackets, and status. A goo
  // objective with parameter 3 reads "Mission_BlobBoss_Obj_InGame(3):" followed by the status
  // number.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const host::ObjectiveLine& l : game().objectives)
      out.push_back(l.id + (l.has_params ? "(" + l.param1 + ")" : "") + ":" + std::to_string(l.status));
    return out;
  }
};

// One row of expectations: the class to create, its BossPawn, its BossText and its GlobalSpawnMod.
// The first two also drive the start test.
struct BossMissionCase {
  const char* mission;
  const char* pawn;
  const char* text;
  int global_mod;
};

// The text keys are compared letter for letter with the mission's BossText, so they must be
// spelled exactly as the scripts spell them.
const BossMissionCase kMissions[] = {
    {"Mission_BeetleBoss", "BeetleBoss", "Mission_BeetleBoss_Obj", -1},
    {"Mission_FireflyBoss", "FireflyBoss", "Misison_FireflyBoss_Obj", -1},
    {"Mission_HornetBoss", "HornetBoss", "Mission_HornetBoss_Obj", -1},
    {"Mission_ScorpionBoss", "ScorpionBoss", "Mission_ScorpionBoss_Obj", -1},
    {"Mission_SpiderBoss", "SpiderBoss", "Mission_SpiderBoss_Obj", -2},
    {"Mission_BlobBoss", "BlobBoss", "Mission_BlobBoss_Obj", 0},
    {"Mission_JellyBoss", "Jelly_Boss", "Mission_JellyBoss_Obj", -1},
    {"Mission_BotBoss", "BotBoss", "Mission_BotBoss_Obj", 0},
};

// ---- The boss base -----------------------------------------------------------

TEST_F(BossTest, EveryBossMissionHasTheTowerAloneTwoRewardsNoCracksAndItsBoss) {
  for (const BossMissionCase& c : kMissions) {
    SCOPED_TRACE(c.mission);
    core::TableRef m = make(c.mission);
    ASSERT_TRUE(m);
    // The created mission is a table of its own whose base is the class table, which is what lets
    // the bonus list differ between the two.
    EXPECT_EQ(m->base(), w.global_table(c.mission));
    const core::Table* bonus = m->get("BonusObjs").table();
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->length(), 1);
    EXPECT_EQ(bonus->get(1), Value(1));  // BONUS_ASSET
    EXPECT_EQ(m->get("AssetId"), Value("Str_Tower"));
    // The count is 2 for each category tried, including -1, and for both values of primary, so
    // neither argument changes the reward here.
    for (Value category : {Value(-1), Value(host::REWARD_REP), Value(host::REWARD_POWER)})
      for (bool primary : {true, false}) EXPECT_EQ(call(m, "GetRewardCount", {category, Value(primary)}), Value(2));
    EXPECT_EQ(call(m, "IsCracksAllowed"), Value(false));
    EXPECT_EQ(m->get("BossPawn"), Value(c.pawn));
    EXPECT_EQ(m->get("BossText"), Value(c.text));
    EXPECT_EQ(m->get("GlobalSpawnMod"), Value(c.global_mod));
    // Only the bot leader's mission is not generic. Wrapping the name in a string_view compares
    // characters; comparing the two raw pointers would not.
    EXPECT_EQ(m->get("BossGeneric"), Value(std::string_view(c.mission) != "Mission_BotBoss"));
    EXPECT_EQ(m->get("TurnLimit"), Value(4));
    EXPECT_TRUE(m->get("InfiniteSpawn").truthy());
    // The class itself is untouched by the mission's own bonus list.
    EXPECT_EQ(w.global_table("Mission_Boss")->get("BonusObjs").table()->length(), 0);
  }
}

// Taking the missions as parameters gives each boss its own fixture, so no start leaves units
// behind for the next one.
class BossStartTest : public BossTest, public ::testing::WithParamInterface<BossMissionCase> {};

TEST_P(BossStartTest, TheBossStandsOnTheBoardAfterTheStart) {
  const BossMissionCase& c = GetParam();
  core::TableRef m = started(c.mission);
  host::standin::Unit* boss = boss_of(m);
  ASSERT_NE(boss, nullptr);
  // The bot leader's row holds only while the new game's sector is at most 2, because from sector
  // 3 the same mission places BotBoss2 instead.
  EXPECT_EQ(boss->GetType(), c.pawn);
  EXPECT_TRUE(board().IsPawnAlive(boss->GetId()));
  EXPECT_EQ(call(m, "IsBossDead"), Value(false));
  EXPECT_TRUE(m->get("AssetLoc").is_point());
}

// The pawn name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bosses, BossStartTest, ::testing::ValuesIn(kMissions),
                         [](const auto& info) { return std::string(info.param.pawn); });

TEST_F(BossTest, StatusIsTowerWhenTheTowerIsDamagedThenSuccessWhenTheBossIsDeadElseBoss) {
  // All four combinations of boss and tower. A damaged tower decides the status whether or not the
  // boss died, while the reputation follows the boss alone: with both, the status is "Tower" and
  // the reputation is still 1.
  struct Case {
    bool boss_dead, tower_hit;
    const char* status;
    int boss_rep;
  } cases[] = {{true, false, "Success", 1}, {true, true, "Tower", 1}, {false, false, "Boss", 0}, {false, true, "Tower", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The four cases share one fixture, so the battle is ended and begun again to keep the dead
    // boss or damaged tower of one case out of the next.
    battle().end();
    battle().begin();
    core::TableRef m = started("Mission_BeetleBoss");
    host::standin::Unit* boss = boss_of(m);
    ASSERT_NE(boss, nullptr);
    if (c.boss_dead) kill(boss->GetSpace());
    // One point on the tower's tile is enough to turn the status to "Tower".
    if (c.tower_hit) damage(m->get("AssetLoc").point(), 1);
    EXPECT_EQ(call(m, "IsBossDead"), Value(c.boss_dead));
    EXPECT_EQ(call(m, "GetCompletedStatus"), Value(c.status));
    Value done = call(m, "GetCompletedObjectives");
    const host::Objective* o = done.as<host::Objective>();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->text, "Mission_BeetleBoss_Obj");
    EXPECT_EQ(o->rep, c.boss_rep);
    EXPECT_EQ(o->potential, 1);
    // Emptied first so that the first line read below comes from this BaseObjectives call and not
    // from the start of the mission.
    game().objectives.clear();
    call(m, "BaseObjectives");
    ASSERT_FALSE(lines().empty());
    // The objective shown in battle depends on the boss only: with the tower hit and the boss
    // alive it stays standard rather than showing a failure.
    EXPECT_EQ(lines()[0], std::string("Mission_BeetleBoss_Obj:") +
                              std::to_string(c.boss_dead ? host::OBJ_COMPLETE : host::OBJ_STANDARD));
  }
}

TEST_F(BossTest, ABossTheHostCannotPlaceIsNeverCountedKilled) {
  // No free tile anywhere: the boss cannot stand on the board.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) mountain({x, y});
  core::TableRef m = make("Mission_HornetBoss");
  // Calls StartBoss alone instead of the full start, since this test is only about placing the
  // boss on a board filled with mountains.
  call(m, "StartBoss");
  EXPECT_TRUE(logged("could not place the boss HornetBoss"));
  // BossID becomes -1 when placement fails. IsBossDead has to tell this apart from a boss that was
  // placed and killed, or an unplaced boss would pay its reputation.
  EXPECT_EQ(m->get("BossID"), Value(-1));
  EXPECT_EQ(call(m, "IsBossDead"), Value(false));
  EXPECT_EQ(call(m, "GetCompletedStatus"), Value("Boss"));
  EXPECT_EQ(call(m, "GetCompletedObjectives").as<host::Objective>()->rep, 0);
}

TEST_F(BossTest, ABossThatFliesAwayIsNotKilled) {
  core::TableRef m = started("Mission_HornetBoss");
  host::SpaceDamageFields leave;
  leave.loc = boss_of(m)->GetSpace();
  // Evacuation takes the unit off the board without killing it. The lookup by id then gives null,
  // yet the boss must not count as dead, so its absence alone cannot serve as proof of a kill.
  leave.bEvacuate = true;
  board().DamageSpace(w, leave);
  EXPECT_EQ(board().GetPawn(m->get("BossID").integer()), nullptr);
  EXPECT_EQ(call(m, "IsBossDead"), Value(false));
  EXPECT_EQ(call(m, "GetCompletedStatus"), Value("Boss"));
}

TEST_F(BossTest, TheScorpionLeaderCountsTowardTheScorpionLimit) {
  core::TableRef m = started("Mission_ScorpionBoss");
  // The limit is read from the spawner's own pawn_counts table, keyed by the kind "Scorpion" and
  // not by the boss's type name.
  const core::Table* counts = call(m, "GetSpawner").table()->get("pawn_counts").table();
  ASSERT_NE(counts, nullptr);
  // The starting Vek may add more scorpions of their own; the boss is one.
  EXPECT_GE(counts->get("Scorpion").integer(), 1);
  core::TableRef other = make("Mission_HornetBoss");
  // StartBoss alone leaves out the rest of the mission start, so no starting Vek can add a
  // scorpion and the count can be checked for zero.
  call(other, "StartBoss");
  const core::Table* none = call(other, "GetSpawner").table()->get("pawn_counts").table();
  // Either no table at all or a count of zero is accepted, as both mean that no scorpion has been
  // counted.
  EXPECT_TRUE(!none || none->get("Scorpion").integer() == 0);
}

TEST_F(BossTest, BlockedKindsAreNotDrawnFromTheStart) {
  struct Case {
    const char* mission;
    std::vector<const char*> blocked;
  } cases[] = {{"Mission_SpiderBoss", {"Blobber", "Spider", "Jelly_Spider", "Shaman"}},
               {"Mission_BlobBoss", {"Jelly_Explode"}},
               {"Mission_JellyBoss",
                {"Jelly_Health", "Jelly_Explode", "Jelly_Regen", "Jelly_Armor", "Jelly_Fire", "Jelly_Spider", "Jelly_Boost"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    core::TableRef m = started(c.mission);
    Value spawner = call(m, "GetSpawner");
    // Draws are sampled, so 40 of them make a wrongly allowed kind likely to show up but do not
    // prove that it never could.
    for (int i = 0; i < 40; ++i) {
      std::string type = w.method(spawner, core::Str::intern("NextPawn"), {}).to_string();
      // A match at position 0 means a prefix, so "Spider" rules out numbered forms such as
      // "Spider1" as well. It would also catch "Spiderling1".
      for (const char* kind : c.blocked) EXPECT_NE(type.rfind(kind, 0), 0u) << type;
    }
  }
}


TEST_F(BossTest, TheFirstPlayerTurnPointsAtTheBoss) {
  core::TableRef m = started("Mission_FireflyBoss");
  // Turn and team are set by hand to try three states: enemy on turn 1, player on turn 2, player
  // on turn 1. Only the last may add a tip, so both conditions are needed.
  game().turn = 1;
  game().team_turn = host::TEAM_ENEMY;
  call(m, "BaseNextTurn");
  EXPECT_TRUE(game().tips.empty());
  game().turn = 2;
  game().team_turn = host::TEAM_PLAYER;
  call(m, "BaseNextTurn");
  EXPECT_TRUE(game().tips.empty());
  game().turn = 1;
  call(m, "BaseNextTurn");
  ASSERT_EQ(game().tips.size(), 1u);
  EXPECT_EQ(game().tips[0].kind, "tutorial");
  EXPECT_EQ(game().tips[0].id, "Tutorial_InfoButton");
  EXPECT_EQ(game().tips[0].tile, boss_of(m)->GetSpace());
}

// ---- Goo ---------------------------------------------------------------------------

TEST_F(BossTest, AGooSplitsIntoTwoSmallerGoosNearItWhenItCan) {
  // No unit is passed: the death effect has to work from the point alone.
  Value fx = hook("BlobBoss", "GetDeathEffect", nullptr, {Value(Point(3, 3))});
  play(fx);
  std::vector<host::Unit*> meds;
  for (int id : board().GetPawns(host::TEAM_ENEMY)) meds.push_back(board().GetPawn(id));
  ASSERT_EQ(meds.size(), 2u);
  for (host::Unit* u : meds) {
    EXPECT_EQ(u->GetType(), "BlobBossMed");
    // The split lands beside the dead goo or one step further, at a Manhattan distance of 1 or 2,
    // never on the tile it died on.
    int d = u->GetSpace().Manhattan({3, 3});
    EXPECT_TRUE(d >= 1 && d <= 2) << u->GetSpace().GetString();
  }
  // The medium one splits into small ones; the small one leaves nothing.
  EXPECT_NE(dump(hook("BlobBossMed", "GetDeathEffect", nullptr, {Value(Point(0, 0))})).find("BlobBossSmall"),
            std::string::npos);
  EXPECT_EQ(dump(hook("BlobBossSmall", "GetDeathEffect", nullptr, {Value(Point(0, 0))})), "");
}

TEST_F(BossTest, AGooWithOnlyDistantRoomLandsThreeOrFourAway) {
  // Blocks every tile within distance 2 but leaves the centre open. The goos must still land 3 or
  // 4 away, which shows that the tile of death is not used as a landing place.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (Point(x, y).Manhattan({3, 3}) <= 2 && Point(x, y) != Point(3, 3)) mountain({x, y});
  play(hook("BlobBoss", "GetDeathEffect", nullptr, {Value(Point(3, 3))}));
  EXPECT_EQ(count("BlobBossMed"), 2);
  for (int id : board().GetPawns(host::TEAM_ENEMY)) {
    int d = board().GetPawnSpace(id).Manhattan({3, 3});
    EXPECT_TRUE(d == 3 || d == 4) << d;
  }
}

TEST_F(BossTest, AGooWithNoRoomRaisesTheAlertAndOneFreeTileTakesOne) {
  // Leaves only the dying goo's corner and (0,4) open. That tile is at distance 4, the outer end
  // of the range, so one goo fits there and the second has no room.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (Point(x, y) != Point(0, 0) && Point(x, y) != Point(0, 4)) mountain({x, y});
  // Only turns the effect into text and leaves the board as it was, so the effect built again
  // below finds the same single free tile.
  std::string with_one = dump(hook("BlobBoss", "GetDeathEffect", nullptr, {Value(Point(0, 0))}));
  EXPECT_NE(with_one.find("sPawn=\"BlobBossMed\""), std::string::npos);
  EXPECT_NE(with_one.find("Alert_BlobSpawn"), std::string::npos);
  play(hook("BlobBoss", "GetDeathEffect", nullptr, {Value(Point(0, 0))}));
  EXPECT_EQ(count("BlobBossMed"), 1);
  const auto& trace = board().flow().trace;
  EXPECT_NE(std::find(trace.begin(), trace.end(), "alert Alert_BlobSpawn at Point(0,0)"), trace.end());
  EXPECT_EQ(board().GetPawn(Point(0, 4))->GetType(), "BlobBossMed");
}

TEST_F(BossTest, TheGooObjectiveCountsDeadGoosAndTheFifthCompletesIt) {
  core::TableRef m = started("Mission_BlobBoss");
  std::vector<Point> tiles{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}};
  // Clears whatever the mission start put on these six tiles and lays road, so that each goo
  // placed below has ground to stand on.
  for (Point p : tiles) {
    if (board().GetPawn(p)) kill(p);
    board().SetTerrain(p, host::TERRAIN_ROAD);
  }
  const char* sizes[] = {"BlobBossMed", "BlobBossMed", "BlobBossSmall", "BlobBossSmall", "BlobBossSmall", "BlobBossSmall"};
  for (size_t i = 0; i < tiles.size(); ++i) unit(sizes[i], tiles[i]);
  call(m, "BaseUpdate");
  // A goo that never stood on the board is not in the list.
  const int seen = m->get("BlobList").table()->length();
  // The boss and the six goos added by hand make 7. They enter BlobList through BaseUpdate, so
  // that call has to come before any of them is killed.
  EXPECT_EQ(seen, 7);
  // The boss is the first of the five deaths.
  kill(boss_of(m)->GetSpace());
  for (int dead = 1; dead <= 5; ++dead) {
    // Each later round kills one more: round 2 takes tiles[0] and round 5 takes tiles[3]. The goos
    // on the last two tiles are still alive when the objective completes.
    if (dead > 1) kill(tiles[dead - 2]);
    call(m, "BaseUpdate");
    game().objectives.clear();
    call(m, "BaseObjectives");
    EXPECT_EQ(call(m, "CountDeadBlobs"), Value(dead));
    // With the large goo dead, IsBossDead stays false through counts 1 to 4; it turns true on the
    // fifth death of any size.
    EXPECT_EQ(call(m, "IsBossDead"), Value(dead >= 5));
    // Below five the objective uses the in-game text with the running count as its parameter; at
    // five it changes to the plain text, without a parameter, and the complete status.
    std::string expected = dead < 5 ? "Mission_BlobBoss_Obj_InGame(" + std::to_string(dead) + "):" +
                                          std::to_string(host::OBJ_STANDARD)
                                    : "Mission_BlobBoss_Obj:" + std::to_string(host::OBJ_COMPLETE);
    EXPECT_EQ(lines()[0], expected);
  }
  EXPECT_EQ(call(m, "GetCompletedStatus"), Value("Success"));
}

TEST_F(BossTest, TheGooHitsFourTwiceOnAMountainAndMovesOntoAnythingButAMech) {
  auto* goo = unit("BlobBoss", {3, 3});
  // The comparison includes order, so the four neighbours must come in this sequence. From the
  // corner (0,0) the next check expects just the two that lie on the board.
  EXPECT_EQ(area("BlobBossAtk", goo, {3, 3}), (std::vector<Point>{{3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  EXPECT_EQ(area("BlobBossAtkSmall", goo, {0, 0}), (std::vector<Point>{{1, 0}, {0, 1}}));
  mountain({3, 2}, 2);
  mech("PunchMech", {4, 3});
  auto* vek = unit("Scorpion1", {2, 3});
  // Against the mountain the goo queues two hits of 4 and then the move onto the tile. Against the
  // mech it queues a single hit and no move.
  EXPECT_EQ(effect("BlobBossAtk", goo, {3, 3}, {3, 2}),
            "queued damage (3,2) iDamage=4\nqueued damage (3,2) iDamage=4\n"
            "queued move (3,2) path=(3,3),(3,2) delay=FULL_DELAY\n");
  EXPECT_EQ(effect("BlobBossAtkMed", goo, {3, 3}, {4, 3}), "queued damage (4,3) iDamage=4\n");
  // Played: the scorpion dies and the goo takes its tile.
  attack("BlobBossAtk", goo, {3, 3}, {2, 3});
  EXPECT_TRUE(vek->IsDead());
  EXPECT_EQ(goo->GetSpace(), Point(2, 3));
}

// ---- Spider ------------------------------------------------------------------------

TEST_F(BossTest, TheSpiderThrowsTwoThenThreeAndTwoAndNothingWhileFrozen) {
  core::TableRef m = started("Mission_SpiderBoss");
  EXPECT_EQ(count("SpiderlingEgg1"), 2);
  host::standin::Unit* spider = boss_of(m);
  ASSERT_NE(spider, nullptr);
  // Returns the difference in egg count rather than the total, since eggs from an earlier throw
  // may still stand. The throw is only pending after SpawnSpiderlings, so it has to be played
  // before counting.
  auto throw_eggs = [&] {
    int before = count("SpiderlingEgg1");
    call(m, "SpawnSpiderlings");
    host::standin::EffectPlayer(w, board()).play_pending();
    return count("SpiderlingEgg1") - before;
  };
  auto clear_eggs = [&] {
    for (int id : board().GetPawns(host::TEAM_ENEMY))
      if (board().GetPawn(id)->GetType() == "SpiderlingEgg1") kill(board().GetPawnSpace(id));
  };
  // Room enough: the spider stands in the middle of an empty board.
  clear_eggs();
  // The throws alternate between 2 and 3. The two eggs laid at the start are followed by a throw
  // of 2, not 3.
  EXPECT_EQ(throw_eggs(), 2);
  clear_eggs();
  EXPECT_EQ(throw_eggs(), 3);
  clear_eggs();
  host::SpaceDamageFields ice;
  ice.loc = spider->GetSpace();
  ice.iFrozen = host::EFFECT_CREATE;
  board().DamageSpace(w, ice);
  EXPECT_EQ(throw_eggs(), 0);
  // A throw skipped while frozen leaves EggCount at 3, so the alternation does not advance and the
  // next real throw is 2. The whole run is 2, 3, 0, 2.
  EXPECT_EQ(m->get("EggCount"), Value(3));
  spider->frozen = false;
  EXPECT_EQ(throw_eggs(), 2);
  for (int id : board().GetPawns(host::TEAM_ENEMY))
    if (board().GetPawn(id)->GetType() == "SpiderlingEgg1") {
      Point p = board().GetPawnSpace(id);
      // The eggs were cleared before the frozen throw, so those found here all come from the last
      // one: at most 3 tiles from the spider and off the board's edge.
      EXPECT_LE(p.Manhattan(spider->GetSpace()), 3);
      EXPECT_FALSE(board().IsEdge(p));
    }
  kill(spider->GetSpace());
  EXPECT_EQ(throw_eggs(), 0);
}

TEST_F(BossTest, OnEasyTheSpiderAlwaysThrowsTwo) {
  // Set before the mission is created and started, so that the start already runs on easy.
  host_->settings.difficulty = host::DIFF_EASY;
  core::TableRef m = started("Mission_SpiderBoss");
  for (int i = 0; i < 3; ++i) {
    call(m, "SpawnSpiderlings");
    // Reads the stored count instead of counting eggs, because the pending throws are not played
    // in this test. Three calls in a row show that there is no alternation on easy.
    EXPECT_EQ(m->get("EggCount"), Value(2));
  }
}


TEST_F(BossTest, AnEggHatchesIntoASpiderlingOnItsOwnTile) {
  auto* egg = unit("SpiderlingEgg1", {4, 4});
  // The name is built now because hatching takes the egg off the board.
  const std::string egg_name = "SpiderlingEgg1 #" + std::to_string(egg->GetId());
  EXPECT_EQ(area("SpiderlingHatch1", egg, {4, 4}), (std::vector<Point>{{4, 4}}));
  EXPECT_EQ(score("SpiderlingHatch1", egg, {4, 4}, {4, 4}), 10);
  // Emptied so that the final check can compare the whole trace, not just search it.
  board().flow().trace.clear();
  play(hook("SpiderlingHatch1", "GetSkillEffect", egg, {Value(Point(4, 4)), Value(Point(4, 4))}), egg->GetId());
  ASSERT_NE(board().GetPawn(Point(4, 4)), nullptr);
  EXPECT_EQ(board().GetPawn(Point(4, 4))->GetType(), "Spiderling1");
  EXPECT_EQ(count("SpiderlingEgg1"), 0);
  // The log has the egg gone before the spiderling takes its tile.
  const std::string born = "Spiderling1 #" + std::to_string(board().GetPawn(Point(4, 4))->GetId());
  EXPECT_EQ(board().flow().trace, (std::vector<std::string>{egg_name + " leaves the board from Point(4,4)",
                                                            born + " placed at Point(4,4)"}));
}

TEST_F(BossTest, TheSpiderTooltipThrowsThreeEggsFromTheDemoTile) {
  play(hook("SpiderBoss_Tooltip", "GetSkillEffect", nullptr, {Value(Point(2, 2)), Value(Point(2, 2))}));
  // The eggs are thrown as a pending effect, so they reach the board only after this second step.
  host::standin::EffectPlayer(w, board()).play_pending();
  EXPECT_EQ(count("SpiderlingEgg1"), 3);
}

// ---- Bot leader ------------------------------------------------------------------------

class BotSectorTest : public BossTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotSectorTest, TheBotLeaderIsTheStrongerFormFromTheThirdIslandAndStartsWithTwoFrozenRobots) {
  {
    const int sector = GetParam();
    // The sector must be set before the start, which is when the form of the leader is settled.
    game().sector = sector;
    core::TableRef m = started("Mission_BotBoss");
    host::standin::Unit* bot = boss_of(m);
    ASSERT_NE(bot, nullptr);
    // Sectors 1 and 2 give BotBoss with 5 health; sectors 3 and 4 give BotBoss2 with 6.
    EXPECT_EQ(bot->GetType(), sector > 2 ? "BotBoss2" : "BotBoss");
    EXPECT_EQ(bot->GetMaxHealth(), sector > 2 ? 6 : 5);
    // The mission's BossPawn keeps the weaker name even when the stronger form stands on the
    // board, so code that needs the real type must ask the unit.
    EXPECT_EQ(m->get("BossPawn"), Value("BotBoss"));
    // Two robots beside it, frozen.
    int robots = 0;
    for (int id : board().GetPawns(host::TEAM_ENEMY)) {
      host::Unit* u = board().GetPawn(id);
      // The prefix takes in every kind of robot the mission may pick and leaves out the leader,
      // whose type starts with "Bot".
      if (u->GetType().rfind("Snow", 0) == 0) {
        ++robots;
        EXPECT_TRUE(u->IsFrozen()) << u->GetType();
      }
    }
    EXPECT_EQ(robots, 2);
  }
  EXPECT_EQ(w.global_table("SnowBossAtk")->get("Damage"), Value(2));
  EXPECT_EQ(w.global_table("SnowBossAtk2")->get("Damage"), Value(4));
}

INSTANTIATE_TEST_SUITE_P(Sectors, BotSectorTest, ::testing::Values(1, 2, 3, 4));

TEST_F(BossTest, AHurtBotLeaderShieldsAtOnceAndHealsFiveAtItsAttack) {
  auto* bot = unit("BotBoss", {3, 3});
  EXPECT_EQ(hook("BotBoss", "GetWeapon", bot), Value(1));
  EXPECT_EQ(hook("BotBoss2", "GetWeapon", bot), Value(1));
  // 4 damage takes the leader from 5 health to 1, and GetWeapon changes from 1 to 2, the heal.
  damage({3, 3}, 4);
  ASSERT_EQ(bot->GetHealth(), 1);
  EXPECT_EQ(hook("BotBoss", "GetWeapon", bot), Value(2));
  const std::string who = "BotBoss #" + std::to_string(bot->GetId());
  // A reference to the live trace, not a copy, so the later checks see lines added after this
  // point.
  const auto& trace = board().flow().trace;
  // Plays only the instant half: the shield goes up while health stays at 1. The heal waits in the
  // queue until the unit's attack.
  play(hook("BossHeal", "GetSkillEffect", bot, {Value(Point(3, 3)), Value(Point(3, 3))}), bot->GetId());
  EXPECT_TRUE(bot->IsShield());
  EXPECT_EQ(bot->GetHealth(), 1);
  EXPECT_EQ(trace.back(), who + " is shielded at Point(3,3)");
  host::standin::EffectPlayer(w, board()).play_queued(bot->GetId());
  EXPECT_FALSE(bot->IsShield());
  EXPECT_EQ(bot->GetHealth(), 5);
  // The log says what the boss regained, so its health can be followed line by line.
  ASSERT_GE(trace.size(), 2u);
  // The log gives the health really regained, 1 to 5 being 4, not the full strength of the heal.
  // The heal comes before the shield's removal.
  EXPECT_EQ(trace[trace.size() - 2], who + " heals 4 at Point(3,3)");
  EXPECT_EQ(trace.back(), who + "'s shield is removed at Point(3,3)");
}

// ---- The leaders' attacks ------------------------------------------------------------------

TEST_F(BossTest, TheBeetleLeaderChargesOverWaterAndLeavesFireBehind) {
  auto* beetle = unit("BeetleBoss", {2, 6});
  terrain({2, 4}, host::TERRAIN_WATER);
  auto* target = mech("PunchMech", {2, 1});
  attack("BeetleAtkB", beetle, {2, 6}, {2, 5});
  // The aimed tile (2,5) only gives the direction. The beetle runs on across the water at (2,4)
  // and stops at (2,2), the last tile before the mech at (2,1).
  EXPECT_EQ(beetle->GetSpace(), Point(2, 2));
  EXPECT_EQ(target->GetHealth(), 0);
  // The starting tile and the land it crossed burn. The water tile is left out of this list, and
  // the tile where it stops must not burn.
  for (Point p : {Point(2, 6), Point(2, 5), Point(2, 3)}) EXPECT_TRUE(board().IsFire(p)) << p.GetString();
  EXPECT_FALSE(board().IsFire({2, 2}));
}

TEST_F(BossTest, TheFireflyLeaderShootsBothWaysButOnlyForwardFromTheEdge) {
  auto* firefly = unit("FireflyBoss", {3, 3});
  auto* ahead = unit("Scorpion2", {3, 0});
  auto* behind = unit("Scorpion2", {3, 6});
  attack("FireflyAtkB", firefly, {3, 3}, {3, 2});
  // Both scorpions go from 5 to 1, 4 damage each, although the attack is aimed only toward (3,2).
  EXPECT_EQ(ahead->GetHealth(), 1);
  EXPECT_EQ(behind->GetHealth(), 1);
  auto* at_edge = unit("FireflyBoss", {0, 5});
  // From (0,5) facing (1,5) the backward shot would leave the board, so exactly one projectile is
  // queued, flying to the far edge at (7,5).
  EXPECT_EQ(effect("FireflyAtkB", at_edge, {0, 5}, {1, 5}),
            "queued projectile (7,5) image=\"effects/shot_firefly\" delay=0 iDamage=4\n");
}

TEST_F(BossTest, TheHornetLeaderStingsThreeTilesInALine) {
  auto* hornet = unit("HornetBoss", {1, 4});
  std::vector<host::standin::Unit*> line{unit("Scorpion2", {2, 4}), unit("Scorpion2", {3, 4}), unit("Scorpion2", {4, 4})};
  auto* beside = unit("Scorpion2", {2, 3});
  attack("HornetAtkB", hornet, {1, 4}, {2, 4});
  // All three in line lose 2 of their 5 health, while the one next to the line keeps its 5.
  for (auto* u : line) EXPECT_EQ(u->GetHealth(), 3);
  EXPECT_EQ(beside->GetHealth(), 5);
}


TEST_F(BossTest, TheScorpionLeaderWebsAllFourNeighboursAtOnceAndStrikesThemAll) {
  auto* scorpion = unit("ScorpionBoss", {3, 3});
  // The only target tile is the scorpion's own, as the attack covers all sides and needs no
  // direction.
  EXPECT_EQ(area("ScorpionAtkB", scorpion, {3, 3}), (std::vector<Point>{{3, 3}}));
  std::vector<Point> around{{3, 2}, {4, 3}, {3, 4}, {2, 3}};
  std::vector<host::standin::Unit*> mechs;
  const char* types[] = {"PunchMech", "TankMech", "ArtiMech"};
  // Only three of the four neighbours get a mech. The fourth tile, (2,3), stays empty, yet a
  // grapple is expected toward it too.
  for (int i = 0; i < 3; ++i) mechs.push_back(mech(types[i], around[i]));
  play(hook("ScorpionAtkB", "GetSkillEffect", scorpion, {Value(Point(3, 3)), Value(Point(3, 3))}), scorpion->GetId());
  std::string fx = effect("ScorpionAtkB", scorpion, {3, 3}, {3, 3});
  // GetString gives text like "Point(3,2)"; dropping the first five characters leaves "(3,2)", the
  // form used in the effect's text.
  for (Point p : around)
    EXPECT_NE(fx.find("grapple " + p.GetString().substr(5) + " start=(3,3) mode=\"hold\""), std::string::npos) << fx;
  host::standin::EffectPlayer(w, board()).play_queued(scorpion->GetId());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mechs[i]->GetHealth(), mechs[i]->GetMaxHealth() - 2) << types[i];
}


TEST_F(BossTest, ThePsionLeaderHasNoAttackAndLeadsAsBoss) {
  const core::Table* jelly = w.global_table("Jelly_Boss");
  ASSERT_NE(jelly, nullptr);
  EXPECT_EQ(jelly->get("Leader"), Value(host::LEADER_BOSS));
  EXPECT_FALSE(jelly->get("Massive").truthy());
  EXPECT_EQ(jelly->get("SkillList").table()->length(), 0);
  // The leader's tooltip must produce the same effect text as Jelly_Health's, so a change to one
  // has to be made to both.
  EXPECT_EQ(dump(hook("Jelly_Boss_Tooltip", "GetSkillEffect", nullptr, {Value(Point(2, 2)), Value(Point(2, 1))})),
            dump(hook("Jelly_Health_Tooltip", "GetSkillEffect", nullptr, {Value(Point(2, 2)), Value(Point(2, 1))})));
}

// ---- Played turns: each boss decides, moves and its telegraphed attack fires ---------------------

struct TurnCase {
  const char* boss;
  Point boss_tile;
  Point mech_tile;
};

class BossTurnTest : public BossTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BossTurnTest, TheBossPlaysATurnAgainstAMech) {
  {
    const TurnCase& c = GetParam();
    auto* target = mech("PunchMech", c.mech_tile);
    auto* boss = unit(c.boss, c.boss_tile);
    host::standin::EnemyAi ai(w, board());
    // The AI may move the boss before it queues the attack, so what follows goes by the boss's id
    // and not by its starting tile.
    host::standin::EnemyAction a = ai.act(*boss);
    EXPECT_TRUE(a.attacks()) << a.describe();
    host::standin::EffectPlayer(w, board()).play_queued(boss->GetId());
    // Struck, or thrown off its tile.
  EXPECT_TRUE(target->GetHealth() < target->GetMaxHealth() || target->GetSpace() != c.mech_tile) << a.describe();
  }
}

// Every pair shares column 3, with gaps of 2 to 4 tiles. The Psion leader has no row because its
// skill list is empty, so it could not pass the attack check.
const TurnCase kTurns[] = {
    {"BeetleBoss", {3, 6}, {3, 2}}, {"FireflyBoss", {3, 6}, {3, 2}}, {"HornetBoss", {3, 6}, {3, 4}},
    {"ScorpionBoss", {3, 6}, {3, 4}}, {"BlobBoss", {3, 6}, {3, 4}},   {"BotBoss", {3, 6}, {3, 3}},
};
INSTANTIATE_TEST_SUITE_P(Bosses, BossTurnTest, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.boss); });

// ---- Whole missions ----------------------------------------------------------------------

class BossPlayTest : public BossTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BossPlayTest, TheMissionPlaysToOneOfItsStatusesAndEveryVekLeaves) {
  host::standin::lay_out_battle(w, battle());
  core::TableRef m = make(GetParam());
  std::vector<std::string> out;
  host::standin::MissionRunner runner(w, battle(), Value(m), "", [&](const std::string& l) { out.push_back(l); });
  host::standin::MissionResult r = runner.play();
  // A lost grid ends the mission with its own result, so neither the status nor the empty board is
  // checked in that case.
  if (r.grid_down) {
    EXPECT_EQ(r.result, "lost: the grid is down");
  } else {
    EXPECT_TRUE(r.status == "Tower" || r.status == "Success" || r.status == "Boss") << r.status;
    // Whatever a boss threw in its last turn has landed before the Vek retreat.
    EXPECT_EQ(board().GetEnemyCount(), 0);
  }
  EXPECT_FALSE(logged("names no mission class"));
}

// The first eight also appear in kMissions; the other twelve are covered only by this full
// playthrough, which checks how they end and not their fields.
const char* const kBossClasses[] = {
    "Mission_BeetleBoss",    "Mission_FireflyBoss",  "Mission_HornetBoss",  "Mission_ScorpionBoss",
    "Mission_SpiderBoss",    "Mission_BlobBoss",     "Mission_JellyBoss",   "Mission_BotBoss",
    "Mission_BlobberBoss",   "Mission_BouncerBoss",  "Mission_BurnbugBoss", "Mission_CentipedeBoss",
    "Mission_CrabBoss",      "Mission_DiggerBoss",   "Mission_DungBoss",    "Mission_LeaperBoss",
    "Mission_MosquitoBoss",  "Mission_ScarabBoss",   "Mission_ShamanBoss",  "Mission_StarfishBoss",
};
INSTANTIATE_TEST_SUITE_P(Bosses, BossPlayTest, ::testing::ValuesIn(kBossClasses),
                         [](const auto& info) { return std::string(info.param); });

// The goo mission played as the command line plays it, whose player looks
// ahead by killing goos and then puts the board back: the count the battle
// shows never runs ahead of the goos that really died (one that died before
// an update saw it is not counted), and only the fifth makes it a success.
TEST(GooMissionPlay, TheCountNeverRunsAheadOfTheGoosThatDied) {
  // Matches a death line for any of the three goo sizes. The anchors and the two leading spaces
  // require the whole line to have this form.
  const std::regex goo_dies(R"(^  BlobBoss(Med|Small)? #\d+ dies$)");
  const std::regex shown(R"(Goos killed: (\d+)\))");
  for (int seed : {1, 3, 7}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each seed builds its own world and battle instead of using the fixture. The world is held by
    // this object, so it has to outlive the reference taken below.
    auto started = host::standin::start_rules(static_cast<uint64_t>(seed));
    core::World& w = *started.world;
    auto battle = std::make_unique<host::standin::Battle>(w);
    battle->begin();
    std::string name = host::standin::set_up_mission(w, 1, 1, "Mission_BlobBoss");
    host::standin::PhaseSetup setup;
    setup.options.sector_tag = host::standin::island_sector_tag(1);
    setup.corporation = host::standin::island_corporation(1);
    int died = 0;
    std::string status;
    host::standin::play_phases(w, battle, name, setup, [&](const std::string& line) {
      std::smatch m;
      if (std::regex_search(line, goo_dies)) ++died;
      // Compares against the deaths logged so far, so a count shown before its death line would
      // fail. Less than or equal, not equal, allows for a goo that died unseen.
      if (std::regex_search(line, m, shown)) { EXPECT_LE(std::stoi(m[1]), died) << line; }
      // The prefix is 18 characters long, so the rest of the line is the status alone. If several
      // such lines appear, the last one counts.
      if (line.rfind("  closing status: ", 0) == 0) status = line.substr(18);
    });
    battle->end();
    // Works in both directions: success after four deaths fails, and so does any other status
    // after five.
    EXPECT_EQ(status == "Success", died >= 5) << status << " after " << died << " goos died";
  }
}

}  // namespace
}  // namespace rules::testing
