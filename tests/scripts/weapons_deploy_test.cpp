// The deployable tanks: the deploying weapons and their variants, the tank
// pawn types and forms, and the tanks' own weapons, with effects compared
// through the canonical dump and played on the stand-in board.
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// The helpers look records up by name and pass on the fixture's actor as the acting unit, so a
// test that goes through deploy sets actor first. The board is shared by all calls within one
// test.
class DeployTest : public SkillTest {
 protected:
  std::string text(std::string_view record, std::string_view field) { return record_field(record, field).to_string(); }
  // The parameter hides the fixture's method of the same name, so the call has to go through
  // this->; without it the compiler would try to call the string_view.
  Value record_field(std::string_view record, std::string_view field) { return this->record(record).get(field); }
  // Gives the parent table itself, so comparing it with global_table checks identity: the direct
  // parent has to match, and a copy with equal fields would fail.
  const core::Table* base_of(std::string_view name) { return record(name).base(); }
  // Lists in these tables start at index 1. A record without a list gives a marker text instead of
  // a null dereference, so the comparison fails with a readable message.
  std::string first_skill(std::string_view pawn_type) {
    Value list = record_field(pawn_type, "SkillList");
    return list.is_table() ? list.table()->get(1).to_string() : "<no SkillList>";
  }
  // Plays the weapon's effect as the host would and gives the unit placed
  // on p2.
  host::Unit* deploy(std::string_view weapon, Point p1, Point p2) {
    // The effect pointer below is taken out of this value, so the value stays in a local until
    // playing has finished.
    Value fx = hook(weapon, "GetSkillEffect", actor, {Value(p1), Value(p2)});
    const host::SkillEffect* effect = fx.as<host::SkillEffect>();
    // A hook that returns something other than an effect ends as a null unit, which callers must
    // check before they use the result.
    if (!effect) return nullptr;
    host::standin::EffectPlayer(w, board()).play(*effect);
    // Returns whatever stands on p2 after playing. The tile has to be empty beforehand, or a unit
    // left there earlier could pass for the one just deployed.
    return board().GetPawn(p2);
  }
};

// ---- The deploying weapons ---------------------------------------------------

TEST_F(DeployTest, DeployersAndTheFormsTheirVariantsPlace) {
  struct Case {
    const char* weapon;
    const char* deployed;
  };
  // The names are written out in pairs because the suffixes differ: the weapon's _AB becomes a
  // plain AB on the form, and the ice tank breaks the pattern altogether, with _A placing form B.
  const Case cases[] = {
      {"DeploySkill_Tank", "Deploy_Tank"},
      {"DeploySkill_Tank_A", "Deploy_TankA"},
      {"DeploySkill_Tank_B", "Deploy_TankB"},
      {"DeploySkill_Tank_AB", "Deploy_TankAB"},
      {"DeploySkill_ShieldTank", "Deploy_ShieldTank"},
      {"DeploySkill_ShieldTank_A", "Deploy_ShieldTankA"},
      {"DeploySkill_ShieldTank_B", "Deploy_ShieldTankB"},
      {"DeploySkill_ShieldTank_AB", "Deploy_ShieldTankAB"},
      {"DeploySkill_AcidTank", "Deploy_AcidTank"},
      {"DeploySkill_AcidTank_A", "Deploy_AcidTankA"},
      {"DeploySkill_AcidTank_B", "Deploy_AcidTankB"},
      {"DeploySkill_AcidTank_AB", "Deploy_AcidTankAB"},
      {"DeploySkill_PullTank", "Deploy_PullTank"},
      {"DeploySkill_PullTank_A", "Deploy_PullTankA"},
      {"DeploySkill_PullTank_B", "Deploy_PullTankB"},
      {"DeploySkill_PullTank_AB", "Deploy_PullTankAB"},
      // The ice tank's letters are crossed.
      {"DeploySkill_IceTank", "Deploy_IceTank"},
      {"DeploySkill_IceTank_A", "Deploy_IceTankB"},
      {"DeploySkill_IceTank_B", "Deploy_IceTankA"},
      {"DeploySkill_IceTank_AB", "Deploy_IceTankAB"},
  };
  actor = unit("TestMech", {3, 6});
  for (const Case& c : cases) {
    // A failed row doesn't stop the loop, so one run reports each weapon that is off, with its
    // name after the comparison.
    EXPECT_EQ(text(c.weapon, "Deployed"), c.deployed) << c.weapon;
    // Every form it names is a pawn type found by its global name.
    EXPECT_NE(w.global_table(c.deployed), nullptr) << c.deployed;
    // The expected text takes the projectile from the record itself, so this proves that the
    // effect uses the field; DeployerCards checks the path. The whole dump is compared, so an
    // added damage or a second entry would fail here.
    EXPECT_EQ(fx(c.weapon, {3, 6}, {3, 2}),
              "artillery (3,2) image=\"" + text(c.weapon, "Projectile") + "\" sPawn=\"" + c.deployed + "\"\n")
        << c.weapon;
    // The card and the deployer's fields stay as the base sets them.
    EXPECT_EQ(record_field(c.weapon, "Limited"), Value(1)) << c.weapon;
    EXPECT_EQ(record_field(c.weapon, "OnlyEmpty"), Value(true)) << c.weapon;
    EXPECT_EQ(text(c.weapon, "Class"), "") << c.weapon;
    EXPECT_EQ(text(c.weapon, "Explosion"), "") << c.weapon;
    EXPECT_EQ(record_field(c.weapon, "PowerCost"), Value(2)) << c.weapon;
    // GetCost is asked through the method and is separate from the PowerCost field: 30 against 2
    // for the same weapon.
    EXPECT_EQ(call(c.weapon, "GetCost").number(), 30) << c.weapon;
  }
}

