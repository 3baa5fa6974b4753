// The Ranged mech weapons: their records and variants, target areas, and
// effects compared through the canonical dump.
#include <string>
#include <vector>

#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Checks the scripted Ranged weapons from their card values and variant fields to their tooltips,
// target tiles and full effects. Most of the tests hold a table of cases and run it through one
// loop. Effect tests put a shooter on the board as the acting unit, add any buildings or units
// that should change the result, and compare the entire dump, so a step out of order fails. The
// origin given to fx decides where the shot starts and may differ from the shooter's tile. Each
// full effect opens with a bounce on that origin.
class RangedTest : public SkillTest {
 protected:
  // Reads a value through the record's getter method and not from the raw field. The optional
  // arguments serve getters that take an index, such as GetUpgradeCost and GetTipData.
  Value get(std::string_view skill, std::string_view getter, std::initializer_list<Value> args = {}) {
    return call(skill, getter, args);
  }
};

// Drives the variant and target tests. BaseRecordsAndTheirCards keeps its own table, so a new
// weapon has to be entered in both places.
const char* const kBase[] = {"Ranged_Artillerymech", "Ranged_Rockthrow",  "Ranged_Defensestrike", "Ranged_Rocket",
                             "Ranged_Ignite",        "Ranged_ScatterShot", "Ranged_BackShot",      "Ranged_Ice",
                             "Ranged_SmokeBlast",    "Ranged_Fireball",   "Ranged_RainingVolley", "Ranged_Wide",
                             "Ranged_Dual"};

// ---- Records ----------------------------------------------------------------

TEST_F(RangedTest, BaseRecordsAndTheirCards) {
  struct Case {
    const char* name;
    const char* base;
    int power;
    int damage;
    int upgrades;
    // Needs exactly the two slots 0 and 1, since the loop reads both for every row, even for
    // weapons with fewer upgrades. Ranged_Ice has none and still lists costs of 1 and 1; a shorter
    // list would be read out of bounds.
    std::vector<int> upgrade_cost;
    int limited;
    const char* icon;
    const char* explosion;
    const char* launch;
    const char* impact;
  };
  const char* const E = "/impact/generic/explosion";
  const Case cases[] = {
      {"Ranged_Artillerymech", "ArtilleryDefault", 0, 1, 2, {1, 3}, 0, "weapons/ranged_artillery.png", "",
       "/weapons/artillery_volley", E},
      {"Ranged_Rockthrow", "ArtilleryDefault", 0, 2, 1, {2, 1}, 0, "weapons/ranged_rockthrow.png", "",
       "/weapons/boulder_throw", "/impact/dynamic/rock"},
      {"Ranged_Defensestrike", "ArtilleryDefault", 0, 1, 2, {1, 3}, 0, "weapons/ranged_defensestrike.png", "",
       "/weapons/defense_strike", E},
      {"Ranged_Rocket", "LineArtillery", 0, 2, 2, {2, 2}, 0, "weapons/ranged_rocket.png", "",
       "/weapons/rocket_launcher", "/impact/generic/explosion_large"},
      {"Ranged_Ignite", "LineArtillery", 0, 0, 2, {1, 3}, 0, "weapons/ranged_ignite.png", "ExploArt2",
       "/weapons/fireball", "/props/fire_damage"},
      {"Ranged_ScatterShot", "LineArtillery", 0, 1, 2, {1, 2}, 0, "weapons/ranged_scattershot.png", "",
       "/weapons/artillery_volley", E},
      {"Ranged_BackShot", "LineArtillery", 0, 1, 2, {1, 2}, 0, "weapons/ranged_backshot.png", "",
       "/weapons/back_shot", E},
      {"Ranged_Ice", "ArtilleryDefault", 1, 0, 0, {1, 1}, 0, "weapons/ranged_ice.png", "ExplIce1",
       "/weapons/ice_throw", "/impact/generic/ice"},
      {"Ranged_SmokeBlast", "LineArtillery", 0, 0, 0, {1, 1}, 0, "weapons/ranged_smokeblast.png", "",
       "/weapons/artillery_volley", E},
      {"Ranged_Fireball", "ArtilleryDefault", 0, 0, 1, {2, 1}, 0, "weapons/ranged_fireball.png", "",
       "/weapons/fireball", E},
      {"Ranged_RainingVolley", "LineArtillery", 0, 2, 2, {1, 2}, 0, "weapons/ranged_rainingvolley.png", "",
       "/weapons/raining_volley", E},
      {"Ranged_Wide", "ArtilleryDefault", 0, 2, 2, {1, 2}, 1, "weapons/ranged_wide.png", "ExploArt2",
       "/weapons/wide_shot", E},
      {"Ranged_Dual", "ArtilleryDefault", 1, 3, 2, {1, 1}, 1, "weapons/ranged_dual.png", "",
       "/weapons/dual_missiles", E},
  };
  for (const Case& c : cases) {
    // The checks below carry no message of their own; the trace adds the weapon's name to any
    // failure in this round.
    SCOPED_TRACE(c.name);
    // Compares table addresses, so each weapon must derive directly from the named parent and not
    // through another weapon.
    EXPECT_EQ(record(c.name).base(), w.global_table(c.base));
    EXPECT_EQ(get(c.name, "GetClass"), Value("Ranged"));
    EXPECT_EQ(get(c.name, "GetPowerCost"), Value(c.power));
    EXPECT_EQ(get(c.name, "GetDamage"), Value(c.damage));
    EXPECT_EQ(get(c.name, "GetUpgrades"), Value(c.upgrades));
    EXPECT_EQ(get(c.name, "GetUpgradeCost", {Value(0)}), Value(c.upgrade_cost[0]));
    EXPECT_EQ(get(c.name, "GetUpgradeCost", {Value(1)}), Value(c.upgrade_cost[1]));
    EXPECT_EQ(get(c.name, "GetLimited"), Value(c.limited));
    // Cost, range and zone targeting are the same for every row, so they are written here and not
    // as columns. A weapon that differs in one of them needs a new column.
    EXPECT_EQ(get(c.name, "GetCost"), Value(30));
    EXPECT_EQ(get(c.name, "GetRange"), Value(RANGE_ARTILLERY));
    EXPECT_EQ(get(c.name, "GetZoneTargeting"), Value(host::ZONE_NONE));
    EXPECT_EQ(get(c.name, "GetIcon"), Value(c.icon));
    EXPECT_EQ(get(c.name, "GetExplosion"), Value(c.explosion));
    EXPECT_EQ(get(c.name, "GetLaunchSound"), Value(c.launch));
    EXPECT_EQ(get(c.name, "GetImpactSound"), Value(c.impact));
  }
}

