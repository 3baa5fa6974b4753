// The campaign state: a new campaign's rosters and bosses, the methods of
// GameObject, the campaign hooks and the save text's round trip.
#include "scripts/game.h"

#include <map>
#include <set>

#include "host/standin/script_reader.h"
#include "tests/scripts/campaign_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::TableRef;
using core::Value;

// These tests call the campaign's script functions and check the state they leave in the global
// GAME table. Settings, unlocked islands and the random seed or queued draws come first, because
// startNewGame builds rosters and bosses from them; later calls then draw from the decks and lists
// of that campaign. The save tests turn GAME into text, read it back and compare the text of a
// second save with the first, so lost or reordered data shows up as a difference.
class GameTest : public CampaignTest {
 protected:
  std::vector<std::string> roster(int island) { return texts_of(game_table()->get("Enemies").table()->get(island)); }
  std::set<std::string> category(std::string_view name) {
    std::set<std::string> out;
    for (const auto& n : texts_of(call("getFinalEnemyLists").table()->get(name))) out.insert(n);
    return out;
  }
  // A name without an entry counts as lock 4, the same rule UnlockRule checks. While locks apply,
  // such a name may appear on island 4 but not on island 3, as 4 <= 3 fails.
  int lock(std::string_view name) {
    Value v = field("IslandLocks", name);
    return v.is_number() ? v.integer() : 4;
  }
  std::string save() { return std::string(call("SaveGame").text()); }
  // The host's side of a load: the data-only reader, then LoadGame.
  bool load(const std::string& text) {
    // GAME is cleared first so that whatever is found afterwards came from the text. When the
    // reader refuses the text, LoadGame is not called and GAME stays nil.
    w_.set_global("GAME", Value());
    if (!host::standin::load_save_text(w_, text)) return false;
    call("LoadGame");
    return true;
  }
};

TEST_F(GameTest, RostersAndBossesKeepTheirInvariants) {
  struct Case {
    bool new_enemies;
    std::set<int> unlocked;
  } cases[] = {{false, {}}, {true, {}}, {false, {0, 1, 2, 3}}};
  // The first case leaves the locks in force. The other two open everything, one by the new
  // enemies setting and one by unlocking all four islands, which are counted from 0 here.
  for (const Case& c : cases) {
    settings(c.new_enemies, true, true);
    game_->unlocked = c.unlocked;
    bool everything = c.new_enemies || c.unlocked.size() == 4;
    auto core_set = category("Core"), leaders = category("Leaders"), unique = category("Unique");
    // Rosters are drawn at random, so the rules are checked over 300 seeds in each of the three
    // cases: 900 campaigns with four islands each.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
      host_->reseed(seed);
      call("startNewGame");
      Table* g = game_table();
      int kits = g->get("RepairKits").integer();
      ASSERT_TRUE(kits >= 2 && kits <= 4);
      for (int i = 1; i <= 4; ++i) {
        auto r = roster(i);
        ASSERT_EQ(r.size(), 6u) << "seed " << seed << " island " << i;
        EXPECT_EQ(g->get("Enemies").table()->get(i).table()->get("island"), Value(i));
        EXPECT_EQ(std::set<std::string>(r.begin(), r.end()).size(), 6u);
        int flying = 0;
        for (size_t k = 0; k < 6; ++k) {
          // A roster has fixed places: the first three names come from Core, the fourth from
          // Leaders and the last two from Unique.
          const auto& from = k < 3 ? core_set : k == 3 ? leaders : unique;
          EXPECT_TRUE(from.count(r[k])) << r[k] << " at " << k + 1;
          if (!everything) { EXPECT_LE(lock(r[k]), i) << r[k] << " on island " << i; }
          // Adds 1 for a flying enemy and 0 otherwise, so the total over the six names may be at
          // most 1.
          flying += field("FlyingEnemies", r[k]).truthy();
          // Starting at k + 1 checks each of the 15 pairs once and does not compare a name with
          // itself, which would count as exclusive.
          for (size_t j = k + 1; j < 6; ++j) EXPECT_FALSE(call("checkExclusiveList", {r[k], r[j]}).as_bool());
        }
        EXPECT_LE(flying, 1);
      }
      auto bosses = texts_of(g->get("Bosses"));
      ASSERT_EQ(bosses.size(), 4u);
      EXPECT_EQ(std::set<std::string>(bosses.begin(), bosses.end()).size(), 4u) << "seed " << seed;
      // Islands count from 1 and the vector from 0, hence i - 1. Bosses obey the same locks as
      // enemies.
      for (int i = 1; i <= 4; ++i)
        if (!everything) { EXPECT_LE(lock(bosses[i - 1]), i) << bosses[i - 1]; }
    }
  }
  // The log has gathered the messages of all the seeds, so these two lines show that no campaign
  // needed the boss fallback or failed to fill a roster.
  EXPECT_FALSE(logged("Failed to find unique boss"));
  EXPECT_FALSE(logged("cannot fill"));
}

