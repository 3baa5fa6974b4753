// The layout registries as the host reads them: the lookups with their
// fallbacks and log lines, the record of keys asked for, the shift speed, the
// patterns and the fixed draw offsets of the fill.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/standin/script_reader.h"
#include "host/ui_values.h"
#include "tests/scripts/full_load_fixture.h"

namespace rules {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using host::Point;

// Calls the script lookups by name and checks three results of each call: the value given back,
// the lines in the log, and the marks left in the RetrievedThings table. Marks and log lines pile
// up during a test, so a test that measures them first clears the log, puts in an empty table, or
// relies on the untouched state at its start. Expected entries are read raw from the registry
// tables, which goes round the lookups and their fallbacks. The fixed offsets are checked by
// samples from each family, by near misses, and by running the fill a second time.
class ImagesTest : public testing::FullLoadTest {
 protected:
  Value call(const char* hook, std::initializer_list<Value> args = {}) { return w_.call(w_.global(hook), args); }
  // The name must be that of an existing record, since the result is dereferenced at once. It is
  // fetched anew on each call, so asked() sees a table that a test has just set as
  // RetrievedThings.
  Table& registry(const char* name) { return *record(name); }
  // The record goes by key alone: any value other than nil under the key counts as asked for,
  // whichever lookup put it there.
  bool asked(const char* key) { return !registry("RetrievedThings").rawget(Value(key)).is_nil(); }
  // The log is cleared first, so the lines returned come from CheckRetrieved alone. Whatever was
  // logged before the call is lost to the test.
  std::vector<std::string> unasked_boxes() {
    w_.clear_log();
    call("CheckRetrieved");
    return w_.log_lines();
  }
  // A raw read gives nil for an absent key, where GetImageLoc would give the marker and leave a
  // mark in the record.
  Value loc(const std::string& key) { return registry("Location").rawget(Value(key)); }
  void expect_offset(const std::string& key, Point p) {
    EXPECT_EQ(loc(key), Value(p)) << key;
  }
};

// What GetImageLoc gives for a key without an entry. It can't be (0, 0), because that is a real
// offset: "ui/strategy/warning_reactoravailable.png" has it.
constexpr Point kMarker{INT_MAX, INT_MAX};

// --- lookups ----------------------------------------------------------------

TEST_F(ImagesTest, AbsentKeysGiveTheirFallbackAndTheirLogLine) {
  struct Case {
    const char* lookup;
    const char* log;  // empty: nothing logged
    // Whether the absent key must end up in RetrievedThings.
    bool marks;
  };
  // Silence and marking are separate: GetImageLoc marks the key without a log line, while GetLine
  // does neither. The four spaces at the end of each line belong to the expected text.
  const Case cases[] = {
      {"GetImageLoc", "", true},
      {"GetButton", "Did not find script defined button: no_such_key    ", true},
      {"GetValue", "Did not find script defined value: no_such_key    ", true},
      {"GetTextData", "Did not find script defined text: no_such_key    ", true},
      {"GetBox", "Did not find script defined box: no_such_key    ", true},
      {"GetColor", "Did not find script defined color: no_such_key    ", true},
      {"GetLine", "", false},
  };
  for (const Case& c : cases) {
    // All cases use the same key, so each needs an empty record. With a shared one, GetLine would
    // seem to mark the key that GetColor had marked just before it.
    TableRef fresh = core::new_table();
    w_.set_global("RetrievedThings", Value(fresh));
    w_.clear_log();
    call(c.lookup, {Value("no_such_key")});
    if (*c.log)
      EXPECT_EQ(w_.log_lines(), std::vector<std::string>{c.log}) << c.lookup;
    else
      EXPECT_TRUE(w_.log_lines().empty()) << c.lookup;
    EXPECT_EQ(asked("no_such_key"), c.marks) << c.lookup;
  }
}

TEST_F(ImagesTest, FallbackValues) {
  EXPECT_EQ(call("GetImageLoc", {Value("combat/nothing.png")}), Value(kMarker));
  EXPECT_EQ(call("GetValue", {Value("nothing")}), Value(0));
  // Both results are objects, which compare by identity, so the checks below compare their
  // descriptions with the expected ones.
  const Value box = call("GetBox", {Value("nothing")}), color = call("GetColor", {Value("nothing")});
  ASSERT_TRUE(box.as<host::Rect2D>());
  EXPECT_EQ(box.as<host::Rect2D>()->describe(), "Rect2D(0,0,0,0)");
  ASSERT_TRUE(color.as<host::GL_Color>());
  EXPECT_EQ(color.as<host::GL_Color>()->describe(), host::GL_Color().describe());
  Value line = call("GetLine", {Value("nothing")});
  ASSERT_TRUE(line.table());
  // Comparing whole lists works here because points compare by their coordinates; comparing the
  // two tables themselves would compare identity.
  EXPECT_EQ(line.table()->list(), (std::vector<Value>{Value(Point(0, 0)), Value(Point(0, 0))}));
  // The empty button and the null text are what their constructors make.
  Value button = call("GetButton", {Value("nothing")});
  Value empty = call("Button");
  ASSERT_TRUE(button.object());
  EXPECT_EQ(button.object()->describe(), empty.object()->describe());
  Value text = call("GetTextData", {Value("nothing")});
  // The expected text is built through the script's own constructor, so the check holds for any
  // way describe() writes a text, as long as both have the same content, place and size.
  Value null_text = call("Text", {Value("NULL TEXT"), Value(Point(0, 0)), Value(12)});
  ASSERT_TRUE(text.object());
  EXPECT_EQ(text.object()->describe(), null_text.object()->describe());
}

TEST_F(ImagesTest, FallbacksAreNewOnEachCall) {
  // GetImageLoc and GetValue are left out: their fallbacks are a point and a number, which compare
  // by value, so two calls give equal results.
  for (const char* lookup : {"GetButton", "GetTextData", "GetBox", "GetColor", "GetLine"}) {
    Value a = call(lookup, {Value("nothing")}), b = call(lookup, {Value("nothing")});
    ASSERT_FALSE(a.is_nil()) << lookup;
    EXPECT_NE(a, b) << lookup;  // objects and lists compare by identity
  }
  // A caller changing one fallback does not change the next.
  Value box = call("GetBox", {Value("nothing")});
  // This writes into the returned object. If GetBox handed out one shared fallback, the next call
  // would read 40 here instead of 0.
  box.as<host::Rect2D>()->x = 40;
  EXPECT_EQ(call("GetBox", {Value("nothing")}).as<host::Rect2D>()->x, 0);
  Value line = call("GetLine", {Value("nothing")});
  // Lists count from 1, so this replaces the first of the line's two points.
  line.table()->set(1, Value(Point(5, 5)));
  EXPECT_EQ(call("GetLine", {Value("nothing")}).table()->get(1), Value(Point(0, 0)));
}

// Box, line and color compare by identity, so these checks fail if a lookup gives back a copy,
// even one with the same content.
TEST_F(ImagesTest, FoundKeysGiveTheStoredValueItself) {
  Value box(core::make<host::Rect2D>(1, 2, 3, 4));
  registry("Boxes").set("test_box", box);
  TableRef line(new Table{Value(Point(1, 1)), Value(Point(2, 2))});
  registry("Lines").set("test_line", Value(line));
  Value color(core::make<host::GL_Color>(1, 2, 3));
  registry("Colors").set("test_color", color);
  registry("Values").set("test_zero", Value(0));
  w_.clear_log();
  EXPECT_EQ(call("GetBox", {Value("test_box")}), box);
  EXPECT_EQ(call("GetLine", {Value("test_line")}), Value(line));
  EXPECT_EQ(call("GetColor", {Value("test_color")}), color);
  EXPECT_EQ(call("GetValue", {Value("xp_dist")}), Value(20));
  // 0 is a value like any other: found, no log line.
  EXPECT_EQ(call("GetValue", {Value("test_zero")}), Value(0));
  EXPECT_TRUE(w_.log_lines().empty());
}

TEST_F(ImagesTest, AKeyThatIsNotATextLogsMarksNothingAndFallsBack) {
  const char* lookups[] = {"GetImageLoc", "GetButton", "GetValue", "GetTextData", "GetBox", "GetColor", "GetLine"};
  // One key each of nil, number, boolean and table. Together with the seven lookups that makes 28
  // pairs, each with its own empty record and cleared log.
  const std::vector<Value> keys = {Value(), Value(3), Value(true), Value(core::new_table())};
  for (const char* lookup : lookups) {
    for (const Value& key : keys) {
      TableRef fresh = core::new_table();
      w_.set_global("RetrievedThings", Value(fresh));
      w_.clear_log();
      Value got = call(lookup, {key});
      // This has to come before the lookup of "no_such_key" below, which is a proper text and does
      // leave a mark for most of the lookups.
      EXPECT_TRUE(fresh->empty_own()) << lookup << " " << key;
      // An assertion and not an expectation, because the next check reads the first line and needs
      // it to exist.
      ASSERT_EQ(w_.log_lines().size(), 1u) << lookup << " " << key;
      EXPECT_EQ(w_.log_lines()[0],
                std::string(lookup) + ": the key must be a text, got " + std::string(core::type_name(key.type())) + "    ");
      // Only the types are compared: most fallbacks are new objects on each call and would never
      // be equal to one another.
      Value fallback = call(lookup, {Value("no_such_key")});
      EXPECT_EQ(got.type(), fallback.type()) << lookup;
    }
    // No argument at all.
    w_.clear_log();
    // The log was cleared again because the fallback lookup above may have written its own "Did
    // not find" line.
    EXPECT_FALSE(call(lookup).is_nil()) << lookup;
    EXPECT_EQ(w_.log_lines(), std::vector<std::string>{std::string(lookup) + ": the key must be a text, got nothing    "});
  }
}

TEST_F(ImagesTest, TheHostCallsTheLookupsByName) {
  // Here the call arrives as a text to be evaluated, so the function name, the quoted key and the
  // result all pass through the expression reader rather than through call().
  EXPECT_EQ(host::standin::eval_expression(w_, "GetImageLoc(\"combat/mine.png\")"), Value(Point(-14, -4)));
  EXPECT_EQ(host::standin::eval_expression(w_, "GetValue(\"xp_gap\")"), Value(15));
  EXPECT_EQ(host::standin::eval_expression(w_, "GetShiftSpeed(100)"), Value(60));
}

// --- the record of keys asked for -------------------------------------------

TEST_F(ImagesTest, AbsentImageCountsAsAskedWithoutALogLine) {
  // Checked before the lookup, so that the mark found afterwards can only come from that one call.
  EXPECT_FALSE(asked("combat/never_drawn.png"));
  EXPECT_EQ(call("GetImageLoc", {Value("combat/never_drawn.png")}), Value(kMarker));
  EXPECT_TRUE(w_.log_lines().empty());
  EXPECT_TRUE(asked("combat/never_drawn.png"));
}

TEST_F(ImagesTest, CheckRetrievedListsUnaskedBoxesInOrder) {
  Table& boxes = registry("Boxes");
  // "deploy_remaining" is a box, a text and a location of the battle screen.
  ASSERT_FALSE(boxes.rawget(Value("deploy_remaining")).is_nil());
  ASSERT_FALSE(registry("Texts").rawget(Value("deploy_remaining")).is_nil());
  // The keys are added out of order on purpose: a list in order of insertion would give zz, aa, mm
  // and fail the sorting check.
  for (const char* key : {"zz_box", "aa_box", "mm_box"}) boxes.set(key, Value(core::make<host::Rect2D>(0, 0, 1, 1)));
  std::vector<std::string> lines = unasked_boxes();
  // The lines are sorted with their trailing spaces. A space comes before letters, digits and the
  // underscore, so a key that begins another key still sorts first.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  // Captures the list by reference, so after the second call of unasked_boxes() the same lambda
  // searches the new lines.
  auto listed = [&](const char* key) {
    return std::find(lines.begin(), lines.end(), std::string(key) + "    ") != lines.end();
  };
  EXPECT_TRUE(listed("aa_box") && listed("mm_box") && listed("zz_box") && listed("deploy_remaining"));

  // A line of the same name marks nothing; a text of the same name does.
  call("GetLine", {Value("aa_box")});
  // The record holds bare names without their registry, so asking for the text takes the box of
  // the same name off the list as well.
  call("GetTextData", {Value("deploy_remaining")});
  call("GetBox", {Value("mm_box")});
  lines = unasked_boxes();
  EXPECT_TRUE(listed("aa_box"));
  EXPECT_FALSE(listed("deploy_remaining"));
  EXPECT_FALSE(listed("mm_box"));
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));

  // Every box asked for: nothing at all.
  boxes.each([&](const Value& key, const Value&) { call("GetBox", {key}); });
  // An empty log also shows that CheckRetrieved writes no heading or closing line when it has
  // nothing to list.
  EXPECT_TRUE(unasked_boxes().empty());
}

