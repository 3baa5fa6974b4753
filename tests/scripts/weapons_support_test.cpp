// The Support weapons: their records, target areas and effects on a stand-in
// board, effects compared through the canonical dump.
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::Value;
using host::Point;

// The user is a TestMech at (3,3), placed before each test body runs, since GoogleTest builds a
// new fixture object for every test. It is a real unit on the board: the repair drop and the wind
// find it there, so expected lists of units have to count it in.
class SupportTest : public SkillTest {
 protected:
  SupportTest() { actor = mech("TestMech", {3, 3}); }

  // Returns the tiles GetTargetZone gives for one chosen target, in the weapon's own order, so a
  // test can compare them with the full target area or with a single block of it.
  std::vector<Point> zone(std::string_view skill, Point origin, Point target) {
    return points(call(skill, "GetTargetZone", {Value(origin), Value(target)}));
  }
  // Runs the effect on the board, for tests that check what happens to the units and not the dump.
  // The null check returns from this helper only, so after a failure the test goes on with an
  // unchanged board.
  void play(std::string_view skill, Point p1, Point p2) {
    Value v = call(skill, "GetSkillEffect", {Value(p1), Value(p2)});
    ASSERT_NE(v.as<host::SkillEffect>(), nullptr);
    host::standin::EffectPlayer player(w, board());
    player.play(*v.as<host::SkillEffect>());
  }
  // Lists the 64 tiles column by column: (0,0) to (0,7), then (1,0) and so on. The order matters,
  // because tests compare the result element by element with a weapon's target list.
  std::vector<Point> board_tiles() {
    std::vector<Point> all;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) all.push_back(Point(x, y));
    return all;
  }
};

// ---- Records -------------------------------------------------------------------

TEST_F(SupportTest, EveryWeaponIsAClasslessRecordWithItsCard) {
  struct Row {
    const char* name;
    const char* base;
    int power;
    int limited;
    int upgrades;
    const char* cost;
    const char* icon;
    const char* launch;
    // Suffixes of the upgraded records that must exist, each appended to the weapon's name.
    std::vector<const char*> variants;
  };
  // The upgrade count and the variants go together: two upgrades give _A, _B and _AB, and one
  // gives _A. A weapon with none has no variants.
  const Row rows[] = {
      {"Support_Boosters", "Leap_Attack", 0, 0, 0, "med", "weapons/brute_boosters.png", "/weapons/boosters", {}},
      {"Support_Smoke", "Brute_Jetmech", 0, 0, 2, "low", "weapons/support_smoke.png", "/weapons/bomb_strafe",
       {"_A", "_B", "_AB"}},
      {"Support_Refrigerate", "Skill", 0, 1, 1, "med", "weapons/support_refrigerate.png", "/weapons/refrigerate",
       {"_A"}},
      {"Support_Destruct", "Skill", 0, 1, 0, "med", "weapons/support_destruct.png", "", {}},
      {"Support_Force", "Grenade_Base", 0, 1, 0, "med", "weapons/structure_force.png", "/weapons/bomber_run", {}},
      {"Support_SmokeDrop", "Grenade_Base", 0, 1, 0, "med", "weapons/support_smokedrop.png", "/weapons/bomber_run",
       {}},
      {"Support_Repair", "Skill", 0, 1, 0, "med", "weapons/support_repair.png", "default", {}},
      {"Support_Missiles", "Skill", 1, 1, 1, "med", "weapons/support_missiles.png", "default", {"_A"}},
      {"Support_Wind", "Skill", 0, 1, 1, "med", "weapons/support_wind.png", "/weapons/wind", {"_A"}},
      {"Support_Blizzard", "Science_LocalShield", 1, 1, 2, "med", "weapons/support_blizzard.png",
       "/weapons/blizzard", {"_A", "_B", "_AB"}},
  };
  for (const Row& row : rows) {
    const Table& rec = record(row.name);
    // Compares addresses, so the base must be that very record and not a table with the same
    // content.
    EXPECT_EQ(rec.base(), &record(row.base)) << row.name;
    EXPECT_EQ(rec.get("Class"), Value("")) << row.name;
    EXPECT_EQ(rec.get("Rarity"), Value(1)) << row.name;
    EXPECT_EQ(rec.get("PowerCost"), Value(row.power)) << row.name;
    EXPECT_EQ(rec.get("Limited"), Value(row.limited)) << row.name;
    EXPECT_EQ(rec.get("Upgrades"), Value(row.upgrades)) << row.name;
    EXPECT_EQ(rec.get("Cost"), Value(row.cost)) << row.name;
    EXPECT_EQ(rec.get("Icon"), Value(row.icon)) << row.name;
    EXPECT_EQ(rec.get("LaunchSound"), Value(row.launch)) << row.name;
    for (const char* suffix : row.variants) {
      const std::string v = std::string(row.name) + suffix;
      // Each variant hangs directly under the weapon, _AB included. What _A or _B changes
      // therefore does not reach _AB by inheritance, and a change to one of them has to be carried
      // over by hand.
      EXPECT_EQ(record(v).base(), &rec) << v;
      EXPECT_EQ(record(v).get("Class"), Value("")) << v;
    }
  }
  // Suffixes beyond what each weapon's upgrade count allows: _A where the count is 0, _B or _AB
  // where it is 1. None of these names may be a table.
  for (const char* name : {"Support_Boosters_A", "Support_Refrigerate_B", "Support_Destruct_A", "Support_Force_A",
                           "Support_SmokeDrop_A", "Support_Repair_A", "Support_Missiles_B", "Support_Wind_AB"})
    EXPECT_FALSE(w.global(name).is_table()) << name;
  EXPECT_EQ(record("Support_Repair_Tooltip").base(), &record("SelfTarget"));
}