TEST_F(GameTest, FirstIslandHoldsOnlyItsUnlockedFamilies) {
  settings(false, true, true);
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    host_->reseed(seed);
    call("startNewGame");
    auto r = roster(1);
    // Sets are compared because the order within a group is drawn. With nothing unlocked, island 1
    // has just enough names for each group, so the members are the same for every seed.
    EXPECT_EQ(std::set<std::string>(r.begin(), r.begin() + 3),
              (std::set<std::string>{"Firefly", "Hornet", "Scorpion"}));
    EXPECT_EQ(r[3], "Jelly_Health");
    EXPECT_EQ(std::set<std::string>(r.begin() + 4, r.end()), (std::set<std::string>{"Crab", "Blobber"}));
  }
}

TEST_F(GameTest, UnlockRule) {
  settings(false, true, true);
  // Leaper has lock 3: open on island 3, closed on island 2.
  EXPECT_TRUE(call("isUnlocked", {Value(3), Value("Leaper")}).as_bool());
  EXPECT_FALSE(call("isUnlocked", {Value(2), Value("Leaper")}).as_bool());
  EXPECT_FALSE(call("isUnlocked", {Value(3), Value("No_Lock")}).as_bool()) << "no entry counts as 4";
  game_->unlocked = {2};  // Leaper's lock 3, 0-based 2
  EXPECT_TRUE(call("isUnlocked", {Value(1), Value("Leaper")}).as_bool());
  game_->unlocked = {};
  // With the new enemies on, even island 1 may use Spider although no island is unlocked.
  settings(true, true, true);
  EXPECT_TRUE(call("isUnlocked", {Value(1), Value("Spider")}).as_bool());
}

TEST_F(GameTest, ExclusiveNames) {
  auto list = [](std::initializer_list<const char*> n) {
    TableRef t = core::new_table();
    for (auto s : n) t->push(Value(s));
    return Value(t);
  };
  // One clash with any name in the list is enough, and a name clashes with itself. The last row
  // shows that a mission name can clash with an enemy too.
  struct Case {
    Value list;
    const char* name;
    bool exclusive;
  } cases[] = {{list({}), "Hornet", false},
               {list({"Hornet"}), "Mosquito", true},
               {list({"Firefly", "Scorpion"}), "Leaper", true},
               {list({"Firefly"}), "Firefly", true},
               {list({"Firefly", "Crab"}), "Beetle", false},
               {list({"Burrower"}), "Mission_Acid", true}};
  for (const Case& c : cases) EXPECT_EQ(call("isExclusive", {c.list, c.name}).as_bool(), c.exclusive) << c.name;
}

TEST_F(GameTest, CategoryThatCannotFillStops) {
  settings(false, true, true);
  TableRef roster = core::new_table();
  // Island 4 lets names with lock 4 through, so locks are not what keeps a leader out here. The
  // number also appears in the expected message.
  roster->set("island", Value(4));
  // With these four already in the roster no further leader can be added. The call has to give up
  // and leave the length at 4 instead of drawing forever.
  for (const char* j : {"Jelly_Health", "Jelly_Regen", "Jelly_Armor", "Jelly_Explode"}) roster->push(Value(j));
  TableRef lists(call("getFinalEnemyLists").table());
  call("addEnemies", {Value(roster), Value(lists), Value("Leaders")});
  EXPECT_EQ(roster->length(), 4);
  EXPECT_TRUE(logged("addEnemies: the category Leaders cannot fill the roster of island 4"));
}

