// The edition's Brute weapons: records, areas, the two-click hooks, effects
// through the canonical dump, and attacks played on the stand-in board.
#include <string>
#include <vector>

#include "tests/scripts/vn_weapons_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Each test puts units, mountains and buildings on a board, clicks with a weapon through the
// fixture's helpers, and checks the tiles offered, the text dump of the effect, or the board after
// the effect has played. The actor fires from (3,3) unless stand() moves it. Dumps are mostly
// compared as whole strings, so the order of their lines is part of what is checked. Directions in
// pushes and animation names count 0 for y-1, 1 for x+1, 2 for y+1 and 3 for x-1. Firing changes
// the board, so a test that does both takes its dump first.
class VnBruteTest : public EditionWeaponTest {
 protected:
  // The weapon's target tiles on the line from p1 through p2.
  std::vector<Point> line_of_area(std::string_view weapon, Point p1, Point p2) {
    // Only the heading from p1 to p2 matters, so p2 need not be a target itself. The result keeps
    // the order in which targets() returned the tiles, and the comparisons that use it depend on
    // that.
    std::vector<Point> out;
    for (Point t : targets(weapon, p1))
      if (host::GetDirection(t - p1) == host::GetDirection(p2 - p1)) out.push_back(t);
    return out;
  }
};

// ---- Records ---------------------------------------------------------------------

TEST_F(VnBruteTest, BruteWeaponsHaveTheEditionFormAndVariantsComeFromTheWeapon) {
  expect_edition_form({"Brute_KickBack", "Brute_Fracture", "Brute_PierceShot", "Brute_TC_GuidedMissile",
                       "Brute_TC_DoubleShot", "Brute_TC_Ricochet", "Brute_KO_Combo"},
                      "Brute");
}

