// The edition's passives and Prime weapons: records, areas, the two-click
// hooks, effects through the canonical dump, and attacks played on the
// stand-in board.
#include <string>
#include <vector>

#include "tests/scripts/vn_weapons_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Compares the effects that the passives and Prime weapons build with exact dump text, then plays
// some of them and looks at the units and tiles left behind. The base fixture puts the acting mech
// at (3,3), and the hooks get their click points separately, so tests that play from another start
// tile move the mech there first. Units and terrain have to be on the board before a hook is
// called, because areas, damage and predicted kills depend on them. Directions in the dumps run 0
// up, 1 right, 2 down, 3 left, with y growing downwards.
class VnPrimeTest : public EditionWeaponTest {};

// The strings serve as record names, as the expected result of GetPassive and as the stems of the
// icon paths, so an entry must match the record's global name exactly.
const char* const kPassives[] = {"Passive_HealingSmoke", "Passive_FireBoost", "Passive_PlayerTurnShield",
                                 "Passive_VoidShock"};

// ---- Records ---------------------------------------------------------------------

TEST_F(VnPrimeTest, PrimeWeaponsHaveTheEditionFormAndVariantsComeFromTheWeapon) {
  // The helper tries four suffixes on each name, so these seven weapons stand for 28 records. It
  // also requires a variant's base to be the plain weapon, so an _AB record that derived from _A
  // would fail.
  expect_edition_form({"Prime_Flamespreader", "Prime_WayTooBig", "Prime_PrismLaser", "Prime_TC_Punt",
                       "Prime_TC_BendBeam", "Prime_TC_Feint", "Prime_KO_Crack"},
                      "Prime");
}

TEST_F(VnPrimeTest, PassivesAreTheirOwnIdsWithoutClassOrUpgrades) {
  for (const char* name : kPassives) {
    // Compares table addresses, so a passive has to derive directly from PassiveSkill; one built
    // on top of another passive would fail.
    EXPECT_EQ(record(name).base(), w.global_table("PassiveSkill")) << name;
    EXPECT_EQ(call(name, "GetPassive"), Value(name));
    EXPECT_EQ(call(name, "GetClass"), Value(""));
    EXPECT_EQ(call(name, "GetUpgrades"), Value(0));
    EXPECT_EQ(call(name, "GetIcon"), Value("varnel/weapons/" + std::string(name) + ".png"));
  }
  EXPECT_EQ(call("Passive_VoidShock", "GetPowerCost"), Value(2));
  EXPECT_EQ(call("Passive_HealingSmoke", "GetPowerCost"), Value(0));
  EXPECT_EQ(call("Passive_FireBoost", "GetTipData", {Value(0)}).table()->length(), 3);
}