TEST_F(DeployTest, DeployerCards) {
  struct Case {
    const char* weapon;
    const char* projectile;
    const char* icon;
    int second_upgrade_cost;
  };
  // The tank stands out with a second upgrade costing 3 where the others cost 1. The ice tank
  // shares the tank's projectile image and shows the default skill icon.
  const Case cases[] = {
      {"DeploySkill_Tank", "effects/shotup_tank.png", "weapons/deployskill_tank.png", 3},
      {"DeploySkill_ShieldTank", "effects/shotup_shieldtank.png", "weapons/deployskill_shieldtank.png", 1},
      {"DeploySkill_AcidTank", "effects/shotup_acidtank.png", "weapons/deployskill_acidtank.png", 1},
      {"DeploySkill_PullTank", "effects/shotup_pulltank.png", "weapons/deployskill_pulltank.png", 1},
      {"DeploySkill_IceTank", "effects/shotup_tank.png", "weapons/skill_default.png", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base_of(c.weapon), w.global_table("Deployable")) << c.weapon;
    // The variant has to hang directly on the plain weapon, so fields it doesn't set itself come
    // from there. The std::string is needed because two C strings can't be joined with +.
    EXPECT_EQ(base_of(std::string(c.weapon) + "_AB"), w.global_table(c.weapon)) << c.weapon;
    EXPECT_EQ(text(c.weapon, "Projectile"), c.projectile) << c.weapon;
    EXPECT_EQ(text(c.weapon, "Icon"), c.icon) << c.weapon;
    // Upgrades are counted from 0 here, unlike table lists: 0 asks for the first upgrade and 1 for
    // the second.
    EXPECT_EQ(call(c.weapon, "GetUpgradeCost", {Value(0)}).number(), 1) << c.weapon;
    EXPECT_EQ(call(c.weapon, "GetUpgradeCost", {Value(1)}).number(), c.second_upgrade_cost) << c.weapon;
    EXPECT_EQ(record_field(c.weapon, "Upgrades"), Value(2)) << c.weapon;
    EXPECT_EQ(text(c.weapon, "LaunchSound"), "/weapons/deploy_tank") << c.weapon;
    EXPECT_EQ(text(c.weapon, "ImpactSound"), "/impact/generic/mech") << c.weapon;
  }
}

