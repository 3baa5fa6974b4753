// The edition's Science weapons: records, the unit predicates as tables,
// areas, two-click hooks, and attacks played on the stand-in board.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/scripts/vn_weapons_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Checks support weapons that move, shield, burn, swap or take over units, from stored fields and
// predicates to the board after the shot. The constructor registers small unit types that differ
// in a few traits, so a test can tie a result to one of them. Tests place units, read areas or
// dumps, then play the shot and look at where units ended up. Dumps and areas read the live board,
// so a check made after a shot sees the moved units. Loops that reuse a tile remove their unit at
// the end of each round.
class VnScienceTest : public EditionWeaponTest {
 protected:
  // Registers the types before any test body runs, since the tests place units by these names.
  VnScienceTest() {
    // TestStill and Totem1 have the same fields on purpose: when a predicate treats them
    // differently, the name is the cause.
    pawn_type("TestStill", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 0}});
    pawn_type("Totem1", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 0}});
    pawn_type("VIP_Truck", {{"DefaultTeam", host::TEAM_PLAYER}, {"MoveSpeed", 0}});
    pawn_type("TestGuard", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 3}, {"Pushable", false}});
    // Same as TestGuard but for Burrows, so the pair isolates what burrowing changes for a unit
    // that cannot be pushed.
    pawn_type("TestDigger",
              {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 3}, {"Pushable", false}, {"Burrows", true}});
    pawn_type("TestHopper", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 3}, {"Jumper", true}});
    // Health 1 dies to a hit of 1 and health 5 survives it; the kill tests choose between these
    // two types.
    pawn_type("TestFrail", {{"DefaultTeam", host::TEAM_ENEMY}, {"Health", 1}});
    pawn_type("TestTough", {{"DefaultTeam", host::TEAM_ENEMY}, {"Health", 5}});
  }
};

TEST_F(VnScienceTest, ScienceWeaponsHaveTheEditionForm) {
  expect_edition_form({"Science_RainingFire", "Science_MassShift", "Science_TelePush", "Science_Placer",
                       "Science_TC_Enrage", "Science_TC_Control", "Science_TC_SwapOther", "Science_KO_Crack"},
                      "Science");
  // Dealt by no list: no variants, no upgrades, Skill's own icon.
  EXPECT_EQ(call("Science_TC_Gravity", "GetIcon"), Value("weapons/skill_default.png"));
  EXPECT_EQ(call("Science_TC_Gravity", "GetUpgrades"), Value(0));
  EXPECT_EQ(call("Science_TC_Gravity", "GetClass"), Value("Science"));
  // A missing table comes back as a null pointer, so this proves that no A variant exists.
  EXPECT_EQ(w.global_table("Science_TC_Gravity_A"), nullptr);
}

TEST_F(VnScienceTest, FieldsOfTheWeaponsAndVariants) {
  struct Case {
    const char* record;
    const char* field;
    Value expected;
  };
  const Case cases[] = {
      {"Science_RainingFire_AB", "ArtillerySize", Value(5)},
      {"Science_RainingFire", "Range", Value(RANGE_ARTILLERY)},
      {"Science_MassShift_A", "ShieldSelf", Value(true)},
      {"Science_MassShift_A", "ShieldAlly", Value(false)},
      {"Science_MassShift_B", "ShieldAlly", Value(true)},
      {"Science_TelePush_B", "Range", Value(4)},
      {"Science_TelePush_AB", "Range", Value(6)},
      {"Science_Placer_AB", "Range", Value(4)},
      {"Science_TC_Enrage", "ArtillerySize", Value(8)},
      {"Science_TC_Enrage_AB", "Damage", Value(3)},
      {"Science_TC_Control", "Range", Value(1)},
      {"Science_TC_Control_AB", "MoveDistance", Value(4)},
      {"Science_TC_Control", "AttackSound", Value("/weapons/science_enrage_attack")},
      {"Science_TC_SwapOther", "PowerCost", Value(1)},
      {"Science_TC_SwapOther_B", "Hurt", Value(true)},
      {"Science_TC_SwapOther_B", "Heal", Value(false)},
      {"Science_TC_Gravity", "ZoneTargeting", Value(host::ZONE_DIR)},
      {"Science_KO_Crack_B", "Damage", Value(2)},
      {"Science_KO_Crack", "OnKill", Value("Science_KO_Crack_OnKill")},
      {"Science_KO_Crack", "Limited", Value(0)},
  };
  // Reads through get, so a value may be the record's own or inherited. What counts is what the
  // weapon sees.
  for (const Case& c : cases) EXPECT_EQ(record(c.record).get(c.field), c.expected) << c.record << "." << c.field;
  EXPECT_EQ(call("Science_TC_Enrage", "GetTwoClickError"), Value("Science_TC_Enrage_Error"));
  EXPECT_EQ(call("Science_TC_Control", "GetTwoClickError"), Value("Science_TC_Control_Error"));
  EXPECT_EQ(call("Science_TC_SwapOther", "GetTwoClickError"), Value(""));
  EXPECT_EQ(call("Science_KO_Crack_AB", "GetTipString", {Value("CustomEnemy")}), Value("Scorpion1"));
}

