/*
 * Covers the damage entry, mainly as scripts see it: built from its argument forms, then read and
 * written by field name. Parameterised suites run the constructor forms and the fields one at a
 * time, each row starting from a new entry in a new world. The other tests pin the defaults, the
 * handling of bad arguments, wrong types and unknown names, the link between script writes and C++
 * members, and copying.
 */
#include "host/space_damage.h"

#include <gtest/gtest.h>

#include "tests/host/values_fixture.h"

namespace host {
namespace {

using core::Value;

// Expected tile, amount and push are given for every form, so a row also checks that what was left
// out keeps its default.
struct FormCase {
  const char* name;
  std::vector<Value> args;
  Point loc;
  int damage;
  int push;
};

// The fixture already derives from the test base class, so the parameter comes in through the
// interface class and not through TestWithParam.
class SpaceDamageForms : public ValuesTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SpaceDamageForms, ScriptConstructorSetsTileAmountAndPush) {
  const FormCase& c = GetParam();
  // Bypasses the fixture's call(), which takes an initializer list and cannot be given a vector
  // filled at run time.
  Value v = w.call(w.global(std::string_view("SpaceDamage")), core::Args(c.args));
  auto* d = v.as<SpaceDamage>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->loc, c.loc);
  EXPECT_EQ(d->iDamage, c.damage);
  EXPECT_EQ(d->iPush, c.push);
  EXPECT_TRUE(w.log_lines().empty());
}

