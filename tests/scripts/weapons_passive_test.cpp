// The passive equipment: ids and cards, the target area of the base, and the
// tooltip demos compared through the canonical dump.
#include <cctype>
#include <string>
#include <vector>

#include "host/standin/script_reader.h"
#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

// Pins down what the passive equipment scripts return, by loading their records through the skill
// fixture and calling their methods as a host would. Table-driven tests walk the passives for
// inheritance, ids, costs, icons and strength fields, and others check the tooltip scenes and the
// target tiles. The demo tests turn a returned effect into its canonical text and compare it
// whole, so the order of events counts as much as their values. Tests that need a unit place it
// first and mostly keep it in the fixture's actor before asking for targets or effects. The last
// tests go past the text: they run the demo scripts on real units and query the equipped passives.
class PassiveTest : public SkillTest {};

// ---- Records ------------------------------------------------------------------

TEST_F(PassiveTest, BaseIsArtilleryWithoutClassOrExplosion) {
  const core::Table& base = record("PassiveSkill");
  // Both sides are table pointers, so this asks for the very Artillery table as parent, not one
  // with equal contents.
  EXPECT_EQ(base.base(), w.global_table("Artillery"));
  EXPECT_EQ(call("PassiveSkill", "GetClass"), Value(""));
  EXPECT_EQ(call("PassiveSkill", "GetExplosion"), Value(""));
  // The same 4 is the reach that the target area test below expects, counted as x plus y distance.
  EXPECT_EQ(base.get("ArtillerySize"), Value(4));
}

