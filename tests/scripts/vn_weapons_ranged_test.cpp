// The edition's Ranged weapons and the units they deploy: records, areas,
// the two-click hooks, effects through the canonical dump, and attacks and
// deployed units played on the stand-in board.
#include <string>
#include <vector>

#include "tests/scripts/vn_weapons_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

class VnRangedTest : public EditionWeaponTest {};

// ---- Records ---------------------------------------------------------------------

TEST_F(VnRangedTest, RangedWeaponsHaveTheEditionFormAndVariantsComeFromTheWeapon) {
  // These six share the common form check. The bombling thrower is left out of the list and
  // checked by hand below, since it lacks a B variant.
  expect_edition_form({"Ranged_Crack", "Ranged_Arachnoid", "Ranged_SmokeFire", "Ranged_TC_BounceShot",
                       "Ranged_TC_DoubleArt", "Ranged_KO_Combo"},
                      "Ranged");
  // The bombling thrower has one upgrade, which makes it take two clicks.
  EXPECT_EQ(call("Ranged_DeployBomb", "GetUpgrades"), Value(1));
  // Compares addresses, so the variant must inherit from this very record; a copy with equal
  // fields would fail.
  EXPECT_EQ(record("Ranged_DeployBomb_A").base(), &record("Ranged_DeployBomb"));
  EXPECT_EQ(w.global("Ranged_DeployBomb_B"), Value());
  EXPECT_EQ(call("Ranged_DeployBomb", "GetTwoClick"), Value(false));
  EXPECT_EQ(call("Ranged_DeployBomb_A", "GetTwoClick"), Value(true));
  EXPECT_EQ(call("Ranged_DeployBomb", "GetLimited"), Value(0));
  EXPECT_EQ(call("Ranged_DeployBomb", "GetIcon"), Value("varnel/weapons/Ranged_DeployBomb.png"));
}

// Spot-checks values that a variant overrides or that link a weapon to its unit and a unit to its
// skill. A mistyped record name in those links would otherwise show up only when the shot is
// played.
TEST_F(VnRangedTest, FieldsOfTheWeaponsVariantsAndDeployedUnits) {
  struct Case {
    const char* record;
    const char* field;
    Value expected;
  };
  const Case cases[] = {
      {"Ranged_Crack_A", "Damage", Value(2)},
      {"Ranged_Crack_B", "BuildingDamage", Value(false)},
      {"Ranged_Crack", "ImpactSound", Value("")},
      {"Ranged_DeployBomb", "Deployed", Value("DeployUnit_Bomby")},
      {"Ranged_DeployBomb", "OnlyEmpty", Value(true)},
      {"Ranged_DeployBomb_A", "UpgradeCost", Value()},  // inherited, not its own
      {"Ranged_Arachnoid_B", "MyPawn", Value("DeployUnit_AracnoidB")},
      {"Ranged_Arachnoid_A", "MyPawn", Value("DeployUnit_Aracnoid")},
      {"Ranged_Arachnoid_AB", "Damage", Value(2)},
      {"Ranged_Arachnoid", "Push", Value(false)},
      {"Ranged_SmokeFire_A", "Double", Value(true)},
      {"Ranged_SmokeFire_B", "Exploart", Value("explo_fire1")},
      {"Ranged_SmokeFire", "PowerCost", Value(1)},
      {"Ranged_TC_BounceShot_AB", "BuildingDamage", Value(false)},
      {"Ranged_TC_DoubleArt_A", "AllyDamage", Value(false)},
      {"Ranged_TC_DoubleArt_AB", "Damage", Value(3)},
      {"Ranged_KO_Combo", "SelfDamage", Value(1)},
      {"Ranged_KO_Combo_A", "Exploart", Value("ExploArt2")},
      {"DeployUnit_Bomby", "TempUnit", Value(true)},
      {"DeployUnit_Bomby", "Corpse", Value(false)},
      {"DeployUnit_Bomby", "DefaultTeam", Value(host::TEAM_PLAYER)},
      {"DeployUnit_Aracnoid", "TempUnit", Value(false)},
      {"DeployUnit_Aracnoid", "ImpactMaterial", Value(host::IMPACT_METAL)},
      {"DeployUnit_AracnoidB", "Image", Value("Arachnoid")},
      {"DeployUnit_AracnoidAtk", "SelfDamage", Value(host::DAMAGE_DEATH)},
      {"DeployUnit_AracnoidAtkB", "Acid", Value(1)},
      {"DeployUnit_SelfDamage", "Icon", Value("weapons/support_destruct.png")},
  };
  for (const Case& c : cases) {
    // A nil expectation means the record itself must not hold the field, so it is read with
    // rawget. Plain get follows the base record and would also return an inherited value.
    if (c.expected.is_nil())
      EXPECT_EQ(record(c.record).rawget(Value(c.field)), c.expected) << c.record << "." << c.field;
    else
      EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;
  }
  // The B arachnoid and its attack inherit from the plain ones, so a change to a base field
  // reaches both unless the B record overrides it.
  EXPECT_EQ(record("DeployUnit_AracnoidB").base(), &record("DeployUnit_Aracnoid"));
  EXPECT_EQ(record("DeployUnit_AracnoidAtkB").base(), &record("DeployUnit_AracnoidAtk"));
  // Script tables count from 1, so this is the first skill. The B arachnoid has to name the B
  // attack here, or it would bite without acid.
  EXPECT_EQ(record("DeployUnit_AracnoidB").get("SkillList").table()->get(1), Value("DeployUnit_AracnoidAtkB"));
  EXPECT_EQ(call("Ranged_KO_Combo_AB", "GetTipString", {Value("CustomEnemy")}), Value("Firefly1"));
  EXPECT_EQ(call("Ranged_KO_Combo_B", "GetTipData", {Value(0)}).table()->length(), 8);
  EXPECT_EQ(call("Ranged_Arachnoid", "GetTipNum", {Value("Length")}), Value(6));
  for (const char* two : {"Ranged_DeployBomb_A", "Ranged_TC_BounceShot", "Ranged_TC_DoubleArt"})
    EXPECT_EQ(call(two, "GetTwoClickError"), Value("")) << two;
}

