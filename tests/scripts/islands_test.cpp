// Islands, corporations and squads: the generated missions of an island,
// the corporations' records, the strategy map's data and the squads.
#include "scripts/islands.h"

#include <map>
#include <set>

#include "host/ui_values.h"
#include "tests/scripts/campaign_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::TableRef;
using core::Value;

// Builds islands with createIncidents and checks the rules their mission lists must keep, then
// checks the corporations, the strategy map and the squads as plain data. The island tests share
// one order: start a game, adjust the sector or the records if needed, call createIncidents, then
// read the missions back from the campaign table. The draws are random, so rules are checked over
// runs of fixed seeds, which makes a failure repeatable. Where chance would seldom reach a case,
// the test changes a script record or queues a draw to force it.
constexpr const char* kCorps[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};

class IslandsTest : public CampaignTest {
 protected:
  IslandsTest() { mission_fixture(); }

  // Collects the list part of Missions, from 1 up to its length. The final mission is kept at
  // index 0 and so is not included. If Missions is no table, the result is empty.
  std::vector<Value> missions() {
    std::vector<Value> out;
    const Table* m = game_table()->get("Missions").table();
    for (int i = 1; m && i <= m->length(); ++i) out.push_back(m->get(i));
    return out;
  }
  static std::string id(const Value& m) { return std::string(m.table()->get("ID").text()); }
  double rewards(const Value& m, int category = -1) { return method(m, "GetRewardCount", {Value(category)}).number(); }
  // Counts the entries equal to 1, adding each comparison as 0 or 1: a list of 1, 3, 1 gives 2.
  static int assets(const Value& m) {
    int n = 0;
    for (const Value& b : m.table()->get("BonusObjs").table()->list()) n += b == Value(1);
    return n;
  }
  // Gives a set, so that the tests can ask for membership; a name listed twice in the field
  // appears once.
  std::set<std::string> names(std::string_view record, std::string_view field) {
    std::set<std::string> out;
    for (const auto& n : texts_of(w_.global_table(record)->get(field))) out.insert(n);
    return out;
  }
};

