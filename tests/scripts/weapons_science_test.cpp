// The Science mech weapons: their records, target areas and effects on a
// stand-in board, effects compared through the canonical dump.
#include <climits>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "host/standin/script_reader.h"
#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Args;
using core::Table;
using core::Value;
using core::World;
using host::Point;

// Fixture for the weapon tests: a player mech already stands on (3,3) when a test body starts, and
// most hooks are called with that tile as the user. TestGuard is only registered as a type here; a
// test that needs one must place it. Coordinates grow to the right and downward, and push
// directions run 0 up, 1 right, 2 down, 3 left.
class ScienceTest : public SkillTest {
 protected:
  ScienceTest() {
    actor = mech("TestMech", {3, 3});
    pawn_type("TestGuard", {{"DefaultTeam", host::TEAM_ENEMY}, {"Pushable", false}});
  }

  // Asks the weapon which tiles to highlight for one aimed target and unpacks the returned list.
  // The order is kept, so comparisons with a vector check the sequence as well as the set.
  std::vector<Point> zone(std::string_view skill, Point origin, Point target) {
    return points(call(skill, "GetTargetZone", {Value(origin), Value(target)}));
  }
};

// Base records only, without the _A, _B and _AB variants. HooksChangeNothingOnTheBoard loops over
// this list, so a weapon that is not entered here is not covered by that check.
const char* const kWeapons[] = {"Science_Pullmech",     "Science_Gravwell",  "Science_Repulse",
                                "Science_Swap",         "Science_AcidShot",  "Science_Confuse",
                                "Science_SmokeDefense", "Science_Shield",    "Science_FireBeam",
                                "Science_FreezeBeam",   "Science_LocalShield", "Science_PushBeam"};

// ---- Records -------------------------------------------------------------------

TEST_F(ScienceTest, EveryWeaponIsAScienceRecordWithItsVariants) {
  // The upgrade count and the suffix list go together: 0 upgrades means no variants, 1 means _A
  // alone, and 2 means _A, _B and _AB. Keep both in step when editing a row.
  struct Row {
    const char* name;
    const char* base;
    int upgrades;
    std::vector<const char*> variants;
  };
  const Row rows[] = {
      {"Science_Pullmech", "Skill", 0, {}},
      {"Science_Gravwell", "LineArtillery", 0, {}},
      {"Science_Repulse", "Skill", 2, {"_A", "_B", "_AB"}},
      {"Science_Swap", "Skill", 2, {"_A", "_B", "_AB"}},
      {"Science_AcidShot", "TankDefault", 0, {}},
      {"Science_Confuse", "TankDefault", 0, {}},
      {"Science_SmokeDefense", "Skill", 2, {"_A", "_B", "_AB"}},
      {"Science_Shield", "LineArtillery", 2, {"_A", "_B", "_AB"}},
      {"Science_FireBeam", "LaserDefault", 1, {"_A"}},
      {"Science_FreezeBeam", "LaserDefault", 1, {"_A"}},
      {"Science_LocalShield", "Skill", 2, {"_A", "_B", "_AB"}},
      {"Science_PushBeam", "Skill", 1, {"_A"}},
  };
  for (const Row& row : rows) {
    // Compares addresses, so the base must be the very same record object and not merely one with
    // equal fields.
    EXPECT_EQ(record(row.name).base(), &record(row.base)) << row.name;
    EXPECT_EQ(record(row.name).get("Class"), Value("Science")) << row.name;
    EXPECT_EQ(record(row.name).get("Upgrades"), Value(row.upgrades)) << row.name;
    for (const char* suffix : row.variants) {
      const std::string rec = std::string(row.name) + suffix;
      // Each variant hangs directly off the plain weapon. _AB therefore gets nothing from _A or _B
      // and has to carry the values of both upgrades itself.
      EXPECT_EQ(record(rec).base(), &record(row.name)) << rec;
      EXPECT_EQ(record(rec).get("Class"), Value("Science")) << rec;
    }
  }
  // Suffixes beyond a weapon's upgrade count must not exist as records. FireBeam has one upgrade,
  // for example, so _A is there and _B is not.
  for (const char* name : {"Science_Pullmech_A", "Science_Gravwell_A", "Science_AcidShot_A", "Science_Confuse_A",
                           "Science_FireBeam_B", "Science_FreezeBeam_AB", "Science_PushBeam_B"})
    EXPECT_FALSE(w.global(name).is_table()) << name;
  // The preview record is extra to the upgrade variants; Science_Confuse names it in its
  // CustomTipImage field.
  EXPECT_EQ(record("Science_Confuse_Tip").base(), &record("Science_Confuse"));
}

