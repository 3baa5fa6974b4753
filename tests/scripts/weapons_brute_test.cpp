// The Brute mech weapons: their records and variants, target areas, and
// effects compared through the canonical dump.
#include <cctype>
#include <string>
#include <vector>

#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Checks the Brute weapons from their records to the effects they build. Tables compare getters,
// fields and variants, and the later tests place units and terrain, then compare target lists and
// effect dumps as exact text. Effects are built here and not played, so one board can serve
// several shots in a row. In the dumps push directions run 0 up (towards lower y), 1 right, 2
// down, 3 left, and a value a shot does not set is missing from its line.
class BruteTest : public SkillTest {
 protected:
  BruteTest() {
    // A player unit that cannot be pushed, needed by the grapple test where an ally must act as an
    // anchor and not be dragged.
    pawn_type("TestPylon", {{"DefaultTeam", host::TEAM_PLAYER}, {"Pushable", false}});
  }
  // Forwards to call with the getter's arguments, none by default, which keeps the tables of
  // expectations short.
  Value get(std::string_view skill, std::string_view getter, std::initializer_list<Value> args = {}) {
    return call(skill, getter, args);
  }
};

// The icon and variant tests loop over this list, and the table in the next test holds the same
// fourteen names. A weapon added to one must be added to the other, or part of its checks will not
// run.
const char* const kBase[] = {"Brute_Tankmech", "Brute_Jetmech",  "Brute_Mirrorshot",  "Brute_PhaseShot",
                             "Brute_Grapple",  "Brute_Shrapnel", "Brute_Sonic",       "Brute_Beetle",
                             "Brute_Unstable", "Brute_Heavyrocket", "Brute_Splitshot", "Brute_Shockblast",
                             "Brute_Bombrun",  "Brute_Sniper"};

// ---- Records ----------------------------------------------------------------

TEST_F(BruteTest, BaseRecordsAndTheirCards) {
  struct Case {
    const char* name;
    const char* base;
    int upgrades;
    // Both entries are read for every row, so two costs are needed even for a weapon with fewer
    // upgrades: Brute_Shrapnel offers none and still lists {1, 1}.
    std::vector<int> upgrade_cost;
    int limited;
    int cost;
    int damage;
    int range;
    int zone;
  };
  // Short names that keep each weapon on one row of the table.
  const int P = RANGE_PROJECTILE, DIR = host::ZONE_DIR, NONE = host::ZONE_NONE;
  const Case cases[] = {
      {"Brute_Tankmech", "TankDefault", 2, {2, 3}, 0, 30, 1, P, DIR},
      {"Brute_Jetmech", "Skill", 2, {2, 2}, 0, 30, 1, 2, NONE},
      {"Brute_Mirrorshot", "TankDefault", 2, {1, 3}, 0, 30, 1, P, DIR},
      {"Brute_PhaseShot", "TankDefault", 2, {1, 2}, 0, 30, 1, P, DIR},
      {"Brute_Grapple", "Skill", 1, {1, 1}, 0, 20, 0, P, DIR},
      {"Brute_Shrapnel", "TankDefault", 0, {1, 1}, 0, 30, 0, P, DIR},
      {"Brute_Sonic", "Skill", 0, {1, 1}, 0, 30, 0, 0, DIR},
      {"Brute_Beetle", "Skill", 2, {1, 3}, 0, 30, 2, 0, DIR},
      {"Brute_Unstable", "TankDefault", 2, {1, 3}, 0, 30, 2, P, DIR},
      {"Brute_Heavyrocket", "Skill", 2, {1, 2}, 1, 30, 3, P, DIR},
      {"Brute_Splitshot", "TankDefault", 2, {1, 2}, 1, 30, 2, P, DIR},
      {"Brute_Shockblast", "Skill", 2, {1, 2}, 0, 30, 1, P, DIR},
      {"Brute_Bombrun", "Brute_Jetmech", 2, {1, 3}, 1, 30, 1, 8, NONE},
      {"Brute_Sniper", "TankDefault", 2, {1, 2}, 0, 30, 2, P, DIR},
  };
  for (const Case& c : cases) {
    // Adds the weapon's name to every failure in this pass, as the expectations below do not print
    // it themselves.
    SCOPED_TRACE(c.name);
    // Compares the parent by address. Brute_Bombrun is the odd one out, deriving from another
    // weapon, Brute_Jetmech.
    EXPECT_EQ(record(c.name).base(), w.global_table(c.base));
    EXPECT_EQ(get(c.name, "GetClass"), Value("Brute"));
    EXPECT_EQ(get(c.name, "GetPowerCost"), Value(0));
    EXPECT_EQ(get(c.name, "GetUpgrades"), Value(c.upgrades));
    // Upgrades are counted from zero: index 0 is the cost of the first and index 1 that of the
    // second.
    EXPECT_EQ(get(c.name, "GetUpgradeCost", {Value(0)}), Value(c.upgrade_cost[0]));
    EXPECT_EQ(get(c.name, "GetUpgradeCost", {Value(1)}), Value(c.upgrade_cost[1]));
    EXPECT_EQ(get(c.name, "GetLimited"), Value(c.limited));
    EXPECT_EQ(get(c.name, "GetCost"), Value(c.cost));
    EXPECT_EQ(get(c.name, "GetDamage"), Value(c.damage));
    EXPECT_EQ(get(c.name, "GetRange"), Value(c.range));
    EXPECT_EQ(get(c.name, "GetZoneTargeting"), Value(c.zone));
  }
}