// --- shift speed and patterns -----------------------------------------------

TEST_F(ImagesTest, ShiftSpeed) {
  // The speed is 20 + 0.4 * distance with an upper limit of 100: 1 gives 20.4, 200 gives exactly
  // 100, and 200.5 would give 100.2 but stays at 100. There is no lower limit, so -100 gives 20 -
  // 40 = -20.
  const std::pair<double, double> cases[] = {{0, 20},   {1, 20.4},   {100, 60}, {200, 100},
                                             {200.5, 100}, {10000, 100}, {-50, 0}, {-100, -20}};
  for (auto [distance, speed] : cases)
    EXPECT_DOUBLE_EQ(call("GetShiftSpeed", {Value(distance)}).number(), speed) << distance;
  // A distance that is not a number gives 20, the same speed as distance 0.
  EXPECT_EQ(call("GetShiftSpeed", {Value("far")}), Value(20));
  // The one line belongs to the text argument, so none of the numeric distances above logged
  // anything, not even the negative ones.
  EXPECT_EQ(w_.log_lines().size(), 1u);
}

TEST_F(ImagesTest, PatternsMatchTheSameWholeOrAnywhere) {
  // The patterns are texts in script globals and are compiled here with the default grammar of
  // std::regex, so they must stay valid in that grammar.
  const std::regex outline(std::string(w_.global("OUTLINE_PATTERN").text()));
  const std::regex gray(std::string(w_.global("GRAY_PATTERN").text()));
  struct Case {
    const char* path;
    bool outlined, grayed;
  };
  const Case cases[] = {
      {"combat/tiles_grass/mountain_0.png", true, false},
      {"units/aliens/scorpion_1d.png", true, false},
      {"combat/structures/str_power1_on.png", true, false},
      {"combat/icons/icon_mine_glow.png", true, false},
      {"combat/tile_icon/tile_lava.png", true, false},
      {"strategy/island1x_2.png", true, false},
      {"ui/victory_screen.png", true, false},
      {"combat/icons/damage_1.png", false, false},
      {"effects/laser1_U.png", false, false},
      {"ui/achievements/first_win.png", false, true},
  };
  for (const Case& c : cases) {
    // regex_match needs the pattern to cover the whole path, regex_search is content with a part
    // of it. Equal answers from both mean a caller may use either. A pattern that covers only a
    // piece of a path would pass the search and fail the match.
    EXPECT_EQ(std::regex_match(c.path, outline), c.outlined) << c.path;
    EXPECT_EQ(std::regex_search(c.path, outline), c.outlined) << c.path;
    EXPECT_EQ(std::regex_match(c.path, gray), c.grayed) << c.path;
    EXPECT_EQ(std::regex_search(c.path, gray), c.grayed) << c.path;
  }
}