TEST_F(DeployTest, TooltipScenes) {
  // Reads one key of a weapon's tooltip scene. A record whose TipImage isn't a table yields a
  // marker text, so the comparison fails visibly instead of crashing.
  auto tip = [&](std::string_view weapon, const char* key) {
    const core::Table* scene = record_field(weapon, "TipImage").table();
    return scene ? scene->get(key) : Value("<no TipImage>");
  };
  EXPECT_EQ(tip("DeploySkill_Tank", "Unit"), Value(Point(1, 3)));
  EXPECT_EQ(tip("DeploySkill_Tank", "Enemy"), Value(Point(3, 1)));
  EXPECT_EQ(tip("DeploySkill_Tank", "Second_Target"), Value(Point(2, 1)));
  EXPECT_EQ(tip("DeploySkill_AcidTank", "Second_Origin"), Value(Point(1, 1)));
  EXPECT_EQ(tip("DeploySkill_PullTank", "Target"), Value(Point(1, 1)));
  // In the plain scene Friendly and Second_Target are the same tile, (3,1), because this shield is
  // put straight on its target.
  EXPECT_EQ(tip("DeploySkill_ShieldTank", "Unit"), Value(Point(2, 3)));
  EXPECT_EQ(tip("DeploySkill_ShieldTank", "Friendly"), Value(Point(3, 1)));
  EXPECT_EQ(tip("DeploySkill_ShieldTank", "Second_Target"), Value(Point(3, 1)));
  EXPECT_EQ(tip("DeploySkill_ShieldTank_A", "Unit"), Value(Point(2, 3)));
  // These variants carry a different scene that suits a shot: from (1,1) it is aimed at the
  // neighbouring tile (2,1), while the friendly unit stands one tile further on, at (3,1).
  for (const char* v : {"DeploySkill_ShieldTank_B", "DeploySkill_ShieldTank_AB"}) {
    EXPECT_EQ(tip(v, "Unit"), Value(Point(1, 3))) << v;
    EXPECT_EQ(tip(v, "Target"), Value(Point(1, 1))) << v;
    EXPECT_EQ(tip(v, "Friendly"), Value(Point(3, 1))) << v;
    EXPECT_EQ(tip(v, "Second_Origin"), Value(Point(1, 1))) << v;
    EXPECT_EQ(tip(v, "Second_Target"), Value(Point(2, 1))) << v;
  }
  // The ice tank's deployer and the acid shot have no scene of their own content; they must equal
  // the shared entries in StandardTips.
  EXPECT_EQ(record_field("DeploySkill_IceTank", "TipImage"), w.global_table("StandardTips")->get("Deploy"));
  EXPECT_EQ(record_field("Deploy_AcidTankShot", "TipImage"), w.global_table("StandardTips")->get("Ranged"));
  EXPECT_EQ(tip("Deploy_TankShot", "CustomPawn"), Value("Deploy_Tank"));
  EXPECT_EQ(tip("Deploy_ShieldTankShot", "Building"), Value(Point(2, 1)));
  EXPECT_EQ(tip("Deploy_ShieldTankShot2", "Unit"), Value(Point(2, 3)));
}

TEST_F(DeployTest, DeployersOfferOnlyFreeTilesTwoOrMoreStepsAway) {
  actor = unit("TestMech", {3, 3});
  unit("TestVek", {3, 1});      // blocked for ground units: left out, (3,0) behind it still offered
  mountain({5, 3});
  terrain({3, 6}, host::TERRAIN_WATER);  // no ground unit can stand there
  building({1, 3});
  // Traced from (3,3): up, the Vek removes (3,1) and leaves (3,0); right, the mountain removes
  // (5,3); down, the water removes (3,6); left, the building removes (1,3). Adjacent tiles are too
  // near. The order is up, right, down, left, nearest first, and the comparison depends on it.
  EXPECT_EQ(targets("DeploySkill_Tank", {3, 3}),
            (std::vector<Point>{{3, 0}, {6, 3}, {7, 3}, {3, 5}, {3, 7}, {0, 3}}));
  // The same area for every deployer and variant.
  EXPECT_EQ(targets("DeploySkill_IceTank_AB", {3, 3}), targets("DeploySkill_Tank", {3, 3}));
}