// An _AB record derives from the plain weapon and gets nothing from _A or _B, so it has to carry
// both upgrades' values itself. Prime_Flamespreader_AB, for example, needs PathSize 4 as well as
// Fire 1.
TEST_F(VnPrimeTest, FieldsOfTheWeaponsAndVariants) {
  struct Case {
    const char* record;
    const char* field;
    // Holding the expectation as a script value lets one table mix numbers, booleans and text.
    Value expected;
  };
  const Case cases[] = {
      {"Prime_Flamespreader", "PathSize", Value(2)},
      {"Prime_Flamespreader_A", "PathSize", Value(4)},
      {"Prime_Flamespreader_B", "Fire", Value(1)},
      {"Prime_Flamespreader_AB", "PathSize", Value(4)},
      {"Prime_Flamespreader_AB", "Fire", Value(1)},
      {"Prime_WayTooBig", "SelfDamage", Value(2)},
      {"Prime_WayTooBig_A", "SelfDamage", Value(1)},
      {"Prime_WayTooBig_B", "SelfDamage", Value(1)},
      {"Prime_WayTooBig_AB", "SelfDamage", Value(0)},
      {"Prime_WayTooBig", "Range", Value(RANGE_PROJECTILE)},
      {"Prime_WayTooBig", "ZoneTargeting", Value(host::ZONE_DIR)},
      {"Prime_PrismLaser", "MaxDamage", Value(3)},
      {"Prime_PrismLaser_B", "MaxDamage", Value(7)},
      {"Prime_PrismLaser_A", "FriendlyDamage", Value(false)},
      {"Prime_PrismLaser_AB", "FriendlyDamage", Value(false)},
      {"Prime_PrismLaser", "LaserArt", Value("effects/laser2")},
      {"Prime_TC_Punt", "TwoClick", Value(true)},
      {"Prime_TC_Punt_A", "Range", Value(4)},
      {"Prime_TC_Punt_AB", "Damage", Value(3)},
      {"Prime_TC_BendBeam", "PowerCost", Value(1)},
      {"Prime_TC_BendBeam_B", "Damage", Value(5)},
      {"Prime_TC_BendBeam_AB", "FriendlyDamage", Value(false)},
      {"Prime_TC_Feint", "Range", Value(2)},
      {"Prime_TC_Feint_AB", "Range", Value(4)},
      {"Prime_TC_Feint_B", "Damage", Value(4)},
      {"Prime_KO_Crack", "Limited", Value(1)},
      {"Prime_KO_Crack_A", "Damage", Value(4)},
      {"Prime_KO_Crack_AB", "Limited", Value(2)},
      {"Prime_KO_Crack_B", "OnKill", Value("Prime_KO_Crack_OnKill")},
  };
  // A mismatch does not end the loop, so the message names the record and field to tell the
  // failing rows apart.
  for (const Case& c : cases) EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;
  EXPECT_EQ(call("Prime_TC_Feint", "GetUpgradeCost", {Value(1)}), Value(3));
  EXPECT_EQ(call("Prime_KO_Crack", "GetTipString", {Value("CustomEnemy")}), Value("Firefly1"));
  EXPECT_EQ(call("Prime_TC_BendBeam_A", "GetTipData", {Value(0)}).table()->length(), 7);
  // No unit is placed in this test, so the exception hook has to answer false for a first click on
  // a neighbouring tile even when that tile is empty.
  for (const char* two : {"Prime_TC_Punt", "Prime_TC_BendBeam", "Prime_TC_Feint"}) {
    EXPECT_EQ(call(two, "GetTwoClick"), Value(true)) << two;
    EXPECT_EQ(call(two, "GetTwoClickError"), Value("")) << two;
    EXPECT_FALSE(exception(two, {3, 3}, {3, 2})) << two;
  }
}

// ---- Passive demos ------------------------------------------------------------------

TEST_F(VnPrimeTest, PassiveDemosHideWhatTheAimingPreviewLeavesOut) {
  stand({2, 3});
  // The mech hurts itself for 2 before it walks. The damage and the move are hidden while the
  // delay between them is not; the fire demo below is the same sequence without the damage.
  EXPECT_EQ(fx("Passive_HealingSmoke", {2, 3}, {2, 1}),
            "damage (2,3) iDamage=2 bHide=true\n"
            "delay seconds=1\n"
            "move (2,1) path=(2,3),(2,2),(2,1) delay=FULL_DELAY bHide=true\n");
  EXPECT_EQ(fx("Passive_FireBoost", {2, 3}, {2, 1}),
            "delay seconds=1\n"
            "move (2,1) path=(2,3),(2,2),(2,1) delay=FULL_DELAY bHide=true\n");
  // The blow starts at (2,1), not at the mech on (2,3). Going from (2,1) to (2,2) is direction 2,
  // so the push is 2, towards the mech.
  EXPECT_EQ(fx("Passive_PlayerTurnShield", {2, 3}, {2, 2}),
            "delay seconds=1\n"
            "melee (2,2) start=(2,1) iDamage=1 iPush=2 bHide=true\n");
  // The blow starts on the second point, (2,2), and the bolt then strikes that same tile. Only the
  // bolt is hidden, so the melee hit stays in the preview.
  EXPECT_EQ(fx("Passive_VoidShock", {1, 1}, {2, 2}),
            "melee (1,2) start=(2,2) iDamage=1\n"
            "damage (2,2) iDamage=1 sAnimation=\"LightningBolt_Animated\" bHide=true\n"
            "script text=\"Board:AddAlert(Point(2,2), \\\"Passive_VoidShock_Name\\\")\"\n");
}

// ---- Flame line -----------------------------------------------------------------------