TEST_F(RangedTest, CardFieldsThatTheEffectsDoNotRead) {
  // Expectations keep the kind of value each record holds: false for the rock and the ice, 0 for
  // the fireball and the wide shot.
  EXPECT_EQ(get("Ranged_Rockthrow", "GetPush"), Value(false));
  EXPECT_EQ(get("Ranged_Ice", "GetPush"), Value(false));
  EXPECT_EQ(get("Ranged_Fireball", "GetPush"), Value(0));
  EXPECT_EQ(get("Ranged_Wide", "GetPush"), Value(0));
  EXPECT_EQ(get("Ranged_Artillerymech", "GetPush"), Value(1));
  // These two values of 1 reappear in the effects below as a hit on the shooter's own tile, right
  // after the opening bounce.
  EXPECT_EQ(get("Ranged_Fireball", "GetSelfDamage"), Value(1));
  EXPECT_EQ(get("Ranged_RainingVolley", "GetSelfDamage"), Value(1));
  EXPECT_EQ(get("Ranged_Wide", "GetSelfDamage"), Value(0));
  EXPECT_EQ(get("Ranged_Rocket", "GetSmoke"), Value(0));
}

TEST_F(RangedTest, VariantsDeriveFromTheirWeapon) {
  for (const char* name : kBase) {
    // The ice's one variant exists although no upgrade slot leads to it.
    const int slots = std::string(name) == "Ranged_Ice" ? 1 : get(name, "GetUpgrades").integer();
    for (const char* suffix : {"_A", "_B", "_AB"}) {
      const std::string variant = std::string(name) + suffix;
      // Two slots mean that _A, _B and _AB must all exist; one slot means only _A; none means no
      // variant at all. The rock throw therefore has just Ranged_Rockthrow_A, and the smoke blast
      // has no variants.
      const bool made = slots == 2 || (slots == 1 && std::string(suffix) == "_A");
      const core::Table* rec = w.global_table(variant);
      // Checks absence as well as presence: a record that exists without a slot fails just like a
      // missing one. When a variant is rightly absent the pointer is null, which is why the next
      // check guards the reads.
      ASSERT_EQ(rec != nullptr, made) << variant;
      if (rec) {
        EXPECT_EQ(rec->base(), w.global_table(name)) << variant;
        EXPECT_EQ(get(variant, "GetClass"), Value("Ranged")) << variant;
      }
    }
  }
}

TEST_F(RangedTest, VariantValues) {
  struct Case {
    const char* name;
    const char* field;
    Value value;
  };
  // The _AB rows show how two upgrades combine. Ranged_Artillerymech_AB spares buildings like _A
  // and has DamageCenter 3 like _B, but its ExploArt3 is in neither. Rows such as Ranged_Ignite_B
  // with Backhit 0 and Ranged_ScatterShot_B with Sides false make sure that one upgrade does not
  // bring in the other's effect.
  const Case cases[] = {
      {"Ranged_Artillerymech_A", "BuildingDamage", false},
      {"Ranged_Artillerymech_A", "ExplosionCenter", "ExploArt2"},
      {"Ranged_Artillerymech_A", "BounceAmount", 2.5},
      {"Ranged_Artillerymech_A", "DamageCenter", 1},
      {"Ranged_Artillerymech_B", "DamageCenter", 3},
      {"Ranged_Artillerymech_B", "Damage", 3},
      {"Ranged_Artillerymech_B", "BuildingDamage", true},
      {"Ranged_Artillerymech_B", "BounceAmount", 3},
      {"Ranged_Artillerymech_AB", "ExplosionCenter", "ExploArt3"},
      {"Ranged_Artillerymech_AB", "BuildingDamage", false},
      {"Ranged_Artillerymech_AB", "DamageCenter", 3},
      {"Ranged_Rockthrow_A", "Damage", 3},
      {"Ranged_Rockthrow_A", "BounceAmount", 3},
      {"Ranged_Rockthrow_A", "UpgradeDescription", "Increases damage by 1."},
      {"Ranged_Defensestrike_A", "BuildingDamage", false},
      {"Ranged_Defensestrike_A", "DamageOuter", 1},
      {"Ranged_Defensestrike_B", "DamageOuter", 2},
      {"Ranged_Defensestrike_B", "BounceOuterAmount", 3},
      {"Ranged_Defensestrike_B", "OuterAnimation", "explopush2_"},
      {"Ranged_Defensestrike_AB", "Damage", 2},
      {"Ranged_Defensestrike_AB", "BuildingDamage", false},
      {"Ranged_Rocket_A", "Damage", 3},
      {"Ranged_Rocket_B", "BounceAmount", 2.5},
      {"Ranged_Rocket_AB", "Damage", 4},
      {"Ranged_Rocket_AB", "BounceAmount", 3},
      {"Ranged_Ignite_A", "Backhit", 1},
      {"Ranged_Ignite_B", "Backhit", 0},
      {"Ranged_Ignite_B", "Damage", 2},
      {"Ranged_Ignite_AB", "BounceAmount", 2},
      {"Ranged_ScatterShot_A", "Sides", true},
      {"Ranged_ScatterShot_A", "LaunchSound", "/weapons/scatter_shot"},
      {"Ranged_ScatterShot_B", "Sides", false},
      {"Ranged_ScatterShot_B", "ExploArt", "explopush2_"},
      {"Ranged_ScatterShot_AB", "BounceAmount", 3},
      {"Ranged_ScatterShot_AB", "LaunchSound", "/weapons/scatter_shot"},
      {"Ranged_BackShot_A", "Damage", 2},
      {"Ranged_BackShot_B", "ExploArt", "explopush2_"},
      {"Ranged_BackShot_AB", "Damage", 3},
      {"Ranged_BackShot_AB", "BounceAmount", 3},
      {"Ranged_Ice_A", "SelfFreeze", 0},
      {"Ranged_Fireball_A", "SelfDamage", 0},
      {"Ranged_RainingVolley_A", "BuildingDamage", false},
      {"Ranged_RainingVolley_B", "LineDamage", 2},
      {"Ranged_RainingVolley_B", "SelfDamage", 2},
      {"Ranged_RainingVolley_AB", "Damage", 3},
      {"Ranged_Wide_A", "Limited", 2},
      {"Ranged_Wide_B", "Limited", 1},
      {"Ranged_Wide_B", "Damage", 3},
      {"Ranged_Wide_AB", "BounceAmount", 3},
      {"Ranged_Dual_A", "Limited", 2},
      {"Ranged_Dual_B", "ExploArt", "explopush2_"},
      {"Ranged_Dual_AB", "Damage", 4},
      {"Ranged_Dual_AB", "Limited", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.name).get(c.field), c.value) << c.name << "." << c.field;
}

