// The edition's Vek attacks: what each family queues and does at once, their
// target areas, the scores that replace the Skill rule, the dung beetle's
// rock and the edition Psions' previews.
#include <algorithm>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "scripts/global/skill.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Fixture for the tests below. Some compare the text of an effect line by line with what they
// expect; the ones played on the board call act and then strike, and look at the board after each.
class EditionVekAttackTest : public BoardTest {
 protected:
  // A record of the family with other switches, as boss attacks are made.
  void variant(std::string_view name, std::string_view base, Fields fields) { derive_skill(w, name, base, fields); }
  // The attack as the host plays it: the instant list now, the queued list
  // kept as the unit's telegraphed attack until `strike`.
  void act(std::string_view record, host::Unit* vek, Point p1, Point p2) {
    // The hook's result stays in v while fx, a raw pointer taken from it, is in use.
    Value v = hook(record, "GetSkillEffect", vek, {Value(p1), Value(p2)});
    const host::SkillEffect* fx = v.as<host::SkillEffect>();
    // An ASSERT returns only from act, which has to be void for it, so the calling test still runs
    // on after a failure here.
    ASSERT_NE(fx, nullptr) << record;
    host::standin::EffectPlayer(w, board()).play(*fx, vek->GetId());
  }
  // This makes a fresh player and hands it only the unit's id, so the queued list has to be kept
  // outside the player that act used. The result tells whether a queued attack was played, and
  // callers assert on it before they look at the board.
  bool strike(host::Unit* vek) { return host::standin::EffectPlayer(w, board()).play_queued(vek->GetId()); }
};

// One attack from p1 at p2 and the full text it must give, one line per effect in order. Lines
// that begin with "queued" wait for the Vek's strike; the others happen when it acts.
struct EffectCase {
  const char* record;
  Point p1, p2;
  std::string expected;
};

// ---- Starfish and mosquito ------------------------------------------------------

TEST_F(EditionVekAttackTest, StarfishHitsItsFourDiagonals) {
  auto* starfish = unit("Starfish1", {3, 3});
  EXPECT_EQ(area("StarfishAtk1", starfish, {3, 3}), (std::vector<Point>{{3, 3}}));
  // The area follows the point passed in, not where the unit stands: the starfish is on (3,3), yet
  // asked from (5,1) it offers (5,1).
  EXPECT_EQ(area("StarfishAtk2", starfish, {5, 1}), (std::vector<Point>{{5, 1}}));
  // The animation number goes clockwise from the upper right, since y grows downward: (3,3) plus
  // (1,-1) is (4,2) with number 0, then (4,4), (2,4) and (2,2).
  EXPECT_EQ(effect("StarfishAtk2", starfish, {3, 3}, {3, 3}),
            "queued damage (4,2) iDamage=2 sAnimation=\"explostarfish_0\" sSound=\"/enemy/starfish_2/attack\"\n"
            "queued damage (4,4) iDamage=2 sAnimation=\"explostarfish_1\" sSound=\"/enemy/starfish_2/attack\"\n"
            "queued damage (2,4) iDamage=2 sAnimation=\"explostarfish_2\" sSound=\"/enemy/starfish_2/attack\"\n"
            "queued damage (2,2) iDamage=2 sAnimation=\"explostarfish_3\" sSound=\"/enemy/starfish_2/attack\"\n");
}

// From (0,0) three of the four diagonals are off the board. They are queued all the same, so the
// effect has one fixed shape, and the score has to cope with them.
TEST_F(EditionVekAttackTest, StarfishInACornerQueuesFourHitsAndOnlyTheBoardOneCounts) {
  auto* starfish = unit("Starfish1", {0, 0});
  EXPECT_EQ(effect("StarfishAtk1", starfish, {0, 0}, {0, 0}),
            "queued damage (1,-1) iDamage=1 sAnimation=\"explostarfish_0\" sSound=\"/enemy/starfish_1/attack\"\n"
            "queued damage (1,1) iDamage=1 sAnimation=\"explostarfish_1\" sSound=\"/enemy/starfish_1/attack\"\n"
            "queued damage (-1,1) iDamage=1 sAnimation=\"explostarfish_2\" sSound=\"/enemy/starfish_1/attack\"\n"
            "queued damage (-1,-1) iDamage=1 sAnimation=\"explostarfish_3\" sSound=\"/enemy/starfish_1/attack\"\n");
  // With (1,1) empty the score is 0, so the three hits off the board neither add nor subtract.
  EXPECT_EQ(score("StarfishAtk1", starfish, {0, 0}, {0, 0}), 0);
  mech("PunchMech", {1, 1});
  // The mech on (1,1) is the one target that counts and brings 5.
  EXPECT_EQ(score("StarfishAtk1", starfish, {0, 0}, {0, 0}), 5);
  // An empty log shows that scoring points such as (-1,-1) raised no complaint.
  EXPECT_EQ(w.log_lines(), std::vector<std::string>{});
}

