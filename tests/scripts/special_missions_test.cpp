#include <string>
#include <vector>

#include "host/objective.h"
#include "scripts/global.h"
#include "scripts/global/pawn.h"
#include "host/standin/effect_player.h"
#include "tests/scripts/special_missions_fixture.h"

namespace rules::testing {
namespace {

using core::TableRef;
using core::Value;
using host::Point;


// ---- Critical buildings ----------------------------------------------------

struct CriticalCase {
  const char* cls;
  const char* image;
  // Prefix of the ids built in the test: "_Name" plus 1 or 2 gives the tooltip rows,
  // "_Objective_InGame" the parameter of the objective line.
  const char* flavor;
  // Text id of the closing objective. It stands alone when both buildings stand or both are lost,
  // and becomes the parameter of Mission_Critical_Damaged when one is lost.
  const char* objective;
};

class CriticalMission : public SpecialMissionTest, public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(CriticalMission, TwoBuildingsTheirLineTooltipsAndClosingFollowTheDamage) {
  const CriticalCase& c = GetParam();
  // The edition's gusts take the name Mission_Wind over when they load; the
  // critical-building wind is played as its own module leaves it.
  if (std::string_view(c.cls) == "Mission_Wind") load_missions_mission_critical(w_);
  TableRef m = make(c.cls);
  method(m, "BaseStart");
  std::vector<Point> tiles;
  for (const Value& t : items(m->get("Criticals")))
    tiles.push_back(t.point());
  // Both entries are indexed below, so a shorter list has to stop the test here.
  ASSERT_EQ(tiles.size(), 2u);
  for (Point t : tiles) {
    EXPECT_TRUE(board().IsBuilding(t));
    // Custom tiles are stored row by row, eight to a row: tile (3, 2) is entry 2 * 8 + 3 = 19.
    EXPECT_EQ(board().flow().custom_tile[static_cast<size_t>(t.y * 8 + t.x)], c.image);
  }
  std::string name = std::string(c.flavor) + "_Name";
  std::string in_game = std::string(c.flavor) + "_Objective_InGame";
  // Joins title and text of the tooltip row for building i, counted from 1. A row that is absent
  // reads as "none", so the comparison fails instead of a null pointer being followed.
  auto tip = [&](int i) {
    const core::Table* row = w_.global_table("TILE_TOOLTIPS")->get(name + std::to_string(i)).table();
    return row ? row->get(1).to_string() + "/" + row->get(2).to_string() : std::string("none");
  };

  update(m);
  // The second parameter is the number still standing and v the total. Over the test they go from
  // 2 of 2 to 1 and then 0, while v stays 2 and the lost count rises.
  EXPECT_EQ(first_line(), ("Mission_Critical_InGame " + in_game + " 2 s0 v2 lost0"));
  EXPECT_EQ(game().objectives.at(0).category, host::REWARD_POWER);
  EXPECT_EQ(tip(1), name + "/Mission_Critical_Tip_Present");
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(board().flow().marks[std::make_pair(tiles[i].x, tiles[i].y)].tooltip, name + std::to_string(i + 1));
  EXPECT_EQ(completed(m), v({(std::string(c.objective) + " 2/2 power").c_str()}));