TEST_F(GameTest, BossFallbackWhenACorporationRunsOut) {
  settings(false, true, true);
  // All four corporations offer the same single boss and no unique ones. The first takes it, and
  // the other three find it used and fall back to Mission_SpiderBoss, which may repeat; that makes
  // three log lines.
  for (const char* corp : {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"}) {
    TableRef only = core::new_table();
    only->push(Value("Mission_HornetBoss"));
    w_.global_table(corp)->set("Bosses", Value(only));
    w_.global_table(corp)->set("UniqueBosses", Value(core::new_table()));
  }
  auto bosses = texts_of(call("generateBossList"));
  EXPECT_EQ(bosses, (std::vector<std::string>{"Mission_HornetBoss", "Mission_SpiderBoss", "Mission_SpiderBoss",
                                              "Mission_SpiderBoss"}));
  EXPECT_EQ(logged_count("Failed to find unique boss for the corporation\n"), 3);
}

TEST_F(GameTest, EnemiesBySector) {
  call("startNewGame");
  Value g(game_table());
  // The count is the sector plus 3, capped at the roster's six names: sector 0 gives 3, sector 3
  // gives 6, and sector 7 still gives 6.
  struct Case {
    int sector, count;
  } cases[] = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {7, 6}};
  for (const Case& c : cases)
    for (int island = 1; island <= 4; ++island)
      EXPECT_EQ(method(g, "GetEnemies", {Value(island), Value(c.sector)}).table()->length(), c.count);
  // Without arguments the methods use the current sector and island. Sector 2 gives the first five
  // names, from island 1 at first and from island 3 once Island is changed.
  game_->sector = 2;
  auto first = roster(1), third = roster(3);
  EXPECT_EQ(texts_of(method(g, "GetEnemies")), std::vector<std::string>(first.begin(), first.begin() + 5));
  game_table()->set("Island", Value(3));
  EXPECT_EQ(texts_of(method(g, "GetSpawnList")), std::vector<std::string>(third.begin(), third.begin() + 5));
  // Island 5 stands for the final battle. Its list has 11 entries, three of them the same
  // Jelly_Lava, and it has no boss, so GetBoss gives an empty text.
  auto final_list = texts_of(method(g, "GetSpawnList", {Value(5)}));
  EXPECT_EQ(final_list.size(), 11u);
  EXPECT_EQ(std::count(final_list.begin(), final_list.end(), "Jelly_Lava"), 3);
  EXPECT_EQ(method(g, "GetBoss", {Value(5)}), Value(""));
  EXPECT_EQ(method(g, "GetBoss", {Value(2)}), game_table()->get("Bosses").table()->get(2));
  EXPECT_EQ(method(g, "GetBoss"), game_table()->get("Bosses").table()->get(3)) << "the current island";
}

TEST_F(GameTest, IslandListEndsWithTheBossPawn) {
  mission_fixture();
  call("startNewGame");
  Value g(game_table());
  // The drawn boss is replaced so that the expected pawn is known: the mission Mission_HornetBoss
  // has to end the list as the pawn HornetBoss.
  game_table()->get("Bosses").table()->set(1, Value("Mission_HornetBoss"));
  auto list = texts_of(method(g, "GetIslandList", {Value(1)}));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.back(), "HornetBoss");
  // An empty boss list is built on demand.
  game_table()->set("Bosses", Value(core::new_table()));
  EXPECT_TRUE(method(g, "GetBoss", {Value(1)}).is_text());
  EXPECT_EQ(game_table()->get("Bosses").table()->length(), 4);
}

TEST_F(GameTest, MissionIdsAndNextPhase) {
  // A repeated word and spaces around the number are accepted. A name without a number gives nil
  // and not 0, since 0 is the valid id of Mission0.
  struct Case {
    const char* name;
    Value id;
  } cases[] = {{"Mission0", Value(0)}, {"Mission3", Value(3)}, {"MissionMission7", Value(7)},
               {"Mission", Value()},   {"MissionX", Value()},  {"Mission 2 ", Value(2)}};
  call("startNewGame");
  Value g(game_table());
  for (const Case& c : cases) EXPECT_EQ(method(g, "GetMissionId", {Value(c.name)}), c.id) << c.name;
  EXPECT_TRUE(method(g, "GetMission", {Value("MissionX")}).is_nil());

  mission_fixture();
  TableRef missions = core::new_table();
  Value one = call("CreateMission", {Value("Mission_One")});
  Value two = call("CreateMission", {Value("Mission_Two")});
  // Missions are stored under their id, so the mission at key 2 is the one that the name Mission2
  // finds.
  missions->set(1, one);
  missions->set(2, two);
  game_table()->set("Missions", Value(missions));
  EXPECT_EQ(method(g, "GetMission", {Value("Mission2")}), two);
  method(g, "CreateNextPhase", {Value("Mission2")});
  EXPECT_EQ(missions->get(2), two) << "NextPhase empty: nothing changes";
  // Mission_One names Mission_Two as its next phase. The new mission takes the place of the old
  // one at key 1, so the name Mission1 now leads to it.
  method(g, "CreateNextPhase", {Value("Mission1")});
  EXPECT_EQ(missions->get(1).table()->get("ID"), Value("Mission_Two"));
  method(g, "CreateNextPhase", {Value("Mission9")});
  EXPECT_TRUE(logged("CreateNextPhase: no mission Mission9"));
}

