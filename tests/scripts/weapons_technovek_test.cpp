// The insect mechs' weapons: records and variants, target areas, and effects
// compared through the canonical dump.
#include <climits>
#include <string>
#include <vector>

#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Adds nothing to SkillTest; it gives these tests their own suite name while they share its
// helpers. GoogleTest builds a fresh fixture for each TEST_F, so units and terrain last only
// within one test. Directions in the expected dumps run 0 up (y falls), 1 right, 2 down, 3 left.
class TechnoVekTest : public SkillTest {};

// The order matters: TheInsectMechsCarryTheseWeapons pairs these names by index with its own list
// of mechs.
const char* const kWeapons[] = {"Vek_Beetle", "Vek_Hornet", "Vek_Scarab"};

// ---- Records ------------------------------------------------------------------

TEST_F(TechnoVekTest, WeaponsAndVariants) {
  struct Case {
    const char* name;
    const char* base;
    const char* icon;
    // Upgrade costs by the index passed to GetUpgradeCost: entry 0 for the first upgrade, entry 1
    // for the second.
    std::vector<int> costs;
    const char* launch;
  };
  const Case cases[] = {
      {"Vek_Beetle", "Brute_Beetle", "weapons/vek_beetle.png", {1, 3}, "/weapons/charge"},
      {"Vek_Hornet", "Prime_Spear", "weapons/vek_hornet.png", {2, 3}, "/enemy/hornet_1/attack"},
      {"Vek_Scarab", "ArtilleryDefault", "weapons/vek_scarab.png", {1, 3}, "/enemy/scarab_1/attack"},
  };
  for (const Case& c : cases) {
    // One row of the table covers four records, since the upgraded variants must answer every
    // getter below just as the plain weapon does.
    for (const char* suffix : {"", "_A", "_B", "_AB"}) {
      const std::string name = std::string(c.name) + suffix;
      SCOPED_TRACE(name);
      // A suffixed record must derive directly from the plain weapon, so Vek_Beetle_AB has
      // Vek_Beetle as its base and not Vek_Beetle_A. Without a suffix the parent is the general
      // skill named in the row.
      EXPECT_EQ(record(name).base(), *suffix ? w.global_table(c.name) : w.global_table(c.base));
      EXPECT_EQ(call(name, "GetClass"), Value("TechnoVek"));
      EXPECT_EQ(call(name, "GetIcon"), Value(c.icon));
      EXPECT_EQ(call(name, "GetPowerCost"), Value(0));
      EXPECT_EQ(call(name, "GetUpgrades"), Value(2));
      EXPECT_EQ(call(name, "GetUpgradeCost", {Value(0)}), Value(c.costs[0]));
      EXPECT_EQ(call(name, "GetUpgradeCost", {Value(1)}), Value(c.costs[1]));
      EXPECT_EQ(call(name, "GetLaunchSound"), Value(c.launch));
      EXPECT_EQ(call(name, "GetExplosion"), Value(""));
    }
  }
}

