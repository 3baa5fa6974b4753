// The Prime mech weapons: their records, target areas and effects on a
// stand-in board, effects compared through the canonical dump.
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Runs the scripted Prime weapons on a small board and compares their records, target lists and
// effects with fixed expectations. Each test places the acting mech and any blockers, asks a
// record for its targets or its effect, and compares whole dump strings, so the order of the steps
// counts as much as their contents. Directions in the dumps run 0 up (y falls), 1 right, 2 down
// and 3 left, and animation names often end in the same digit. Units stay on the board until the
// test ends, so a blocker added halfway through changes only the checks after it.
class PrimeTest : public SkillTest {
 protected:
  // Tests that pass (3,3) as the origin without calling stand rely on this tile. Moving the
  // default would put the mech somewhere other than the origin they name, or onto a tile where
  // they expect a target.
  PrimeTest() { actor = mech("TestMech", {3, 3}); }

  // Moves the acting mech; the fixture places it at (3,3).
  void stand(Point p) { actor->SetSpace(p); }
  // Asks the record which tiles to highlight for one clicked target. The result keeps the script's
  // order, so comparing it with a vector checks the sequence as well as the set.
  std::vector<Point> zone(std::string_view skill, Point origin, Point target) {
    return points(call(skill, "GetTargetZone", {Value(origin), Value(target)}));
  }
};

// Base names only; the record test appends the variant suffixes itself. A name added here must
// therefore have _A, _B and _AB records and two upgrades.
const char* const kWeapons[] = {"Prime_Punchmech",   "Prime_Lightning", "Prime_Lasermech", "Prime_ShieldBash",
                                "Prime_Rockmech",    "Prime_RightHook", "Prime_RocketPunch", "Prime_Shift",
                                "Prime_Flamethrower", "Prime_Areablast", "Prime_Spear",     "Prime_Leap",
                                "Prime_SpinFist",    "Prime_Sword",     "Prime_Smash"};

// ---- Records -----------------------------------------------------------------

TEST_F(PrimeTest, EveryWeaponAndVariantIsAPrimeRecordWithTheBasesIcon) {
  for (const char* name : kWeapons) {
    // The icon is built from the base name, not from the variant, so Prime_Spear_AB is expected to
    // show weapons/prime_spear.png.
    std::string icon = "weapons/" + std::string(name) + ".png";
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : icon) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* suffix : {"", "_A", "_B", "_AB"}) {
      const std::string rec = std::string(name) + suffix;
      EXPECT_EQ(record(rec).get("Class"), Value("Prime")) << rec;
      EXPECT_EQ(record(rec).get("Icon"), Value(icon)) << rec;
      EXPECT_EQ(record(rec).get("Upgrades"), Value(2)) << rec;
      // The empty suffix is the weapon itself, which cannot be its own base. For the variants the
      // check compares addresses, so a variant built on an equal copy of the weapon's table would
      // fail.
      if (*suffix) {
        EXPECT_EQ(record(rec).base(), &record(name)) << rec << " derives from its weapon";
      }
    }
  }
}