TEST_F(DeployTest, DeployedTanksByForm) {
  struct Case {
    const char* weapon;
    int health;
    const char* skill;
    bool flying;
  };
  // For the plain tank, _A raises health from 1 to 3, _B swaps the shot and _AB does both. The ice
  // tank keeps one shot and gains health only: 2 with either upgrade, 3 with both. On the pull
  // tank the B upgrade brings flight.
  const Case cases[] = {
      {"DeploySkill_Tank", 1, "Deploy_TankShot", false},
      {"DeploySkill_Tank_A", 3, "Deploy_TankShot", false},
      {"DeploySkill_Tank_B", 1, "Deploy_TankShot2", false},
      {"DeploySkill_Tank_AB", 3, "Deploy_TankShot2", false},
      {"DeploySkill_ShieldTank_B", 1, "Deploy_ShieldTankShot2", false},
      {"DeploySkill_AcidTank_AB", 3, "Deploy_AcidTankShot2", false},
      {"DeploySkill_IceTank_A", 2, "Deploy_IceTankShot", false},
      {"DeploySkill_IceTank_B", 2, "Deploy_IceTankShot", false},
      {"DeploySkill_IceTank_AB", 3, "Deploy_IceTankShot", false},
      {"DeploySkill_PullTank_B", 1, "Deploy_PullTankShot", true},
      {"DeploySkill_PullTank_AB", 3, "Deploy_PullTankShot", true},
  };
  actor = unit("TestMech", {3, 6});
  for (const Case& c : cases) {
    host::Unit* tank = deploy(c.weapon, {3, 6}, {3, 2});
    // An ASSERT rather than an EXPECT, because the lines below dereference the tank.
    ASSERT_NE(tank, nullptr) << c.weapon;
    // The form's name comes from the weapon's own field, so this row checks that the unit on the
    // board is the one the record promises; the first test compares that field with literal names.
    const std::string type = text(c.weapon, "Deployed");
    EXPECT_EQ(tank->GetType(), type) << c.weapon;
    EXPECT_EQ(tank->GetHealth(), c.health) << c.weapon;
    EXPECT_EQ(tank->GetTeam(), host::TEAM_PLAYER) << c.weapon;
    EXPECT_EQ(tank->IsFlying(), c.flying) << c.weapon;
    EXPECT_EQ(first_skill(type), c.skill) << c.weapon;
    // Clears (3,2) for the next row. With the old tank still there the tile would not be empty,
    // and deploy could hand back the wrong unit. The pointer must not be used after the removal.
    tank->Kill(false);
    board().remove_unit(tank->GetId());
  }
}

TEST_F(DeployTest, TheBTanksShotDealsTwo) {
  actor = unit("TestMech", {3, 6});
  host::Unit* tank = deploy("DeploySkill_Tank_B", {3, 6}, {3, 2});
  ASSERT_NE(tank, nullptr);
  unit("TestVek", {6, 2});
  // The shot is looked up from the unit that was placed, so the test follows the whole chain from
  // weapon to form to skill to effect. From (3,2) the shot flies right to the Vek on (6,2), and
  // right is direction 1 in both iPush and the animation name.
  EXPECT_EQ(effect(first_skill(tank->GetType()), tank, {3, 2}, {6, 2}),
            "projectile (6,2) image=\"effects/shot_mechtank\" delay=0 iDamage=2 iPush=1 sAnimation=\"explopush1_1\"\n");
}

TEST_F(DeployTest, TankPawnTypes) {
  struct Case {
    const char* type;
    const char* base;
    const char* name;
    const char* image;
    int health;
    const char* sound;
  };
  // Plain forms derive from Pawn and variants directly from their plain form. Among these rows
  // only the pull tank changes its image with an upgrade: PullTank2 for B and AB, with health 1
  // and 3.
  const Case cases[] = {
      {"Deploy_Tank", "Pawn", "Support_Tank", "SmallTank1", 1, "/mech/brute/tank"},
      {"Deploy_TankA", "Deploy_Tank", "Support_Tank", "SmallTank1", 3, "/mech/brute/tank"},
      {"Deploy_ShieldTank", "Pawn", "Shield_Tank", "ShieldTank1", 1, "/mech/brute/tank"},
      {"Deploy_ShieldTankAB", "Deploy_ShieldTank", "Shield_Tank", "ShieldTank1", 3, "/mech/brute/tank"},
      {"Deploy_AcidTank", "Pawn", "ACID_Tank", "TankAcid2", 1, "/support/civilian_tank/"},
      {"Deploy_AcidTankB", "Deploy_AcidTank", "ACID_Tank", "TankAcid2", 1, "/support/civilian_tank/"},
      {"Deploy_IceTank", "Pawn", "Support_IceTank", "TankIce1", 1, "/mech/brute/tank"},
      {"Deploy_PullTank", "Pawn", "Pull_Tank", "PullTank1", 1, "/mech/brute/tank"},
      {"Deploy_PullTankB", "Deploy_PullTank", "Pull_Tank", "PullTank2", 1, "/mech/brute/tank"},
      {"Deploy_PullTankAB", "Deploy_PullTank", "Pull_Tank", "PullTank2", 3, "/mech/brute/tank"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base_of(c.type), w.global_table(c.base)) << c.type;
    EXPECT_EQ(text(c.type, "Name"), c.name) << c.type;
    EXPECT_EQ(text(c.type, "Image"), c.image) << c.type;
    EXPECT_EQ(record_field(c.type, "Health"), Value(c.health)) << c.type;
    EXPECT_EQ(text(c.type, "SoundLocation"), c.sound) << c.type;
    // This value and the three below are the same for each form listed, so they are written once
    // here instead of as columns.
    EXPECT_EQ(record_field(c.type, "MoveSpeed"), Value(3)) << c.type;
    EXPECT_EQ(record_field(c.type, "DefaultTeam"), Value(host::TEAM_PLAYER)) << c.type;
    EXPECT_EQ(record_field(c.type, "ImpactMaterial"), Value(host::IMPACT_METAL)) << c.type;
    EXPECT_EQ(record_field(c.type, "Corpse"), Value(false)) << c.type;
  }
}