// ---- Predicates --------------------------------------------------------------------

TEST_F(VnScienceTest, WhichUnitsCanBeEnragedAndControlled) {
  // The three flags are the state put on the unit, the last two the answers expected from the
  // predicates.
  struct Case {
    const char* what;
    const char* type;
    bool frozen, unpowered, held;
    bool enrage, control;
  };
  // Rows are meant to be read in pairs. Frozen or unpowered blocks both predicates, being held
  // blocks neither. Totem1 passes enrage where the identical TestStill fails, so names count. A
  // unit that cannot be pushed can be enraged but not controlled, unless it burrows. The truck
  // passes both with a MoveSpeed of 0.
  const Case cases[] = {
      {"a moving Vek", "TestVek", false, false, false, true, true},
      {"a frozen Vek", "TestVek", true, false, false, false, false},
      {"an unpowered Vek", "TestVek", false, true, false, false, false},
      {"a listed unit that never moves", "Totem1", false, false, false, true, false},
      {"another unit that never moves", "TestStill", false, false, false, false, false},
      {"the truck", "VIP_Truck", false, false, false, true, true},
      {"a guarding unit", "TestGuard", false, false, false, true, false},
      {"a guarding burrower", "TestDigger", false, false, false, true, true},
      {"a held unit", "TestVek", false, false, true, true, true},
  };
  for (const Case& c : cases) {
    // A new unit for every row, so frozen or unpowered state cannot carry over to the next one.
    auto* u = unit(c.type, {5, 5});
    if (c.frozen) u->SetFrozen(true);
    if (c.unpowered) u->SetPowered(false);
    u->grappled = c.held;
    EXPECT_EQ(call("Science_TC_Enrage", "IsEnrageable", {Value(Point(5, 5))}), Value(c.enrage)) << c.what;
    EXPECT_EQ(call("Science_TC_Control", "IsControllable", {Value(Point(5, 5))}), Value(c.control)) << c.what;
    board().remove_unit(u->id);
  }
  // The tile is empty after the loop, and both predicates must answer false instead of failing on
  // a missing unit.
  EXPECT_EQ(call("Science_TC_Enrage", "IsEnrageable", {Value(Point(5, 5))}), Value(false));
  EXPECT_EQ(call("Science_TC_Control", "IsControllable", {Value(Point(5, 5))}), Value(false));
}

// ---- Fire line -------------------------------------------------------------------------

TEST_F(VnScienceTest, RainingFireNextToTheMechHasNoLineEvents) {
  // The target touches the mech, so there is no tile in between to burn and the dump goes straight
  // from launch to landing.
  EXPECT_EQ(fx("Science_RainingFire", {3, 3}, {3, 2}),
            "bounce (3,3) amount=1\n"
            "artillery (3,2) image=\"effects/shotup_ignite_fireball.png\" delay=0 iPush=0 iFire=1 "
            "sAnimation=\"ExploRaining1\"\n"
            "bounce (3,2) amount=2\n");
  // The plain reach is 2 tiles per direction, but above (3,1) there is one tile left, hence 1 + 2
  // + 2 + 2.
  EXPECT_EQ(targets("Science_RainingFire", {3, 1}).size(), 1u + 2 + 2 + 2);
}

