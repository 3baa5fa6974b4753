// The base game's Vek attacks: what each family queues and does at once,
// their target areas and the scores that replace the Skill rule.
#include <climits>
#include <string>
#include <vector>

#include "scripts/global/skill.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Adds a way to derive a record under a new name, so a test can turn on a switch and call the
// result by that name while the family's own record stays as it is.
class VekAttackTest : public BoardTest {
 protected:
  // A record of the family with other switches, as boss attacks are made.
  void variant(std::string_view name, std::string_view base, Fields fields) { derive_skill(w, name, base, fields); }
};

// One row: the record acts from p1 toward p2, and expected holds the full dump, with each entry in
// order and ended by a newline. An extra, missing or reordered entry fails the row.
struct EffectCase {
  const char* record;
  Point p1, p2;
  std::string expected;
};

// ---- Melee families ----------------------------------------------------------

TEST_F(VekAttackTest, MeleeAttacksQueueTheirBlowAndWebAtOnce) {
  // Entries without "queued" happen at once. For the scorpions and leapers that is the web sound
  // and the grapple, which must come before the queued blow. Animation suffixes give the
  // direction: 0 up, 1 right, 2 down, 3 left. The alpha hornet, going from (2,2) to (3,2), also
  // hits one step further, on (4,2). The burrower lists the target first, then the side to the
  // right of its line, then the left.
  const EffectCase cases[] = {
      {"SpiderlingAtk1", {2, 2}, {2, 1}, "queued melee (2,1) start=(2,2) iDamage=1\n"},
      {"SpiderlingAtk2", {2, 2}, {2, 1}, "queued melee (2,1) start=(2,2) iDamage=2\n"},
      {"ScorpionAtk1", {2, 2}, {2, 1},
       "damage (2,1) sSound=\"/enemy/scorpion_soldier_1/attack_web\"\n"
       "grapple (2,1) start=(2,2) mode=\"hold\"\n"
       "queued melee (2,1) start=(2,2) iDamage=1 sAnimation=\"SwipeClaw2\" "
       "sSound=\"/enemy/scorpion_soldier_1/attack\"\n"},
      {"ScorpionAtk2", {2, 2}, {3, 2},
       "damage (3,2) sSound=\"/enemy/scorpion_soldier_2/attack_web\"\n"
       "grapple (3,2) start=(2,2) mode=\"hold\"\n"
       "queued melee (3,2) start=(2,2) iDamage=3 sAnimation=\"SwipeClaw2\" "
       "sSound=\"/enemy/scorpion_soldier_2/attack\"\n"},
      {"ScorpionAtk_Acid", {2, 2}, {2, 3},
       "damage (2,3) sSound=\"/enemy/scorpion_soldier_1/attack_web\"\n"
       "grapple (2,3) start=(2,2) mode=\"hold\"\n"
       "queued melee (2,3) start=(2,2) iDamage=1 iAcid=1 sAnimation=\"SwipeClaw2\" "
       "sSound=\"/enemy/scorpion_soldier_1/attack\"\n"},
      {"LeaperAtk1", {2, 2}, {1, 2},
       "damage (1,2) sSound=\"/enemy/leaper_1/attack_web\"\n"
       "grapple (1,2) start=(2,2) mode=\"hold\"\n"
       "queued melee (1,2) start=(2,2) iDamage=3 sAnimation=\"SwipeClaw2\" sSound=\"/enemy/leaper_1/attack\"\n"},
      {"LeaperAtk2", {2, 2}, {2, 1},
       "damage (2,1) sSound=\"/enemy/leaper_2/attack_web\"\n"
       "grapple (2,1) start=(2,2) mode=\"hold\"\n"
       "queued melee (2,1) start=(2,2) iDamage=5 sAnimation=\"SwipeClaw2\" sSound=\"/enemy/leaper_2/attack\"\n"},
      // The target and the two tiles beside it across the line of attack.
      {"Burrower_Atk", {3, 3}, {3, 2},
       "queued damage (3,2) iDamage=1 sSound=\"/enemy/burrower_1/attack\"\n"
       "queued damage (4,2) iDamage=1 sSound=\"/enemy/burrower_1/attack\"\n"
       "queued damage (2,2) iDamage=1 sSound=\"/enemy/burrower_1/attack\"\n"},
      {"Burrower_Atk2", {0, 3}, {1, 3},
       "queued damage (1,3) iDamage=2 sSound=\"/enemy/burrower_2/attack\"\n"
       "queued damage (1,4) iDamage=2 sSound=\"/enemy/burrower_2/attack\"\n"
       "queued damage (1,2) iDamage=2 sSound=\"/enemy/burrower_2/attack\"\n"},
      {"HornetAtk1", {2, 2}, {2, 1},
       "queued melee (2,1) start=(2,2) delay=0.25 iDamage=1 sAnimation=\"explohornet_0\"\n"},
      // The Alpha queues both hits even with nothing on the target tile.
      {"HornetAtk2", {2, 2}, {3, 2},
       "queued melee (3,2) start=(2,2) delay=0.25 iDamage=2 sAnimation=\"explohornet_1\"\n"
       "queued damage (4,2) iDamage=2 sAnimation=\"explohornet_1\"\n"},
      {"HornetAtk_Acid", {2, 2}, {2, 3},
       "queued melee (2,3) start=(2,2) delay=0.25 iDamage=1 iAcid=1 sAnimation=\"explohornet_2\"\n"},
  };
  for (const EffectCase& c : cases) {
    // Names the record in any failure reported inside this iteration.
    SCOPED_TRACE(c.record);
    // No acting unit is passed: these effects have to come out of the two points and the record
    // alone.
    EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected);
  }
}