// --- the fixed entries ------------------------------------------------------

TEST_F(ImagesTest, BoardArtFamilies) {
  struct Case {
    const char* key;
    Point offset;
  };
  // Samples from each family, picked where the offset depends on a part of the name:
  // "building_3_2" and "building_2_1" differ, while the two laser images share (-12, 3). Keys are
  // compared as exact texts, and some families, such as "combat_crash_0", have no ".png".
  const Case cases[] = {
      {"combat/tiles_snow/ice_2_crack.png", {-28, 1}},
      {"combat/tiles_lava/sand_1_front.png", {-28, 1}},
      {"combat/tiles_volcano/building_3_tile.png", {-28, -15}},
      {"combat/tiles_acid/mountain_0_broken.png", {-28, -21}},
      {"combat/tiles_sand/forest_0_front.png", {-25, 5}},
      {"combat/structures/str_tower1_broken.png", {-15, -28}},
      {"combat/structures/str_recycle1_holo.png", {-18, -2}},
      {"combat/structures/str_research1_on.png", {-20, 0}},
      {"effects/laserbend_start.png", {-12, 3}},
      {"effects/laser_push_R2.png", {-12, 3}},
      {"combat/arrow_left.png", {-44, -11}},
      {"combat/arrow_guard_down.png", {-42, 14}},
      {"combat/arrow_off_up.png", {-11, -10}},
      {"combat/arrow_hit_right.png", {-10, 14}},
      {"combat/arrow_hit.png", {-3, -5}},
      {"combat/projectile_arrow_3.png", {-27, 0}},
      {"combat/icons/damage_4.png", {-9, 9}},
      {"combat/icons/icon_arrow_0_glow.png", {-18, 7}},
      {"combat/icons/movearrow_corner4.png", {-27, 0}},
      {"effects/acid_pool2.png", {-22, 7}},
      {"combat_crash_0", {-5, -5}},
      {"combat_crash_3", {-31, -6}},
      {"combat/artillery_icon_up_2", {-22, 11}},
      {"combat/artillery_icon_down_3", {4, 10}},
      {"building_4_3", {-14, 0}},
      {"building_3_2", {-10, -3}},
      {"building_2_1", {-4, -7}},
      {"building_1_0", {-25, -7}},
      {"combat/melee_1.png", {3, 25}},
      {"combat/melee_7.png", {-36, -10}},
      {"effects/hold_3.png", {-31, -1}},
      {"effects/hold_front.png", {-17, 12}},
      {"effects/fence_1.png", {-1, 5}},
      {"fence_pole_right", {23, 8}},
      {"proj_close_left2", {-17, 3}},
      {"combat/tiles_grass/acid_3.png", {-28, 1}},
      {"combat/tiles_grass/supervolcano_M.png", {-28, -58}},
      {"combat/tiles_grass/supervolcano_R.png", {0, -37}},
      {"turnbar_circle1", {-23, 4}},
      {"turnbar_circle2", {-23, 15}},
      {"combat/turn_icon_2.png", {-5, -11}},
      {"deployment_icon", {0, 20}},
      {"ui/strategy/warning_reactoravailable.png", {0, 0}},
      {"combat/icons/icon_healthbar_shadow.png", {-15, -12}},
      {"population_popup", {0, -12}},
      {"xp_start", {-12, -12}},
      {"xp_rand", {20, 20}},
  };
  // Read raw, so an absent key shows up in the failure as nil instead of as the marker.
  for (const Case& c : cases) expect_offset(c.key, c.offset);
  // The gap is a number held in Values, not in Location, so it needs the other lookup.
  EXPECT_EQ(call("GetValue", {Value("xp_gap")}), Value(15));
}