TEST_F(VnPrimeTest, FlameLineFromBesideTheEdgeReachesOneTileThatWay) {
  stand({3, 1});
  const std::vector<Point> area = targets("Prime_Flamespreader", {3, 1});
  // The comparison covers order too: up, right, down, left, with the nearest tile first in each
  // direction. From y=1 only (3,0) lies upwards, so that arm has one tile although PathSize is 2.
  EXPECT_EQ(area, (std::vector<Point>{{3, 0}, {4, 1}, {5, 1}, {3, 2}, {3, 3}, {2, 1}, {1, 1}}));
  EXPECT_EQ(targets("Prime_Flamespreader_A", {3, 1}).size(), 12u);  // 1 up, 4 right, 4 down, 3 left
  // The animation name joins the length of the line and its direction, so one tile upwards gives
  // flamethrower1_0. The tiles on both sides of the end get a push away from the line, 1 to the
  // right and 3 to the left, and no damage.
  EXPECT_EQ(fx("Prime_Flamespreader", {3, 1}, {3, 0}),
            "damage (3,0) iDamage=1 sAnimation=\"flamethrower1_0\"\n"
            "damage (4,0) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (2,0) iPush=3 sAnimation=\"airpush_3\"\n"
            "bounce (3,0) amount=2\n");
}

TEST_F(VnPrimeTest, FlameLineHitsEveryTileAndTheFireVariantsBurnEmptyOnes) {
  const std::string fx_b = fx("Prime_Flamespreader_B", {3, 3}, {3, 1});
  EXPECT_TRUE(has_line(fx_b, {"damage (3,2) iDamage=1 iFire=1"}));
  EXPECT_TRUE(has_line(fx_b, {"damage (3,1) iDamage=1 iFire=1 sAnimation=\"flamethrower2_0\""}));
  EXPECT_FALSE(has_line(fx("Prime_Flamespreader_A", {3, 3}, {3, 1}), {"iFire"}));

  // The two units stand beside different tiles of the line, (3,1) and (3,2), so this shows that
  // the sideways push happens along the line and not just at its end.
  auto* left = unit("TestVek", {2, 1});
  auto* right = unit("TestVek", {4, 2});
  fire("Prime_Flamespreader_B", {3, 3}, {3, 1});
  EXPECT_TRUE(board().IsFire({3, 2}));
  EXPECT_TRUE(board().IsFire({3, 1}));
  EXPECT_EQ(left->space, Point(1, 1));  // pushed outward from the line
  EXPECT_EQ(right->space, Point(5, 2));
}

// ---- Big missile ----------------------------------------------------------------------

TEST_F(VnPrimeTest, BigMissileAlongAnEmptyLineHitsTheLastTileAndBlastsPastTheEdge) {
  // With nothing in the way the missile lands on (3,0), the edge tile. Behind it come a row of
  // three tiles for 2 damage and a row of five for 1, listed even though y is -1 and -2, so the
  // effect does not clip the blast to the board. The recoil is the opposite of the shot: fired in
  // direction 0, the mech is pushed in direction 2.
  const std::string dump = fx("Prime_WayTooBig", {3, 3}, {3, 2});
  EXPECT_EQ(dump,
            "damage (3,3) iDamage=2 iPush=2 sAnimation=\"explopush2_2\"\n"
            "projectile (3,0) image=\"varnel/effects/shot_bigone\" iDamage=3 sAnimation=\"explopush2_0\"\n"
            "damage (4,-1) iDamage=2 sAnimation=\"ExploAir2\"\n"
            "damage (3,-1) iDamage=2 sAnimation=\"ExploAir2\"\n"
            "damage (2,-1) iDamage=2 sAnimation=\"ExploAir2\"\n"
            "damage (5,-2) iDamage=1 sAnimation=\"ExploAir1\"\n"
            "damage (4,-2) iDamage=1 sAnimation=\"ExploAir1\"\n"
            "damage (3,-2) iDamage=1 sAnimation=\"ExploAir1\"\n"
            "damage (2,-2) iDamage=1 sAnimation=\"ExploAir1\"\n"
            "damage (1,-2) iDamage=1 sAnimation=\"ExploAir1\"\n");
}