TEST_F(IslandsTest, IncidentsKeepTheirInvariants) {
  struct Case {
    bool new_missions, new_enemies;
  } cases[] = {{true, true}, {false, false}, {false, true}};
  for (const Case& c : cases) {
    // The arguments come in the opposite order to the fields of Case: enemies first, then
    // missions.
    settings(c.new_enemies, c.new_missions, true);
    std::set<std::string> fresh;
    for (const auto& n : texts_of(w_.global("New_Corp_Missions"))) fresh.insert(n);
    int islands = 0, easy_islands = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
      host_->reseed(seed);
      call("startNewGame");
      for (int island = 0; island < 4; ++island) {
        // Shifts the sector with the seed, so each island meets all four sectors: seed 1 gives
        // island 0 sector 2, seed 3 gives it sector 4, and seed 4 gives it sector 1. It has to be
        // set before createIncidents, whose choices depend on it.
        game_->sector = 1 + static_cast<int>((seed + island) % 4);
        const char* corp = kCorps[island];
        call("createIncidents", {Value(corp), Value(island)});
        ++islands;
        Table* g = game_table();
        // The campaign counts islands from 1, while createIncidents takes them from 0.
        ASSERT_EQ(g->get("Island"), Value(island + 1));
        auto enemies = texts_of(method(Value(g), "GetSpawnList"));
        auto ms = missions();
        ASSERT_EQ(ms.size(), 8u) << corp << " seed " << seed;
        // The eighth mission is the boss. The loop below stops at seven because the boss follows
        // rules of its own.
        EXPECT_EQ(id(ms[7]), std::string(method(Value(g), "GetBoss").text()));
        auto high = names(corp, "Missions_High"), tech = names(corp, "TechAssets");
        int from_high = 0, hard = 0, easy = 0;
        std::set<std::string> seen;
        for (int k = 0; k < 7; ++k) {
          const Value& m = ms[static_cast<size_t>(k)];
          std::string n = id(m);
          from_high += high.count(n) > 0;
          // Mission_Survive is exempt because it fills in when a pool has run out, so it may turn
          // up several times on one island.
          if (n != "Mission_Survive") { EXPECT_TRUE(seen.insert(n).second) << n << " twice"; }
          if (!c.new_missions) { EXPECT_FALSE(fresh.count(n)) << n; }
          EXPECT_LE(assets(m), 1);
          std::string asset(m.table()->get("AssetId").text());
          if (game_->sector == 1) { EXPECT_FALSE(tech.count(asset)) << "no cores asset in sector 1"; }
          int mod = m.table()->get("DiffMod").integer();
          hard += mod == host::DIFF_MOD_HARD;
          // An easy mission is held to exactly one reward, and a mission with BlockEasy set must
          // never have become easy.
          if (mod == host::DIFF_MOD_EASY) {
            ++easy;
            EXPECT_EQ(rewards(m), 1);
            EXPECT_FALSE(m.table()->get("BlockEasy").truthy());
          }
        }
        // The number of high-value missions is itself drawn, so both results are right.
        EXPECT_TRUE(from_high == 2 || from_high == 3) << from_high;
        EXPECT_FALSE(seen.count("Mission_Train") && seen.count("Mission_Armored_Train"));
        // Either of these two enemies on the island's spawn list rules out the acid mission. The
        // list was read after createIncidents, so it is the one for this island.
        bool acid_blocked = std::count(enemies.begin(), enemies.end(), "Burrower") ||
                            std::count(enemies.begin(), enemies.end(), "Jelly_Explode");
        if (acid_blocked) { EXPECT_FALSE(seen.count("Mission_Acid")); }
        EXPECT_LE(hard, 2);
        EXPECT_LE(easy, 1);
        easy_islands += easy;
        // The boss keeps its tower and nothing else.
        EXPECT_EQ(ms[7].table()->get("AssetId").to_string(), "Str_Tower");
        EXPECT_EQ(ms[7].table()->get("DiffMod"), Value(host::DIFF_MOD_NONE));
      }
    }
    // Without this the checks on easy missions could pass simply because no mission was ever made
    // easy.
    EXPECT_GT(easy_islands, 0);
  }
}

TEST_F(IslandsTest, WindNeverBlowsWithNewMissionsOff) {
  settings(false, false, true);
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    host_->reseed(seed);
    call("startNewGame");
    call("createIncidents", {Value("Corp_Desert"), Value(1)});
    for (const Value& m : missions()) EXPECT_NE(id(m), "Mission_Wind");
  }
  // Asks the rule directly, since the seeds above show only that the mission was not drawn.
  // Mission_Train is the counterexample: the setting blocks new missions, not all of them.
  EXPECT_FALSE(call("isAllowed", {Value("Mission_Wind")}).as_bool());
  EXPECT_TRUE(call("isAllowed", {Value("Mission_Train")}).as_bool());
  settings(false, true, true);
  EXPECT_TRUE(call("isAllowed", {Value("Mission_Wind")}).as_bool());
}

TEST_F(IslandsTest, AcidMissionStaysOffBurrowerIslands) {
  call("startNewGame");
  TableRef roster = core::new_table();
  for (const char* f : {"Firefly", "Hornet", "Scorpion", "Jelly_Health", "Burrower", "Crab"}) roster->push(Value(f));
  // Index 4 is the list of island 3, as the lists count from 1. The game is started once, before
  // the loop, so this roster and the sector stay in force for all 40 seeds.
  game_table()->get("Enemies").table()->set(4, Value(roster));
  game_->sector = 3;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    host_->reseed(seed);
    call("createIncidents", {Value("Corp_Factory"), Value(3)});
    for (const Value& m : missions()) EXPECT_NE(id(m), "Mission_Acid");
  }
}