TEST_F(BruteTest, IconsAreTheLowerCaseNameSaveTheMirror) {
  for (const char* name : kBase) {
    // An empty string here means that the name follows the rule and is built below.
    std::string want = std::string(name) == "Brute_Mirrorshot" ? "weapons/brute_mirror.png" : "";
    if (want.empty()) {
      want = "weapons/";
      // std::tolower is undefined for negative values other than EOF, so the character goes
      // through unsigned char first.
      for (const char* c = name; *c; ++c) want += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
      want += ".png";
    }
    EXPECT_EQ(get(name, "GetIcon"), Value(want)) << name;
  }
  // Paths written out in full guard against a mistake shared by the loop and the records. Variants
  // keep their weapon's icon, so Brute_Sniper_AB shows brute_sniper.png with no suffix.
  EXPECT_EQ(get("Brute_PhaseShot", "GetIcon"), Value("weapons/brute_phaseshot.png"));
  EXPECT_EQ(get("Brute_Sniper_AB", "GetIcon"), Value("weapons/brute_sniper.png"));
  EXPECT_EQ(get("Brute_Bombrun_A", "GetIcon"), Value("weapons/brute_bombrun.png"));
}

TEST_F(BruteTest, VariantsDeriveFromTheirWeapon) {
  for (const char* name : kBase) {
    const int upgrades = get(name, "GetUpgrades").integer();
    for (const char* suffix : {"_A", "_B", "_AB"}) {
      const std::string variant = std::string(name) + suffix;
      // Two upgrades give all three variants, one gives only _A, and none gives no variant.
      // Brute_Grapple has one, so its _B and _AB must not exist. Wrapping the suffix in
      // std::string compares its text and not its address.
      const bool offered = upgrades == 2 || (upgrades == 1 && std::string(suffix) == "_A");
      const core::Table* rec = w.global_table(variant);
      // Comparing two truth values catches both a missing variant and one that should not be
      // there.
      ASSERT_EQ(rec != nullptr, offered) << variant;
      if (rec) {
        // Every variant hangs directly from the weapon, _AB included, so it does not inherit from
        // _A or _B and must carry both upgrades itself.
        EXPECT_EQ(rec->base(), w.global_table(name)) << variant;
      }
    }
  }
}

TEST_F(BruteTest, VariantValues) {
  struct Case {
    const char* name;
    const char* field;
    Value value;
  };
  // Upgrades add up in the _AB rows. Brute_Tankmech deals 1, each upgrade alone makes it 2 and
  // both make 3. The sniper's cap goes from 2 to 3 with _A, to 4 with _B and to 5 with both. Rows
  // for the plain weapon or the other variant show which upgrade a change belongs to, as with
  // PhaseShield, true in _A and false in _B.
  const Case cases[] = {
      {"Brute_Tankmech_A", "Damage", 2},
      {"Brute_Tankmech_B", "Damage", 2},
      {"Brute_Tankmech_AB", "Damage", 3},
      {"Brute_Tankmech_AB", "Explo", "explopush2_"},
      {"Brute_Tankmech_B", "Explo", "explopush1_"},
      {"Brute_Jetmech_A", "AttackAnimation", "ExploRaining2"},
      {"Brute_Jetmech_A", "Range", 2},
      {"Brute_Jetmech_B", "Range", 3},
      {"Brute_Jetmech_AB", "Damage", 2},
      {"Brute_Jetmech_AB", "Range", 3},
      {"Brute_Mirrorshot_AB", "Explo", "explopush2_"},
      {"Brute_PhaseShot_A", "PhaseShield", true},
      {"Brute_PhaseShot_B", "PhaseShield", false},
      {"Brute_PhaseShot_B", "Explo", "explopush2_"},
      {"Brute_PhaseShot_AB", "Damage", 2},
      {"Brute_Grapple_A", "ShieldAlly", 1},
      {"Brute_Grapple", "ShieldAlly", 0},
      {"Brute_Beetle_A", "SelfDamage", 2},
      {"Brute_Beetle_B", "SelfDamage", 1},
      {"Brute_Beetle_AB", "Damage", 4},
      {"Brute_Unstable_A", "Damage", 3},
      {"Brute_Unstable_AB", "SelfDamage", 2},
      {"Brute_Heavyrocket_A", "Limited", 2},
      {"Brute_Heavyrocket_B", "Damage", 5},
      {"Brute_Heavyrocket_AB", "Limited", 2},
      {"Brute_Splitshot_AB", "Damage", 3},
      {"Brute_Shockblast_A", "Explosion", "explopush1_"},
      {"Brute_Shockblast_B", "Explosion", "explopush2_"},
      {"Brute_Shockblast_AB", "Damage", 3},
      {"Brute_Bombrun_B", "Damage", 3},
      {"Brute_Bombrun_AB", "Limited", 2},
      {"Brute_Bombrun", "Smoke", 0},
      {"Brute_Bombrun", "AnimDelay", 0.1},
      {"Brute_Bombrun", "Damage2", 2},
      {"Brute_Jetmech", "Damage2", 1},
      {"Brute_Bombrun", "DoubleAttack", 0},
      {"Brute_Sniper", "MinDamage", 0},
      {"Brute_Sniper_A", "MaxDamage", 3},
      {"Brute_Sniper_B", "MaxDamage", 4},
      {"Brute_Sniper_AB", "MaxDamage", 5},
      {"Brute_Sniper_AB", "Damage", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.name).get(c.field), c.value) << c.name << "." << c.field;
}