TEST_F(GameTest, PodListDrawsFromTheTenCards) {
  call("startNewGame");
  Value pods = call("getPodList", {Value(2)});
  ASSERT_EQ(pods.table()->length(), 2);
  EXPECT_NE(pods.table()->get(1).as<host::Effect>(), nullptr);
  // The new deck has ten cards and sector 2 took two of them.
  EXPECT_EQ(game_table()->get("PodDeck").table()->length(), 8);
  // The whole deck: 3 cores, 4 weapons, 3 pilots; the copies of a card are one record.
  Value deck = call("createPodDeck");
  std::map<std::string, int> kinds;
  std::set<const Table*> records;
  for (const Value& card : deck.table()->list()) {
    const Table* t = card.table();
    records.insert(t);
    // The order of the questions matters only for naming: a card with neither a weapon nor a pilot
    // is counted as cores.
    kinds[t->get("weapon").truthy() ? "weapon" : t->get("pilot").truthy() ? "pilot" : "cores"]++;
  }
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"cores", 3}, {"pilot", 3}, {"weapon", 4}}));
  EXPECT_EQ(records.size(), 3u);
  // One pod in sectors 1 and 4; the deck is rebuilt when it runs empty.
  EXPECT_EQ(call("getPodList", {Value(4)}).table()->length(), 1);
  // The deck holds 7 cards after the sector 4 draw. Sector 3 takes two at a time: 5, 3, 1; the
  // fourth call takes the last card, gets a new deck of ten and draws once more, which leaves 9.
  for (int i = 0; i < 4; ++i) call("getPodList", {Value(3)});
  EXPECT_EQ(game_table()->get("PodDeck").table()->length(), 9);
}

TEST_F(GameTest, RepairKits) {
  call("startNewGame");
  Table* g = game_table();
  g->set("RepairKits", Value(2));
  // A call that gives no kit must leave the campaign's count as it was.
  EXPECT_EQ(call("getRepairKit", {Value(0), Value(false)}), Value(0));
  EXPECT_EQ(g->get("RepairKits"), Value(2));
  // Passing true asks for a kit without relying on a draw. Each kit given lowers the count, so it
  // goes from 2 to 1 here and to 0 below, where even true gets nothing.
  EXPECT_EQ(call("getRepairKit", {Value(3), Value(true)}), Value(1));
  EXPECT_EQ(g->get("RepairKits"), Value(1));
  host_->queue_int(5);  // of 6 chances in sector 1: no kit
  EXPECT_EQ(call("getRepairKit", {Value(1), Value(false)}), Value(0));
  host_->queue_int(0);
  EXPECT_EQ(call("getRepairKit", {Value(1), Value(false)}), Value(1));
  EXPECT_EQ(call("getRepairKit", {Value(3), Value(true)}), Value(0)) << "none left";
  // The count is set back to 1 because the calls above used up the kits. No draw is queued, as
  // past sector 3 a remaining kit is given in any case.
  g->set("RepairKits", Value(1));
  EXPECT_EQ(call("getRepairKit", {Value(4), Value(false)}), Value(1)) << "a kit left past sector 3 drops";
}