// ---- Triple crack shells ----------------------------------------------------------------

TEST_F(VnRangedTest, CrackShellsLandBeyondOnAndBeforeTheTargetWithOnlyTheMiddlePathDrawn) {
  // Counted from (3,3) on the 8 by 8 board: 2 tiles up, 3 right, 3 down and 2 left make 10, as the
  // adjacent tiles are left out.
  EXPECT_EQ(targets("Ranged_Crack", {3, 3}).size(), 10u);  // 2 to the edge on each line
  // Aiming at the edge tile (3,0) puts the far shell at (3,-1), off the board. It stays in the
  // dump with its own bounce, so the effect keeps its three shells wherever the target lies. The
  // order is beyond, target, before, and the explosion sound hangs on the first shell alone.
  EXPECT_EQ(fx("Ranged_Crack", {3, 3}, {3, 0}),
            "bounce (3,3) amount=3\n"
            "artillery (3,-1) image=\"effects/shotup_tricrack.png\" delay=0 iDamage=1 iPush=0 "
            "sAnimation=\"explopush1_0\" sSound=\"impact/generic/explosion_multiple\" bHidePath=true\n"
            "delay seconds=0.15\n"
            "artillery (3,0) image=\"effects/shotup_tricrack.png\" delay=0 iDamage=1 iPush=0 "
            "sAnimation=\"explopush1_0\"\n"
            "delay seconds=0.15\n"
            "artillery (3,1) image=\"effects/shotup_tricrack.png\" delay=0 iDamage=1 iPush=0 "
            "sAnimation=\"explopush1_0\" bHidePath=true\n"
            "delay seconds=0.5\n"
            "bounce (3,-1) amount=2\n"
            "bounce (3,0) amount=2\n"
            "bounce (3,1) amount=2\n");
  // With the target at (3,0) the building stands under the near shell. The B variant turns that
  // shell's damage into DAMAGE_ZERO but keeps its push and animation.
  building({3, 1});
  EXPECT_TRUE(has_line(fx("Ranged_Crack_B", {3, 3}, {3, 0}),
                       {"artillery (3,1)", "iDamage=DAMAGE_ZERO iPush=0 sAnimation=\"explopush1_0\""}));
}