TEST_F(BruteTest, SoundsAndTooltipBoards) {
  EXPECT_EQ(get("Brute_Splitshot", "GetExplosion"), Value("ExploAir1"));
  EXPECT_EQ(get("Brute_Beetle", "GetImpactSound"), Value("/weapons/charge_impact"));
  EXPECT_EQ(get("Brute_Bombrun", "GetLaunchSound"), Value("/weapons/bomb_strafe"));
  EXPECT_EQ(get("Brute_Jetmech", "GetImpactSound"), Value(""));
  EXPECT_EQ(get("Brute_Heavyrocket", "GetImpactSound"), Value("/impact/generic/explosion_large"));
  // Standard scenes are shared, not copied.
  const core::Table* tips = w.global_table("StandardTips");
  // The lines below read through this pointer, so the test has to stop here if the table is
  // missing.
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(record("Brute_Tankmech").get("TipImage"), tips->get("Ranged"));
  EXPECT_EQ(record("Brute_Unstable_AB").get("TipImage"), tips->get("Ranged"));
  EXPECT_EQ(record("Brute_Heavyrocket").get("TipImage"), tips->get("RangedAoe"));

  // GetTipData answers two questions by its argument: 0 gives the names of the scene's entries and
  // 1 their board points. Both come back as lists, so their order is compared as well.
  auto keys = [&](std::string_view skill) { return get(skill, "GetTipData", {Value(0)}).table()->list(); };
  auto spots = [&](std::string_view skill) { return get(skill, "GetTipData", {Value(1)}).table()->list(); };
  EXPECT_EQ(keys("Brute_Grapple"), (std::vector<Value>{"Unit", "Enemy", "Target", "Second_Origin", "Second_Target",
                                                       "Mountain"}));
  EXPECT_EQ(spots("Brute_Grapple_A"), (std::vector<Value>{Point(2, 4), Point(2, 0), Point(2, 0)}));
  EXPECT_EQ(spots("Brute_Jetmech_A"), (std::vector<Value>{Point(2, 3), Point(2, 2), Point(2, 1)}));
  // With the longer range the scene gains a fourth point, (2,0).
  EXPECT_EQ(spots("Brute_Jetmech_AB"), (std::vector<Value>{Point(2, 3), Point(2, 2), Point(2, 1), Point(2, 0)}));
  EXPECT_EQ(spots("Brute_Sniper_B"), (std::vector<Value>{Point(2, 4), Point(2, 0), Point(2, 1)}));
  // The first point moves down a row, from (2,4) to (2,5), which leaves four tiles before (2,0)
  // and not three.
  EXPECT_EQ(spots("Brute_Sniper_AB"), (std::vector<Value>{Point(2, 5), Point(2, 0), Point(2, 1)}));
  EXPECT_EQ(keys("Brute_Sonic"), (std::vector<Value>{"Unit", "Enemy", "Enemy2", "Enemy3", "Enemy4", "Target"}));
}

// ---- Cannons ------------------------------------------------------------------