TEST_F(GameTest, FixedAnswers) {
  auto health = [&](int s) {
    std::vector<int> out;
    for (const Value& v : call("getBuildingHealth", {Value(s)}).table()->list()) out.push_back(v.integer());
    return out;
  };
  // The four shares of each list add up to 100: 50 + 50 in sectors 0 and 1, and 50 + 40 + 10 from
  // sector 2 on.
  for (int s : {0, 1}) EXPECT_EQ(health(s), (std::vector<int>{50, 50, 0, 0}));
  for (int s : {2, 3, 4}) EXPECT_EQ(health(s), (std::vector<int>{50, 40, 10, 0}));
  EXPECT_EQ(call("getCityPower", {Value(3)}), Value(7));
  game_->power->SetValue(5);
  EXPECT_EQ(call("getBonusMoney"), Value(5));
  struct Rain {
    const char* type;
    Value chance;
  } rain[] = {{"grass", Value(20)}, {"snow", Value(20)},   {"acid", Value(20)}, {"sand", Value(0)},
              {"lava", Value(0)},   {"volcano", Value(0)}, {"moon", Value()}};
  for (const Rain& r : rain) EXPECT_EQ(call("getRainChance", {Value(r.type)}), r.chance) << r.type;
  // The queued yes or no comes first. On yes the answer is the type's own value, 7 for sand and
  // nil for the unknown moon; on no it is 0 whatever the type.
  host_->queue_bool(true);
  EXPECT_EQ(call("getCrackChance", {Value("sand")}), Value(7));
  host_->queue_bool(true);
  EXPECT_TRUE(call("getCrackChance", {Value("moon")}).is_nil());
  host_->queue_bool(false);
  EXPECT_EQ(call("getCrackChance", {Value("moon")}), Value(0));
  EXPECT_TRUE(call("drawCall").is_nil());
  struct Tuning {
    const char* key;
    double value;
  } tuning[] = {{"gravity", 3}, {"x_velocity", 0.7}, {"pod_z", 300}, {"pod_x", -7}, {"xp_level_2", 50}};
  for (const Tuning& t : tuning) EXPECT_EQ(field("Values", t.key), Value(t.value)) << t.key;
}

TEST_F(GameTest, EnvironmentChance) {
  // The rows cover three kinds of answer: ice on snow is 75 at both ends of the difficulty scale,
  // forest on grass rises from 10 on Easy to 16 on Hard, and pairs that do not belong together
  // give 0.
  struct Case {
    int difficulty;
    const char* type;
    int terrain, chance;
  } cases[] = {
      {host::DIFF_EASY, "snow", host::TERRAIN_ICE, 75},      {host::DIFF_UNFAIR, "snow", host::TERRAIN_ICE, 75},
      {host::DIFF_EASY, "grass", host::TERRAIN_FOREST, 10},  {host::DIFF_HARD, "grass", host::TERRAIN_FOREST, 16},
      {host::DIFF_NORMAL, "sand", host::TERRAIN_SAND, 16},   {host::DIFF_EASY, "sand", host::TERRAIN_SAND, 10},
      {host::DIFF_NORMAL, "snow", host::TERRAIN_FOREST, 10}, {host::DIFF_NORMAL, "lava", host::TERRAIN_ICE, 0},
      {host::DIFF_NORMAL, "grass", host::TERRAIN_ACID, 0},   {host::DIFF_NORMAL, "acid", host::TERRAIN_FOREST, 0}};
  for (const Case& c : cases) {
    host_->settings.difficulty = c.difficulty;
    EXPECT_EQ(call("getEnvironmentChance", {Value(c.type), Value(c.terrain)}), Value(c.chance)) << c.type;
  }
  // Checked before the water call, because the zeros in the table above are ordinary answers.
  // Water gives 0 as well, but it is logged as a failure.
  EXPECT_FALSE(logged("Failed environment chance"));
  EXPECT_EQ(call("getEnvironmentChance", {Value("grass"), Value(host::TERRAIN_WATER)}), Value(0));
  EXPECT_TRUE(logged("Failed environment chance: terrain = grass, tile = 3"));
  std::set<int> acid;
  // The acid chance is drawn. Four possible picks give only three different values, so one of 0,
  // 10 and 20 comes up twice as often as each of the others.
  for (int pick : {0, 1, 2, 3}) {
    host_->queue_int(pick);
    acid.insert(call("getEnvironmentChance", {Value("acid"), Value(host::TERRAIN_ACID)}).integer());
  }
  EXPECT_EQ(acid, (std::set<int>{0, 10, 20}));
}

