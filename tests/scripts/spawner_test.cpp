// The enemy spawner: decks, caps, forms and the enemy tables.
#include "scripts/spawner.h"

#include <map>
#include <set>

#include "tests/scripts/campaign_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::TableRef;
using core::Value;

class SpawnerTest : public CampaignTest {
 protected:
  // A spawner derived from the class, or from the settings of a difficulty and sector.
  Value spawner(std::initializer_list<std::pair<core::Key, Value>> fields = {}) {
    return Value(New(w_, TableRef(w_.global_table("Spawner")), core::make<Table>(fields)));
  }
  Value sector_spawner_of(int difficulty, int sector) {
    return Value(New(w_, TableRef(rules::sector_spawner(w_, difficulty, sector))));
  }
  static Value list(std::initializer_list<std::string_view> names) {
    TableRef t = core::new_table();
    for (auto n : names) t->push(Value(n));
    return Value(t);
  }
  std::string next(const Value& s, const Value& families) {
    return std::string(method(s, "NextPawn", {families}).text());
  }
  int count_of(const Value& s, std::string_view family) {
    const Table* counts = s.table()->get("pawn_counts").table();
    return counts ? counts->get(family).integer() : 0;
  }
  void queue_ints(std::initializer_list<int> answers) {
    for (int a : answers) host_->queue_int(a);
  }
};

TEST_F(SpawnerTest, ExclusiveGroups) {
  struct Case {
    const char *a, *b;
    bool exclusive;
  } cases[] = {
      {"Leaper", "Scorpion", true},       {"Hornet", "Scorpion", false},    {"Spider", "Spider", true},
      {"Hornet", "Hornet", false},        {"Jelly_Spider", "Spider", true}, {"Shaman", "Blobber", true},
      {"Burrower", "Mission_Acid", true}, {"Moth", "Scarab", true},         {"Crab", "Beetle", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call("checkExclusiveList", {c.a, c.b}).as_bool(), c.exclusive) << c.a << " " << c.b;
    EXPECT_EQ(call("checkExclusiveList", {c.b, c.a}).as_bool(), c.exclusive) << c.b << " " << c.a;
  }
}

TEST_F(SpawnerTest, NormalSectorOneDealsFourWeakInEachFive) {
  Value families = list({"Scorpion", "Firefly", "Hornet", "Beetle", "Crab", "Digger", "Centipede"});
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    host_->reseed(seed);
    Value s = sector_spawner_of(host::DIFF_NORMAL, 1);
    for (int window = 0; window < 4; ++window) {
      int weak = 0;
      for (int i = 0; i < 5; ++i) {
        std::string pawn = next(s, families);
        ASSERT_EQ(pawn.back(), '1') << "upgrade_max 0 keeps every pick normal: " << pawn;
        std::string family = pawn.substr(0, pawn.size() - 1);
        if (field("WeakPawns", family).truthy()) ++weak;
      }
      EXPECT_EQ(weak, 4) << "seed " << seed << " window " << window;
    }
  }
}