TEST_F(VnPrimeTest, BigMissileConeAndRecoilPlayed) {
  // The shot goes down the column. Health of 5 leaves the target at 2 after the direct hit of 3,
  // (2,6) lies in the three-wide row for 2 damage, and (5,7) is the outermost tile of the
  // five-wide row for 1.
  auto* target = unit("TestVek", {3, 5});
  target->health = target->max_health = 5;
  auto* near = unit("TestVek", {2, 6});
  auto* far = unit("TestVek", {5, 7});
  // SelfDamage is 0 on this variant, and the dump then has no iDamage between the tile and iPush.
  // The pattern spans that gap, so a self-hit would break the match.
  EXPECT_TRUE(has_line(fx("Prime_WayTooBig_AB", {3, 3}, {3, 5}), {"damage (3,3) iPush=0 sAnimation=\"explopush2_0\""}));
  fire("Prime_WayTooBig_AB", {3, 3}, {3, 5});
  EXPECT_EQ(actor->space, Point(3, 2));  // pushed back without damage
  EXPECT_EQ(actor->health, actor->max_health);
  EXPECT_EQ(target->health, 2);
  EXPECT_EQ(near->health, near->max_health - 2);
  EXPECT_EQ(far->health, far->max_health - 1);
}

// ---- Prism beam ------------------------------------------------------------------------

TEST_F(VnPrimeTest, PrismBeamGrowsWithEveryUnitAndSparesAlliesWhenAsked) {
  unit("TestVek", {3, 2});
  unit("TestMech", {3, 1});
  unit("TestVek", {3, 0});
  // Damage climbs by one per unit passed. The mech at (3,1) takes DAMAGE_ZERO but still counts, so
  // the unit behind it takes 3 rather than 2. The last tile's hit travels on the projectile entry
  // instead of a damage entry.
  EXPECT_EQ(fx("Prime_PrismLaser_A", {3, 3}, {3, 2}),
            "bounce (3,3) amount=2\n"
            "bounce (3,2) amount=2\n"
            "damage (3,2) iDamage=1 sAnimation=\"laser2_hit_a1\"\n"
            "bounce (3,1) amount=2\n"
            "damage (3,1) iDamage=DAMAGE_ZERO sAnimation=\"laser2_hit_a2\"\n"
            "bounce (3,0) amount=2\n"
            "projectile (3,0) start=(3,3) image=\"effects/laser2\" delay=FULL_DELAY iDamage=3 "
            "sAnimation=\"laser2_hit_a3\"\n");
}

TEST_F(VnPrimeTest, PrismBeamThroughSevenUnitsCountsToSevenAndNamesAtMostFive) {
  stand({0, 3});
  // Seven units fill the row up to the edge, and 9 health is more than the largest hit of 7.
  for (int x = 1; x <= 7; ++x) unit("TestVek", {x, 3})->health = 9;
  const std::string dump = fx("Prime_PrismLaser_B", {0, 3}, {1, 3});
  // Damage and art part ways after the fifth unit: x=6 expects iDamage=6 with laser2_hit_a5. The
  // space after the number keeps a 1 from matching the start of a longer number. The unit at x=7
  // is checked on its own because its hit is the projectile entry.
  for (int x = 1; x <= 6; ++x)
    EXPECT_TRUE(has_line(dump, {"damage (" + std::to_string(x) + ",3) iDamage=" + std::to_string(x) + " ",
                                "laser2_hit_a" + std::to_string(std::min(5, x)) + "\""}))
        << x;
  EXPECT_TRUE(has_line(dump, {"projectile (7,3) start=(0,3)", "iDamage=7", "laser2_hit_a5\""}));
}

TEST_F(VnPrimeTest, PrismBeamEndsOnAMountain) {
  mountain({3, 1});
  const std::string dump = fx("Prime_PrismLaser", {3, 3}, {3, 2});
  // The empty tile at (3,2) adds nothing to the damage, so the mountain takes the starting value
  // of 1.
  EXPECT_TRUE(has_line(dump, {"projectile (3,1) start=(3,3)", "iDamage=1", "laser2_hit_a1"}));
  EXPECT_FALSE(has_line(dump, {"(3,0)"}));
}

// ---- Punt ---------------------------------------------------------------------------------

