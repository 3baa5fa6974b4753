// The weapon archetypes and targeting functions, through their hooks and
// globals, with effects compared through the canonical dump.
#include <optional>

#include "host/standin/services.h"
#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::Value;
using host::Point;

// Most tests here set up the board with the inherited helpers, run a skill's target or effect
// hook, and compare the whole result with its order, so a reordered tile or event fails just as a
// wrong value does. Units, buildings and the actor placed early in a test stay for its later
// expectations, so the steps of one test cannot be swapped freely. Variants of an archetype are
// made with derive_skill and then run by name like the built-in ones.
class ArchetypeTest : public SkillTest {
 protected:
  // A missing profile is passed as an empty Value, which leaves the choice to the script function.
  // The cases with water show the difference: without a profile the shot crosses it, with
  // PATH_GROUND it stops there.
  Point projectile_end(Point p1, Point p2, std::optional<int> profile = std::nullopt) {
    Value prof = profile ? Value(*profile) : Value();
    return w.call(w.global("GetProjectileEnd"), {Value(p1), Value(p2), prof}).point();
  }
};


// ---- Targeting functions ---------------------------------------------------

TEST_F(ArchetypeTest, ProjectileEndIsTheFirstBlockerOrTheLastBoardTile) {
  // Each case has a line of its own.
  unit("TestVek", {1, 1});
  building({4, 5});
  terrain({4, 6}, host::TERRAIN_WATER);
  struct Case {
    const char* name;
    Point p1, p2;
    std::optional<int> profile;
    Point expected;
  };
  // The second point gives only a direction: from (1,4) towards (3,4) the scan runs on to the edge
  // at (7,4). A blocker is itself the result, not the tile before it, so (4,6) comes back from
  // both sides. When the first step is already off the board, as from (2,0) upward, the start tile
  // is returned.
  const Case cases[] = {
      {"empty column", {0, 3}, {0, 0}, std::nullopt, {0, 0}},
      {"a unit on the way", {1, 3}, {1, 0}, std::nullopt, {1, 1}},
      {"the first step leaves the board", {2, 0}, {2, -3}, std::nullopt, {2, 0}},
      {"far target in the same direction", {1, 4}, {3, 4}, std::nullopt, {7, 4}},
      {"a building blocks shots", {1, 5}, {7, 5}, std::nullopt, {4, 5}},
      {"phasing passes buildings", {1, 5}, {7, 5}, host::PATH_PHASING, {7, 5}},
      {"water does not block shots", {1, 6}, {7, 6}, std::nullopt, {7, 6}},
      {"water blocks ground units", {1, 6}, {7, 6}, host::PATH_GROUND, {4, 6}},
      {"leftward", {7, 6}, {0, 6}, host::PATH_GROUND, {4, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(projectile_end(c.p1, c.p2, c.profile), c.expected) << c.name;
}

TEST_F(ArchetypeTest, ProjectileEndWithoutADirectionStaysPut) {
  // Equal points have no direction between them, so the start comes back and a message is logged.
  EXPECT_EQ(projectile_end({3, 3}, {3, 3}), Point(3, 3));
  EXPECT_TRUE(logged("GetProjectileEnd: Point(3,3) gives no direction from Point(3,3)"));
}

TEST_F(ArchetypeTest, DiamondAndSquareGoRowByRow) {
  auto call = [&](const char* f, Point c, int size) {
    return points(w.call(w.global(f), {Value(c), Value(size)}));
  };
  // The rows are the outer loop and x runs inside each row. At the corner, the diamond of size 1
  // loses (0,-1) and (-1,0), which leaves three of its five tiles.
  EXPECT_EQ(call("general_DiamondTarget", {0, 0}, 1), (std::vector<Point>{{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(call("general_DiamondTarget", {3, 3}, 0), (std::vector<Point>{{3, 3}}));
  EXPECT_EQ(call("general_DiamondTarget", {3, 3}, 1), (std::vector<Point>{{3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}}));
  EXPECT_EQ(call("general_SquareTarget", {0, 0}, 1), (std::vector<Point>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(call("general_SquareTarget", {7, 7}, 0), (std::vector<Point>{{7, 7}}));
  // Row y keeps 5 - y tiles in this corner, so 5 + 4 + 3 + 2 + 1 = 15.
  EXPECT_EQ(targets("Artillery", {0, 0}).size(), 15u);  // the diamond of 4 cut by two edges
  // At the ends of the int range: no overflow, only the board's tiles.
  EXPECT_EQ(call("general_DiamondTarget", {INT_MIN, INT_MIN}, INT_MAX).size(), 0u);
  // The square's left side is INT_MAX - INT_MAX = 0, so it just covers the board. The diamond
  // before it reaches at most INT_MIN + INT_MAX = -1 and misses the board by one column.
  EXPECT_EQ(call("general_SquareTarget", {INT_MAX, 0}, INT_MAX).size(), 64u);
  EXPECT_EQ(call("general_DiamondTarget", {3, 3}, INT_MAX).size(), 64u);
  EXPECT_EQ(w.method(w.global("Skill"), "GetUpgradeCost", {Value(INT_MAX)}), Value(1));
}

TEST_F(ArchetypeTest, UnoccupiedSpacesAreDrawnFromFreeTilesColumnByColumn) {
  board().set_mountain({1, 0});
  host_->queue_int(2);  // third of (0,0), (0,1), (1,1)
  // A drawn tile leaves the pool: index 2 takes (1,1), index 0 of the remaining pair takes (0,0),
  // and (0,1) is the one left over.
  host_->queue_int(0);
  // Five tiles are wanted but only three are free, so the list comes out shorter. The corner (2,2)
  // is exclusive: x and y take only the values 0 and 1.
  Value got = w.call(w.global("getUnoccupiedSpaces"), {Value(5), Value(Point(0, 0)), Value(Point(2, 2))});
  ASSERT_TRUE(got.is_table());
  EXPECT_EQ(got.table()->list(), (std::vector<Value>{Point(1, 1), Point(0, 0), Point(0, 1)}));

  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) board().set_mountain({x, y});
  // With the whole board blocked, the result is an empty table and not null, which the direct
  // length() call relies on.
  EXPECT_EQ(getUnoccupiedSpaces(w, 3)->length(), 0);
}

// ---- Target areas ----------------------------------------------------------

TEST_F(ArchetypeTest, TargetAreasOfTheArchetypes) {
  // Three directions from (3,3) get an obstacle two tiles away: a mountain above, a building to
  // the right and a unit below, while the left stays open. The line-shaped areas are listed up,
  // right, down, left and nearest first, so a missing tile shows at once which kind of obstacle
  // caused it.
  actor = unit("TestVek", {3, 3});
  board().set_mountain({3, 1});
  board().set_building({5, 3});
  unit("TestVek", {3, 5});
  EXPECT_EQ(targets("SelfTarget", {3, 3}), (std::vector<Point>{{3, 3}}));
  // Blocked tiles are skipped, the tiles beyond still offered.
  EXPECT_EQ(targets("Leap_Attack", {3, 3}), (std::vector<Point>{{3, 2}, {4, 3}, {3, 4}, {2, 3}, {1, 3}}));
  // Beams stop at the first mountain or building, which they include; units do not stop them.
  EXPECT_EQ(targets("Laser_Base", {3, 3}), (std::vector<Point>{{3, 2}, {3, 1}, {4, 3}, {5, 3}, {3, 4}, {3, 5}, {3, 6},
                                                             {3, 7}, {2, 3}, {1, 3}, {0, 3}}));
  // Line artillery: 2 to 8 tiles away; with OnlyEmpty the blocked ones are left out.
  EXPECT_EQ(targets("LineArtillery", {3, 3}), (std::vector<Point>{{3, 1}, {3, 0}, {5, 3}, {6, 3}, {7, 3}, {3, 5}, {3, 6},
                                                                {3, 7}, {1, 3}, {0, 3}}));
  // Compared with the line artillery, exactly the three occupied tiles (3,1), (5,3) and (3,5) are
  // gone; the ones behind them remain.
  EXPECT_EQ(targets("Deployable", {3, 3}),
            (std::vector<Point>{{3, 0}, {6, 3}, {7, 3}, {3, 6}, {3, 7}, {1, 3}, {0, 3}}));
  // Tanks: the four lines; phasing lines end after the first unit.
  EXPECT_EQ(targets("TankDefault", {3, 3}).size(), 14u);
  // The plain tank offers its lines up to the edges whatever stands on them, 3 + 4 + 4 + 3 = 14
  // tiles. With Phase, the line down ends at the unit on (3,5) and loses two, while the mountain
  // and the building cut nothing.
  derive_skill(w, "PhaseTank", "TankDefault", {{"Phase", true}});
  EXPECT_EQ(targets("PhaseTank", {3, 3}), (std::vector<Point>{{3, 2}, {3, 1}, {3, 0}, {4, 3}, {5, 3}, {6, 3}, {7, 3},
                                                            {3, 4}, {3, 5}, {2, 3}, {1, 3}, {0, 3}}));
  std::vector<Point> all = targets("Grenade_Base", {3, 3});
  ASSERT_EQ(all.size(), 64u);
  // Nine entries are one full column and the start of the next, enough to pin the order: x
  // outside, y inside, unlike the row order of the diamond and square.
  EXPECT_EQ(std::vector<Point>(all.begin(), all.begin() + 9),
            (std::vector<Point>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 0}}));
}

TEST_F(ArchetypeTest, LeapAreaFollowsTheUnitsPathProfile) {
  board().tile({3, 2})->terrain = host::TERRAIN_WATER;
  actor = unit("TestVek", {3, 3});
  EXPECT_EQ(targets("Leap_Attack", {3, 3})[0], Point(3, 1));
  // The flyer stands at (6,6) while the area is still asked for from (3,3). Only the actor
  // changes, so the path profile must come from it and not from the unit on the start tile.
  actor = unit("TestFlyer", {6, 6});
  EXPECT_EQ(targets("Leap_Attack", {3, 3})[0], Point(3, 2));
}

// ---- Effects -----------------------------------------------------------------

TEST_F(ArchetypeTest, LeapStrikesAroundTheLandingTile) {
  actor = unit("TestVek", {3, 3});
  // The strikes follow the directions 0 to 3, but the tile the leaper came from is left out: seen
  // from (3,2), direction 2 is the start (3,3).
  EXPECT_EQ(fx("Leap_Attack", {3, 3}, {3, 2}),
            "burst (3,3) name=\"Emitter_Burst_$tile\" dir=4\n"
            "leap (3,2) path=(3,3),(3,2) delay=FULL_DELAY\n"
            "burst (3,2) name=\"Emitter_Burst_$tile\" dir=4\n"
            "damage (3,1) sAnimation=\"airpush_0\"\n"
            "damage (4,2) sAnimation=\"airpush_1\"\n"
            "damage (2,2) sAnimation=\"airpush_3\"\n"
            "bounce (3,2) amount=3\n");
  // After a leap of two tiles, the tile behind the landing is (3,2) and not the start, so all four
  // directions are struck.
  EXPECT_EQ(fx("Leap_Attack", {3, 3}, {3, 1}),
            "burst (3,3) name=\"Emitter_Burst_$tile\" dir=4\n"
            "leap (3,1) path=(3,3),(3,1) delay=FULL_DELAY\n"
            "burst (3,1) name=\"Emitter_Burst_$tile\" dir=4\n"
            "damage (3,0) sAnimation=\"airpush_0\"\n"
            "damage (4,1) sAnimation=\"airpush_1\"\n"
            "damage (3,2) sAnimation=\"airpush_2\"\n"
            "damage (2,1) sAnimation=\"airpush_3\"\n"
            "bounce (3,1) amount=3\n");

  board().set_building({4, 2});
  derive_skill(w, "TestLeap", "Leap_Attack",
               {{"Damage", 1}, {"Push", 1}, {"BuildingDamage", false}, {"SelfDamage", 1}, {"PushAnimation", 1}});
  // BuildingDamage=false takes the damage off the building at (4,2) but keeps its push and
  // animation. The leaper's own damage is a separate event on the landing tile, after the strikes
  // around it and before the bounce.
  EXPECT_EQ(fx("TestLeap", {3, 3}, {3, 2}),
            "burst (3,3) name=\"Emitter_Burst_$tile\" dir=4\n"
            "leap (3,2) path=(3,3),(3,2) delay=FULL_DELAY\n"
            "burst (3,2) name=\"Emitter_Burst_$tile\" dir=4\n"
            "damage (3,1) iDamage=1 iPush=0 sAnimation=\"explopush1_0\"\n"
            "damage (4,2) iPush=1 sAnimation=\"explopush1_1\"\n"
            "damage (2,2) iDamage=1 iPush=3 sAnimation=\"explopush1_3\"\n"
            "damage (3,2) iDamage=1 sAnimation=\"ExploAir1\"\n"
            "bounce (3,2) amount=3\n");
}

TEST_F(ArchetypeTest, ArtilleryDefaultSparesBuildingsWhenToldTo) {
  EXPECT_EQ(fx("ArtilleryDefault", {3, 6}, {3, 3}),
            "bounce (3,6) amount=1\n"
            "artillery (3,3) image=\"effects/shot_artimech.png\" iDamage=1 sAnimation=\"ExploArt1\"\n"
            "bounce (3,3) amount=3\n"
            "damage (3,2) iPush=0 sAnimation=\"airpush_0\"\n"
            "damage (4,3) iPush=1 sAnimation=\"airpush_1\"\n"
            "damage (3,4) iPush=2 sAnimation=\"airpush_2\"\n"
            "damage (2,3) iPush=3 sAnimation=\"airpush_3\"\n");

  board().set_building({3, 3});
  board().set_building({4, 3});
  derive_skill(w, "TestArt", "ArtilleryDefault",
               {{"BuildingDamage", false}, {"DamageOuter", 1}, {"OuterAnimation", "explopush2_"},
                {"BounceOuterAmount", 2}, {"BounceAmount", 0}});
  // The two spared buildings are written differently. The centre keeps its shot with DAMAGE_ZERO,
  // while the outer one at (4,3) has no damage entry and falls back from explopush2_ to the
  // airpush_ animation. BounceAmount=0 removes the centre's bounce only; the launch bounce at
  // (3,6) stays, and each outer strike is followed by its own.
  EXPECT_EQ(fx("TestArt", {3, 6}, {3, 3}),
            "bounce (3,6) amount=1\n"
            "artillery (3,3) image=\"effects/shot_artimech.png\" iDamage=DAMAGE_ZERO sAnimation=\"ExploArt1\"\n"
            "damage (3,2) iDamage=1 iPush=0 sAnimation=\"explopush2_0\"\n"
            "bounce (3,2) amount=2\n"
            "damage (4,3) iPush=1 sAnimation=\"airpush_1\"\n"
            "bounce (4,3) amount=2\n"
            "damage (3,4) iDamage=1 iPush=2 sAnimation=\"explopush2_2\"\n"
            "bounce (3,4) amount=2\n"
            "damage (2,3) iDamage=1 iPush=3 sAnimation=\"explopush2_3\"\n"
            "bounce (2,3) amount=2\n");
}

TEST_F(ArchetypeTest, DeployableLobsItsUnit) {
  derive_skill(w, "TestDeploy", "Deployable", {{"Deployed", "Deploy_Tank"}, {"Projectile", "effects/shotup_tank.png"}});
  EXPECT_EQ(fx("TestDeploy", {3, 3}, {3, 1}),
            "artillery (3,1) image=\"effects/shotup_tank.png\" sPawn=\"Deploy_Tank\"\n");
}

TEST_F(ArchetypeTest, TankShotsByTheirFlags) {
  struct Case {
    const char* name;
    Fields fields;
    Point shooter, target;
    std::string expected;
  };
  // The target (6,3) lies behind the unit on (5,3), so each forward shot ends on (5,3) in
  // direction 1. Push and Flip share the one iPush entry: a push writes the direction 1, and only
  // with Push=0 does Flip get to write 5. A back shot from (2,3) runs in direction 3 to the edge
  // at (0,3), but from x = 0 there is no tile behind. PushBack puts the shooter's own event before
  // the shot, and statuses such as Freeze go to the shot alone.
  const Case cases[] = {
      {"the default shot", {}, {2, 3}, {6, 3},
       "projectile (5,3) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"},
      {"no back shot from the left edge", {{"BackShot", 1}}, {0, 3}, {6, 3},
       "projectile (5,3) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"},
      {"a back shot carries no statuses and no delay", {{"BackShot", 1}, {"Fire", 1}}, {2, 3}, {6, 3},
       "projectile (5,3) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=1 iFire=1 "
       "sAnimation=\"explopush1_1\"\n"
       "projectile (0,3) image=\"effects/shot_mechtank\" iDamage=1 iPush=3 sAnimation=\"explopush1_3\"\n"},
      {"push wins over flip", {{"Flip", 1}}, {2, 3}, {6, 3},
       "projectile (5,3) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"},
      {"flip alone", {{"Flip", 1}, {"Push", 0}}, {2, 3}, {6, 3},
       "projectile (5,3) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=5 sAnimation=\"explopush1_1\"\n"},
      {"push back the shooter", {{"PushBack", 1}, {"SelfDamage", 1}, {"Freeze", 1}, {"Acid", 1}, {"Shield", 1}},
       {2, 3}, {6, 3},
       "damage (2,3) iDamage=1 iPush=3\n"
       "projectile (5,3) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=1 iAcid=1 iShield=1 iFrozen=1 "
       "sAnimation=\"explopush1_1\"\n"},
      {"Civilian_Primary only pushes", {}, {2, 3}, {6, 3}, ""},
  };
  unit("TestVek", {5, 3});
  actor = unit("TestVek", {2, 3});
  for (const Case& c : cases) {
    // The cases share one actor, which has to be moved because the shot from the left edge starts
    // at (0,3).
    actor->SetSpace(c.shooter);
    std::string_view skill = "Civilian_Primary";
    // The case's name decides which skill runs, so renaming that case means changing this string
    // too; otherwise it would run TestTank with no extra fields.
    if (std::string_view(c.name) != "Civilian_Primary only pushes") {
      // TestTank is derived again from TankDefault for each case, so that fields of one case do
      // not leak into the next.
      derive_skill(w, "TestTank", "TankDefault", c.fields);
      skill = "TestTank";
    }
    // An empty expectation marks the Civilian_Primary case. Its text is the default shot without
    // iDamage.
    std::string want = c.expected.empty()
                           ? "projectile (5,3) image=\"effects/shot_mechtank\" delay=0 iPush=1 "
                             "sAnimation=\"explopush1_1\"\n"
                           : c.expected;
    EXPECT_EQ(fx(skill, c.shooter, c.target), want) << c.name;
  }
}

TEST_F(ArchetypeTest, PhaseShieldShieldsEveryBuildingOnTheWay) {
  for (Point b : {Point(2, 3), Point(4, 3), Point(7, 3)}) board().set_building(b);
  actor = unit("TestVek", {0, 3});
  derive_skill(w, "ShieldTank", "TankDefault", {{"Phase", true}, {"PhaseShield", true}});
  // The target (5,3) only sets the direction; the phasing shot runs on to (7,3). The shields come
  // after the shot as separate events, nearest first, and include the building on the end tile.
  EXPECT_EQ(fx("ShieldTank", {0, 3}, {5, 3}),
            "projectile (7,3) image=\"effects/shot_mechtank\" delay=0 iPush=1\n"
            "damage (2,3) iShield=1\n"
            "damage (4,3) iShield=1\n"
            "damage (7,3) iShield=1\n");
  // A unit ends the phasing shot; buildings past it keep no shield.
  unit("TestVek", {3, 3});
  EXPECT_EQ(fx("ShieldTank", {0, 3}, {5, 3}),
            "projectile (3,3) image=\"effects/shot_mechtank\" delay=0 iDamage=1 iPush=1 sAnimation=\"explopush1_1\"\n"
            "damage (2,3) iShield=1\n");
}

TEST_F(ArchetypeTest, LasersDecayToTheirFloor) {
  // The damage starts at 3 next to the shooter and drops by one for each tile until it reaches 1.
  // The end tile gets no damage event of its own: its share travels on the closing projectile.
  EXPECT_EQ(fx("LaserDefault", {2, 3}, {5, 3}),
            "damage (3,3) iDamage=3\n"
            "damage (4,3) iDamage=2\n"
            "damage (5,3) iDamage=1\n"
            "damage (6,3) iDamage=1\n"
            "projectile (7,3) start=(2,3) image=\"effects/laser1\" delay=FULL_DELAY iDamage=1\n");

  unit("TestMech", {4, 3});
  unit("TestVek", {5, 3});
  derive_skill(w, "KindLaser", "LaserDefault", {{"FriendlyDamage", false}, {"Fire", 1}});
  // The friendly mech's damage is replaced by DAMAGE_ZERO, yet its tile still counts for the
  // decay: the unit behind it takes 1, not 2. The fire is not held back for the mech.
  EXPECT_EQ(fx("KindLaser", {2, 3}, {3, 3}),
            "damage (3,3) iDamage=3 iFire=1\n"
            "damage (4,3) iDamage=DAMAGE_ZERO iFire=1\n"
            "damage (5,3) iDamage=1 iFire=1\n"
            "damage (6,3) iDamage=1 iFire=1\n"
            "projectile (7,3) start=(2,3) image=\"effects/laser1\" delay=FULL_DELAY iDamage=1 iFire=1\n");

  board().set_building({3, 3});
  // The beam ends on its very first tile, so only the projectile is left, with the full damage of
  // 3.
  EXPECT_EQ(fx("LaserDefault", {2, 3}, {3, 3}),
            "projectile (3,3) start=(2,3) image=\"effects/laser1\" delay=FULL_DELAY iDamage=3\n");
}

TEST_F(ArchetypeTest, QueuedLasersAndForcedEnds) {
  core::Ref<host::SkillEffect> beam = new_effect();
  // This hook takes the beam's first tile, not the shooter's, so (5,1) already takes the full 3.
  // The queued projectile has no start and no delay in the dump.
  call("LaserDefault", "AddQueuedLaser", {Value(beam), Value(Point(5, 1)), Value(host::DIR_RIGHT)});
  EXPECT_EQ(dump(Value(beam)),
            "queued damage (5,1) iDamage=3\n"
            "queued damage (6,1) iDamage=2\n"
            "queued projectile (7,1) image=\"effects/laser1\" iDamage=1\n");
  beam = new_effect();
  // A first tile off the board adds nothing at all, not even the projectile.
  call("LaserDefault", "AddQueuedLaser", {Value(beam), Value(Point(8, 1)), Value(host::DIR_RIGHT)});
  EXPECT_TRUE(beam->empty());
  // The last argument forces the end at (2,1) although the row is open. The projectile starts at
  // (0,1), one step back from the first tile against the direction.
  call("LaserDefault", "AddLaser", {Value(beam), Value(Point(1, 1)), Value(host::DIR_RIGHT), Value(false), Value(Point(2, 1))});
  EXPECT_EQ(dump(Value(beam)), "damage (1,1) iDamage=3\nprojectile (2,1) start=(0,1) image=\"effects/laser1\" "
                             "delay=FULL_DELAY iDamage=2\n");
  // The last call filled the effect, so a new one is needed for the check that nothing is added.
  beam = new_effect();
  call("LaserDefault", "AddLaser", {Value(beam), Value(Point(1, 1)), Value(host::DIR_NONE)});
  EXPECT_TRUE(beam->empty());
  // The message names Laser_Base although the call goes through LaserDefault.
  EXPECT_TRUE(logged("Laser_Base:AddLaser: 4 is not a direction"));
}

TEST_F(ArchetypeTest, GrenadesHitTheTargetAndItsFourNeighbours) {
  // Neighbours off the board, (0,-1) and (-1,0), still get their events; the grenade does not
  // filter them.
  EXPECT_EQ(fx("Grenade_Force", {3, 3}, {0, 0}),
            "damage (0,0) iDamage=1 sAnimation=\"explo_fire1\"\n"
            "damage (0,-1) iPush=0 sAnimation=\"airpush_U\"\n"
            "damage (1,0) iPush=1 sAnimation=\"airpush_R\"\n"
            "damage (0,1) iPush=2 sAnimation=\"airpush_D\"\n"
            "damage (-1,0) iPush=3 sAnimation=\"airpush_L\"\n");
  derive_skill(w, "Smoky", "Grenade_Base",
               {{"PushOuter", 0}, {"SmokeInner", 1}, {"FireOuter", 1}, {"ShieldOuter", 1}, {"DamageOuter", 2}});
  // With PushOuter=0, the outer events lose both the push and the airpush animation, and carry
  // only the damage and statuses set for them.
  EXPECT_EQ(fx("Smoky", {3, 3}, {4, 4}),
            "damage (4,4) iSmoke=1 sAnimation=\"PulseBlast\"\n"
            "damage (4,3) iDamage=2 iFire=1 iShield=1\n"
            "damage (5,4) iDamage=2 iFire=1 iShield=1\n"
            "damage (4,5) iDamage=2 iFire=1 iShield=1\n"
            "damage (3,4) iDamage=2 iFire=1 iShield=1\n");
  struct Case {
    const char* name;
    int limited, inner;
  };
  // The _A record raises only the limit and the _B record only the inner damage; _AB must have
  // both.
  for (const Case& c : {Case{"Grenade_Force", 1, 1}, Case{"Grenade_Force_A", 2, 1}, Case{"Grenade_Force_B", 1, 2},
                        Case{"Grenade_Force_AB", 2, 2}}) {
    EXPECT_EQ(call(c.name, "GetLimited", {}), Value(c.limited)) << c.name;
    EXPECT_EQ(record(c.name).get("DamageInner"), Value(c.inner)) << c.name;
  }
}

TEST_F(ArchetypeTest, StandAloneRecords) {
  EXPECT_EQ(fx("Punch", {3, 3}, {3, 2}), "damage (3,2) iDamage=3 iPush=0\n");
  EXPECT_EQ(w.global("PunchValues"), w.global("Punch"));
  // The corner leaves two neighbours, given in direction order: right, then down.
  EXPECT_EQ(targets("Punch", {0, 0}), (std::vector<Point>{{1, 0}, {0, 1}}));
  EXPECT_EQ(fx("EggHatch", {2, 2}, {2, 2}), "queued damage (2,2) iDamage=3 sPawn=\"Thrane1\"\n");
  EXPECT_EQ(call("EggHatch", "GetTargetScore", {Value(Point(2, 2)), Value(Point(2, 2))}), Value(10));
  EXPECT_EQ(targets("EggHatch", {2, 2}), (std::vector<Point>{{2, 2}}));
}

TEST_F(ArchetypeTest, DerivedRecordsKeepTheHooksWithTheirOwnValues) {
  actor = unit("TestVek", {1, 1});
  unit("TestMech", {1, 5});
  derive_skill(w, "HeavyTank", "TankDefault", {{"Damage", 3}, {"Explo", "explohornet_"}});
  derive_skill(w, "HeavierTank", "HeavyTank", {{"Damage", host::DAMAGE_DEATH}});
  // Each level supplies a part: Damage comes from HeavierTank, the explosion name from HeavyTank,
  // the image and the hooks from TankDefault. The shot goes down, so both iPush and the
  // animation's suffix are 2.
  EXPECT_EQ(fx("HeavierTank", {1, 1}, {1, 3}),
            "projectile (1,5) image=\"effects/shot_mechtank\" delay=0 iDamage=DAMAGE_DEATH iPush=2 "
            "sAnimation=\"explohornet_2\"\n");
  EXPECT_EQ(call("HeavierTank", "GetTargetScore", {Value(Point(1, 1)), Value(Point(1, 3))}), Value(5));
  // The zone is the whole line in the direction of the chosen tile. It goes on past the mech at
  // (1,5), where the shot itself would stop.
  EXPECT_EQ(points(call("HeavierTank", "GetTargetZone", {Value(Point(1, 1)), Value(Point(1, 3))})),
            (std::vector<Point>{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}));
}

}  // namespace
}  // namespace rules::testing