TEST_F(VekAttackTest, MeleeAttacksReachTheFourNeighbours) {
  auto* scorpion = unit("Scorpion1", {0, 0});
  // In the corner the tiles above and to the left are off the board, so two of the four neighbours
  // remain.
  EXPECT_EQ(area("ScorpionAtk1", scorpion, {0, 0}), (std::vector<Point>{{1, 0}, {0, 1}}));
  auto* hornet = unit("Hornet2", {4, 4});
  // Away from the edges all four are offered in the order up, right, down, left.
  EXPECT_EQ(area("HornetAtk2", hornet, {4, 4}), (std::vector<Point>{{4, 3}, {5, 4}, {4, 5}, {3, 4}}));
}

TEST_F(VekAttackTest, AlphaHornetHitsBehindAnEdgeTargetOffTheBoard) {
  // The second hit keeps a point outside the board: one step left of (0,0) is (-1,0). The attack
  // does not filter it, so the dump has to show it.
  EXPECT_EQ(effect("HornetAtk2", nullptr, {1, 0}, {0, 0}),
            "queued melee (0,0) start=(1,0) delay=0.25 iDamage=2 sAnimation=\"explohornet_3\"\n"
            "queued damage (-1,0) iDamage=2 sAnimation=\"explohornet_3\"\n");
}

// ---- Artillery and shots -------------------------------------------------------