// Rows that repeat the plain value for a variant pin what an upgrade must leave alone. Beetle and
// scarab upgrades change separate fields and _AB combines them: _A sets BackSmoke, _B raises
// Damage to 3, _AB has both. The hornet's two upgrades are alike and add up, so PathSize, Range
// and Damage go 1, 2, 2, 3.
TEST_F(TechnoVekTest, FieldValues) {
  struct Case {
    const char* name;
    const char* field;
    // A core::Value lets one table mix integers, booleans and strings; the comparison below is
    // then made between Values.
    Value value;
  };
  const Case cases[] = {
      {"Vek_Beetle", "Damage", 1},
      {"Vek_Beetle", "SelfDamage", 0},
      {"Vek_Beetle", "BackSmoke", 0},
      {"Vek_Beetle", "Fly", 1},
      {"Vek_Beetle", "Push", 1},
      {"Vek_Beetle", "PathSize", INT_MAX},
      {"Vek_Beetle", "ZoneTargeting", host::ZONE_DIR},
      {"Vek_Beetle", "Rarity", 3},
      {"Vek_Beetle", "Portrait", ""},
      {"Vek_Beetle", "ImpactSound", "/weapons/charge_impact"},
      {"Vek_Beetle_A", "BackSmoke", 1},
      {"Vek_Beetle_A", "Damage", 1},
      {"Vek_Beetle_B", "Damage", 3},
      {"Vek_Beetle_B", "BackSmoke", 0},
      {"Vek_Beetle_AB", "BackSmoke", 1},
      {"Vek_Beetle_AB", "Damage", 3},
      {"Vek_Beetle_AB", "SelfDamage", 0},
      {"Vek_Hornet", "Range", 1},
      {"Vek_Hornet", "PathSize", 1},
      {"Vek_Hornet", "Damage", 1},
      {"Vek_Hornet", "Push", 1},
      {"Vek_Hornet", "Acid", 0},
      {"Vek_Hornet_A", "PathSize", 2},
      {"Vek_Hornet_A", "Range", 2},
      {"Vek_Hornet_A", "Damage", 2},
      {"Vek_Hornet_B", "PathSize", 2},
      {"Vek_Hornet_B", "Range", 2},
      {"Vek_Hornet_B", "Damage", 2},
      {"Vek_Hornet_AB", "PathSize", 3},
      {"Vek_Hornet_AB", "Range", 3},
      {"Vek_Hornet_AB", "Damage", 3},
      {"Vek_Scarab", "Rarity", 3},
      {"Vek_Scarab", "UpShot", "effects/shotup_ant1.png"},
      {"Vek_Scarab", "ArtillerySize", 8},
      {"Vek_Scarab", "BuildingDamage", true},
      {"Vek_Scarab", "DamageOuter", 0},
      {"Vek_Scarab", "DamageCenter", 1},
      {"Vek_Scarab", "BigSize", 0},
      {"Vek_Scarab", "Damage", 1},
      {"Vek_Scarab", "ExplosionCenter", "ExploArt1"},
      {"Vek_Scarab", "ImpactSound", "/impact/generic/explosion"},
      {"Vek_Scarab", "Range", RANGE_ARTILLERY},
      {"Vek_Scarab_A", "BigSize", 1},
      {"Vek_Scarab_A", "DamageCenter", 1},
      {"Vek_Scarab_A", "ExplosionCenter", "ExploArt1"},
      {"Vek_Scarab_B", "BigSize", 0},
      {"Vek_Scarab_B", "DamageCenter", 3},
      {"Vek_Scarab_B", "Damage", 3},
      {"Vek_Scarab_B", "ExplosionCenter", "ExploArt2"},
      {"Vek_Scarab_B", "ImpactSound", "/impact/generic/explosion_large"},
      {"Vek_Scarab_AB", "BigSize", 1},
      {"Vek_Scarab_AB", "DamageCenter", 3},
      {"Vek_Scarab_AB", "Damage", 3},
      {"Vek_Scarab_AB", "ExplosionCenter", "ExploArt2"},
      {"Vek_Scarab_AB", "ImpactSound", "/impact/generic/explosion_large"},
  };
  // The message names the record and the field, because all rows share this one assertion line.
  for (const Case& c : cases) EXPECT_EQ(record(c.name).get(c.field), c.value) << c.name << "." << c.field;
}