TEST_F(RangedTest, TooltipScenes) {
  // Index 0 returns the names of the pieces in the scene and index 1, read by the next helper,
  // their tiles. Both are compared as ordered lists.
  auto keys = [&](std::string_view skill) { return get(skill, "GetTipData", {Value(0)}).table()->list(); };
  auto spots = [&](std::string_view skill) { return get(skill, "GetTipData", {Value(1)}).table()->list(); };
  EXPECT_EQ(keys("Ranged_Artillerymech"),
            (std::vector<Value>{"Unit", "Enemy", "Enemy2", "Enemy3", "Mountain", "Target"}));
  // The upgrade that spares buildings puts a Building where the base scene has its first Enemy;
  // the rest of the scene keeps its order.
  EXPECT_EQ(keys("Ranged_Artillerymech_A"),
            (std::vector<Value>{"Unit", "Building", "Enemy2", "Enemy3", "Mountain", "Target"}));
  EXPECT_EQ(record("Ranged_Artillerymech_B").get("TipImage"), record("Ranged_Artillerymech").get("TipImage"));
  EXPECT_EQ(record("Ranged_Artillerymech_AB").get("TipImage"), record("Ranged_Artillerymech").get("TipImage"));
  // The last tile repeats the second, (2,2): the scene aims at a tile that one of its pieces
  // occupies.
  EXPECT_EQ(spots("Ranged_Defensestrike_A"),
            (std::vector<Value>{Point(2, 4), Point(2, 2), Point(3, 2), Point(2, 1), Point(2, 2)}));
  EXPECT_EQ(record("Ranged_Defensestrike_AB").get("TipImage"), record("Ranged_Defensestrike").get("TipImage"));
  EXPECT_EQ(keys("Ranged_ScatterShot"), (std::vector<Value>{"Unit", "Enemy", "Target"}));
  EXPECT_EQ(keys("Ranged_ScatterShot_A"), (std::vector<Value>{"Unit", "Enemy", "Enemy2", "Target"}));
  EXPECT_EQ(keys("Ranged_ScatterShot_AB"), keys("Ranged_ScatterShot_A"));
  EXPECT_EQ(keys("Ranged_ScatterShot_B"), keys("Ranged_ScatterShot"));
  EXPECT_EQ(keys("Ranged_BackShot"), (std::vector<Value>{"Unit", "Enemy1", "Enemy2", "Target"}));
  EXPECT_EQ(spots("Ranged_RainingVolley"),
            (std::vector<Value>{Point(2, 4), Point(2, 2), Point(2, 0), Point(2, 1), Point(2, 3), Point(2, 0)}));
  EXPECT_EQ(spots("Ranged_Dual"), (std::vector<Value>{Point(2, 4), Point(1, 2), Point(3, 2), Point(2, 2)}));
  EXPECT_EQ(keys("Ranged_Ignite"), (std::vector<Value>{"Unit", "Enemy", "Enemy2", "Mountain", "Target"}));
  const core::Table* tips = w.global_table("StandardTips");
  // Stops the test if the shared table is missing, since the next lines read through this pointer.
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(record("Ranged_Rocket").get("TipImage"), tips->get("Ranged"));
  EXPECT_EQ(record("Ranged_Rocket_AB").get("TipImage"), tips->get("Ranged"));
}

// ---- Target area -------------------------------------------------------------

TEST_F(RangedTest, EveryWeaponAimsTwoOrMoreTilesAlongTheLines) {
  // Occupied and blocked tiles are targets too.
  mountain({3, 1});
  building({5, 3});
  unit("TestVek", {3, 5});
  // The mountain, the building and the enemy stand on the nearest allowed tile of three
  // directions, each two steps from (3,3). If obstacles ended a line, (3,0), (6,3) and (3,6) would
  // be missing from the list.
  actor = unit("TestMech", {3, 3});
  // Listed up, right, down, left and outward from distance 2, so neighbours such as (3,2) never
  // appear. To the left only (1,3) and (0,3) remain before the edge.
  const std::vector<Point> want = {{3, 1}, {3, 0}, {5, 3}, {6, 3}, {7, 3}, {3, 5}, {3, 6}, {3, 7}, {1, 3}, {0, 3}};
  for (const char* name : kBase) {
    EXPECT_EQ(targets(name, {3, 3}), want) << name;
    // The zone is just the clicked tile, even for weapons whose effect reaches further, such as
    // the wide shot.
    EXPECT_EQ(points(call(name, "GetTargetZone", {Value(Point(3, 3)), Value(Point(3, 6))})),
              std::vector<Point>{Point(3, 6)})
        << name;
  }
  // From the corner only right and down are open, and each offers distances 2 to 7: twice six
  // tiles.
  EXPECT_EQ(targets("Ranged_Dual_AB", {0, 0}).size(), 12u);
}

// ---- Effects --------------------------------------------------------------------
// The user at (2,6) aims up at (2,3) unless a case says otherwise: the
// clockwise side is (3,3), the anticlockwise one (1,3).

struct Shot {
  const char* skill;
  // The whole dump for one shot. The tiles are not part of the row, because the loop uses (2,6)
  // and (2,3) for each of them.
  std::string expected;
};