TEST_F(VnScienceTest, RainingFireBurnsEveryTileBetweenAndPushesTheTarget) {
  // Standing on the left edge gives room for the full reach of the AB variant: 5 tiles, ending
  // exactly on the Vek at (5,3).
  stand({0, 3});
  auto* ally = mech("TestMech", {2, 3});
  auto* vek = unit("TestVek", {5, 3});
  fire("Science_RainingFire_AB", {0, 3}, {5, 3});
  // The tiles strictly between shooter and target, including (2,3) under the ally, which burns
  // without costing it health.
  for (int x = 1; x <= 4; ++x) EXPECT_TRUE(board().IsFire({x, 3})) << x;
  EXPECT_EQ(ally->health, ally->max_health);
  // The target is pushed along the line of fire to (6,3), and it is burning there.
  EXPECT_EQ(vek->space, Point(6, 3));
  EXPECT_TRUE(vek->IsFire());
}

// ---- Mass shift ----------------------------------------------------------------------------

TEST_F(VnScienceTest, MassShiftMovesTheCrossAndShieldsOnlyAllies) {
  // The Vek stands in front of the mech and the ally beside it. All three must move one tile up,
  // so the Vek has to clear (3,2) before the mech enters it.
  auto* vek = unit("TestVek", {3, 2});
  auto* ally = mech("TestMech", {4, 3});
  fire("Science_MassShift_B", {3, 3}, {3, 2});
  EXPECT_EQ(vek->space, Point(3, 1));
  EXPECT_FALSE(vek->IsShield());
  EXPECT_EQ(actor->space, Point(3, 2));
  // The B variant shields allies but not the user. That is what the A variant does, tested next.
  EXPECT_FALSE(actor->IsShield());
  EXPECT_EQ(ally->space, Point(4, 2));
  EXPECT_TRUE(ally->IsShield());
}

TEST_F(VnScienceTest, MassShiftAlongTheEdgeStillShiftsTheOtherTiles) {
  stand({0, 3});
  auto* back = unit("TestVek", {0, 4});
  const std::string dump = fx("Science_MassShift_A", {0, 3}, {0, 2});
  // The left arm of the cross falls off the board at x=-1. It keeps its entry in the dump, and the
  // shift of the other tiles must not stop there.
  EXPECT_TRUE(has_line(dump, {"damage (-1,3)"}));
  EXPECT_TRUE(has_line(dump, {"damage (0,3) iPush=0 iShield=1"}));
  fire("Science_MassShift_A", {0, 3}, {0, 2});
  EXPECT_EQ(actor->space, Point(0, 2));
  // The Vek behind follows onto (0,3), the tile the mech has just left.
  EXPECT_EQ(back->space, Point(0, 3));
  EXPECT_TRUE(actor->IsShield());
}

// ---- Push teleport ------------------------------------------------------------------------------

TEST_F(VnScienceTest, TelePushJumpsOverUnitsAndPushesTheLandingsNeighbours) {
  unit("TestVek", {3, 2});
  // The occupied (3,2) is no landing tile, yet (3,1) behind it is: 8 tiles at reach 2 less one
  // make 7.
  EXPECT_EQ(targets("Science_TelePush", {3, 3}),
            (std::vector<Point>{{3, 1}, {4, 3}, {5, 3}, {3, 4}, {3, 5}, {2, 3}, {1, 3}}));
  auto* side = unit("TestVek", {4, 1});
  auto* jumped = board().GetPawn(Point(3, 2));
  // After landing on (3,1) the mech pushes outwards: the Vek on its right goes to (5,1), and the
  // one it jumped goes down onto the start tile. The mech must therefore have left (3,3) before
  // the pushes.
  fire("Science_TelePush", {3, 3}, {3, 1});
  EXPECT_EQ(actor->space, Point(3, 1));
  EXPECT_EQ(side->space, Point(5, 1));
  EXPECT_EQ(jumped->GetSpace(), Point(3, 3));  // pushed away, behind the landing
}

TEST_F(VnScienceTest, TelePushNextToTheMechPushesOntoTheTileItLeft) {
  // Landing one tile up makes the start tile a neighbour of the landing, so it gets the downward
  // push 2 like any other.
  EXPECT_TRUE(has_line(fx("Science_TelePush", {3, 3}, {3, 2}), {"damage (3,3) iPush=2"}));
}

// ---- Shield placer --------------------------------------------------------------------------------

