// The animation registry as the host reads it: entries through their getters,
// every name content hands over, every pawn type's unit family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/constants.h"
#include "scripts/animations.h"
#include "tests/scripts/full_load_fixture.h"

namespace rules {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using testing::shown;

// Looks at the loaded ANIMS table in two ways. field calls the entry's getter and so sees values
// inherited from a base, while entry hands out the table itself for tests about what a row holds
// or derives from.
class AnimationsTest : public testing::FullLoadTest {
 protected:
  Table* anims() { return w_.global_table("ANIMS"); }
  // Null when the registry or the name is missing, or when the value is no table, as with the
  // colour count and the layer numbers kept beside the entries.
  Table* entry(const std::string& name) { return anims() ? anims()->get(name).table() : nullptr; }
  Value field(const std::string& name, const char* f) {
    Table* e = entry(name);
    // A missing entry gives nil, so the comparison fails with the entry's name instead of a crash.
    return e ? w_.method(Value(e), "Get" + std::string(f), {}) : Value();
  }
  double total(const Value& lengths) {
    double sum = 0;
    for (const Value& v : lengths.table()->list()) sum += v.number();
    return sum;
  }
};

TEST_F(AnimationsTest, EntriesResolveThroughTheirBases) {
  struct Case {
    const char* entry;
    const char* field;
    Value expected;
  };
  const double sky = host::LAYER_SKY, back = host::LAYER_BACK, front = host::LAYER_FRONT;
  const Case cases[] = {
      {"Shadow_Falling", "NumFrames", 6},     {"Shadow_Falling", "Time", 1.0},
      {"Shadow_Falling", "Loop", false},      {"Shadow_Falling", "Layer", sky},
      {"Shadow_Falling", "PosX", 0},          {"Shadow_Falling", "PosY", 0},
      {"Pilot_TimeTravelDamaged", "NumFrames", 10}, {"Pilot_TimeTravelDamaged", "Time", 0.08},
      {"Pilot_TimeTravelDamaged", "Loop", false},
      {"Pilot_TimeTravelDamaged", "Image", "effects/timetravel_portrait2.png"},
      {"FireForest_cb", "NumFrames", 4},      {"FireForest_cb", "Time", 0.19},
      {"FireForest_cb", "Loop", true},        {"FireForest_cb", "PosX", -31},
      {"FireForest_cb", "PosY", -6},          {"FireForest_cb", "Image", "combat/fire_forest_strip4_cb.png"},
      {"PsionAttack_Front", "Layer", front},  {"PsionAttack_Front", "NumFrames", 9},
      {"PsionAttack_Front", "PosX", -23},     {"PsionAttack_Back", "Layer", back},
      {"Tentacle_Grab_Front", "PosX", -29},   {"Tentacle_Grab_Front", "Layer", front},
      {"Waterfall_D", "Image", "combat/tiles_grass/waterfall_U.png"}, {"Waterfall_R", "NumFrames", 3},
      {"Selected_Up", "Image", "gamepad/selectedtile_back_right.png"},
      {"Selected_Left", "Image", "gamepad/selectedtile_back_left.png"},
      {"Shield_Death2", "PosY", -15},         {"Shield_Death", "PosX", -23},
      {"Victory_4", "Loop", false},           {"Victory_4", "NumFrames", 5},
      {"Pilot_Look", "Sound", ""},
      // The edition's egg breaks through the rock's entry.
      {"debris1d", "NumFrames", 8},           {"debris1d", "Layer", front},
      {"debris1a", "PosX", -15},              {"debris1a", "Loop", true},
      {"MechTinyheadw", "PosY", 4},           {"MechRocketcraba", "NumFrames", 4},
      {"trainarmored_damagedd", "NumFrames", 12}, {"trainarmored_damagedd", "PosX", -51},
      {"LightningBolt_Animated2", "NumFrames", 8},
      // The grenades' lettered pushes play the numbered ones.
      {"airpush_U", "Image", "effects/airpush_0.png"}, {"airpush_L", "Image", "effects/airpush_3.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(field(c.entry, c.field)), shown(c.expected)) << c.entry << "." << c.field;
  // Compares the base tables themselves. The values above would look the same if a row had been
  // copied instead of derived.
  EXPECT_EQ(entry("debris1d")->base(), entry("rock1"));
  EXPECT_EQ(entry("FireForest_cb")->base(), entry("FireForest"));
}

// The gamepad cursor's directions are rows of their own on the class, not
// images laid over the back corner's row.
TEST_F(AnimationsTest, GamepadCursorDirectionsAreRowsOfTheirOwn) {
  const std::pair<const char*, const char*> rows[] = {
      {"Selected_Back", "gamepad/selectedtile_back.png"},
      {"Selected_Front", "gamepad/selectedtile_front.png"},
      {"Selected_Left", "gamepad/selectedtile_back_left.png"},
      {"Selected_Up", "gamepad/selectedtile_back_right.png"},
      {"Selected_Down", "gamepad/selectedtile_front_left.png"},
      {"Selected_Right", "gamepad/selectedtile_front_right.png"},
  };
  for (const auto& [name, image] : rows) {
    Table* e = entry(name);
    ASSERT_NE(e, nullptr) << name;
    // The base must be the class itself. Deriving from Selected_Back would give the same values
    // through the getters.
    EXPECT_EQ(e->base(), anims()->get("Animation").table()) << name;
    // rawget does not climb to the base, so each value has to be written in the row, even where
    // all six rows share it.
    EXPECT_EQ(shown(e->rawget(Value("Image"))), shown(Value(image))) << name;
    EXPECT_EQ(shown(e->rawget(Value("NumFrames"))), shown(Value(7))) << name;
    EXPECT_EQ(shown(e->rawget(Value("Time"))), shown(Value(0.1))) << name;
    EXPECT_EQ(shown(e->rawget(Value("Loop"))), shown(Value(true))) << name;
    EXPECT_EQ(shown(e->rawget(Value("PosX"))), shown(Value(-29))) << name;
    EXPECT_EQ(shown(e->rawget(Value("PosY"))), shown(Value(-6))) << name;
  }
}

TEST_F(AnimationsTest, StepsAreReadFromTheEntryItself) {
  Table* look = entry("Pilot_Look");
  ASSERT_NE(look, nullptr);
  // Frames and Lengths have no getters, so they are read from the table directly, unlike the
  // fields in the tests above.
  EXPECT_FALSE(w_.has_method(Value(look), core::Str::intern("GetFrames")));
  EXPECT_FALSE(w_.has_method(Value(look), core::Str::intern("GetLengths")));
  std::vector<double> frames;
  for (const Value& v : look->get("Frames").table()->list()) frames.push_back(v.number());
  // Steps may repeat a frame: the look returns to frame 0 between the two others.
  EXPECT_EQ(frames, (std::vector<double>{0, 2, 0, 1, 0}));
  EXPECT_EQ(look->get("Image"), entry("Pilot_Grimace")->get("Image"));

  Value tt = entry("Mech_TimeTravel")->get("Lengths");
  ASSERT_NE(tt.table(), nullptr);
  // The first of 19 steps holds for 3.06 and the whole lasts 4.5, which leaves 1.44 for the other
  // 18, or 0.08 each on average.
  EXPECT_EQ(tt.table()->length(), 19);
  EXPECT_NEAR(tt.table()->get(1).number(), 3.06, 1e-9);
  // Summing 19 doubles need not give exactly 4.5, hence the tolerance.
  EXPECT_NEAR(total(tt), 4.5, 1e-9);
}

TEST_F(AnimationsTest, RegistryHoldsTheClassColorsAndLayers) {
  EXPECT_EQ(anims()->get("Animation").table(), entry("SingleImage")->base());
  // The colour count is stored in the registry and also returned by a global function, and the two
  // must agree.
  EXPECT_EQ(anims()->get("MechColors"), w_.call(w_.global("GetColorCount"), {}));
  EXPECT_EQ(anims()->get("LAYER_LESS_BACK"), Value(host::LAYER_LESS_BACK));
  EXPECT_EQ(anims()->get("LAYER_FLOOR"), Value(host::LAYER_FLOOR));
  // Case matters: both are entries of their own.
  EXPECT_NE(entry("Splash"), nullptr);
  EXPECT_NE(entry("splash"), entry("Splash"));
}

TEST_F(AnimationsTest, EveryEntryChainsUpToTheClass) {
  Table* cls = anims()->get("Animation").table();
  int entries = 0;
  anims()->each([&](const Value& key, const Value& v) {
    Table* t = v.table();
    // Skips the plain numbers kept in the registry and the class itself, which has no chain to
    // check.
    if (!t || t == cls) return;
    ++entries;
    const Table* at = t;
    // The limit ends the walk if bases ever form a ring. A chain that stops short of the class
    // leaves null here, and the comparison fails.
    int depth = 0;
    while (at && at != cls && depth < 16) at = at->base(), ++depth;
    EXPECT_EQ(at, cls) << key.to_string();
    EXPECT_TRUE(field(std::string(key.text()), "Image").is_text()) << key.to_string();
  });
  // With an empty registry the loop would check nothing and the test would pass, so at least one
  // entry is required.
  EXPECT_GT(entries, 0);
  EXPECT_FALSE(logged("animations:"));
}

TEST_F(AnimationsTest, EveryPawnTypesImageHasTheStatesItNeeds) {
  Table* pawn = w_.global_table("Pawn");
  ASSERT_NE(pawn, nullptr);
  // Gaps are collected and reported together, so one run shows every missing entry with the pawn
  // type that needs it.
  std::vector<std::string> missing;
  w_.globals().each([&](const Value& key, const Value& v) {
    Table* t = v.table();
    if (!t || t == pawn) return;
    // A pawn type is any global table whose chain of bases reaches Pawn. Other globals run out of
    // bases and are passed over.
    const Table* at = t;
    while (at && at != pawn) at = at->base();
    if (!at) return;
    // get follows the bases, so a type that inherits its image is checked under its own name too.
    Value image = t->get("Image");
    if (!image.is_text()) return;
    std::string b(image.text());
    // The image name is the stem of the whole family. A player type with the image MechTinyhead
    // would need that entry plus MechTinyheada, MechTinyheadw, MechTinyhead_broken,
    // MechTinyheadw_broken and MechTinyhead_ns.
    std::vector<std::string> need{b};
    if (t->get("DefaultTeam") == Value(host::TEAM_PLAYER) && b.rfind("Mech", 0) == 0)
      for (const char* s : {"a", "w", "_broken", "w_broken", "_ns"}) need.push_back(b + s);
    // Enemies need a death animation, the stem plus "d", unless the type is Minor.
    if (t->get("DefaultTeam") == Value(host::TEAM_ENEMY) && !t->get("Minor").truthy()) need.push_back(b + "d");
    for (const std::string& n : need)
      if (!entry(n)) missing.push_back(key.to_string() + ": " + n);
  });
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(AnimationsTest, EveryEffectNameContentPassesResolves) {
  std::vector<std::string> names = {"Arachnoide", "ExplIce1", "explo_fire1", "ExploAcid1", "ExploAir1", "ExploAir2",
                                    "ExploArt1", "ExploArt2", "ExploArt3", "ExploArtCrab2", "explodrill",
                                    "ExploFirefly1", "ExploFirefly2", "ExploFireflyB", "ExploRaining1",
                                    "ExploRaining2", "ExploRainingB", "ExploRepulse1", "ExploRepulse2",
                                    "ExploRepulse3", "ExploRepulseSmall", "ExploRepulseSmall2", "HealingTile",
                                    "Lightning_Hit", "LightningBolt_Animated", "LightningBolt_Animated2",
                                    "missile_flying", "PulseBlast", "rock1d", "Splash", "splash", "SwipeClaw2",
                                    "tentacles", "LightningBolt0", "LightningBolt1"};
  for (const char* p : {"piston_u", "piston_r", "piston_d", "piston_l"}) names.push_back(std::string(p) + "_push");
  // Each prefix is needed in all four directions, with the direction number as its suffix:
  // airpush_0 to airpush_3.
  for (const char* prefix : {"airpush_", "Conveyor_", "explohornet_", "explomosquito_", "exploout0_", "exploout1_",
                             "exploout2_", "explopunch1_", "explopush1_", "explopush2_", "explorocker_",
                             "explosmash_", "explostarfish_", "explosword_", "Lightning_Attack_"})
    for (int d = 0; d < 4; ++d) names.push_back(prefix + std::to_string(d));
  // Only directions 0 and 2 are asked for here, so this prefix stays out of the loop above.
  names.push_back("windpush_0");
  names.push_back("windpush_2");
  // The first number runs from 1 and the direction from 0, so the names go from flamethrower1_0 to
  // flamethrower4_3, sixteen in all.
  for (int n = 1; n <= 4; ++n)
    for (int d = 0; d < 4; ++d) names.push_back("flamethrower" + std::to_string(n) + "_" + std::to_string(d));
  for (int n = 1; n <= 3; ++n)
    for (int d = 0; d < 4; ++d) names.push_back("explospear" + std::to_string(n) + "_" + std::to_string(d));
  for (int n = 1; n <= 5; ++n) names.push_back("laser2_hit_a" + std::to_string(n));
  for (const std::string& n : names) EXPECT_NE(entry(n), nullptr) << n;
}

TEST(AnimationBuilder, AnEntryWithoutItsTemplateIsLoggedAndSkipped) {
  auto world = host::standin::make_world();
  core::World& w = *world;
  w.set_echo(false);
  // A small registry with just the class in it, whose NumFrames of 1 differs from every row below,
  // so it shows where a value came from.
  TableRef anims(new Table{{"Animation", Value(TableRef(new Table{{"NumFrames", 1}}))}});
  const AnimRow rows[] = {
      {"Later", "NotYet", {{"NumFrames", 3}}},
      {"First", "Animation", {{"NumFrames", 2}}},
      {"Second", "First", {}},
  };
  // Rows are added in order, and a template must already be there when its row comes up. Second
  // can build on First because First precedes it. Later is skipped, and the rows after it are
  // still added.
  add_anims(w, *anims, rows);
  EXPECT_TRUE(anims->get("Later").is_nil());
  // Second sets nothing itself: the 2 comes from First, where the class would have given 1.
  EXPECT_EQ(anims->get("Second").table()->get("NumFrames"), Value(2));
  ASSERT_FALSE(w.log_lines().empty());
  EXPECT_NE(w.log_lines().front().find("Later derives from NotYet"), std::string::npos);
}

}  // namespace
}  // namespace rules