TEST_F(RangedTest, ArtilleryAndDefenseStrikes) {
  actor = unit("TestMech", {2, 6});
  // In the first pair the target is damaged and bounces, and its neighbours are only pushed
  // outward. In the second pair it is the other way round: the shell has no iDamage, and each
  // neighbour takes damage, a push and its own bounce. The stronger variants change numbers and
  // animations but not the order.
  const Shot cases[] = {
      {"Ranged_Artillerymech",
       "bounce (2,6) amount=1\n"
       "artillery (2,3) image=\"effects/shotup_tribomb_missile.png\" iDamage=1 sAnimation=\"ExploArt1\"\n"
       "bounce (2,3) amount=1\n"
       "damage (2,2) iPush=0 sAnimation=\"airpush_0\"\n"
       "damage (3,3) iPush=1 sAnimation=\"airpush_1\"\n"
       "damage (2,4) iPush=2 sAnimation=\"airpush_2\"\n"
       "damage (1,3) iPush=3 sAnimation=\"airpush_3\"\n"},
      {"Ranged_Artillerymech_B",
       "bounce (2,6) amount=1\n"
       "artillery (2,3) image=\"effects/shotup_tribomb_missile.png\" iDamage=3 sAnimation=\"ExploArt2\"\n"
       "bounce (2,3) amount=3\n"
       "damage (2,2) iPush=0 sAnimation=\"airpush_0\"\n"
       "damage (3,3) iPush=1 sAnimation=\"airpush_1\"\n"
       "damage (2,4) iPush=2 sAnimation=\"airpush_2\"\n"
       "damage (1,3) iPush=3 sAnimation=\"airpush_3\"\n"},
      {"Ranged_Defensestrike",
       "bounce (2,6) amount=1\n"
       "artillery (2,3) image=\"effects/shotup_dstrike_missile.png\" sAnimation=\"ExploRepulse2\"\n"
       "damage (2,2) iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"
       "bounce (2,2) amount=2\n"
       "damage (3,3) iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"
       "bounce (3,3) amount=2\n"
       "damage (2,4) iDamage=1 iPush=2 sAnimation=\"explopush1_2\"\n"
       "bounce (2,4) amount=2\n"
       "damage (1,3) iDamage=1 iPush=3 sAnimation=\"explopush1_3\"\n"
       "bounce (1,3) amount=2\n"},
      {"Ranged_Defensestrike_B",
       "bounce (2,6) amount=1\n"
       "artillery (2,3) image=\"effects/shotup_dstrike_missile.png\" sAnimation=\"ExploRepulse2\"\n"
       "damage (2,2) iDamage=2 iPush=0 sAnimation=\"explopush2_0\"\n"
       "bounce (2,2) amount=3\n"
       "damage (3,3) iDamage=2 iPush=1 sAnimation=\"explopush2_1\"\n"
       "bounce (3,3) amount=3\n"
       "damage (2,4) iDamage=2 iPush=2 sAnimation=\"explopush2_2\"\n"
       "bounce (2,4) amount=3\n"
       "damage (1,3) iDamage=2 iPush=3 sAnimation=\"explopush2_3\"\n"
       "bounce (1,3) amount=3\n"},
  };
  for (const Shot& c : cases) EXPECT_EQ(fx(c.skill, {2, 6}, {2, 3}), c.expected) << c.skill;
}

TEST_F(RangedTest, StrikesThatSpareBuildings) {
  // One building stands on the target and one on its clockwise neighbour, so a single shot shows
  // how both positions are treated.
  building({2, 3});
  building({3, 3});
  actor = unit("TestMech", {2, 6});
  // The centre takes DAMAGE_ZERO, a building beside it 0 with the plain push.
  EXPECT_EQ(fx("Ranged_Artillerymech_A", {2, 6}, {2, 3}),
            "bounce (2,6) amount=1\n"
            "artillery (2,3) image=\"effects/shotup_tribomb_missile.png\" iDamage=DAMAGE_ZERO "
            "sAnimation=\"ExploArt2\"\n"
            "bounce (2,3) amount=2.5\n"
            "damage (2,2) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (3,3) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (2,4) iPush=2 sAnimation=\"airpush_2\"\n"
            "damage (1,3) iPush=3 sAnimation=\"airpush_3\"\n");
  // The same board with the base weapon: its shell deals the building an ordinary 1.
  EXPECT_NE(fx("Ranged_Artillerymech", {2, 6}, {2, 3}).find("iDamage=1 sAnimation=\"ExploArt1\""), std::string::npos);
  // Defense strike: nothing on the target (the variants that spare buildings
  // mark it DAMAGE_ZERO); the neighbouring building takes DamageOuter unless
  // the variant spares buildings.
  struct Case {
    const char* skill;
    // The text expected between the image and the animation of the shell. An empty string here
    // means that the shell carries no damage field.
    const char* center;
    std::string right;
  };
  // For a spared neighbour the push stays and only the damage goes. With no damage left, the
  // animation changes from explopush to airpush, so both parts of the line must change together.
  const Case cases[] = {
      {"Ranged_Defensestrike", "", "damage (3,3) iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"},
      {"Ranged_Defensestrike_B", "", "damage (3,3) iDamage=2 iPush=1 sAnimation=\"explopush2_1\"\n"},
      {"Ranged_Defensestrike_A", " iDamage=DAMAGE_ZERO", "damage (3,3) iPush=1 sAnimation=\"airpush_1\"\n"},
      {"Ranged_Defensestrike_AB", " iDamage=DAMAGE_ZERO", "damage (3,3) iPush=1 sAnimation=\"airpush_1\"\n"},
  };
  for (const Case& c : cases) {
    const std::string got = fx(c.skill, {2, 6}, {2, 3});
    // The string runs to the end of the line, so for the variants with an empty center it also
    // proves that nothing stands between the image and the animation.
    const std::string center = std::string("artillery (2,3) image=\"effects/shotup_dstrike_missile.png\"") + c.center +
                               " sAnimation=\"ExploRepulse2\"\n";
    EXPECT_NE(got.find(center), std::string::npos) << c.skill << "\n" << got;
    EXPECT_NE(got.find(c.right), std::string::npos) << c.skill << "\n" << got;
  }
}