// Each row is checked against the record it names and against the passive it varies. The suffix is
// cut from the name to find that passive, so a new row needs no extra column for its parent, but
// its name has to follow the Passive_Name, _A, _B, _AB pattern.
TEST_F(PassiveTest, IdsAndCards) {
  struct Case {
    const char* name;
    const char* id;
    int power;
    int upgrades;
    // Indexed from zero like the argument of GetUpgradeCost: {1, 2} means upgrade 0 costs 1 and
    // upgrade 1 costs 2. An empty list skips the cost check, while the number of upgrades is still
    // compared through its own column.
    std::vector<int> costs;  // of the upgrades offered
  };
  const Case cases[] = {
      {"Passive_FlameImmune", "Flame_Immune", 0, 0, {}},
      {"Passive_Electric", "Electric_Smoke", 0, 1, {3}},
      {"Passive_Electric_A", "Electric_Smoke_A", 0, 1, {3}},
      {"Passive_Leech", "Leech_Kill", 0, 1, {2}},
      {"Passive_Leech_A", "Leech_Kill_A", 0, 1, {2}},
      {"Passive_Defenses", "Bonus_Health", 1, 1, {2}},
      {"Passive_Defenses_A", "Bonus_Health_A", 1, 1, {2}},
      {"Passive_MassRepair", "Mass_Repair", 0, 0, {}},
      {"Passive_AutoShields", "Auto_Shield", 0, 0, {}},
      {"Passive_Burrows", "Passive_Burrows", 1, 0, {}},
      {"Passive_Psions", "Psion_Leech", 0, 0, {}},
      {"Passive_Boosters", "Kickoff_Booster", 0, 1, {2}},
      {"Passive_Boosters_A", "Kickoff_Booster_A", 0, 1, {2}},
      {"Passive_Medical", "Passive_Medical", 0, 0, {}},
      {"Passive_FriendlyFire", "Passive_FriendlyFire", 0, 2, {1, 2}},
      {"Passive_FriendlyFire_A", "Passive_FriendlyFire_A", 0, 2, {1, 2}},
      {"Passive_FriendlyFire_B", "Passive_FriendlyFire_B", 0, 2, {1, 2}},
      {"Passive_FriendlyFire_AB", "Passive_FriendlyFire_AB", 0, 2, {1, 2}},
      {"Passive_FastDecay", "Passive_FastDecay", 0, 0, {}},
      {"Passive_ForceAmp", "Passive_ForceAmp", 1, 0, {}},
      {"Passive_Ammo", "Passive_Ammo", 1, 0, {}},
      {"Passive_CritDefense", "Passive_CritDefense", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string base = c.name;
    // Passive_FriendlyFire_AB loses three characters and leaves Passive_FriendlyFire, whereas
    // Passive_Medical matches no suffix and stays whole. What remains decides the expected parent,
    // icon and scene.
    for (const char* suffix : {"_AB", "_A", "_B"})
      if (base.size() > 3 && base.ends_with(suffix)) {
        base.resize(base.size() - std::string(suffix).size());
        break;
      }
    // An unchanged name means a base passive, whose parent must be PassiveSkill. A shortened one
    // means a variant, which must derive from its own passive so that it inherits whatever it does
    // not override.
    EXPECT_EQ(record(c.name).base(), base == c.name ? w.global_table("PassiveSkill") : w.global_table(base));
    EXPECT_EQ(call(c.name, "GetPassive"), Value(c.id));
    EXPECT_EQ(call(c.name, "GetClass"), Value(""));
    EXPECT_EQ(call(c.name, "GetPowerCost"), Value(c.power));
    EXPECT_EQ(call(c.name, "GetUpgrades"), Value(c.upgrades));
    for (size_t i = 0; i < c.costs.size(); ++i)
      EXPECT_EQ(call(c.name, "GetUpgradeCost", {Value(static_cast<int>(i))}), Value(c.costs[i]));
    // Icon and scene are the base passive's.
    std::string icon = "weapons/passives/passive_";
    // Dropping the 8 characters of "Passive_" turns Passive_MassRepair into MassRepair, then
    // massrepair. The cast to unsigned char matters because tolower is undefined for negative char
    // values.
    for (char ch : base.substr(8)) icon += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(call(c.name, "GetIcon"), Value(icon + ".png"));
    EXPECT_EQ(record(c.name).get("TipImage"), record(base).get("TipImage"));
  }
  // A literal path backs up the computed ones, so a mistake in the string building above cannot
  // hide behind a matching mistake in the scripts.
  EXPECT_EQ(call("Passive_MassRepair", "GetIcon"), Value("weapons/passives/passive_massrepair.png"));
  // A variant only exists where its passive offers the upgrade.
  for (const char* missing : {"Passive_Electric_B", "Passive_Leech_AB", "Passive_FlameImmune_A", "Passive_Ammo_A"})
    EXPECT_EQ(w.global_table(missing), nullptr) << missing;
}

TEST_F(PassiveTest, StrengthFields) {
  struct Case {
    const char* name;
    const char* field;
    Value value;
  };
  // Each upgrade step adds one: for friendly fire A and B both lift 1 to 2, and together they
  // reach 3. The Demos test shows the same steps in its numbers.
  const Case cases[] = {
      {"Passive_Electric", "Damage", 1},      {"Passive_Electric_A", "Damage", 2},
      {"Passive_Leech", "Heal", 1},           {"Passive_Leech_A", "Heal", 2},
      {"Passive_Defenses", "Health", 1},      {"Passive_Defenses_A", "Health", 2},
      {"Passive_FriendlyFire", "Damage", 1},  {"Passive_FriendlyFire_A", "Damage", 2},
      {"Passive_FriendlyFire_B", "Damage", 2}, {"Passive_FriendlyFire_AB", "Damage", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.name).get(c.field), c.value) << c.name << "." << c.field;
  // Fields Skill lacks have no getter.
  EXPECT_FALSE(record("Passive_Leech").get("GetHeal").is_function());
  EXPECT_FALSE(record("Passive_Defenses").get("GetHealth").is_function());
}

TEST_F(PassiveTest, Scenes) {
  // GetTipData answers 0 with the scene's keys and 1 with their tiles. The two lists pair up by
  // position, so in the mass repair scene Unit_Damaged stands on (2,3) and Target on (2,4). Both
  // lambdas return a copy, which outlives the temporary result of the call.
  auto keys = [&](std::string_view skill) { return call(skill, "GetTipData", {Value(0)}).table()->list(); };
  auto spots = [&](std::string_view skill) { return call(skill, "GetTipData", {Value(1)}).table()->list(); };
  EXPECT_EQ(keys("Passive_FlameImmune"),
            (std::vector<Value>{"Unit", "Friendly", "Friendly2", "Fire1", "Fire2", "Fire3"}));
  EXPECT_EQ(keys("Passive_MassRepair"),
            (std::vector<Value>{"Unit_Damaged", "Friendly_Damaged", "Friendly2_Damaged", "Target"}));
  EXPECT_EQ(spots("Passive_MassRepair"), (std::vector<Value>{Point(2, 3), Point(2, 1), Point(3, 2), Point(2, 4)}));
  EXPECT_EQ(keys("Passive_ForceAmp"), (std::vector<Value>{"Unit", "Enemy", "Mountain", "Friendly2", "Spawn"}));
  EXPECT_EQ(spots("Passive_CritDefense"), (std::vector<Value>{Point(2, 2), Point(2, 1), Point(1, 1), Point(3, 3)}));
  EXPECT_EQ(call("Passive_AutoShields", "GetTipString", {Value("CustomPawn")}), Value("Scorpion1"));
  EXPECT_EQ(call("Passive_Psions", "GetTipString", {Value("CustomPawn")}), Value("Jelly_Health1"));
  EXPECT_EQ(call("Passive_FriendlyFire_AB", "GetTipString", {Value("CustomPawn")}), Value("Scorpion2"));
  EXPECT_EQ(call("Passive_FastDecay", "GetTipString", {Value("CustomPawn")}), Value("Scorpion1"));
  EXPECT_EQ(keys("Passive_Burrows"), (std::vector<Value>{"Unit", "Spawn"}));
}

// ---- Area and effects -------------------------------------------------------------

TEST_F(PassiveTest, TargetAreaIsTheDiamondAroundTheUser) {
  actor = unit("TestMech", {0, 0});
  // Built row by row with x running fastest, since comparing vectors also checks the order. From
  // the corner the rows hold 5, 4, 3, 2 and 1 tiles, 15 in all, with the user's own tile first.
  std::vector<Point> expected;
  for (int y = 0; y <= 4; ++y)
    for (int x = 0; x + y <= 4; ++x) expected.push_back({x, y});
  EXPECT_EQ(targets("Passive_Medical", {0, 0}), expected);
  // A full diamond of reach 4 has 41 tiles. From (3,3) just (-1,3) and (3,-1) fall off the board,
  // which leaves 39.
  EXPECT_EQ(targets("Passive_FriendlyFire_AB", {3, 3}).size(), 39u);  // clipped at the top rows
}

TEST_F(PassiveTest, PassivesWithoutADemoGiveTheEmptyEffect) {
  actor = unit("TestMech", {2, 2});
  for (const char* name :
       {"Passive_FlameImmune", "Passive_Defenses", "Passive_Defenses_A", "Passive_Burrows", "Passive_Psions",
        "Passive_Ammo"})
    EXPECT_EQ(fx(name, {2, 2}, {2, 1}), "") << name;
}

TEST_F(PassiveTest, Demos) {
  // Shared opening of both leech demos; the rows append the closing heal, written as negative
  // damage equal to the Heal field, so -1 for the base and -2 for the upgrade.
  const std::string leech =
      "melee (2,3) start=(3,3) iDamage=2 bHide=true\n"
      "delay seconds=1.5\n"
      "projectile (2,1) image=\"effects/shot_mechtank\" iDamage=6 bHide=true\n";
  const std::string decay =
      "delay seconds=1\n"
      "damage (2,2) iDamage=5 bHide=true\n";
  // Used for both booster rows: the upgraded passive shows the same bonus of 1 in its demo.
  const std::string boost =
      "script text=\"Board:GetPawn(Point(2,2)):AddMoveBonus(1)\"\n"
      "script text=\"Board:GetPawn(Point(2,1)):AddMoveBonus(1)\"\n"
      "delay seconds=1\n";
  struct Case {
    const char* name;
    std::string expected;
  };
  // Where the strength shows, it follows the Damage field. Electric smoke deals exactly that
  // value, while the friendly fire blow is one higher, giving 2, 3, 3 and 4 for fields of 1, 2, 2
  // and 3.
  const Case cases[] = {
      {"Passive_Electric", "damage (2,1) iDamage=1\n"},
      {"Passive_Electric_A", "damage (2,1) iDamage=2\n"},
      {"Passive_Leech", leech + "damage (2,3) iDamage=-1 bHide=true\n"},
      {"Passive_Leech_A", leech + "damage (2,3) iDamage=-2 bHide=true\n"},
      {"Passive_MassRepair",
       "damage (2,3) iDamage=-1\n"
       "damage (2,1) iDamage=-1 bHide=true\n"
       "damage (3,2) iDamage=-1 bHide=true\n"},
      {"Passive_AutoShields",
       "delay seconds=0.5\n"
       "melee (2,1) start=(2,2) iDamage=1 bHide=true\n"},
      {"Passive_Boosters", boost},
      {"Passive_Boosters_A", boost},
      {"Passive_Medical", decay},
      {"Passive_FastDecay", decay},
      {"Passive_FriendlyFire", "melee (2,2) start=(2,1) iDamage=2\n"},
      {"Passive_FriendlyFire_A", "melee (2,2) start=(2,1) iDamage=3\n"},
      {"Passive_FriendlyFire_B", "melee (2,2) start=(2,1) iDamage=3\n"},
      {"Passive_FriendlyFire_AB", "melee (2,2) start=(2,1) iDamage=4\n"},
      {"Passive_CritDefense",
       "melee (2,1) start=(2,2) iDamage=1\n"
       "damage (2,1) iShield=1 bHide=true\n"
       "damage (1,1) iShield=1 bHide=true\n"
       "damage (3,3) iShield=1 bHide=true\n"},
  };
  // Parked away from the tiles the demos use, so an effect built from the user's position would
  // differ from the expected text.
  actor = unit("TestMech", {5, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The demo tiles are fixed, whatever tiles the host passes.
    EXPECT_EQ(fx(c.name, {2, 2}, {2, 1}), c.expected);
    EXPECT_EQ(fx(c.name, {5, 5}, {7, 1}), c.expected);
    // The third call passes no tiles at all and must still give the same demo.
    EXPECT_EQ(dump(hook(c.name, "GetSkillEffect", actor)), c.expected);
  }
}

TEST_F(PassiveTest, LeechDemoHidesEveryEntryTheHealIncluded) {
  // Called without a unit and with tiles unrelated to the scene, neither of which the demo may
  // depend on.
  const Value demo = hook("Passive_Leech", "GetSkillEffect", nullptr, {Value(Point(0, 0)), Value(Point(1, 0))});
  const host::SkillEffect* effect = demo.as<host::SkillEffect>();
  ASSERT_NE(effect, nullptr);
  int entries = 0;
  for (const host::EffectEvent& e : effect->effect) {
    // A delay harms nobody and carries no hidden flag in the expected dump, so it is left out of
    // the count.
    if (e.kind == host::EventKind::Delay) continue;
    ++entries;
    EXPECT_TRUE(e.damage.bHide) << e.dump();
  }
  // The blow, the projectile and the heal. Without this count an empty effect would pass, because
  // the loop would have nothing to check.
  EXPECT_EQ(entries, 3);
}

TEST_F(PassiveTest, ForceAmpDemoIsTheRepulseFromTheDemoTile) {
  actor = unit("TestMech", {6, 6});
  // The reference is taken from the real repulse skill at the demo tile, so a change to that skill
  // moves both sides together instead of breaking a copied text.
  const std::string repulse = dump(hook("Science_Repulse", "GetSkillEffect", actor, {Value(Point(2, 1)), Value(Point(2, 2))}));
  // Stops here on an empty reference, since two empty effects would otherwise compare equal.
  ASSERT_NE(repulse, "");
  EXPECT_EQ(fx("Passive_ForceAmp", {6, 6}, {6, 5}), repulse);
  EXPECT_NE(repulse.find("bounce (2,1) amount=-2"), std::string::npos);
}

TEST_F(PassiveTest, ForceAmpWithoutRepulseLogsAndGivesTheEmptyEffect) {
  // Storing an empty Value removes the skill the demo borrows; the passive must then report it by
  // name and not fail.
  w.set_global("Science_Repulse", Value());
  EXPECT_EQ(fx("Passive_ForceAmp", {2, 2}, {2, 1}), "");
  EXPECT_TRUE(logged("Passive_ForceAmp:GetSkillEffect: Science_Repulse is missing"));
}

TEST_F(PassiveTest, BoosterScriptsGiveTheDemoUnitsExtraMove) {
  // The scripts look pawns up by tile, so these two must stand on exactly (2,2) and (2,1) for the
  // bonuses to reach them.
  auto* me = unit("TestMech", {2, 2});
  auto* ally = unit("TestMech", {2, 1});
  const Value demo = hook("Passive_Boosters", "GetSkillEffect", me);
  const host::SkillEffect* effect = demo.as<host::SkillEffect>();
  ASSERT_NE(effect, nullptr);
  for (const host::EffectEvent& e : effect->effect) {
    // The demo also holds a delay, which has no script to run.
    if (e.kind == host::EventKind::Script) {
      EXPECT_TRUE(host::standin::run_effect_script(w, e.text)) << e.text;
    }
  }
  EXPECT_EQ(me->move_bonus, 1);
  EXPECT_EQ(ally->move_bonus, 1);
}

TEST_F(PassiveTest, UpgradedIdCountsForItsBaseId) {
  // Equips the id that GetPassive returns, not the record's name; for this passive the two happen
  // to be the same, as the next line confirms.
  host_->settings.passives = {call("Passive_FriendlyFire_AB", "GetPassive").to_string()};
  EXPECT_EQ(host_->settings.passives.front(), "Passive_FriendlyFire_AB");
  // The query uses the plain id although just the AB one is equipped. The exact id must match too,
  // and an unrelated passive must not, which rules out a lookup that accepts everything.
  EXPECT_EQ(w.call(w.global("IsPassiveSkill"), {Value("Passive_FriendlyFire")}), Value(true));
  EXPECT_EQ(w.call(w.global("IsPassiveSkill"), {Value("Passive_FriendlyFire_AB")}), Value(true));
  EXPECT_EQ(w.call(w.global("IsPassiveSkill"), {Value("Passive_Medical")}), Value(false));
}

}  // namespace
}  // namespace rules::testing