TEST_F(SupportTest, FieldsUpgradesAndVariants) {
  struct Case {
    const char* record;
    const char* field;
    Value expected;
  };
  // Where a weapon has two upgrades their gains add up: Support_Smoke has Range 2, _A and _B have
  // 3 each, and _AB has 4. WideArea of Support_Blizzard goes 1, 2, 2, 3 in the same way. The
  // target area tests further down depend on these numbers, so change both together.
  const Case cases[] = {
      {"Support_Boosters", "Range", Value(7)},
      {"Support_Boosters", "Push", Value(1)},
      {"Support_Boosters", "ImpactSound", Value("/impact/generic/mech")},
      {"Support_Boosters", "SelfDamage", Value(0)},
      {"Support_Boosters", "Damage", Value(0)},
      {"Support_Boosters", "BuildingDamage", Value(true)},
      {"Support_Boosters", "PushAnimation", Value(0)},
      {"Support_Smoke", "MinMove", Value(2)},
      {"Support_Smoke", "Range", Value(2)},
      {"Support_Smoke", "Damage", Value(0)},
      {"Support_Smoke", "AttackAnimation", Value("")},
      {"Support_Smoke", "BombSound", Value("/impact/generic/explosion")},
      {"Support_Smoke", "Smoke", Value(1)},
      {"Support_Smoke", "Acid", Value(0)},
      {"Support_Smoke", "AnimDelay", Value(0.2)},
      {"Support_Smoke", "DoubleAttack", Value(0)},
      {"Support_Smoke_A", "Range", Value(3)},
      {"Support_Smoke_B", "Range", Value(3)},
      {"Support_Smoke_AB", "Range", Value(4)},
      {"Support_Refrigerate", "PathSize", Value(1)},
      {"Support_Refrigerate_A", "Limited", Value(2)},
      {"Support_Destruct", "Damage", Value(host::DAMAGE_DEATH)},
      {"Support_Destruct", "Explosion", Value("explo_fire1")},
      {"Support_Destruct", "ZoneTargeting", Value(host::ZONE_ALL)},
      {"Support_Force", "DamageInner", Value(1)},
      {"Support_Force", "InnerAnimation", Value("ExploArt2")},
      {"Support_SmokeDrop", "Explosion", Value("")},
      {"Support_Repair", "ZoneTargeting", Value(host::ZONE_ALL)},
      {"Support_Repair", "CustomTipImage", Value("Support_Repair_Tooltip")},
      {"Support_Missiles", "Damage", Value(1)},
      {"Support_Missiles", "FriendlyFire", Value(false)},
      {"Support_Missiles", "Ice", Value(false)},
      {"Support_Missiles", "UpShot", Value("effects/shotup_missileswarm.png")},
      {"Support_Missiles", "FireSound", Value("/weapons/artillery_volley")},
      {"Support_Missiles_A", "Damage", Value(2)},
      {"Support_Wind", "ZoneTargeting", Value(host::ZONE_CUSTOM)},
      {"Support_Wind", "UpShot", Value("effects/shotup_swarm.png")},
      {"Support_Blizzard", "Explosion", Value("")},
      {"Support_Blizzard", "Push", Value(1)},
      {"Support_SmokeDrop", "InnerAnimation", Value("explo_fire1")},
      {"Support_Missiles", "ImpactSound", Value("/impact/generic/explosion")},
      {"Support_Wind_A", "Limited", Value(0)},
      {"Support_Blizzard", "IceVersion", Value(1)},
      {"Support_Blizzard", "WideArea", Value(1)},
      {"Support_Blizzard_A", "WideArea", Value(2)},
      {"Support_Blizzard_B", "WideArea", Value(2)},
      {"Support_Blizzard_AB", "WideArea", Value(3)},
      {"Support_Blizzard_AB", "Limited", Value(1)},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;

  // The upgrade index counts from 0: Support_Missiles has a single upgrade and is asked for number
  // 0, so the 1 passed for the smoke run and the blizzard means their second upgrade.
  EXPECT_EQ(call("Support_Smoke", "GetCost").number(), 20);
  EXPECT_EQ(call("Support_Smoke", "GetUpgradeCost", {Value(1)}).number(), 1);
  EXPECT_EQ(call("Support_Missiles", "GetUpgradeCost", {Value(0)}).number(), 2);
  EXPECT_EQ(call("Support_Blizzard", "GetUpgradeCost", {Value(1)}).number(), 2);
  struct Labels {
    const char* record;
    const char* labels;
  };
  const Labels labels[] = {{"Support_Smoke", "+1 Range,+1 Range"},
                           {"Support_Blizzard", "+1 Size,+1 Size"},
                           {"Support_Missiles", "+1 Damage"},
                           {"Support_Refrigerate", ""},
                           {"Support_Wind", ""}};
  for (const Labels& c : labels) {
    const Table* list = record(c.record).get("UpgradeList").table();
    ASSERT_NE(list, nullptr) << c.record;
    std::string got;
    // Joins the list into one string, with a comma before each entry but the first, so a single
    // comparison covers the number of labels, their order and their text. The list counts from 1.
    for (int i = 1; i <= list->length(); ++i) got += (i > 1 ? "," : "") + list->get(i).to_string();
    EXPECT_EQ(got, c.labels) << c.record;
  }
  // Despite its name, GetTipString hands back whatever value the tooltip scene holds under the
  // key, here a tile.
  EXPECT_EQ(call("Support_Missiles", "GetTipString", {Value("Enemy5")}), Value(Point(0, 1)));
}

TEST_F(SupportTest, TooltipScenes) {
  const Table* tips = w.global_table("StandardTips");
  ASSERT_NE(tips, nullptr);
  // These weapons have no scene of their own: three use entries of StandardTips, and the blizzard
  // uses the one of its base record. An edit to a shared scene therefore shows up in these weapons
  // too.
  EXPECT_EQ(record("Support_Refrigerate").get("TipImage"), tips->get("Melee"));
  EXPECT_EQ(record("Support_Destruct").get("TipImage"), tips->get("Surrounded"));
  EXPECT_EQ(record("Support_SmokeDrop").get("TipImage"), tips->get("RangedAoe"));
  EXPECT_EQ(record("Support_Blizzard").get("TipImage"), record("Science_LocalShield").get("TipImage"));
  struct Tip {
    const char* record;
    const char* key;
    Value expected;
  };
  // Upgraded variants have scenes that differ from the plain weapon's: the smoke run aims at
  // (2,1), its _B variant at (2,0). A change to the plain scene does not carry over to these
  // tiles.
  const Tip cases[] = {
      {"Support_Boosters", "Enemy2", Value(Point(3, 2))},
      {"Support_Smoke", "Target", Value(Point(2, 1))},
      {"Support_Smoke_A", "Enemy2", Value(Point(2, 1))},
      {"Support_Smoke_B", "Target", Value(Point(2, 0))},
      {"Support_Smoke_AB", "Enemy3", Value(Point(2, 3))},
      {"Support_Smoke_AB", "Unit", Value(Point(2, 4))},
      {"Support_Force", "Unit", Value(Point(5, 3))},
      {"Support_Repair_Tooltip", "Friendly2_Damaged", Value(Point(2, 1))},
      {"Support_Repair_Tooltip", "Length", Value(5)},
      {"Support_Wind", "Mountain", Value(Point(3, 1))},
      {"Support_Blizzard_A", "Friendly2", Value(Point(4, 2))},
      {"Support_Blizzard_B", "Enemy", Value(Point(1, 2))},
      {"Support_Blizzard_AB", "Building1", Value(Point(1, 1))},
      {"Support_Blizzard_AB", "Building3", Value(Point(4, 3))},
  };
  for (const Tip& c : cases)
    EXPECT_EQ(call(c.record, "GetTipString", {Value(c.key)}), c.expected) << c.record << "." << c.key;
  EXPECT_FALSE(record("Support_Blizzard_A").get("Building2").truthy());
}

// ---- Boosters, smoke run ------------------------------------------------------------

TEST_F(SupportTest, BoostersLeapOverBlockersUpToSevenTiles) {
  // Each blocker stands two tiles from the user. The leap may pass over it but not land on it.
  // Range 7 exceeds the board on each side, so the edge ends the lines: after three tiles up and
  // left, after four right and down.
  unit("TestVek", {3, 1});
  mountain({5, 3});
  const std::vector<Point> area = targets("Support_Boosters", {3, 3});
  const std::vector<Point> expected = {{3, 2}, {3, 0},                                  // up: the Vek is skipped
                                       {4, 3}, {6, 3}, {7, 3},                          // right: over the mountain
                                       {3, 4}, {3, 5}, {3, 6}, {3, 7},                  // down
                                       {2, 3}, {1, 3}, {0, 3}};                         // left
  EXPECT_EQ(area, expected);
}

// Each neighbour is pushed away from the landing tile, and the push number is its direction: 0 up,
// 1 right, 2 down, 3 left. After the leap to (3,2), direction 2 leads back to (3,3) and gets no
// entry. After the leap to (3,0), the upper neighbour (3,-1) is off the board and is listed all
// the same.
TEST_F(SupportTest, BoostersPushTheLandingTilesNeighbours) {
  // Next to the start: the tile it came from is left out.
  EXPECT_EQ(fx("Support_Boosters", {3, 3}, {3, 2}),
            "burst (3,3) name=\"Emitter_Burst_$tile\" dir=4\n"
            "leap (3,2) path=(3,3),(3,2) delay=FULL_DELAY\n"
            "burst (3,2) name=\"Emitter_Burst_$tile\" dir=4\n"
            "damage (3,1) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (4,2) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (2,2) iPush=3 sAnimation=\"airpush_3\"\n"
            "bounce (3,2) amount=3\n");
  // Farther: all four, the one toward the start included.
  EXPECT_EQ(fx("Support_Boosters", {3, 3}, {3, 0}),
            "burst (3,3) name=\"Emitter_Burst_$tile\" dir=4\n"
            "leap (3,0) path=(3,3),(3,0) delay=FULL_DELAY\n"
            "burst (3,0) name=\"Emitter_Burst_$tile\" dir=4\n"
            "damage (3,-1) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (4,0) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (3,1) iPush=2 sAnimation=\"airpush_2\"\n"
            "damage (2,0) iPush=3 sAnimation=\"airpush_3\"\n"
            "bounce (3,0) amount=3\n");
}

TEST_F(SupportTest, SmokeRunAreaGrowsWithTheUpgrades) {
  // The Vek holds the landing tile two steps up, so the base run has nothing in that direction,
  // while _A with Range 3 reaches (3,0) over it. MinMove 2 keeps the adjacent tiles out. Range 4
  // adds a tile only to the right and down, since up and left end at distance 3.
  unit("TestVek", {3, 1});
  struct Case {
    const char* record;
    std::vector<Point> area;
  };
  const Case cases[] = {
      {"Support_Smoke", {{5, 3}, {3, 5}, {1, 3}}},
      {"Support_Smoke_A", {{3, 0}, {5, 3}, {6, 3}, {3, 5}, {3, 6}, {1, 3}, {0, 3}}},
      {"Support_Smoke_AB", {{3, 0}, {5, 3}, {6, 3}, {7, 3}, {3, 5}, {3, 6}, {3, 7}, {1, 3}, {0, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(targets(c.record, {3, 3}), c.area) << c.record;
}

// A run of n tiles lays n - 1 clouds, and neither the start nor the landing tile gets one. The
// delay stands between clouds and not after the last, so three clouds have two delays and a single
// cloud has none.
TEST_F(SupportTest, SmokeRunSmokesTheTilesItFliesOver) {
  // Base range: the one tile between start and landing.
  EXPECT_EQ(fx("Support_Smoke", {3, 3}, {3, 1}),
            "bounce (3,3) amount=2\n"
            "leap (3,1) path=(3,3),(3,1) delay=0.25\n"
            "damage (3,2) iSmoke=1 sSound=\"/impact/generic/explosion\"\n"
            "bounce (3,2) amount=3\n");
  // Four tiles away: three clouds, 0.2 seconds apart.
  EXPECT_EQ(fx("Support_Smoke_AB", {3, 3}, {7, 3}),
            "bounce (3,3) amount=2\n"
            "leap (7,3) path=(3,3),(7,3) delay=0.25\n"
            "damage (4,3) iSmoke=1 sSound=\"/impact/generic/explosion\"\n"
            "bounce (4,3) amount=3\n"
            "delay seconds=0.2\n"
            "damage (5,3) iSmoke=1 sSound=\"/impact/generic/explosion\"\n"
            "bounce (5,3) amount=3\n"
            "delay seconds=0.2\n"
            "damage (6,3) iSmoke=1 sSound=\"/impact/generic/explosion\"\n"
            "bounce (6,3) amount=3\n");
}

// ---- Refrigerate, self-destruct ---------------------------------------------------------

TEST_F(SupportTest, RefrigerateFreezesAheadAndBurnsBehind) {
  EXPECT_EQ(targets("Support_Refrigerate", {3, 3}), (std::vector<Point>{{3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  // The fire falls on the mirror image of the target across the user: with the user at x 3 and the
  // target at x 4, it lands at x 2.
  EXPECT_EQ(fx("Support_Refrigerate", {3, 3}, {4, 3}), "damage (4,3) iFrozen=1\ndamage (2,3) iFire=1\n");
  // Back to the edge: the fire entry lies off the board.
  EXPECT_EQ(fx("Support_Refrigerate", {0, 3}, {1, 3}), "damage (1,3) iFrozen=1\ndamage (-1,3) iFire=1\n");
}

TEST_F(SupportTest, DestructKillsTheUserAndItsNeighbours) {
  // The user comes first, then its neighbours up, right, down and left. The same list is the
  // target area and the zone: pointing at one neighbour lights the whole blast, because the choice
  // of tile does not aim it.
  const std::vector<Point> around = {{3, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 3}};
  EXPECT_EQ(targets("Support_Destruct", {3, 3}), around);
  EXPECT_EQ(zone("Support_Destruct", {3, 3}, {3, 2}), around);
  // The user's own entry comes first and has neither animation nor sound, while each neighbour has
  // both; the number that ends the animation name is the neighbour's direction. The user's tile
  // also bounces harder, 3 against 2.
  EXPECT_EQ(fx("Support_Destruct", {3, 3}, {3, 3}),
            "damage (3,3) iDamage=DAMAGE_DEATH\n"
            "bounce (3,3) amount=3\n"
            "damage (3,2) iDamage=DAMAGE_DEATH sAnimation=\"exploout2_0\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (3,2) amount=2\n"
            "damage (4,3) iDamage=DAMAGE_DEATH sAnimation=\"exploout2_1\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (4,3) amount=2\n"
            "damage (3,4) iDamage=DAMAGE_DEATH sAnimation=\"exploout2_2\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (3,4) amount=2\n"
            "damage (2,3) iDamage=DAMAGE_DEATH sAnimation=\"exploout2_3\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (2,3) amount=2\n");

  // Placed only after the dump has been compared. Two of these touch the user and must die with
  // it. The third, at (5,5), tells a blast on the neighbours from one that kills everything on the
  // board.
  auto* up = unit("TestVek", {3, 2});
  auto* left = unit("TestVek", {2, 3});
  auto* away = unit("TestVek", {5, 5});
  play("Support_Destruct", {3, 3}, {3, 3});
  EXPECT_TRUE(actor->dead);
  EXPECT_TRUE(up->dead);
  EXPECT_TRUE(left->dead);
  EXPECT_FALSE(away->dead);
}

// ---- Air support ----------------------------------------------------------------------

TEST_F(SupportTest, BomberAndSmokeDroneReachTheWholeBoard) {
  // The user's own tile (3,3) is offered too, and the tiles must come column by column as
  // board_tiles() lists them.
  EXPECT_EQ(targets("Support_Force", {3, 3}), board_tiles());
  EXPECT_EQ(targets("Support_SmokeDrop", {3, 3}), board_tiles());
}

TEST_F(SupportTest, BomberHitsTheTargetAndPushesAround) {
  // The origin (5,3) is not where the mech stands, and it appears nowhere in the dump: the strike
  // is built around the target alone. The target takes damage without a push, and the neighbours
  // take a push without damage.
  EXPECT_EQ(fx("Support_Force", {5, 3}, {2, 2}),
            "sound path=\"/weapons/airstrike\"\n"
            "airstrike (2,2) image=\"units/mission/bomber_1.png\"\n"
            "damage (2,2) iDamage=1 sAnimation=\"ExploArt2\" sSound=\"/impact/generic/explosion_large\"\n"
            "bounce (2,2) amount=2\n"
            "damage (2,1) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (3,2) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (2,3) iPush=2 sAnimation=\"airpush_2\"\n"
            "damage (1,2) iPush=3 sAnimation=\"airpush_3\"\n");
}

TEST_F(SupportTest, SmokeDroneSmokesTheTargetAndItsNeighbours) {
  // In the corner, the neighbours above and to the left, (0,-1) and (-1,0), lie off the board but
  // keep their entries, so there are five smoke entries here as anywhere else.
  EXPECT_EQ(fx("Support_SmokeDrop", {3, 3}, {0, 0}),
            "sound path=\"/weapons/airstrike\"\n"
            "airstrike (0,0) image=\"units/mission/drone_1.png\"\n"
            "damage (0,0) iSmoke=1\n"
            "damage (0,-1) iSmoke=1\n"
            "damage (1,0) iSmoke=1\n"
            "damage (0,1) iSmoke=1\n"
            "damage (-1,0) iSmoke=1\n");
}

// ---- Repair drop, missile strike ---------------------------------------------------------------

TEST_F(SupportTest, RepairTakesEachPlayerUnitOnceInColumnOrder) {
  // With the fixture's mech there are three player units, placed in the order (3,3), (5,1), (1,6).
  // The expected order by column differs from that, so a list in order of placement would fail.
  // The Vek must not appear in it.
  auto* big = mech("TestMech", {5, 1});
  // A scan of the board meets this unit on two tiles. The area and the heals must name (5,1)
  // alone, or it would be repaired twice.
  big->extra_spaces.push_back(Point(0, 1));  // also covers (5,2)
  mech("TestMech", {1, 6});
  unit("TestVek", {2, 2});
  const std::vector<Point> area = {{1, 6}, {3, 3}, {5, 1}};
  EXPECT_EQ(targets("Support_Repair", {3, 3}), area);
  // Each unit gets a sound, a drone and then its heal, which is written as negative damage.
  const std::string heals =
      "sound path=\"/weapons/airstrike\"\n"
      "airstrike (1,6) image=\"units/mission/drone_1.png\"\n"
      "damage (1,6) iDamage=-10\n"
      "sound path=\"/weapons/airstrike\"\n"
      "airstrike (3,3) image=\"units/mission/drone_1.png\"\n"
      "damage (3,3) iDamage=-10\n"
      "sound path=\"/weapons/airstrike\"\n"
      "airstrike (5,1) image=\"units/mission/drone_1.png\"\n"
      "damage (5,1) iDamage=-10\n";
  // Whichever tile was chosen.
  for (Point chosen : area) EXPECT_EQ(fx("Support_Repair", {3, 3}, chosen), heals) << chosen.GetString();
}

TEST_F(SupportTest, RepairWithNoPlayerUnitHasNoTarget) {
  // The fixture's mech is the only unit here, so taking it out of the player's team leaves nobody
  // to repair. The effect must come out empty too, even when it is asked for without a valid
  // target.
  actor->team = host::TEAM_NONE;
  EXPECT_TRUE(targets("Support_Repair", {3, 3}).empty());
  EXPECT_EQ(fx("Support_Repair", {3, 3}, {3, 3}), "");
}

TEST_F(SupportTest, RepairTooltipHealsAndPutsOutThreeTiles) {
  // Unlike the real drop, the tooltip's record shows no drone and plays no sound. It heals the
  // given tile and then the fixed tiles (1,1) and (2,1), of which the second is the scene's
  // Friendly2_Damaged. iFire=-1 puts out the fire, which the real drop's entries do not do.
  EXPECT_EQ(fx("Support_Repair_Tooltip", {2, 3}, {2, 3}),
            "damage (2,3) iDamage=-10 iFire=-1\n"
            "damage (1,1) iDamage=-10 iFire=-1\n"
            "damage (2,1) iDamage=-10 iFire=-1\n");
}

TEST_F(SupportTest, MissilesFireAtEveryEnemyTile) {
  // Where the repair drop counts units, the strike counts tiles: this Vek is listed at (6,0) and
  // at (6,1) and draws two missiles. The targets come in column order, so (1,4) is first although
  // it was placed later.
  auto* big = unit("TestVek", {6, 0});
  big->extra_spaces.push_back(Point(0, 1));  // also covers (6,1)
  unit("TestVek", {1, 4});
  mech("TestMech", {2, 2});
  EXPECT_EQ(targets("Support_Missiles", {3, 3}), (std::vector<Point>{{1, 4}, {6, 0}, {6, 1}}));
  // Each missile has its own launch sound and a delay of 0.1, so the three shots start one after
  // another and not all at once.
  const std::string volley =
      "sound path=\"/weapons/artillery_volley\"\n"
      "artillery (1,4) image=\"effects/shotup_missileswarm.png\" delay=0.1 iDamage=1 sAnimation=\"ExploAir1\" "
      "bHidePath=true\n"
      "sound path=\"/weapons/artillery_volley\"\n"
      "artillery (6,0) image=\"effects/shotup_missileswarm.png\" delay=0.1 iDamage=1 sAnimation=\"ExploAir1\" "
      "bHidePath=true\n"
      "sound path=\"/weapons/artillery_volley\"\n"
      "artillery (6,1) image=\"effects/shotup_missileswarm.png\" delay=0.1 iDamage=1 sAnimation=\"ExploAir1\" "
      "bHidePath=true\n";
  // Picking the last target or the first gives the same volley: the chosen tile triggers the
  // strike but does not aim it.
  EXPECT_EQ(fx("Support_Missiles", {3, 3}, {6, 1}), volley);
  EXPECT_EQ(fx("Support_Missiles", {3, 3}, {1, 4}), volley);
}

TEST_F(SupportTest, MissilesWithNoEnemyHaveNoTarget) {
  // The board holds two player units and no enemy. The effect is asked for on the second mech's
  // tile and must still be empty, because friendly fire is off in this record.
  mech("TestMech", {2, 2});
  EXPECT_TRUE(targets("Support_Missiles", {3, 3}).empty());
  EXPECT_EQ(fx("Support_Missiles", {3, 3}, {2, 2}), "");
}

TEST_F(SupportTest, MissionMissilesHonourFriendlyFireAndStatusFlags) {
  unit("TestVek", {1, 4});
  mech("TestMech", {2, 2});
  unit("TestTemp", {5, 5});
  // Derives a strike that sets the record's fields to other values, to show that the effect reads
  // them and has nothing fixed. With FriendlyFire on, the mech at (2,2), which the plain weapon
  // leaves alone, becomes a target.
  derive_skill(w, "Test_Strike", "Support_Missiles",
               {{"FriendlyFire", true},
                {"Ice", true},
                {"Acid", true},
                {"Fire", true},
                {"Smoke", true},
                {"Shield", true},
                {"Damage", 3},
                {"FireSound", "/test/fire"},
                {"UpShot", "effects/test_shell.png"}});
  // Every unit but the user, mechs included.
  EXPECT_EQ(targets("Test_Strike", {3, 3}), (std::vector<Point>{{1, 4}, {2, 2}, {5, 5}}));
  // Only the shot at the mech is written out. Each flag that is on turns into a status of 1, with
  // Ice appearing as iFrozen, and the sound, image and damage are those of the derived record.
  const std::string one =
      "sound path=\"/test/fire\"\n"
      "artillery (2,2) image=\"effects/test_shell.png\" delay=0.1 iDamage=3 iFire=1 iAcid=1 iSmoke=1 iShield=1 "
      "iFrozen=1 sAnimation=\"ExploAir1\" bHidePath=true\n";
  // Searching the dump for the one shot lets the other two stand around it in any order. That
  // (3,3) is nowhere in the text shows that friendly fire still spares the user.
  const std::string all = fx("Test_Strike", {3, 3}, {2, 2});
  EXPECT_NE(all.find(one), std::string::npos) << all;
  EXPECT_EQ(all.find("(3,3)"), std::string::npos) << all;
}

// ---- Wind -------------------------------------------------------------------------------

TEST_F(SupportTest, WindOffersSixteenTilesInFourBlocks) {
  // Each block is two tiles by two, listed by x and then by y. The four lie on the sides of the
  // middle square from (3,3) to (4,4) and do not overlap, which makes 4 x 4 = 16 tiles.
  const std::vector<Point> west = {{1, 3}, {1, 4}, {2, 3}, {2, 4}}, east = {{5, 3}, {5, 4}, {6, 3}, {6, 4}},
                           north = {{3, 1}, {3, 2}, {4, 1}, {4, 2}}, south = {{3, 5}, {3, 6}, {4, 5}, {4, 6}};
  std::vector<Point> all = west;
  for (const auto* block : {&east, &north, &south}) all.insert(all.end(), block->begin(), block->end());
  // The origin passed is (0,0) and not the user's tile: the blocks are fixed to the board and do
  // not move with the mech. The order west, east, north, south is part of the comparison.
  EXPECT_EQ(targets("Support_Wind", {0, 0}), all);
  struct Case {
    Point tile;
    std::vector<Point> zone;
  };
  // The chosen tile lights its whole block, since the tiles of a block stand for the same wind. A
  // tile outside the blocks, such as the middle tile (3,3), lights nothing.
  const Case cases[] = {
      {{1, 3}, west}, {{2, 4}, west}, {{6, 3}, east}, {{3, 1}, north}, {{4, 2}, north}, {{3, 5}, south},
      {{4, 6}, south}, {{3, 3}, {}}, {{0, 0}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(zone("Support_Wind", {3, 3}, c.tile), c.zone) << c.tile.GetString();
}

TEST_F(SupportTest, WindBlowsEveryUnitFromTheDownwindEnd) {
  // With the mech at (3,3) there are four units on the board. Only column 1 holds two of them, so
  // the order within a line shows in the winds up and down: down takes (1,6) first, up takes (1,2)
  // first.
  unit("TestVek", {1, 2});
  unit("TestVek", {1, 6});
  unit("TestVek", {6, 0});
  struct Case {
    Point target;
    std::string dump;
  };
  // The block of the target gives the direction: south pushes 2, north 0, west 3, east 1, and the
  // same number ends the emitter's name. Each push, the last one included, is followed by a delay
  // of 0.2, so the units move one by one.
  const Case cases[] = {
      // Down: columns from x 0, each from the bottom up.
      {{3, 5},
       "emitter (3,3) name=\"Emitter_Wind_2\"\nemitter (4,4) name=\"Emitter_Wind_2\"\n"
       "damage (1,6) iPush=2\ndelay seconds=0.2\ndamage (1,2) iPush=2\ndelay seconds=0.2\n"
       "damage (3,3) iPush=2\ndelay seconds=0.2\ndamage (6,0) iPush=2\ndelay seconds=0.2\n"},
      // Up: columns from the top down.
      {{4, 1},
       "emitter (3,3) name=\"Emitter_Wind_0\"\nemitter (4,4) name=\"Emitter_Wind_0\"\n"
       "damage (1,2) iPush=0\ndelay seconds=0.2\ndamage (1,6) iPush=0\ndelay seconds=0.2\n"
       "damage (3,3) iPush=0\ndelay seconds=0.2\ndamage (6,0) iPush=0\ndelay seconds=0.2\n"},
      // Left: rows from y 0, each from x 0.
      {{2, 3},
       "emitter (3,3) name=\"Emitter_Wind_3\"\nemitter (4,4) name=\"Emitter_Wind_3\"\n"
       "damage (6,0) iPush=3\ndelay seconds=0.2\ndamage (1,2) iPush=3\ndelay seconds=0.2\n"
       "damage (3,3) iPush=3\ndelay seconds=0.2\ndamage (1,6) iPush=3\ndelay seconds=0.2\n"},
      // Right: rows from the right end.
      {{5, 4},
       "emitter (3,3) name=\"Emitter_Wind_1\"\nemitter (4,4) name=\"Emitter_Wind_1\"\n"
       "damage (6,0) iPush=1\ndelay seconds=0.2\ndamage (1,2) iPush=1\ndelay seconds=0.2\n"
       "damage (3,3) iPush=1\ndelay seconds=0.2\ndamage (1,6) iPush=1\ndelay seconds=0.2\n"},
  };
  // The units stand in the same places for all four winds, because the effects are compared here
  // and not played.
  for (const Case& c : cases) EXPECT_EQ(fx("Support_Wind", {3, 3}, c.target), c.dump) << c.target.GetString();
}

TEST_F(SupportTest, WindAimedOutsideItsBlocksLogsAndDoesNothing) {
  // The middle tile (3,3) belongs to no block and so gives no direction. The result is an empty
  // effect and a log entry that names the weapon.
  EXPECT_EQ(fx("Support_Wind", {3, 3}, {3, 3}), "");
  EXPECT_TRUE(logged("Support_Wind"));
}

TEST_F(SupportTest, WindPushesTheLowerUnitFirst) {
  // The wind blows down and both units stand in column 2. The unit at (2,6) has to move to (2,7)
  // first; only then is (2,6) free for the one above it. Pushed in the other order, the upper unit
  // would run into the lower one.
  auto* low = unit("TestVek", {2, 6});
  auto* high = unit("TestVek", {2, 5});
  play("Support_Wind", {3, 3}, {3, 5});
  EXPECT_EQ(low->space, Point(2, 7));
  EXPECT_EQ(high->space, Point(2, 6));
}

// ---- Blizzard ------------------------------------------------------------------------------

TEST_F(SupportTest, BlizzardFreezesTheDiamondAroundTheUser) {
  // The target area names the user first, while the effect below freezes the neighbours first and
  // the user last.
  EXPECT_EQ(targets("Support_Blizzard", {3, 3}), (std::vector<Point>{{3, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  // The weather covers the square around the diamond: with WideArea 1 its corners are 3 - 1 = 2
  // and 3 + 1 = 4 on both axes. The chosen tile (3,2) does not shift it, as the user stays the
  // centre.
  EXPECT_EQ(fx("Support_Blizzard", {3, 3}, {3, 2}),
            "script text=\"Board:SetWeather(5,1,Point(2,2),Point(4,4),2)\"\n"
            "damage (3,2) iFrozen=1\n"
            "damage (4,3) iFrozen=1\n"
            "damage (3,4) iFrozen=1\n"
            "damage (2,3) iFrozen=1\n"
            "damage (3,3) iFrozen=1\n");
  EXPECT_EQ(zone("Support_Blizzard", {3, 3}, {3, 2}).size(), 5u);
}

TEST_F(SupportTest, BlizzardUpgradesWidenTheDiamond) {
  struct Case {
    const char* record;
    size_t tiles;  // the user's included
    const char* weather;
  };
  // A diamond of radius n has 1 + 2n(n + 1) tiles: 13 for radius 2 and 25 for radius 3. Around
  // (3,3), radius 3 reaches from 0 to 6 on both axes, so the board's edge cuts nothing off and the
  // counts are exact.
  const Case cases[] = {
      {"Support_Blizzard_A", 13, "Board:SetWeather(5,1,Point(1,1),Point(5,5),2)"},
      {"Support_Blizzard_B", 13, "Board:SetWeather(5,1,Point(1,1),Point(5,5),2)"},
      {"Support_Blizzard_AB", 25, "Board:SetWeather(5,1,Point(0,0),Point(6,6),2)"},
  };
  for (const Case& c : cases) {
    const std::vector<Point> area = targets(c.record, {3, 3});
    EXPECT_EQ(area.size(), c.tiles) << c.record;
    // The tile count tells which variant is running: 25 means radius 3, otherwise it is 2. Count
    // and distance work together, as the right number of tiles could still have the wrong shape.
    for (Point p : area) EXPECT_LE(p.Manhattan(Point(3, 3)), c.tiles == 25 ? 3 : 2) << c.record;
    const std::string dump = fx(c.record, {3, 3}, {3, 3});
    // rfind with position 0 can match only at the very start, so this checks that the weather line
    // comes before the freezing entries.
    EXPECT_EQ(dump.rfind(std::string("script text=\"") + c.weather + "\"\n", 0), 0u) << dump;
    // Every tile frozen once, the user last.
    size_t entries = 0;
    // Counts the freezing entries. Each search starts one character past the last hit, so no entry
    // is counted twice.
    for (size_t at = dump.find("iFrozen=1"); at != dump.npos; at = dump.find("iFrozen", at + 1))
      ++entries;
    EXPECT_EQ(entries, c.tiles) << c.record;
    // The leading line break makes the match begin at the start of a line, so the user's entry has
    // to be the whole last line of the dump.
    const std::string last = "\ndamage (3,3) iFrozen=1\n";
    // Guards the subtraction below: sizes are unsigned, and a dump shorter than this line would
    // wrap round to a huge start position, for which substr throws.
    ASSERT_GE(dump.size(), last.size());
    EXPECT_EQ(dump.substr(dump.size() - last.size()), last) << c.record;
  }
}

}  // namespace
}  // namespace rules::testing