TEST_F(RangedTest, RockThrowPlacesARockOnAFreeTile) {
  actor = unit("TestMech", {2, 6});
  // Only the tiles beside the line of fire are pushed. (2,2) beyond the target and (2,4) before it
  // are left alone, unlike with the artillery strike.
  const std::string sides =
      "bounce (2,3) amount=1\n"
      "board_shake amount=0.15\n"
      "damage (3,3) iPush=1 sAnimation=\"airpush_1\"\n"
      "damage (1,3) iPush=3 sAnimation=\"airpush_3\"\n";
  // On a free tile the shell carries the new rock as sPawn and has neither damage nor an impact
  // animation; on a blocked tile, tested next, it is the reverse.
  EXPECT_EQ(fx("Ranged_Rockthrow", {2, 6}, {2, 3}),
            "bounce (2,6) amount=1\n"
            "artillery (2,3) image=\"effects/shotdown_rock.png\" sPawn=\"RockThrown\"\n" +
                sides);
  // Describing the throw places nothing.
  EXPECT_EQ(board().GetPawn(Point(2, 3)), nullptr);
}

TEST_F(RangedTest, RockThrowHitsWhatBlocksAShot) {
  // One column for each blocker, the user four tiles below it.
  unit("TestVek", {1, 3});
  building({3, 3});
  mountain({5, 3});
  // Indexed directly by column, so the size must exceed the largest x, which is 5. The columns in
  // between stay null and are not used.
  host::standin::Unit* users[6] = {};
  for (int x : {1, 3, 5}) users[x] = unit("TestMech", {x, 6});
  struct Case {
    const char* skill;
    int x;
    int damage;
    int bounce;
  };
  // The column picks the blocker: 1 is the enemy, 3 the building and 5 the mountain. The base
  // damage is 2 on all three, so a building gets no special treatment here.
  const Case cases[] = {
      {"Ranged_Rockthrow", 1, 2, 1},
      {"Ranged_Rockthrow", 3, 2, 1},
      {"Ranged_Rockthrow", 5, 2, 1},
      {"Ranged_Rockthrow_A", 1, 3, 3},
      {"Ranged_Rockthrow_A", 5, 3, 3},
  };
  for (const Case& c : cases) {
    // Each blocker is two columns from the next, so the pushed side tiles are empty and on the
    // board: for x 5 they are (6,3) and (4,3).
    const std::string x = std::to_string(c.x), left = std::to_string(c.x - 1), right = std::to_string(c.x + 1);
    // Makes the shooter in the same column the acting unit before the effect is asked for.
    actor = users[c.x];
    EXPECT_EQ(fx(c.skill, {c.x, 6}, {c.x, 3}),
              "bounce (" + x + ",6) amount=1\n"
              "artillery (" + x + ",3) image=\"effects/shotdown_rock.png\" iDamage=" + std::to_string(c.damage) +
                  " sAnimation=\"rock1d\"\n"
                  "bounce (" + x + ",3) amount=" + std::to_string(c.bounce) + "\n"
                  "board_shake amount=0.15\n"
                  "damage (" + right + ",3) iPush=1 sAnimation=\"airpush_1\"\n"
                  "damage (" + left + ",3) iPush=3 sAnimation=\"airpush_3\"\n")
        << c.skill << " at x " << c.x;
  }
}

// The tables below list the whole effect of each record at one pair of
// tiles.
struct Aim {
  const char* skill;
  Point from;
  Point to;
  // A string and not a pointer, because many rows join literals with shared pieces such as the
  // pushes or the rain text.
  std::string expected;
};

TEST_F(RangedTest, RocketSmokesBehindTheUser) {
  actor = unit("TestMech", {2, 6});
  // Smoke appears on the tile behind the user, opposite to the shot, and is listed before the
  // shell. Firing up from (2,6) smokes (2,7) with direction 2; firing right smokes (1,6) with
  // direction 3. The shell's own push follows the shot, 0 and 1 in these cases.
  const Aim cases[] = {
      {"Ranged_Rocket", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "damage (2,7) iSmoke=1 sAnimation=\"exploout0_2\"\n"
       "artillery (2,3) image=\"effects/shotup_guided_missile.png\" iDamage=2 iPush=0 sAnimation=\"explopush2_0\"\n"
       "bounce (2,3) amount=2\n"},
      {"Ranged_Rocket_A", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "damage (2,7) iSmoke=1 sAnimation=\"exploout0_2\"\n"
       "artillery (2,3) image=\"effects/shotup_guided_missile.png\" iDamage=3 iPush=0 sAnimation=\"explopush2_0\"\n"
       "bounce (2,3) amount=2.5\n"},
      {"Ranged_Rocket_AB", {2, 6}, {5, 6},
       "bounce (2,6) amount=1\n"
       "damage (1,6) iSmoke=1 sAnimation=\"exploout0_3\"\n"
       "artillery (5,6) image=\"effects/shotup_guided_missile.png\" iDamage=4 iPush=1 sAnimation=\"explopush2_1\"\n"
       "bounce (5,6) amount=3\n"},
  };
  for (const Aim& c : cases) EXPECT_EQ(fx(c.skill, c.from, c.to), c.expected) << c.skill;
}

TEST_F(RangedTest, IgniteBurnsTheTargetAndPushesItsNeighbours) {
  // The building stands on the target, so the rows also show that fire reaches it whichever
  // variant fires.
  building({2, 3});
  actor = unit("TestMech", {2, 6});
  // Shared by all three rows: the neighbours are pushed outward without damage, after the shell
  // lands and before the target's bounce. The upgrade that burns behind the user adds only the
  // (2,7) line ahead of the shell.
  const std::string pushes =
      "damage (2,2) iPush=0 sAnimation=\"airpush_0\"\n"
      "damage (3,3) iPush=1 sAnimation=\"airpush_1\"\n"
      "damage (2,4) iPush=2 sAnimation=\"airpush_2\"\n"
      "damage (1,3) iPush=3 sAnimation=\"airpush_3\"\n";
  const Aim cases[] = {
      {"Ranged_Ignite", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "artillery (2,3) image=\"effects/shotup_ignite_fireball.png\" iFire=1 sAnimation=\"ExploArt2\"\n" + pushes +
           "bounce (2,3) amount=1\n"},
      {"Ranged_Ignite_A", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "damage (2,7) iFire=1\n"
       "artillery (2,3) image=\"effects/shotup_ignite_fireball.png\" iFire=1 sAnimation=\"ExploArt2\"\n" + pushes +
           "bounce (2,3) amount=1\n"},
      // The building burns and takes the damage like any tile.
      {"Ranged_Ignite_AB", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "damage (2,7) iFire=1\n"
       "artillery (2,3) image=\"effects/shotup_ignite_fireball.png\" iDamage=2 iFire=1 sAnimation=\"ExploArt2\"\n" +
           pushes + "bounce (2,3) amount=2\n"},
  };
  for (const Aim& c : cases) EXPECT_EQ(fx(c.skill, c.from, c.to), c.expected) << c.skill;
}