TEST_F(GameTest, SaveTextForm) {
  // The record is made by hand, without startNewGame, so its content is known. The text shows only
  // fields set on the record itself; nothing inherited from GameObject is written.
  TableRef g = New(w_, TableRef(w_.global_table("GameObject")));
  g->set("RepairKits", Value(3));
  w_.set_global("GAME", Value(g));
  EXPECT_EQ(save(), " \n\nGAME = { \n[\"RepairKits\"] = 3 \n}\n\n");
  TableRef inner = core::new_table();
  // A pushed value is saved under its number, here [1], ahead of the named fields, which follow in
  // the order they were set.
  inner->push(Value(true));
  inner->set("at", Value(host::Point(2, 5)));
  inner->set("name", Value("x"));
  g->set("Island", Value(inner));
  EXPECT_EQ(save(),
            " \n\nGAME = { \n[\"RepairKits\"] = 3, \n[\"Island\"] = { \n[1] = true, \n[\"at\"] = Point(2,5), "
            "\n[\"name\"] = \"x\" \n} \n}\n\n");
  EXPECT_EQ(call("save_table", {Value(core::new_table())}), Value("{ \n}"));
}

TEST_F(GameTest, NewGameSurvivesSaveAndLoad) {
  for (bool edition : {false, true}) {
    settings(edition, edition, edition);
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      host_->reseed(seed);
      call("startNewGame");
      // These two draws leave partly used decks, so the save holds more than the untouched state
      // of a new campaign.
      call("getPodList", {Value(2)});
      call("getWeaponDrop", {Value(true)});
      std::string before = save();
      ASSERT_TRUE(load(before));
      EXPECT_EQ(save(), before) << "seed " << seed;
      Table* g = game_table();
      // The text carries only data, so LoadGame has to link the table to GameObject again. Without
      // that link the method call on the next line would find nothing.
      EXPECT_EQ(g->base(), w_.global_table("GameObject"));
      EXPECT_EQ(method(Value(g), "GetRepairKits"), g->get("RepairKits")) << "a record of its class again";
      EXPECT_EQ(roster(2).size(), 6u);
      EXPECT_EQ(g->get("Enemies").table()->get(3).table()->get("island"), Value(3));
    }
  }
  // The copies of one pod card are separate tables once loaded.
  const Table* deck = game_table()->get("PodDeck").table();
  std::set<const Table*> records;
  for (const Value& v : deck->list()) records.insert(v.table());
  EXPECT_EQ(records.size(), static_cast<size_t>(deck->length()));
}

TEST_F(GameTest, AwkwardTextsSurviveTheRoundTrip) {
  call("startNewGame");
  TableRef seen = core::new_table();
  // Each text holds characters that would end or change a quoted string if written as they are.
  // The carriage returns must also come back unchanged and not be turned into plain line breaks.
  for (const char* s : {"quote \" inside", "back\\slash", "line\nbreak", "cr\rlf\r\n", "\\\"\n"}) seen->push(Value(s));
  game_table()->set("SeenPilots", Value(seen));
  game_table()->set("Island", Value(2));
  std::string before = save();
  ASSERT_TRUE(load(before));
  EXPECT_EQ(texts_of(game_table()->get("SeenPilots")),
            (std::vector<std::string>{"quote \" inside", "back\\slash", "line\nbreak", "cr\rlf\r\n", "\\\"\n"}));
  EXPECT_EQ(game_table()->get("Island"), Value(2));
  EXPECT_EQ(save(), before);
}

TEST_F(GameTest, MissionsSurviveTheRoundTrip) {
  mission_fixture();
  call("startNewGame");
  TableRef missions = core::new_table();
  Value m = call("CreateMission", {Value("Mission_One")});
  m.table()->set("Spawner",
                 Value(core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{{"num_spawns", 3}})));
  // Key 0 lies before the first list position, so this also checks that the save keeps entries
  // outside the numbered run from 1.
  missions->set(0, m);
  game_table()->set("Missions", Value(missions));
  std::string before = save();
  ASSERT_TRUE(load(before));
  // Only the restoring of mission classes is reported as unavailable; the missions' own data,
  // nested tables included, must still be there.
  EXPECT_TRUE(logged("ReloadMissions is not available")) << "the mission framework gives them their classes";
  const Table* back = game_table()->get("Missions").table()->get(0).table();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->get("ID"), Value("Mission_One"));
  EXPECT_EQ(back->get("Spawner").table()->get("num_spawns"), Value(3));
  EXPECT_EQ(save(), before);
}