TEST_F(VnScienceTest, PlacerOnTheMechItselfHasNoShellAndPushesItsNeighbours) {
  // The mech's own tile is a legal target and comes last in the area.
  EXPECT_EQ(targets("Science_Placer", {3, 3}).back(), Point(3, 3));
  auto* vek = unit("TestVek", {2, 3});
  const std::string dump = fx("Science_Placer", {3, 3}, {3, 3});
  // Without a flight there is nothing to wait for, so neither a shell nor a delay may appear in
  // the dump.
  EXPECT_EQ(dump.find("artillery"), std::string::npos);
  EXPECT_EQ(dump.find("delay"), std::string::npos);
  fire("Science_Placer", {3, 3}, {3, 3});
  EXPECT_TRUE(actor->IsShield());
  EXPECT_EQ(vek->space, Point(1, 3));
}

TEST_F(VnScienceTest, PlacerShieldsABuildingAndPushesAwayFromIt) {
  building({3, 1});
  auto* vek = unit("TestVek", {4, 1});
  // The push runs away from the target tile, not from the mech: the Vek to the right of the
  // building goes right, although the shot went up.
  fire("Science_Placer_A", {3, 3}, {3, 1});
  EXPECT_EQ(vek->space, Point(5, 1));
  EXPECT_TRUE(has_line(fx("Science_Placer_A", {3, 3}, {3, 1}),
                       {"artillery (3,1)", "effects/shot_pull_U.png", "iShield=1"}));
}

// ---- Enrage ------------------------------------------------------------------------------------

TEST_F(VnScienceTest, EnrageRefusesEmptyOrFrozenTiles) {
  // One refused tile is empty and the other holds a frozen Vek; both must give the off icon and no
  // second area.
  unit("TestVek", {3, 0})->SetFrozen(true);
  for (Point p : {Point(3, 1), Point(3, 0)}) {
    EXPECT_TRUE(has_line(fx("Science_TC_Enrage", {3, 3}, p), {"combat/icons/icon_mind_off_glow.png"}));
    EXPECT_TRUE(second_area("Science_TC_Enrage", {3, 3}, p).empty());
  }
  // A refused first click does not count as an exception, so the weapon is not fired as a
  // one-click shot.
  EXPECT_FALSE(exception("Science_TC_Enrage", {3, 3}, {3, 1}));
}

TEST_F(VnScienceTest, EnragedUnitsStrikeWithTheFriendlyFireBonusForEnemiesOnly) {
  unit("TestVek", {3, 1});
  // The second click offers the four neighbours of the enraged unit, not of the mech, since the
  // strike starts from that unit.
  EXPECT_EQ(second_area("Science_TC_Enrage", {3, 3}, {3, 1}),
            (std::vector<Point>{{3, 0}, {4, 1}, {3, 2}, {2, 1}}));
  EXPECT_TRUE(has_line(final_fx("Science_TC_Enrage_AB", {3, 3}, {3, 1}, {4, 1}),
                       {"melee (4,1) start=(3,1) iDamage=3 iPush=1"}));
  // Gives a mech the passive as its first skill. It is placed far off in the corner, so the bonus
  // depends on the passive being on the board, not near the strike.
  pawn_type("TestFireMech",
            {{"DefaultTeam", host::TEAM_PLAYER},
             {"SkillList", Value(core::TableRef(new core::Table{"Passive_FriendlyFire_AB"}))}});
  mech("TestFireMech", {0, 7});
  // Health 9 leaves room for the sum: 9 - 3 - 3 = 3. Without the bonus it would stay at 6.
  building({4, 1}, 9);
  fire_final("Science_TC_Enrage_AB", {3, 3}, {3, 1}, {4, 1});
  EXPECT_EQ(board().tile({4, 1})->health, 3);  // 3 and the passive's 3
  auto* ally = mech("TestMech", {5, 5});
  // The passive is still on the board, but the striker is now a player's unit, so the dump shows
  // the plain 3.
  EXPECT_TRUE(has_line(final_fx("Science_TC_Enrage_AB", {3, 3}, ally->space, {5, 4}),
                       {"melee (5,4) start=(5,5) iDamage=3"}));
}

// ---- Control -----------------------------------------------------------------------------------