TEST_F(PrimeTest, FieldsOfTheBaseRecordsAndVariants) {
  struct Case {
    const char* record;
    const char* field;
    Value expected;
  };
  // Several of these values explain results further down. Prime_Spear_B has Range 3 and offers
  // three tiles in each open direction; Prime_Leap_AB has PushAnimation 2 and its dump shows
  // explopush2_; Prime_SpinFist_AB has SelfDamage 0.
  const Case cases[] = {
      {"Prime_Punchmech_A", "PathSize", Value(INT_MAX)},
      {"Prime_Punchmech_A", "ZoneTargeting", Value(host::ZONE_DIR)},
      {"Prime_Punchmech_AB", "Damage", Value(4)},
      {"Prime_Punchmech_B", "Dash", Value(false)},
      {"Prime_ShieldBash", "Flip", Value(true)},
      {"Prime_ShieldBash", "PathSize", Value(1)},
      {"Prime_ShieldBash_AB", "CustomTipImage", Value("Prime_Shield_Bash_Tip_AB")},
      {"Prime_ShieldBash_A", "Shield", Value(true)},
      {"Prime_Lightning", "PowerCost", Value(1)},
      {"Prime_Lightning_AB", "Buildings", Value(true)},
      {"Prime_Lasermech", "PowerCost", Value(0)},
      {"Prime_Lasermech", "LaunchSound", Value("/weapons/burst_beam")},
      {"Prime_Lasermech_AB", "FriendlyDamage", Value(false)},
      {"Prime_Rockmech", "Range", Value(RANGE_PROJECTILE)},
      {"Prime_Rockmech_AB", "Damage", Value(4)},
      {"Prime_RightHook_AB", "PathSize", Value(2)},
      {"Prime_RightHook", "Explosion", Value("ExploAir2")},
      {"Prime_RocketPunch", "PushBack", Value(true)},
      {"Prime_RocketPunch", "LaunchSound", Value("/weapons/titan_fist")},
      {"Prime_RocketPunch", "ImpactSound", Value("/impact/generic/explosion")},
      {"Prime_Flamethrower_AB", "PathSize", Value(3)},
      {"Prime_Flamethrower", "FireDamage", Value(2)},
      {"Prime_Areablast", "ZoneTargeting", Value(host::ZONE_ALL)},
      {"Prime_Spear_AB", "Acid", Value(1)},
      {"Prime_Spear_B", "Range", Value(3)},
      {"Prime_Leap", "Range", Value(7)},
      {"Prime_Leap_AB", "PushAnimation", Value(2)},
      {"Prime_Leap_B", "SelfAnimation", Value("ExploAir1")},
      {"Prime_Leap_A", "SelfAnimation", Value("ExploAir2")},
      {"Prime_SpinFist_AB", "SelfDamage", Value(0)},
      {"Prime_Sword", "Limited", Value(1)},
      {"Prime_Sword_AB", "Limited", Value(2)},
      {"Prime_Smash_B", "Damage", Value(5)},
      {"Prime_Shield_Bash_Tip_AB", "Shield", Value(true)},
      {"Prime_Shield_Bash_Tip_B", "Damage", Value(3)},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;

  // Prices and upgrade costs through the card getters.
  EXPECT_EQ(call("Prime_Shift", "GetCost").number(), 20);
  EXPECT_EQ(call("Prime_Punchmech", "GetCost").number(), 30);
  EXPECT_EQ(call("Prime_Sword_A", "GetCost").number(), 40);
  EXPECT_EQ(call("Prime_Leap", "GetCost").number(), 1);
  // The argument is the upgrade slot counted from zero: 1 asks for the second upgrade here, and 0
  // asks for the first on the next line.
  EXPECT_EQ(call("Prime_Rockmech", "GetUpgradeCost", {Value(1)}).number(), 3);
  EXPECT_EQ(call("Prime_Smash_AB", "GetUpgradeCost", {Value(0)}).number(), 1);

  // The previews share one board and derive from the fist.
  EXPECT_EQ(record("Prime_Shield_Bash_Tip_A").base(), &record("Prime_Punchmech"));
  EXPECT_EQ(record("Prime_Shield_Bash_Tip_A").get("TipImage"), record("Prime_Shield_Bash_Tip").get("TipImage"));
  EXPECT_EQ(call("Prime_Shield_Bash_Tip", "GetTipString", {Value("CustomEnemy")}), Value("Firefly2"));
}

// ---- Fists -------------------------------------------------------------------

TEST_F(PrimeTest, FistStrikesTheNeighbour) {
  unit("TestVek", {3, 2});
  // The tiles come in direction order: up, right, down, left. Only (3,2) holds a unit, so the list
  // also shows that empty neighbours are offered.
  EXPECT_EQ(targets("Prime_Punchmech", {3, 3}), (std::vector<Point>{{3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  // The blow goes from (3,3) to (3,2), which is direction 0; both the push and the last digit of
  // the animation name come from it.
  EXPECT_EQ(fx("Prime_Punchmech", {3, 3}, {3, 2}),
            "melee (3,2) start=(3,3) iDamage=2 iPush=0 sAnimation=\"explopunch1_0\"\n");
  EXPECT_EQ(fx("Prime_Punchmech_B", {3, 3}, {3, 2}),
            "melee (3,2) start=(3,3) iDamage=4 iPush=0 sAnimation=\"explopunch1_0\"\n");
  // The shield bash flips; its upgrade shields the user first.
  EXPECT_EQ(fx("Prime_ShieldBash", {3, 3}, {3, 2}),
            "melee (3,2) start=(3,3) iDamage=2 iPush=5 sAnimation=\"SwipeClaw2\"\n");
  EXPECT_EQ(fx("Prime_ShieldBash_AB", {3, 3}, {3, 2}),
            "damage (3,3) iShield=1\n"
            "melee (3,2) start=(3,3) iDamage=3 iPush=5 sAnimation=\"SwipeClaw2\"\n");
}

TEST_F(PrimeTest, DashingFistChargesToTheFirstBlocker) {
  // With the mech at (2,6) and the enemy at (2,3), the charge must end one tile short, at (2,4).
  // The melee line then starts from (2,4) and not from the tile the mech left.
  stand({2, 6});
  unit("TestVek", {2, 3});
  const std::string charge =
      "charge (2,4) path=(2,6),(2,5),(2,4) delay=FULL_DELAY\n"
      "melee (2,3) start=(2,4) iDamage=2 iPush=0 sAnimation=\"explopunch1_0\"\n";
  // Only the direction of the click counts.
  for (Point click : {Point(2, 3), Point(2, 4), Point(2, 5), Point(2, 1), Point(2, 0)})
    EXPECT_EQ(fx("Prime_Punchmech_A", {2, 6}, click), charge) << click.GetString();
  // From (2,6) an 8 by 8 board leaves 6 tiles up, 5 right, 1 down and 2 left, which makes 14. The
  // enemy at (2,3) does not shorten the upward line.
  EXPECT_EQ(targets("Prime_Punchmech_A", {2, 6}).size(), 14u);  // every line to the edge
  // The zone covers the whole line in the clicked direction, past both the clicked tile and the
  // enemy, although the charge itself stops at (2,4).
  EXPECT_EQ(zone("Prime_Punchmech_A", {2, 6}, {2, 4}),
            (std::vector<Point>{{2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}}));

  // Next to the user: the charge stays on the user's tile, the strike follows.
  unit("TestVek", {3, 6});
  // The click at (5,6) gives direction 1, and the blocker at (3,6) is already adjacent. The path
  // then holds just the starting tile, yet the charge line is still written before the blow.
  EXPECT_EQ(fx("Prime_Punchmech_AB", {2, 6}, {5, 6}),
            "charge (2,6) path=(2,6) delay=FULL_DELAY\n"
            "melee (3,6) start=(2,6) iDamage=4 iPush=1 sAnimation=\"explopunch1_1\"\n");
  // A clear line: a run to the last tile, nothing hit.
  EXPECT_EQ(fx("Prime_Punchmech_A", {2, 6}, {0, 6}), "charge (0,6) path=(2,6),(1,6),(0,6) delay=FULL_DELAY\n");
}

TEST_F(PrimeTest, ShieldBashPreviewTurnsTheDemoAttackAround) {
  // The preview first has the pawn on the target tile (2,1) fire at the user's tile (2,2), then
  // waits, and only then bashes. The script and the pause sit on (-1,-1), a tile outside the
  // board, because they belong to no tile.
  const std::string demo =
      "damage (-1,-1) sScript=\"Board:GetPawn(Point(2,1)):FireWeapon(Point(2,2),1)\" bHide=true\n"
      "damage (-1,-1) bHide=true fDelay=1\n";
  EXPECT_EQ(fx("Prime_Shield_Bash_Tip", {2, 2}, {2, 1}),
            demo + "melee (2,1) start=(2,2) iDamage=2 iPush=5 bHide=true\n");
  // The shield comes after the demonstration attack and before the bash. Each line of the preview
  // also carries bHide=true, which the ordinary bash does not have.
  EXPECT_EQ(fx("Prime_Shield_Bash_Tip_AB", {2, 2}, {2, 1}),
            demo + "damage (2,2) iShield=1 bHide=true\nmelee (2,1) start=(2,2) iDamage=3 iPush=5 bHide=true\n");
}

TEST_F(PrimeTest, RightHookKnocksTheTargetLeftOfTheBlow) {
  stand({2, 2});
  // The push is the blow's direction turned one step anticlockwise. A blow upward is 0 and wraps
  // round to 3, left; the blow to the right below is 1 and pushes 0, up.
  EXPECT_EQ(fx("Prime_RightHook", {2, 2}, {2, 1}),
            "melee (2,1) start=(2,2) iDamage=2 iPush=3 sAnimation=\"explopunch1_3\"\n");
  EXPECT_EQ(fx("Prime_RightHook_A", {2, 2}, {3, 2}),
            "melee (3,2) start=(2,2) iDamage=3 iPush=0 sAnimation=\"explopunch1_0\"\n");
  // Two tiles away the user steps in first.
  EXPECT_EQ(targets("Prime_RightHook_AB", {2, 2}).size(), 8u);
  // The target (2,0) is two tiles away, so the mech moves to (2,1) and strikes from there. The
  // push is still worked out from the direction of the blow, so it stays 3.
  EXPECT_EQ(fx("Prime_RightHook_AB", {2, 2}, {2, 0}),
            "move (2,1) path=(2,2),(2,1) delay=FULL_DELAY\n"
            "melee (2,0) start=(2,1) iDamage=4 iPush=3 sAnimation=\"explopunch1_3\"\n");
}

TEST_F(PrimeTest, RocketPunchRecoilsAndItsFistFlies) {
  // The recoil pushes the user's own tile opposite to the blow: direction 0 turned by two steps
  // gives 2. It follows the punch in every case below, whether the fist flies or not.
  const std::string recoil = "damage (3,3) iPush=2 sAnimation=\"airpush_2\"\n";
  unit("TestVek", {3, 0});
  // The base weapon strikes the neighbouring tile although nobody stands there; the unit at (3,0)
  // is out of its reach and does not appear.
  EXPECT_EQ(fx("Prime_RocketPunch", {3, 3}, {3, 2}), "damage (3,2) iDamage=2 iPush=0 sAnimation=\"explopunch1_0\"\n" + recoil);
  // The flying fist reaches the first blocker, whichever tile was clicked.
  EXPECT_EQ(fx("Prime_RocketPunch_A", {3, 3}, {3, 2}),
            "projectile (3,0) image=\"effects/shot_fist\" delay=0 iDamage=2 iPush=0 sAnimation=\"explopunch1_0\"\n" +
                recoil);
  // Placed only after the flight check, because from here on this unit stops the fist on the first
  // tile. An adjacent hit is then written as a plain damage line with no projectile, even though
  // the click is on (3,0).
  unit("TestVek", {3, 2});
  EXPECT_EQ(fx("Prime_RocketPunch_AB", {3, 3}, {3, 0}),
            "damage (3,2) iDamage=4 iPush=0 sAnimation=\"explopunch1_0\"\n" + recoil);
}

// ---- Electric whip -------------------------------------------------------------

TEST_F(PrimeTest, WhipChainsThroughEveryConnectedUnitOnce) {
  stand({2, 3});
  for (Point p : {Point(2, 2), Point(3, 2), Point(4, 2)}) unit("TestVek", p);
  // A friendly mech at the end of the row conducts like the enemies and takes the same damage.
  mech("TestMech", {5, 2});
  // Builds the expected text for one damage value. The user's tile gets only an animation; each
  // later link writes its damage and then its animation. The digit in Lightning_Attack_ is the
  // direction of the step into that tile: 0 from (2,3) up to (2,2), then 1 for each step to the
  // right.
  auto chain = [](int damage) {
    const std::string d = std::to_string(damage);
    return "animation (2,3) name=\"Lightning_Hit\"\n"
           "damage (2,2) iDamage=" + d + " sAnimation=\"Lightning_Attack_0\"\n"
           "animation (2,2) name=\"Lightning_Hit\"\n"
           "damage (3,2) iDamage=" + d + " sAnimation=\"Lightning_Attack_1\"\n"
           "animation (3,2) name=\"Lightning_Hit\"\n"
           "damage (4,2) iDamage=" + d + " sAnimation=\"Lightning_Attack_1\"\n"
           "animation (4,2) name=\"Lightning_Hit\"\n"
           "damage (5,2) iDamage=" + d + " sAnimation=\"Lightning_Attack_1\"\n"
           "animation (5,2) name=\"Lightning_Hit\"\n";
  };
  struct Case {
    const char* record;
    int damage;
  };
  for (const Case& c : {Case{"Prime_Lightning", 2}, Case{"Prime_Lightning_A", 2}, Case{"Prime_Lightning_B", 3},
                        Case{"Prime_Lightning_AB", 3}})
    EXPECT_EQ(fx(c.record, {2, 3}, {2, 2}), chain(c.damage)) << c.record;
  EXPECT_EQ(fx("Prime_Lightning", {2, 3}, {1, 3}), "");  // no conductor there
}

TEST_F(PrimeTest, WhipWalksLeftFirstAndNeverBackToTheUser) {
  // A ring around the user's right side: (3,3) touches the user.
  stand({2, 3});
  // From (2,2) the walk takes (1,2) on the left, which leads nowhere, then (3,2) on the right and
  // (3,3) below it. (3,3) also touches the user at (2,3), yet the text ends there with no damage
  // to the user. Walking right first would hit the same units but fail on the order.
  for (Point p : {Point(2, 2), Point(1, 2), Point(3, 2), Point(3, 3)}) unit("TestVek", p);
  EXPECT_EQ(fx("Prime_Lightning", {2, 3}, {2, 2}),
            "animation (2,3) name=\"Lightning_Hit\"\n"
            "damage (2,2) iDamage=2 sAnimation=\"Lightning_Attack_0\"\n"
            "animation (2,2) name=\"Lightning_Hit\"\n"
            "damage (1,2) iDamage=2 sAnimation=\"Lightning_Attack_3\"\n"
            "animation (1,2) name=\"Lightning_Hit\"\n"
            "damage (3,2) iDamage=2 sAnimation=\"Lightning_Attack_1\"\n"
            "animation (3,2) name=\"Lightning_Hit\"\n"
            "damage (3,3) iDamage=2 sAnimation=\"Lightning_Attack_2\"\n"
            "animation (3,3) name=\"Lightning_Hit\"\n");
}

TEST_F(PrimeTest, BuildingsPassTheChainOnlyWhenUpgraded) {
  stand({2, 3});
  unit("TestVek", {2, 2});
  // The building is the only link between (2,2) and (4,2), so the last enemy is reached only if
  // the building conducts.
  building({3, 2});
  unit("TestVek", {4, 2});
  const std::string first =
      "animation (2,3) name=\"Lightning_Hit\"\n"
      "damage (2,2) iDamage=2 sAnimation=\"Lightning_Attack_0\"\n"
      "animation (2,2) name=\"Lightning_Hit\"\n";
  EXPECT_EQ(fx("Prime_Lightning", {2, 3}, {2, 2}), first);
  // The upgraded chain passes the building with DAMAGE_ZERO and gives it no Lightning_Hit
  // animation. DAMAGE_ZERO is printed by name, whereas an ordinary damage of 0 leaves iDamage out
  // of the dump altogether.
  EXPECT_EQ(fx("Prime_Lightning_A", {2, 3}, {2, 2}),
            first +
                "damage (3,2) iDamage=DAMAGE_ZERO sAnimation=\"Lightning_Attack_1\"\n"
                "damage (4,2) iDamage=2 sAnimation=\"Lightning_Attack_1\"\n"
                "animation (4,2) name=\"Lightning_Hit\"\n");
}

// ---- Beam, rock ----------------------------------------------------------------

TEST_F(PrimeTest, BeamDecaysAndSparesAlliesWhenUpgraded) {
  stand({2, 5});
  // The ally stands in front of the enemy, so each case shows both how the ally is treated and
  // whether the beam behind it is affected.
  mech("TestMech", {2, 3});
  unit("TestVek", {2, 2});
  struct Case {
    const char* record;
    const char* ally;
    const char* first;
    const char* third;
  };
  const Case cases[] = {
      {"Prime_Lasermech", "2", "3", "1"},
      {"Prime_Lasermech_A", "DAMAGE_ZERO", "3", "1"},
      {"Prime_Lasermech_B", "3", "4", "2"},
      {"Prime_Lasermech_AB", "DAMAGE_ZERO", "4", "2"},
  };
  // The beam loses one point per tile and never falls below 1: the base deals 3, 2, 1, 1, 1 and
  // the stronger variant 4, 3, 2, 1, 1. A spared ally still uses up its step, so the tile behind
  // it gets the same value either way. The last tile of the line is written as the projectile and
  // not as a damage line.
  for (const Case& c : cases)
    EXPECT_EQ(fx(c.record, {2, 5}, {2, 1}),
              std::string("damage (2,4) iDamage=") + c.first + "\ndamage (2,3) iDamage=" + c.ally +
                  "\ndamage (2,2) iDamage=" + c.third +
                  "\ndamage (2,1) iDamage=1\n"
                  "projectile (2,0) start=(2,5) image=\"effects/laser1\" delay=FULL_DELAY iDamage=1\n")
        << c.record;
  EXPECT_EQ(zone("Prime_Lasermech", {2, 5}, {2, 2}).size(), 5u);
}

TEST_F(PrimeTest, RockThrowLandsInFrontOfTheFirstBlocker) {
  stand({3, 5});
  // Nothing in between: the rock lands on the chosen tile, no damage.
  EXPECT_EQ(fx("Prime_Rockmech", {3, 5}, {3, 3}),
            "projectile (3,3) image=\"effects/shot_mechrock\"\n"
            "damage (3,3) sPawn=\"RockThrown\"\n");
  unit("TestVek", {3, 2});
  // The blocker at (3,2) takes the hit and the rock appears one tile nearer the user, at (3,3).
  // The click on (3,0) only gives the direction.
  EXPECT_EQ(fx("Prime_Rockmech", {3, 5}, {3, 0}),
            "projectile (3,2) image=\"effects/shot_mechrock\" iDamage=2 sAnimation=\"ExploAir1\"\n"
            "damage (3,3) sPawn=\"RockThrown\"\n");
  unit("TestVek", {3, 4});
  // With the blocker at (3,4), the tile in front of it is the user's own, so no rock is placed and
  // the hit shows rock1d in place of ExploAir1.
  EXPECT_EQ(fx("Prime_Rockmech_AB", {3, 5}, {3, 0}),
            "projectile (3,4) image=\"effects/shot_mechrock\" iDamage=4 sAnimation=\"rock1d\"\n");
  EXPECT_EQ(targets("Prime_Rockmech", {3, 5}).size(), 14u);
}

// ---- Throw, flame, spear ---------------------------------------------------------

TEST_F(PrimeTest, ShiftThrowsTheUnitOverTheUser) {
  stand({2, 2});
  unit("TestVek", {2, 1});
  mech("TestMech", {3, 2});
  // Only occupied neighbours can be thrown, so the empty tiles (2,3) and (1,2) are left out. A
  // thrown unit lands on the mirrored tile: (2,1) goes to (2,3) and (3,2) goes to (1,2).
  EXPECT_EQ(targets("Prime_Shift", {2, 2}), (std::vector<Point>{{2, 1}, {3, 2}}));
  EXPECT_EQ(fx("Prime_Shift", {2, 2}, {2, 1}),
            "melee (2,1) start=(2,2)\n"
            "leap (2,3) path=(2,1),(2,3) delay=FULL_DELAY\n"
            "damage (2,3) iDamage=1\n"
            "bounce (2,3) amount=3\n");
  // A thrown ally is spared by the upgrade; an enemy is not.
  struct Case {
    const char* record;
    Point target, landing;
    int damage;
  };
  for (const Case& c : {Case{"Prime_Shift_B", {3, 2}, {1, 2}, 3}, Case{"Prime_Shift_A", {3, 2}, {1, 2}, 0},
                        Case{"Prime_Shift_AB", {3, 2}, {1, 2}, 0}, Case{"Prime_Shift_AB", {2, 1}, {2, 3}, 3}}) {
    const std::string got = fx(c.record, {2, 2}, c.target);
    // A spared ally still gets a damage line, only without iDamage. The newline at the end
    // matters: without it the text for damage 0 would also match a line that goes on with
    // iDamage=3.
    const std::string hit = "damage (" + std::to_string(c.landing.x) + "," + std::to_string(c.landing.y) + ")" +
                            (c.damage ? " iDamage=" + std::to_string(c.damage) : "") + "\n";
    EXPECT_NE(got.find(hit), std::string::npos) << c.record << " " << got;
  }
}

TEST_F(PrimeTest, ShiftOffersNoUnitThatCannotBeThrown) {
  stand({2, 2});
  auto* guard = unit("TestVek", {2, 1});
  guard->pushable = false;      // guarding
  // This unit can be pushed, but its landing tile (1,2) holds the mountain placed next. Together
  // with the guard that leaves nothing to offer.
  unit("TestVek", {3, 2});
  mountain({1, 2});             // the landing tile blocks flyers
  EXPECT_EQ(targets("Prime_Shift", {2, 2}), std::vector<Point>{});
  guard->pushable = true;
  EXPECT_EQ(targets("Prime_Shift", {2, 2}), std::vector<Point>{Point(2, 1)});
  // The throw from (2,1) lands on (2,3) and the reverse, so once both are occupied neither can be
  // thrown, although the same unit at (2,1) was offered a moment ago.
  unit("TestVek", {2, 3});      // each of the pair lands on the other
  EXPECT_EQ(targets("Prime_Shift", {2, 2}), std::vector<Point>{});
  // At the edge the landing tile is off the board.
  stand({0, 5});
  unit("TestVek", {1, 5});
  EXPECT_EQ(targets("Prime_Shift", {0, 5}), std::vector<Point>{});
}

TEST_F(PrimeTest, FlamesBurnTheLineAndPushOnlyTheLastTile) {
  stand({2, 5});
  unit("TestVek", {2, 4});
  // Already burning before the flames arrive, so this unit takes the weapon's FireDamage of 2,
  // while the fresh unit at (2,4) is only set on fire.
  unit("TestVek", {2, 3})->fire = true;
  mountain({2, 2});
  EXPECT_EQ(fx("Prime_Flamethrower_AB", {2, 5}, {2, 2}),
            "damage (2,4) iFire=1\n"
            "damage (2,3) iDamage=2 iFire=1 sAnimation=\"ExploAir1\"\n"
            "damage (2,2) iPush=0 iFire=1 sAnimation=\"flamethrower3_0\"\n");
  EXPECT_EQ(fx("Prime_Flamethrower", {2, 5}, {2, 4}), "damage (2,4) iPush=0 iFire=1 sAnimation=\"flamethrower1_0\"\n");
  // A burning unit on the last tile: the flame's own animation wins.
  EXPECT_EQ(fx("Prime_Flamethrower_A", {2, 5}, {2, 3}),
            "damage (2,4) iFire=1\n"
            "damage (2,3) iDamage=2 iPush=0 iFire=1 sAnimation=\"flamethrower2_0\"\n");
}

TEST_F(PrimeTest, LineAreasIgnoreObstaclesAndStopAtTheEdge) {
  // The mountain at (3,2) lies on the upward line of the (3,3) case, which must still list (3,2)
  // and the tile behind it, (3,1).
  mountain({3, 2});
  struct Case {
    const char* record;
    Point from;
    std::vector<Point> expected;
  };
  // Tiles are listed outward, one direction after the other: up, right, down, left. From (1,3)
  // with a reach of 3, the left line ends after (0,3) because (-1,3) is off the board, while the
  // other three lines keep all three tiles.
  const Case cases[] = {
      {"Prime_Flamethrower", {0, 0}, {{1, 0}, {0, 1}}},
      {"Prime_Flamethrower_B", {3, 3}, {{3, 2}, {3, 1}, {4, 3}, {5, 3}, {3, 4}, {3, 5}, {2, 3}, {1, 3}}},
      {"Prime_Flamethrower_AB", {1, 3}, {{1, 2}, {1, 1}, {1, 0}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {1, 5}, {1, 6}, {0, 3}}},
      {"Prime_Spear", {7, 7}, {{7, 6}, {7, 5}, {6, 7}, {5, 7}}},
      {"Prime_Spear_B", {7, 7}, {{7, 6}, {7, 5}, {7, 4}, {6, 7}, {5, 7}, {4, 7}}},
  };
  for (const Case& c : cases) {
    stand(c.from);
    EXPECT_EQ(targets(c.record, c.from), c.expected) << c.record;
  }
}

TEST_F(PrimeTest, SpearPiercesTheLine) {
  stand({2, 4});
  // The animation sits on the first tile and the push on the last. The number in its name is the
  // length of this thrust, not the weapon's reach: two tiles give explospear2_0, and the
  // single-tile thrust below gives explospear1_1.
  EXPECT_EQ(fx("Prime_Spear", {2, 4}, {2, 2}),
            "damage (2,3) iDamage=2 sAnimation=\"explospear2_0\"\n"
            "damage (2,2) iDamage=2 iPush=0\n");
  EXPECT_EQ(fx("Prime_Spear_A", {2, 4}, {3, 4}), "damage (3,4) iDamage=2 iPush=1 iAcid=1 sAnimation=\"explospear1_1\"\n");
  // All three tiles take damage, but push and acid apply only to the last one, (2,7).
  EXPECT_EQ(fx("Prime_Spear_AB", {2, 4}, {2, 7}),
            "damage (2,5) iDamage=2 sAnimation=\"explospear3_2\"\n"
            "damage (2,6) iDamage=2\n"
            "damage (2,7) iDamage=2 iPush=2 iAcid=1\n");
}

// ---- Around the user -------------------------------------------------------------

TEST_F(PrimeTest, AreaBlastAndSpinFistIgnoreTheChosenTile) {
  const std::vector<Point> around{{3, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 3}};
  const std::string blast =
      "damage (3,2) iDamage=1 iPush=0 sAnimation=\"explopush1_0\" sSound=\"/impact/generic/explosion\"\n"
      "damage (4,3) iDamage=1 iPush=1 sAnimation=\"explopush1_1\" sSound=\"/impact/generic/explosion\"\n"
      "damage (3,4) iDamage=1 iPush=2 sAnimation=\"explopush1_2\" sSound=\"/impact/generic/explosion\"\n"
      "damage (2,3) iDamage=1 iPush=3 sAnimation=\"explopush1_3\" sSound=\"/impact/generic/explosion\"\n";
  // The sweep strikes up and down, pauses, then strikes right and left. Each push is the tile's
  // direction turned one step anticlockwise: up (0) pushes 3, down (2) pushes 1, right (1) pushes
  // 0 and left (3) pushes 2.
  const std::string sweep =
      "damage (3,2) iDamage=2 iPush=3 sAnimation=\"explopunch1_3\"\n"
      "damage (3,4) iDamage=2 iPush=1 sAnimation=\"explopunch1_1\"\n"
      "delay seconds=0.2\n"
      "damage (4,3) iDamage=2 iPush=0 sAnimation=\"explopunch1_0\"\n"
      "damage (2,3) iDamage=2 iPush=2 sAnimation=\"explopunch1_2\"\n";
  for (const char* rec : {"Prime_Areablast", "Prime_SpinFist"}) {
    EXPECT_EQ(targets(rec, {3, 3}), around) << rec;
    EXPECT_EQ(zone(rec, {3, 3}, {4, 3}), around) << rec;
  }
  // The loop includes the user's own tile (3,3), which these two weapons accept as a target.
  for (Point p2 : around) {
    EXPECT_EQ(fx("Prime_Areablast", {3, 3}, p2), blast) << p2.GetString();
    EXPECT_EQ(fx("Prime_SpinFist", {3, 3}, p2), "damage (3,3) iDamage=1 sAnimation=\"ExploAir1\"\n" + sweep)
        << p2.GetString();
    // Without self damage the line for the user's tile stays in the effect, but with neither
    // damage nor animation.
    EXPECT_EQ(fx("Prime_SpinFist_A", {3, 3}, p2), "damage (3,3)\n" + sweep) << p2.GetString();
  }
  // At the edge the neighbours off the board are still named.
  EXPECT_EQ(targets("Prime_Areablast", {0, 0})[4], Point(-1, 0));
  // A find result of 0 means the effect opens with this line, so the blast still starts with the
  // upper neighbour (0,-1) although it lies off the board.
  EXPECT_EQ(fx("Prime_Areablast_AB", {0, 0}, {0, 0}).find("damage (0,-1) iDamage=3"), 0u);
}

TEST_F(PrimeTest, LeapStrikesAroundTheLanding) {
  stand({3, 6});
  building({4, 3});
  unit("TestVek", {3, 4});
  // The occupied tile (3,4) cannot be landed on, but the tiles beyond it can, since a leap passes
  // over units. The building at (4,3) lies on no line here; it matters as a neighbour of the
  // landing.
  EXPECT_EQ(targets("Prime_Leap", {3, 6}),
            (std::vector<Point>{{3, 5}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {3, 7},
                                {2, 6}, {1, 6}, {0, 6}}));
  const std::string jump =
      "burst (3,6) name=\"Emitter_Burst_$tile\" dir=4\n"
      "leap (3,3) path=(3,6),(3,3) delay=FULL_DELAY\n"
      "burst (3,3) name=\"Emitter_Burst_$tile\" dir=4\n";
  // The neighbours are struck first, in direction order, then the user's landing tile takes the
  // self damage. The building gets the same hit and push as an empty tile.
  EXPECT_EQ(fx("Prime_Leap", {3, 6}, {3, 3}),
            jump +
                "damage (3,2) iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"
                "damage (4,3) iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"
                "damage (3,4) iDamage=1 iPush=2 sAnimation=\"explopush1_2\"\n"
                "damage (2,3) iDamage=1 iPush=3 sAnimation=\"explopush1_3\"\n"
                "damage (3,3) iDamage=1 sAnimation=\"ExploAir1\"\n"
                "bounce (3,3) amount=3\n");
  EXPECT_EQ(fx("Prime_Leap_AB", {3, 6}, {3, 3}),
            jump +
                "damage (3,2) iDamage=3 iPush=0 sAnimation=\"explopush2_0\"\n"
                "damage (4,3) iDamage=3 iPush=1 sAnimation=\"explopush2_1\"\n"
                "damage (3,4) iDamage=3 iPush=2 sAnimation=\"explopush2_2\"\n"
                "damage (2,3) iDamage=3 iPush=3 sAnimation=\"explopush2_3\"\n"
                "damage (3,3) iDamage=2 sAnimation=\"ExploAir2\"\n"
                "bounce (3,3) amount=3\n");
}

// ---- Sword, smash ------------------------------------------------------------------

TEST_F(PrimeTest, SwordSweepsAcrossAndSmashPushesTheOuterNeighbours) {
  // The swing names the tile clockwise of the target first, (4,2), then the other side, then the
  // target with the animation. All three are pushed along the blow, not outward.
  EXPECT_EQ(fx("Prime_Sword", {3, 3}, {3, 2}),
            "damage (3,2) sSound=\"/weapons/sword\"\n"
            "damage (4,2) iDamage=2 iPush=0\n"
            "damage (2,2) iDamage=2 iPush=0\n"
            "damage (3,2) iDamage=2 iPush=0 sAnimation=\"explosword_0\"\n");
  EXPECT_EQ(fx("Prime_Sword_B", {3, 3}, {4, 3}),
            "damage (4,3) sSound=\"/weapons/sword\"\n"
            "damage (4,4) iDamage=4 iPush=1\n"
            "damage (4,2) iDamage=4 iPush=1\n"
            "damage (4,3) iDamage=4 iPush=1 sAnimation=\"explosword_1\"\n");
  // Pushes only the three neighbours of the target (3,2) that lie away from the user, each
  // outward. The fourth neighbour, (3,3), is the user's tile and is left out.
  auto smash = [](int damage) {
    return "damage (3,2) sSound=\"/weapons/mercury_fist\"\n"
           "damage (3,2) iDamage=" + std::to_string(damage) + " sAnimation=\"explosmash_0\"\n"
           "delay seconds=0.1\n"
           "bounce (3,2) amount=3\n"
           "delay seconds=0.2\n"
           "damage (3,1) iPush=0 sAnimation=\"airpush_0\"\n"
           "damage (4,2) iPush=1 sAnimation=\"airpush_1\"\n"
           "damage (2,2) iPush=3 sAnimation=\"airpush_3\"\n";
  };
  EXPECT_EQ(fx("Prime_Smash", {3, 3}, {3, 2}), smash(4));
  EXPECT_EQ(fx("Prime_Smash_AB", {3, 3}, {3, 2}), smash(5));
  EXPECT_EQ(targets("Prime_Smash", {3, 3}).size(), 4u);
}

// ---- Bad input ---------------------------------------------------------------------

TEST_F(PrimeTest, ATargetWithoutADirectionGivesAnEmptyEffect) {
  // The two weapons that strike around the user are not listed, because they give a full effect
  // when the user's own tile is chosen.
  for (const char* rec : {"Prime_Punchmech", "Prime_Rockmech", "Prime_RightHook", "Prime_RocketPunch", "Prime_Shift",
                          "Prime_Flamethrower", "Prime_Spear", "Prime_Sword", "Prime_Smash"}) {
    w.clear_log();
    EXPECT_EQ(fx(rec, {3, 3}, {3, 3}), "") << rec;
    EXPECT_TRUE(logged(std::string(rec) + ":GetSkillEffect: Point(3,3)")) << rec;
  }
  EXPECT_EQ(fx("Prime_Spear", {3, 3}, {5, 5}), "");
  EXPECT_TRUE(logged("Prime_Spear:GetSkillEffect: Point(5,5) is not on a line from Point(3,3)"));
}

}  // namespace
}  // namespace rules::testing