TEST_F(VnRangedTest, CrackShellsPlayedPushAwayFromTheMechAndCrackNoTile) {
  // The two Vek stand in line to show why the far shell lands first. The one at (3,1) is pushed to
  // (3,0) after that tile was hit, and its own tile is then free for the Vek from (3,2). Both lose
  // just the 2 damage of the A variant; in the reverse order they would collide, and the front one
  // could be hit twice.
  auto* target = unit("TestVek", {3, 1});
  auto* before = unit("TestVek", {3, 2});
  fire("Ranged_Crack_A", {3, 4}, {3, 1});
  EXPECT_EQ(target->space, Point(3, 0));
  EXPECT_EQ(target->health, target->max_health - 2);
  EXPECT_EQ(before->health, before->max_health - 2);
  // This tile was hit by the near shell, and its terrain is unchanged in spite of the weapon's
  // name.
  EXPECT_EQ(board().GetTerrain({3, 2}), host::TERRAIN_ROAD);
}

// ---- Bombling throwers and the bombling -------------------------------------------------

TEST_F(VnRangedTest, BomblingThrowerOffersOnlyFreeTilesTwoAndMoreAway) {
  // One blocker is a unit and the other is terrain. Each removes its own tile but not those behind
  // it, because the shell flies over: 10 tiles less (3,1) and (5,3) leave 8. Areas are listed up,
  // right, down, left, nearest tile first.
  unit("TestVek", {3, 1});
  mountain({5, 3});
  EXPECT_EQ(targets("Ranged_DeployBomb", {3, 3}),
            (std::vector<Point>{{3, 0}, {6, 3}, {7, 3}, {3, 5}, {3, 6}, {3, 7}, {1, 3}, {0, 3}}));
  // The shell carries a pawn to spawn and no damage field, which is why the landing tile has to be
  // free.
  EXPECT_EQ(fx("Ranged_DeployBomb", {3, 3}, {3, 0}),
            "bounce (3,3) amount=2\n"
            "artillery (3,0) image=\"varnel/effects/shotup_bombling.png\" sPawn=\"DeployUnit_Bomby\"\n"
            "bounce (3,0) amount=3\n");
}