TEST_F(IslandsTest, TrainTwinEmptiesTheHighPool) {
  call("startNewGame");
  TableRef corp = New(w_, TableRef(w_.global_table("Corp_Default")));
  TableRef high = core::new_table();
  high->push(Value("Mission_Train"));
  high->push(Value("Mission_Armored_Train"));
  corp->set("Missions_High", Value(high));
  // An empty low pool leaves nothing to draw from, so every low-value place falls back to
  // Mission_Survive.
  corp->set("Missions_Low", Value(core::new_table()));
  w_.set_global("Corp_Trains", Value(corp));
  host_->queue_int(1);  // three high-value missions wanted, at most two in the pool
  call("createIncidents", {Value("Corp_Trains"), Value(0)});
  EXPECT_TRUE(logged("Chose a train mission, removing the other one"));
  // The first draw takes one train and removes its twin, which empties a pool of two after a
  // single mission although three were wanted.
  EXPECT_TRUE(logged("the high-value pool ran out after 1 missions"));
  auto ms = missions();
  ASSERT_EQ(ms.size(), 8u);
  int survive = 0;
  for (const Value& m : ms) survive += id(m) == "Mission_Survive";
  // Seven ordinary places less the one train leave six; the eighth mission is the boss.
  EXPECT_EQ(survive, 6) << "an empty low pool gives Mission_Survive";
  EXPECT_EQ(high->length(), 2) << "the corporation's pool is only copied";
}

TEST_F(IslandsTest, RewardsAreBalancedWithAssets) {
  // Without the difficulty pass taking bonus objectives away, what the
  // balancing placed stays visible.
  w_.global_table("TestMissionBase")->set("RemoveBonus", Value(core::fn([](core::World&, Value) {}, "RemoveBonus")));
  struct Case {
    int sector, tech;
  } cases[] = {{1, 0}, {2, 1}, {4, 1}};
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      host_->reseed(seed);
      call("startNewGame");
      game_->sector = c.sector;
      call("createIncidents", {Value("Corp_Grass"), Value(0)});
      auto ms = missions();
      ASSERT_EQ(ms.size(), 8u);
      std::map<int, int> placed;
      double power = 0;
      // Stops before the boss, whose tower would otherwise be counted among the buildings that the
      // balancing placed.
      for (size_t k = 0; k < 7; ++k) {
        power += ms[k].table()->get("PowerReward").number();
        std::string asset(ms[k].table()->get("AssetId").text());
        if (!asset.empty()) placed[w_.global_table(asset)->get("Reward").integer()]++;
      }
      // Seven bonus objectives give 7 reputation: both reputation buildings go.
      EXPECT_EQ(placed[host::REWARD_REP], 2);
      // Buildings make up what the missions' own power rewards lack of 8: a sum of 5 needs three
      // buildings, and a sum of 8 or more needs none.
      EXPECT_EQ(placed[host::REWARD_POWER], std::max(0, 8 - static_cast<int>(power)));
      // Sector 1 expects none. Reading an absent key of the map gives 0, so that case needs no
      // check of its own.
      EXPECT_EQ(placed[host::REWARD_TECH], c.tech);
    }
  }
}

TEST_F(IslandsTest, EveryMissionHoldingAnAssetLogsTheShortfall) {
  call("startNewGame");
  // Every pool mission already has a building: the balancing finds no mission.
  w_.global_table("TestMissionBase")->set("AssetId", Value("Str_Bar"));
  // With no power from the missions themselves, the balancing surely wants power buildings too, so
  // all three reward ids have a shortfall to report.
  w_.global_table("TestMissionBase")->set("PowerReward", Value(0));
  game_->sector = 2;
  call("createIncidents", {Value("Corp_Grass"), Value(0)});
  for (const char* id : {"0", "1", "2"}) EXPECT_TRUE(logged(std::string("Could not find mission for reward id ") + id));
  // A shortfall costs only the building; the island still gets its full list.
  EXPECT_EQ(missions().size(), 8u);
}

TEST_F(IslandsTest, BlockEasyIsNeverEasy) {
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    host_->reseed(seed);
    call("startNewGame");
    call("createIncidents", {Value("Corp_Snow"), Value(2)});
    // Looks at this one mission by name. Islands of all four corporations are held to the
    // BlockEasy field in IncidentsKeepTheirInvariants.
    for (const Value& m : missions())
      if (id(m) == "Mission_FreezeBldg") { EXPECT_NE(m.table()->get("DiffMod"), Value(host::DIFF_MOD_EASY)); }
  }
}