TEST_F(ImagesTest, KeysOutsideTheFamiliesAreAbsent) {
  // Near misses of names that do exist: "building_4_3" has an offset but "building_4_4" has none,
  // and "combat/melee_1.png" and "combat/melee_7.png" exist without a "combat/melee_4.png". A fill
  // whose loops run one step too far would be caught here.
  const char* absent[] = {
      "combat/artillery_icon_up_0.png",  // the icons are named without ".png"
      "combat/artillery_icon_up_4",
      "combat/melee_4.png",
      "combat/tiles_moon/water.png",
      "combat/tiles_grass/forest_1.png",
      "combat/structures/str_power1_damaged.png",
      "combat/structures/str_power2_on.png",
      "effects/laser3_U.png",
      "combat/icons/damage_0.png",
      "building_4_4",
      "building_5_0",
  };
  for (const char* key : absent) EXPECT_EQ(call("GetImageLoc", {Value(key)}), Value(kMarker)) << key;
  // The counterpart of the first absent key: the same name without the extension is found.
  EXPECT_NE(call("GetImageLoc", {Value("combat/artillery_icon_up_0")}), Value(kMarker));
}

TEST_F(ImagesTest, EveryTerrainImageOfTheSixTilesetsHasAnOffset) {
  const char* sets[] = {"tiles_grass", "tiles_volcano", "tiles_acid", "tiles_lava", "tiles_sand", "tiles_snow"};
  // 24 names for each of six sets, 144 keys in all. Only their presence is checked here; sample
  // values are in BoardArtFamilies.
  const char* names[] = {"ice", "ice_1", "ice_1_crack", "ice_2", "ice_2_crack", "water", "water_0", "water_1",
                         "water_2", "water_3", "sand_0", "sand_1", "sand_0_front", "sand_1_front",
                         "building_1_tile", "building_2_tile", "building_3_tile", "mountain", "mountain_0",
                         "mountain_0_broken", "mountain_1", "mountain_2", "forest_0", "forest_0_front"};
  for (const char* set : sets)
    for (const char* name : names) {
      std::string key = std::string("combat/") + set + "/" + name + ".png";
      EXPECT_NE(call("GetImageLoc", {Value(key)}), Value(kMarker)) << key;
    }
}

