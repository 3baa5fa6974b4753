// The edition's support weapons: records, areas, two-click hooks, and attacks
// played on the stand-in board (the grid charger's power, the water drill's
// flood).
#include <string>
#include <vector>

#include "host/standin/runner/map_data.h"
#include "tests/scripts/vn_weapons_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Checks support weapons at three depths: the fields and getters of their records, the tiles they
// offer, and the effect they build, read as dump text or played on the board. The fx and final_fx
// helpers return the text, while fire and fire_final play the attack, after which the tests read
// tiles, units and grid power. GoogleTest builds a new fixture for each test, so the constructor
// registers its two pawn types every time. A test lays its terrain, buildings and units before
// asking for areas or effects, since the answers depend on them.
class VnSupportTest : public EditionWeaponTest {
 protected:
  VnSupportTest() {
    // One point of health dies to the grid charger's single damage. The five of the other type
    // outlast that hit, and also the bombing run's 2, which leaves 3.
    pawn_type("TestFrail", {{"DefaultTeam", host::TEAM_ENEMY}, {"Health", 1}});
    pawn_type("TestTough", {{"DefaultTeam", host::TEAM_ENEMY}, {"Health", 5}});
  }
  int grid() { return game().GetPower()->GetValue(); }
};

TEST_F(VnSupportTest, SupportWeaponsHaveNoClassAndTheEditionIcon) {
  expect_edition_form({"Support_Confuse", "Support_TC_GridAtk", "Support_TC_Bombline"}, "");
  struct Case {
    const char* record;
    int upgrades;
  };
  const Case cases[] = {{"Support_GridDefense", 1}, {"Support_Waterdrill", 1}, {"Support_KO_GridCharger", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(call(c.record, "GetUpgrades"), Value(c.upgrades)) << c.record;
    EXPECT_EQ(call(c.record, "GetClass"), Value("")) << c.record;
    // The icon path is built from the record's own name, so Support_Waterdrill must give
    // varnel/weapons/Support_Waterdrill.png.
    EXPECT_EQ(call(c.record, "GetIcon"), Value("varnel/weapons/" + std::string(c.record) + ".png")) << c.record;
  }
  // Addresses are compared here, so the variant must derive from the registered record itself and
  // not from an equal copy.
  EXPECT_EQ(record("Support_GridDefense_A").base(), &record("Support_GridDefense"));
  // One upgrade means an _A variant and no _B. The charger has no upgrades, so even its _A must be
  // absent.
  EXPECT_EQ(w.global_table("Support_GridDefense_B"), nullptr);
  EXPECT_EQ(w.global_table("Support_KO_GridCharger_A"), nullptr);
}

TEST_F(VnSupportTest, FieldsOfTheWeaponsAndVariants) {
  struct Case {
    const char* record;
    const char* field;
    Value expected;
  };
  // The _AB rows check that both upgrades meet in one record: Support_Confuse_AB has the two uses
  // of _B, while _A alone keeps one.
  const Case cases[] = {
      {"Support_Confuse", "Limited", Value(1)},
      {"Support_Confuse_A", "Limited", Value(1)},
      {"Support_Confuse_B", "Limited", Value(2)},
      {"Support_Confuse_AB", "Limited", Value(2)},
      {"Support_Confuse_AB", "WideArea", Value(2)},
      {"Support_Confuse", "ZoneTargeting", Value(host::ZONE_ALL)},
      {"Support_GridDefense_A", "Shield", Value(true)},
      {"Support_Waterdrill_A", "Limited", Value(2)},
      {"Support_Waterdrill", "PowerCost", Value(1)},
      {"Support_TC_GridAtk_B", "Exploart", Value("explopush2_")},
      {"Support_TC_GridAtk_AB", "Damage", Value(3)},
      {"Support_TC_Bombline_A", "Limited", Value(2)},
      {"Support_TC_Bombline_B", "BuildingDamage", Value(false)},
      {"Support_TC_Bombline", "LaunchSound", Value("default")},
      {"Support_KO_GridCharger", "KOSound", Value("/impact/generic/grid_charge")},
  };
  // The streamed record and field name the failing row, which the compared values alone would not.
  for (const Case& c : cases) EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;
  for (const char* two : {"Support_TC_GridAtk", "Support_TC_Bombline"}) {
    EXPECT_EQ(call(two, "GetTwoClick"), Value(true)) << two;
    EXPECT_EQ(call(two, "GetTwoClickError"), Value("")) << two;
  }
}

// ---- Confusion pulse -------------------------------------------------------------------

TEST_F(VnSupportTest, ConfuseInACornerIsTheSameWhicheverTileIsChosen) {
  stand({0, 0});
  // In the corner only the tile itself and its neighbours at (1,0) and (0,1) exist. Comparing
  // vectors also fixes the order in which they are offered.
  const std::vector<Point> area = targets("Support_Confuse", {0, 0});
  EXPECT_EQ(area, (std::vector<Point>{{0, 0}, {1, 0}, {0, 1}}));
  const std::string dump = fx("Support_Confuse", {0, 0}, {0, 0});
  // Cutting at the first newline leaves only the opening line, the animation on the centre tile.
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "damage (0,0) sAnimation=\"ExploRepulse3\"");
  // The first dump is the reference: choosing any tile of the area must give the same text,
  // character for character.
  for (Point p : area) EXPECT_EQ(fx("Support_Confuse", {0, 0}, p), dump);
  EXPECT_FALSE(has_line(dump, {"damage (0,0) iPush=5"}));
}