TEST_F(VnBruteTest, FieldsOfTheWeaponsAndVariants) {
  // One row is one field lookup. The expected side is a Value, so numbers, booleans and strings
  // share one table and are compared with their type.
  struct Case {
    const char* record;
    const char* field;
    Value expected;
  };
  // The _A, _B and _AB names are looked up as records of their own. The rows pick fields where
  // upgrades part: the kick-back's Range is 2 plain, 3 with either upgrade and 4 with both.
  const Case cases[] = {
      {"Brute_KickBack", "Range", Value(2)},
      {"Brute_KickBack_A", "Range", Value(3)},
      {"Brute_KickBack_B", "Range", Value(3)},
      {"Brute_KickBack_AB", "Range", Value(4)},
      {"Brute_KickBack", "Damage", Value(0)},
      {"Brute_KickBack", "TipDamageCustom", Value("Brute_KickBack_DamageTip")},
      {"Brute_Fracture_A", "OuterDamage", Value(3)},
      {"Brute_Fracture_AB", "Exploart", Value("explopush2_")},
      {"Brute_Fracture_B", "BuildingDamage", Value(false)},
      {"Brute_Fracture", "Explosion", Value("")},
      {"Brute_PierceShot_AB", "Damage", Value(4)},
      {"Brute_PierceShot", "ProjectileArt", Value("effects/shot_pierce")},
      {"Brute_TC_GuidedMissile", "PowerCost", Value(1)},
      {"Brute_TC_GuidedMissile_B", "Smoke", Value(true)},
      {"Brute_TC_GuidedMissile_A", "Smoke", Value(false)},
      {"Brute_TC_GuidedMissile", "ImpactSound", Value("")},
      {"Brute_TC_DoubleShot", "ZoneTargeting", Value(host::ZONE_DIR)},
      {"Brute_TC_DoubleShot_A", "Push", Value(1)},
      {"Brute_TC_DoubleShot_AB", "Damage", Value(2)},
      {"Brute_TC_Ricochet_B", "AllyDamage", Value(false)},
      {"Brute_TC_Ricochet", "ProjectileArt", Value("effects/shot_mechtank")},
      {"Brute_KO_Combo_A", "Damage", Value(4)},
      {"Brute_KO_Combo_AB", "BuildingDamage", Value(false)},
      {"Brute_KO_Combo", "Limited", Value(1)},
      {"Brute_KO_Combo_B", "OnKill", Value("Brute_KO_Combo_OnKill")},
      {"Brute_KO_Combo", "KOSound", Value("/weapons/brute_ko_combo")},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed record and field name tell
  // which row failed.
  for (const Case& c : cases) EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;
  EXPECT_EQ(call("Brute_Fracture", "GetUpgradeCost", {Value(0)}), Value(3));
  // The two variants that contain B show different tip enemies, so _AB must answer for itself and
  // not just repeat the string of _B.
  EXPECT_EQ(call("Brute_KO_Combo_AB", "GetTipString", {Value("CustomEnemy")}), Value("Hornet2"));
  EXPECT_EQ(call("Brute_KO_Combo_B", "GetTipString", {Value("CustomEnemy")}), Value("Digger1"));
  EXPECT_EQ(call("Brute_Fracture_B", "GetTipData", {Value(0)}).table()->length(), 6);
  for (const char* two : {"Brute_TC_GuidedMissile", "Brute_TC_DoubleShot", "Brute_TC_Ricochet"}) {
    EXPECT_EQ(call(two, "GetTwoClick"), Value(true)) << two;
    EXPECT_EQ(call(two, "GetTwoClickError"), Value("")) << two;
  }
}

// ---- Kick-back dash ------------------------------------------------------------------

TEST_F(VnBruteTest, KickBackDashBlowsUpTheTileBehindAsHardAsTheDashIsLong) {
  // A dash from y=3 to y=5 is two tiles long, so the tile behind the start, (3,2), takes 2 damage.
  // The mech's own 1 damage is listed on (3,3) before the charge, while it still stands there. The
  // bounces then follow the path tile by tile, 0.07 seconds apart.
  EXPECT_EQ(fx("Brute_KickBack", {3, 3}, {3, 5}),
            "bounce (3,2) amount=3\n"
            "damage (3,2) iDamage=2 iSmoke=1 sSound=\"/impact/generic/explosion\"\n"
            "damage (3,3) iDamage=1 sAnimation=\"explopush2_0\"\n"
            "charge (3,5) path=(3,3),(3,4),(3,5) delay=0\n"
            "bounce (3,3) amount=3\ndelay seconds=0.07\n"
            "bounce (3,4) amount=3\ndelay seconds=0.07\n"
            "bounce (3,5) amount=3\ndelay seconds=0.07\n");
  // From (3,1) to (3,5) is four tiles, which needs the range of 4 that only _AB has. The tile
  // behind is (3,0), still on the board, and takes 4.
  stand({3, 1});
  EXPECT_TRUE(has_line(fx("Brute_KickBack_AB", {3, 1}, {3, 5}), {"damage (3,0) iDamage=4 iSmoke=1"}));
}

TEST_F(VnBruteTest, KickBackAreaSkipsBlockedTilesWithoutCuttingTheLine) {
  mountain({3, 4});
  unit("TestVek", {4, 3});
  // With range 2 the mountain removes only (3,4) and the unit only (4,3), and the tiles past them,
  // (3,5) and (5,3), stay. Tiles come direction by direction from 0 to 3, the nearer one first.
  EXPECT_EQ(targets("Brute_KickBack", {3, 3}), (std::vector<Point>{{3, 2}, {3, 1}, {5, 3}, {3, 5}, {2, 3}, {1, 3}}));
}

TEST_F(VnBruteTest, KickBackPlayed) {
  auto* vek = unit("TestVek", {3, 2});
  fire("Brute_KickBack", {3, 3}, {3, 5});
  EXPECT_EQ(actor->space, Point(3, 5));
  // The mech is hurt although it ends on (3,5), because its damage lands on the start tile before
  // it leaves. If the charge came first, the hit would fall on an empty tile.
  EXPECT_EQ(actor->health, actor->max_health - 1);
  EXPECT_EQ(vek->health, vek->max_health - 2);
  EXPECT_TRUE(board().IsSmoke({3, 2}));
}

// ---- Fracture shot -------------------------------------------------------------------

TEST_F(VnBruteTest, FractureSparesItsTargetAndTheTileFacingTheMech) {
  // The shot flies up onto (3,2). The building at (2,2) is one of that tile's side neighbours,
  // there to show what a B variant does to buildings.
  unit("TestVek", {3, 2});
  building({2, 2});
  const std::string dump = fx("Brute_Fracture_B", {3, 3}, {3, 2});
  // The projectile line has no iDamage, so the target itself is unhurt. Its neighbours ahead,
  // right and left are each pushed away from it, with directions 0, 1 and 3. The building's tile
  // keeps its push and animation but has DAMAGE_ZERO in place of 1.
  EXPECT_EQ(dump,
            "projectile (3,2) image=\"effects/shot_shrapnel\" sAnimation=\"ExploRepulseSmall\"\n"
            "damage (3,1) iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"
            "bounce (3,1) amount=3\n"
            "damage (4,2) iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"
            "bounce (4,2) amount=3\n"
            "damage (2,2) iDamage=DAMAGE_ZERO iPush=3 sAnimation=\"explopush1_3\"\n"
            "bounce (2,2) amount=3\n");
  // The fourth neighbour is the shooter's own tile. The search is for the bare coordinates, so no
  // kind of effect may name it.
  EXPECT_FALSE(has_line(dump, {"(3,3)"}));

  auto* side = unit("TestVek", {4, 2});
  // The first unit's pointer was not kept above, so it is looked up by tile. This is done before
  // firing, so that the checks follow the same unit wherever it ends up.
  auto* target = board().GetPawn(Point(3, 2));
  fire("Brute_Fracture", {3, 3}, {3, 2});
  EXPECT_EQ(target->GetHealth(), target->GetMaxHealth());
  // The right neighbour is pushed in direction 1, from (4,2) to (5,2), which is free. A blocker
  // there would stop the move.
  EXPECT_EQ(side->space, Point(5, 2));
  EXPECT_EQ(side->health, side->max_health - 1);
  EXPECT_EQ(actor->health, actor->max_health);
}

// ---- Piercing shot ---------------------------------------------------------------------

TEST_F(VnBruteTest, PierceShotAreaReachesTheSecondBlocker) {
  unit("TestVek", {3, 2});
  mountain({3, 0});
  unit("TestVek", {5, 3});
  // Upward the line passes the unit on (3,2) and ends on the mountain at (3,0), which is included.
  // To the right it passes the unit on (5,3), meets no second blocker and runs to the edge at
  // (7,3).
  EXPECT_EQ(targets("Brute_PierceShot", {3, 3}), (std::vector<Point>{{3, 2},
                                                                     {3, 1},
                                                                     {3, 0},
                                                                     {4, 3},
                                                                     {5, 3},
                                                                     {6, 3},
                                                                     {7, 3},
                                                                     {3, 4},
                                                                     {3, 5},
                                                                     {3, 6},
                                                                     {3, 7},
                                                                     {2, 3},
                                                                     {1, 3},
                                                                     {0, 3}}));
}

TEST_F(VnBruteTest, PierceShotHitsWhatLiesBehindTheFirstObstacle) {
  struct Case {
    const char* what;
    Point obstacle;
    const char* dump;
  };
  // Both rows shoot upward with one obstacle on the line, and both start with a puff on the tile
  // before the mech. In the first, damage goes to (3,0) behind the obstacle, which is only pushed
  // after the 0.4 second wait. In the second nothing can lie behind (3,0), so the projectile
  // brings a push and no iDamage.
  const Case cases[] = {
      {"nothing behind: the last tile takes the hit",
       {3, 1},
       "damage (3,2) sAnimation=\"airpush_0\"\n"
       "projectile (3,0) image=\"effects/shot_pierce\" delay=0 iDamage=2 iPush=0 sAnimation=\"explopush2_0\"\n"
       "delay seconds=0.4\n"
       "damage (3,1) iPush=0 sAnimation=\"airpush_0\"\n"},
      {"the obstacle on the last tile: only the push",
       {3, 0},
       "damage (3,2) sAnimation=\"airpush_0\"\n"
       "projectile (3,0) image=\"effects/shot_pierce\" iPush=0 sAnimation=\"airpush_0\"\n"},
  };
  for (const Case& c : cases) {
    auto* vek = unit("TestVek", c.obstacle);
    EXPECT_EQ(fx("Brute_PierceShot", {3, 3}, {3, 2}), c.dump) << c.what;
    // The next row counts on exactly one obstacle, and the check after the loop counts on an empty
    // line, so each unit has to go again.
    board().remove_unit(vek->id);
  }
  // With nothing on the line the shot still flies to the edge and only pushes there, the same dump
  // as for an obstacle on the last tile. The click gives just the direction: (3,1) is chosen,
  // (3,0) is reached.
  EXPECT_EQ(fx("Brute_PierceShot", {3, 3}, {3, 1}),
            "damage (3,2) sAnimation=\"airpush_0\"\n"
            "projectile (3,0) image=\"effects/shot_pierce\" iPush=0 sAnimation=\"airpush_0\"\n");
}

TEST_F(VnBruteTest, PierceShotPlayedHurtsTheSecondAndPushesTheFirst) {
  // The gap at (3,1) matters. The first unit is pushed into it, and its health check would no
  // longer isolate the shot if the push ran into something.
  auto* first = unit("TestVek", {3, 2});
  auto* second = unit("TestVek", {3, 0});
  fire("Brute_PierceShot", {3, 3}, {3, 2});
  // The 2 damage goes to the second unit. Its push points off the board from (3,0), and the exact
  // health check shows that this costs nothing more.
  EXPECT_EQ(second->health, second->max_health - 2);
  EXPECT_EQ(first->space, Point(3, 1));
  EXPECT_EQ(first->health, first->max_health);
}

// ---- Guided missile ---------------------------------------------------------------------

TEST_F(VnBruteTest, GuidedMissileOnAnObstacleIsADirectHitInOneClick) {
  unit("TestVek", {3, 1});
  // The unit on (3,1) ends the upward line, so (3,0) is missing, while the other three lines reach
  // the edge.
  EXPECT_EQ(
      targets("Brute_TC_GuidedMissile", {3, 3}),
      (std::vector<Point>{
          {3, 2}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {2, 3}, {1, 3}, {0, 3}}));
  // True here means that the first click is enough. The dump for that click therefore already
  // carries damage and push, and no tiles are offered for a second one.
  EXPECT_TRUE(exception("Brute_TC_GuidedMissile", {3, 3}, {3, 1}));
  EXPECT_EQ(fx("Brute_TC_GuidedMissile", {3, 3}, {3, 1}),
            "projectile (3,1) image=\"effects/shot_smokerocket\" delay=FULL_DELAY iDamage=2 iPush=0 "
            "sAnimation=\"explopush1_0\"\n");
  EXPECT_TRUE(second_area("Brute_TC_GuidedMissile", {3, 3}, {3, 1}).empty());
}

TEST_F(VnBruteTest, GuidedMissileTurnsOnTheFirstClickOntoTheSecondClicksHeading) {
  // Same click as with the obstacle, but on an empty tile, so a second click is needed and the
  // first leg has no damage. It is drawn to (3,0), one tile past the clicked turning point (3,1).
  EXPECT_FALSE(exception("Brute_TC_GuidedMissile", {3, 3}, {3, 1}));
  EXPECT_EQ(fx("Brute_TC_GuidedMissile", {3, 3}, {3, 1}),
            "projectile (3,0) image=\"effects/shot_smokerocket\" delay=FULL_DELAY sSound=\"/weapons/bomb_strafe\"\n");
  // Only the two lines across the first leg, whatever stands on them.
  mountain({5, 1});
  EXPECT_EQ(second_area("Brute_TC_GuidedMissile", {3, 3}, {3, 1}),
            (std::vector<Point>{{4, 1}, {5, 1}, {6, 1}, {7, 1}, {2, 1}, {1, 1}, {0, 1}}));
  // The marked zone is the clicked tile alone, not the whole line as with the double shot.
  EXPECT_EQ(second_zone("Brute_TC_GuidedMissile", {3, 3}, {3, 1}, {6, 1}), (std::vector<Point>{{6, 1}}));
  // The puff at the turn points in direction 3, opposite to the new heading 1. The second leg
  // starts at (3,1), not at the mech, and stops on the mountain at (5,1) although the click was on
  // (6,1) behind it.
  EXPECT_EQ(final_fx("Brute_TC_GuidedMissile", {3, 3}, {3, 1}, {6, 1}),
            "projectile (3,0) image=\"effects/shot_smokerocket\" delay=FULL_DELAY sSound=\"/weapons/bomb_strafe\"\n"
            "damage (3,1) sAnimation=\"airpush_3\"\n"
            "projectile (5,1) start=(3,1) image=\"effects/shot_smokerocket\" delay=0 iDamage=2 iPush=1 "
            "sAnimation=\"explopush1_1\" sSound=\"/impact/generic/explosion\"\n");
  // Turning on the edge tile: the first leg ends beyond the edge.
  EXPECT_TRUE(has_line(fx("Brute_TC_GuidedMissile", {3, 3}, {3, 0}), {"projectile (3,-1)"}));
}

TEST_F(VnBruteTest, GuidedMissileSmokeTrailRunsFromTheTurnAndStopsBeforeTheTarget) {
  auto* vek = unit("TestVek", {5, 1});
  const std::string dump = final_fx("Brute_TC_GuidedMissile_B", {3, 3}, {3, 1}, {5, 1});
  EXPECT_TRUE(has_line(dump, {"projectile (5,1) start=(3,1)"}));
  // Taking the text from the first wait to the end also proves that nothing follows the trail. The
  // leg runs from (3,1) to (5,1), so smoke falls on (3,1) and (4,1), each after its own 0.1 second
  // wait.
  EXPECT_EQ(dump.substr(dump.find("delay seconds=0.1")),
            "delay seconds=0.1\ndamage (3,1) iSmoke=1\ndelay seconds=0.1\ndamage (4,1) iSmoke=1\n");
  fire_final("Brute_TC_GuidedMissile_B", {3, 3}, {3, 1}, {5, 1});
  EXPECT_TRUE(board().IsSmoke({3, 1}));
  EXPECT_TRUE(board().IsSmoke({4, 1}));
  EXPECT_FALSE(board().IsSmoke({5, 1}));
  // The hit pushes along the second leg's heading, so the unit moves from (5,1) to (6,1) and takes
  // the missile's 2 damage.
  EXPECT_EQ(vek->space, Point(6, 1));
  EXPECT_EQ(vek->health, vek->max_health - 2);
}

TEST_F(VnBruteTest, GuidedMissileSmokeTrailNeverLeavesTheBoard) {
  // A third click that is no tile of the turn's lines: logged and nothing; a
  // turn toward the edge next to it: the trail ends on the board.
  EXPECT_EQ(final_fx("Brute_TC_GuidedMissile_B", {3, 3}, {3, 1}, {3, 1}), "");
  EXPECT_TRUE(logged("is not a tile on a line"));
  // The turn at (6,1) leaves a second leg of a single step, to the edge tile (7,1). The trail must
  // then hold just the turning tile and must not run on to (8,1).
  stand({6, 3});
  const std::string dump = final_fx("Brute_TC_GuidedMissile_B", {6, 3}, {6, 1}, {7, 1});
  EXPECT_TRUE(has_line(dump, {"projectile (7,1) start=(6,1)"}));
  EXPECT_TRUE(has_line(dump, {"damage (6,1) iSmoke=1"}));
  EXPECT_FALSE(has_line(dump, {"(8,1)"}));
}

// ---- Double shot ---------------------------------------------------------------------------

TEST_F(VnBruteTest, DoubleShotFirstClickIsTheTanksShotAndTheSecondAnotherLine) {
  unit("TestVek", {3, 1});
  mountain({5, 3});
  // The click on (3,2) is only a heading, and the shot goes on to the unit at (3,1). This
  // variant's hit has no iPush, while the _AB dump below has one for each shot.
  EXPECT_EQ(fx("Brute_TC_DoubleShot_B", {3, 3}, {3, 2}),
            "projectile (3,1) image=\"effects/shot_quickfire\" delay=0 iDamage=2 sAnimation=\"explopush1_0\"\n");
  // The line of the first click is left out. The line to the right ends with the mountain at
  // (5,3), and the other two reach the edge.
  EXPECT_EQ(second_area("Brute_TC_DoubleShot", {3, 3}, {3, 1}),
            (std::vector<Point>{{4, 3}, {5, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {2, 3}, {1, 3}, {0, 3}}));
  // The zone is the whole line in the direction of the clicked tile, so a click on (3,5) also
  // marks (3,4), (3,6) and (3,7).
  EXPECT_EQ(second_zone("Brute_TC_DoubleShot", {3, 3}, {3, 1}, {3, 5}),
            (std::vector<Point>{{3, 4}, {3, 5}, {3, 6}, {3, 7}}));
  // Back to back: both shots leave at once.
  EXPECT_EQ(
      final_fx("Brute_TC_DoubleShot_AB", {3, 3}, {3, 1}, {3, 6}),
      "bounce (3,3) amount=3\n"
      "projectile (3,1) image=\"effects/shot_quickfire\" delay=0 iDamage=2 iPush=0 sAnimation=\"explopush2_0\"\n"
      "projectile (3,7) image=\"effects/shot_quickfire\" delay=0 iDamage=2 iPush=2 sAnimation=\"explopush2_2\"\n");
  // An enemy on the first line does not finish the attack in one click here, unlike the guided
  // missile's direct hit.
  EXPECT_FALSE(exception("Brute_TC_DoubleShot", {3, 3}, {3, 1}));
}

TEST_F(VnBruteTest, DoubleShotPlayedHitsBothLines) {
  auto* up = unit("TestVek", {3, 1});
  auto* left = unit("TestVek", {1, 3});
  // The second click lies behind the unit on (1,3). The shot still stops at that unit and pushes
  // it one tile left, onto the clicked (0,3).
  fire_final("Brute_TC_DoubleShot_A", {3, 3}, {3, 1}, {0, 3});
  EXPECT_EQ(up->health, up->max_health - 1);
  EXPECT_EQ(up->space, Point(3, 0));
  EXPECT_EQ(left->space, Point(0, 3));
}

TEST_F(VnBruteTest, DoubleShotAndRicochetFirstClicksAreTheTanksLines) {
  unit("TestVek", {3, 1});
  mountain({5, 3});
  const std::vector<Point> tank = targets("TankDefault", {3, 3});
  // From (3,3) the four lines hold 3, 4, 4 and 3 tiles, 14 together. Neither the unit nor the
  // mountain shortens them, so blockers count only when the shot is worked out.
  EXPECT_EQ(tank.size(), 14u);  // every line to the edge
  // The comparison covers order as well as content, so these weapons must list the tiles just as
  // the tank does.
  EXPECT_EQ(targets("Brute_TC_DoubleShot", {3, 3}), tank);
  EXPECT_EQ(targets("Brute_TC_Ricochet", {3, 3}), tank);
}

// ---- Ricochet -----------------------------------------------------------------------------------

TEST_F(VnBruteTest, RicochetTurnsOffItsFirstTargetAtARightAngle) {
  unit("TestVek", {3, 2});
  unit("TestVek", {5, 2});
  // A click past the first unit is moved back onto it. The later steps use that tile as the bounce
  // point, so the click on (3,0) becomes (3,2).
  EXPECT_EQ(translate("Brute_TC_Ricochet", {3, 3}, {3, 0}), Point(3, 2));
  EXPECT_EQ(fx("Brute_TC_Ricochet", {3, 3}, {3, 0}),
            "projectile (3,2) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=0 "
            "sSound=\"/impact/generic/ricochet\"\n");
  // Only the two lines across the flight are offered, measured from the bounce tile and not from
  // the mech. The right one ends on the unit at (5,2).
  EXPECT_EQ(second_area("Brute_TC_Ricochet", {3, 3}, {3, 2}),
            (std::vector<Point>{{4, 2}, {5, 2}, {2, 2}, {1, 2}, {0, 2}}));
  EXPECT_EQ(second_zone("Brute_TC_Ricochet", {3, 3}, {3, 2}, {1, 2}), (std::vector<Point>{{2, 2}, {1, 2}, {0, 2}}));
  // In the full attack the first flight carries no damage. The first target's hit is a separate
  // entry after the bounced shot, so the second flight is launched before that target is struck
  // and pushed. The click on (4,2) sets the heading, and the bounce goes on to the unit at (5,2).
  EXPECT_EQ(final_fx("Brute_TC_Ricochet_A", {3, 3}, {3, 2}, {4, 2}),
            "damage (3,3) sAnimation=\"airpush_0\"\n"
            "projectile (3,2) image=\"effects/shot_mechtank\"\n"
            "projectile (5,2) start=(3,2) image=\"effects/shot_mechtank\" delay=0 iDamage=2 iPush=1 "
            "sAnimation=\"explopush2_1\" sSound=\"/impact/generic/explosion\"\n"
            "damage (3,2) iDamage=2 iPush=0 sAnimation=\"explopush2_0\" sSound=\"/impact/generic/ricochet\"\n");
}

TEST_F(VnBruteTest, RicochetSparesAnAllyThatItStillPushes) {
  auto* ally = unit("TestMech", {3, 1});
  auto* vek = unit("TestVek", {1, 1});
  const std::string dump = final_fx("Brute_TC_Ricochet_B", {3, 3}, {3, 1}, {1, 1});
  // The ally's hit becomes DAMAGE_ZERO but keeps push 0, which later moves it from (3,1) to (3,0)
  // at full health. Its animation changes to the plain push as well.
  EXPECT_TRUE(has_line(dump, {"damage (3,1) iDamage=DAMAGE_ZERO iPush=0 sAnimation=\"airpush_0\""}));
  // The one-click preview must spare the ally too, or it would announce damage that the attack
  // does not do.
  EXPECT_TRUE(has_line(fx("Brute_TC_Ricochet_B", {3, 3}, {3, 1}), {"projectile (3,1)", "iDamage=DAMAGE_ZERO"}));
  fire_final("Brute_TC_Ricochet_B", {3, 3}, {3, 1}, {1, 1});
  EXPECT_EQ(ally->health, ally->max_health);
  EXPECT_EQ(ally->space, Point(3, 0));
  EXPECT_EQ(vek->health, vek->max_health - 1);
  EXPECT_EQ(vek->space, Point(0, 1));
}

// A second click off the board: no bounce, but the puff, the first flight
// and the hit on the first target still play.
TEST_F(VnBruteTest, RicochetWithASecondClickOffTheBoardStillHitsItsFirstTarget) {
  // The two points lie just past the right and left edges, on the lines a bounce could take from
  // (3,2).
  for (Point p3 : {Point(8, 2), Point(-1, 2)}) {
    SCOPED_TRACE(p3.GetString());
    auto* first = unit("TestVek", {3, 2});
    // This unit stands where a bounce to the right would hit. Its full health below shows that no
    // second shot was played.
    auto* beside = unit("TestVek", {5, 2});
    EXPECT_EQ(final_fx("Brute_TC_Ricochet", {3, 3}, {3, 2}, p3),
              "damage (3,3) sAnimation=\"airpush_0\"\n"
              "projectile (3,2) image=\"effects/shot_mechtank\"\n"
              "damage (3,2) iDamage=1 iPush=0 sAnimation=\"explopush1_0\" sSound=\"/impact/generic/ricochet\"\n");
    fire_final("Brute_TC_Ricochet", {3, 3}, {3, 2}, p3);
    EXPECT_EQ(first->health, first->max_health - 1);
    EXPECT_EQ(first->space, Point(3, 1));
    EXPECT_EQ(beside->health, beside->max_health);
    EXPECT_EQ(actor->space, Point(3, 3));
    // Firing has moved the first unit to (3,1), and both would still be on the board for the next
    // click. They are removed so that the second pass starts with new units at full health.
    board().RemovePawn(first->id);
    board().RemovePawn(beside->id);
  }
}

// ---- Combo cannon --------------------------------------------------------------------------------

TEST_F(VnBruteTest, ComboAreaRunsThroughWhatItKillsUpToWhatItCannot) {
  auto* front = unit("TestVek", {3, 2});
  auto* back = unit("TestVek", {3, 1});
  // A hit does 2, so a front unit with 3 health survives and ends the line on its own tile. The
  // weaker unit behind it cannot be reached, whatever its health.
  front->health = 3;
  back->health = 1;
  EXPECT_EQ(line_of_area("Brute_KO_Combo", {3, 3}, {3, 2}), (std::vector<Point>{{3, 2}}));
  // Now the front unit dies and the line goes on to the next one, which survives with 3 health and
  // closes it. Once both can be killed, the area reaches the empty last tile (3,0).
  front->health = 1;
  back->health = 3;
  EXPECT_EQ(line_of_area("Brute_KO_Combo", {3, 3}, {3, 2}), (std::vector<Point>{{3, 2}, {3, 1}}));
  back->health = 1;
  EXPECT_EQ(line_of_area("Brute_KO_Combo", {3, 3}, {3, 2}), (std::vector<Point>{{3, 2}, {3, 1}, {3, 0}}));
}

TEST_F(VnBruteTest, ComboThroughThreeDiggersShootsOnFromEachKill) {
  stand({3, 7});
  std::vector<host::standin::Unit*> diggers;
  // The diggers stand in a row, nearest first, so each kill leads straight to the next one.
  for (int y : {6, 5, 4}) diggers.push_back(unit("Digger1", {3, y}));
  const std::string shot = "image=\"effects/shot_quickfire\" delay=FULL_DELAY ";
  // Each leg starts on the tile of the kill before it: 7 to 6, 6 to 5, 5 to 4. These legs carry
  // bKO_Effect and are followed by the kill animation and sound. The last runs from (3,4) to the
  // edge, kills nothing, so it lacks the flag and ends in the ordinary blast.
  EXPECT_EQ(fx("Brute_KO_Combo", {3, 7}, {3, 6}), "projectile (3,6) start=(3,7) " + shot +
                                                      "iDamage=2 bKO_Effect=true\n"
                                                      "animation (3,6) name=\"ExploAir2\" flags=2\n"
                                                      "sound path=\"/weapons/brute_ko_combo\"\n"
                                                      "projectile (3,5) start=(3,6) " +
                                                      shot +
                                                      "iDamage=2 bKO_Effect=true\n"
                                                      "animation (3,5) name=\"ExploAir2\" flags=2\n"
                                                      "sound path=\"/weapons/brute_ko_combo\"\n"
                                                      "projectile (3,4) start=(3,5) " +
                                                      shot +
                                                      "iDamage=2 bKO_Effect=true\n"
                                                      "animation (3,4) name=\"ExploAir2\" flags=2\n"
                                                      "sound path=\"/weapons/brute_ko_combo\"\n"
                                                      "projectile (3,0) start=(3,4) " +
                                                      shot +
                                                      "iDamage=2\n"
                                                      "animation (3,0) name=\"explopush1_0\" flags=2\n");
  // Each predicted kill is a kill when the effect plays.
  fire("Brute_KO_Combo", {3, 7}, {3, 6});
  for (auto* d : diggers) EXPECT_TRUE(d->dead);
}

TEST_F(VnBruteTest, ComboKillOnTheLastTileEndsOnTheTileBeyondTheEdge) {
  auto* digger = unit("Digger1", {3, 0});
  // The line is empty up to the digger on (3,0), so the first leg runs there from the mech in one
  // flight.
  const std::string dump = fx("Brute_KO_Combo", {3, 3}, {3, 2});
  EXPECT_TRUE(has_line(dump, {"projectile (3,0) start=(3,3)", "bKO_Effect=true"}));
  // The text from the last projectile to the end is compared whole, so the leg to (3,-1) must be
  // the final one. It has no kill flag, which ends the chain off the board.
  EXPECT_EQ(dump.substr(dump.rfind("projectile")),
            "projectile (3,-1) start=(3,0) image=\"effects/shot_quickfire\" delay=FULL_DELAY iDamage=2\n"
            "animation (3,-1) name=\"explopush1_0\" flags=2\n");
  fire("Brute_KO_Combo", {3, 3}, {3, 2});
  EXPECT_TRUE(digger->dead);
}

TEST_F(VnBruteTest, ComboSparesBuildingsInItsBVariants) {
  // The digger has to die for the shot to go on, which makes the building on (3,1) the target of
  // the second leg. There the B variant's damage turns into DAMAGE_ZERO, while the plain weapon
  // still deals 2.
  unit("Digger1", {3, 2});
  building({3, 1});
  EXPECT_TRUE(
      has_line(fx("Brute_KO_Combo_B", {3, 3}, {3, 2}), {"projectile (3,1) start=(3,2)", "iDamage=DAMAGE_ZERO"}));
  EXPECT_TRUE(has_line(fx("Brute_KO_Combo", {3, 3}, {3, 2}), {"projectile (3,1) start=(3,2)", "iDamage=2"}));
}

// ---- Bad clicks ----------------------------------------------------------------------------------

TEST_F(VnBruteTest, AClickOnTheUsersOwnTileOrOffItsLinesGivesAnEmptyEffect) {
  // The points are the mech's own tile, which gives no direction, and a diagonal neighbour, which
  // lies on none of the four lines. The double shot is not in this list, and its bad clicks are
  // tried below.
  expect_refused({"Brute_KickBack", "Brute_Fracture", "Brute_PierceShot", "Brute_TC_GuidedMissile", "Brute_TC_Ricochet",
                  "Brute_KO_Combo"},
                 {Point(3, 3), Point(4, 2)});
  EXPECT_TRUE(second_area("Brute_TC_DoubleShot", {3, 3}, {3, 3}).empty());
  // A bad second click cancels everything, the valid first shot included. The tile (4,4) is
  // diagonal to the mech, so it names no second line.
  EXPECT_EQ(final_fx("Brute_TC_DoubleShot", {3, 3}, {3, 1}, {4, 4}), "");
  // Repeating the first click gives no heading for the bounce and the whole effect is empty. A
  // second click off the board but on a crosswise line is treated differently: there the first hit
  // still plays.
  EXPECT_EQ(final_fx("Brute_TC_Ricochet", {3, 3}, {3, 1}, {3, 1}), "");
}

}  // namespace
}  // namespace rules::testing