TEST_F(ImagesTest, BothSidesOfAShieldShareTheirOffset) {
  for (const char* shield : {"shield", "shield2", "shieldtrain", "shielddam", "shieldhq"}) {
    std::string front = std::string("combat/") + shield + "_front.png", back = std::string("combat/") + shield + "_back.png";
    // Needed because two absent keys would both give the marker, and the comparison below would
    // then pass with no entry at all.
    EXPECT_FALSE(loc(front).is_nil()) << shield;
    EXPECT_EQ(call("GetImageLoc", {Value(front)}), call("GetImageLoc", {Value(back)})) << shield;
  }
}

TEST_F(ImagesTest, TheEditionsOffsets) {
  struct Case {
    const char* key;
    Point offset;
  };
  const Case cases[] = {
      {"varnel/combat/spike_front.png", {-26, -3}},
      {"varnel/combat/icons/icon_timebonus_glow.png", {0, 8}},
      {"varnel/combat/groundcrack.png", {-26, 2}},
      {"varnel/combat/tile_icon/tile_terratide.png", {-27, 2}},
      {"varnel/combat/healtile_on.png", {-27, 2}},
      {"combat/icons/icon_mind_glow.png", {-16, 7}},
      {"combat/icons/icon_mind_off_glow.png", {-17, 7}},
      {"varnel/combat/icons/icon_teleport_glow.png", {-13, 8}},
      {"combat/icons/icon_swap_off_glow.png", {-13, 17}},
      {"combat/icons/icon_water_off.png", {-12, 12}},
      {"varnel/combat/throw_3.png", {-13, 6}},
      {"varnel/combat/throw_0_off.png", {-13, 6}},
      {"combat/icons/icon_guard_glow.png", {-12, 8}},
      {"varnel/combat/icons/icon_x_glow.png", {-14, 8}},
  };
  for (const Case& c : cases) expect_offset(c.key, c.offset);
  int edition = 0;
  registry("Location").each([&](const Value& key, const Value&) {
    std::string_view k = key.text();
    if (k.starts_with("varnel/")) ++edition;
  });
  // An exact count: adding or removing a key under "varnel/" means changing this number too.
  EXPECT_EQ(edition, 25);  // and six base-game paths the edition's marks use
}