TEST_F(RangedTest, IgniteBackfireFromTheEdgeLiesOffTheBoard) {
  actor = unit("TestMech", {2, 7});
  const std::string got = fx("Ranged_Ignite_A", {2, 7}, {2, 4});
  EXPECT_NE(got.find("damage (2,8) iFire=1\n"), std::string::npos) << got;
  // Confirms that (2,8) really is outside the board, so the check above proves that the effect
  // names the tile without clipping it.
  EXPECT_FALSE(board().IsValid({2, 8}));
}

TEST_F(RangedTest, ScatterShotHitsOneTileOrThreeAcrossTheLine) {
  building({2, 3});
  actor = unit("TestMech", {2, 6});
  // The rows wrap this pointer in std::string at its first use, because a literal and a pointer
  // cannot be added. Once the left side is a string, the later uses can be appended as they are.
  const char* const kShell = "image=\"effects/shotup_smallbullet_missile.png\"";
  // With the side shots, the centre shell comes first, then the clockwise side, then the other.
  // The first two have delay=0 and the last has no delay field, and only then do the three bounces
  // follow in the same order. All three tiles are pushed along the shot, not outward.
  const Aim cases[] = {
      {"Ranged_ScatterShot", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "artillery (2,3) " + std::string(kShell) + " iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"
       "bounce (2,3) amount=2\n"},
      {"Ranged_ScatterShot_A", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "artillery (2,3) " + std::string(kShell) + " delay=0 iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"
       "artillery (3,3) " + kShell + " delay=0 iDamage=1 iPush=0 sAnimation=\"explopush1_0\" bHidePath=true\n"
       "artillery (1,3) " + kShell + " iDamage=1 iPush=0 sAnimation=\"explopush1_0\" bHidePath=true\n"
       "bounce (2,3) amount=2\n"
       "bounce (3,3) amount=2\n"
       "bounce (1,3) amount=2\n"},
      // Aimed left: the clockwise side is above the target.
      {"Ranged_ScatterShot_AB", {6, 3}, {2, 3},
       "bounce (6,3) amount=1\n"
       "artillery (2,3) " + std::string(kShell) + " delay=0 iDamage=2 iPush=3 sAnimation=\"explopush2_3\"\n"
       "artillery (2,2) " + kShell + " delay=0 iDamage=2 iPush=3 sAnimation=\"explopush2_3\" bHidePath=true\n"
       "artillery (2,4) " + kShell + " iDamage=2 iPush=3 sAnimation=\"explopush2_3\" bHidePath=true\n"
       "bounce (2,3) amount=3\n"
       "bounce (2,2) amount=3\n"
       "bounce (2,4) amount=3\n"},
  };
  for (const Aim& c : cases) EXPECT_EQ(fx(c.skill, c.from, c.to), c.expected) << c.skill;
}

TEST_F(RangedTest, BackShotHitsTheTargetAndTheTileBeyond) {
  // The building stands on the tile beyond the target, not on the target, and takes the second
  // shell's full damage.
  building({2, 2});
  actor = unit("TestMech", {2, 6});
  // The two tiles are pushed apart: firing up, the target gets 2, back toward the user, and the
  // tile beyond gets 0. The second shell hides its path, and both bounces wait until both shells
  // are listed.
  const Aim cases[] = {
      {"Ranged_BackShot", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "artillery (2,3) image=\"effects/shotup_backshot2.png\" delay=0 iDamage=1 iPush=2 sAnimation=\"explopush1_2\"\n"
       "artillery (2,2) image=\"effects/shotup_backshot1.png\" iDamage=1 iPush=0 sAnimation=\"explopush1_0\" "
       "bHidePath=true\n"
       "bounce (2,3) amount=2\n"
       "bounce (2,2) amount=2\n"},
      {"Ranged_BackShot_AB", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "artillery (2,3) image=\"effects/shotup_backshot2.png\" delay=0 iDamage=3 iPush=2 sAnimation=\"explopush2_2\"\n"
       "artillery (2,2) image=\"effects/shotup_backshot1.png\" iDamage=3 iPush=0 sAnimation=\"explopush2_0\" "
       "bHidePath=true\n"
       "bounce (2,3) amount=3\n"
       "bounce (2,2) amount=3\n"},
      // At the last tile of the line the second shell lands off the board.
      {"Ranged_BackShot_A", {2, 6}, {2, 0},
       "bounce (2,6) amount=1\n"
       "artillery (2,0) image=\"effects/shotup_backshot2.png\" delay=0 iDamage=2 iPush=2 sAnimation=\"explopush2_2\"\n"
       "artillery (2,-1) image=\"effects/shotup_backshot1.png\" iDamage=2 iPush=0 sAnimation=\"explopush2_0\" "
       "bHidePath=true\n"
       "bounce (2,0) amount=2\n"
       "bounce (2,-1) amount=2\n"},
  };
  for (const Aim& c : cases) EXPECT_EQ(fx(c.skill, c.from, c.to), c.expected) << c.skill;
}

TEST_F(RangedTest, IceFreezesTheUserBeforeTheShell) {
  actor = unit("TestMech", {2, 6});
  // Shared by both variants: the shell only freezes, so the line has no damage. The variants
  // differ solely in the line that freezes the user at (2,6), which stands between the opening
  // bounce and this text.
  const std::string shot =
      "artillery (2,3) image=\"effects/shotup_ice.png\" iFrozen=1\n"
      "bounce (2,3) amount=2\n";
  EXPECT_EQ(fx("Ranged_Ice", {2, 6}, {2, 3}), "bounce (2,6) amount=1\ndamage (2,6) iFrozen=1\n" + shot);
  EXPECT_EQ(fx("Ranged_Ice_A", {2, 6}, {2, 3}), "bounce (2,6) amount=1\n" + shot);
}