TEST_F(VnSupportTest, ConfuseWideFlipsTwelveTilesEachAfterItsPause) {
  // The wide area is a diamond of radius 2 around (3,3): 4 tiles at one step and 8 at two make the
  // 12 that flip. The centre is offered too, hence 13 targets, but is not flipped.
  const std::string dump = fx("Support_Confuse_A", {3, 3}, {3, 3});
  size_t flips = 0, pauses = 0;
  // The search resumes one character past the last match, otherwise it would find the same one
  // forever.
  for (size_t at = dump.find("iPush=5"); at != std::string::npos; at = dump.find("iPush=5", at + 1)) ++flips;
  for (size_t at = dump.find("delay seconds=0.02"); at != std::string::npos;
       at = dump.find("delay seconds=0.02", at + 1))
    ++pauses;
  EXPECT_EQ(flips, 12u);
  EXPECT_EQ(pauses, 12u);
  EXPECT_TRUE(has_line(dump, {"burst (3,3)", "Emitter_Confuse2"}));
  EXPECT_TRUE(has_line(dump, {"damage (4,2) iPush=5"}));
  EXPECT_EQ(targets("Support_Confuse_A", {3, 3}).size(), 13u);
}

// ---- Grid defense ------------------------------------------------------------------------

TEST_F(VnSupportTest, GridDefenseShieldsTheBuildingAndPushesTheVekAway) {
  building({3, 1});
  building({6, 6}, 0);  // destroyed: no longer a target
  EXPECT_EQ(targets("Support_GridDefense", {3, 3}), (std::vector<Point>{{3, 1}}));
  // Three of the building's four neighbours are occupied, so pushes to the left, to the right and
  // off the board are all tried in one shot.
  auto* left = unit("TestVek", {2, 1});
  auto* right = unit("TestVek", {4, 1});
  auto* above = unit("TestVek", {3, 0});
  fire("Support_GridDefense_A", {3, 3}, {3, 1});
  EXPECT_EQ(board().tile({3, 1})->health, 1);
  // The shield is proved by its result: the building has 1 health, so this separate hit of 1 would
  // destroy it if nothing absorbed the damage.
  auto hit = core::make<host::SkillEffect>();
  hit->AddDamage(host::SpaceDamage(Point(3, 1), 1));
  play(Value(hit));
  EXPECT_TRUE(board().IsBuilding({3, 1}));  // the shield took the hit
  EXPECT_EQ(left->space, Point(1, 1));
  EXPECT_EQ(right->space, Point(5, 1));
  EXPECT_EQ(above->space, Point(3, 0));  // pushed off the board's edge: stays
}