// Content hands these to the host as tile marks, icons and item images.
TEST_F(ImagesTest, EveryMarkThatContentUsesHasAnOffset) {
  const char* marks[] = {
      "combat/mine.png", "combat/freeze_mine.png", "combat/pod/crashed_pod.png", "combat/arrow_hit.png",
      "combat/icons/icon_mine_glow.png", "combat/icons/icon_frozenmine_glow.png", "combat/icons/icon_guard_glow.png",
      "combat/icons/icon_mind_glow.png", "combat/icons/icon_mind_off_glow.png", "combat/icons/icon_water.png",
      "combat/icons/icon_water_off.png", "combat/tile_icon/tile_airstrike.png", "combat/tile_icon/tile_crack.png",
      "combat/tile_icon/tile_fireball.png", "combat/tile_icon/tile_hightide.png", "combat/tile_icon/tile_lava.png",
      "combat/tile_icon/tile_lightning.png", "combat/tile_icon/tile_rock.png", "combat/tile_icon/tile_snowstorm.png",
      "combat/tile_icon/tile_tentacle.png", "varnel/combat/healtile_on.png", "varnel/combat/healtile_off.png",
      "varnel/combat/icons/icon_teleport_glow.png", "varnel/combat/icons/icon_throwblocked_glow.png",
      "varnel/combat/icons/icon_x_glow.png",
  };
  // GetImageLoc logs nothing for an absent image, so a mark without an entry would otherwise go
  // unnoticed. This list must grow when content starts to use another mark.
  for (const char* mark : marks) EXPECT_NE(call("GetImageLoc", {Value(mark)}), Value(kMarker)) << mark;
}