TEST_F(SpawnerTest, StrongDrawFallsBackToWeakFamilies) {
  Value s = sector_spawner_of(host::DIFF_NORMAL, 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(next(s, list({"Firefly"})), "Firefly1");
  EXPECT_FALSE(logged("GAVE UP"));
}

TEST_F(SpawnerTest, UnfairSectorFourGivesAlphasAndOneBossForm) {
  Value s = sector_spawner_of(host::DIFF_UNFAIR, 4);
  // The boss draw is random_bool(2): the first Alpha stays, the second turns.
  host_->queue_bool(false);
  host_->queue_bool(true);
  EXPECT_EQ(next(s, list({"Scorpion"})), "Scorpion2");
  EXPECT_EQ(next(s, list({"Scorpion"})), "ScorpionBoss");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(next(s, list({"Scorpion"})), "Scorpion2") << "one boss form a mission";
  EXPECT_EQ(s.table()->get("used_bosses").integer(), 1);

  Value spiders = sector_spawner_of(host::DIFF_UNFAIR, 4);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(next(spiders, list({"Spider"})), "Spider2") << "never a Spider boss";
  Value jellies = sector_spawner_of(host::DIFF_UNFAIR, 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(next(jellies, list({"Jelly_Health"})), "Jelly_Health1") << "no Alpha form";
}

TEST_F(SpawnerTest, StreakLimitFollowsUpgradeCards) {
  struct Case {
    int upgrades;
    std::vector<std::string> tiers;
  } cases[] = {
      {2, {"2", "1", "2", "1", "1"}},  // limit 1
      {4, {"2", "2", "2", "1", "2"}},  // limit 3
  };
  for (const Case& c : cases) {
    Value s = spawner({{"num_upgrades", c.upgrades}, {"upgrade_max", 10}, {"num_weak", 5}});
    for (size_t i = 0; i < c.tiers.size(); ++i) {
      queue_ints({0, 0, 0});  // weak draw, family draw, Alpha draw: each the lowest answer
      EXPECT_EQ(next(s, list({"Firefly"})), "Firefly" + c.tiers[i]) << c.upgrades << " upgrades, pick " << i + 1;
    }
  }
}

TEST_F(SpawnerTest, JelloLavaWaitsForTheFirstPicks) {
  struct Case {
    int difficulty, grace;
  } cases[] = {{host::DIFF_EASY, 4}, {host::DIFF_NORMAL, 4}, {host::DIFF_HARD, 5}, {host::DIFF_UNFAIR, 6}};
  for (const Case& c : cases) {
    host_->settings.difficulty = c.difficulty;
    bool came_later = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      host_->reseed(seed);
      Value s = spawner({{"num_weak", 5}});
      for (int i = 0; i < c.grace; ++i) ASSERT_NE(next(s, list({"Jelly_Lava", "Firefly", "Hornet"})), "Jelly_Lava1");
      for (int i = 0; i < 3; ++i) came_later |= next(s, list({"Jelly_Lava", "Firefly", "Hornet"})) == "Jelly_Lava1";
    }
    EXPECT_TRUE(came_later) << "difficulty " << c.difficulty;
  }
  // Alone in the list it is a backup, even during the grace.
  EXPECT_EQ(next(spawner({{"num_weak", 5}}), list({"Jelly_Lava"})), "Jelly_Lava1");
  EXPECT_FALSE(logged("GAVE UP"));
}

TEST_F(SpawnerTest, BlockedFamilies) {
  Value s = spawner({{"num_weak", 5}, {"num_upgrades", 0}});
  method(s, "BlockPawns", {Value("Jelly_Explode")});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(next(s, list({"Jelly_Explode", "Firefly"})), "Firefly1");
  // A blocked weak family whose cap is not 1 still comes up as a backup.
  Value t = spawner({{"num_weak", 5}, {"num_upgrades", 0}});
  method(t, "BlockPawns", {list({"Firefly", "Hornet"})});
  EXPECT_EQ(count_of(t, "Hornet"), 5);
  EXPECT_EQ(next(t, list({"Firefly"})), "Firefly1");
  EXPECT_FALSE(logged("GAVE UP"));
  // One of cap 1 does not: the spawner gives up and draws from the whole list.
  Value u = spawner({{"num_weak", 5}, {"num_upgrades", 0}});
  method(u, "BlockPawns", {Value("Jelly_Explode")});
  EXPECT_EQ(next(u, list({"Jelly_Explode"})), "Jelly_Explode1");
  EXPECT_TRUE(logged("Spawner GAVE UP and gave a COMPLETELY RANDOM pawn. This SHOULD NOT HAPPEN. Please tell Tobrel"));
}

TEST_F(SpawnerTest, CapOfOneIsNoBackup) {
  Value s = spawner({{"num_weak", 0}, {"num_upgrades", 0}});
  std::multiset<std::string> picks;
  for (int i = 0; i < 3; ++i) picks.insert(next(s, list({"Spider", "Beetle"})));
  EXPECT_EQ(picks, (std::multiset<std::string>{"Beetle1", "Beetle1", "Spider1"}));
  EXPECT_FALSE(logged("GAVE UP"));
  next(s, list({"Spider", "Beetle"}));
  EXPECT_TRUE(logged("GAVE UP")) << "Spider (cap 1) and Beetle (cap 2) are used up, and neither is weak";
}

TEST_F(SpawnerTest, ModifyCountStaysAtZeroOrAbove) {
  Value s = spawner();
  method(s, "ModifyCount", {Value("Crab"), Value(-3)});
  EXPECT_EQ(count_of(s, "Crab"), 0);
  method(s, "ModifyCount", {Value("Crab"), Value(2)});
  method(s, "ModifyCount", {Value("Crab"), Value(-1)});
  EXPECT_EQ(count_of(s, "Crab"), 1);
  // The class's tables are shared and never written.
  EXPECT_EQ(w_.global_table("Spawner")->rawget(Value("pawn_counts")), Value());
}

TEST_F(SpawnerTest, CountLivingUpgradesCountsEnemyAlphas) {
  EXPECT_EQ(rules::Spawner_CountLivingUpgrades(w_), 0) << "no board";
  for (const char* type : {"Firefly2", "Hornet1", "Scarab2", "PunchMech2"}) {
    w_.set_global(
        type, Value(core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{
                  {"DefaultTeam", std::string_view(type) == "PunchMech2" ? host::TEAM_PLAYER : host::TEAM_ENEMY}})));
  }
  host::standin::Battle battle(w_);
  battle.add("Firefly2", {1, 1});
  battle.add("Hornet1", {2, 2});
  battle.add("Scarab2", {3, 3});
  battle.add("PunchMech2", {4, 4});
  battle.begin();
  EXPECT_EQ(method(spawner(), "CountLivingUpgrades").integer(), 2);
  // As many Alphas alive as upgrade_max: the Alpha card turns normal.
  Value s = spawner({{"num_upgrades", 5}, {"upgrade_max", 2}});
  EXPECT_EQ(next(s, list({"Firefly"})), "Firefly1");
}