TEST_F(VnSupportTest, GridWeaponsOfferNothingWithoutBuildings) {
  EXPECT_TRUE(targets("Support_GridDefense", {3, 3}).empty());
  EXPECT_TRUE(targets("Support_TC_GridAtk", {3, 3}).empty());
  // The drill's list is empty for another reason than the other two: it aims at water, as the next
  // test shows, and this board has none.
  EXPECT_TRUE(targets("Support_Waterdrill", {3, 3}).empty());
}

// ---- Water drill ---------------------------------------------------------------------------

TEST_F(VnSupportTest, WaterDrillFloodsWhatItCanCrackAndOpensTheTarget) {
  // The target's four neighbours cover the cases: (3,0) and (3,2) are open ground, (4,1) holds a
  // building and (2,1) a mountain.
  terrain({3, 1}, host::TERRAIN_WATER);
  building({4, 1});
  mountain({2, 1});
  EXPECT_EQ(targets("Support_Waterdrill", {3, 3}), (std::vector<Point>{{3, 1}}));
  // The area and the preview are read before firing, because the shot turns the water tile into a
  // hole.
  const std::string dump = fx("Support_Waterdrill", {3, 3}, {3, 1});
  EXPECT_TRUE(has_line(dump, {"damage (3,0)", "combat/icons/icon_water.png"}));
  EXPECT_TRUE(has_line(dump, {"damage (4,1)", "combat/icons/icon_water_off.png"}));
  fire("Support_Waterdrill", {3, 3}, {3, 1});
  EXPECT_TRUE(board().IsTerrain({3, 1}, host::TERRAIN_HOLE));
  EXPECT_TRUE(board().IsTerrain({3, 0}, host::TERRAIN_WATER));
  EXPECT_TRUE(board().IsTerrain({3, 2}, host::TERRAIN_WATER));
  EXPECT_TRUE(board().IsBuilding({4, 1}));
  EXPECT_TRUE(board().IsTerrain({2, 1}, host::TERRAIN_MOUNTAIN));
}

TEST_F(VnSupportTest, WaterDrillOnAcidWaterFloodsWithAcid) {
  terrain({3, 1}, host::TERRAIN_WATER);
  acid({3, 1});
  // No building or mountain stands around the target here, so (4,1), which stayed dry in the test
  // above, floods as well and takes the acid.
  fire("Support_Waterdrill", {3, 3}, {3, 1});
  EXPECT_TRUE(board().IsTerrain({3, 0}, host::TERRAIN_WATER));
  EXPECT_TRUE(board().IsAcid({3, 0}));
  EXPECT_TRUE(board().IsAcid({4, 1}));
}