// A lone argument is sorted by type: a number is the amount, a Point the tile. Negative amounts
// pass through unchanged, as -2 shows.
INSTANTIATE_TEST_SUITE_P(
    Values, SpaceDamageForms,
    ::testing::Values(FormCase{"empty", {}, kNoTile, 0, DIR_NONE},
                      FormCase{"amount", {Value(3)}, kNoTile, 3, DIR_NONE},
                      FormCase{"tile", {Value(Point(2, 3))}, Point(2, 3), 0, DIR_NONE},
                      FormCase{"tile_amount", {Value(Point(2, 3)), Value(-2)}, Point(2, 3), -2, DIR_NONE},
                      FormCase{"tile_amount_push",
                               {Value(Point(1, 1)), Value(DAMAGE_DEATH), Value(DIR_LEFT)},
                               Point(1, 1),
                               DAMAGE_DEATH,
                               DIR_LEFT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValuesTest, NewEntryHasNeutralDefaults) {
  SpaceDamage d;
  EXPECT_EQ(d.loc, kNoTile);
  EXPECT_EQ(d.iTerrain, kTerrainKeep);
  EXPECT_EQ(d.iPush, DIR_NONE);
  // The default delay is its own value, because 0 is a delay that can be asked for and that the
  // dump prints.
  EXPECT_EQ(d.fDelay, kDelayNone);
  EXPECT_TRUE(d.sPawn.empty());
  EXPECT_FALSE(d.bHide);
  EXPECT_EQ(damage_fields_text(d), "");
}

TEST_F(ValuesTest, SpaceDamageBadAmountLogsAndKeepsTheTile) {
  Value v = call("SpaceDamage", {Value(Point(4, 4)), Value("lots")});
  auto* d = v.as<SpaceDamage>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->loc, Point(4, 4));
  // Only the bad argument falls back to its default; the tile before it is kept.
  EXPECT_EQ(d->iDamage, 0);
  EXPECT_TRUE(logged("SpaceDamage: bad argument #2"));
}

struct FieldCase {
  const char* field;
  Value value;
};

class SpaceDamageFieldsByName : public ValuesTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(SpaceDamageFieldsByName, WriteThenReadGivesTheValueBack) {
  Value d = call("SpaceDamage", {});
  EXPECT_TRUE(set_field(d, GetParam().field, GetParam().value));
  // Reading back is the real check, since a write of the wrong type also returns true.
  EXPECT_EQ(field(d, GetParam().field), GetParam().value);
  EXPECT_TRUE(w.log_lines().empty());
}

// The field name doubles as the suffix of the test's name, so it may appear only once in this
// list.
INSTANTIATE_TEST_SUITE_P(
    Values, SpaceDamageFieldsByName,
    ::testing::Values(FieldCase{"loc", Value(Point(5, 6))}, FieldCase{"iDamage", Value(2)},
                      FieldCase{"iPush", Value(DIR_FLIP)}, FieldCase{"iFire", Value(EFFECT_CREATE)},
                      FieldCase{"iAcid", Value(EFFECT_REMOVE)}, FieldCase{"iSmoke", Value(1)},
                      FieldCase{"iShield", Value(1)}, FieldCase{"iFrozen", Value(1)}, FieldCase{"iCrack", Value(1)},
                      FieldCase{"iInjure", Value(EFFECT_REMOVE)}, FieldCase{"iTerrain", Value(TERRAIN_HOLE)},
                      FieldCase{"sPawn", Value("RockThrown")}, FieldCase{"sItem", Value("Item_Mine")},
                      FieldCase{"sAnimation", Value("explopunch1_1")}, FieldCase{"sSound", Value("/impact/x")},
                      FieldCase{"sScript", Value("Board:AddAlert(Point(1,1),\"x\")")},
                      FieldCase{"sImageMark", Value("combat/icons/x.png")}, FieldCase{"bHide", Value(true)},
                      FieldCase{"bHidePath", Value(true)}, FieldCase{"bHideIcon", Value(true)},
                      FieldCase{"bKO_Effect", Value(true)}, FieldCase{"bEvacuate", Value(true)},
                      FieldCase{"fDelay", Value(0.25)}),
    [](const auto& info) { return std::string(info.param.field); });

TEST_F(ValuesTest, ScriptWritesReachTheCppMembers) {
  Value v = call("SpaceDamage", {Value(Point(1, 2)), Value(1)});
  set_field(v, "sAnimation", "ExploArt1");
  set_field(v, "fDelay", FULL_DELAY);
  auto* d = v.as<SpaceDamage>();
  EXPECT_EQ(d->sAnimation, "ExploArt1");
  EXPECT_EQ(d->fDelay, FULL_DELAY);
}

TEST_F(ValuesTest, WrongTypeLogsAndLeavesTheField) {
  Value d = call("SpaceDamage", {Value(Point(1, 1)), Value(2)});
  // The result says that the field exists, not that the value was taken. The refusal shows only in
  // the log and in the unchanged 2.
  EXPECT_TRUE(set_field(d, "iDamage", "two"));
  EXPECT_EQ(field(d, "iDamage"), Value(2));
  EXPECT_TRUE(logged("SpaceDamage.iDamage: number expected, got string"));
  EXPECT_TRUE(set_field(d, "loc", 3));
  EXPECT_EQ(field(d, "loc"), Value(Point(1, 1)));
}

TEST_F(ValuesTest, UnknownFieldIsRefusedAndReadsNil) {
  Value d = call("SpaceDamage", {});
  // Here the name itself is unknown, and that is what false stands for.
  EXPECT_FALSE(set_field(d, "iBogus", 1));
  EXPECT_TRUE(field(d, "iBogus").is_nil());
}

TEST_F(ValuesTest, SoundEffectIsAnEntryWithASound) {
  Value v = call("SoundEffect", {Value(Point(3, 3)), Value("/weapons/x")});
  // The cast to the entry type must accept a SoundEffect, so it can be used where an entry is
  // wanted although its class name differs.
  auto* s = v.as<SpaceDamage>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->class_name(), "SoundEffect");
  EXPECT_EQ(s->loc, Point(3, 3));
  EXPECT_EQ(s->sSound, "/weapons/x");
  EXPECT_EQ(s->iDamage, 0);
}

TEST_F(ValuesTest, CopiesOfAnEntryAreIndependentObjects) {
  SpaceDamage a(Point(1, 1), 2);
  SpaceDamage b(a);
  b.iDamage = 5;
  EXPECT_EQ(a.iDamage, 2);
  // Nothing holds a reference to the copy yet, so its own count is 0.
  EXPECT_EQ(b.refs(), 0u);
}

}  // namespace
}  // namespace host