// A saved field named like an operation would replace it (a saved GetMission
// would stop every mission call): data from a save never replaces a function.
TEST_F(GameTest, ASavedFieldNeverReplacesAnOperation) {
  call("startNewGame");
  std::string text = save();
  // The first brace opens GAME itself, so the inserted fields become its first ones, and the comma
  // at the end joins them to the fields already there.
  size_t open = text.find('{');
  ASSERT_NE(open, std::string::npos);
  text.insert(open + 1, " \n[\"GetMission\"] = \"stolen\", \n[\"Kept\"] = 4,");
  ASSERT_TRUE(load(text));
  EXPECT_TRUE(game_table()->get("GetMission").is_function());
  // An unknown field is kept: only a name that belongs to an operation is refused.
  EXPECT_EQ(game_table()->get("Kept"), Value(4));
  EXPECT_TRUE(logged("LoadGame: the saved field GetMission is the name of an operation and is ignored"));
}

// A hand-edited save may hold a field of the wrong kind: the load says which,
// keeps the value (the save writes it back unchanged) and the hooks that read
// it give nothing for it.
TEST_F(GameTest, ASavedFieldOfTheWrongKindIsLoggedAndKept) {
  const struct {
    const char* field;
    Value value;
    const char* said;
  } cases[] = {
      {"RepairKits", Value("lots"), "RepairKits holds \"lots\", not a whole number of kits"},
      {"RepairKits", Value(0.5), "RepairKits holds 0.5, not a whole number of kits"},
      {"RepairKits", Value(-3), "RepairKits holds -3, not a whole number of kits"},
      {"RepairKits", Value(host::Point(1, 2)), "RepairKits holds Point(1,2), not a whole number of kits"},
      {"WeaponDeck", Value(7), "WeaponDeck holds 7, not a list"},
      {"Missions", Value(true), "Missions holds true, not a list"},
      {"Island", Value(9), "Island holds 9, not an island from 1 to 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // A new campaign for each row, so that the wrong value of one case does not reach the next.
    call("startNewGame");
    game_table()->set(c.field, c.value);
    std::string before = save();
    // Cleared after the save and before the load, so the messages checked below can come only from
    // the load.
    w_.clear_log();
    ASSERT_TRUE(load(before));
    EXPECT_TRUE(logged(std::string("LoadGame: the saved field ") + c.said));
    EXPECT_FALSE(logged("bad argument"));
    EXPECT_EQ(save(), before) << "nothing of the save is lost";
    // The hooks run after the save has been compared, because a weapon draw changes the state. A
    // wrong kit count gives no kit even when one is asked for, and a wrong weapon deck is replaced
    // by a real one.
    if (std::string_view(c.field) == "RepairKits") {
      EXPECT_EQ(call("getRepairKit", {Value(3), Value(true)}), Value(0));
    } else if (std::string_view(c.field) == "WeaponDeck") {
      call("getWeaponDrop", {Value(false)});
      EXPECT_TRUE(game_table()->get("WeaponDeck").is_table()) << "refilled when next drawn from";
    }
  }
  // What a campaign writes itself loads without a word.
  call("startNewGame");
  // 4 is the highest island that passes the range check, while the 9 in the table above fails it.
  game_table()->set("Island", Value(4));
  std::string good = save();
  w_.clear_log();
  ASSERT_TRUE(load(good));
  EXPECT_FALSE(logged("LoadGame: the saved field"));
}

TEST_F(GameTest, LoadWithoutStateLogs) {
  // With no state, loading only logs and saving gives an empty text.
  w_.set_global("GAME", Value());
  call("LoadGame");
  EXPECT_TRUE(logged("LoadGame: no campaign state was read"));
  EXPECT_EQ(call("SaveGame"), Value(""));
  // The reader accepts data only, so a function call inside the table makes it refuse the whole
  // text.
  EXPECT_FALSE(host::standin::load_save_text(w_, "GAME = { [1] = print(\"x\") }"));
  EXPECT_TRUE(w_.global("GAME").is_nil()) << "refused text changes nothing";
}

}  // namespace
}  // namespace rules::testing