// Acid water and lava as the maps and the console lay them (letters A and
// L): both are water to the drill, which passes on their acid or lava.
TEST_F(VnSupportTest, WaterDrillDrillsLaidAcidWaterAndLava) {
  struct Case {
    char letter;
    bool acid, lava;
  };
  for (const Case& c : {Case{'A', true, false}, Case{'L', false, true}}) {
    SCOPED_TRACE(std::string(1, c.letter));
    // The first letter leaves a hole and four flooded tiles, so all 64 tiles go back to their
    // defaults before the next one is laid.
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) *board().tile({x, y}) = host::standin::Tile{};
    // An ASSERT ends the test here, since nothing below means anything if the tile was not laid.
    ASSERT_TRUE(host::standin::lay_out_tile(board(), {3, 1}, c.letter));
    ASSERT_EQ(targets("Support_Waterdrill", {3, 3}), (std::vector<Point>{{3, 1}}));
    fire("Support_Waterdrill", {3, 3}, {3, 1});
    EXPECT_TRUE(board().IsTerrain({3, 1}, host::TERRAIN_HOLE));
    EXPECT_FALSE(board().IsTerrain({3, 1}, host::TERRAIN_LAVA));
    for (Point n : {Point(3, 0), Point(4, 1), Point(3, 2), Point(2, 1)}) {
      SCOPED_TRACE(n.GetString());
      // GetTerrain answers plain water for both kinds. What tells them apart is IsTerrain with the
      // acid or lava constant, so both queries are needed.
      EXPECT_EQ(board().GetTerrain(n), host::TERRAIN_WATER);
      EXPECT_EQ(board().IsAcid(n), c.acid);
      EXPECT_EQ(board().IsTerrain(n, host::TERRAIN_LAVA), c.lava);
      EXPECT_EQ(board().IsTerrain(n, host::TERRAIN_ACID), c.acid);
    }
    // The user's tile is two steps from the target, so the flood must not reach it.
    EXPECT_EQ(board().GetTerrain({3, 3}), host::TERRAIN_ROAD);
  }
}

// ---- Building strike -------------------------------------------------------------------------

TEST_F(VnSupportTest, BuildingStrikeHitsAnAllyAndPushesItAway) {
  building({3, 1});
  // The first click alone gives only a plain line on the user's tile. The strike itself is built
  // once the second tile is known.
  EXPECT_EQ(fx("Support_TC_GridAtk", {3, 3}, {3, 1}), "damage (3,3)\n");
  // The second click offers the building's neighbours in direction order: up, right, down, left.
  EXPECT_EQ(second_area("Support_TC_GridAtk", {3, 3}, {3, 1}),
            (std::vector<Point>{{3, 0}, {4, 1}, {3, 2}, {2, 1}}));
  auto* ally = mech("TestMech", {4, 1});
  // The ally stands right of the building, so the push away from it goes from (4,1) to (5,1), and
  // the animation name below ends in direction 1.
  fire_final("Support_TC_GridAtk_A", {3, 3}, {3, 1}, {4, 1});
  EXPECT_EQ(ally->health, ally->max_health - 2);
  EXPECT_EQ(ally->space, Point(5, 1));
  EXPECT_TRUE(board().IsBuilding({3, 1}));
  EXPECT_TRUE(has_line(final_fx("Support_TC_GridAtk_A", {3, 3}, {3, 1}, {4, 1}),
                       {"sAnimation=\"explopush2_1\""}));
}

// ---- Bombing run ---------------------------------------------------------------------------------

TEST_F(VnSupportTest, BombingRunTakesTheWholeColumnOrRow) {
  // Any tile can be the first click: 8 by 8 gives 64.
  EXPECT_EQ(targets("Support_TC_Bombline", {3, 3}).size(), 64u);
  // The second click picks the line. From (3,5), the tile (3,4) shares x and so selects column 3,
  // flown in reverse because it lies towards lower y. The tile (4,5) selects row 5, flown
  // forwards. The column is bombed from edge to edge, the user's own tile (3,3) included.
  const std::string column = final_fx("Support_TC_Bombline", {3, 3}, {3, 5}, {3, 4});
  EXPECT_TRUE(has_line(column, {"(3,0)", "bomber_1.png"}));
  EXPECT_NE(column.find("reverse"), std::string::npos);
  for (int y = 0; y < 8; ++y) EXPECT_TRUE(has_line(column, {"damage (3," + std::to_string(y) + ") iDamage=2"}));
  const std::string row = final_fx("Support_TC_Bombline", {3, 3}, {3, 5}, {4, 5});
  EXPECT_TRUE(has_line(row, {"(0,5)", "bomber_1.png"}));
  EXPECT_EQ(row.find("reverse"), std::string::npos);
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(has_line(row, {"damage (" + std::to_string(x) + ",5) iDamage=2"}));
}