TEST_F(VnRangedTest, TwoBomblingsFromACornerTakeTwoClicksOnlyWhenTheOtherLineIsFree) {
  stand({0, 7});
  // Up is the first click; of right, down and left only right stays on the board.
  EXPECT_EQ(second_area("Ranged_DeployBomb_A", {0, 7}, {0, 5}),
            (std::vector<Point>{{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}));
  // No exception means that a second click is still wanted, so the one-click effect is just a
  // preview of the first throw, without the bounces.
  EXPECT_FALSE(exception("Ranged_DeployBomb_A", {0, 7}, {0, 5}));
  EXPECT_EQ(fx("Ranged_DeployBomb_A", {0, 7}, {0, 5}),
            "artillery (0,5) image=\"varnel/effects/shotup_bombling.png\" sPawn=\"DeployUnit_Bomby\"\n");
  // The first shell has delay=0, so the second starts together with it. Both landing bounces come
  // after both shells.
  EXPECT_EQ(final_fx("Ranged_DeployBomb_A", {0, 7}, {0, 5}, {4, 7}),
            "bounce (0,7) amount=2\n"
            "artillery (0,5) image=\"varnel/effects/shotup_bombling.png\" delay=0 sPawn=\"DeployUnit_Bomby\"\n"
            "artillery (4,7) image=\"varnel/effects/shotup_bombling.png\" sPawn=\"DeployUnit_Bomby\"\n"
            "bounce (0,5) amount=3\n"
            "bounce (4,7) amount=3\n");
  // The last row now blocks x=2 to x=7, exactly the six tiles offered above. With no second target
  // left, the exception turns true and the weapon settles for one click.
  layout({"", "", "", "", "", "", "", "..MMMMMM"});
  EXPECT_TRUE(second_area("Ranged_DeployBomb_A", {0, 7}, {0, 5}).empty());
  EXPECT_TRUE(exception("Ranged_DeployBomb_A", {0, 7}, {0, 5}));
}

TEST_F(VnRangedTest, AThrownBombLeavesABomblingWhoseOwnSkillHurtsItsNeighbours) {
  // The two Vek stand on either side of the landing tile (3,1), inside the reach of the bombling's
  // own skill.
  auto* left = unit("TestVek", {2, 1});
  auto* right = unit("TestVek", {4, 1});
  fire("Ranged_DeployBomb", {3, 3}, {3, 1});
  host::Unit* bombling = board().GetPawn(Point(3, 1));
  // Stops the test here if nothing was spawned, since the lines below dereference the pointer.
  ASSERT_NE(bombling, nullptr);
  EXPECT_EQ(bombling->GetType(), "DeployUnit_Bomby");
  EXPECT_EQ(bombling->GetTeam(), host::TEAM_PLAYER);
  EXPECT_EQ(hook("DeployUnit_Bomby", "GetSkillList", nullptr).table()->get(1), Value("DeployUnit_SelfDamage"));

  auto* bomb_unit = dynamic_cast<host::standin::Unit*>(bombling);
  // The skill's area begins with the user's own tile, then its four neighbours going round from
  // up.
  EXPECT_EQ(area("DeployUnit_SelfDamage", bomb_unit, {3, 1}),
            (std::vector<Point>{{3, 1}, {3, 0}, {4, 1}, {3, 2}, {2, 1}}));
  // Any of its five tiles gives the same blast.
  for (Point aim : {Point(3, 1), Point(3, 0), Point(2, 1)})
    EXPECT_EQ(effect("DeployUnit_SelfDamage", bomb_unit, {3, 1}, aim),
              "damage (3,1) iDamage=DAMAGE_DEATH\n"
              "damage (3,0) iDamage=1 sAnimation=\"exploout1_0\"\n"
              "damage (4,1) iDamage=1 sAnimation=\"exploout1_1\"\n"
              "damage (3,2) iDamage=1 sAnimation=\"exploout1_2\"\n"
              "damage (2,1) iDamage=1 sAnimation=\"exploout1_3\"\n");
  // From here the bombling is the shooter. Without this the skill would be fired by the mech that
  // threw it.
  actor = bomb_unit;
  fire("DeployUnit_SelfDamage", {3, 1}, {3, 1});
  EXPECT_TRUE(bomb_unit->dead);
  EXPECT_EQ(board().GetPawn(Point(3, 1)), nullptr);  // no corpse
  EXPECT_EQ(left->health, left->max_health - 1);
  EXPECT_EQ(right->health, right->max_health - 1);
  EXPECT_EQ(left->space, Point(2, 1));  // no push
}

// ---- Arachnoids ---------------------------------------------------------------------------

TEST_F(VnRangedTest, ArachnoidShellOnASurvivorIsOnlyTheHit) {
  // With 5 health the Vek outlives the 1 damage, so the dump has no KO flag, spawn or sound. The
  // table of kills further down covers the other branch.
  unit("TestVek", {3, 1})->health = 5;
  EXPECT_EQ(fx("Ranged_Arachnoid", {3, 3}, {3, 1}),
            "bounce (3,3) amount=1\n"
            "artillery (3,1) image=\"varnel/effects/shotup_deploybomb.png\" iDamage=1\n"
            "animation (3,1) name=\"ExploArt1\" flags=2\n"
            "bounce (3,1) amount=2\n");
}

TEST_F(VnRangedTest, ArachnoidBiteCoatsInAcidOnlyInTheBSkillAndTheArachnoidDies) {
  auto* spider = unit("DeployUnit_AracnoidB", {3, 2});
  auto* vek = unit("TestVek", {3, 1});
  // Unlike the bombling's skill, the bite leaves out the user's own tile.
  EXPECT_EQ(area("DeployUnit_AracnoidAtk", spider, {3, 2}), (std::vector<Point>{{3, 1}, {4, 2}, {3, 3}, {2, 2}}));
  // The B arachnoid is used with the plain attack here, which shows that acid comes from the skill
  // and not from the unit. The bite is listed before the user's death, so the attacker is still
  // there when it strikes.
  EXPECT_EQ(effect("DeployUnit_AracnoidAtk", spider, {3, 2}, {3, 1}),
            "melee (3,1) start=(3,2) iDamage=1 iPush=0 sAnimation=\"explopunch1_0\"\n"
            "damage (3,2) iDamage=DAMAGE_DEATH\n");
  EXPECT_TRUE(has_line(effect("DeployUnit_AracnoidAtkB", spider, {3, 2}, {3, 1}), {"melee (3,1)", "iAcid=1"}));
  actor = spider;
  fire("DeployUnit_AracnoidAtkB", {3, 2}, {3, 1});
  EXPECT_TRUE(spider->dead);
  EXPECT_TRUE(vek->acid);
  // The bite pushes as well: direction 0 is up, from (3,1) to (3,0).
  EXPECT_EQ(vek->space, Point(3, 0));
}

// ---- Smoke and fire shell -----------------------------------------------------------------

TEST_F(VnRangedTest, SmokeFireSetsTheTargetAlightAndSmokesBesideIt) {
  // The smoke list is complete: any of the four neighbours of (3,1) missing from it must have no
  // smoke line in the dump.
  struct Case {
    const char* weapon;
    std::vector<Point> smoke;
  };
  // The shot goes up, so the plain shell smokes the tiles to its right and left. The A variant
  // adds the ones behind and before the target.
  const Case cases[] = {
      {"Ranged_SmokeFire", {{4, 1}, {2, 1}}},
      {"Ranged_SmokeFire_A", {{3, 0}, {4, 1}, {3, 2}, {2, 1}}},
  };
  for (const Case& c : cases) {
    const std::string dump = fx(c.weapon, {3, 3}, {3, 1});
    for (Point p : {Point(3, 0), Point(4, 1), Point(3, 2), Point(2, 1)}) {
      const bool want = std::find(c.smoke.begin(), c.smoke.end(), p) != c.smoke.end();
      // Dropping the first five characters of the point's text leaves the bare coordinates in the
      // form the dump uses.
      EXPECT_EQ(has_line(dump, {"damage " + p.GetString().substr(5) + " iSmoke=1"}), want)
          << c.weapon << " " << p.GetString();
    }
  }
  // The shell itself carries no damage. FULL_DELAY holds back what follows, so the fire and smoke
  // entries apply after it has landed.
  EXPECT_EQ(fx("Ranged_SmokeFire_B", {3, 3}, {3, 1}),
            "bounce (3,3) amount=1\n"
            "damage (3,3)\n"
            "artillery (3,1) image=\"effects/shotup_fireball.png\" delay=FULL_DELAY\n"
            "damage (3,1) iDamage=3 iFire=1 sAnimation=\"explo_fire1\"\n"
            "damage (4,1) iSmoke=1\n"
            "damage (2,1) iSmoke=1\n"
            "bounce (3,1) amount=1\n");
  auto* vek = unit("TestVek", {3, 1});
  // Enough health to outlive the hit, so the fire is read from a living unit.
  vek->health = 5;
  fire("Ranged_SmokeFire", {3, 3}, {3, 1});
  EXPECT_TRUE(vek->fire);
  EXPECT_TRUE(board().IsSmoke({4, 1}));
  EXPECT_TRUE(board().IsSmoke({2, 1}));
  EXPECT_FALSE(board().IsSmoke({3, 2}));
}

// ---- Bouncing shell --------------------------------------------------------------------------

TEST_F(VnRangedTest, BounceShotAtTheLastTileOfItsLineIsOneShell) {
  // Nothing lies beyond (3,0), so the weapon has nowhere to bounce and skips the second click.
  // From (3,1) there is still one tile to go.
  EXPECT_TRUE(exception("Ranged_TC_BounceShot", {3, 3}, {3, 0}));
  EXPECT_FALSE(exception("Ranged_TC_BounceShot", {3, 3}, {3, 1}));
  EXPECT_EQ(targets("Ranged_TC_BounceShot", {3, 3}), targets("LineArtillery", {3, 3}));
  // Even as a single shell it pushes in direction 2, back towards the mech that fired from below.
  EXPECT_EQ(fx("Ranged_TC_BounceShot", {3, 3}, {3, 0}),
            "bounce (3,3) amount=3\n"
            "artillery (3,0) image=\"effects/shot_artimech.png\" iDamage=2 iPush=2\n"
            "bounce (3,0) amount=3\n");
}

TEST_F(VnRangedTest, BounceShotOneTileBeforeTheEdgeBouncesOntoTheEdgeTile) {
  // The second click offers every tile behind the first target up to the edge: one behind (3,1),
  // four behind (3,4).
  EXPECT_EQ(second_area("Ranged_TC_BounceShot", {3, 3}, {3, 1}), (std::vector<Point>{{3, 0}}));
  EXPECT_EQ(second_area("Ranged_TC_BounceShot", {3, 7}, {3, 4}), (std::vector<Point>{{3, 3}, {3, 2}, {3, 1}, {3, 0}}));
  building({3, 1});
  // The second shell starts from the first landing tile, not from the mech, and FULL_DELAY lets it
  // finish. The pushes are opposite: 2 brings the first target back, 0 sends the second onward.
  // The building takes DAMAGE_ZERO, while the open tile (3,0) still takes 2.
  EXPECT_EQ(final_fx("Ranged_TC_BounceShot_B", {3, 3}, {3, 1}, {3, 0}),
            "bounce (3,3) amount=3\n"
            "artillery (3,1) image=\"effects/shot_artimech.png\" iDamage=DAMAGE_ZERO iPush=2 "
            "sAnimation=\"ExploRepulse1\"\n"
            "bounce (3,1) amount=3\n"
            "artillery (3,0) start=(3,1) image=\"effects/shot_artimech.png\" delay=FULL_DELAY iDamage=2 iPush=0\n");
}

TEST_F(VnRangedTest, BounceShotPlayedKnocksTheTargetBackAndHitsBehindIt) {
  // Neighbouring targets show that the opposite pushes pull them apart: (3,2) goes to (3,3) and
  // (3,1) goes to (3,0). Each ends at 5 - 2 = 3 health, so neither one takes collision damage.
  auto* first = unit("TestVek", {3, 2});
  auto* behind = unit("TestVek", {3, 1});
  first->health = behind->health = 5;
  stand({3, 5});
  fire_final("Ranged_TC_BounceShot", {3, 5}, {3, 2}, {3, 1});
  EXPECT_EQ(first->space, Point(3, 3));
  EXPECT_EQ(first->health, 3);
  EXPECT_EQ(behind->space, Point(3, 0));
  EXPECT_EQ(behind->health, 3);
}

// ---- Double artillery ------------------------------------------------------------------------------

TEST_F(VnRangedTest, DoubleArtFiresTwoShellsTogetherAndSparesAlliesWhenAsked) {
  // The mountain separates two kinds of first area: double artillery may aim at it, the bombling
  // thrower may not.
  mountain({3, 1});
  EXPECT_EQ(targets("Ranged_TC_DoubleArt", {3, 3}), targets("LineArtillery", {3, 3}));
  EXPECT_EQ(targets("Ranged_DeployBomb_A", {3, 3}), targets("Ranged_DeployBomb", {3, 3}));
  EXPECT_EQ(targets("Ranged_DeployBomb_A", {3, 3}).size(), 9u);  // the ten tiles 2 and more away but the mountain
  // Clears the mountain again, as the steps below put a unit on this tile and expect it to be
  // pushed.
  board().SetTerrain({3, 1}, host::TERRAIN_ROAD);
  // The whole upward line is gone, not just the clicked tile: 10 tiles less the 2 above leave 8.
  // The two shells therefore fly in different directions.
  EXPECT_EQ(second_area("Ranged_TC_DoubleArt", {3, 3}, {3, 1}),
            (std::vector<Point>{{5, 3}, {6, 3}, {7, 3}, {3, 5}, {3, 6}, {3, 7}, {1, 3}, {0, 3}}));
  EXPECT_EQ(second_zone("Ranged_TC_DoubleArt", {3, 3}, {3, 1}, {6, 3}), (std::vector<Point>{{6, 3}}));
  EXPECT_FALSE(exception("Ranged_TC_DoubleArt", {3, 3}, {3, 1}));
  EXPECT_EQ(fx("Ranged_TC_DoubleArt", {3, 3}, {3, 1}),
            "artillery (3,1) image=\"effects/shotup_ignite_fireball.png\" delay=0 iDamage=1 iPush=0 "
            "sAnimation=\"ExploArt1\"\n");
  // The ally stands on the first target and the Vek on the second, so one shot shows both the
  // spared and the full damage.
  auto* ally = unit("TestMech", {3, 1});
  auto* vek = unit("TestVek", {6, 3});
  // Each shell pushes along its own line, 0 for up and 1 for right. The A variant removes the
  // damage to the ally but not the push.
  EXPECT_EQ(final_fx("Ranged_TC_DoubleArt_A", {3, 3}, {3, 1}, {6, 3}),
            "artillery (3,1) image=\"effects/shotup_ignite_fireball.png\" delay=0 iDamage=DAMAGE_ZERO iPush=0 "
            "sAnimation=\"ExploArt1\"\n"
            "artillery (6,3) image=\"effects/shotup_ignite_fireball.png\" delay=0 iDamage=1 iPush=1 "
            "sAnimation=\"ExploArt1\"\n");
  fire_final("Ranged_TC_DoubleArt_A", {3, 3}, {3, 1}, {6, 3});
  EXPECT_EQ(ally->health, ally->max_health);
  EXPECT_EQ(ally->space, Point(3, 0));
  EXPECT_EQ(vek->health, vek->max_health - 1);
  EXPECT_EQ(vek->space, Point(7, 3));
}

// ---- Combo shell ---------------------------------------------------------------------------------

TEST_F(VnRangedTest, ComboShellOnASurvivorIsOneHit) {
  // With 5 health against 2 damage the target lives, so nothing spreads and the building next to
  // it gets no entry. The shooter's own 1 damage comes first and is paid without a kill too.
  unit("TestVek", {3, 1})->health = 5;
  building({3, 0});
  EXPECT_EQ(fx("Ranged_KO_Combo", {3, 3}, {3, 1}),
            "damage (3,3) iDamage=1\n"
            "artillery (3,1) image=\"effects/upshot_KO_combo.png\"\n"
            "damage (3,1) iDamage=2 sAnimation=\"ExploArt1\"\n"
            "delay seconds=0.05\n"
            "bounce (3,1) amount=3\n");
}

TEST_F(VnRangedTest, AnArachnoidKillLeavesTheArachnoidTheVariantNames) {
  // Each row pairs a weapon with a victim; placed names the unit that must stand on the tile
  // afterwards.
  struct Case {
    const char* weapon;
    const char* vek;
    const char* placed;  // null: the Vek survives
  };
  // The same Digger1 outlives the plain shell and dies to the A variant, which shows the damage
  // upgrade deciding the kill. Rows with B show that the placed unit follows the variant, not the
  // victim.
  const Case cases[] = {
      {"Ranged_Arachnoid", "Leaper1", "DeployUnit_Aracnoid"},
      {"Ranged_Arachnoid", "Digger1", nullptr},
      {"Ranged_Arachnoid_A", "Digger1", "DeployUnit_Aracnoid"},
      {"Ranged_Arachnoid_B", "Leaper1", "DeployUnit_AracnoidB"},
      {"Ranged_Arachnoid_AB", "Digger1", "DeployUnit_AracnoidB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " on " + c.vek);
    auto* vek = unit(c.vek, {3, 1});
    // Has to be taken before the shot is fired: the effect decides between hit and kill from the
    // Vek standing there.
    const std::string dump = fx(c.weapon, {3, 3}, {3, 1});
    if (c.placed) {
      // Starts at the shell to skip the launch lines. The damage is read from the record, so one
      // expected text serves variants of different strength. The spawn comes after the 1.1 second
      // delay that follows the KO animation.
      EXPECT_EQ(dump.substr(dump.find("artillery")),
                "artillery (3,1) image=\"varnel/effects/shotup_deploybomb.png\" iDamage=" +
                    std::to_string(record(c.weapon).get("Damage").integer()) +
                    " bKO_Effect=true\n"
                    "animation (3,1) name=\"Arachnoide\" flags=2\n"
                    "animation (3,1) name=\"ExploArt1\" flags=2\n"
                    "bounce (3,1) amount=2\n"
                    "sound path=\"/weapons/arachnoid_ko\"\n"
                    "delay seconds=1.1\n"
                    "damage (3,1) sPawn=\"" +
                    c.placed + "\" bKO_Effect=true\n");
    } else {
      EXPECT_FALSE(has_line(dump, {"Arachnoide"}));
      EXPECT_FALSE(has_line(dump, {"sPawn"}));
    }
    fire(c.weapon, {3, 3}, {3, 1});
    EXPECT_EQ(vek->dead, c.placed != nullptr);
    // Looks the tile up again, because after a kill a different unit stands there. For a survivor
    // it must be the same Vek, which also shows that the shell does not push.
    host::Unit* there = board().GetPawn(Point(3, 1));
    if (c.placed) {
      ASSERT_NE(there, nullptr);
      EXPECT_EQ(there->GetType(), c.placed);
      EXPECT_EQ(there->GetTeam(), host::TEAM_PLAYER);
    } else {
      EXPECT_EQ(there, vek);
    }
    // Frees the tile for the next row, which places its own Vek there.
    if (there) board().remove_unit(there->GetId());
  }
}

TEST_F(VnRangedTest, ComboShellThroughTwoDiggersHitsEachTileOnce) {
  stand({3, 6});
  // The Diggers are neighbours, so the first kill reaches the second and that one spreads in turn.
  // Each then has the other's tile among its neighbours, the case that would loop without a record
  // of tiles already hit.
  auto* first = unit("Digger1", {3, 2});
  auto* second = unit("Digger1", {4, 2});
  auto* ally = unit("TestMech", {3, 3});
  // Builds the three lines that one hit adds to the dump; the animation tells a kill (explo_fire1)
  // from a plain hit (ExploArt1).
  auto hit = [](const char* tile, const char* anim) {
    return std::string("damage ") + tile + " iDamage=2 sAnimation=\"" + anim + "\"\ndelay seconds=0.05\nbounce " +
           tile + " amount=3\n";
  };
  // The spread goes left, down, right, up and runs depth first: at (4,2) the second kill handles
  // its own neighbours before (3,1), the last neighbour of the first. Its left neighbour (3,2) is
  // skipped as already hit, which leaves eight hits in all.
  EXPECT_EQ(fx("Ranged_KO_Combo", {3, 6}, {3, 2}),
            "damage (3,6) iDamage=1\n"
            "artillery (3,2) image=\"effects/upshot_KO_combo.png\"\n" +
                hit("(3,2)", "explo_fire1") + hit("(2,2)", "ExploArt1") + hit("(3,3)", "ExploArt1") +
                hit("(4,2)", "explo_fire1") + hit("(4,3)", "ExploArt1") + hit("(5,2)", "ExploArt1") +
                hit("(4,1)", "ExploArt1") + hit("(3,1)", "ExploArt1"));
  fire("Ranged_KO_Combo", {3, 6}, {3, 2});
  EXPECT_TRUE(first->dead);
  EXPECT_TRUE(second->dead);
  EXPECT_EQ(ally->health, ally->max_health - 2);  // kills hurt every neighbour
  // The shooter pays 1 once, however many kills follow.
  EXPECT_EQ(actor->health, actor->max_health - 1);
}

TEST_F(VnRangedTest, ComboShellNeverSpreadsFromBeyondTheEdge) {
  // A kill on the top edge has one neighbour off the board, at (3,-1). The building is another
  // neighbour, so the same dump shows the B variant sparing it.
  unit("Digger1", {3, 0});
  building({2, 0});
  const std::string dump = fx("Ranged_KO_Combo_B", {3, 3}, {3, 0});
  EXPECT_TRUE(has_line(dump, {"damage (3,0) iDamage=2 sAnimation=\"explo_fire1\""}));
  EXPECT_TRUE(has_line(dump, {"damage (3,-1) iDamage=2"}));  // hit, changes nothing, spreads nowhere
  EXPECT_TRUE(has_line(dump, {"damage (2,0) iDamage=DAMAGE_ZERO sAnimation=\"ExploRepulseSmall\""}));
  // These three checks cover the tiles that a spread from (3,-1) would reach: the one above it and
  // the two beside it.
  EXPECT_FALSE(has_line(dump, {",-2)"}));
  EXPECT_FALSE(has_line(dump, {"(2,-1)"}));
  EXPECT_FALSE(has_line(dump, {"(4,-1)"}));
}

// ---- Bad clicks -------------------------------------------------------------------------------------

TEST_F(VnRangedTest, AClickOnTheUsersOwnTileOrOffItsLinesGivesAnEmptyEffect) {
  // Tries two bad first clicks with a user at (3,3): its own tile, and (5,1), which shares neither
  // row nor column with it.
  expect_refused({"Ranged_Crack", "Ranged_Arachnoid", "Ranged_SmokeFire", "Ranged_TC_BounceShot", "Ranged_TC_DoubleArt",
                  "Ranged_KO_Combo"},
                 {Point(3, 3), Point(5, 1)});
  // The second step refuses bad input too: no area after a first click on the user's own tile, and
  // an empty effect when the second click is off the lines or on the user.
  EXPECT_TRUE(second_area("Ranged_DeployBomb_A", {3, 3}, {3, 3}).empty());
  EXPECT_EQ(final_fx("Ranged_DeployBomb_A", {3, 3}, {3, 1}, {4, 4}), "");
  EXPECT_EQ(final_fx("Ranged_TC_DoubleArt", {3, 3}, {3, 1}, {3, 3}), "");
}

}  // namespace
}  // namespace rules::testing
