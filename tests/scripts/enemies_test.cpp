// Enemy pawn types: the tier rules, derived types and their bases, and the
// digit rule the spawner relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/constants.h"
#include "host/standin/pawn_factory.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "tests/scripts/full_load_fixture.h"

namespace rules::testing {
namespace {

using core::Value;

class EnemyTypesTest : public FullLoadTest {
 protected:
  bool listed(const std::string& type) {
    std::vector<std::string> list = global_texts("PawnList");
    return std::find(list.begin(), list.end(), type) != list.end();
  }
  std::vector<std::string> own_keys(std::string_view type) {
    std::vector<std::string> keys;
    record(type)->each([&](const Value& k, const Value&) { keys.emplace_back(k.text()); });
    return keys;
  }
};

TEST_F(EnemyTypesTest, PsionLeadersShareJellyHealth) {
  EXPECT_EQ(get("Jelly_Armor1", "Health"), Value(2));
  EXPECT_EQ(get("Jelly_Armor1", "MoveSpeed"), Value(2));
  EXPECT_EQ(get("Jelly_Armor1", "Flying"), Value(true));
  EXPECT_EQ(get("Jelly_Armor1", "SoundLocation"), Value("/enemy/jelly/"));
  EXPECT_FALSE(listed("Jelly_Armor1"));
  EXPECT_TRUE(listed("Jelly_Health1"));
  for (const char* type : {"Jelly_Armor1", "Jelly_Regen1", "Jelly_Explode1", "Jelly_Lava1", "Jelly_Necro1",
                           "Jelly_Spider1", "Jelly_Fire1", "Jelly_Boost1"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(record(type)->base(), record("Jelly_Health1"));
    EXPECT_EQ(own_keys(type), (std::vector<std::string>{"Image", "ImageOffset", "Leader", "Tooltip"}));
  }
  // Their own values hide Jelly_Health1's where they are the base's defaults.
  EXPECT_EQ(get("Jelly_Necro1", "Tooltip"), Value(""));
  EXPECT_EQ(get("Jelly_Explode1", "ImageOffset"), Value(0));
}

TEST_F(EnemyTypesTest, BurnbugAlphaIsDerivedAndMovesFarther) {
  EXPECT_EQ(get("Burnbug1", "MoveSpeed"), Value(2));
  EXPECT_EQ(get("Burnbug2", "MoveSpeed"), Value(3));
  EXPECT_EQ(record("Burnbug2")->base(), record("Burnbug1"));
  EXPECT_FALSE(listed("Burnbug2"));
  // What it shares with tier 1 it does not hold itself.
  EXPECT_EQ(record("Burnbug2")->rawget(Value("Image")), Value());
  EXPECT_EQ(record("Burnbug2")->rawget(Value("ImpactMaterial")), Value());
  auto unit = host::standin::pawn_factory(w_)->create(w_, "Burnbug2");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->move_speed, 3);
  EXPECT_EQ(unit->max_health, 4);
}

TEST_F(EnemyTypesTest, MineBotsLayTheSameMineAndNeverWalk) {
  for (const char* type : {"Snowmine1", "Snowmine2"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(texts(get(type, "SkillList")), std::vector<std::string>{"SnowmineAtk1"});
    EXPECT_EQ(get(type, "MoveSpeed"), Value(0));
  }
}

TEST_F(EnemyTypesTest, AcidFormsAddOneHealthToTheirTierOneType) {
  struct Case {
    const char* acid;
    const char* base;
  };
  for (Case c : {Case{"Scorpion_Acid", "Scorpion1"}, Case{"Hornet_Acid", "Hornet1"},
                 Case{"Firefly_Acid", "Firefly1"}}) {
    SCOPED_TRACE(c.acid);
    EXPECT_EQ(record(c.acid)->base(), record(c.base));
    EXPECT_EQ(get(c.acid, "Health").number(), get(c.base, "Health").number() + 1);
    EXPECT_EQ(own_keys(c.acid), (std::vector<std::string>{"Name", "Health", "ImageOffset", "SkillList"}));
    // Everything else comes through the tier-1 type.
    EXPECT_EQ(get(c.acid, "MoveSpeed"), get(c.base, "MoveSpeed"));
    EXPECT_EQ(get(c.acid, "SoundLocation"), get(c.base, "SoundLocation"));
    EXPECT_TRUE(listed(c.acid));
  }
  EXPECT_EQ(get("Firefly_Acid", "Health"), Value(4));
  EXPECT_EQ(get("Hornet_Acid", "Health"), Value(3));
}

// AddPawn cuts a derived type off from its base; the acid forms use
// AddPawnName for that reason.
TEST_F(EnemyTypesTest, AddPawnOnADerivedTypeWouldDropItsBase) {
  w_.set_global("Probe_Acid", Value(New(w_, core::TableRef(record("Scorpion1")))));
  w_.call(w_.global("AddPawn"), {Value("Probe_Acid")});
  EXPECT_EQ(record("Probe_Acid")->base(), record("Pawn"));
  EXPECT_NE(get("Probe_Acid", "MoveSpeed"), get("Scorpion1", "MoveSpeed"));
  EXPECT_EQ(get("Scorpion_Acid", "MoveSpeed"), Value(3));
}

TEST_F(EnemyTypesTest, EditionAlphasArePrefixedAndTotemsTiered) {
  EXPECT_EQ(get("Dung1", "Name"), Value("Dung Beetle"));
  EXPECT_EQ(get("Dung2", "Name"), Value("Alpha Dung Beetle"));
  EXPECT_EQ(get("Totem2", "Tier"), Value(host::TIER_ALPHA));
  EXPECT_EQ(get("Totem2", "ImageOffset"), Value(1));
  EXPECT_EQ(get("Totem1", "Tier"), Value(host::TIER_NORMAL));
}

// The spawner counts a unit whose type holds the digit 2 as an Alpha: among
// enemy types only the Alpha types may hold it. Only the pawn modules are
// loaded, so mission units of later modules stay out of the count.
TEST(EnemyDigitRuleTest, OnlyAlphaTypesCarryTheDigitTwo) {
  auto world = host::standin::make_world();
  core::World& w = *world;
  w.set_echo(false);
  load_global(w);
  load_pawns(w);
  load_varnel_vn_pawns(w);
  auto get = [&](const std::string& type, const char* field) {
    return w.method(Value(w.global_table(type)), std::string("Get") + field, {});
  };
  std::vector<std::string> enemies;
  for (const std::string& type : list_texts(w.global("PawnList")))
    if (get(type, "DefaultTeam") == Value(host::TEAM_ENEMY)) enemies.push_back(type);
  for (const char* unlisted : {"Burnbug2", "Jelly_Armor1", "Jelly_Regen1", "Jelly_Explode1", "Jelly_Lava1",
                               "Jelly_Necro1", "Jelly_Spider1", "Jelly_Fire1", "Jelly_Boost1"})
    enemies.emplace_back(unlisted);
  int alphas = 0;
  for (const std::string& type : enemies) {
    SCOPED_TRACE(type);
    bool two = type.find('2') != std::string::npos;
    EXPECT_EQ(two, get(type, "Tier") == Value(host::TIER_ALPHA));
    alphas += two;
  }
  // 12 base families, Blob2, Spiderling2, four bots and Slug2; seven edition
  // families and Totem2 (Burnbug2 among them).
  EXPECT_EQ(alphas, 27);
  EXPECT_TRUE(std::find(enemies.begin(), enemies.end(), "Snowtank2") != enemies.end());
}

TEST_F(EnemyTypesTest, NecroPsionHasNoTooltipAndMoveHasNoGetter) {
  EXPECT_EQ(get("Jelly_Necro1", "Tooltip"), Value(""));
  for (const char* type : {"Garden1", "Slug1", "Slug2"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(record(type)->rawget(Value("Move")), Value(2));
    EXPECT_EQ(record(type)->get("GetMove"), Value());
  }
}

}  // namespace
}  // namespace rules::testing