TEST_F(VnSupportTest, BombingRunSparesBuildingsWithTheUpgrade) {
  // Two points of health equal the run's damage, so a building that is not spared falls to 0 in
  // one pass.
  building({2, 1}, 2);
  building({0, 1}, 2);
  auto* vek = unit("TestTough", {4, 1});
  fire_final("Support_TC_Bombline_B", {3, 3}, {2, 1}, {3, 1});
  EXPECT_EQ(board().tile({2, 1})->health, 2);
  EXPECT_EQ(board().tile({0, 1})->health, 2);
  EXPECT_EQ(vek->health, 3);
  // A spared building still gets its own line, with DAMAGE_ZERO and a different animation.
  EXPECT_TRUE(has_line(final_fx("Support_TC_Bombline_B", {3, 3}, {2, 1}, {3, 1}),
                       {"damage (2,1) iDamage=DAMAGE_ZERO sAnimation=\"ExploRepulseSmall\""}));
  // The same aim without the upgrade destroys the building, which shows that the variant made the
  // difference. It comes last because it ruins the board for the checks above.
  fire_final("Support_TC_Bombline", {3, 3}, {2, 1}, {3, 1});
  EXPECT_EQ(board().tile({2, 1})->health, 0);
}

// ---- Grid charger -----------------------------------------------------------------------------------

TEST_F(VnSupportTest, GridChargerKillRaisesTheGridOnlyWhenPlayed) {
  // Taking three points first leaves room for a gain to show: the grid stands at 4 and a kill must
  // bring it to 5.
  game().ModifyPowerGrid(-3);
  building({1, 1});
  building({0, 5});
  building({6, 6}, 0);
  unit("TestFrail", {3, 2});
  const std::string dump = fx("Support_KO_GridCharger", {3, 3}, {3, 2});
  // The whole text is compared, so the order is fixed too: hit, sound, power script, then a pause
  // and a burst for each standing building. The bursts go by x, (0,5) before (1,1), though the
  // buildings were placed the other way round, and the destroyed one at (6,6) gets none.
  EXPECT_EQ(dump,
            "damage (3,2) iDamage=1 bKO_Effect=true\n"
            "sound path=\"/impact/generic/grid_charge\"\n"
            "script text=\"Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE)\"\n"
            "delay seconds=0.05\n"
            "burst (0,5) name=\"Emitter_Burst_Heal\" dir=4\n"
            "delay seconds=0.05\n"
            "burst (1,1) name=\"Emitter_Burst_Heal\" dir=4\n");
  EXPECT_EQ(grid(), 4);  // built and previewed: no power yet
  fire("Support_KO_GridCharger", {3, 3}, {3, 2});
  EXPECT_EQ(grid(), 5);
}

TEST_F(VnSupportTest, GridChargerNeverRaisesTheGridPastItsMaximum) {
  // No power is taken off first, so the kill's extra point runs into the cap.
  unit("TestFrail", {3, 2});
  fire("Support_KO_GridCharger", {3, 3}, {3, 2});
  EXPECT_EQ(grid(), game().GetPower()->GetMax());
}

TEST_F(VnSupportTest, GridChargerOnASurvivorIsOnlyTheHit) {
  game().ModifyPowerGrid(-3);
  unit("TestTough", {3, 2});
  // One damage leaves 4 of 5 health, so the dump must hold neither the KO flag nor the sound,
  // script and bursts that a kill brings.
  EXPECT_EQ(fx("Support_KO_GridCharger", {3, 3}, {3, 2}), "damage (3,2) iDamage=1\n");
  fire("Support_KO_GridCharger", {3, 3}, {3, 2});
  EXPECT_EQ(grid(), 4);
}

}  // namespace
}  // namespace rules::testing