TEST_F(ScienceTest, FieldsOfTheWeaponsAndVariants) {
  struct Case {
    const char* record;
    const char* field;
    Value expected;
  };
  // The _AB rows matter because that record derives from the plain weapon. Swap shows the sums:
  // range 1, plus 1 for _A, plus 2 for _B, and 4 for both. Shield_AB likewise has to repeat the
  // limit of 3 that _A sets, since the plain weapon holds 2.
  const Case cases[] = {
      {"Science_Pullmech", "PathSize", Value(INT_MAX)},
      {"Science_Pullmech", "Range", Value(RANGE_PROJECTILE)},
      {"Science_Pullmech", "ZoneTargeting", Value(host::ZONE_DIR)},
      {"Science_Pullmech", "ImpactSound", Value("/impact/generic/tractor_beam")},
      {"Science_Pullmech", "Icon", Value("weapons/science_pullmech.png")},
      {"Science_Gravwell", "Explosion", Value("")},
      {"Science_Gravwell", "Range", Value(RANGE_ARTILLERY)},
      {"Science_Gravwell", "LaunchSound", Value("/weapons/gravwell")},
      {"Science_Repulse", "Explosion", Value("ExploRepulse1")},
      {"Science_Repulse", "ZoneTargeting", Value(host::ZONE_ALL)},
      {"Science_Repulse_A", "ShieldSelf", Value(true)},
      {"Science_Repulse_A", "ShieldFriendly", Value(false)},
      {"Science_Repulse_AB", "ShieldFriendly", Value(true)},
      {"Science_Swap", "Range", Value(1)},
      {"Science_Swap_A", "Range", Value(2)},
      {"Science_Swap_B", "Range", Value(3)},
      {"Science_Swap_AB", "Range", Value(4)},
      {"Science_AcidShot", "Icon", Value("weapons/mission_tankacid.png")},
      {"Science_AcidShot", "Acid", Value(1)},
      {"Science_AcidShot", "ProjectileArt", Value("effects/shot_tankacid")},
      {"Science_AcidShot", "ImpactSound", Value("/impact/generic/acid_canister")},
      {"Science_Confuse", "Flip", Value(1)},
      {"Science_Confuse", "CustomTipImage", Value("Science_Confuse_Tip")},
      {"Science_Confuse", "Explosion", Value("ExploRepulse3")},
      {"Science_SmokeDefense", "Limited", Value(1)},
      {"Science_SmokeDefense_A", "Allysmoke", Value(false)},
      {"Science_SmokeDefense_A", "Limited", Value(1)},
      {"Science_SmokeDefense_B", "Selfsmoke", Value(true)},
      {"Science_SmokeDefense_AB", "Limited", Value(2)},
      {"Science_Shield", "Limited", Value(2)},
      {"Science_Shield", "Cost", Value("high")},
      {"Science_Shield", "Explosion", Value("")},
      {"Science_Shield_A", "Limited", Value(3)},
      {"Science_Shield_B", "WideArea", Value(true)},
      {"Science_Shield_B", "Limited", Value(2)},
      {"Science_Shield_AB", "Limited", Value(3)},
      {"Science_FireBeam", "PowerCost", Value(0)},
      {"Science_FireBeam", "LaserArt", Value("effects/laser_fire")},
      {"Science_FireBeam", "LaunchSound", Value("/weapons/fire_beam")},
      {"Science_FireBeam_A", "Limited", Value(2)},
      {"Science_FreezeBeam", "PowerCost", Value(1)},
      {"Science_FreezeBeam", "Freeze", Value(1)},
      {"Science_FreezeBeam_A", "Limited", Value(2)},
      {"Science_LocalShield", "WideArea", Value(1)},
      {"Science_LocalShield", "IceVersion", Value(0)},
      {"Science_LocalShield_A", "WideArea", Value(2)},
      {"Science_LocalShield_B", "Limited", Value(2)},
      {"Science_LocalShield_AB", "WideArea", Value(2)},
      {"Science_PushBeam", "LaserArt", Value("effects/laser_push")},
      {"Science_PushBeam", "Limited", Value(1)},
      {"Science_PushBeam_A", "Limited", Value(0)},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;

  // Prices and upgrade costs through the card getters.
  EXPECT_EQ(call("Science_Shield", "GetCost").number(), 40);
  // The getter answers with a number even where the record stores a word: the Cost of
  // Science_Shield is "high" and its price above is 40.
  EXPECT_EQ(call("Science_Swap", "GetCost").number(), 30);
  EXPECT_EQ(call("Science_Repulse", "GetUpgradeCost", {Value(1)}).number(), 2);
  EXPECT_EQ(call("Science_FreezeBeam", "GetUpgradeCost", {Value(0)}).number(), 2);
  // An upgrade cost comes back even for a weapon whose Upgrades field is 0, so a number here does
  // not prove that the upgrade exists.
  EXPECT_EQ(call("Science_AcidShot", "GetUpgradeCost", {Value(1)}).number(), 2);
}

TEST_F(ScienceTest, TooltipScenes) {
  const Table* tips = w.global_table("StandardTips");
  // Ends the test at once if the shared scenes are absent, because the lines below read through
  // this pointer.
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(record("Science_Repulse").get("TipImage"), tips->get("Surrounded"));
  EXPECT_EQ(record("Science_Repulse_A").get("TipImage"), tips->get("Surrounded"));
  EXPECT_EQ(record("Science_Swap").get("TipImage"), tips->get("Melee"));
  EXPECT_EQ(record("Science_Swap_A").get("TipImage"), tips->get("Ranged"));
  EXPECT_EQ(record("Science_AcidShot").get("TipImage"), tips->get("Ranged"));
  EXPECT_EQ(record("Science_SmokeDefense_B").get("TipImage"), tips->get("Surrounded"));
  // These two pairs share a scene. Other weapons change theirs per variant: plain Swap uses Melee
  // while Swap_A uses Ranged, as its longer reach needs more distance.
  EXPECT_EQ(record("Science_Pullmech").get("TipImage"), record("Science_Gravwell").get("TipImage"));
  EXPECT_EQ(record("Science_Shield_AB").get("TipImage"), record("Science_Shield").get("TipImage"));

  struct Tip {
    const char* record;
    const char* key;
    Value expected;
  };
  const Tip cases[] = {
      {"Science_Pullmech", "Enemy", Value(Point(2, 0))},
      {"Science_Repulse_B", "Friendly", Value(Point(3, 2))},
      {"Science_Repulse_AB", "Building", Value(Point(2, 1))},
      {"Science_Swap_B", "Unit", Value(Point(2, 4))},
      {"Science_Swap_AB", "Target", Value(Point(2, 0))},
      {"Science_Confuse_Tip", "CustomEnemy", Value("Firefly2")},
      {"Science_Confuse_Tip", "Length", Value(4)},
      {"Science_SmokeDefense_AB", "Enemy2", Value(Point(3, 2))},
      {"Science_Shield", "Friendly", Value(Point(2, 0))},
      {"Science_PushBeam", "Mountain", Value(Point(2, 0))},
      {"Science_LocalShield", "Friendly2", Value(Point(3, 2))},
      {"Science_LocalShield_A", "Friendly2", Value(Point(4, 2))},
      {"Science_LocalShield_AB", "Building1", Value(Point(1, 1))},
  };
  // Despite its name the getter returns whatever the scene holds under the key: a point for Enemy,
  // a text for CustomEnemy, a number for Length.
  for (const Tip& c : cases)
    EXPECT_EQ(call(c.record, "GetTipString", {Value(c.key)}), c.expected) << c.record << "." << c.key;
}

// ---- Pulls -----------------------------------------------------------------------

TEST_F(ScienceTest, PullDrawsTheFirstBlockerTowardTheUser) {
  unit("TestVek", {3, 0});
  // The aimed tile only gives the direction. Aiming at (3,1) highlights the whole line up to and
  // including the Vek on (3,0).
  EXPECT_EQ(zone("Science_Pullmech", {3, 3}, {3, 1}), (std::vector<Point>{{3, 2}, {3, 1}, {3, 0}}));
  // The shot flies up and pushes with 2, down, which is back toward the user. The dips run from
  // the user's tile outward and stop one short of the Vek, each after its own 0.05 second pause.
  EXPECT_EQ(fx("Science_Pullmech", {3, 3}, {3, 1}),
            "projectile (3,0) image=\"effects/shot_pull\" delay=0 iPush=2\n"
            "delay seconds=0.05\nbounce (3,3) amount=-1\n"
            "delay seconds=0.05\nbounce (3,2) amount=-1\n"
            "delay seconds=0.05\nbounce (3,1) amount=-1\n");
}

// All cases share one board, so each uses its own direction from (3,3): right stays clear, the
// building goes below and the Vek to the left. A piece added on a line that an earlier case uses
// would change only the calls after it.
TEST_F(ScienceTest, PullEdgeCases) {
  // A clear line ends on the last tile: nothing to pull there.
  EXPECT_EQ(fx("Science_Pullmech", {3, 3}, {5, 3}),
            "projectile (7,3) image=\"effects/shot_pull\" delay=0 iPush=3\n"
            "delay seconds=0.05\nbounce (3,3) amount=-1\ndelay seconds=0.05\nbounce (4,3) amount=-1\n"
            "delay seconds=0.05\nbounce (5,3) amount=-1\ndelay seconds=0.05\nbounce (6,3) amount=-1\n");
  // A building stops the beam; the dip ends on the tile before it.
  building({3, 5});
  // The building still receives the projectile with its push value, here 0 for up, toward the
  // user. Two dips remain, on (3,3) and (3,4).
  EXPECT_EQ(fx("Science_Pullmech", {3, 3}, {3, 4}),
            "projectile (3,5) image=\"effects/shot_pull\" delay=0 iPush=0\n"
            "delay seconds=0.05\nbounce (3,3) amount=-1\ndelay seconds=0.05\nbounce (3,4) amount=-1\n");
  // A neighbour is pushed onto the user's tile; only the user's tile dips.
  unit("TestVek", {2, 3});
  EXPECT_EQ(fx("Science_Pullmech", {3, 3}, {2, 3}),
            "projectile (2,3) image=\"effects/shot_pull\" delay=0 iPush=1\ndelay seconds=0.05\nbounce (3,3) amount=-1\n");
}

// The well lobs its shot, so the tile next to the user is out of reach. The push points back at
// the user and also picks the animation: firing up gives push 2 with airpush_2, firing right gives
// push 3 with airpush_3.
TEST_F(ScienceTest, GravityWellPullsOneTileAndDipsTheUser) {
  unit("TestVek", {3, 0});
  std::vector<Point> reach = targets("Science_Gravwell", {3, 3});
  EXPECT_EQ(std::count(reach.begin(), reach.end(), Point(3, 2)), 0) << "the neighbour is too close";
  EXPECT_EQ(std::count(reach.begin(), reach.end(), Point(3, 0)), 1);
  EXPECT_EQ(fx("Science_Gravwell", {3, 3}, {3, 0}),
            "bounce (3,3) amount=-2\nartillery (3,0) image=\"effects/shot_pull_U.png\" iPush=2 sAnimation=\"airpush_2\"\n");
  // Nobody stands on (6,3), yet the event has the same form as the one on the Vek; the push is
  // written without asking whether the tile is occupied.
  EXPECT_EQ(fx("Science_Gravwell", {3, 3}, {6, 3}),
            "bounce (3,3) amount=-2\nartillery (6,3) image=\"effects/shot_pull_U.png\" iPush=3 sAnimation=\"airpush_3\"\n");
}

// ---- Repulse, swap -------------------------------------------------------------

TEST_F(ScienceTest, RepulsePushesNeighboursAndShieldsWithItsUpgrades) {
  // The area is not cut at the board's edge: from the corner it still lists (0,-1) and (-1,0). The
  // user's tile comes first, then the neighbours up, right, down and left.
  EXPECT_EQ(targets("Science_Repulse", {0, 0}), (std::vector<Point>{{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
  EXPECT_EQ(zone("Science_Repulse", {3, 3}, {3, 2}), (std::vector<Point>{{3, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  building({3, 2});
  mech("TestMech", {4, 3});
  unit("TestVek", {3, 4});
  // Builds the expected dump for one upgrade combination. The friendly shield goes to the building
  // on (3,2) and the mech on (4,3), while the Vek on (3,4) and the empty (2,3) are only pushed.
  // The user's tile always comes last and carries the explosion, with or without the self shield.
  auto expected = [](bool self_shield, bool friendly) {
    const std::string s = friendly ? " iShield=1" : "";
    return "bounce (3,3) amount=-2\n"
           "damage (3,2) iPush=0" + s + " sAnimation=\"airpush_0\"\nbounce (3,2) amount=-1\n"
           "damage (4,3) iPush=1" + s + " sAnimation=\"airpush_1\"\nbounce (4,3) amount=-1\n"
           "damage (3,4) iPush=2 sAnimation=\"airpush_2\"\nbounce (3,4) amount=-1\n"
           "damage (2,3) iPush=3 sAnimation=\"airpush_3\"\nbounce (2,3) amount=-1\n"
           "damage (3,3)" + std::string(self_shield ? " iShield=1" : "") + " sAnimation=\"ExploRepulse1\"\n";
  };
  struct Case {
    const char* record;
    bool self_shield, friendly;
  };
  for (const Case& c : {Case{"Science_Repulse", false, false}, Case{"Science_Repulse_A", true, false},
                        Case{"Science_Repulse_B", false, true}, Case{"Science_Repulse_AB", true, true}})
    EXPECT_EQ(fx(c.record, {3, 3}, {3, 2}), expected(c.self_shield, c.friendly)) << c.record;
}

// Range 4 is easiest to check one direction at a time. Up: (3,2) is the mountain, (3,1) and (3,0)
// are free, and the fourth step leaves the board. Right: the building on (4,3) is skipped and
// (5,3) to (7,3) remain. Down: all four tiles count, the Vek's included. Left: the guard is
// skipped, which leaves (1,3) and (0,3).
TEST_F(ScienceTest, SwapReachesUnitsAndFreeTiles) {
  mountain({3, 2});
  building({4, 3});
  // The guard's type has Pushable set to false, and a unit like that cannot be swapped.
  unit("TestGuard", {2, 3});
  unit("TestVek", {3, 4});
  // Range 1: the mountain, the building and the guard are refused.
  EXPECT_EQ(targets("Science_Swap", {3, 3}), (std::vector<Point>{{3, 4}}));
  // Range 4: each distance tested by itself, past obstacles, never off the board.
  EXPECT_EQ(targets("Science_Swap_AB", {3, 3}),
            (std::vector<Point>{{3, 1}, {3, 0}, {5, 3}, {6, 3}, {7, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7},
                                {1, 3}, {0, 3}}));
  // The first teleport has no delay, so both units travel together, and only the second one holds
  // up what follows.
  EXPECT_EQ(fx("Science_Swap", {3, 3}, {3, 4}),
            "teleport (3,4) path=(3,3),(3,4) delay=0\nteleport (3,3) path=(3,4),(3,3) delay=FULL_DELAY\n");
  // With a free destination there is no partner to bring back. The single teleport then carries
  // the full delay itself.
  EXPECT_EQ(fx("Science_Swap_AB", {3, 3}, {3, 0}), "teleport (3,0) path=(3,3),(3,0) delay=FULL_DELAY\n");
}

// ---- Shots ---------------------------------------------------------------------

TEST_F(ScienceTest, AcidShot) {
  // The highlight runs past the aimed (5,3) to the edge, as the shot would on a clear line.
  EXPECT_EQ(zone("Science_AcidShot", {3, 3}, {5, 3}),
            (std::vector<Point>{{4, 3}, {5, 3}, {6, 3}, {7, 3}}));
  // A clear line: acid on the last tile, nobody there to push.
  EXPECT_EQ(fx("Science_AcidShot", {3, 3}, {5, 3}),
            "projectile (7,3) image=\"effects/shot_tankacid\" delay=0 iPush=1 iAcid=1 "
            "sAnimation=\"ExploAcid1\"\n");
  unit("TestVek", {3, 1});
  // The shot is aimed at (3,0) but stops at the Vek on (3,1). Its push is 0, away from the user,
  // where the pull beam would push the other way.
  EXPECT_EQ(fx("Science_AcidShot", {3, 3}, {3, 0}),
            "projectile (3,1) image=\"effects/shot_tankacid\" delay=0 iPush=0 iAcid=1 "
            "sAnimation=\"ExploAcid1\"\n");
}

TEST_F(ScienceTest, ConfusionShotFlipsWhatItHits) {
  unit("TestVek", {3, 1});
  building({5, 3});
  // Push value 5 is none of the four directions; it marks the flip. The building below gets the
  // same value, so the kind of target makes no difference to the event.
  EXPECT_EQ(fx("Science_Confuse", {3, 3}, {3, 0}),
            "projectile (3,1) image=\"effects/shot_confuse\" delay=0 iPush=5\n");
  EXPECT_EQ(fx("Science_Confuse", {3, 3}, {6, 3}),
            "projectile (5,3) image=\"effects/shot_confuse\" delay=0 iPush=5\n");
}

// Plays real effects on the board instead of comparing dumps. The Vek on (3,1) has queued an
// attack one tile down, on (3,2); after the flip it must point the same distance the other way, at
// (3,0).
TEST_F(ScienceTest, ConfusionShotTurnsAQueuedAttackAround) {
  auto* vek = unit("TestVek", {3, 1});
  host::standin::EffectPlayer player(w, board());
  host::SkillEffect attack;
  attack.AddQueuedDamage(host::SpaceDamage(Point(3, 2), 1));
  // The effect is played under the Vek's id, which makes the queued attack this unit's own.
  player.play(attack, vek->id);
  // Without this check the later test that (3,2) is no longer targeted could pass simply because
  // nothing had been queued.
  ASSERT_TRUE(board().IsTargeted(Point(3, 2)));

  const Value shot = call("Science_Confuse", "GetSkillEffect", {Value(Point(3, 3)), Value(Point(3, 1))});
  ASSERT_NE(shot.as<host::SkillEffect>(), nullptr);
  player.play(*shot.as<host::SkillEffect>());
  EXPECT_FALSE(board().IsTargeted(Point(3, 2)));
  EXPECT_TRUE(board().IsTargeted(Point(3, 0)));
  EXPECT_EQ(vek->GetSpace(), Point(3, 1)) << "the flip pushes nobody";
}

TEST_F(ScienceTest, ConfusionPreviewLetsTheDemoVekAttackFirst) {
  // The effect is only built here, not played, so no unit has to stand on (2,1) of the test board.
  const Value v = call("Science_Confuse_Tip", "GetSkillEffect", {Value(Point(2, 3)), Value(Point(2, 1))});
  const host::SkillEffect* fx = v.as<host::SkillEffect>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->piOrigin, Point(2, 3));
  // The first two events sit on (-1,-1), off the board: one carries the script, the other only the
  // 1.5 second wait. The wait lets the demo attack show before the shot lands, and all three
  // events are hidden.
  EXPECT_EQ(dump(v),
            "effect piOrigin=(2,3)\n"
            "damage (-1,-1) sScript=\"Board:GetPawn(Point(2,1)):FireWeapon(Point(2,2),1)\" bHide=true\n"
            "damage (-1,-1) bHide=true fDelay=1.5\n"
            "projectile (2,1) image=\"effects/shot_confuse\" delay=0 iPush=5 "
            "sAnimation=\"ExploRepulse3\" bHide=true\n");

  // The script reads and asks the demo Vek on (2,1) to fire its first weapon at (2,2).
  auto calls = core::new_table();
  auto vek = core::new_table();
  // Records the arguments of each call as one row. The loop starts at 1 because slot 0 holds the
  // object the method was called on.
  vek->set("FireWeapon", Value(core::raw_fn([calls](World&, Args a) {
             auto row = core::new_table();
             for (size_t i = 1; i < a.size(); ++i) row->push(a[i]);
             calls->push(Value(row));
             return Value();
           })));
  auto fake_board = core::new_table();
  // Only (2,1) yields the fake Vek. A script that named another tile would get nothing back and
  // could not reach FireWeapon.
  fake_board->set("GetPawn", Value(core::raw_fn([vek](World&, Args a) {
                    return a.size() > 1 && a[1] == Value(Point(2, 1)) ? Value(vek) : Value();
                  })));
  const Value real_board = w.global("Board");
  w.set_global("Board", Value(fake_board));
  // The script finds Board by its global name, which is why the fake is installed just before and
  // the real one put back right after. This has to stay an EXPECT: an ASSERT would leave the test
  // on failure with the fake still in place. Events are counted from 1.
  EXPECT_TRUE(host::standin::run_effect_script(w, fx->effect.index(1)->damage.sScript));
  w.set_global("Board", real_board);
  ASSERT_EQ(calls->length(), 1);
  const Table* row = calls->get(1).table();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->get(1), Value(Point(2, 2)));
  EXPECT_EQ(row->get(2), Value(1));
}

// ---- Smoke, shields -------------------------------------------------------------

TEST_F(ScienceTest, DefensiveSmoke) {
  EXPECT_EQ(targets("Science_SmokeDefense", {3, 3}), (std::vector<Point>{{3, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  // A player unit and an enemy among the neighbours tell the variants apart. With _A the mech's
  // tile (3,2) keeps its event but loses the smoke, while the user's own tile drops out of the
  // list altogether.
  mech("TestMech", {3, 2});
  unit("TestVek", {4, 3});
  // The sound is an event of its own on the first neighbour, without smoke, and precedes all the
  // smoke.
  const std::string sound = "damage (3,2) sSound=\"/weapons/defensive_smoke\"\n";
  EXPECT_EQ(fx("Science_SmokeDefense", {3, 3}, {3, 2}),
            sound + "damage (3,2) iSmoke=1\ndamage (4,3) iSmoke=1\ndamage (3,4) iSmoke=1\ndamage (2,3) iSmoke=1\n"
                    "damage (3,3) iSmoke=1\n");
  // The upgrade spares the player's units and the user's own tile.
  for (const char* rec : {"Science_SmokeDefense_A", "Science_SmokeDefense_AB"})
    EXPECT_EQ(fx(rec, {3, 3}, {3, 2}),
              sound + "damage (3,2)\ndamage (4,3) iSmoke=1\ndamage (3,4) iSmoke=1\ndamage (2,3) iSmoke=1\n")
        << rec;
}

TEST_F(ScienceTest, AreaShieldCoversTheTargetAndTheTileBeyond) {
  const std::string head = "artillery (3,1) image=\"effects/shot_pull_U.png\" delay=0 iShield=1\n";
  // GetString yields text such as "Point(3,0)". Skipping five characters leaves "(3,0)", the form
  // used in the dump.
  auto around = [](Point p) {
    return "artillery " + p.GetString().substr(5) + " image=\"effects/shot_pull_U.png\" delay=0 iShield=1 "
           "bHidePath=true\n";
  };
  const std::string narrow = head + around({3, 0});
  // The wide form covers all four neighbours of the target (3,1), in the order up, right, down,
  // left. The narrow form has only the one beyond it, (3,0), as seen from the user. Only the shot
  // at the target itself shows its path.
  const std::string wide = head + around({3, 0}) + around({4, 1}) + around({3, 2}) + around({2, 1});
  struct Case {
    // A reference is enough because narrow and wide outlive the loop; a temporary string must not
    // be put here.
    const char* record;
    const std::string& expected;
  };
  for (const Case& c : {Case{"Science_Shield", narrow}, Case{"Science_Shield_A", narrow},
                        Case{"Science_Shield_B", wide}, Case{"Science_Shield_AB", wide}})
    EXPECT_EQ(fx(c.record, {3, 3}, {3, 1}), c.expected) << c.record;
  std::vector<Point> reach = targets("Science_Shield", {3, 3});
  EXPECT_EQ(std::count(reach.begin(), reach.end(), Point(3, 2)), 0);
}

TEST_F(ScienceTest, LocalShieldAreasInOrder) {
  EXPECT_EQ(targets("Science_LocalShield", {3, 3}), (std::vector<Point>{{3, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  // Width 2 gives 13 tiles: the user's own, then three per direction. For up these are one step
  // (0,-1), two steps (0,-2) and the diagonal (1,-1) clockwise of it. Tiles off the board stay in
  // the list, so the order can be read in full from the corner.
  EXPECT_EQ(targets("Science_LocalShield_A", {0, 0}),
            (std::vector<Point>{{0, 0}, {0, -1}, {0, -2}, {1, -1}, {1, 0}, {2, 0}, {1, 1}, {0, 1}, {0, 2}, {-1, 1},
                                {-1, 0}, {-2, 0}, {-1, -1}}));
  // The ice version's widest form reaches every tile within three steps.
  derive_skill(w, "TestIceShield", "Science_LocalShield", {{"WideArea", 3}, {"IceVersion", 1}});
  std::vector<Point> widest = targets("TestIceShield", {3, 3});
  // Within three steps lie 1 + 4 + 8 + 12 = 25 tiles, the user's own included.
  ASSERT_EQ(widest.size(), 25u);
  for (Point p : widest) EXPECT_LE(p.Manhattan(Point(3, 3)), 3) << p.GetString();
}

TEST_F(ScienceTest, LocalShieldShieldsNeighboursThenTheUser) {
  unit("TestVek", {3, 2});
  EXPECT_EQ(fx("Science_LocalShield", {3, 3}, {3, 2}),
            "damage (3,2) iShield=1\ndamage (4,3) iShield=1\ndamage (3,4) iShield=1\ndamage (2,3) iShield=1\n"
            "damage (3,3) iShield=1\n");
  const std::string wide = fx("Science_LocalShield_AB", {3, 3}, {3, 2});
  // One line per tile of the width 2 area, so 13 in all.
  EXPECT_EQ(std::count(wide.begin(), wide.end(), '\n'), 13);
  // A line such as "damage (3,2) iShield=1" has 23 characters with its line break, so 69 cover the
  // first three tiles. The last 23 below are the user's tile, which leads the target area but
  // closes the effect.
  EXPECT_EQ(wide.substr(0, 69), "damage (3,2) iShield=1\ndamage (3,1) iShield=1\ndamage (4,2) iShield=1\n");
  EXPECT_EQ(wide.substr(wide.size() - 23), "damage (3,3) iShield=1\n");
}

TEST_F(ScienceTest, IceVersionFreezesAfterTheSnowScript) {
  struct Case {
    int wide;
    Point user;
    const char* script;
  };
  // The near corner is the user's tile minus the width on both axes and may leave the board: (1,0)
  // with width 3 gives (-2,-3).
  const Case cases[] = {
      {1, {3, 3}, "Board:SetWeather(5,1,Point(2,2),Point(4,4),2)"},
      {2, {3, 3}, "Board:SetWeather(5,1,Point(1,1),Point(5,5),2)"},
      {3, {1, 0}, "Board:SetWeather(5,1,Point(-2,-3),Point(6,6),2)"},
  };
  for (const Case& c : cases) {
    // Each width gets a record of its own; TestIce1 is used once more after the loop.
    const std::string name = "TestIce" + std::to_string(c.wide);
    derive_skill(w, name, "Science_LocalShield", {{"WideArea", c.wide}, {"IceVersion", 1}});
    const Value v = call(name, "GetSkillEffect", {Value(c.user), Value(c.user)});
    const host::SkillEffect* fx = v.as<host::SkillEffect>();
    ASSERT_NE(fx, nullptr);
    // The snow must come before any freezing. It is a script event with its code in text, unlike
    // the confusion preview, which keeps its script inside a damage event.
    EXPECT_EQ(fx->effect.index(1)->kind, host::EventKind::Script);
    EXPECT_EQ(fx->effect.index(1)->text, c.script);

    // The text reads and hands SetWeather its five values.
    auto args = core::new_table();
    auto fake_board = core::new_table();
    fake_board->set("SetWeather", Value(core::raw_fn([args](World&, Args a) {
                      for (size_t i = 1; i < a.size(); ++i) args->push(a[i]);
                      return Value();
                    })));
    const Value real_board = w.global("Board");
    w.set_global("Board", Value(fake_board));
    EXPECT_TRUE(host::standin::run_effect_script(w, fx->effect.index(1)->text)) << c.script;
    // Put back before the ASSERT that follows, which could otherwise leave the test with the fake
    // board installed.
    w.set_global("Board", real_board);
    ASSERT_EQ(args->length(), 5) << c.script;
    EXPECT_EQ(args->get(1), Value(5));
    EXPECT_EQ(args->get(2), Value(host::RAIN_SNOW));
    EXPECT_EQ(args->get(3), Value(c.user - Point(c.wide, c.wide)));
    // The far corner is 3 plus the width on both axes and does not depend on the user's tile in
    // these cases: the user on (1,0) with width 3 still gives (6,6).
    EXPECT_EQ(args->get(4), Value(Point(3 + c.wide, 3 + c.wide)));
    EXPECT_EQ(args->get(5), Value(2));
  }
  EXPECT_EQ(fx("TestIce1", {3, 3}, {3, 3}),
            "script text=\"Board:SetWeather(5,1,Point(2,2),Point(4,4),2)\"\n"
            "damage (3,2) iFrozen=1\ndamage (4,3) iFrozen=1\ndamage (3,4) iFrozen=1\ndamage (2,3) iFrozen=1\n"
            "damage (3,3) iFrozen=1\n");
}

// ---- Beams ----------------------------------------------------------------------

TEST_F(ScienceTest, StatusBeamsCoverTheLineUpToTheFirstObstacle) {
  // The two units show that the beam passes through them, friend or foe. Only the mountain on
  // (3,0) ends it, and that tile is still highlighted and hit.
  mech("TestMech", {3, 2});
  unit("TestVek", {3, 1});
  mountain({3, 0});
  EXPECT_EQ(zone("Science_FireBeam", {3, 3}, {3, 1}), (std::vector<Point>{{3, 2}, {3, 1}, {3, 0}}));
  struct Case {
    const char* record;
    const char* status;
    const char* art;
  };
  for (const Case& c : {Case{"Science_FireBeam", "iFire=1", "effects/laser_fire"},
                        Case{"Science_FreezeBeam", "iFrozen=1", "effects/laser_freeze"},
                        Case{"Science_FreezeBeam_A", "iFrozen=1", "effects/laser_freeze"}}) {
    const std::string s = c.status;
    // Tiles before the end get plain damage events. The end tile gets its status from the
    // projectile, which also draws the beam from the user and waits for it to finish.
    EXPECT_EQ(fx(c.record, {3, 3}, {3, 1}),
              "damage (3,2) " + s + "\ndamage (3,1) " + s + "\nprojectile (3,0) start=(3,3) image=\"" + c.art +
                  "\" delay=FULL_DELAY " + s + "\n")
        << c.record;
  }
  building({5, 3});
  EXPECT_EQ(fx("Science_FireBeam", {3, 3}, {4, 3}),
            "damage (4,3) iFire=1\nprojectile (5,3) start=(3,3) image=\"effects/laser_fire\" delay=FULL_DELAY iFire=1\n");
}

TEST_F(ScienceTest, PushBeamPushesTheRowFarthestFirst) {
  building({3, 0});
  unit("TestVek", {3, 1});
  mech("TestMech", {3, 2});
  // The building ends the line and is no target.
  EXPECT_EQ(zone("Science_PushBeam", {3, 3}, {3, 1}), (std::vector<Point>{{3, 2}, {3, 1}}));
  // The art reaches the building on (3,0), which is not pushed. The Vek on (3,1) goes before the
  // mech on (3,2), so the farther unit has had its push when the nearer one follows. Each occupied
  // tile has a 0.1 second pause in front of it.
  EXPECT_EQ(fx("Science_PushBeam", {3, 3}, {3, 2}),
            "projectile (3,0) image=\"effects/laser_push\"\n"
            "delay seconds=0.1\ndamage (3,1) iPush=0\n"
            "delay seconds=0.1\ndamage (3,2) iPush=0\n");
  // To the edge: the art ends past the board, empty tiles pushed without a pause.
  unit("TestVek", {6, 3});
  // Units do not end the line: (7,3) behind the Vek on (6,3) is a target too. Upward, (3,0) is
  // absent because of the building. Unlike the Repulse area, this one stops at the board's edge.
  EXPECT_EQ(targets("Science_PushBeam", {3, 3}),
            (std::vector<Point>{{3, 2}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7},
                                {2, 3}, {1, 3}, {0, 3}}));
  // The last column is 7, so the art ends on (8,3). Of the four tiles only (6,3) is occupied,
  // hence the single pause.
  EXPECT_EQ(fx("Science_PushBeam_A", {3, 3}, {4, 3}),
            "projectile (8,3) image=\"effects/laser_push\"\n"
            "damage (7,3) iPush=1\ndelay seconds=0.1\ndamage (6,3) iPush=1\ndamage (5,3) iPush=1\ndamage (4,3) iPush=1\n");
}

// ---- Hooks only describe ----------------------------------------------------------

TEST_F(ScienceTest, HooksChangeNothingOnTheBoard) {
  // The Vek gives the hooks something to hit on (3,1).
  unit("TestVek", {3, 1});
  for (const char* name : kWeapons) {
    (void)call(name, "GetTargetArea", {Value(Point(3, 3))});
    (void)call(name, "GetSkillEffect", {Value(Point(3, 3)), Value(Point(3, 1))});
  }
  // Each check matches something a weapon describes: a swap moves the user, a pull or push moves
  // the Vek, the acid shot marks (3,1) and the smoke covers (3,2). None of it may happen until an
  // effect is played.
  EXPECT_EQ(actor->GetSpace(), Point(3, 3));
  ASSERT_NE(board().GetPawn(Point(3, 1)), nullptr);
  EXPECT_FALSE(board().IsAcid(Point(3, 1)));
  EXPECT_FALSE(board().IsSmoke(Point(3, 2)));
}

}  // namespace
}  // namespace rules::testing