TEST_F(RangedTest, SmokeBlastPushesAlongTheLine) {
  actor = unit("TestMech", {2, 6});
  // The shell brings smoke and no damage. Only the tiles beyond and before the target are pushed,
  // away from it; the side tiles (3,3) and (1,3) must not appear.
  EXPECT_EQ(fx("Ranged_SmokeBlast", {2, 6}, {2, 3}),
            "bounce (2,6) amount=1\n"
            "artillery (2,3) image=\"effects/shotup_smokeblast_missile.png\" iSmoke=1\n"
            "damage (2,2) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (2,4) iPush=2 sAnimation=\"airpush_2\"\n"
            "bounce (2,3) amount=1\n");
  // At distance 2 the tile before the target is the user's neighbour, pushed
  // toward the user's own tile.
  EXPECT_EQ(fx("Ranged_SmokeBlast", {2, 6}, {2, 4}),
            "bounce (2,6) amount=1\n"
            "artillery (2,4) image=\"effects/shotup_smokeblast_missile.png\" iSmoke=1\n"
            "damage (2,3) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (2,5) iPush=2 sAnimation=\"airpush_2\"\n"
            "bounce (2,4) amount=1\n");
}

TEST_F(RangedTest, FireballBurnsACross) {
  // This building is one arm of the cross and burns like the empty tiles around it.
  building({3, 3});
  actor = unit("TestMech", {2, 6});
  // The centre comes first and then the four arms in direction order, each followed at once by its
  // own bounce. No tile gets a push or damage from the fire.
  const std::string blast =
      "artillery (2,3) image=\"effects/shotup_fireball.png\" iFire=1 sAnimation=\"explo_fire1\"\n"
      "bounce (2,3) amount=2\n"
      "damage (2,2) iFire=1 sAnimation=\"exploout2_0\"\n"
      "bounce (2,2) amount=2\n"
      "damage (3,3) iFire=1 sAnimation=\"exploout2_1\"\n"
      "bounce (3,3) amount=2\n"
      "damage (2,4) iFire=1 sAnimation=\"exploout2_2\"\n"
      "bounce (2,4) amount=2\n"
      "damage (1,3) iFire=1 sAnimation=\"exploout2_3\"\n"
      "bounce (1,3) amount=2\n";
  // The user takes its own damage before the shell is listed; the upgrade below removes exactly
  // that line.
  EXPECT_EQ(fx("Ranged_Fireball", {2, 6}, {2, 3}),
            "bounce (2,6) amount=1\ndamage (2,6) iDamage=1 sAnimation=\"ExploAir1\"\n" + blast);
  EXPECT_EQ(fx("Ranged_Fireball_A", {2, 6}, {2, 3}), "bounce (2,6) amount=1\n" + blast);
}

TEST_F(RangedTest, RainingVolleyRainsOnEveryTileOnTheWay) {
  actor = unit("TestMech", {2, 6});
  // Appended after the damage number of each tile on the way. It starts with a space and ends with
  // the newline, so the rows must not add either.
  const std::string rain = " sAnimation=\"ExploRaining1\" sSound=\"/weapons/raining_volley_tile\"\n";
  // The walk covers the tiles strictly between user and target, and each one gets a bounce, a
  // pause and then its damage. From (2,6) to (2,3) these are (2,5) and (2,4). The shell is listed
  // before them with delay=0, and the target's bounce comes last.
  const Aim cases[] = {
      {"Ranged_RainingVolley", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "damage (2,6) iDamage=1 sAnimation=\"ExploAir1\"\n"
       "artillery (2,3) image=\"effects/shotup_ignite_fireball.png\" delay=0 iDamage=2 sAnimation=\"ExploArt2\"\n"
       "bounce (2,5) amount=1\n"
       "delay seconds=0.1\n"
       "damage (2,5) iDamage=1" + rain +
           "bounce (2,4) amount=1\n"
           "delay seconds=0.1\n"
           "damage (2,4) iDamage=1" + rain +
           "bounce (2,3) amount=2\n"},
      // At distance 2 exactly one line tile.
      {"Ranged_RainingVolley_B", {2, 6}, {2, 4},
       "bounce (2,6) amount=1\n"
       "damage (2,6) iDamage=2 sAnimation=\"ExploAir1\"\n"
       "artillery (2,4) image=\"effects/shotup_ignite_fireball.png\" delay=0 iDamage=3 sAnimation=\"ExploArt2\"\n"
       "bounce (2,5) amount=1\n"
       "delay seconds=0.1\n"
       "damage (2,5) iDamage=2" + rain +
           "bounce (2,4) amount=2\n"},
  };
  for (const Aim& c : cases) EXPECT_EQ(fx(c.skill, c.from, c.to), c.expected) << c.skill;
}

TEST_F(RangedTest, RainingVolleySparesBuildingsButKeepsTheirPause) {
  // One building stands on the way and the other on the target, because the two places are spared
  // differently.
  building({2, 5});
  building({2, 4});
  actor = unit("TestMech", {2, 6});
  const std::string head = "bounce (2,6) amount=1\ndamage (2,6) iDamage=1 sAnimation=\"ExploAir1\"\n";
  // The sparing variant marks the target with DAMAGE_ZERO but leaves out the damage line of (2,5)
  // altogether. The bounce and the pause on that tile remain, so the rhythm of the volley does not
  // depend on what stands there.
  EXPECT_EQ(fx("Ranged_RainingVolley_A", {2, 6}, {2, 4}),
            head +
                "artillery (2,4) image=\"effects/shotup_ignite_fireball.png\" delay=0 iDamage=DAMAGE_ZERO "
                "sAnimation=\"ExploArt2\"\n"
                "bounce (2,5) amount=1\n"
                "delay seconds=0.1\n"
                "bounce (2,4) amount=2\n");
  // The control on the same board: the base weapon damages both buildings, 2 on the target and 1
  // on the way.
  EXPECT_EQ(fx("Ranged_RainingVolley", {2, 6}, {2, 4}),
            head +
                "artillery (2,4) image=\"effects/shotup_ignite_fireball.png\" delay=0 iDamage=2 "
                "sAnimation=\"ExploArt2\"\n"
                "bounce (2,5) amount=1\n"
                "delay seconds=0.1\n"
                "damage (2,5) iDamage=1 sAnimation=\"ExploRaining1\" sSound=\"/weapons/raining_volley_tile\"\n"
                "bounce (2,4) amount=2\n");
}