TEST_F(BruteTest, CannonShots) {
  struct Case {
    const char* skill;
    std::string expected;
  };
  // The Vek is the first blocker up the column, so a shot aimed at the empty tile (2,4) flies on
  // and lands at (2,2).
  unit("TestVek", {2, 2});
  actor = unit("TestMech", {2, 6});
  // Every row is the complete dump. That fixes which lines exist and their order: the recoil of
  // Brute_Unstable comes before its shot, while the back shot of Brute_Mirrorshot comes after the
  // front one.
  const Case cases[] = {
      {"Brute_Tankmech",
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Brute_Tankmech_A",
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=2 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Brute_Tankmech_AB",
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=3 iPush=0 sAnimation=\"explopush2_0\"\n"},
      // The user recoils one tile from its own shot.
      {"Brute_Unstable",
       "damage (2,6) iDamage=1 iPush=2\n"
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=2 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Brute_Unstable_A",
       "damage (2,6) iDamage=2 iPush=2\n"
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=3 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Brute_Unstable_AB",
       "damage (2,6) iDamage=2 iPush=2\n"
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=4 iPush=0 sAnimation=\"explopush1_0\"\n"},
      // The back shot flies to the last tile behind the user.
      {"Brute_Mirrorshot",
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"
       "projectile (2,7) image=\"effects/shot_mechtank\" iDamage=1 iPush=2 sAnimation=\"explopush1_2\"\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(fx(c.skill, {2, 6}, {2, 4}), c.expected) << c.skill;
  // The Vek does not shorten this area. From (2,6) the lines run to the edges: 6 tiles up, 5
  // right, 1 down and 2 left make 14.
  EXPECT_EQ(targets("Brute_Tankmech", {2, 6}).size(), 14u);
}

TEST_F(BruteTest, MirrorShotHitsBothSidesAndSkipsTheEdge) {
  unit("TestVek", {6, 4});
  unit("TestVek", {1, 4});
  actor = unit("TestMech", {3, 4});
  // The aim at (5,4) sets direction 1, so the front shot hits (6,4) and pushes right. The back
  // shot takes the opposite direction 3 and hits (1,4).
  EXPECT_EQ(fx("Brute_Mirrorshot_AB", {3, 4}, {5, 4}),
            "projectile (6,4) image=\"effects/shot_mechtank\" delay=0 iDamage=3 iPush=1 sAnimation=\"explopush2_1\"\n"
            "projectile (1,4) image=\"effects/shot_mechtank\" iDamage=3 iPush=3 sAnimation=\"explopush2_3\"\n");
  // On the bottom row there is no tile behind the user, so the second projectile must be missing
  // altogether. Column 2 is clear, so the front shot ends at the edge, (2,0).
  actor->SetSpace({2, 7});
  EXPECT_EQ(fx("Brute_Mirrorshot", {2, 7}, {2, 3}),
            "projectile (2,0) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n");
}

TEST_F(BruteTest, PhaseShotPassesBuildingsAndShieldsThemWhenUpgraded) {
  building({2, 4});
  unit("TestVek", {2, 2});
  actor = unit("TestMech", {2, 6});
  // The upward line passes the building at (2,4) and ends on the Vek at (2,2), so the area holds 4
  // tiles up, 5 right, 1 down and 2 left.
  EXPECT_EQ(targets("Brute_PhaseShot", {2, 6}),
            (std::vector<Point>{{2, 5}, {2, 4}, {2, 3}, {2, 2}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {2, 7}, {1, 6},
                                {0, 6}}));
  const std::string shot =
      "projectile (2,2) image=\"effects/shot_phaseshot\" delay=0 iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n";
  EXPECT_EQ(fx("Brute_PhaseShot", {2, 6}, {2, 4}), shot);
  // The upgrade leaves the shot as it was and adds one line after it, a shield on the building
  // that was passed.
  EXPECT_EQ(fx("Brute_PhaseShot_A", {2, 6}, {2, 4}), shot + "damage (2,4) iShield=1\n");
  EXPECT_EQ(fx("Brute_PhaseShot_AB", {2, 6}, {2, 4}),
            "projectile (2,2) image=\"effects/shot_phaseshot\" delay=0 iDamage=2 iPush=0 sAnimation=\"explopush2_0\"\n"
            "damage (2,4) iShield=1\n");
  // Ending on a building, the shot deals and shows nothing.
  building({5, 0});
  // Column 5 is clear up to its edge, where the building stands, so the shot has nowhere further
  // to go.
  actor->SetSpace({5, 6});
  EXPECT_EQ(fx("Brute_PhaseShot", {5, 6}, {5, 4}), "projectile (5,0) image=\"effects/shot_phaseshot\" delay=0 iPush=0\n");
}

// ---- Jet strafe and bombing run ---------------------------------------------------

TEST_F(BruteTest, JetAreaFliesOverBlockers) {
  mountain({2, 4});
  actor = unit("TestMech", {2, 6});
  // With a range of 2 the only landing distance is 2, as one-tile hops are not offered. Up is
  // taken by the mountain and down leaves the board, which leaves (4,6) and (0,6).
  EXPECT_EQ(targets("Brute_Jetmech", {2, 6}), (std::vector<Point>{{4, 6}, {0, 6}}));
  // A range of 3 lets the jet land beyond the mountain at (2,3). To the left a third step would
  // leave the board, so only (0,6) remains there.
  EXPECT_EQ(targets("Brute_Jetmech_B", {2, 6}), (std::vector<Point>{{2, 3}, {4, 6}, {5, 6}, {0, 6}}));
  actor->SetSpace({0, 0});
  // From the corner two lines stay on the board, each with landings 2 to 7 tiles away, which makes
  // 12.
  std::vector<Point> run = targets("Brute_Bombrun", {0, 0});
  EXPECT_EQ(run, (std::vector<Point>{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
                                     {0, 6}, {0, 7}}));
}

TEST_F(BruteTest, JetBombsTheBuildingItFliesOver) {
  building({2, 4});
  actor = unit("TestMech", {2, 5});
  // Only tiles strictly between take-off and landing are bombed, here (2,4) alone. The building on
  // it takes the same damage and smoke as any other tile.
  EXPECT_EQ(fx("Brute_Jetmech", {2, 5}, {2, 3}),
            "bounce (2,5) amount=2\n"
            "leap (2,3) path=(2,5),(2,3) delay=0.25\n"
            "damage (2,4) iDamage=1 iSmoke=1 sAnimation=\"ExploRaining1\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (2,4) amount=3\n");
  // Two tiles are passed on the way to (2,2). The pause stands between the two bombs and there is
  // none after the last.
  EXPECT_EQ(fx("Brute_Jetmech_AB", {2, 5}, {2, 2}),
            "bounce (2,5) amount=2\n"
            "leap (2,2) path=(2,5),(2,2) delay=0.25\n"
            "damage (2,4) iDamage=2 iSmoke=1 sAnimation=\"ExploRaining2\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (2,4) amount=3\n"
            "delay seconds=0.2\n"
            "damage (2,3) iDamage=2 iSmoke=1 sAnimation=\"ExploRaining2\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (2,3) amount=3\n");
}

TEST_F(BruteTest, BombingRunBombsEveryTilePassed) {
  actor = unit("TestMech", {6, 7});
  // Flying from x 6 to x 2 passes 5, 4 and 3, so there are three bombs with two pauses. The pause
  // is this weapon's AnimDelay of 0.1, and the lines carry no iSmoke because its Smoke is 0.
  EXPECT_EQ(fx("Brute_Bombrun_B", {6, 7}, {2, 7}),
            "bounce (6,7) amount=2\n"
            "leap (2,7) path=(6,7),(2,7) delay=0.25\n"
            "damage (5,7) iDamage=3 sAnimation=\"ExploRaining1\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (5,7) amount=3\n"
            "delay seconds=0.1\n"
            "damage (4,7) iDamage=3 sAnimation=\"ExploRaining1\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (4,7) amount=3\n"
            "delay seconds=0.1\n"
            "damage (3,7) iDamage=3 sAnimation=\"ExploRaining1\" sSound=\"/impact/generic/explosion\"\n"
            "bounce (3,7) amount=3\n");
}

TEST_F(BruteTest, StrafeOptionsOfDerivedRecords) {
  actor = unit("TestMech", {2, 5});
  // A double attack lands one tile past the reach; a one-tile flight leaps slower.
  derive_skill(w, "TestStrafe", "Brute_Jetmech", {{"DoubleAttack", 1}, {"MinMove", 1}, {"Smoke", 0}});
  // No tile lies between (2,5) and (2,4), so the usual bombs are absent. The single hit comes from
  // DoubleAttack and is counted from the start with the range and not the landing: reach 2 ends at
  // (2,3), and one tile past it is (2,2).
  EXPECT_EQ(fx("TestStrafe", {2, 5}, {2, 4}),
            "bounce (2,5) amount=2\n"
            "leap (2,4) path=(2,5),(2,4) delay=0.5\n"
            "damage (2,2) iDamage=1\n");
  // Lowering MinMove to 1 puts the adjacent tile into the area, where it comes first.
  EXPECT_EQ(targets("TestStrafe", {2, 5}).front(), Point(2, 4));
  // A tile off the lines gives nothing rather than a walk that never ends.
  EXPECT_EQ(fx("Brute_Jetmech", {2, 5}, {4, 3}), "");
  // An empty dump does not say why it is empty, so the logged message is checked as well.
  EXPECT_TRUE(logged("Brute_Jetmech:GetSkillEffect: Point(4,3) is not on a line from Point(2,5)"));
}

// ---- Grapple ---------------------------------------------------------------------

TEST_F(BruteTest, GrappleAreaNeedsAFarBlocker) {
  unit("TestVek", {2, 3});
  mountain({1, 6});  // next to the user: never offered
  mountain({5, 6});
  actor = unit("TestMech", {2, 6});
  // A direction is offered only if it ends on a blocker at least two tiles away, and the blocker
  // is part of it. Up ends on the Vek and right on the mountain. Left is lost to the adjacent
  // mountain, and down to a clear line.
  EXPECT_EQ(targets("Brute_Grapple", {2, 6}), (std::vector<Point>{{2, 5}, {2, 4}, {2, 3}, {3, 6}, {4, 6}, {5, 6}}));
  // Given the user's tile and an aimed tile, GetTargetZone returns just the line that holds the
  // aimed one.
  EXPECT_EQ(points(call("Brute_Grapple", "GetTargetZone", {Value(Point(2, 6)), Value(Point(2, 4))})),
            (std::vector<Point>{{2, 5}, {2, 4}, {2, 3}}));
}

TEST_F(BruteTest, GrapplePullsUnitsAndPullsItselfToAnchors) {
  unit("TestVek", {2, 3});
  mountain({5, 6});
  actor = unit("TestMech", {2, 6});
  // The Vek is dragged along the line until it stands next to the user, from (2,3) to (2,5). The
  // user stays, so the last line names (2,6).
  EXPECT_EQ(fx("Brute_Grapple", {2, 6}, {2, 4}),
            "projectile (2,3) image=\"effects/shot_grapple\" bHidePath=true\n"
            "charge (2,5) path=(2,3),(2,4),(2,5) delay=FULL_DELAY\n"
            "damage (2,6)\n");
  // A mountain cannot be dragged, so the charge runs the other way: the user travels from (2,6) to
  // (4,6), next to the anchor, and the last line follows it there.
  EXPECT_EQ(fx("Brute_Grapple", {2, 6}, {5, 6}),
            "projectile (5,6) image=\"effects/shot_grapple\" bHidePath=true\n"
            "charge (4,6) path=(2,6),(3,6),(4,6) delay=FULL_DELAY\n"
            "damage (4,6)\n");
  // A clear line: nothing to grab.
  EXPECT_EQ(fx("Brute_Grapple", {2, 6}, {0, 6}), "");
}

TEST_F(BruteTest, UpgradedGrappleShieldsPlayerUnits) {
  unit("TestMech", {2, 3});
  unit("TestPylon", {5, 6});
  actor = unit("TestMech", {2, 6});
  // The shield comes after the charge and names the tile where the ally ends up, (2,5), not the
  // one it was pulled from.
  EXPECT_EQ(fx("Brute_Grapple_A", {2, 6}, {2, 3}),
            "projectile (2,3) image=\"effects/shot_grapple\" bHidePath=true\n"
            "charge (2,5) path=(2,3),(2,4),(2,5) delay=FULL_DELAY\n"
            "damage (2,5) iShield=1\n"
            "damage (2,6)\n");
  // Without the upgrade a pulled ally still gets its line, only with no shield on it. The pulled
  // Vek in the test above gets no such line.
  EXPECT_EQ(fx("Brute_Grapple", {2, 6}, {2, 3}),
            "projectile (2,3) image=\"effects/shot_grapple\" bHidePath=true\n"
            "charge (2,5) path=(2,3),(2,4),(2,5) delay=FULL_DELAY\n"
            "damage (2,5)\n"
            "damage (2,6)\n");
  // A guarding ally does not move: the user goes to it.
  EXPECT_FALSE(logged("I am here"));
  // The charge moves the user and not the ally, so the shield goes to (5,6), where the ally still
  // stands.
  EXPECT_EQ(fx("Brute_Grapple_A", {2, 6}, {5, 6}),
            "projectile (5,6) image=\"effects/shot_grapple\" bHidePath=true\n"
            "charge (4,6) path=(2,6),(3,6),(4,6) delay=FULL_DELAY\n"
            "damage (4,6)\n"
            "damage (5,6) iShield=1\n");
  EXPECT_TRUE(logged("I am here"));
}

TEST_F(BruteTest, GrappleAnchorThatDoesNotBlockTheUserGivesOnlyTheShot) {
  mountain({2, 3});
  actor = unit("TestMech", {2, 6});
  // With this profile the mountain no longer blocks the user's own movement, although it still
  // stops the shot. The result has neither a charge nor a closing line.
  actor->path_prof = host::PATH_PHASING;
  EXPECT_EQ(fx("Brute_Grapple", {2, 6}, {2, 3}), "projectile (2,3) image=\"effects/shot_grapple\" bHidePath=true\n");
}

// ---- Shrapnel, sonic dash -------------------------------------------------------

TEST_F(BruteTest, ShrapnelPushesTheNeighboursOfTheHitTile) {
  unit("TestVek", {2, 2});
  unit("TestVek", {1, 2});
  actor = unit("TestMech", {2, 6});
  // The hit tile gets neither damage nor a push. Three of its neighbours are pushed outwards
  // whether or not a unit stands there, and (2,3), on the user's side, is left out: no line has
  // push 2.
  EXPECT_EQ(fx("Brute_Shrapnel", {2, 6}, {2, 5}),
            "projectile (2,2) image=\"effects/shot_shrapnel\"\n"
            "damage (2,1) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (3,2) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (1,2) iPush=3 sAnimation=\"airpush_3\"\n");
  // The area runs to the edges past the Vek: 6 up, 5 right, 1 down and 2 left.
  EXPECT_EQ(targets("Brute_Shrapnel", {2, 6}).size(), 14u);
}

TEST_F(BruteTest, SonicDashPushesEverythingBesideItsPath) {
  unit("TestVek", {2, 2});
  // These units stand beside the path. The one at (3,6) also touches the user, and so it closes
  // the whole direction to the right.
  for (Point p : {Point(3, 6), Point(1, 5), Point(3, 4)}) unit("TestVek", p);
  actor = unit("TestMech", {2, 6});
  // Only free tiles are offered, so the upward line stops at (2,3), one short of the Vek.
  EXPECT_EQ(targets("Brute_Sonic", {2, 6}),
            (std::vector<Point>{{2, 5}, {2, 4}, {2, 3}, {2, 7}, {1, 6}, {0, 6}}));
  // The dash ends on the chosen tile even though (2,3) is free as well. Each of the three tiles of
  // the path, the start included, gets a pause, a bounce and a push to both sides, so the pushes
  // keep pace with the moving unit. Sides with nobody on them, such as (1,6), are listed too.
  EXPECT_EQ(fx("Brute_Sonic", {2, 6}, {2, 4}),
            "charge (2,4) path=(2,6),(2,5),(2,4) delay=0\n"
            "delay seconds=0.06\n"
            "bounce (2,6) amount=-3\n"
            "damage (3,6) iPush=1 sAnimation=\"exploout0_1\"\n"
            "damage (1,6) iPush=3 sAnimation=\"exploout0_3\"\n"
            "delay seconds=0.06\n"
            "bounce (2,5) amount=-3\n"
            "damage (3,5) iPush=1 sAnimation=\"exploout0_1\"\n"
            "damage (1,5) iPush=3 sAnimation=\"exploout0_3\"\n"
            "delay seconds=0.06\n"
            "bounce (2,4) amount=-3\n"
            "damage (3,4) iPush=1 sAnimation=\"exploout0_1\"\n"
            "damage (1,4) iPush=3 sAnimation=\"exploout0_3\"\n");
}

// ---- Beetle charge ----------------------------------------------------------------

TEST_F(BruteTest, BeetleChargesToItsTarget) {
  unit("TestVek", {2, 3});
  actor = unit("TestMech", {2, 6});
  // Shared by both expectations, since the upgrade changes the hits and not the run. The charge
  // stops at (2,4), one tile short of the Vek, and its three bounces have a pause between them,
  // with none before the first.
  const std::string run =
      "charge (2,4) path=(2,6),(2,5),(2,4) delay=0\n"
      "bounce (2,6) amount=-3\n"
      "delay seconds=0.06\n"
      "bounce (2,5) amount=-3\n"
      "delay seconds=0.06\n"
      "bounce (2,4) amount=-3\n";
  // The target's hit comes first, then the user's own damage on the tile where it stopped, not on
  // its starting tile.
  EXPECT_EQ(fx("Brute_Beetle", {2, 6}, {2, 3}),
            run +
                "damage (2,3) iDamage=2 iPush=0 sAnimation=\"ExploAir2\" sSound=\"/weapons/charge_impact\"\n"
                "damage (2,4) iDamage=1\n");
  EXPECT_EQ(fx("Brute_Beetle_A", {2, 6}, {2, 3}),
            run +
                "damage (2,3) iDamage=3 iPush=0 sAnimation=\"ExploAir2\" sSound=\"/weapons/charge_impact\"\n"
                "damage (2,4) iDamage=2\n");
}

TEST_F(BruteTest, BeetleNextToItsTargetStrikesInPlace) {
  unit("TestVek", {2, 5});
  actor = unit("TestMech", {2, 6});
  // There is no tile to run across, so a melee line replaces the charge and its bounces. The user
  // is hurt where it stands, at (2,6).
  EXPECT_EQ(fx("Brute_Beetle_AB", {2, 6}, {2, 5}),
            "melee (2,5) start=(2,6) delay=0 iDamage=4 iPush=0 sAnimation=\"ExploAir2\" "
            "sSound=\"/weapons/charge_impact\"\n"
            "damage (2,6) iDamage=2\n");
}

TEST_F(BruteTest, BeetleOnAClearLineRunsToTheEdgeHurtingNoOne) {
  actor = unit("TestMech", {2, 3});
  // The aim gives only a direction: the charge passes (2,1) and ends at (2,0). With nothing to
  // strike, both the hit and the user's own damage are absent.
  EXPECT_EQ(fx("Brute_Beetle", {2, 3}, {2, 1}),
            "charge (2,0) path=(2,3),(2,2),(2,1),(2,0) delay=0\n"
            "bounce (2,3) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,2) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,1) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,0) amount=-3\n");
  // A tile on an empty 8 by 8 board has 7 others in its row and 7 in its column, so the area is 14
  // wherever the user stands.
  EXPECT_EQ(targets("Brute_Beetle", {2, 3}).size(), 14u);
}

TEST_F(BruteTest, BeetleOptionsOfDerivedRecords) {
  // Smoke behind the user comes first; without flying the line is walked
  // with the user's own profile, and water ends it.
  terrain({2, 3}, host::TERRAIN_WATER);
  unit("TestVek", {2, 1});
  actor = unit("TestMech", {2, 6});
  // With SelfDamage at 0 the closing line for the user's tile remains but carries no iDamage, as
  // the end of the dump shows.
  derive_skill(w, "TestCharge", "Brute_Beetle", {{"BackSmoke", 1}, {"SelfDamage", 0}});
  // The plain charge flies over the water at (2,3) and stops at (2,2), next to the Vek.
  EXPECT_EQ(fx("TestCharge", {2, 6}, {2, 1}),
            "damage (2,7) iSmoke=1\n"
            "charge (2,2) path=(2,6),(2,5),(2,4),(2,3),(2,2) delay=0\n"
            "bounce (2,6) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,5) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,4) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,3) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,2) amount=-3\n"
            "damage (2,1) iDamage=2 iPush=0 sAnimation=\"ExploAir2\" sSound=\"/weapons/charge_impact\"\n"
            "damage (2,2)\n");
  // Only Fly differs from the base weapon, so the smoke line is gone again and the change in the
  // path comes from that field alone.
  derive_skill(w, "TestWalker", "Brute_Beetle", {{"Fly", 0}});
  // Water does not block a shot, so the charge stops before it with no hit.
  EXPECT_EQ(fx("TestWalker", {2, 6}, {2, 1}),
            "charge (2,3) path=(2,6),(2,5),(2,4),(2,3) delay=0\n"
            "bounce (2,6) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,5) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,4) amount=-3\n"
            "delay seconds=0.06\n"
            "bounce (2,3) amount=-3\n");
}

// ---- Rockets, split, shock ----------------------------------------------------------

TEST_F(BruteTest, HeavyRocketHurtsWithoutPushingAndBlastsTheOuterNeighbours) {
  unit("TestVek", {2, 2});
  actor = unit("TestMech", {2, 6});
  // This area ends on the first blocker, unlike the cannon's: 4 tiles up to the Vek, 5 right, 1
  // down and 2 left, 12 in all.
  EXPECT_EQ(targets("Brute_Heavyrocket", {2, 6}),
            (std::vector<Point>{{2, 5}, {2, 4}, {2, 3}, {2, 2}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {2, 7}, {1, 6},
                                {0, 6}}));
  EXPECT_EQ(targets("Brute_Shockblast", {2, 6}), targets("Brute_Heavyrocket", {2, 6}));
  // The neighbours of (2,2) on the far side and to the left and right, each pushed outwards. The
  // side facing the user, (2,3), is spared.
  const std::string blast =
      "damage (1,2) iPush=3 sAnimation=\"airpush_3\"\n"
      "damage (2,1) iPush=0 sAnimation=\"airpush_0\"\n"
      "damage (3,2) iPush=1 sAnimation=\"airpush_1\"\n";
  EXPECT_EQ(fx("Brute_Heavyrocket", {2, 6}, {2, 2}),
            "projectile (2,2) image=\"effects/shot_heavyrocket\" iDamage=3 sAnimation=\"ExploAir2\"\n" + blast);
  // Both variants are aimed short, at (2,4), and still land on the Vek. They share one expected
  // text because what _AB adds to _B is a second use, which an effect does not show.
  for (const char* v : {"Brute_Heavyrocket_B", "Brute_Heavyrocket_AB"})
    EXPECT_EQ(fx(v, {2, 6}, {2, 4}),
              "projectile (2,2) image=\"effects/shot_heavyrocket\" iDamage=5 sAnimation=\"ExploAir2\"\n" + blast)
        << v;
}

TEST_F(BruteTest, RocketAreaHoldsABlockedNeighbour) {
  mountain({2, 5});
  actor = unit("TestMech", {2, 6});
  // The blocked tile itself is a target, so a rocket can be fired at something adjacent, which the
  // grapple does not allow. The line ends there, and the next entry already belongs to the
  // direction right.
  EXPECT_EQ(targets("Brute_Heavyrocket", {2, 6})[0], Point(2, 5));
  EXPECT_EQ(targets("Brute_Heavyrocket", {2, 6})[1], Point(3, 6));
}

TEST_F(BruteTest, SplitShotHurtsThreeTiles) {
  unit("TestVek", {2, 2});
  actor = unit("TestMech", {2, 6});
  // The damage spreads sideways only, to (1,2) and (3,2), each pushed outwards. The tile behind
  // the hit, (2,1), gets no line.
  EXPECT_EQ(fx("Brute_Splitshot", {2, 6}, {2, 4}),
            "projectile (2,2) image=\"effects/shot_mechtank\" iDamage=2 iPush=0 sAnimation=\"explopush2_0\"\n"
            "damage (1,2) iDamage=2 iPush=3 sAnimation=\"explopush2_3\"\n"
            "damage (3,2) iDamage=2 iPush=1 sAnimation=\"explopush2_1\"\n");
  EXPECT_EQ(fx("Brute_Splitshot_B", {2, 6}, {2, 4}),
            "projectile (2,2) image=\"effects/shot_mechtank\" iDamage=3 iPush=0 sAnimation=\"explopush2_0\"\n"
            "damage (1,2) iDamage=3 iPush=3 sAnimation=\"explopush2_3\"\n"
            "damage (3,2) iDamage=3 iPush=1 sAnimation=\"explopush2_1\"\n");
}

TEST_F(BruteTest, ShockBlastDrivesTheHitAndWhatIsBehindItApart) {
  // The Vek stands next to the user on purpose: the hit is pushed back towards the shooter,
  // direction 2, and the tile behind it, (2,4), the opposite way.
  unit("TestVek", {2, 5});
  actor = unit("TestMech", {2, 6});
  struct Case {
    const char* skill;
    std::string expected;
  };
  // The variants _A and _B deal the same 2 damage and differ only in the animation. With both, the
  // damage is 3 and the animation is that of _B.
  const Case cases[] = {
      {"Brute_Shockblast",
       "projectile (2,5) image=\"effects/shot_shockblast\" iDamage=1 iPush=2 sAnimation=\"explopush1_2\"\n"
       "damage (2,4) iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Brute_Shockblast_A",
       "projectile (2,5) image=\"effects/shot_shockblast\" iDamage=2 iPush=2 sAnimation=\"explopush1_2\"\n"
       "damage (2,4) iDamage=2 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Brute_Shockblast_B",
       "projectile (2,5) image=\"effects/shot_shockblast\" iDamage=2 iPush=2 sAnimation=\"explopush2_2\"\n"
       "damage (2,4) iDamage=2 iPush=0 sAnimation=\"explopush2_0\"\n"},
      {"Brute_Shockblast_AB",
       "projectile (2,5) image=\"effects/shot_shockblast\" iDamage=3 iPush=2 sAnimation=\"explopush2_2\"\n"
       "damage (2,4) iDamage=3 iPush=0 sAnimation=\"explopush2_0\"\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(fx(c.skill, {2, 6}, {2, 5}), c.expected) << c.skill;
}

// ---- Sniper -------------------------------------------------------------------------

TEST_F(BruteTest, SniperDamageGrowsWithTheEmptyTilesBetween) {
  struct Case {
    const char* skill;
    int target_y;  // the Vek's row; the user stands at (2,7)
    int damage;
  };
  // The damage is the number of empty tiles between user and target, capped by MaxDamage. From row
  // 7, a Vek in row 6 has none between and takes 0, and one in row 4 has two and takes 2. In row 0
  // there are six, cut to 2 for the plain weapon, 3 for _A and 5 for _AB.
  const Case cases[] = {
      {"Brute_Sniper", 6, 0},    {"Brute_Sniper", 4, 2},    {"Brute_Sniper", 0, 2},
      {"Brute_Sniper_A", 3, 3},  {"Brute_Sniper_A", 0, 3},  {"Brute_Sniper_B", 2, 4},
      {"Brute_Sniper_AB", 3, 3}, {"Brute_Sniper_AB", 2, 4}, {"Brute_Sniper_AB", 1, 5},
      {"Brute_Sniper_AB", 0, 5},
  };
  actor = unit("TestMech", {2, 7});
  host::standin::Unit* vek = unit("TestVek", {2, 6});
  for (const Case& c : cases) {
    // The same unit is moved for every case, so no earlier Vek stays in the column to stop the
    // shot.
    vek->SetSpace({2, c.target_y});
    // The dump leaves out a damage of zero, so the expected text must leave it out as well.
    std::string damage = c.damage ? " iDamage=" + std::to_string(c.damage) : "";
    EXPECT_EQ(fx(c.skill, {2, 7}, {2, 6}), "projectile (2," + std::to_string(c.target_y) +
                                               ") image=\"effects/shot_sniper\" delay=0" + damage +
                                               " iPush=0 sAnimation=\"explopush1_0\"\n")
        << c.skill << " at row " << c.target_y;
  }
  // A clear line ends on the last tile, six tiles between.
  vek->SetSpace({6, 6});
  EXPECT_EQ(fx("Brute_Sniper_AB", {2, 7}, {2, 6}),
            "projectile (2,0) image=\"effects/shot_sniper\" delay=0 iDamage=5 iPush=0 sAnimation=\"explopush1_0\"\n");
}

TEST_F(BruteTest, ShotsAtTheUsersOwnTileGiveNothing) {
  actor = unit("TestMech", {2, 6});
  // Start and target are the same tile, so no direction can be worked out. Each of these weapons
  // must return an empty effect and must not pick a direction of its own.
  for (const char* skill : {"Brute_Shrapnel", "Brute_Heavyrocket", "Brute_Shockblast", "Brute_Splitshot",
                            "Brute_Sniper", "Brute_Sonic", "Brute_Beetle", "Brute_Grapple"}) {
    EXPECT_EQ(fx(skill, {2, 6}, {2, 6}), "") << skill;
  }
  // The log is checked for one of them, to show that the empty result comes with its reason.
  EXPECT_TRUE(logged("Brute_Sniper:GetSkillEffect: Point(2,6) gives no direction from Point(2,6)"));
}

TEST_F(BruteTest, AiScoresThroughTheBase) {
  unit("TestVek", {2, 2});
  actor = unit("TestMech", {2, 6});
  // The plain cannon sets the measure. The split shot below deals 2 and not 1 to the same Vek and
  // still has to score 5.
  EXPECT_EQ(score("Brute_Tankmech", actor, {2, 6}, {2, 2}), 5);
  // The split shot's side tiles are empty: only the hit counts.
  EXPECT_EQ(score("Brute_Splitshot", actor, {2, 6}, {2, 2}), 5);
}

}  // namespace
}  // namespace rules::testing