TEST_F(ImagesTest, FillingAgainRewritesItsOwnEntriesOnly) {
  Table& location = registry("Location");
  // This entry and "xp_dist" belong to the fill. Both get wrong values first, so finding the right
  // ones afterwards proves that the fill wrote them again.
  location.set("combat/mine.png", Value(Point(1, 1)));
  registry("Values").set("xp_dist", Value(99));
  call("GetImageLoc", {Value("combat/never_drawn.png")});
  // Two entries that the fill must leave alone, remembered before it runs. The assertions make
  // sure they exist, since nil before and nil after would also be equal.
  const Value island = location.rawget(Value("strategy/island1x_2.png"));
  const Value edition = location.rawget(Value("varnel/combat/groundcrack.png"));
  ASSERT_FALSE(island.is_nil());
  ASSERT_FALSE(edition.is_nil());

  call("InitializeImageList");
  // The table was fetched before the fill, so this passes only if the fill writes into the
  // existing table instead of setting up a new one.
  EXPECT_EQ(location.rawget(Value("combat/mine.png")), Value(Point(-14, -4)));
  EXPECT_EQ(call("GetValue", {Value("xp_dist")}), Value(20));
  EXPECT_EQ(location.rawget(Value("strategy/island1x_2.png")), island);
  EXPECT_EQ(location.rawget(Value("varnel/combat/groundcrack.png")), edition);
  // The record of keys asked for outlives a second fill, and so do the colors, which are checked
  // next.
  EXPECT_TRUE(asked("combat/never_drawn.png"));
  EXPECT_FALSE(registry("Colors").rawget(Value("region_dark")).is_nil());
}

// One value under two keys would let a write through one lookup reach the
// other: every key holds a value of its own.
TEST_F(ImagesTest, NoTwoKeysShareAValue) {
  for (const char* name : {"Location", "Buttons", "Texts", "Boxes", "Lines", "Values", "Colors"}) {
    // Maps the address of each held object or table to the first key found with it. It starts
    // empty for each registry, so sharing between two registries is not looked for.
    std::map<const void*, std::string> owner;
    registry(name).each([&](const Value& key, const Value& v) {
      const void* held = v.object() ? static_cast<const void*>(v.object()) : static_cast<const void*>(v.table());
      if (!held) return;  // numbers and whole points are held inline
      // emplace leaves an existing entry as it is, so on a repeat `at` points to the first key and
      // the message can name both.
      auto [at, fresh] = owner.emplace(held, key.to_string());
      EXPECT_TRUE(fresh) << name << ": " << key.to_string() << " shares its value with " << at->second;
    });
  }
  // Writing through one result leaves a key of the same box untouched.
  Value a = call("GetBox", {Value("ui_box")});
  ASSERT_TRUE(a.as<host::Rect2D>());
  const double before = call("GetBox", {Value("deploy_remaining")}).as<host::Rect2D>()->x;
  // The result is the stored object, so this changes the registry entry itself, as the last check
  // of the test confirms.
  a.as<host::Rect2D>()->x += 1000;
  EXPECT_EQ(call("GetBox", {Value("deploy_remaining")}).as<host::Rect2D>()->x, before);
  EXPECT_EQ(call("GetBox", {Value("ui_box")}), a);  // the stored value itself
}

// The tip placement reads the battle screen's entries directly once the
// image module has loaded; its reads mark nothing.
TEST_F(ImagesTest, TipPlacementFindsEveryEntryItReads) {
  const char* tips[] = {"Tutorial_CombatPower", "Tutorial_CombatComplete", "Tutorial_CombatBonus",
                        "Tutorial_CombatUndo", "Tutorial_CombatWeapon", "Tutorial_CombatEnd",
                        "Tutorial_CombatGameover", "Tutorial_Cores", "Tutorial_Environment"};
  for (bool phone : {false, true}) {
    host_->settings.phone_ui = phone;  // the phone reads "ui_box" too
    for (const char* tip : tips) {
      w_.clear_log();
      // The point (-1, -1) stands for a tip that got no place.
      EXPECT_NE(call("GetTipLocation", {Value(tip)}), Value(Point(-1, -1))) << tip;
      EXPECT_TRUE(w_.log_lines().empty()) << tip << (w_.log_lines().empty() ? "" : ": " + w_.log_lines()[0]);
    }
  }
  // The record is never replaced in this test, so this covers both passes and all tips. Reading an
  // entry through GetBox or GetTextData instead would leave a mark and fail here.
  EXPECT_TRUE(registry("RetrievedThings").empty_own());
}

}  // namespace
}  // namespace rules