TEST_F(EditionVekAttackTest, MosquitoSmokesItsTargetAtOnceAndBitesNextTurn) {
  // The number at the end of the bite's animation is the direction of the attack: 0 up, 1 right, 2
  // down. So the three cases also cover three directions.
  const EffectCase cases[] = {
      {"MosquitoAtk1",
       {2, 2},
       {2, 1},
       "damage (2,1) sSound=\"/enemy/mosquito_1/attack_smoke\"\n"
       "damage (2,1) iSmoke=1\n"
       "queued melee (2,1) start=(2,2) iDamage=1 sAnimation=\"explomosquito_0\" "
       "sSound=\"/enemy/mosquito_1/attack\"\n"},
      {"MosquitoAtk2",
       {2, 2},
       {3, 2},
       "damage (3,2) sSound=\"/enemy/mosquito_2/attack_smoke\"\n"
       "damage (3,2) iSmoke=1\n"
       "queued melee (3,2) start=(2,2) iDamage=3 sAnimation=\"explomosquito_1\" "
       "sSound=\"/enemy/mosquito_2/attack\"\n"},
      // A boss form that webs holds its target before the smoke.
      {"TestWebMosquito",
       {2, 2},
       {2, 3},
       "damage (2,3) sSound=\"/enemy/mosquito_1/attack_smoke\"\n"
       "grapple (2,3) start=(2,2) mode=\"hold\"\n"
       "damage (2,3) iSmoke=1\n"
       "queued melee (2,3) start=(2,2) iDamage=1 sAnimation=\"explomosquito_2\" "
       "sSound=\"/enemy/mosquito_1/attack\"\n"},
  };
  // This has to come before the loop, because the third case names a record that does not exist
  // until now.
  variant("TestWebMosquito", "MosquitoAtk1", {{"Webbing", true}});
  // No unit is passed: the effect is built from the record and the two points alone.
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;

  // In the corner only the neighbours to the right and below are on the board, and they are listed
  // in direction order.
  auto* mosquito = unit("Mosquito1", {0, 0});
  EXPECT_EQ(area("MosquitoAtk1", mosquito, {0, 0}), (std::vector<Point>{{1, 0}, {0, 1}}));
}

// ---- Shaman and totem -------------------------------------------------------------