TEST_F(IslandsTest, MissingPiecesLogAndGoOn) {
  call("startNewGame");
  // A name of no record, or of a record that is no corporation (the campaign
  // state itself, the pod cards): no island of fallback missions.
  for (const char* name : {"Corp_Nowhere", "GAME", "PodCards"}) {
    call("createIncidents", {Value(name), Value(0)});
    EXPECT_TRUE(logged(std::string(name) + " is not a corporation")) << name;
    EXPECT_TRUE(missions().empty()) << name;
  }
  // Takes the function away to show that both callers manage without it and leave the mission list
  // empty.
  w_.set_global("CreateMission", Value());
  w_.clear_log();
  call("createIncidents", {Value("Corp_Grass"), Value(0)});
  EXPECT_TRUE(logged("CreateMission is not available"));
  EXPECT_TRUE(missions().empty());
  call("createFinalMission");
  EXPECT_EQ(game_table()->get("Missions").table()->length(), 0);
  // This has to be the last step, because missions() and game_table() read the campaign state that
  // is removed here.
  w_.set_global("GAME", Value());
  call("createIncidents", {Value("Corp_Grass"), Value(0)});
  EXPECT_TRUE(logged("createIncidents: no campaign state"));
}

TEST_F(IslandsTest, FinalMissionStandsAlone) {
  call("startNewGame");
  // Fills the list first, so that the checks below show createFinalMission clearing the eight
  // missions away.
  call("createIncidents", {Value("Corp_Snow"), Value(2)});
  call("createFinalMission");
  const Table* m = game_table()->get("Missions").table();
  EXPECT_EQ(m->length(), 0);
  // Index 0 lies outside the list part, which is why the length above is 0 although a mission is
  // there.
  EXPECT_EQ(m->get(0).table()->get("ID"), Value("Mission_Final"));
  Value k, v, next_k, next_v;
  // Starting from nil gives the first entry; going on from its key must find no other, whatever
  // kind of key it might have.
  ASSERT_TRUE(m->next(Value(), k, v));
  EXPECT_FALSE(m->next(k, next_k, next_v)) << "exactly one mission";
  EXPECT_EQ(game_table()->get("Island"), Value(3)) << "Island is left as it was";
}

TEST_F(IslandsTest, Corporations) {
  // Puts the getter's name together and calls it as a method: "Tileset" becomes GetTileset. Fields
  // without a getter, such as Bark_Name, are read through field() instead.
  auto get = [&](const char* corp, const char* field) { return method(w_.global(corp), std::string("Get") + field); };
  EXPECT_EQ(get("Corp_Grass", "Tileset"), Value("grass"));
  EXPECT_EQ(get("Corp_Grass", "Environment"), Value("Temperate"));
  EXPECT_EQ(get("Corp_Desert", "Environment"), Value(""));
  EXPECT_EQ(get("Corp_Factory", "Name"), Value("Fenzo Co"));
  EXPECT_EQ(texts_of(get("Corp_Snow", "UniqueBosses")), std::vector<std::string>{"Mission_BotBoss"});
  EXPECT_EQ(get("Corp_Grass", "UniqueBosses").table()->length(), 0);
  EXPECT_EQ(texts_of(get("Corp_Desert", "Map")), std::vector<std::string>{"/music/sand/map"});
  EXPECT_EQ(field("Corp_Snow", "Bark_Name"), Value("Pinnacle"));
  EXPECT_TRUE(field("Corp_Snow", "GetBark_Name").is_nil());
  EXPECT_EQ(texts_of(field("Corp_Default", "Bosses")).size(), 7u);
  EXPECT_EQ(texts_of(call("getNewBosses")).size(), 10u);
  EXPECT_EQ(texts_of(w_.global("New_Corp_Missions")).size(), 12u);
  // The value stays in a variable of its own so that the color behind the pointer below is kept
  // alive while it is read.
  Value color_v = field("Corp_Desert", "Color");
  const auto* color = color_v.as<host::GL_Color>();
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->r, 182);
  EXPECT_EQ(color->b, 76);
}