TEST_F(VekAttackTest, CrabsHitBehindTheirTargetAndScarabsDoNot) {
  // The tile behind lies one step beyond the target along the line of fire: from (2,4) to (2,1) it
  // is (2,0), and from (2,4) to (5,4) it is (6,4). Scarab records derive from CrabAtk1 but must
  // come out with the artillery entry alone.
  const EffectCase cases[] = {
      {"CrabAtk1", {2, 4}, {2, 1},
       "queued artillery (2,1) image=\"effects/shotup_crab1.png\" iDamage=1\n"
       "queued damage (2,0) iDamage=1\n"},
      {"CrabAtk2", {2, 4}, {5, 4},
       "queued artillery (5,4) image=\"effects/shotup_crab2.png\" iDamage=3\n"
       "queued damage (6,4) iDamage=3\n"},
      // Behind an edge target lies off the board; the entry is there all the same.
      {"CrabAtk1", {2, 4}, {2, 0},
       "queued artillery (2,0) image=\"effects/shotup_crab1.png\" iDamage=1\n"
       "queued damage (2,-1) iDamage=1\n"},
      {"ScarabAtk1", {2, 4}, {2, 1}, "queued artillery (2,1) image=\"effects/shotup_ant1.png\" iDamage=1\n"},
      {"ScarabAtk2", {2, 4}, {2, 1}, "queued artillery (2,1) image=\"effects/shotup_ant2.png\" iDamage=3\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;
}

TEST_F(VekAttackTest, CrabAreaIsTwoToFiveTilesBlockedOrNot) {
  auto* crab = unit("Crab1", {3, 6});
  mountain({3, 3});
  unit("Scorpion1", {5, 6});
  // Up from (3,6) the area covers distances 2 to 5, so (3,1) is in and (3,0), six steps away, is
  // out. To the right and left the board ends first. Below, (3,7) is one step away and therefore
  // too near. The mountain on (3,3) and the unit on (5,6) stay in the list.
  EXPECT_EQ(area("CrabAtk1", crab, {3, 6}),
            (std::vector<Point>{{3, 4}, {3, 3}, {3, 2}, {3, 1}, {5, 6}, {6, 6}, {7, 6}, {1, 6}, {0, 6}}));
  // The scarab has the same range, so the same nine tiles are expected; the crab unit merely
  // serves as the one acting.
  EXPECT_EQ(area("ScarabAtk2", crab, {3, 6}).size(), 9u);
}

TEST_F(VekAttackTest, CentipedeShotEndsAtTheFirstBlockerAndSplashesItsSides) {
  mech("PunchMech", {2, 1});
  // The target (2,4) gives the direction. The shot flies on to the mech at (2,1), and the splash
  // is taken from that end tile, giving (3,1) and (1,1), not from the tile aimed at.
  EXPECT_EQ(effect("CentipedeAtk1", nullptr, {2, 5}, {2, 4}),
            "queued projectile (2,1) image=\"effects/shot_firefly\" iDamage=1 iAcid=1\n"
            "queued damage (3,1) iDamage=1 iAcid=1\n"
            "queued damage (1,1) iDamage=1 iAcid=1\n");
  // Nothing in the way: the last tile of the board; sides a quarter turn right, then left.
  EXPECT_EQ(effect("CentipedeAtk2", nullptr, {3, 5}, {4, 5}),
            "queued projectile (7,5) image=\"effects/shot_firefly2\" iDamage=2 iAcid=1\n"
            "queued damage (7,6) iDamage=2 iAcid=1\n"
            "queued damage (7,4) iDamage=2 iAcid=1\n");
  // At the board's edge one side lies off it.
  EXPECT_EQ(effect("CentipedeAtk1", nullptr, {0, 5}, {0, 4}),
            "queued projectile (0,0) image=\"effects/shot_firefly\" iDamage=1 iAcid=1\n"
            "queued damage (1,0) iDamage=1 iAcid=1\n"
            "queued damage (-1,0) iDamage=1 iAcid=1\n");
  // The acid form is the tier-1 attack.
  EXPECT_EQ(effect("CentipedeAtk_Acid", nullptr, {2, 5}, {2, 4}), effect("CentipedeAtk1", nullptr, {2, 5}, {2, 4}));
}

TEST_F(VekAttackTest, CentipedeSparesAdjacentVekButItsSplashMayHitThem) {
  // The unit stays on (2,5) for the whole test; the points passed to score are separate from it.
  auto* centipede = unit("Centipede1", {2, 5});
  unit("Scorpion1", {2, 4});
  // Point-blank into a fellow Vek.
  EXPECT_EQ(score("CentipedeAtk1", centipede, {2, 5}, {2, 4}), -10);
  // A mech at the end (+5) with a Vek beside it (-2): the splash counts.
  mech("PunchMech", {5, 5});
  unit("Scorpion1", {5, 4});
  // Fired to the right, the shot ends at the mech on (5,5); its sides are (5,6), which is empty,
  // and (5,4) with the Vek, so 5 - 2 = 3. The tile next to the shooter, (3,5), is empty, so the
  // point-blank rule doesn't apply.
  EXPECT_EQ(score("CentipedeAtk1", centipede, {2, 5}, {3, 5}), 3);
  // Acting from another tile: the unit on p2 decides, not the unit's own tile.
  EXPECT_EQ(score("CentipedeAtk1", centipede, {2, 3}, {2, 4}), -10);
}

TEST_F(VekAttackTest, FireflyShotsCarryTheirStatuses) {
  // Stops the upward shots on (2,2). The last row fires down instead, where nothing blocks, and
  // ends on the board's last tile, (2,7).
  building({2, 2});
  const EffectCase cases[] = {
      {"FireflyAtk1", {2, 5}, {2, 4}, "queued projectile (2,2) image=\"effects/shot_firefly\" iDamage=1\n"},
      {"FireflyAtk2", {2, 5}, {2, 4}, "queued projectile (2,2) image=\"effects/shot_firefly2\" iDamage=3\n"},
      {"FireflyAtk_Acid", {2, 5}, {2, 4},
       "queued projectile (2,2) image=\"effects/shot_firefly\" iDamage=1 iAcid=1\n"},
      {"FireflyAtk1", {2, 5}, {2, 6}, "queued projectile (2,7) image=\"effects/shot_firefly\" iDamage=1\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;

  // Push is set to 1 as a switch, not as a direction: the dump shows iPush=0, the direction up in
  // which the shot flies. Fire and Freeze each add their own field to the same entry.
  variant("TestFireflyAll", "FireflyAtk1", {{"Push", 1}, {"Fire", 1}, {"Freeze", 1}});
  EXPECT_EQ(effect("TestFireflyAll", nullptr, {2, 5}, {2, 4}),
            "queued projectile (2,2) image=\"effects/shot_firefly\" iDamage=1 iPush=0 iFire=1 iFrozen=1\n");
}

// ---- Beetle charge ---------------------------------------------------------------

struct ChargeCase {
  // A sentence telling what the row shows; expected further down holds the complete dump, as in
  // EffectCase.
  const char* name;
  Fields switches;  // Fire and Fly, as derived records set them
  // The board from the top, one string per y with one character per x. Three strings with "..H"
  // last put a hole on (2,2); an empty string or a missing row leaves free tiles.
  std::vector<std::string_view> rows;
  // Tiles that get a Scorpion1 as a blocker, in addition to the beetle itself.
  std::vector<Point> veks;
  std::string expected;
};

// The fixture already brings the googletest base class with it, so the parameter support is mixed
// in through WithParamInterface; TestWithParam would add a second Test base.
class BeetleCharge : public VekAttackTest, public ::testing::WithParamInterface<ChargeCase> {};

// Ends the entry of a beetle's hit, including the newline. It is a std::string so that it can be
// added to the joined literals, and it must stay above the case table, which is built from it at
// start-up in order of definition.
const std::string kImpact = " sAnimation=\"ExploAir2\" sSound=\"/enemy/beetle_1/attack_impact\"\n";

// The beetle stands on (2,5) and charges up.
const ChargeCase kChargeCases[] = {
    {"a blocker next to it is hit and pushed without a move", {}, {"", "", "", "", "..M"}, {},
     "queued charge (2,5) path=(2,5) delay=FULL_DELAY\n"
     "queued damage (2,4) iDamage=1 iPush=0" + kImpact},
    {"free to the edge it runs to the last tile and deals nothing", {}, {}, {},
     "queued charge (2,0) path=(2,5),(2,4),(2,3),(2,2),(2,1),(2,0) delay=FULL_DELAY\n"},
    {"a building further on", {}, {"..B"}, {},
     "queued charge (2,1) path=(2,5),(2,4),(2,3),(2,2),(2,1) delay=FULL_DELAY\n"
     "queued damage (2,0) iDamage=1 iPush=0" + kImpact},
    {"empty water: it runs into it", {}, {"", "..W"}, {},
     "queued charge (2,1) path=(2,5),(2,4),(2,3),(2,2),(2,1) delay=FULL_DELAY\n"},
    {"an empty hole: it runs into it", {}, {"", "", "..H"}, {},
     "queued charge (2,2) path=(2,5),(2,4),(2,3),(2,2) delay=FULL_DELAY\n"},
    {"a unit in the water is hit like any blocker", {}, {"", "..W"}, {{2, 1}},
     "queued charge (2,2) path=(2,5),(2,4),(2,3),(2,2) delay=FULL_DELAY\n"
     "queued damage (2,1) iDamage=1 iPush=0" + kImpact},
    {"flying, it passes water and holes and stops before a mountain", {{"Fly", true}}, {"", "..M", "..W", "..H"}, {},
     "queued charge (2,2) path=(2,5),(2,4),(2,3),(2,2) delay=FULL_DELAY\n"
     "queued damage (2,1) iDamage=1 iPush=0" + kImpact},
    {"flying, it stops before a unit", {{"Fly", true}}, {"", "", "..W"}, {{2, 2}},
     "queued charge (2,3) path=(2,5),(2,4),(2,3) delay=FULL_DELAY\n"
     "queued damage (2,2) iDamage=1 iPush=0" + kImpact},
    {"the fire trail covers the start and the tiles passed, not the stop", {{"Fire", true}}, {}, {{2, 1}},
     "queued charge (2,2) path=(2,5),(2,4),(2,3),(2,2) delay=0\n"
     "queued damage (2,5) iFire=1 fDelay=0.1\n"
     "queued damage (2,4) iFire=1 fDelay=0.1\n"
     "queued damage (2,3) iFire=1 fDelay=0.1\n"
     "queued damage (2,1) iDamage=1 iPush=0" + kImpact},
    {"a fire beetle that does not move lays no fire", {{"Fire", true}}, {}, {{2, 4}},
     "queued charge (2,5) path=(2,5) delay=0\n"
     "queued damage (2,4) iDamage=1 iPush=0" + kImpact},
    {"a fire beetle running off the edge burns every tile it passes", {{"Fire", true}}, {}, {},
     "queued charge (2,0) path=(2,5),(2,4),(2,3),(2,2),(2,1),(2,0) delay=0\n"
     "queued damage (2,5) iFire=1 fDelay=0.1\n"
     "queued damage (2,4) iFire=1 fDelay=0.1\n"
     "queued damage (2,3) iFire=1 fDelay=0.1\n"
     "queued damage (2,2) iFire=1 fDelay=0.1\n"
     "queued damage (2,1) iFire=1 fDelay=0.1\n"},
};

// The line of rules under test: the beetle runs up from (2,5), stops on the last tile before a
// blocker and hits the blocker. Without a blocker it runs to the edge, or on foot into water or a
// hole, and no hit follows.
TEST_P(BeetleCharge, RunsAndHitsAsTheLineAllows) {
  const ChargeCase& c = GetParam();
  layout(c.rows);
  for (Point p : c.veks) unit("Scorpion1", p);
  // With no switches the derived record behaves as BeetleAtk1 does, so all rows can go through the
  // same name.
  variant("TestBeetle", "BeetleAtk1", c.switches);
  auto* beetle = unit("Beetle1", {2, 5});
  // Traced for the fire row with a Vek on (2,1): the run ends on (2,2), fire is laid on (2,5),
  // (2,4) and (2,3), and then the hit lands on (2,1) with push 0. The charge itself has delay=0
  // there, while the burning tiles carry 0.1 each.
  EXPECT_EQ(effect("TestBeetle", beetle, {2, 5}, {2, 4}), c.expected);
}

// Makes one test out of each table row. The generator in the last argument supplies the test
// names, which googletest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, BeetleCharge, ::testing::ValuesIn(kChargeCases), CaseName());

TEST_F(VekAttackTest, AlphaBeetleHitsHarder) {
  // The blocker on (5,2) ends the run from (2,2) on (4,2). The hit deals 3 and pushes right,
  // direction 1; its sound is still the one in kImpact, shared with the first tier.
  mech("PunchMech", {5, 2});
  EXPECT_EQ(effect("BeetleAtk2", nullptr, {2, 2}, {3, 2}),
            "queued charge (4,2) path=(2,2),(3,2),(4,2) delay=FULL_DELAY\n"
            "queued damage (5,2) iDamage=3 iPush=1" + kImpact);
}

TEST_F(VekAttackTest, BeetleGivenNoLineToRunAlongDoesNothing) {
  variant("TestFireBeetle", "BeetleAtk1", {{"Fire", true}});
  auto* beetle = unit("Beetle1", {0, 3});
  // Facing off the board its own tile would be "the first blocker", and the
  // trail would walk away from the tile it stops on.
  EXPECT_EQ(effect("TestFireBeetle", beetle, {0, 3}, {-1, 3}), "");
  // The message names BeetleAtk1 although the derived record was called, because the method
  // belongs to the base record.
  EXPECT_TRUE(logged("BeetleAtk1:GetSkillEffect: no line to charge along from Point(0,3) toward Point(-1,3)"));
  // Aiming at its own tile gives no direction either, so the result is the same empty effect.
  EXPECT_EQ(effect("BeetleAtk2", beetle, {0, 3}, {0, 3}), "");
}

// ---- Digger -----------------------------------------------------------------------

TEST_F(VekAttackTest, DiggerInACornerRaisesBouldersOnlyWhereTheyFit) {
  // Off the board up and left; a pod to the right; free below.
  pod({1, 0});
  auto* digger = unit("Digger1", {0, 0});
  // The digger can target its own tile only; the four neighbours are worked out by the effect.
  EXPECT_EQ(area("DiggerAtk1", digger, {0, 0}), (std::vector<Point>{{0, 0}}));
  // Of the four neighbours (0,1) alone is on the board and free, so a single boulder rises at
  // once. The queued damage goes to all four, including the tiles off the board and the new
  // boulder's tile. The boulder has to come before the blow that will hit it.
  EXPECT_EQ(effect("DiggerAtk1", digger, {0, 0}, {0, 0}),
            "damage (0,1) sPawn=\"Wall\" sSound=\"/enemy/digger_1/attack_queued\"\n"
            "queued damage (0,-1) iDamage=1 sAnimation=\"explorocker_0\" sSound=\"/enemy/digger_1/attack\"\n"
            "queued damage (1,0) iDamage=1 sAnimation=\"explorocker_1\" sSound=\"/enemy/digger_1/attack\"\n"
            "queued damage (0,1) iDamage=1 sAnimation=\"explorocker_2\" sSound=\"/enemy/digger_1/attack\"\n"
            "queued damage (-1,0) iDamage=1 sAnimation=\"explorocker_3\" sSound=\"/enemy/digger_1/attack\"\n");
}

TEST_F(VekAttackTest, AlphaDiggerSkipsWaterUnitsAndMountainsButHitsThemAll) {
  // Each side of (3,3) gets a different case: the mountain on (3,2) above, water on (2,3) to the
  // left, the mech on (4,3) to the right and a free tile below, where the one boulder goes.
  layout({"", "", "...M", "..W.", "...."});
  mech("PunchMech", {4, 3});
  auto* digger = unit("Digger2", {3, 3});
  EXPECT_EQ(effect("DiggerAtk2", digger, {3, 3}, {3, 3}),
            "damage (3,4) sPawn=\"Wall\" sSound=\"/enemy/digger_2/attack_queued\"\n"
            "queued damage (3,2) iDamage=2 sAnimation=\"explorocker_0\" sSound=\"/enemy/digger_2/attack\"\n"
            "queued damage (4,3) iDamage=2 sAnimation=\"explorocker_1\" sSound=\"/enemy/digger_2/attack\"\n"
            "queued damage (3,4) iDamage=2 sAnimation=\"explorocker_2\" sSound=\"/enemy/digger_2/attack\"\n"
            "queued damage (2,3) iDamage=2 sAnimation=\"explorocker_3\" sSound=\"/enemy/digger_2/attack\"\n");
  // A digger record that pushes pushes each neighbour away from it.
  variant("TestPushDigger", "DiggerAtk1", {{"Push", true}});
  // Looks for the four fragments instead of the full dump, since only the push is new here. Each
  // neighbour's push equals its direction from the digger, for example 3 for (2,3) on the left.
  std::string pushed = effect("TestPushDigger", digger, {3, 3}, {3, 3});
  for (const char* part : {"(3,2) iDamage=1 iPush=0", "(4,3) iDamage=1 iPush=1", "(3,4) iDamage=1 iPush=2",
                           "(2,3) iDamage=1 iPush=3"})
    EXPECT_NE(pushed.find(part), std::string::npos) << part;
}

// ---- Throwers, blobs and eggs ---------------------------------------------------

TEST_F(VekAttackTest, BlobberAndSpiderThrowOnlyOnFreeTilesTwoToEightAway) {
  auto* blobber = unit("Blobber1", {3, 3});
  mountain({3, 1});
  unit("Scorpion1", {6, 3});
  terrain({3, 6}, host::TERRAIN_WATER);
  // What is left after the mountain on (3,1), the unit on (6,3) and the water on (3,6) drop out.
  // They remove their own tile only, so (3,0), (7,3) and (3,7) behind them remain.
  const std::vector<Point> expected{{3, 0}, {5, 3}, {7, 3}, {3, 5}, {3, 7}, {1, 3}, {0, 3}};
  EXPECT_EQ(area("BlobberAtk1", blobber, {3, 3}), expected);
  EXPECT_EQ(area("BlobberAtk2", blobber, {3, 3}), expected);
  // The spider's area is asked with the blobber as the acting unit, which shows that the unit's
  // type plays no part in it.
  EXPECT_EQ(area("SpiderAtk1", blobber, {3, 3}), expected);
}

TEST_F(VekAttackTest, ThrowsHappenAtOnce) {
  // Nothing here is queued. The blobber's four bare damage entries around the landing tile carry
  // no amount, and one may lie off the board, as (3,-1) does. The spider's grapples start from the
  // egg's tile (5,3), not from the thrower on (3,3).
  const EffectCase cases[] = {
      {"BlobberAtk1", {3, 3}, {3, 1},
       "artillery (3,1) image=\"effects/shotup_blobber1.png\" sPawn=\"Blob1\"\n"
       "damage (3,0)\ndamage (4,1)\ndamage (3,2)\ndamage (2,1)\n"},
      {"BlobberAtk2", {3, 3}, {3, 0},
       "artillery (3,0) image=\"effects/shotup_blobber2.png\" sPawn=\"Blob2\"\n"
       "damage (3,-1)\ndamage (4,0)\ndamage (3,1)\ndamage (2,0)\n"},
      {"SpiderAtk1", {3, 3}, {5, 3},
       "artillery (5,3) image=\"effects/shotup_webling.png\" sPawn=\"WebbEgg1\"\n"
       "grapple (5,2) start=(5,3) mode=\"hold\"\n"
       "grapple (6,3) start=(5,3) mode=\"hold\"\n"
       "grapple (5,4) start=(5,3) mode=\"hold\"\n"
       "grapple (4,3) start=(5,3) mode=\"hold\"\n"},
      // The Alpha spider lays the same egg.
      {"SpiderAtk2", {3, 3}, {5, 3},
       "artillery (5,3) image=\"effects/shotup_webling.png\" sPawn=\"WebbEgg1\"\n"
       "grapple (5,2) start=(5,3) mode=\"hold\"\n"
       "grapple (6,3) start=(5,3) mode=\"hold\"\n"
       "grapple (5,4) start=(5,3) mode=\"hold\"\n"
       "grapple (4,3) start=(5,3) mode=\"hold\"\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;
}

TEST_F(VekAttackTest, BlobberAvoidsTheBorderAndBadTilesAndScoresTheLaterBlast) {
  auto* blobber = unit("Blobber1", {3, 5});
  // One tile from each of the four edges: bottom, left, right and top. All lie in line with the
  // blobber.
  for (Point border : {Point(3, 7), Point(0, 5), Point(7, 5), Point(3, 0)})
    EXPECT_EQ(score("BlobberAtk1", blobber, {3, 5}, border), -10) << border.GetString();
  // A tile the host rates badly gives its own rating.
  fire({3, 3});
  // Fixes the rating that the next line relies on. It equals the border's -10, but (3,3) is not on
  // the border, so the score there has to come from the host.
  EXPECT_EQ(board().GetDeployLocScore({3, 3}), -10);
  EXPECT_EQ(score("BlobberAtk1", blobber, {3, 5}, {3, 3}), board().GetDeployLocScore({3, 3}));
  // A mech and a powered building beside the blob; nothing else counts.
  mech("PunchMech", {5, 2});
  building({4, 3});
  // Around (5,3) the mech on (5,2) and the building on (4,3) count 5 each, which makes 10; the two
  // empty tiles add nothing.
  EXPECT_EQ(score("BlobberAtk1", blobber, {3, 5}, {5, 3}), 10);
  // A fellow Vek beside it is friendly damage.
  unit("Scorpion1", {2, 2});
  // Of the neighbours of (2,3) the Vek on (2,2) counts -2, while the burning but empty tile (3,3)
  // adds nothing.
  EXPECT_EQ(score("BlobberAtk2", blobber, {3, 5}, {2, 3}), -2);
}

TEST_F(VekAttackTest, SpiderScoresTheNeighboursOfItsEgg) {
  auto* spider = unit("Spider1", {3, 3});
  // (0,3): a mech above, a Vek to the right, a building below, the board's edge to the left.
  mech("PunchMech", {0, 2});
  unit("Scorpion1", {1, 3});
  building({0, 4});
  // Written as a sum in the order up, right, down, left. A building counts 2 here, not the 5 it
  // gets in the blobber's score, and the tile off the board counts 0.
  EXPECT_EQ(score("SpiderAtk1", spider, {3, 3}, {0, 3}), 5 - 2 + 2 + 0);
  // Four empty tiles; no border rule.
  EXPECT_EQ(score("SpiderAtk2", spider, {3, 3}, {3, 1}), 4);
  // An empty neighbour is worth 1. On (3,0) the tile above is off the board, so three remain; the
  // border itself costs nothing, unlike for the blobber.
  EXPECT_EQ(score("SpiderAtk1", spider, {3, 3}, {3, 0}), 3);
  // A pod on the landing tile overrides the sum of the neighbours with -10.
  pod({5, 3});
  EXPECT_EQ(score("SpiderAtk1", spider, {3, 3}, {5, 3}), -10);
}

TEST_F(VekAttackTest, BlobAlwaysDetonatesAndKillsItself) {
  auto* blob = unit("Blob1", {0, 3});
  EXPECT_EQ(area("BlobAtk1", blob, {0, 3}), (std::vector<Point>{{0, 3}}));
  // The blob's own tile comes first, with deadly damage and a hidden icon, followed by the four
  // neighbours. At the left edge (-1,3) is listed as well.
  EXPECT_EQ(effect("BlobAtk1", blob, {0, 3}, {0, 3}),
            "queued damage (0,3) iDamage=DAMAGE_DEATH sSound=\"/impact/generic/explosion_large\" bHideIcon=true\n"
            "queued damage (0,2) iDamage=1 sAnimation=\"exploout1_0\"\n"
            "queued damage (1,3) iDamage=1 sAnimation=\"exploout1_1\"\n"
            "queued damage (0,4) iDamage=1 sAnimation=\"exploout1_2\"\n"
            "queued damage (-1,3) iDamage=1 sAnimation=\"exploout1_3\"\n");
  EXPECT_EQ(effect("BlobAtk2", blob, {0, 3}, {0, 3}),
            "queued damage (0,3) iDamage=DAMAGE_DEATH sSound=\"/impact/generic/explosion_large\" bHideIcon=true\n"
            "queued damage (0,2) iDamage=2 sAnimation=\"exploout2_0\"\n"
            "queued damage (1,3) iDamage=2 sAnimation=\"exploout2_1\"\n"
            "queued damage (0,4) iDamage=2 sAnimation=\"exploout2_2\"\n"
            "queued damage (-1,3) iDamage=2 sAnimation=\"exploout2_3\"\n");
  mech("PunchMech", {0, 2});
  // The score is a fixed 100: it holds with a mech beside the blob, and on (4,4), where nothing is
  // near, as the next line shows.
  EXPECT_EQ(score("BlobAtk1", blob, {0, 3}, {0, 3}), 100);
  EXPECT_EQ(score("BlobAtk2", blob, {4, 4}, {4, 4}), 100);
}

TEST_F(VekAttackTest, LargerBlastsReachFartherInEachDirection) {
  // BombSize is the reach in each direction. With 2 the dump has the blob's own tile plus 4 x 2
  // tiles, nine entries in all; each direction is finished from near to far before the next, and
  // its animation suffix stays the same.
  variant("TestBigBlob", "BlobAtk1", {{"BombSize", 2}});
  EXPECT_EQ(effect("TestBigBlob", nullptr, {3, 3}, {3, 3}),
            "queued damage (3,3) iDamage=DAMAGE_DEATH sSound=\"/impact/generic/explosion_large\" bHideIcon=true\n"
            "queued damage (3,2) iDamage=1 sAnimation=\"exploout1_0\"\n"
            "queued damage (3,1) iDamage=1 sAnimation=\"exploout1_0\"\n"
            "queued damage (4,3) iDamage=1 sAnimation=\"exploout1_1\"\n"
            "queued damage (5,3) iDamage=1 sAnimation=\"exploout1_1\"\n"
            "queued damage (3,4) iDamage=1 sAnimation=\"exploout1_2\"\n"
            "queued damage (3,5) iDamage=1 sAnimation=\"exploout1_2\"\n"
            "queued damage (2,3) iDamage=1 sAnimation=\"exploout1_3\"\n"
            "queued damage (1,3) iDamage=1 sAnimation=\"exploout1_3\"\n");
}

TEST_F(VekAttackTest, EggAlwaysHatchesASpiderlingOnItsOwnTile) {
  auto* egg = unit("WebbEgg1", {4, 4});
  EXPECT_EQ(area("WebeggHatch1", egg, {4, 4}), (std::vector<Point>{{4, 4}}));
  EXPECT_EQ(score("WebeggHatch1", egg, {4, 4}, {4, 4}), 10);
  // The spiderling comes from a single queued entry on the egg's own tile. No entry in the dump
  // removes the egg.
  EXPECT_EQ(effect("WebeggHatch1", egg, {4, 4}, {4, 4}), "queued damage (4,4) sPawn=\"Spiderling1\"\n");
}

// ---- Scores by the Skill rule -----------------------------------------------------

TEST_F(VekAttackTest, OtherAttacksScoreTheirQueuedBlow) {
  auto* scorpion = unit("Scorpion1", {3, 3});
  mech("PunchMech", {3, 2});
  building({4, 3});
  unit("Scorpion1", {2, 3});
  // The values of the Skill rule, one per target: 5 for a mech, 5 for a building, -2 for a fellow
  // Vek and 0 for an empty tile.
  EXPECT_EQ(score("ScorpionAtk1", scorpion, {3, 3}, {3, 2}), 5);
  EXPECT_EQ(score("ScorpionAtk1", scorpion, {3, 3}, {4, 3}), 5);
  EXPECT_EQ(score("ScorpionAtk1", scorpion, {3, 3}, {2, 3}), -2);
  EXPECT_EQ(score("ScorpionAtk1", scorpion, {3, 3}, {3, 4}), 0);
  // A digger's boulders rise at once; a pod beside it is never built on.
  pod({6, 5});
  auto* digger = unit("Digger1", {6, 6});
  // No mech, building or Vek stands next to (6,6), so the queued blows score 0; neither the pod on
  // (6,5) nor the boulders on the free sides change that.
  EXPECT_EQ(score("DiggerAtk1", digger, {6, 6}, {6, 6}), 0);
}

// ---- Records ---------------------------------------------------------------------

TEST_F(VekAttackTest, RecordsDeriveFromTheirFamilyAndKeepItsFields) {
  struct Base {
    const char* record;
    const char* base;
  };
  // Each pair names the direct parent. ScarabAtk2 hangs on CrabAtk1 and not on ScarabAtk1, so a
  // change to the first scarab doesn't reach the second, whereas LeaperAtk2 inherits through
  // LeaperAtk1 from ScorpionAtk1.
  const Base bases[] = {
      {"SpiderlingAtk1", "Skill"},     {"SpiderlingAtk2", "SpiderlingAtk1"}, {"ScorpionAtk2", "ScorpionAtk1"},
      {"ScorpionAtk_Acid", "ScorpionAtk1"}, {"LeaperAtk1", "ScorpionAtk1"}, {"LeaperAtk2", "LeaperAtk1"},
      {"Burrower_Atk2", "Burrower_Atk"}, {"HornetAtk_Acid", "HornetAtk1"}, {"CrabAtk1", "LineArtillery"},
      {"ScarabAtk1", "CrabAtk1"},       {"ScarabAtk2", "CrabAtk1"},           {"CentipedeAtk_Acid", "CentipedeAtk1"},
      {"FireflyAtk_Acid", "FireflyAtk1"}, {"BeetleAtk2", "BeetleAtk1"},      {"DiggerAtk2", "DiggerAtk1"},
      {"BlobberAtk1", "LineArtillery"}, {"BlobAtk1", "SelfTarget"},          {"SpiderAtk1", "LineArtillery"},
      {"SpiderAtk2", "SpiderAtk1"},     {"WebeggHatch1", "SelfTarget"},       {"Jelly_Lava_Tooltip", "Skill"},
  };
  for (const Base& b : bases)
    EXPECT_EQ(w.global_table(b.record)->base(), w.global_table(b.base)) << b.record;

  struct FieldCase {
    const char* record;
    const char* key;
    // A Value rather than text, so the kind is compared along with the content: numbers, booleans
    // and strings can share one table.
    Value expected;
  };
  // Many rows look at a derived record to see what it takes over: LeaperAtk2 shows the first
  // leaper's icon, and SpiderAtk2 keeps WebbEgg1. Switches that are off are expected as an
  // explicit false.
  const FieldCase fields[] = {
      {"SpiderlingAtk1", "Class", ""},
      {"SpiderlingAtk2", "Class", ""},
      {"ScorpionAtk1", "Class", "Enemy"},
      {"WebeggHatch1", "Class", "Enemy"},
      {"Jelly_Health_Tooltip", "Class", "Passive"},
      {"LeaperAtk2", "Icon", "weapons/enemy_leaper1.png"},
      {"LeaperAtk2", "Web", 1},
      {"ScorpionAtk1", "LaunchSound", ""},
      {"Burrower_Atk", "SoundBase", "/enemy/burrower_1/"},
      {"CrabAtk2", "ArtillerySize", 5},
      {"ScarabAtk1", "ArtillerySize", 5},
      {"BlobberAtk1", "ArtillerySize", 8},
      {"SpiderAtk1", "ArtillerySize", 8},
      {"CrabAtk1", "Range", RANGE_ARTILLERY},
      {"FireflyAtk2", "Range", RANGE_PROJECTILE},
      {"BlobAtk2", "InnerDamage", host::DAMAGE_DEATH},
      {"BlobberAtk2", "OnlyEmpty", true},
      {"SpiderAtk2", "MyPawn", "WebbEgg1"},
      {"BeetleAtk2", "Fire", false},
      {"DiggerAtk2", "Push", false},
      {"HornetAtk1", "TargetBehind", false},
      {"Jelly_Lava_Tooltip", "PathSize", INT_MAX},
      {"Jelly_Regen_Tooltip", "PathSize", 5},
  };
  for (const FieldCase& f : fields) EXPECT_EQ(field(f.record, f.key), f.expected) << f.record << "." << f.key;

  // The acid centipede is the tier-1 attack in all it reads.
  for (const char* key : {"Damage", "Acid", "Projectile", "PathSize"})
    EXPECT_EQ(field("CentipedeAtk_Acid", key), field("CentipedeAtk1", key)) << key;
}

TEST_F(VekAttackTest, TooltipScenes) {
  // Reads one key of a record's scene and gives an empty Value if there is none. The key is a
  // string_view, so it is interned before the lookup.
  auto tip = [&](std::string_view record, std::string_view key) {
    const core::Table* scene = field(record, "TipImage").table();
    return scene ? scene->get(core::Str::intern(key)) : Value();
  };
  EXPECT_EQ(tip("HornetAtk2", "Enemy2"), Value(Point(2, 1)));
  EXPECT_EQ(tip("CrabAtk2", "Building"), Value(Point(2, 1)));
  EXPECT_EQ(tip("ScarabAtk1", "Building"), Value(Point(2, 2)));
  EXPECT_EQ(tip("BeetleAtk1", "Target"), Value(Point(2, 3)));
  EXPECT_EQ(tip("Jelly_Explode_Tooltip", "Length"), Value(3.5));
  EXPECT_EQ(tip("SpiderAtk2", "CustomPawn"), Value("Spider2"));
  // The blobbers share one scene and one demo unit; the acid forms show their base's.
  EXPECT_EQ(field("BlobberAtk1", "TipImage"), field("BlobberAtk2", "TipImage"));
  EXPECT_EQ(tip("BlobberAtk2", "CustomPawn"), Value("Blobber1"));
  EXPECT_EQ(field("HornetAtk_Acid", "TipImage"), field("HornetAtk1", "TipImage"));
  // rawget looks at the record itself and skips its base. An empty result shows that the acid
  // firefly has no scene of its own and so takes the one from FireflyAtk1.
  EXPECT_EQ(w.global_table("FireflyAtk_Acid")->rawget(Value("TipImage")), Value());
  // The demo readers see the points in the order written.
  Value keys = hook("ScorpionAtk2", "GetTipData", nullptr, {Value(0)});
  ASSERT_TRUE(keys.is_table());
  // The list is compared in order: a reader that walked the scene's keys in some other order would
  // fail here even with the right names.
  EXPECT_EQ(keys.table()->list(), (std::vector<Value>{"Unit", "Enemy", "Target"}));
  EXPECT_EQ(hook("Jelly_Regen_Tooltip", "GetTipString", nullptr, {Value("CustomPawn")}), Value("Jelly_Regen1"));
}

TEST_F(VekAttackTest, EveryVekTypeCarriesAnAttackThatExists) {
  // These types are checked through the first entry of their SkillList; the leaders further down
  // are checked through their Tooltip field instead.
  const char* types[] = {"Blobber1", "Blobber2", "Blob1",     "Blob2",      "Scorpion1",     "Scorpion2",
                         "Firefly1", "Firefly2", "Leaper1",   "Leaper2",    "Beetle1",       "Beetle2",
                         "Scarab1",  "Scarab2",  "Crab1",     "Crab2",      "Centipede1",    "Centipede2",
                         "Digger1",  "Digger2",  "Hornet1",   "Hornet2",    "Spider1",       "Spider2",
                         "WebbEgg1", "Spiderling1", "Spiderling2", "Burrower1", "Burrower2", "Scorpion_Acid",
                         "Hornet_Acid", "Firefly_Acid"};
  for (const char* type : types) {
    const core::Table* skills = field(type, "SkillList").table();
    // The ASSERTs in this loop guard the dereferences after them, so the first broken type ends
    // the test; the streamed name tells which one it was.
    ASSERT_NE(skills, nullptr) << type;
    Value first = skills->get(Value(1));
    ASSERT_TRUE(first.is_text()) << type;
    // The pawn names its attack as text, and the record is found under that global name, so a
    // misspelt entry shows up as null here.
    const core::Table* attack = w.global_table(first.text());
    ASSERT_NE(attack, nullptr) << type << " carries " << first.to_string();
  }
  for (const char* leader : {"Jelly_Health1", "Jelly_Armor1", "Jelly_Regen1", "Jelly_Explode1", "Jelly_Lava1"})
    EXPECT_NE(w.global_table(field(leader, "Tooltip").text()), nullptr) << leader;
}

TEST_F(VekAttackTest, EveryAttackTargetsAndScoresFromEveryTileWithoutComplaint) {
  // A full board of eight rows that mixes several kinds of terrain, with a mech, a pod and another
  // Vek added, so the attacks meet blockers and edges from many tiles.
  layout({"B..M....", ".W...H..", "....B...", "..L.....", ".....A..", "M.......", "......B.", ".......W"});
  mech("PunchMech", {3, 3});
  pod({6, 4});
  unit("Scorpion1", {2, 5});
  auto* vek = unit("Firefly1", {5, 5});
  // Drops whatever the set-up has logged, so that the check at the end sees only lines written
  // while the attacks were scored.
  w.clear_log();
  const char* records[] = {"SpiderlingAtk1", "ScorpionAtk2", "LeaperAtk1", "Burrower_Atk2", "HornetAtk2",
                           "CrabAtk1", "ScarabAtk2", "CentipedeAtk1", "FireflyAtk_Acid", "BeetleAtk2",
                           "DiggerAtk1", "BlobberAtk2", "BlobAtk1", "SpiderAtk1", "WebeggHatch1"};
  // The same firefly acts for all the records, whichever family they belong to.
  expect_scores_everywhere(records, vek);
  // No line at all may be logged. The beetle's complaint about having no line to charge along, for
  // instance, would appear here if its area offered such a target.
  EXPECT_EQ(w.log_lines(), std::vector<std::string>{});
}

// ---- Psion previews ----------------------------------------------------------------

TEST_F(VekAttackTest, PsionPreviewsPlayOnTheDemoBoard) {
  // None of these entries is queued, so the previews take place at once. The blows start from a
  // tile of their own rather than from p1: acting from (2,3), the explode preview strikes (2,1)
  // from (1,1). The regeneration preview waits one second between the blow on (1,2) and the hidden
  // entry of -1 damage on (2,2).
  const EffectCase cases[] = {
      {"Jelly_Health_Tooltip", {2, 2}, {2, 1},
       "damage (2,1) sPawn=\"Scorpion1\" bHide=true\n"
       "damage (1,1) sPawn=\"Scorpion1\" bHide=true\n"},
      {"Jelly_Lava_Tooltip", {2, 3}, {2, 2}, "damage (2,1) iDamage=1\ndamage (2,2) iDamage=1\ndamage (3,2) iDamage=1\n"},
      {"Jelly_Explode_Tooltip", {2, 3}, {2, 1}, "melee (2,1) start=(1,1) iDamage=3 iPush=1\n"},
      {"Jelly_Armor_Tooltip", {2, 3}, {2, 1}, "melee (2,1) start=(1,1) iDamage=2 iPush=1\n"},
      {"Jelly_Regen_Tooltip", {2, 4}, {2, 2},
       "melee (1,2) start=(0,2) iDamage=2 iPush=1\n"
       "delay seconds=1\n"
       "damage (2,2) iDamage=-1 bHide=true\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;
}

}  // namespace
}  // namespace rules::testing