  // A single point of damage is enough for the building to count as lost.
  hit(tiles[0], 1);
  EXPECT_EQ(tip(1), name + "/Mission_Critical_Tip_Present");  // until the next update
  update(m);
  EXPECT_EQ(tip(1), name + "/Mission_Critical_Tip_Past");
  EXPECT_EQ(tip(2), name + "/Mission_Critical_Tip_Present");
  EXPECT_EQ(first_line(), ("Mission_Critical_InGame " + in_game + " 1 s0 v2 lost1"));
  EXPECT_EQ(completed(m), v({("Mission_Critical_Damaged " + std::string(c.objective) + " 1/2 power").c_str()}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Partial");

  hit(tiles[1], 1);
  update(m);
  // Status turns from 0 to 2 only with the second loss; one building left still keeps the
  // objective open.
  EXPECT_EQ(first_line(), ("Mission_Critical_InGame " + in_game + " 0 s2 v2 lost2"));
  EXPECT_EQ(completed(m), v({(std::string(c.objective) + " 0/2 power").c_str()}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Failure");
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CriticalMission,
    ::testing::Values(CriticalCase{"Mission_Solar", "str_solar1", "Mission_Solar", "Mission_Solar_Objective"},
                      CriticalCase{"Mission_Power", "str_power1", "Mission_Power", "Mission_Power_Objective"},
                      CriticalCase{"Mission_Wind", "str_wind1", "Mission_Wind", "Mission_Wind_Objective"}),
    [](const auto& info) { return std::string(info.param.cls); });

TEST_F(SpecialMissionTest, TheCriticalBaseKeepsTheInfiniteMissionsRest) {
  core::Table* c = w_.global_table("Mission_Critical");
  // Compares the table itself, not its contents: the base has to be the very table that the global
  // name holds.
  EXPECT_EQ(c->base(), w_.global_table("Mission_Infinite"));
  EXPECT_EQ(c->get("TurnLimit").integer(), 4);
  EXPECT_EQ(c->get("MapTags").to_string(), "generic");
  EXPECT_EQ(c->get("Environment").to_string(), "Env_Null");
  // The class holds no list, so the tiles found in one mission belong to that mission alone.
  EXPECT_TRUE(c->get("Criticals").is_nil());
  EXPECT_EQ(c->get("Reward").integer(), host::REWARD_POWER);
  EXPECT_EQ(items(make("Mission_Power")->get("BonusObjs")).size(), 1u);
  // The variants state only what differs.
  EXPECT_TRUE(w_.global_table("Mission_Solar")->rawget(Value("Image")).is_nil());
  // rawget sees only the table's own entries, while get also looks through the bases. Nil here
  // means the reward is inherited.
  EXPECT_TRUE(w_.global_table("Mission_Power")->rawget(Value("Reward")).is_nil());
}

// A building that never stood is lost: the line and the end count it as
// damaged, as they do the rockets, tanks and bombs that were never placed.
TEST_F(SpecialMissionTest, ACriticalBuildingWithNoTileIsLoggedAndCountsAsLost) {
  struct Case {
    std::vector<std::string> rows;
    const char* log;
    // How many of the two buildings find a tile; the rest, 2 - placed, count as damaged from the
    // start.
    int placed;
    const char* line;
    const char* completed;
    const char* status;
  };
  const std::vector<std::string> water(8, "WWWWWWWW");
  std::vector<std::string> one_tile = water;
  // A layout row is y and a character in it is x, so this opens tile (3, 3) and nothing else.
  one_tile[3] = "WWW.WWWW";
  const Case cases[] = {
      {water, "no tile for critical building 1", 0, "Mission_Critical_InGame Mission_Solar_Objective_InGame 0 s2 v2 lost2",
       "Mission_Solar_Objective 0/2 power", "Failure"},
      {one_tile, "no tile for critical building 2", 1,
       "Mission_Critical_InGame Mission_Solar_Objective_InGame 1 s0 v2 lost1",
       "Mission_Critical_Damaged Mission_Solar_Objective 1/2 power", "Partial"},
  };
  for (const Case& c : cases) {
    // Without this a message left by the first case could satisfy the second.
    w_.clear_log();
    const std::vector<std::string_view> rows(c.rows.begin(), c.rows.end());
    battle().layout(rows);
    TableRef m = make("Mission_Solar");
    EXPECT_EQ(method(m, "GetDamagedCount").integer(), 0);  // nothing decided before the start
    method(m, "StartMission");
    EXPECT_TRUE(logged(c.log)) << c.log;
    EXPECT_EQ(items(m->get("Criticals")).size(), static_cast<size_t>(c.placed));
    EXPECT_EQ(method(m, "GetDamagedCount").integer(), 2 - c.placed);
    update(m);
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines()[0], c.line);
    EXPECT_EQ(completed(m), v({c.completed}));
    EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), c.status);
  }
}

// ---- Mine base ---------------------------------------------------------------

TEST_F(SpecialMissionTest, TheMineBaseLaysItsItemsOnTheInnerOpenGroundOnly) {
  // Water everywhere but the ring and five inner tiles: forest, sand, road,
  // and two roads; the ring is open road and must stay bare.
  battle().layout({"........",
                   ".WWWWWW.",
                   ".WFWWWW.",
                   ".WWSWWW.",
                   ".WWW.WW.",
                   ".WW.WW..",
                   ".WWWWWW.",
                   "........"});
  TableRef m = make("Mission_MineBase");
  method(m, "StartMission");
  // Eight mines are wanted and five tiles are free, so the mission stores its own count of 5 and
  // the class keeps 8 for later missions.
  EXPECT_EQ(m->rawget(Value("MineCount")).integer(), 5);
  EXPECT_EQ(w_.global_table("Mission_MineBase")->get("MineCount").integer(), 8);
  std::vector<Point> laid;
  for (const Value& t : items(m->get("MineLocations"))) laid.push_back(t.point());
  // Sorted by x, then y, so the comparison does not depend on the order in which tiles were
  // picked.
  std::sort(laid.begin(), laid.end(), [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(laid, (std::vector<Point>{{2, 2}, {3, 3}, {3, 5}, {4, 4}, {6, 5}}));
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      bool mine = std::find(laid.begin(), laid.end(), Point(x, y)) != laid.end();
      EXPECT_EQ(board().GetItem({x, y}), mine ? "Item_Mine" : "") << x << "," << y;
      // The forest at (2, 2) and the sand at (3, 3) are turned into road when their mine is laid.
      if (mine) { EXPECT_TRUE(board().IsTerrain({x, y}, host::TERRAIN_ROAD)); }
    }
  // A Vek pushed onto a mine meets it.
  host::standin::Unit* vek = battle().add("Scorpion1", {3, 4});
  host::SpaceDamageFields push;
  push.loc = {3, 4};
  // Down adds one to y: the push from (3, 4) ends on the mine at (3, 5), which kills the unit and
  // is used up.
  push.iPush = host::DIR_DOWN;
  host::standin::EffectPlayer(w_, board()).apply(push);
  EXPECT_EQ(vek->space, Point(3, 5));
  EXPECT_TRUE(vek->dead);
  EXPECT_EQ(board().GetItem({3, 5}), "");
}

TEST_F(SpecialMissionTest, TheMineBaseWithNoOpenGroundLaysNothing) {
  battle().layout({"WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"});
  TableRef m = make("Mission_MineBase");
  method(m, "StartMission");
  // The wanted 8 drops to 0 and the start still runs to its end.
  EXPECT_EQ(m->get("MineCount").integer(), 0);
  EXPECT_TRUE(items(m->get("MineLocations")).empty());
}

TEST_F(SpecialMissionTest, ADerivedMineMissionLaysItsOwnItemAndBlocksItsKindsFromTheStart) {
  TableRef cls = New(w_, TableRef(w_.global_table("Mission_MineBase")));
  cls->set("MineType", Value("Freeze_Mine"));
  cls->set("MineCount", Value(3));
  cls->set("BlockedUnits", Value(core::make<core::Table>(std::initializer_list<Value>{Value("Scorpion"), Value("Firefly")})));
  // The class must stand under a global name before make(), since CreateMission is given only that
  // name.
  w_.set_global("Mission_TestMines", Value(cls));
  TableRef m = make("Mission_TestMines");
  method(m, "BaseStart");
  std::vector<Value> laid = items(m->get("MineLocations"));
  ASSERT_EQ(laid.size(), 3u);
  for (const Value& t : laid) EXPECT_EQ(board().GetItem(t.point()), "Freeze_Mine");
  const core::Table* counts = method(m, "GetSpawner").table()->get("pawn_counts").table();
  ASSERT_NE(counts, nullptr);
  // Blocking works through the spawner's own counts: each kind named in BlockedUnits stands at 5
  // once the mission has started.
  EXPECT_EQ(counts->get("Scorpion").integer(), 5);
  EXPECT_EQ(counts->get("Firefly").integer(), 5);
  // The tiles go into the mission's own list; written into the inherited one, they would show up
  // in every mission that shares the class.
  EXPECT_TRUE(items(w_.global_table("Mission_MineBase")->get("MineLocations")).empty());
}

// ---- Volatile Vek --------------------------------------------------------------

TEST_F(SpecialMissionTest, TheVolatileVekMustLive) {
  TableRef m = make("Mission_Volatile");
  method(m, "StartMission");
  int id = m->get("Target").integer();
  ASSERT_GE(id, 0);
  // StartMission gives the target's id; the emerging has to be played before the unit is looked up
  // on its tile.
  host::standin::EffectPlayer(w_, board()).emerge();
  host::standin::Unit* vek = board().unit(id);
  ASSERT_NE(vek, nullptr);
  EXPECT_EQ(vek->type, "GlowingScorpion");
  update(m);
  EXPECT_FALSE(m->get("TargetDied").truthy());
  EXPECT_EQ(lines(), v({"Mission_Volatile_InGame s0 v0 lost0"}));
  EXPECT_EQ(completed(m), v({"Mission_Volatile_PreGame 1/1 rep"}));
  // The death moves the line from status 0 to 2 and the closing objective from 1/1 to 0/1.
  hit(vek->space, host::DAMAGE_DEATH);
  update(m);
  EXPECT_TRUE(m->get("TargetDied").truthy());
  EXPECT_EQ(lines(), v({"Mission_Volatile_InGame s2 v0 lost0"}));
  EXPECT_EQ(completed(m), v({"Mission_Volatile_PreGame 0/1 rep"}));
  EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), "Failure");
}

TEST_F(SpecialMissionTest, TheVolatileMissionStartsWithOneVekFewerAndNoBonus) {
  TableRef m = make("Mission_Volatile");
  EXPECT_TRUE(items(m->get("BonusObjs")).empty());
  EXPECT_EQ(m->base(), w_.global_table("Mission_Volatile"));
  EXPECT_EQ(w_.global_table("Mission_Volatile")->base(), w_.global_table("Mission_Auto"));
  int with_mod = method(m, "GetStartingPawns").integer();
  // Set on the mission, 0 hides the class's value. The count then rises by one, which shows that
  // the inherited value takes one away.
  m->set("SpawnStartMod", Value(0));
  EXPECT_EQ(method(m, "GetStartingPawns").integer(), with_mod + 1);
  core::Table* vek = w_.global_table("GlowingScorpion");
  EXPECT_EQ(vek->get("Health").integer(), 4);
  EXPECT_TRUE(vek->get("Explodes").truthy());
  EXPECT_EQ(vek->get("SkillList").table()->get(1).to_string(), "ScorpionAtk1");
}

}  // namespace
}  // namespace rules::testing