TEST_F(DeployTest, TankTypesAreNotListed) {
  const Value list = w.global("PawnList");
  // Stops the test if the list is absent; the loop below would otherwise dereference a null table.
  ASSERT_TRUE(list.is_table());
  for (const Value& name : list.table()->list()) {
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test: a name with the text further in would pass.
    EXPECT_EQ(name.to_string().rfind("Deploy_", 0), std::string::npos) << name.to_string();
  }
}

TEST_F(DeployTest, OldShieldGeneratorNamesAreTheSameRecords) {
  for (const char* suffix : {"", "_A", "_B", "_AB"}) {
    const std::string old_name = std::string("DeploySkill_SGenerator") + suffix;
    // Checked before the comparison, since two missing records would both be null and compare
    // equal.
    ASSERT_NE(w.global_table(old_name), nullptr) << old_name;
    // Compares table pointers: the old name must lead to the very same record, so that a change
    // made through one name shows under the other.
    EXPECT_EQ(w.global_table(old_name), w.global_table(std::string("DeploySkill_ShieldTank") + suffix)) << old_name;
  }
}

// ---- The tanks' weapons ------------------------------------------------------

TEST_F(DeployTest, TankWeaponEffects) {
  // Directions read 0 up, 1 right, 2 down, 3 left, in iPush as in the animation suffix. Aimed at
  // (0,5) the shot finds no blocker and ends on that last tile with push 3. Aimed at (7,5) it
  // stops at the building on (5,5). The second acid shot adds a push to the first one's acid.
  struct Case {
    const char* weapon;
    Point target;
    std::string expected;
  };
  // From (2,5): a Vek up the column at (2,2), a building to the right at
  // (5,5), nothing to the left.
  const Case cases[] = {
      {"Deploy_TankShot", {2, 0},
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Deploy_TankShot2", {2, 0},
       "projectile (2,2) image=\"effects/shot_mechtank\" delay=0 iDamage=2 iPush=0 sAnimation=\"explopush1_0\"\n"},
      {"Deploy_TankShot", {0, 5},
       "projectile (0,5) image=\"effects/shot_mechtank\" delay=0 iPush=3 sAnimation=\"explopush1_3\"\n"},
      {"Deploy_IceTankShot", {2, 0},
       "projectile (2,2) image=\"effects/shot_tankice\" delay=0 iFrozen=1 sAnimation=\"explopush1_0\"\n"},
      {"Deploy_AcidTankShot", {2, 0},
       "projectile (2,2) image=\"effects/shot_tankacid\" delay=0 iAcid=1 sAnimation=\"ExploAcid1\"\n"},
      {"Deploy_AcidTankShot2", {2, 0},
       "projectile (2,2) image=\"effects/shot_tankacid\" delay=0 iPush=0 iAcid=1 sAnimation=\"ExploAcid1\"\n"},
      {"Deploy_AcidTankShot2", {7, 5},
       "projectile (5,5) image=\"effects/shot_tankacid\" delay=0 iPush=1 iAcid=1 sAnimation=\"ExploAcid1\"\n"},
      {"Deploy_ShieldTankShot2", {7, 5}, "projectile (5,5) image=\"effects/shot_pull\" delay=0 iShield=1\n"},
      {"Deploy_ShieldTankShot2", {2, 0}, "projectile (2,2) image=\"effects/shot_pull\" delay=0 iShield=1\n"},
      {"Deploy_ShieldTankShot", {2, 4}, "melee (2,4) start=(2,5) iShield=1\n"},
  };
  // One tank stands in for all forms: the rows differ by weapon record, not by the pawn that
  // fires.
  actor = unit("Deploy_Tank", {2, 5});
  unit("TestVek", {2, 2});
  building({5, 5});
  // The effects are only read out and not played, so the Vek is still on (2,2) for each row and
  // the order of the rows doesn't matter.
  for (const Case& c : cases) EXPECT_EQ(fx(c.weapon, {2, 5}, c.target), c.expected) << c.weapon << " at " << c.target.GetString();
}