TEST_F(VnScienceTest, ControlMovesTheUnitByItsOwnWayOfMoving) {
  // The kind is the word that the dump must begin with.
  struct Case {
    const char* type;
    const char* kind;
  };
  const Case cases[] = {{"TestHopper", "leap"}, {"TestDigger", "burrow"}, {"TestVek", "move"}};
  for (const Case& c : cases) {
    auto* u = unit(c.type, {3, 2});
    // With range 1 and one controllable unit next to the mech, the area is that single tile. The
    // burrower is accepted even though it cannot be pushed.
    EXPECT_EQ(targets("Science_TC_Control", {3, 3}), (std::vector<Point>{{3, 2}})) << c.type;
    const std::vector<Point> reach = second_area("Science_TC_Control", {3, 3}, {3, 2});
    EXPECT_NE(std::find(reach.begin(), reach.end(), Point(3, 0)), reach.end()) << c.type;
    // Searching backwards from position 0 finds the word only at the very start, so this is a test
    // for a prefix.
    EXPECT_EQ(final_fx("Science_TC_Control", {3, 3}, {3, 2}, {3, 0}).rfind(c.kind, 0), 0u) << c.type;
    fire_final("Science_TC_Control", {3, 3}, {3, 2}, {3, 0});
    EXPECT_EQ(u->space, Point(3, 0)) << c.type;
    board().remove_unit(u->id);
  }
  // The last unit has been removed, so the same click now meets an empty tile and must be refused.
  EXPECT_TRUE(has_line(fx("Science_TC_Control", {3, 3}, {3, 2}), {"combat/icons/icon_mind_off_glow.png"}));
  EXPECT_TRUE(second_area("Science_TC_Control", {3, 3}, {3, 2}).empty());
}

// ---- Swap -------------------------------------------------------------------------------------------

TEST_F(VnScienceTest, SwapExchangesAMechAndAVekHealingOneAndHurtingTheOther) {
  auto* ally = mech("TestMech", {3, 2});
  // Starts the ally at 1 health so that healing shows; the Vek starts at 5 so that the 1 damage
  // leaves it alive at 4.
  ally->SetHealth(1);
  auto* vek = unit("TestTough", {6, 6});
  // The unit picked by the first click is not offered as its own partner, which leaves just the
  // Vek.
  EXPECT_EQ(second_area("Science_TC_SwapOther_AB", {3, 3}, {3, 2}), (std::vector<Point>{{6, 6}}));
  fire_final("Science_TC_SwapOther_AB", {3, 3}, {3, 2}, {6, 6});
  EXPECT_EQ(ally->space, Point(6, 6));
  EXPECT_EQ(vek->space, Point(3, 2));
  EXPECT_EQ(ally->health, ally->max_health);
  EXPECT_EQ(vek->health, 4);
}

// With a Vek on both sides the hurt variant hits both, 5 - 1 = 4, whichever one was clicked first.
TEST_F(VnScienceTest, SwapVariantsFollowEachUnitsTeam) {
  auto* a = unit("TestTough", {3, 2});
  auto* b = unit("TestTough", {6, 6});
  fire_final("Science_TC_SwapOther_B", {3, 3}, {3, 2}, {6, 6});
  EXPECT_EQ(a->health, 4);
  EXPECT_EQ(b->health, 4);
  // The two have changed places by now, but both are the same type, so the dump asks the same
  // question as before.
  const std::string heal = final_fx("Science_TC_SwapOther_A", {3, 3}, {3, 2}, {6, 6});
  EXPECT_FALSE(has_line(heal, {"iDamage=-10"}));  // two Vek: no heal
}

TEST_F(VnScienceTest, SwapWithOnlyGuardingPartnersOffersNothingAndMarksThem) {
  // The first click is valid here; the trouble is the partners, as neither of the two others can
  // be pushed.
  unit("TestVek", {3, 2});
  unit("TestGuard", {6, 6});
  unit("TestGuard", {0, 0});
  EXPECT_TRUE(second_area("Science_TC_SwapOther", {3, 3}, {3, 2}).empty());
  const std::string dump = fx("Science_TC_SwapOther", {3, 3}, {3, 2});
  // The guards are marked so the player sees why nothing is on offer. (0,0) comes before (6,6)
  // though it was placed later, so the marks do not follow the order of placing.
  EXPECT_EQ(dump,
            "damage (3,2) sImageMark=\"varnel/combat/icons/icon_teleport_glow.png\"\n"
            "damage (0,0) sImageMark=\"combat/icons/icon_guard_glow.png\"\n"
            "damage (6,6) sImageMark=\"combat/icons/icon_guard_glow.png\"\n");
  // An empty first tile gets a different mark, and a guard picked as the first unit offers no
  // partners either.
  EXPECT_TRUE(has_line(fx("Science_TC_SwapOther", {3, 3}, {3, 4}), {"icon_x_glow.png"}));
  EXPECT_TRUE(second_area("Science_TC_SwapOther", {3, 3}, {0, 0}).empty());
}