TEST_F(TechnoVekTest, Scenes) {
  // GetTipData answers in two parallel lists: argument 0 gives the keys and argument 1 the points,
  // matched by position. Both are compared in order, so swapping two entries in only one of them
  // would fail.
  auto keys = [&](std::string_view skill) { return call(skill, "GetTipData", {Value(0)}).table()->list(); };
  auto spots = [&](std::string_view skill) { return call(skill, "GetTipData", {Value(1)}).table()->list(); };
  struct Case {
    const char* name;
    std::vector<Value> keys;
    std::vector<Value> spots;
  };
  // The scenes change with the upgrades. With _A the beetle starts at (1,2) and not (0,2), which
  // leaves a tile behind it on the board for the smoke. The hornet's target moves from one tile
  // away to two, and to three for _AB: from (2,4) to (2,1).
  const Case cases[] = {
      {"Vek_Beetle", {"Unit", "Enemy", "Target"}, {Point(0, 2), Point(3, 2), Point(3, 2)}},
      {"Vek_Beetle_A", {"Unit", "Enemy", "Target"}, {Point(1, 2), Point(3, 2), Point(3, 2)}},
      {"Vek_Beetle_B", {"Unit", "Enemy", "Target"}, {Point(0, 2), Point(3, 2), Point(3, 2)}},
      {"Vek_Beetle_AB", {"Unit", "Enemy", "Target"}, {Point(1, 2), Point(3, 2), Point(3, 2)}},
      {"Vek_Hornet", {"Unit", "Enemy", "Target"}, {Point(2, 3), Point(2, 2), Point(2, 2)}},
      {"Vek_Hornet_A",
       {"Unit", "Enemy", "Enemy2", "Target"},
       {Point(2, 3), Point(2, 2), Point(2, 1), Point(2, 1)}},
      {"Vek_Hornet_B",
       {"Unit", "Enemy", "Enemy2", "Target"},
       {Point(2, 3), Point(2, 2), Point(2, 1), Point(2, 1)}},
      {"Vek_Hornet_AB",
       {"Unit", "Enemy", "Enemy2", "Target"},
       {Point(2, 4), Point(2, 2), Point(2, 1), Point(2, 1)}},
      {"Vek_Scarab_AB",
       {"Unit", "Enemy", "Enemy2", "Enemy3", "Target", "Mountain"},
       {Point(2, 4), Point(2, 2), Point(3, 2), Point(2, 1), Point(2, 2), Point(2, 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys(c.name), c.keys) << c.name;
    EXPECT_EQ(spots(c.name), c.spots) << c.name;
  }
  // Plain and upgraded weapons are mixed here because a variant must show the same mech as its
  // base weapon.
  const std::pair<const char*, const char*> pawns[] = {
      {"Vek_Beetle_AB", "BeetleMech"}, {"Vek_Hornet", "HornetMech"}, {"Vek_Hornet_A", "HornetMech"},
      {"Vek_Hornet_AB", "HornetMech"}, {"Vek_Scarab_B", "ScarabMech"}};
  for (auto [name, pawn] : pawns) EXPECT_EQ(call(name, "GetTipString", {Value("CustomPawn")}), Value(pawn)) << name;
}

// ---- Target areas -----------------------------------------------------------------

TEST_F(TechnoVekTest, TargetAreas) {
  struct Case {
    const char* name;
    Point from;
    std::vector<Point> expected;
  };
  // The lists are compared in order: lines go up, right, down, left, and each runs from the
  // nearest tile outward. For the scarab at (1,6), up begins at (1,4), since (1,5) is too close,
  // while down and left give nothing because two tiles that way is already past the edge.
  const Case cases[] = {
      // The four lines to the edge.
      {"Vek_Beetle", {1, 6}, {{1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 6}, {3, 6}, {4, 6}, {5, 6},
                              {6, 6}, {7, 6}, {1, 7}, {0, 6}}},
      // One more tile of reach per upgrade.
      {"Vek_Hornet", {0, 0}, {{1, 0}, {0, 1}}},
      {"Vek_Hornet_A", {6, 6}, {{6, 5}, {6, 4}, {7, 6}, {6, 7}, {5, 6}, {4, 6}}},
      {"Vek_Hornet_AB", {1, 1}, {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {1, 3}, {1, 4}, {0, 1}}},
      // Two to eight tiles along each line.
      {"Vek_Scarab", {1, 6}, {{1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}},
  };
  for (const Case& c : cases) {
    // Each case gets its own mech and removes it afterwards, so a mech left from one row can't
    // stand in the lines of the next.
    actor = unit("TestMech", c.from);
    EXPECT_EQ(targets(c.name, c.from), c.expected) << c.name;
    board().remove_unit(actor->id);
  }
  actor = unit("TestMech", {3, 3});  // the last case's unit is gone
  // Either single upgrade gives a reach of 2, so the two variants are compared with each other and
  // no list is repeated.
  EXPECT_EQ(targets("Vek_Hornet_B", {3, 3}), targets("Vek_Hornet_A", {3, 3}));
}

// ---- Beetle -----------------------------------------------------------------------

TEST_F(TechnoVekTest, BeetleChargesWithoutHurtingItself) {
  // This target stays at (3,2) for all the cases; only the charging mech is replaced.
  unit("TestVek", {3, 2});
  struct Case {
    const char* name;
    Point from;
    std::string expected;
  };
  // The charge ends at (2,2), the last free tile before the unit at (3,2). Every tile of the path
  // bounces, with a delay between neighbours but none after the last: three bounces, two delays.
  const std::string run_from_0 =
      "charge (2,2) path=(0,2),(1,2),(2,2) delay=0\n"
      "bounce (0,2) amount=-3\n"
      "delay seconds=0.06\n"
      "bounce (1,2) amount=-3\n"
      "delay seconds=0.06\n"
      "bounce (2,2) amount=-3\n";
  // The same charge begun one tile later, so the path and the bounces lose their first step.
  const std::string run_from_1 =
      "charge (2,2) path=(1,2),(2,2) delay=0\n"
      "bounce (1,2) amount=-3\n"
      "delay seconds=0.06\n"
      "bounce (2,2) amount=-3\n";
  // The tile behind a mech that starts at (1,2) and charges right. In the dump it comes before the
  // charge itself.
  const std::string smoke_behind = "damage (0,2) iSmoke=1\n";
  // Two entries end every charge: the struck unit takes the damage and is pushed on to the right,
  // then the mech's stopping tile gets an entry without iDamage, as SelfDamage is 0.
  auto hit = [](int damage) {
    return "damage (3,2) iDamage=" + std::to_string(damage) +
           " iPush=1 sAnimation=\"ExploAir2\" sSound=\"/weapons/charge_impact\"\n"
           "damage (2,2)\n";
  };
  // The variants with smoke start from (1,2) so that the smoke tile (0,2) lies on the board.
  const Case cases[] = {
      {"Vek_Beetle", {0, 2}, run_from_0 + hit(1)},
      {"Vek_Beetle_B", {0, 2}, run_from_0 + hit(3)},
      {"Vek_Beetle_A", {1, 2}, smoke_behind + run_from_1 + hit(1)},
      {"Vek_Beetle_AB", {1, 2}, smoke_behind + run_from_1 + hit(3)},
  };
  for (const Case& c : cases) {
    actor = unit("TestMech", c.from);
    EXPECT_EQ(fx(c.name, c.from, {3, 2}), c.expected) << c.name;
    board().remove_unit(actor->id);
  }
}

TEST_F(TechnoVekTest, BeetleFliesOverWaterToTheFirstUnit) {
  terrain({2, 4}, host::TERRAIN_WATER);
  unit("TestVek", {2, 2});
  actor = unit("TestMech", {2, 6});
  // The target only sets the direction: (2,5) is the next tile, yet the mech runs on to (2,3),
  // just before the unit at (2,2). The water at (2,4) neither stops the path nor drops out of the
  // bounces.
  EXPECT_EQ(fx("Vek_Beetle", {2, 6}, {2, 5}),
            "charge (2,3) path=(2,6),(2,5),(2,4),(2,3) delay=0\n"
            "bounce (2,6) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,5) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,4) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,3) amount=-3\n"
            "damage (2,2) iDamage=1 iPush=0 sAnimation=\"ExploAir2\" sSound=\"/weapons/charge_impact\"\n"
            "damage (2,3)\n");
}

// ---- Hornet ----------------------------------------------------------------------

std::string sting(Point p, int damage, int dir, bool push) {
  // Builds the dump line for one stung tile; sting({2, 1}, 1, 0, true) gives damage (2,1)
  // iDamage=1 iPush=0 sAnimation="explohornet_0" fDelay=0.15. The direction also picks the
  // animation, so it is needed even when nothing is pushed.
  std::string s = "damage " + std::string("(") + std::to_string(p.x) + "," + std::to_string(p.y) +
                  ") iDamage=" + std::to_string(damage);
  // iPush is left out altogether for a tile without a push. Writing 0 would not do, since 0 is the
  // push upward.
  if (push) s += " iPush=" + std::to_string(dir);
  return s + " sAnimation=\"explohornet_" + std::to_string(dir) + "\" fDelay=0.15\n";
}

TEST_F(TechnoVekTest, HornetStingsEveryTileAndPushesTheFarthest) {
  // Only the upward cases reach this unit; those fired along row 5 meet empty tiles and must give
  // the same kind of lines.
  unit("TestVek", {2, 1});
  struct Case {
    const char* name;
    Point from, to;
    std::string expected;
  };
  // The stings are listed from the mech outward, and the damage is the same on each tile of a
  // line: from (2,3) to (2,1) the first line is (2,2) without a push, the second (2,1) with one.
  const Case cases[] = {
      {"Vek_Hornet", {2, 2}, {2, 1}, sting({2, 1}, 1, 0, true)},
      {"Vek_Hornet_A", {2, 3}, {2, 1}, sting({2, 2}, 2, 0, false) + sting({2, 1}, 2, 0, true)},
      {"Vek_Hornet_B", {2, 3}, {2, 1}, sting({2, 2}, 2, 0, false) + sting({2, 1}, 2, 0, true)},
      // Three tiles away: all three hit with 3, 0.15 s apart, only the last pushed.
      {"Vek_Hornet_AB", {2, 4}, {2, 1},
       sting({2, 3}, 3, 0, false) + sting({2, 2}, 3, 0, false) + sting({2, 1}, 3, 0, true)},
      // Empty tiles are stung too; the line may run off toward any side.
      {"Vek_Hornet_AB", {4, 5}, {7, 5},
       sting({5, 5}, 3, 1, false) + sting({6, 5}, 3, 1, false) + sting({7, 5}, 3, 1, true)},
      {"Vek_Hornet_A", {4, 5}, {2, 5}, sting({3, 5}, 2, 3, false) + sting({2, 5}, 2, 3, true)},
  };
  for (const Case& c : cases) {
    actor = unit("TestMech", c.from);
    EXPECT_EQ(fx(c.name, c.from, c.to), c.expected) << c.name;
    board().remove_unit(actor->id);
  }
}

TEST_F(TechnoVekTest, HornetOffTheLinesLogsAndDoesNothing) {
  actor = unit("TestMech", {2, 2});
  // (3,3) is diagonal to (2,2), so no direction can be derived and the dump stays empty. The log
  // message carries the plain weapon's name although the _AB variant was fired.
  EXPECT_EQ(fx("Vek_Hornet_AB", {2, 2}, {3, 3}), "");
  EXPECT_TRUE(logged("Vek_Hornet:GetSkillEffect: Point(3,3) is not on a line from Point(2,2)"));
  // The mech's own tile gives no line either, and again the effect is empty.
  EXPECT_EQ(fx("Vek_Hornet", {2, 2}, {2, 2}), "");
}

// ---- Scarab ----------------------------------------------------------------------

TEST_F(TechnoVekTest, ScarabBlasts) {
  // The shell alone carries the damage to the target tile. A centre damage of 3 also changes the
  // explosion from ExploArt1 to ExploArt2.
  const std::string shell_1 = "artillery (3,3) image=\"effects/shotup_ant1.png\" iDamage=1 sAnimation=\"ExploArt1\"\n";
  const std::string shell_3 = "artillery (3,3) image=\"effects/shotup_ant1.png\" iDamage=3 sAnimation=\"ExploArt2\"\n";
  // The four neighbours in direction order 0 to 3, each pushed away from the centre. They have no
  // iDamage because DamageOuter is 0.
  const std::string ring =
      "damage (3,2) iPush=0 sAnimation=\"airpush_0\"\n"
      "damage (4,3) iPush=1 sAnimation=\"airpush_1\"\n"
      "damage (3,4) iPush=2 sAnimation=\"airpush_2\"\n"
      "damage (2,3) iPush=3 sAnimation=\"airpush_3\"\n";
  // Fired upward at (3,3): the blast covers (3,3) and (3,2).
  auto wide_up = [](int center) {
    // The second blast tile lies one step further along the shot and takes the centre damage
    // without a push. Each blast tile then pushes its three neighbours outside the blast. For a
    // shot in direction d, counted modulo 4, the target tile lists d-1, d+2, d+1 and the second
    // tile d-1, d, d+1. Upward, d is 0, which gives 3, 2, 1 and then 3, 0, 1; to the left, d is 3,
    // which gives 2, 1, 0 and then 2, 3, 0.
    return "damage (3,2) iDamage=" + std::to_string(center) +
           "\n"
           "damage (2,3) iPush=3 sAnimation=\"airpush_3\"\n"
           "damage (3,4) iPush=2 sAnimation=\"airpush_2\"\n"
           "damage (4,3) iPush=1 sAnimation=\"airpush_1\"\n"
           "damage (2,2) iPush=3 sAnimation=\"airpush_3\"\n"
           "damage (3,1) iPush=0 sAnimation=\"airpush_0\"\n"
           "damage (4,2) iPush=1 sAnimation=\"airpush_1\"\n";
  };
  // Fired to the left at (3,3): the blast covers (3,3) and (2,3).
  const std::string wide_left =
      "damage (2,3) iDamage=1\n"
      "damage (3,4) iPush=2 sAnimation=\"airpush_2\"\n"
      "damage (4,3) iPush=1 sAnimation=\"airpush_1\"\n"
      "damage (3,2) iPush=0 sAnimation=\"airpush_0\"\n"
      "damage (2,4) iPush=2 sAnimation=\"airpush_2\"\n"
      "damage (1,3) iPush=3 sAnimation=\"airpush_3\"\n"
      "damage (2,2) iPush=0 sAnimation=\"airpush_0\"\n";
  struct Case {
    const char* name;
    Point from;
    std::string expected;
  };
  // Every shot lands on (3,3), so only the firing position changes the direction: (3,6) fires
  // upward, (6,3) to the left. The plain ring is the same from any side, while the wide blast
  // turns with the shot.
  const Case cases[] = {
      {"Vek_Scarab", {3, 6}, shell_1 + ring},
      {"Vek_Scarab_B", {3, 6}, shell_3 + ring},
      {"Vek_Scarab_A", {3, 6}, shell_1 + wide_up(1)},
      {"Vek_Scarab_AB", {3, 6}, shell_3 + wide_up(3)},
      {"Vek_Scarab_A", {6, 3}, shell_1 + wide_left},
  };
  for (const Case& c : cases) {
    actor = unit("TestMech", c.from);
    // The message includes the firing tile because Vek_Scarab_A appears twice in the table.
    EXPECT_EQ(fx(c.name, c.from, {3, 3}), c.expected) << c.name << " from " << c.from.GetString();
    board().remove_unit(actor->id);
  }
}

TEST_F(TechnoVekTest, ScarabHitsBuildingsAndBouncesNothing) {
  // Buildings stand on both tiles that a wide upward blast covers. For the plain weapon (3,2) is
  // only a pushed neighbour, so one layout serves both shots.
  building({3, 3});
  building({3, 2});
  actor = unit("TestMech", {3, 6});
  const std::string shot = fx("Vek_Scarab", {3, 6}, {3, 3});
  // Searching for parts of the dump keeps this test to the points that concern buildings; the full
  // text is compared in ScarabBlasts.
  EXPECT_NE(shot.find("artillery (3,3) image=\"effects/shotup_ant1.png\" iDamage=1 sAnimation=\"ExploArt1\"\n"),
            std::string::npos);
  EXPECT_NE(shot.find("damage (3,2) iPush=0 sAnimation=\"airpush_0\"\n"), std::string::npos);
  EXPECT_EQ(shot.find("bounce"), std::string::npos);
  // Even with building damage switched off the scarab spares nothing.
  derive_skill(w, "TestScarab", "Vek_Scarab_A", {{"BuildingDamage", false}});
  const std::string wide = fx("TestScarab", {3, 6}, {3, 3});
  EXPECT_NE(wide.find("iDamage=1 sAnimation=\"ExploArt1\""), std::string::npos);
  // The newline in the search text matters: it requires the entry to end after iDamage=1, so a
  // push or an animation on the second tile would fail.
  EXPECT_NE(wide.find("damage (3,2) iDamage=1\n"), std::string::npos);
  EXPECT_EQ(wide.find("bounce"), std::string::npos);
}

TEST_F(TechnoVekTest, ScarabAtTheEdgeBlastsOffTheBoardToo) {
  actor = unit("TestMech", {0, 3});
  // Nothing is clipped at the edge. The shot goes upward from (0,3), so the second blast tile is
  // (0,-1), and its neighbours reach as far as (0,-2) and (-1,-1). The order is the one for any
  // upward wide blast.
  EXPECT_EQ(fx("Vek_Scarab_A", {0, 3}, {0, 0}),
            "artillery (0,0) image=\"effects/shotup_ant1.png\" iDamage=1 sAnimation=\"ExploArt1\"\n"
            "damage (0,-1) iDamage=1\n"
            "damage (-1,0) iPush=3 sAnimation=\"airpush_3\"\n"
            "damage (0,1) iPush=2 sAnimation=\"airpush_2\"\n"
            "damage (1,0) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (-1,-1) iPush=3 sAnimation=\"airpush_3\"\n"
            "damage (0,-2) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (1,-1) iPush=1 sAnimation=\"airpush_1\"\n");
}

TEST_F(TechnoVekTest, WideScarabWithoutADirectionLogsAndDoesNothing) {
  actor = unit("TestMech", {3, 3});
  // The wide blast finds its second tile from the direction of the shot. Aimed at the mech's own
  // tile there is none, so even the shell is left out and only the message is logged, under the
  // plain weapon's name.
  EXPECT_EQ(fx("Vek_Scarab_AB", {3, 3}, {3, 3}), "");
  EXPECT_TRUE(logged("Vek_Scarab:GetSkillEffect: Point(3,3) gives no direction from Point(3,3)"));
  // The plain blast needs none.
  EXPECT_NE(fx("Vek_Scarab", {3, 3}, {3, 3}), "");
}

TEST_F(TechnoVekTest, TheInsectMechsCarryTheseWeapons) {
  const char* const mechs[] = {"BeetleMech", "HornetMech", "ScarabMech"};
  for (int i = 0; i < 3; ++i) {
    const core::Table* mech = w.global_table(mechs[i]);
    // ASSERT, not EXPECT, because the pointer is dereferenced next; the test has to stop here if
    // the table is missing.
    ASSERT_NE(mech, nullptr) << mechs[i];
    const core::Table* skills = mech->get("SkillList").table();
    ASSERT_NE(skills, nullptr) << mechs[i];
    // The weapon sits at key 1, as script lists count from 1, while kWeapons counts from 0.
    EXPECT_EQ(skills->get(1), Value(kWeapons[i])) << mechs[i];
    // Compared with the mech's own Class and not a literal, so the weapon and its carrier must
    // agree. Together with WeaponsAndVariants this fixes both as TechnoVek.
    EXPECT_EQ(call(kWeapons[i], "GetClass"), mech->get("Class")) << mechs[i];
  }
}

}  // namespace
}  // namespace rules::testing