TEST_F(VnPrimeTest, PuntTwoClicksThrowTheNeighbourOverAMountain) {
  auto* vek = unit("TestVek", {3, 2});
  mountain({3, 1});
  // All four neighbours are offered for the first click, although only (3,2) holds a unit; whether
  // a throw is possible shows up later, in the preview marks and the second area.
  EXPECT_EQ(targets("Prime_TC_Punt", {3, 3}), (std::vector<Point>{{3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  EXPECT_EQ(fx("Prime_TC_Punt", {3, 3}, {3, 2}),
            "damage (3,1) sImageMark=\"varnel/combat/icons/icon_throwblocked_glow.png\"\n"
            "melee (3,2) start=(3,3) sImageMark=\"varnel/combat/throw_0.png\"\n");
  // The mountain's tile is no landing, and (3,0) is the last tile upwards, so a single choice
  // remains.
  EXPECT_EQ(second_area("Prime_TC_Punt", {3, 3}, {3, 2}), (std::vector<Point>{{3, 0}}));
  EXPECT_EQ(second_zone("Prime_TC_Punt", {3, 3}, {3, 2}, {3, 0}), (std::vector<Point>{{3, 0}}));
  // The leap has only its start and end points and so passes over the mountain. Its full delay
  // comes before the damage on (3,0), so the unit has arrived when the hit lands there.
  EXPECT_EQ(final_fx("Prime_TC_Punt", {3, 3}, {3, 2}, {3, 0}),
            "melee (3,2) start=(3,3) sImageMark=\"varnel/combat/throw_0.png\"\n"
            "bounce (3,3) amount=3\n"
            "bounce (3,2) amount=-4\n"
            "leap (3,0) path=(3,2),(3,0) delay=FULL_DELAY\n"
            "damage (3,0) iDamage=1\n"
            "burst (3,0) name=\"Emitter_Crack_Start2\" dir=4\n"
            "bounce (3,0) amount=4\n");
  fire_final("Prime_TC_Punt", {3, 3}, {3, 2}, {3, 0});
  EXPECT_EQ(vek->space, Point(3, 0));
  EXPECT_EQ(vek->health, vek->max_health - 1);
}

TEST_F(VnPrimeTest, PuntRefusesWhatItCannotThrow) {
  struct Case {
    const char* what;
    bool guarding;
    bool blocked;
    bool unit;
  };
  // The cases share one board and their order matters. The mountain and the unit placed for the
  // second case are still there in the third, which shows that the blocked mark is left out when
  // there is no unit to throw, even with the landings blocked.
  for (const Case& c : {Case{"guarding unit", true, false, true}, Case{"landings blocked", false, true, true},
                        Case{"no unit", false, false, false}}) {
    SCOPED_TRACE(c.what);
    auto* vek = c.unit ? unit("TestVek", {4, 3}) : nullptr;
    if (vek) vek->pushable = !c.guarding;
    if (c.blocked) {
      // These fill both landings of the base weapon. (7,3) stays free, so the empty second area
      // below also shows that the throw reaches no further than (6,3).
      mountain({5, 3});
      unit("TestVek", {6, 3});
    }
    const std::string dump = fx("Prime_TC_Punt", {3, 3}, {4, 3});
    EXPECT_TRUE(has_line(dump, {"damage (4,3) sImageMark=\"varnel/combat/throw_1_off.png\""})) << dump;
    EXPECT_EQ(has_line(dump, {"icon_throwblocked_glow"}), c.blocked) << dump;
    EXPECT_TRUE(second_area("Prime_TC_Punt", {3, 3}, {4, 3}).empty());
    // Frees (4,3) for the next case, which places its own unit there or needs the tile empty.
    if (vek) board().remove_unit(vek->id);
  }
}

// ---- Bending beam -----------------------------------------------------------------------------

TEST_F(VnPrimeTest, BendBeamFirstLegEndsOnTheClickAndTheSecondArmsTurnAtRightAngles) {
  building({3, 1});
  // The beam loses one damage per tile: 3 on (3,2), then 2 on the clicked tile, where the first
  // leg ends.
  EXPECT_EQ(fx("Prime_TC_BendBeam", {3, 3}, {3, 1}),
            "damage (3,2) iDamage=3\n"
            "projectile (3,1) start=(3,3) image=\"effects/laserbend\" delay=FULL_DELAY iDamage=2\n");
  // From the building: left and right to the edge; nothing back down or on up.
  EXPECT_EQ(second_area("Prime_TC_BendBeam", {3, 3}, {3, 1}),
            (std::vector<Point>{{4, 1}, {5, 1}, {6, 1}, {7, 1}, {2, 1}, {1, 1}, {0, 1}}));
  // The second click only picks the direction: the leg runs past (5,1) to the edge at (7,1). The
  // damage goes on from the first leg's 2, drops to 1 and stays there.
  EXPECT_EQ(final_fx("Prime_TC_BendBeam", {3, 3}, {3, 1}, {5, 1}),
            "damage (3,2) iDamage=3\n"
            "projectile (3,1) start=(3,3) image=\"effects/laserbend\" delay=FULL_DELAY iDamage=2\n"
            "damage (4,1) iDamage=1\n"
            "damage (5,1) iDamage=1\n"
            "damage (6,1) iDamage=1\n"
            "projectile (7,1) start=(3,1) image=\"effects/laserbend\" delay=FULL_DELAY iDamage=1\n"
            "bounce (3,3) amount=2\n"
            "bounce (3,1) amount=1\n");
}

TEST_F(VnPrimeTest, BendBeamFirstClicksRunToTheFirstBuildingOrMountain) {
  building({3, 1});
  mountain({5, 3});
  unit("TestVek", {3, 5});
  // The building at (3,1) and the mountain at (5,3) end their arms but can be clicked themselves.
  // The unit at (3,5) does not stop its arm, which runs on to (3,7).
  EXPECT_EQ(targets("Prime_TC_BendBeam", {3, 3}),
            (std::vector<Point>{{3, 2}, {3, 1}, {4, 3}, {5, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {2, 3}, {1, 3}, {0, 3}}));
}

// Starting at 5, the five tiles of the first leg take 5, 4, 3, 2 and 1. The second leg has to hold
// at 1 instead of falling to 0.
TEST_F(VnPrimeTest, BendBeamSecondLegStartsAtOneAfterALongFirstLeg) {
  stand({0, 6});
  const std::string dump = final_fx("Prime_TC_BendBeam_B", {0, 6}, {5, 6}, {5, 4});
  EXPECT_TRUE(has_line(dump, {"damage (1,6) iDamage=5"}));
  EXPECT_TRUE(has_line(dump, {"projectile (5,6) start=(0,6)", "iDamage=1"}));
  EXPECT_TRUE(has_line(dump, {"damage (5,5) iDamage=1"}));
  EXPECT_TRUE(has_line(dump, {"projectile (5,0) start=(5,6)", "iDamage=1"}));
  // Records are shared between calls, so the falling damage must be counted outside the record;
  // lowering its Damage field would weaken later shots.
  EXPECT_EQ(record("Prime_TC_BendBeam_B").get("Damage"), Value(5));
}

TEST_F(VnPrimeTest, BendBeamPlayedHurtsBothLegsAndSparesAlliesWhenAsked) {
  auto* first = unit("TestVek", {3, 2});
  auto* ally = unit("TestMech", {4, 1});
  auto* second = unit("TestVek", {5, 1});
  // With 5 health both survive, so the exact loss on each leg can be read: 3 next to the mech, and
  // 1 for the unit behind the ally.
  first->health = second->health = 5;
  fire_final("Prime_TC_BendBeam_A", {3, 3}, {3, 1}, {4, 1});
  EXPECT_EQ(first->health, 2);
  EXPECT_EQ(ally->health, ally->max_health);
  EXPECT_EQ(second->health, 4);
}

// ---- Feint ----------------------------------------------------------------------------------------

TEST_F(VnPrimeTest, FeintLeapsOverBlockersAndStrikesANeighbourOfTheLanding) {
  mountain({3, 2});
  unit("TestVek", {4, 3});
  // The mountain and the unit are left out as landings but do not end their lines, so (3,1) and
  // (5,3) remain within the range of 2.
  EXPECT_EQ(targets("Prime_TC_Feint", {3, 3}), (std::vector<Point>{{3, 1}, {5, 3}, {3, 4}, {3, 5}, {2, 3}, {1, 3}}));
  EXPECT_EQ(fx("Prime_TC_Feint", {3, 3}, {3, 1}), "damage (3,1)\n");
  // The strike may go to an occupied neighbour, so the mountain at (3,2) is offered. In the corner
  // case below, the tile the leap started from is offered as well, and the one off the board is
  // dropped.
  EXPECT_EQ(second_area("Prime_TC_Feint", {3, 3}, {3, 1}), (std::vector<Point>{{3, 0}, {4, 1}, {3, 2}, {2, 1}}));
  EXPECT_EQ(second_area("Prime_TC_Feint", {0, 0}, {0, 1}), (std::vector<Point>{{0, 0}, {1, 1}, {0, 2}}));
}

TEST_F(VnPrimeTest, FeintStrikingTheTileItLeftHitsAnEmptyTile) {
  stand({3, 3});
  auto* vek = unit("TestVek", {4, 2});
  // The leap and its full delay come before the damage on (3,3). In the other order the mech would
  // still be standing on that tile and would hit itself.
  EXPECT_EQ(final_fx("Prime_TC_Feint", {3, 3}, {3, 2}, {3, 3}),
            "bounce (3,3) amount=5\n"
            "leap (3,2) path=(3,3),(3,2) delay=FULL_DELAY\n"
            "bounce (3,2) amount=3\n"
            "burst (3,2) name=\"Emitter_Crack_Start2\" dir=4\n"
            "damage (3,3) iDamage=2 iPush=2 sAnimation=\"explosmash_2\"\n");
  fire_final("Prime_TC_Feint", {3, 3}, {3, 2}, {3, 3});
  EXPECT_EQ(actor->space, Point(3, 2));
  EXPECT_EQ(actor->health, actor->max_health);
  // These shots build on each other: the mech stands on (3,2) after the first and on (3,1) after
  // this one, so the start points have to follow it.
  fire_final("Prime_TC_Feint", {3, 2}, {3, 1}, {4, 1});
  EXPECT_EQ(vek->health, vek->max_health);  // a miss: it stood beside the strike
  fire_final("Prime_TC_Feint_B", {3, 1}, {4, 1}, {4, 2});
  EXPECT_TRUE(vek->dead);
}

// ---- Cracking fist --------------------------------------------------------------------------------

TEST_F(VnPrimeTest, CrackingFistOnASurvivorIsOneHit) {
  // 5 health outlasts the 3 damage, so the dump has no iCrack, no bKO_Effect and no line of cracks
  // behind the target.
  unit("TestVek", {3, 2})->health = 5;
  EXPECT_EQ(fx("Prime_KO_Crack", {3, 3}, {3, 2}),
            "damage (3,2) sSound=\"/weapons/mercury_fist\"\n"
            "damage (3,2) iDamage=3 sAnimation=\"explosmash_0\"\n"
            "bounce (3,2) amount=3\n");
}

TEST_F(VnPrimeTest, CrackingFistKillCracksOnPastABuildingAndThePredictedKillPlays) {
  stand({3, 6});
  auto* vek = unit("TestVek", {3, 5});
  building({3, 3});
  const std::string dump = fx("Prime_KO_Crack", {3, 6}, {3, 5});
  // From the killed unit's tile the crack moves one tile per 0.2 seconds, and the bounce deepens
  // by 3 each time, from -5 at (3,4) to -20 at (3,-1), one tile past the edge. The building's tile
  // keeps its bounce and burst but gets no iCrack, and the line goes on behind it.
  EXPECT_EQ(dump,
            "damage (3,5) sSound=\"/weapons/mercury_fist\"\n"
            "damage (3,5) iDamage=3 iCrack=1 sAnimation=\"explosmash_0\" bKO_Effect=true\n"
            "bounce (3,5) amount=4\n"
            "delay seconds=0.2\nbounce (3,4) amount=-5\ndamage (3,4) iCrack=1\nburst (3,4) "
            "name=\"Emitter_Crack_Start2\" dir=4\n"
            "delay seconds=0.2\nbounce (3,3) amount=-8\nburst (3,3) name=\"Emitter_Crack_Start2\" dir=4\n"
            "delay seconds=0.2\nbounce (3,2) amount=-11\ndamage (3,2) iCrack=1\nburst (3,2) "
            "name=\"Emitter_Crack_Start2\" dir=4\n"
            "delay seconds=0.2\nbounce (3,1) amount=-14\ndamage (3,1) iCrack=1\nburst (3,1) "
            "name=\"Emitter_Crack_Start2\" dir=4\n"
            "delay seconds=0.2\nbounce (3,0) amount=-17\ndamage (3,0) iCrack=1\nburst (3,0) "
            "name=\"Emitter_Crack_Start2\" dir=4\n"
            "delay seconds=0.2\nbounce (3,-1) amount=-20\ndamage (3,-1) iCrack=1\n"
            "burst (3,-1) name=\"Emitter_Crack_Start2\" dir=4\n");
  // The predicted kill is a kill when the effect plays, and the crack runs on.
  fire("Prime_KO_Crack", {3, 6}, {3, 5});
  EXPECT_TRUE(vek->dead);
  EXPECT_TRUE(board().IsCracked({3, 5}));
  EXPECT_TRUE(board().IsCracked({3, 4}));
  EXPECT_FALSE(board().IsCracked({3, 3}));
  EXPECT_TRUE(board().IsCracked({3, 0}));
}

TEST_F(VnPrimeTest, ACrackedTileOpensWhenNextDamaged) {
  stand({3, 6});
  unit("TestVek", {3, 5});
  fire("Prime_KO_Crack", {3, 6}, {3, 5});
  // Stops the test here if the first attack left no crack, since the hole checked below depends on
  // it.
  ASSERT_TRUE(board().IsCracked({3, 4}));
  // Placed after the crack was played, so that only the flame hits this unit.
  auto* walker = unit("TestVek", {3, 4});
  // The next hit on the tile breaks it: a hole, and a unit that does not fly falls.
  fire("Prime_Flamespreader", {3, 6}, {3, 4});
  EXPECT_EQ(board().GetTerrain({3, 4}), host::TERRAIN_HOLE);
  EXPECT_TRUE(walker->dead);
}

TEST_F(VnPrimeTest, CrackingFistKillsOnlyWhatItsDamageKills) {
  struct Case {
    const char* weapon;
    const char* vek;
    bool kills;
  };
  // Hornet2 outlives 3 damage but not 4, so the same unit tells the plain weapon from its _A
  // variant.
  for (const Case& c : {Case{"Prime_KO_Crack", "Firefly1", true}, Case{"Prime_KO_Crack", "Hornet2", false},
                        Case{"Prime_KO_Crack_A", "Hornet2", true}}) {
    auto* vek = unit(c.vek, {3, 2});
    // The kill predicted in the dump and the kill that happens on the board are held to the same
    // expectation, so the two cannot drift apart unnoticed.
    EXPECT_EQ(has_line(fx(c.weapon, {3, 3}, {3, 2}), {"bKO_Effect=true"}), c.kills) << c.weapon << " " << c.vek;
    fire(c.weapon, {3, 3}, {3, 2});
    EXPECT_EQ(vek->dead, c.kills) << c.weapon << " " << c.vek;
    if (!vek->dead) board().remove_unit(vek->id);
    // A kill cracks (3,2), and a cracked tile opens when damaged. Left in place, the crack could
    // drop the next case's unit into a hole and pass for a kill by damage.
    board().SetCracked({3, 2}, false);
  }
}

// ---- Bad clicks --------------------------------------------------------------------------------------

TEST_F(VnPrimeTest, AClickOnTheUsersOwnTileOrOffItsLinesGivesAnEmptyEffect) {
  // The three tiles fail for different reasons: the mech's own tile gives no direction, (4,2) is
  // diagonal, and (3,9) is in the right column but off the board.
  expect_refused({"Prime_Flamespreader", "Prime_WayTooBig", "Prime_PrismLaser", "Prime_TC_Punt", "Prime_TC_BendBeam",
                  "Prime_KO_Crack"},
                 {Point(3, 3), Point(4, 2), Point(3, 9)});
  // A user's tile off the board walks nowhere, however far the line.
  EXPECT_EQ(fx("Prime_Flamespreader", {3, -100000}, {3, 3}), "");
  EXPECT_EQ(fx("Brute_KickBack", {3, 3}, {3, 100000}), "");
  // The third click is the landing tile itself, so there is no direction to strike in. In the next
  // check (4,2) is diagonal to the bend at (3,1), so the second leg has none either.
  EXPECT_EQ(final_fx("Prime_TC_Feint", {3, 3}, {3, 2}, {3, 2}), "");
  EXPECT_EQ(final_fx("Prime_TC_BendBeam", {3, 3}, {3, 1}, {4, 2}), "");
  EXPECT_TRUE(second_area("Prime_TC_BendBeam", {3, 3}, {3, 3}).empty());
}

}  // namespace
}  // namespace rules::testing