TEST_F(RangedTest, RainingVolleyOffTheLinesStopsAtTheEdge) {
  // (5,3) lies on no line from (2,6); the walk heads right and ends at the
  // board's edge instead of running on.
  actor = unit("TestMech", {2, 6});
  const std::string got = fx("Ranged_RainingVolley", {2, 6}, {5, 3});
  // Going right along row 6, the walk can never meet a target in row 3, so only the edge can stop
  // it. Every tile from x 3 to 7 must bounce.
  for (int x = 3; x <= 7; ++x)
    EXPECT_NE(got.find("bounce (" + std::to_string(x) + ",6) amount=1\n"), std::string::npos) << x << "\n" << got;
  // The first tile past the edge must not be named, which proves that the walk stops there and not
  // one step later.
  EXPECT_EQ(got.find("(8,6)"), std::string::npos) << got;
}

TEST_F(RangedTest, WideShotHitsTheTargetAndItsFourNeighbours) {
  // A building among the neighbours, which must get the same shell as the empty tiles since the
  // expected text makes no exception for it.
  building({3, 3});
  actor = unit("TestMech", {2, 6});
  const char* const kShell = "image=\"effects/shot_artimech.png\"";
  // Builds the expected text from the damage and bounce values. All five shells have delay=0, so a
  // single pause of 0.7 follows them, and the bounces come after that pause in the same order.
  // Only the centre shell shows its path.
  auto shots = [&](int damage, int bounce) {
    const std::string d = " iDamage=" + std::to_string(damage), b = " amount=" + std::to_string(bounce) + "\n";
    std::string s = "bounce (2,6) amount=1\n";
    s += "artillery (2,3) " + std::string(kShell) + " delay=0" + d + "\n";
    for (const char* tile : {"(2,2)", "(3,3)", "(2,4)", "(1,3)"})
      s += "artillery " + std::string(tile) + " " + kShell + " delay=0" + d + " bHidePath=true\n";
    s += "delay seconds=0.7\n";
    for (const char* tile : {"(2,3)", "(2,2)", "(3,3)", "(2,4)", "(1,3)"}) s += "bounce " + std::string(tile) + b;
    return s;
  };
  EXPECT_EQ(fx("Ranged_Wide", {2, 6}, {2, 3}), shots(2, 2));
  // This upgrade changes only the number of uses, so the effect must match the base weapon
  // exactly.
  EXPECT_EQ(fx("Ranged_Wide_A", {2, 6}, {2, 3}), shots(2, 2));
  EXPECT_EQ(fx("Ranged_Wide_AB", {2, 6}, {2, 3}), shots(3, 3));
}

TEST_F(RangedTest, DualLeavesTheTargetAndHitsBothSides) {
  // An enemy on the target as well as on both sides: the target must come through without a damage
  // line although it is occupied.
  unit("TestVek", {2, 3});
  unit("TestVek", {1, 3});
  unit("TestVek", {3, 3});
  actor = unit("TestMech", {2, 6});
  // The two side shells carry only the animation, and their damage follows as separate lines.
  // Between them stands a shell at the target itself with no image; it is the only one without
  // delay=0. The order must hold, or the damage would be listed before that last shell. Both side
  // tiles are pushed along the shot.
  const Aim cases[] = {
      {"Ranged_Dual", {2, 6}, {2, 3},
       "bounce (2,6) amount=1\n"
       "artillery (3,3) image=\"effects/shotup_guided_missile.png\" delay=0 sAnimation=\"explopush1_0\" bHide=true\n"
       "artillery (1,3) image=\"effects/shotup_guided_missile.png\" delay=0 sAnimation=\"explopush1_0\" bHide=true\n"
       "artillery (2,3) image=\"\"\n"
       "damage (3,3) iDamage=3 iPush=0\n"
       "damage (1,3) iDamage=3 iPush=0\n"
       "bounce (3,3) amount=2\n"
       "bounce (1,3) amount=2\n"},
      // Aimed right: the clockwise side is below the target.
      {"Ranged_Dual_B", {1, 3}, {4, 3},
       "bounce (1,3) amount=1\n"
       "artillery (4,4) image=\"effects/shotup_guided_missile.png\" delay=0 sAnimation=\"explopush2_1\" bHide=true\n"
       "artillery (4,2) image=\"effects/shotup_guided_missile.png\" delay=0 sAnimation=\"explopush2_1\" bHide=true\n"
       "artillery (4,3) image=\"\"\n"
       "damage (4,4) iDamage=4 iPush=1\n"
       "damage (4,2) iDamage=4 iPush=1\n"
       "bounce (4,4) amount=3\n"
       "bounce (4,2) amount=3\n"},
  };
  for (const Aim& c : cases) EXPECT_EQ(fx(c.skill, c.from, c.to), c.expected) << c.skill;
}

TEST_F(RangedTest, LimitedUses) {
  struct Case {
    const char* name;
    int uses;
  };
  // The first upgrade adds the second use, so _A and _AB have 2 while the damage upgrade _B alone
  // stays at 1.
  const Case cases[] = {{"Ranged_Wide", 1}, {"Ranged_Wide_A", 2}, {"Ranged_Wide_B", 1}, {"Ranged_Wide_AB", 2},
                        {"Ranged_Dual", 1}, {"Ranged_Dual_A", 2}, {"Ranged_Dual_B", 1}, {"Ranged_Dual_AB", 2}};
  for (const Case& c : cases) EXPECT_EQ(get(c.name, "GetLimited"), Value(c.uses)) << c.name;
}

TEST_F(RangedTest, ATargetOnTheUsersOwnTileGivesNoEffect) {
  actor = unit("TestMech", {2, 6});
  // A variant's line names the weapon whose hook it runs.
  for (std::string name : {"Ranged_Rockthrow", "Ranged_Dual", "Ranged_RainingVolley", "Ranged_ScatterShot"}) {
    for (const std::string& record : {name, name + "_AB"}) {
      // Ranged_Rockthrow has a single upgrade and therefore no _AB record, so that pair is
      // skipped.
      if (!w.global_table(record)) continue;
      // Needed because a weapon and its variant log the same line. Without it, the message left by
      // the base would satisfy the check for the _AB record even if that record logged nothing.
      w.clear_log();
      EXPECT_EQ(fx(record, {2, 6}, {2, 6}), "") << record;
      EXPECT_TRUE(logged(name + ":GetSkillEffect: Point(2,6) gives no direction")) << record;
    }
  }
}

}  // namespace
}  // namespace rules::testing
