// Tile items, asset buildings, island quests and rumble presets.
#include <gtest/gtest.h>

#include <string>

#include "host/constants.h"
#include "host/content_values.h"
#include "host/space_damage.h"
#include "tests/scripts/content_fixture.h"

namespace rules {
namespace {

using core::Table;
using core::Value;
using testing::ContentTest;

using ItemsTest = ContentTest;

// Each row names a global record. Its texts are compared as script values, then its Damage field
// is unpacked into the native SpaceDamage and checked member by member. A negative damage is the
// healing case: Item_Repair_Mine carries -10.
TEST_F(ItemsTest, TileItems) {
  struct Case {
    const char* name;
    const char* image;
    int damage;
    int frozen;
    const char* sound;
    const char* animation;
    const char* tooltip;
    // Held as a Value and not as a C string so that a row can tell two kinds of absence apart:
    // Supply_Drop expects a default-constructed Value, Item_Repair_Mine an empty string.
    Value icon;
    const char* used_image;
  };
  const Case cases[] = {
      {"Item_Mine", "combat/mine.png", host::DAMAGE_DEATH, 0, "/props/exploding_mine", "ExploAir2", "old_earth_mine",
       Value("combat/icons/icon_mine_glow.png"), ""},
      {"Item_Repair_Mine", "varnel/combat/healtile_on.png", -10, 0, "/ui/map/repair_mines", "HealingTile",
       "repair_mine", Value(""), "varnel/combat/healtile_off.png"},
      {"Freeze_Mine", "combat/freeze_mine.png", 0, host::EFFECT_CREATE, "/props/freezing_mine", "", "freeze_mine",
       Value("combat/icons/icon_frozenmine_glow.png"), ""},
      {"Supply_Drop", "combat/pod/crashed_pod.png", 0, 0, "", "", "supply_drop", Value(), ""},
  };
  for (const Case& c : cases) {
    Table* item = global_table(c.name);
    // ASSERT leaves the whole test at the first missing record, because the lines below
    // dereference the pointer.
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->get("Image"), Value(c.image)) << c.name;
    EXPECT_EQ(item->get("Tooltip"), Value(c.tooltip)) << c.name;
    EXPECT_EQ(item->get("Icon"), c.icon) << c.name;
    EXPECT_EQ(item->get("UsedImage"), Value(c.used_image)) << c.name;
    auto* d = item->get("Damage").as<host::SpaceDamage>();
    ASSERT_NE(d, nullptr) << c.name;
    // The stored damage carries no tile of its own, so a record must not tie itself to a board
    // position.
    EXPECT_EQ(d->loc, host::kNoTile) << c.name;
    EXPECT_EQ(d->iDamage, c.damage) << c.name;
    EXPECT_EQ(d->iFrozen, c.frozen) << c.name;
    EXPECT_EQ(d->sSound, c.sound) << c.name;
    EXPECT_EQ(d->sAnimation, c.animation) << c.name;
    EXPECT_EQ(d->iPush, host::DIR_NONE) << c.name;
    EXPECT_EQ(item->base(), nullptr) << c.name;  // plain records, not classes
  }
}

// Sets the two mines against each other: freezing works through iFrozen with damage 0, repairing
// through the negative damage -10. Only the repair mine has a second picture for its used state;
// the freeze mine keeps an empty string there.
TEST_F(ItemsTest, FreezeMineFreezesWithoutDamageAndRepairMineHealsThenShowsItsOffImage) {
  auto* freeze = global_table("Freeze_Mine")->get("Damage").as<host::SpaceDamage>();
  EXPECT_EQ(freeze->iDamage, 0);
  EXPECT_EQ(freeze->iFrozen, host::EFFECT_CREATE);
  EXPECT_EQ(global_table("Freeze_Mine")->get("UsedImage"), Value(""));
  auto* repair = global_table("Item_Repair_Mine")->get("Damage").as<host::SpaceDamage>();
  EXPECT_EQ(repair->iDamage, -10);
  EXPECT_EQ(global_table("Item_Repair_Mine")->get("UsedImage"), Value("varnel/combat/healtile_off.png"));
}

// These names are what a mission stores as its AssetId, and Reward becomes the category of the
// asset's objective. Str_Power, for instance, must stay REWARD_POWER, since the mission tests
// expect that category on its objective line.
TEST_F(ItemsTest, AssetBuildings) {
  struct Case {
    const char* name;
    const char* image;
    int reward;
  };
  const Case cases[] = {
      {"Str_Robotics", "str_factory1", host::REWARD_TECH}, {"Str_Bar", "str_bar1", host::REWARD_REP},
      {"Str_Tower", "str_tower1", host::REWARD_REP},       {"Str_Research", "str_research1", host::REWARD_TECH},
      {"Str_Power", "str_power1", host::REWARD_POWER},     {"Str_Clinic", "str_hospital1", host::REWARD_REP},
      {"Str_Shield", "str_energy1", host::REWARD_TECH},    {"Str_Nimbus", "str_recycle1", host::REWARD_POWER},
      {"Str_Battery", "str_battery1", host::REWARD_POWER}, {"Str_Combat", "str_airfield1", host::REWARD_TECH},
  };
  for (const Case& c : cases) {
    Table* s = global_table(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->get("Image"), Value(c.image)) << c.name;
    EXPECT_EQ(s->get("Reward"), Value(c.reward)) << c.name;
  }
}

// --- Island quests ----------------------------------------------------------

using QuestsTest = ContentTest;

// The text is built from tracker and goal: reputation with tracker 3 and goal 8 begins with
// "(3/8)". The tracker may pass the goal, as in "(7/6)", and a goal of 0 drops the counter, so the
// objectives quest ignores its tracker of 2.
TEST_F(QuestsTest, QuestTextsGoalsAndTests) {
  struct Case {
    int quest;
    int tracker;
    const char* text;
    int goal;
    // Says on which side of the goal the quest is won, "more" or "less"; the script reads it
    // through getQuestType.
    const char* test;
  };
  const Case cases[] = {
      {host::QUEST_REPUTATION, 3, "(3/8) Earn 8 or more Corporate Reputation.", 8, "more"},
      {host::QUEST_BUILDINGS, 0, "(0/4) Lose 4 or less total Grid Power.", 4, "less"},
      {host::QUEST_MECH, 7, "(7/6) Take 6 or less total Mech Damage", 6, "less"},
      {host::QUEST_OBJECTIVES, 2, "Don't fail any Bonus Objective.", 0, "less"},
      {host::QUEST_POWER, 1, "(1/3) Earn 3 Grid Power or more.", 3, "more"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call("getQuestText", {Value(c.quest), Value(c.tracker)}), Value(c.text)) << c.quest;
    EXPECT_EQ(call("getQuestGoal", {Value(c.quest)}), Value(c.goal)) << c.quest;
    EXPECT_EQ(call("getQuestType", {Value(c.quest)}), Value(c.test)) << c.quest;
  }
  // Known ids must not pass through the logging fallbacks that the tests below provoke.
  EXPECT_TRUE(w_.log_lines().empty());
}

// A getter generated for the Text field would return the raw string. The class puts its own
// GetText in that place, which takes the tracker and fills in the numbers.
TEST_F(QuestsTest, IslandQuestIsAClassWhoseGetTextReplacesTheGeneratedGetter) {
  Value cls = global("IslandQuest");
  ASSERT_TRUE(cls.is_table());
  EXPECT_EQ(w_.method(cls, "GetGoal", {}), Value(0));
  EXPECT_EQ(w_.method(cls, "GetTest", {}), Value("less"));
  EXPECT_TRUE(cls.table()->get("new").is_function());
  // Not the field's value: the computed text (goal 0, so no counter).
  EXPECT_EQ(w_.method(cls, "GetText", {Value(5)}), Value(""));

  // The table given to "new" overrides the class defaults of goal 0 and empty text. With goal 2
  // and tracker 1 the prefix becomes "(1/2)", and both occurrences of VAL turn into 2, not just
  // the first.
  Value quest = w_.method(cls, "new", {Value(core::TableRef(new Table{{"Goal", 2}, {"Text", "Win VAL, VAL!"}}))});
  EXPECT_EQ(w_.method(quest, "GetText", {Value(1)}), Value("(1/2) Win 2, 2!"));
  // getQuestText takes a quest record as well as a numeric id.
  EXPECT_EQ(call("getQuestText", {quest, Value(1)}), Value("(1/2) Win 2, 2!"));
}

// An id without a quest still yields values of the usual kinds, an empty string or 0, so callers
// get no nil. The log names the function and the id.
TEST_F(QuestsTest, UnknownQuestLogsAndGivesNeutralAnswers) {
  EXPECT_EQ(call("getQuestType", {Value(99)}), Value(""));
  EXPECT_EQ(call("getQuestGoal", {Value(99)}), Value(0));
  EXPECT_EQ(call("getQuestText", {Value(99), Value(1)}), Value(""));
  EXPECT_TRUE(logged("getQuestText: no island quest 99"));
}

// Without a tracker argument the counter starts at 0 instead of failing, and the omission is
// logged.
TEST_F(QuestsTest, MissingTrackerShowsZero) {
  EXPECT_EQ(call("getQuestText", {Value(host::QUEST_POWER)}), Value("(0/3) Earn 3 Grid Power or more."));
  EXPECT_TRUE(logged("no tracker"));
}

// --- Rumble -----------------------------------------------------------------

using RumbleTest = ContentTest;

// An unknown or empty name still gives a JoyRumble object, with magnitude 0 and length 0, so the
// null check holds for those rows too.
TEST_F(RumbleTest, PresetsByName) {
  struct Case {
    const char* name;
    double magnitude, length;
  };
  const Case cases[] = {
      {"dropper", 0.8, 300},       {"start_hangar", 0.1, 4000},  {"gameover", 0.15, 6000},
      {"final_explosion", 1, 900}, {"region_found", 0.35, 250}, {"no_such_preset", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    Value r = call("GetRumble", {Value(c.name)});
    auto* rumble = r.as<host::JoyRumble>();
    ASSERT_NE(rumble, nullptr) << c.name;
    EXPECT_EQ(rumble->magnitude(), c.magnitude) << c.name;
    EXPECT_EQ(rumble->length(), c.length) << c.name;
    // Reads the length a second time by field name, so the script's view must agree with the
    // native accessor.
    EXPECT_EQ(field(r, "length"), Value(c.length)) << c.name;
  }
}

}  // namespace
}  // namespace rules