TEST_F(DeployTest, ShieldTankFormsReachDifferently) {
  // The plain shield only an adjacent tile; the B form's shot the first
  // blocked tile along each line.
  actor = unit("Deploy_ShieldTank", {3, 3});
  EXPECT_EQ(targets("Deploy_ShieldTankShot", {3, 3}), (std::vector<Point>{{3, 2}, {4, 3}, {3, 4}, {2, 3}}));
  // On the open board each other tile of the column and the row is offered: 3 up, 4 right, 4 down
  // and 3 left make 14.
  EXPECT_EQ(targets("Deploy_ShieldTankShot2", {3, 3}).size(), 14u);
  building({3, 0});
  // The aimed tile gives just the direction. Though (3,2) is adjacent, the shot flies on to the
  // building at (3,0).
  EXPECT_EQ(fx("Deploy_ShieldTankShot2", {3, 3}, {3, 2}),
            "projectile (3,0) image=\"effects/shot_pull\" delay=0 iShield=1\n");
}

TEST_F(DeployTest, TankWeaponCards) {
  for (const char* weapon : {"Deploy_TankShot", "Deploy_TankShot2", "Deploy_ShieldTankShot", "Deploy_ShieldTankShot2",
                             "Deploy_AcidTankShot", "Deploy_AcidTankShot2", "Deploy_IceTankShot", "Deploy_PullTankShot"})
    EXPECT_EQ(text(weapon, "Class"), "Unique") << weapon;
  EXPECT_EQ(base_of("Deploy_TankShot2"), w.global_table("Deploy_TankShot"));
  EXPECT_EQ(base_of("Deploy_AcidTankShot2"), w.global_table("Deploy_AcidTankShot"));
  // Unlike the other pairs, the second shield shot doesn't derive from the first: one is a
  // projectile built on TankDefault, the other a plain Skill. A change to the first is not
  // inherited by the second.
  EXPECT_EQ(base_of("Deploy_ShieldTankShot2"), w.global_table("TankDefault"));
  EXPECT_EQ(base_of("Deploy_ShieldTankShot"), w.global_table("Skill"));
  EXPECT_EQ(record_field("Deploy_TankShot", "Rarity"), Value(0));
  EXPECT_EQ(text("Deploy_TankShot", "LaunchSound"), "/weapons/stock_cannons");
  EXPECT_EQ(text("Deploy_IceTankShot", "Icon"), "weapons/mission_tankice.png");
  EXPECT_EQ(text("Deploy_IceTankShot", "LaunchSound"), "/enemy/snowtank_1/attack");
  EXPECT_EQ(text("Deploy_AcidTankShot", "ImpactSound"), "/impact/generic/acid_canister");
  EXPECT_EQ(record_field("Deploy_AcidTankShot", "Upgrades"), Value(0));
}

TEST_F(DeployTest, PullTankFiresThePullBeam) {
  // Makes sure the weapon exists, because the base comparison on the next line would also hold if
  // both sides were null.
  ASSERT_NE(w.global_table("Science_Pullmech"), nullptr);
  EXPECT_EQ(base_of("Deploy_PullTankShot"), w.global_table("Science_Pullmech"));
  actor = unit("Deploy_PullTank", {2, 6});
  unit("TestVek", {2, 2});
  // Compared with the original weapon rather than with literal text: the tank's version must add
  // nothing of its own, while changes to the beam itself carry over without touching this test.
  // The same unit fires both.
  EXPECT_EQ(fx("Deploy_PullTankShot", {2, 6}, {2, 0}), fx("Science_Pullmech", {2, 6}, {2, 0}));
  EXPECT_EQ(targets("Deploy_PullTankShot", {2, 6}), targets("Science_Pullmech", {2, 6}));
}

}  // namespace
}  // namespace rules::testing