// ---- Gravity well -----------------------------------------------------------------------------------

TEST_F(VnScienceTest, GravityAreaIsTwoRingsAroundTheMech) {
  const std::vector<Point> area = targets("Science_TC_Gravity", {3, 3});
  // The inner ring is the 8 tiles around the mech. The outer one is the edge of a 7 by 7 square, 4
  // * 7 - 4 = 24, at distance 3; distance 2 belongs to neither.
  ASSERT_EQ(area.size(), 8u + 24u);
  EXPECT_EQ(std::vector<Point>(area.begin(), area.begin() + 3), (std::vector<Point>{{2, 4}, {2, 3}, {2, 2}}));
  // Each ring begins at its lower left corner, so the outer one starts at (3-3, 3+3).
  EXPECT_EQ(area[8], Point(0, 6));
  stand({0, 0});
  // From the corner, 3 inner tiles and 7 outer ones are on the board: 4 in column 3 and 3 more in
  // row 3. The rest are dropped.
  EXPECT_EQ(targets("Science_TC_Gravity", {0, 0}).size(), 3u + 7u);
}

TEST_F(VnScienceTest, GravityPullsFromTheInnerRingAndPushesFromTheOuter) {
  auto* up = unit("TestVek", {3, 0});
  mountain({6, 3});
  // A click on the inner ring pulls: the Vek comes one tile closer, from (3,0) to (3,1). Which
  // tile of the ring is clicked does not aim the effect, as (2,2) is not on the Vek's line.
  fire("Science_TC_Gravity", {3, 3}, {2, 2});
  EXPECT_EQ(up->space, Point(3, 1));
  EXPECT_TRUE(board().IsTerrain({6, 3}, host::TERRAIN_MOUNTAIN));
  // With nobody below the mech the projectile runs to the edge at (3,7), and its push 0 still
  // points up, towards the mech.
  EXPECT_TRUE(has_line(fx("Science_TC_Gravity", {3, 3}, {2, 2}), {"projectile (3,7)", "iPush=0"}));
  // (0,0) lies on the outer ring, so the same weapon now pushes. This relies on the pull above
  // having left the Vek on (3,1).
  fire("Science_TC_Gravity", {3, 3}, {0, 0});
  EXPECT_EQ(up->space, Point(3, 0));
}

TEST_F(VnScienceTest, GravityOnTheEdgeMovesTheMechItself) {
  stand({3, 0});
  // There is no tile above the mech, so the upward projectile ends on the mech's own tile and its
  // pull, direction 2, applies to the mech.
  EXPECT_TRUE(has_line(fx("Science_TC_Gravity", {3, 0}, {3, 1}), {"projectile (3,0)", "iPush=2"}));
}

// ---- Cracking strike -----------------------------------------------------------------------------------

TEST_F(VnScienceTest, CrackingStrikeOnASurvivorOnlyTurnsItAround) {
  // Health 5 outlives the 1 damage, so the strike carries neither a crack nor a KO flag.
  unit("TestTough", {3, 2});
  EXPECT_EQ(fx("Science_KO_Crack", {3, 3}, {3, 2}),
            "melee (3,2) start=(3,3) delay=0 iDamage=1 iPush=5 sAnimation=\"explodrill\"\n"
            "bounce (3,2) amount=8\n");
}

TEST_F(VnScienceTest, CrackingStrikeKillCracksTheVictimAndItsNeighbours) {
  // Health 1 is exactly what the plain strike takes, so this hit kills and switches on the KO
  // part.
  auto* vek = unit("TestFrail", {3, 2});
  const std::string dump = fx("Science_KO_Crack", {3, 3}, {3, 2});
  EXPECT_TRUE(has_line(dump, {"melee (3,2)", "iCrack=1", "bKO_Effect=true"}));
  EXPECT_TRUE(has_line(dump, {"sound", "/weapons/crack_ko"}));
  fire("Science_KO_Crack", {3, 3}, {3, 2});
  EXPECT_TRUE(vek->IsDead());
  // The victim's tile and its four neighbours crack, and (3,3), where the mech itself stands, is
  // one of them.
  for (Point p : {Point(3, 2), Point(3, 1), Point(4, 2), Point(3, 3), Point(2, 2)})
    EXPECT_TRUE(board().IsCracked(p)) << p.GetString();
}

}  // namespace
}  // namespace rules::testing