TEST_F(SpawnerTest, NoFamiliesGiveNothing) {
  Value s = spawner();
  EXPECT_EQ(next(s, list({})), "");
  EXPECT_TRUE(logged("NextPawn has no families"));
  EXPECT_EQ(s.table()->get("num_spawns").integer(), 0);
  w_.clear_log();
  EXPECT_EQ(next(s, Value()), "") << "no campaign state to take a list from";
  EXPECT_TRUE(logged("no campaign state"));
  EXPECT_EQ(method(s, "SelectPawn", {list({}), Value(true)}), Value(""));
}

TEST_F(SpawnerTest, SpawnIslandPicksTheCampaignList) {
  call("startNewGame");
  Value s = spawner({{"num_weak", 5}});
  method(s, "SetSpawnIsland", {Value(5)});
  const std::set<std::string> final_list{"Firefly", "Hornet", "Scarab",  "Scorpion",  "Crab",
                                         "Beetle",  "Digger", "Blobber", "Jelly_Lava"};
  for (int i = 0; i < 8; ++i) {
    std::string pawn = next(s, Value());
    EXPECT_TRUE(final_list.count(pawn.substr(0, pawn.size() - 1))) << pawn;
  }
  EXPECT_EQ(s.table()->get("spawn_island"), Value(5));
}

TEST_F(SpawnerTest, SectorSettings) {
  struct Case {
    int difficulty, sector, weak, upgrades, upgrade_max, bosses;
  } cases[] = {{host::DIFF_EASY, 3, 4, 1, 2, 0},
               {host::DIFF_NORMAL, 4, 3, 4, 5, 0},
               {host::DIFF_HARD, 1, 4, 1, 1, 0},
               {host::DIFF_UNFAIR, 4, 2, 5, 7, 1}};
  for (const Case& c : cases) {
    Table* t = rules::sector_spawner(w_, c.difficulty, c.sector);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->get("num_weak"), Value(c.weak));
    EXPECT_EQ(t->get("num_upgrades"), Value(c.upgrades));
    EXPECT_EQ(t->get("upgrade_max"), Value(c.upgrade_max));
    EXPECT_EQ(t->get("num_bosses"), Value(c.bosses));
    EXPECT_EQ(t->base(), w_.global_table("Spawner"));
  }
  EXPECT_EQ(rules::sector_spawner(w_, host::DIFF_NORMAL, 5), nullptr);
  EXPECT_TRUE(logged("SectorSpawners has no settings for difficulty 1, sector 5"));
  w_.clear_log();
  call("testSpawner", {Value(3), Value(0)});
  EXPECT_TRUE(logged("sector 0"));
  // Operations came after CreateClass, so they have no getters.
  EXPECT_TRUE(field("Spawner", "Getnum_weak").is_function());
  EXPECT_TRUE(field("Spawner", "GetNextPawn").is_nil());
}

TEST_F(SpawnerTest, TestSpawnerLogsItsPicks) {
  call("startNewGame");
  w_.clear_log();
  call("testSpawner", {Value(4)});
  EXPECT_TRUE(logged("Spawn list:"));
  EXPECT_EQ(logged_count("Spawned: "), 4);
}

TEST_F(SpawnerTest, EditionMergesAndFinalLists) {
  const Table* caps = field("Spawner", "max_pawns").table();
  EXPECT_EQ(caps->get("Dung"), Value(2));
  EXPECT_EQ(caps->get("Scorpion"), Value(3));
  EXPECT_EQ(field("Spawner", "max_level").table()->get("Jelly_Fire"), Value(1));
  EXPECT_TRUE(field("FlyingEnemies", "Moth").truthy());
  EXPECT_TRUE(field("WeakPawns", "Burnbug").truthy());
  EXPECT_FALSE(field("WeakPawns", "Shaman").truthy());

  settings(true, true, true);
  Value lists = call("getFinalEnemyLists");
  EXPECT_TRUE(logged("Including new enemies"));
  EXPECT_EQ(texts_of(lists.table()->get("Core")),
            (std::vector<std::string>{"Firefly", "Hornet", "Scarab", "Scorpion", "Leaper", "Burnbug", "Mosquito",
                                      "Bouncer", "Moth"}));
  EXPECT_EQ(lists.table()->get("Unique").table()->length(), 10);
  EXPECT_EQ(field("EnemyLists", "Core").table()->length(), 5) << "a deep copy";

  settings(false, true, true);
  w_.clear_log();
  Value base = call("getFinalEnemyLists");
  EXPECT_FALSE(logged("Including new enemies"));
  EXPECT_EQ(base.table()->get("Leaders").table()->length(), 4);
  EXPECT_NE(base.table()->get("Leaders").table(), field("EnemyLists", "Leaders").table());
}

}  // namespace
}  // namespace rules::testing