TEST_F(IslandsTest, StrategyMapData) {
  auto point = [&](std::string_view table, std::string_view key) { return w_.global_table(table)->get(key).point(); };
  // Island_Locations counts from 1, so entry 4 is island 3 and must agree with the offset of
  // "strategy/island3.png" two lines below.
  EXPECT_EQ(w_.global_table("Island_Locations")->get(4).point(), host::Point(395, 189));
  EXPECT_EQ(w_.global_table("Island_Magic")->get(2).point(), host::Point(115, 104));
  EXPECT_EQ(point("Location", "strategy/island3.png"), host::Point(395, 189));
  struct Shifted {
    int island;
    host::Point at;
  } shifted[] = {{0, {0, -5}}, {1, {84, 135}}, {2, {233, 76}}, {3, {377, 174}}, {4, {180, 0}}};
  for (const Shifted& s : shifted) {
    std::string n = std::to_string(s.island);
    EXPECT_EQ(point("Location", "strategy/island1x_" + n + ".png"), s.at);
    EXPECT_EQ(point("Location", "strategy/island1x_" + n + "_out.png"), s.at);
  }
  Value region_v = w_.global_table("Region_Data")->get("island_3_7");
  const auto* region = region_v.as<host::RegionInfo>();
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->location, host::Point(317, 144));
  EXPECT_EQ(region->size, 100);
  // Every link of the networks is listed from both ends.
  for (int i = 0; i < 4; ++i) {
    // Each network is keyed by the region number as a text, "0" to "7", while its lists hold the
    // neighbors as values.
    const Table* net = w_.global_table("Network_Island_" + std::to_string(i));
    ASSERT_NE(net, nullptr);
    for (int r = 0; r < 8; ++r)
      for (const Value& n : net->get(std::to_string(r)).table()->list()) {
        // Turns the neighbor into a text to find its own list. If it has none, `back` is null and
        // the check fails without reading through it.
        const Table* back = net->get(n.to_string()).table();
        EXPECT_TRUE(back && list_contains(*back, Value(r))) << "island " << i << ": " << r << " - " << n.to_string();
      }
  }
  const Table* colors = w_.global_table("Colors");
  int count = 0;
  Value k, v;
  // Walks the whole table by passing each key back to next(), starting from nil. The count is
  // exact, so a new color means a new number here.
  for (Value at; colors->next(at, k, v); at = k) ++count;
  EXPECT_EQ(count, 25);
  Value highlight = colors->get("region_red_highlight_cb");
  ASSERT_NE(highlight.as<host::GL_Color>(), nullptr);
  EXPECT_EQ(highlight.as<host::GL_Color>()->g, 237);
}

TEST_F(IslandsTest, StartingSquads) {
  Value secret = call("getStartingSquad", {Value(host::SQUAD_SECRET)});
  // Points into the table held by `secret`, which must therefore outlive it. Entry 1 is the
  // squad's name, and the mechs stand at 3, 6 and 9 with nil between them.
  const Table* t = secret.table();
  EXPECT_EQ(t->get(1), Value("Squad_Secret"));
  EXPECT_EQ(t->get(3), Value("BeetleMech"));
  EXPECT_EQ(t->get(6), Value("HornetMech"));
  EXPECT_EQ(t->get(9), Value("ScarabMech"));
  for (int empty : {2, 4, 5, 7, 8}) EXPECT_TRUE(t->get(empty).is_nil());
  EXPECT_EQ(call("getStartingSquad", {Value(host::VARNEL_SQUAD_6)}).table()->get(1), Value("Placeholder Slot"));
  EXPECT_EQ(call("getStartingSquad", {Value(host::VARNEL_SQUAD_4)}).table()->get(6), Value("DoubletankMech"));
  // A number too large, a negative one, a fraction and a text: each still gives a table, so a
  // caller can read its entries without checking for nil first.
  for (Value bad : {Value(99), Value(-1), Value(2.5), Value("Squad_Secret")}) {
    Value result = call("getStartingSquad", {bad});
    const Table* none = result.table();
    EXPECT_EQ(none->get(1), Value(""));
    EXPECT_TRUE(none->get(3).is_nil());
  }
}

}  // namespace
}  // namespace rules::testing