TEST_F(EditionVekAttackTest, ShamanPlantsItsTotemAtOnceOnFreeTilesTwoToEightAway) {
  auto* shaman = unit("Shaman1", {3, 3});
  mountain({3, 1});
  unit("Scorpion1", {6, 3});
  terrain({3, 6}, host::TERRAIN_WATER);
  // Tiles run outward in each direction: up, right, down, left. A blocked tile is skipped but does
  // not end its line: the mountain on (3,1) is left out and (3,0) behind it stays, and likewise
  // (7,3) beyond the Scorpion and (3,7) beyond the water.
  const std::vector<Point> expected{{3, 0}, {5, 3}, {7, 3}, {3, 5}, {3, 7}, {1, 3}, {0, 3}};
  EXPECT_EQ(area("ShamanAtk1", shaman, {3, 3}), expected);
  EXPECT_EQ(area("ShamanAtk2", shaman, {3, 3}), expected);

  // After the throw come four entries on the landing tile's neighbours, in the order up, right,
  // down, left, with no damage value. They are not clipped to the board: a totem on (3,0) also
  // lists (3,-1).
  const EffectCase cases[] = {
      {"ShamanAtk1",
       {3, 3},
       {5, 3},
       "artillery (5,3) image=\"varnel/effects/shotup_totem1.png\" sPawn=\"Totem1\"\n"
       "damage (5,2)\ndamage (6,3)\ndamage (5,4)\ndamage (4,3)\n"},
      {"ShamanAtk2",
       {3, 3},
       {3, 0},
       "artillery (3,0) image=\"varnel/effects/shotup_totem2.png\" sPawn=\"Totem2\"\n"
       "damage (3,-1)\ndamage (4,0)\ndamage (3,1)\ndamage (2,0)\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, shaman, c.p1, c.p2), c.expected) << c.record;
}

TEST_F(EditionVekAttackTest, ShamanScoresTheTotemsBestShotAndAvoidsTheBorder) {
  // The border targets below lie two to five tiles from here, one in each direction, so the -10
  // depends on the edge and not on the distance or side.
  auto* shaman = unit("Shaman1", {3, 5});
  for (Point border : {Point(3, 7), Point(0, 5), Point(7, 5), Point(3, 0)})
    EXPECT_EQ(score("ShamanAtk1", shaman, {3, 5}, border), -10) << border.GetString();
  // A tile the host rates badly gives its own rating.
  fire({3, 3});
  // The expected value is asked of the board and not written as a number, so the test holds
  // whatever the host's rating for a burning tile is.
  EXPECT_EQ(score("ShamanAtk1", shaman, {3, 5}, {3, 3}), board().GetDeployLocScore({3, 3}));
  // Nothing to shoot at: never below 0.
  EXPECT_EQ(score("ShamanAtk2", shaman, {3, 5}, {5, 3}), 0);
  // Fellow Vek on every side: each shot scores below 0, the throw 0.
  for (Point vek : {Point(5, 1), Point(6, 2), Point(5, 3), Point(4, 2)}) unit("Scorpion1", vek);
  // The four Scorpions are exactly the neighbours of (5,2), so no direction has a harmless shot,
  // and the result still stops at 0.
  EXPECT_EQ(score("ShamanAtk1", shaman, {3, 5}, {5, 2}), 0);
  // A mech further along one line: the tier-1 totem's shot scores it, for both tiers.
  mech("PunchMech", {1, 5});
  // From (1,2) the shot down passes (1,3) and (1,4) and reaches the mech on (1,5). The shot to the
  // right would meet the Scorpion on (4,2), so a score of 5 shows that the best direction is taken
  // and not the sum of all four.
  EXPECT_EQ(score("ShamanAtk1", shaman, {3, 5}, {1, 2}), 5);
  EXPECT_EQ(score("ShamanAtk2", shaman, {3, 5}, {1, 2}), 5);
  EXPECT_EQ(w.log_lines(), std::vector<std::string>{});
}

TEST_F(EditionVekAttackTest, TotemShootsOnceAndDiesEvenWhenItHitsNothing) {
  unit("Scorpion1", {2, 1});
  // The first shot crosses (2,2) and stops at the Scorpion on (2,1); the second finds nothing and
  // ends on the edge tile (7,3). In both the death of the shooter's own tile comes after the
  // projectile, so the shot is fired first.
  const EffectCase cases[] = {
      {"TotemAtk1",
       {2, 3},
       {2, 2},
       "queued projectile (2,1) image=\"effects/shot_firefly\" iDamage=1 iPush=0 sAnimation=\"ExploFirefly1\"\n"
       "queued damage (2,3) iDamage=DAMAGE_DEATH\n"},
      {"TotemAtk2",
       {2, 3},
       {3, 3},
       "queued projectile (7,3) image=\"effects/shot_firefly2\" iDamage=3 iPush=1 sAnimation=\"ExploFirefly2\"\n"
       "queued damage (2,3) iDamage=DAMAGE_DEATH\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;
}

// ---- Burnbug ------------------------------------------------------------------------

struct HookCase {
  const char* name;
  // One string for each board row from the top and one character for each column. Rows and
  // characters left out are open floor, so {"", "..B"} puts a building on (2,1).
  std::vector<std::string_view> rows;
  // Units that can be pulled; they are placed as Scorpions, as the guards are, and differ only in
  // the pushable switch.
  std::vector<Point> veks;
  std::vector<Point> guards;  // units that cannot be moved
  // This is only the end of the text. The tile after "queued charge" is the last one of the path.
  // A path that starts on (2,5) moves the burnbug itself; any other path starts where the hook
  // landed.
  std::string expected;       // after the hook and the hit
};

// The burnbug stands on (2,5) and hooks up.
const HookCase kHookCases[] = {
    {"free to the edge it hooks the last tile and pulls nothing",
     {},
     {},
     {},
     "queued charge (2,4) path=(2,0),(2,1),(2,2),(2,3),(2,4) delay=FULL_DELAY\n"},
    {"a unit is pulled next to the burnbug",
     {},
     {{2, 2}},
     {},
     "queued charge (2,4) path=(2,2),(2,3),(2,4) delay=FULL_DELAY\n"},
    {"a unit already next to it stays", {}, {{2, 4}}, {}, "queued charge (2,4) path=(2,4) delay=FULL_DELAY\n"},
    {"a guarding unit: it pulls itself up",
     {},
     {},
     {{2, 2}},
     "queued charge (2,3) path=(2,5),(2,4),(2,3) delay=FULL_DELAY\n"},
    {"a building: it pulls itself up",
     {"", "..B"},
     {},
     {},
     "queued charge (2,2) path=(2,5),(2,4),(2,3),(2,2) delay=FULL_DELAY\n"},
    {"a mountain next to it: it stays",
     {"", "", "", "", "..M"},
     {},
     {},
     "queued charge (2,5) path=(2,5) delay=FULL_DELAY\n"},
};

// Joins the fixture with a test parameter, so that the body below runs once for each entry of
// kHookCases.
class BurnbugHook : public EditionVekAttackTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(BurnbugHook, PullsWhatItCanAndItselfOtherwise) {
  const HookCase& c = GetParam();
  layout(c.rows);
  for (Point p : c.veks) unit("Scorpion1", p);
  // Clearing pushable is what turns the pull around: with such a unit on (2,2) the burnbug travels
  // to (2,3) and the unit stays.
  for (Point p : c.guards) unit("Scorpion1", p)->pushable = false;
  auto* bug = unit("Burnbug1", {2, 5});
  // The target (2,4) only gives the direction. The hook runs on past it to the first blocker,
  // which may be several tiles away.
  std::string fx = effect("BurnbugAtk1", bug, {2, 5}, {2, 4});
  // The hook and the hit land on the first blocker, or on the last board tile.
  const std::string charge = c.expected;
  // Without this check a text shorter than the expected tail would make the subtraction below wrap
  // round, and substr would throw where a readable failure is wanted.
  ASSERT_GE(fx.size(), charge.size()) << fx;
  EXPECT_EQ(fx.substr(fx.size() - charge.size()), charge) << fx;
  // Position 0 means that the text starts with the projectile: the hook flies before the hit and
  // the pull.
  EXPECT_EQ(fx.find("queued projectile"), 0u) << fx;
}

INSTANTIATE_TEST_SUITE_P(Cases, BurnbugHook, ::testing::ValuesIn(kHookCases), CaseName());

TEST_F(EditionVekAttackTest, BurnbugHooksAndHitsTheTileItReaches) {
  // A building cannot be pulled, so it takes the hit on (2,1) and the burnbug ends beside it on
  // (2,2).
  building({2, 1});
  auto* bug = unit("Burnbug1", {2, 5});
  EXPECT_EQ(effect("BurnbugAtk1", bug, {2, 5}, {2, 4}),
            "queued projectile (2,1) image=\"effects/shot_grapple\" bHidePath=true\n"
            "queued damage (2,1) iDamage=1 sSound=\"/enemy/burnbug_1/attack_pull\"\n"
            "queued charge (2,2) path=(2,5),(2,4),(2,3),(2,2) delay=FULL_DELAY\n");
  // The Alpha, to the right and free to the edge.
  EXPECT_EQ(effect("BurnbugAtk2", bug, {2, 5}, {3, 5}),
            "queued projectile (7,5) image=\"effects/shot_grapple\" bHidePath=true\n"
            "queued damage (7,5) iDamage=3 sSound=\"/enemy/burnbug_2/attack_pull\"\n"
            "queued charge (3,5) path=(7,5),(6,5),(5,5),(4,5),(3,5) delay=FULL_DELAY\n");
  // Water and holes do not stop the hook.
  layout({"", "", "", "..W"});
  // The water lies on (2,3), between the two units. The hook crosses it to reach the Scorpion on
  // (2,2), and the path of the pull leads back over it.
  unit("Scorpion1", {2, 2});
  EXPECT_EQ(effect("BurnbugAtk1", bug, {2, 5}, {2, 4}),
            "queued projectile (2,2) image=\"effects/shot_grapple\" bHidePath=true\n"
            "queued damage (2,2) iDamage=1 sSound=\"/enemy/burnbug_1/attack_pull\"\n"
            "queued charge (2,4) path=(2,2),(2,3),(2,4) delay=FULL_DELAY\n");
}

TEST_F(EditionVekAttackTest, BossBurnbugSetsFireAroundItselfFirst) {
  variant("TestFireBurnbug", "BurnbugAtk1", {{"BossFire", true}});
  unit("Scorpion1", {2, 3});
  // The fire comes before the hook, on the four neighbours in the order up, right, down, left. The
  // hooked Scorpion is then pulled from (2,3) to (2,4), one of the tiles just hit with fire.
  EXPECT_EQ(effect("TestFireBurnbug", nullptr, {2, 5}, {2, 4}),
            "queued damage (2,4) iFire=1 sAnimation=\"explo_fire1\"\n"
            "queued damage (3,5) iFire=1 sAnimation=\"explo_fire1\"\n"
            "queued damage (2,6) iFire=1 sAnimation=\"explo_fire1\"\n"
            "queued damage (1,5) iFire=1 sAnimation=\"explo_fire1\"\n"
            "queued projectile (2,3) image=\"effects/shot_grapple\" bHidePath=true\n"
            "queued damage (2,3) iDamage=1 sSound=\"/enemy/burnbug_1/attack_pull\"\n"
            "queued charge (2,4) path=(2,3),(2,4) delay=FULL_DELAY\n");
}

TEST_F(EditionVekAttackTest, BurnbugGivenNoLineToHookAlongDoesNothing) {
  auto* bug = unit("Burnbug1", {0, 3});
  // Facing off the board the hook would land on the burnbug itself; without
  // a direction the walk would never leave its tile.
  EXPECT_EQ(effect("BurnbugAtk1", bug, {0, 3}, {-1, 3}), "");
  // The refusal is not silent: the log names the record, the hook and both points, which is how a
  // bad target can be traced.
  EXPECT_TRUE(logged("BurnbugAtk1:GetSkillEffect: no line to hook along from Point(0,3) toward Point(-1,3)"));
  // With equal points there is no direction at all, and the result is the same empty effect, here
  // for the Alpha and with no unit passed.
  EXPECT_EQ(effect("BurnbugAtk2", nullptr, {4, 4}, {4, 4}), "");
}

// ---- Bouncer and moth -----------------------------------------------------------------

TEST_F(EditionVekAttackTest, BouncerAndMothThrowThemselvesBackAsTheyHit) {
  // The push on the attacker is the opposite of the attack's direction, two steps further round
  // the four: an attack up (0) pushes it down (2), and one to the left (3) pushes it right (1).
  // That push is listed before the hit, which keeps its target tile.
  const EffectCase cases[] = {
      {"BouncerAtk1",
       {2, 2},
       {2, 1},
       "queued damage (2,2) iPush=2 sAnimation=\"airpush_2\"\n"
       "queued damage (2,1) iDamage=1 iPush=0 sAnimation=\"SwipeClaw2\" sSound=\"/enemy/bouncer_1/attack\"\n"},
      {"BouncerAtk2",
       {2, 2},
       {3, 2},
       "queued damage (2,2) iPush=3 sAnimation=\"airpush_3\"\n"
       "queued damage (3,2) iDamage=3 iPush=1 sAnimation=\"SwipeClaw2\" sSound=\"/enemy/bouncer_2/attack\"\n"},
      {"MothAtk1",
       {2, 5},
       {2, 1},
       "queued damage (2,5) iPush=2 sAnimation=\"airpush_2\"\n"
       "queued artillery (2,1) image=\"effects/shotup_crab1.png\" iDamage=1 iPush=0\n"},
      {"MothAtk2",
       {5, 2},
       {2, 2},
       "queued damage (5,2) iPush=1 sAnimation=\"airpush_1\"\n"
       "queued artillery (2,2) image=\"effects/shotup_crab1.png\" iDamage=3 iPush=3\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;
}

TEST_F(EditionVekAttackTest, MothAreaIsTwoToFiveTilesBlockedOrNot) {
  auto* moth = unit("Moth1", {3, 6});
  mountain({3, 3});
  unit("Scorpion1", {5, 6});
  // Upward the area stops at (3,1), five tiles out, so (3,0) is missing. Downward only (3,7) is on
  // the board, and one tile is too near. The mountain on (3,3) and the Scorpion on (5,6) are
  // offered like free tiles, unlike in the shaman's area.
  const std::vector<Point> expected{{3, 4}, {3, 3}, {3, 2}, {3, 1}, {5, 6}, {6, 6}, {7, 6}, {1, 6}, {0, 6}};
  EXPECT_EQ(area("MothAtk1", moth, {3, 6}), expected);
  EXPECT_EQ(area("MothAtk2", moth, {3, 6}), expected);
  auto* bouncer = unit("Bouncer1", {7, 7});
  // The bouncer reaches only the tiles next to it: in this corner the one above and the one to the
  // left.
  EXPECT_EQ(area("BouncerAtk2", bouncer, {7, 7}), (std::vector<Point>{{7, 6}, {6, 7}}));
}

// ---- Dung beetle -----------------------------------------------------------------------

const std::string kDungBlowUp =
    "queued melee (2,2) start=(2,3) iDamage=1 sAnimation=\"explorocker_0\" sSound=\"/enemy/dung_1/attack\"\n";

TEST_F(EditionVekAttackTest, DungBeetleDropsARockAtOnceAndStrikesItNextTurn) {
  // The sound and the rock are instant, while the blow on the same tile is queued. A mech
  // therefore has a turn in which the rock stands there.
  EXPECT_EQ(effect("DungAtk1", nullptr, {2, 3}, {2, 2}),
            "sound path=\"/enemy/dung_1/spawn_rock\"\n"
            "damage (2,2) sPawn=\"BombRock\"\n" +
                kDungBlowUp);
  EXPECT_EQ(effect("DungAtk2", nullptr, {2, 3}, {1, 3}),
            "sound path=\"/enemy/dung_2/spawn_rock\"\n"
            "damage (1,3) sPawn=\"BombRock\"\n"
            "queued melee (1,3) start=(2,3) iDamage=3 sAnimation=\"explorocker_3\" sSound=\"/enemy/dung_2/attack\"\n");
}

TEST_F(EditionVekAttackTest, DungBeetleDropsNoRockWhereNoneFits) {
  // A unit above, a pod to the left, water to the right, a building below: only the blow.
  unit("Scorpion1", {2, 2});
  pod({1, 3});
  terrain({3, 3}, host::TERRAIN_WATER);
  building({2, 4});
  auto* dung = unit("Dung1", {2, 3});
  // Each expected text is the queued blow alone. When no rock falls its sound is dropped too, but
  // the attack itself still goes ahead.
  const EffectCase cases[] = {
      {"DungAtk1", {2, 3}, {2, 2}, kDungBlowUp},
      {"DungAtk1",
       {2, 3},
       {1, 3},
       "queued melee (1,3) start=(2,3) iDamage=1 sAnimation=\"explorocker_3\" sSound=\"/enemy/dung_1/attack\"\n"},
      {"DungAtk1",
       {2, 3},
       {3, 3},
       "queued melee (3,3) start=(2,3) iDamage=1 sAnimation=\"explorocker_1\" sSound=\"/enemy/dung_1/attack\"\n"},
      {"DungAtk2",
       {2, 3},
       {2, 4},
       "queued melee (2,4) start=(2,3) iDamage=3 sAnimation=\"explorocker_2\" sSound=\"/enemy/dung_2/attack\"\n"},
  };
  // The message names the target, because the record repeats and would not tell the cases apart.
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, dung, c.p1, c.p2), c.expected) << c.p2.GetString();
}

TEST_F(EditionVekAttackTest, SecondRockFallsOnlyWhenTheFirstDid) {
  // The second rock falls one tile beyond the first in the same direction, on (2,1) after (2,2).
  // The blow stays single and strikes the nearer tile.
  variant("TestTwoRocks", "DungAtk1", {{"RockCount", 2}});
  const std::string rock = "sound path=\"/enemy/dung_1/spawn_rock\"\n";
  EXPECT_EQ(effect("TestTwoRocks", nullptr, {2, 3}, {2, 2}),
            rock + "damage (2,2) sPawn=\"BombRock\"\n" + rock + "damage (2,1) sPawn=\"BombRock\"\n" + kDungBlowUp);
  // The second tile is taken: one rock.
  mountain({2, 1});
  EXPECT_EQ(effect("TestTwoRocks", nullptr, {2, 3}, {2, 2}), rock + "damage (2,2) sPawn=\"BombRock\"\n" + kDungBlowUp);
  // The first tile is taken: none, though the second is free.
  layout({});
  // The empty layout has just cleared the mountain from (2,1), so the only obstacle left is the
  // unit on the first tile.
  unit("Scorpion1", {2, 2});
  EXPECT_EQ(effect("TestTwoRocks", nullptr, {2, 3}, {2, 2}), kDungBlowUp);
}

TEST_F(EditionVekAttackTest, DungBeetleNeverOffersTilesOffTheBoardPodsOrHoles) {
  auto* dung = unit("Dung1", {0, 0});
  pod({1, 0});
  // The pod on (1,0) is left out, though nothing else is wrong with that tile.
  EXPECT_EQ(area("DungAtk1", dung, {0, 0}), (std::vector<Point>{{0, 1}}));
  terrain({1, 3}, host::TERRAIN_HOLE);
  terrain({0, 4}, host::TERRAIN_WATER);
  // The hole on (1,3) is left out but the water on (0,4) is offered. Being a target is a looser
  // rule than being fit for a rock: on water the beetle can only strike.
  EXPECT_EQ(area("DungAtk2", dung, {0, 3}), (std::vector<Point>{{0, 2}, {0, 4}}));
  EXPECT_EQ(area("DungAtk1", dung, {7, 7}), (std::vector<Point>{{7, 6}, {6, 7}}));
}

TEST_F(EditionVekAttackTest, DungBeetleCanSpawnRockOnlyOnFreeDryFloor) {
  // Along the top row this gives water on 0, a hole on 2, a mountain on 4 and a building on 6. The
  // pod and the Scorpion fill 1 and 3, which leaves 5 and 7 free, so each reason for a refusal has
  // a tile of its own.
  layout({"W.H.M.B."});
  pod({1, 0});
  unit("Scorpion1", {3, 0});
  // The hook gets a tile and no unit, so its answer rests on the tile alone.
  auto can = [&](Point t) { return hook("DungAtk1", "CanSpawnRock", nullptr, {Value(t)}); };
  EXPECT_EQ(can({7, 0}), Value(true));
  for (Point t : {Point(0, 0), Point(1, 0), Point(2, 0), Point(3, 0), Point(4, 0), Point(6, 0)})
    EXPECT_EQ(can(t), Value(false)) << t.GetString();
  // Asked of the Alpha record, on the other free tile, the rule is the same.
  EXPECT_EQ(hook("DungAtk2", "CanSpawnRock", nullptr, {Value(Point(5, 0))}), Value(true));
}

TEST_F(EditionVekAttackTest, DungBeetleOnAUnitScoresThePlainBlow) {
  auto* dung = unit("Dung1", {2, 3});
  mech("PunchMech", {2, 2});
  // The mech fills the tile, so no rock can fall and the score is that of the blow alone.
  EXPECT_EQ(score("DungAtk1", dung, {2, 3}, {2, 2}), 5);
  // A fellow Vek: the blow scores below 0, so the score is 0.
  unit("Scorpion1", {3, 3});
  EXPECT_EQ(score("DungAtk2", dung, {2, 3}, {3, 3}), 0);
  // An empty tile that the host does not rate above 0 is a plain blow on nothing.
  EXPECT_EQ(score("DungAtk1", dung, {2, 3}, {1, 3}), 0);
  EXPECT_EQ(w.log_lines(), std::vector<std::string>{});
}

// A board whose host rates every tile the same, so that rocks are worth dropping.
class RatedBoard : public host::standin::Board {
 public:
  // Public so that a test can change it midway: the one below starts at 1 and later sets -1 to
  // make the same tiles unfit for rocks.
  double rating = 1;
  double GetDeployLocScore(Point) const override { return rating; }
};

TEST_F(EditionVekAttackTest, DungBeetleScoresTheRocksBlastAndTenForEachRock) {
  auto rated = core::make<RatedBoard>();
  // The scoring code works on the world's current board, so the rated board has to be put in place
  // before any score is asked for.
  w.call(w.global("SetBoard"), {Value(rated)});
  ASSERT_EQ(w.board(), rated.get());
  rated->AddPawn(w, "Dung1", Point(2, 3));
  // The pointer is fetched from the rated board itself, since the scores below need the beetle
  // that stands there.
  host::Unit* dung = rated->GetPawn(Point(2, 3));
  ASSERT_NE(dung, nullptr);
  variant("TestTwoRocks", "DungAtk1", {{"RockCount", 2}});
  // The blast on nothing is not above 0: the rocks earn nothing.
  EXPECT_EQ(score("DungAtk1", dung, {2, 3}, {2, 2}), 0);
  // A building beside the rock, clear of the beetle: its blast plus 10.
  rated->set_building({3, 2});
  // The building on (3,2) is next to the rock on (2,2) but not to the beetle on (2,3). The blast
  // is worth 5 and the single rock adds 10, which makes 15.
  EXPECT_EQ(score("DungAtk1", dung, {2, 3}, {2, 2}), 5 + 10);
  // The beetle's own tile is left out of the blast.
  EXPECT_EQ(score("DungAtk1", dung, {2, 3}, {1, 3}), 0);
  // Two rocks: 10 for each.
  EXPECT_EQ(score("TestTwoRocks", dung, {2, 3}, {2, 2}), 5 + 20);
  // A second rock that does not fit adds nothing.
  rated->set_mountain({2, 1});
  // The mountain on (2,1) stops the second rock, so the total falls from 25 to 15. It also stands
  // beside the first rock and leaves the blast's 5 unchanged.
  EXPECT_EQ(score("TestTwoRocks", dung, {2, 3}, {2, 2}), 5 + 10);
  // Where no rock fits, the plain blow.
  rated->rating = -1;
  EXPECT_EQ(score("DungAtk1", dung, {2, 3}, {3, 3}), 0);
  // The same target gave 15 while the rating was 1. With the rating below 0 no rock is counted,
  // and a blow on an empty tile is worth 0.
  EXPECT_EQ(score("DungAtk1", dung, {2, 3}, {2, 2}), 0);
  EXPECT_EQ(w.log_lines(), std::vector<std::string>{});
}

TEST_F(EditionVekAttackTest, BombRockIsAListedNeutralRockThatExplodes) {
  struct FieldCase {
    const char* key;
    Value expected;
  };
  const FieldCase fields[] = {
      {"Health", 1},
      {"MoveSpeed", 0},
      {"Neutral", true},
      {"IsPortrait", false},
      {"Image", "rock2"},
      {"SoundLocation", "/support/bombrock/"},
      {"ImpactMaterial", host::IMPACT_ROCK},
      {"DefaultTeam", host::TEAM_NONE},
      {"Explodes", true},
  };
  for (const FieldCase& f : fields) EXPECT_EQ(field("BombRock", f.key), f.expected) << f.key;
  // Both sides are table pointers, so this asks for the very same base table and not for one with
  // equal content.
  EXPECT_EQ(w.global_table("BombRock")->base(), w.global_table("Pawn"));
  const core::Table* list = w.global_table("PawnList");
  ASSERT_NE(list, nullptr);
  // A local copy is kept because the begin and end passed to the search must come from the same
  // vector.
  const std::vector<Value> names = list->list();
  EXPECT_NE(std::find(names.begin(), names.end(), Value("BombRock")), names.end());
  // The dropped rock stands on the board as its own unit.
  auto* rock = unit("BombRock", {4, 4});
  EXPECT_EQ(board().GetPawnTeam({4, 4}), host::TEAM_NONE);
  EXPECT_NE(rock, nullptr);
}

// ---- Played on the board ------------------------------------------------------------

TEST_F(EditionVekAttackTest, MosquitoSmokeLandsWhenItActsBeforeItsBite) {
  auto* target = mech("PunchMech", {2, 1});
  // Taken before the attack, so that the instant part and the strike can each be compared with it.
  const int health = target->GetHealth();
  auto* mosquito = unit("Mosquito2", {2, 2});
  act("MosquitoAtk2", mosquito, {2, 2}, {2, 1});
  EXPECT_TRUE(board().IsSmoke({2, 1}));
  // The smoke has landed but the bite is still queued, so no health may be lost yet.
  EXPECT_EQ(target->GetHealth(), health);
  ASSERT_TRUE(strike(mosquito));
  EXPECT_LT(target->GetHealth(), health);
}

TEST_F(EditionVekAttackTest, DungRockStandsAtOnceAndTheBlowDestroysIt) {
  auto* dung = unit("Dung1", {2, 3});
  act("DungAtk1", dung, {2, 3}, {2, 2});
  host::Unit* rock = board().GetPawn(Point(2, 2));
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->GetType(), "BombRock");
  ASSERT_TRUE(strike(dung));
  // Either outcome passes: no unit on the tile, or a dead one. The test for a unit comes first, so
  // the pointer is followed only when there is one.
  EXPECT_FALSE(board().IsPawnSpace({2, 2}) && !board().GetPawn(Point(2, 2))->IsDead());
}

TEST_F(EditionVekAttackTest, TotemIsGoneAfterItsShotEvenWhenItHitsNothing) {
  auto* totem = unit("Totem1", {3, 3});
  act("TotemAtk1", totem, {3, 3}, {3, 2});
  // The totem's death is part of the queued list, so it has to survive its own turn and fall only
  // when it fires.
  EXPECT_FALSE(totem->IsDead());
  ASSERT_TRUE(strike(totem));
  EXPECT_TRUE(totem->IsDead() || board().GetPawn(Point(3, 3)) == nullptr);
}

// ---- Records ---------------------------------------------------------------------------

TEST_F(EditionVekAttackTest, RecordsDeriveFromTheirFamilyAndKeepItsFields) {
  struct Base {
    const char* record;
    const char* base;
  };
  // The second tier of a family hangs on its first tier, and the first tier on Skill or, for the
  // shaman and the moth, on LineArtillery. A change to a tier-1 record can therefore reach its
  // Alpha.
  const Base bases[] = {
      {"StarfishAtk1", "Skill"},        {"StarfishAtk2", "StarfishAtk1"},  {"MosquitoAtk1", "Skill"},
      {"MosquitoAtk2", "MosquitoAtk1"}, {"ShamanAtk1", "LineArtillery"},   {"ShamanAtk2", "ShamanAtk1"},
      {"TotemAtk1", "Skill"},           {"TotemAtk2", "TotemAtk1"},        {"BurnbugAtk1", "Skill"},
      {"BurnbugAtk2", "BurnbugAtk1"},   {"BouncerAtk1", "Skill"},          {"BouncerAtk2", "BouncerAtk1"},
      {"MothAtk1", "LineArtillery"},    {"MothAtk2", "MothAtk1"},          {"DungAtk1", "Skill"},
      {"DungAtk2", "DungAtk1"},         {"Jelly_Spider_Tooltip", "Skill"}, {"Jelly_Fire_Tooltip", "Skill"},
      {"Jelly_Boost_Tooltip", "Skill"},
  };
  for (const Base& b : bases) EXPECT_EQ(w.global_table(b.record)->base(), w.global_table(b.base)) << b.record;
  for (const Base& b : bases) {
    // The name's prefix decides the expected class: the Psion previews are Passive and the attacks
    // are Enemy.
    const bool psion = std::string_view(b.record).starts_with("Jelly_");
    EXPECT_EQ(w.global_table(b.record)->rawget(Value("Class")), Value(psion ? "Passive" : "Enemy")) << b.record;
  }

  struct FieldCase {
    const char* record;
    const char* key;
    Value expected;
  };
  // Several values back up the tests above: ArtillerySize 5 is where the moth's area ends, and
  // RockCount 1 and BossFire false are the settings that the variants switch.
  const FieldCase fields[] = {
      {"StarfishAtk1", "Name", "XXXx"},
      {"StarfishAtk2", "Description", "XXXX"},
      {"StarfishAtk2", "Damage", 2},
      {"MosquitoAtk2", "Webbing", false},
      {"MosquitoAtk2", "Range", 1},
      {"ShamanAtk1", "ArtillerySize", 8},
      {"ShamanAtk2", "OnlyEmpty", true},
      {"ShamanAtk2", "ScoreNothing", 0},
      {"ShamanAtk2", "MyPawn", "Totem2"},
      {"ShamanAtk1", "Range", RANGE_ARTILLERY},
      {"TotemAtk2", "Range", RANGE_PROJECTILE},
      {"TotemAtk2", "Icon", "weapons/enemy_firefly1.png"},
      {"TotemAtk2", "ImpactSound", "/impact/dynamic/enemy_projectile"},
      {"BurnbugAtk2", "BossFire", false},
      {"BurnbugAtk2", "Fire", false},
      {"BurnbugAtk2", "LaunchSound", "/enemy/beetle_1/attack_charge"},
      {"BouncerAtk2", "LaunchSound", ""},
      {"MothAtk2", "ArtillerySize", 5},
      {"MothAtk2", "Projectile", "effects/shotup_crab1.png"},
      {"DungAtk2", "RockCount", 1},
      {"DungAtk2", "Deployed", "BombRock"},
      {"DungAtk2", "Damage", 3},
      {"Jelly_Fire_Tooltip", "PathSize", 1},
      {"Jelly_Boost_Tooltip", "PathSize", 5},
  };
  for (const FieldCase& f : fields) EXPECT_EQ(field(f.record, f.key), f.expected) << f.record << "." << f.key;
}

TEST_F(EditionVekAttackTest, TooltipScenes) {
  auto tip = [&](std::string_view record, std::string_view key) {
    const core::Table* scene = field(record, "TipImage").table();
    // A record without a scene gives an empty Value, so the comparison fails with a message where
    // following a null table would crash.
    return scene ? scene->get(core::Str::intern(key)) : Value();
  };
  EXPECT_EQ(tip("StarfishAtk2", "Building"), Value(Point(3, 1)));
  EXPECT_EQ(tip("StarfishAtk2", "CustomPawn"), Value("Starfish2"));
  EXPECT_EQ(tip("ShamanAtk1", "Second_Target"), Value(Point(2, 1)));
  // The two tiers differ here: the tier-1 scene has its second target on (2,1), this one on (1,1).
  EXPECT_EQ(tip("ShamanAtk2", "Second_Target"), Value(Point(1, 1)));
  EXPECT_EQ(tip("TotemAtk2", "CustomPawn"), Value("Totem2"));
  EXPECT_EQ(tip("MothAtk1", "Unit"), Value(Point(2, 3)));
  EXPECT_EQ(tip("DungAtk2", "Building"), Value(Point(3, 2)));
  EXPECT_EQ(tip("Jelly_Spider_Tooltip", "Length"), Value(6));
  EXPECT_EQ(tip("Jelly_Fire_Tooltip", "Fire1"), Value(Point(2, 1)));
  // Both burnbugs and both bouncers show the tier-1 scene.
  EXPECT_EQ(field("BurnbugAtk2", "TipImage"), field("BurnbugAtk1", "TipImage"));
  EXPECT_EQ(tip("BurnbugAtk2", "Mountain"), Value(Point(2, 4)));
  // The Alpha's scene shows the tier-1 pawn because it shares that scene; the starfish and the
  // totem have their own pawn for tier 2.
  EXPECT_EQ(tip("BouncerAtk2", "CustomPawn"), Value("Bouncer1"));
  Value keys = hook("Jelly_Boost_Tooltip", "GetTipData", nullptr, {Value(0)});
  ASSERT_TRUE(keys.is_table());
  // The vectors are compared element by element, so the order of the keys matters as well as the
  // names.
  EXPECT_EQ(keys.table()->list(), (std::vector<Value>{"Friendly", "Unit", "Target", "Enemy1"}));
}

TEST_F(EditionVekAttackTest, EveryEditionVekTypeCarriesAnAttackThatExists) {
  const char* types[] = {"Starfish1", "Starfish2", "Mosquito1", "Mosquito2", "Shaman1", "Shaman2", "Totem1", "Totem2",
                         "Burnbug1",  "Bouncer1",  "Bouncer2",  "Moth1",     "Moth2",   "Dung1",   "Dung2"};
  for (const char* type : types) {
    const core::Table* skills = field(type, "SkillList").table();
    ASSERT_NE(skills, nullptr) << type;
    // Lists in these tables count from 1, so this is the first skill. It must be text before it
    // can be used as the name of a global record.
    Value first = skills->get(Value(1));
    ASSERT_TRUE(first.is_text()) << type;
    EXPECT_NE(w.global_table(first.text()), nullptr) << type << " carries " << first.to_string();
  }
  // For the leaders the link is the Tooltip field, which has to name an existing preview record.
  for (const char* leader : {"Jelly_Spider1", "Jelly_Fire1", "Jelly_Boost1"})
    EXPECT_NE(w.global_table(field(leader, "Tooltip").text()), nullptr) << leader;
}

TEST_F(EditionVekAttackTest, EveryAttackTargetsAndScoresFromEveryTileWithoutComplaint) {
  // The rows mix terrain of several kinds, and a mech, a pod and two Vek are added, so that lines
  // from the many tiles meet blockers, gaps and edges.
  layout({"B..M....", ".W...H..", "....B...", "..L.....", ".....A..", "M.......", "......B.", ".......W"});
  mech("PunchMech", {3, 3});
  pod({6, 4});
  unit("Scorpion1", {2, 5});
  // One Vek that cannot be moved, so that the burnbug's pull on itself comes up as well as the
  // ordinary pull.
  unit("Scorpion1", {4, 6})->pushable = false;
  auto* vek = unit("Starfish1", {5, 5});
  // Cleared after the board is set up, so that the check at the end covers only what targeting and
  // scoring wrote.
  w.clear_log();
  const char* records[] = {"StarfishAtk1", "MosquitoAtk2", "ShamanAtk1", "ShamanAtk2", "TotemAtk1", "BurnbugAtk1",
                           "BurnbugAtk2",  "BouncerAtk1",  "MothAtk2",   "DungAtk1",   "DungAtk2"};
  // A single Starfish stands in as the attacker for every record, whatever its family.
  expect_scores_everywhere(records, vek);
  EXPECT_EQ(w.log_lines(), std::vector<std::string>{});
}

// ---- Psion previews --------------------------------------------------------------------

TEST_F(EditionVekAttackTest, PsionPreviewsPlayOnTheDemoBoard) {
  // The previews have no queued lines, so they play at once. The blow starts from (1,1) although
  // p1 is (2,3), so the attacker shown is not the one on p1. The fire preview places two hidden
  // Scorpions, on its target and on the tile to the left.
  const EffectCase cases[] = {
      {"Jelly_Spider_Tooltip", {2, 3}, {2, 1}, "melee (2,1) start=(1,1) iDamage=3\n"},
      {"Jelly_Fire_Tooltip",
       {2, 2},
       {2, 1},
       "damage (2,1) sPawn=\"Scorpion1\" bHide=true\n"
       "damage (1,1) sPawn=\"Scorpion1\" bHide=true\n"},
      {"Jelly_Boost_Tooltip", {2, 3}, {2, 1}, "melee (2,1) start=(1,1) iDamage=2\n"},
  };
  for (const EffectCase& c : cases) EXPECT_EQ(effect(c.record, nullptr, c.p1, c.p2), c.expected) << c.record;
}

}  // namespace
}  // namespace rules::testing
