// Emitter presets, mech palettes, text styles, population barks and the
// edition's merged rows, read as the host reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/constants.h"
#include "host/skill_effect.h"
#include "host/standin/effect_player.h"
#include "host/standin/world.h"
#include "host/standin/game.h"
#include "host/ui_values.h"
#include "scripts/fonts.h"
#include "scripts/text.h"
#include "scripts/text_tables.h"
#include "tests/scripts/full_load_fixture.h"

namespace rules {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using testing::list_texts;
using testing::shown;

// The fixture keeps two ways of reading apart: hooks and getters are called through the world,
// while record() hands out the stored table itself. A test picks the second where a field has no
// getter, or where the point is what the table holds.
class PresentationTest : public testing::FullLoadTest {
 protected:
  // The hook is looked up by its global name at each call, so a test may change the globals
  // between two calls and the next one sees the change. Arguments arrive in list order, and
  // without a list the hook gets none.
  Value call(const char* hook, std::initializer_list<Value> args = {}) { return w_.call(w_.global(hook), args); }
  // A preset field as the host reads it: a default through its getter.
  Value emitter(const char* preset, const char* field) { return get(preset, field); }
};

// --- emitters ---------------------------------------------------------------

TEST_F(PresentationTest, EmitterPresetsResolveThroughTheirBases) {
  // The expected side is a Value so that one list can mix booleans, whole numbers and fractions.
  struct Case {
    const char* preset;
    const char* field;
    Value expected;
  };
  const double front = host::LAYER_FRONT, back = host::LAYER_BACK;
  // The rows are chosen so that a wrong base shows up as a wrong number. Lightning's layer, for
  // example, must be the back one that Crack_Start sets; a Lightning that took its fields from
  // Burst directly would come out in front.
  const Case cases[] = {
      // Boost2 repeats Repair's own values but derives from Emitter.
      {"Emitter_Boost2", "random_rot", false},
      {"Emitter_Boost2", "angle", -90},
      {"Emitter_Boost2", "lifespan", 1.2},
      {"Emitter_Boost2", "layer", front},
      {"Emitter_Repair", "random_rot", true},
      // Crack_Start overrides Burst's front layer.
      {"Emitter_Crack_Start", "speed", 2},
      {"Emitter_Crack_Start", "birth_rate", 1},
      {"Emitter_Crack_Start", "timer", -1},
      {"Emitter_Crack_Start", "layer", back},
      // Lightning inherits from Crack_Start.
      {"Emitter_Lightning", "gravity", true},
      {"Emitter_Lightning", "angle", 300},
      {"Emitter_Lightning", "angle_variance", 60},
      {"Emitter_Lightning", "max_particles", 50},
      {"Emitter_Lightning", "layer", back},
      {"Emitter_Lightning", "speed", 6},
      // Confuse1 through Burst_Heal and Burst.
      {"Emitter_Confuse1", "y", 20},
      {"Emitter_Confuse1", "angle", 270},
      {"Emitter_Confuse1", "layer", front},
      {"Emitter_Confuse1", "variance_x", 100},
      {"Emitter_Confuse1", "variance_y", 70},
      {"Emitter_Confuse2", "variance_x", 200},
      {"Emitter_Confuse2", "lifespan", 0.5},
      {"Emitter_Infected", "burst_count", 20},
      {"Emitter_Infected", "max_particles", 4},
      {"Emitter_Pod_Crashed", "image_count", 5},
      {"Emitter_Pod_Burst", "birth_rate", 0.9},
      // The burst family, snow apart.
      {"Emitter_Burst_tiles_sand", "variance_x", 30},
      {"Emitter_Burst_tiles_sand", "variance_y", 15},
      {"Emitter_Burst_tiles_acid", "angle_variance", 25},
      {"Emitter_Burst_tiles_grass", "burst_count", 40},
      {"Emitter_Burst_tiles_grass", "gravity", false},
      {"Emitter_Burst_tiles_snow", "gravity", true},
      {"Emitter_Burst_tiles_snow", "lifespan", 1},
      {"Emitter_Burst_tiles_snow", "max_alpha", 0.5},
      // The wind family.
      {"Emitter_Wind_2", "burst_count", 100},
      {"Emitter_Wind_2", "max_particles", 300},
      {"Emitter_Wind_3", "timer", 2},
      {"Emitter_Wind_1", "speed", 12},
      {"Emitter_Wind_1", "y", 0},
      {"Emitter_Wind_3", "y", 40},
      {"Emitter_Wind_3", "angle", 220},
      {"Emitter_Repair", "seed", 4},
      {"Emitter_Fire", "seed", 0},
  };
  // Both sides are turned to text by shown() before they are compared, so the rows need not match
  // the stored value's own type, and a failure names the preset and field at fault.
  for (const Case& c : cases)
    EXPECT_EQ(shown(emitter(c.preset, c.field)), shown(c.expected)) << c.preset << "." << c.field;
}

// The image and the fade-in are read straight from the record, so they must be present there as
// plain fields. Getmax_alpha is the counter-check: it shows that has_method does find a getter
// where there is one, so the two negative answers mean something.
TEST_F(PresentationTest, ImageAndFadeInHaveNoGetters) {
  Value preset(record("Emitter_Fire"));
  EXPECT_FALSE(w_.has_method(preset, core::Str::intern("Getimage")));
  EXPECT_FALSE(w_.has_method(preset, core::Str::intern("Getfade_in")));
  EXPECT_TRUE(w_.has_method(preset, core::Str::intern("Getmax_alpha")));
  EXPECT_EQ(record("Emitter_Fire")->get("fade_in"), Value(true));
  EXPECT_EQ(record("Emitter_Pod_Crashed")->get("image"), Value("ui/combat/pod_smoke"));
  // Inherited through the base chain.
  EXPECT_EQ(record("Emitter_FireOut")->get("image"), Value("combat/pod/pod_smoke.png"));
}

// The names are put together from parts in the way effects refer to them, and each must lead to a
// record with a text for its image. A new wind strength or tile set has to be added here by hand,
// because the list isn't read from the game's tables.
TEST_F(PresentationTest, EveryPresetNamedByEffectsExistsAndHasAnImage) {
  std::vector<std::string> names = {"Emitter_Crack_Start", "Emitter_Crack_Start2", "Emitter_Confuse1",
                                    "Emitter_Confuse2", "Emitter_Burst_Heal"};
  // Wind strengths count from 0, so this gives Emitter_Wind_0 to Emitter_Wind_3.
  for (int d = 0; d < 4; ++d) names.push_back("Emitter_Wind_" + std::to_string(d));
  for (const char* tiles : {"tiles_grass", "tiles_snow", "tiles_acid", "tiles_sand"}) {
    // Each tile set needs two presets, one with Burst in its name and one without: tiles_sand asks
    // for Emitter_Burst_tiles_sand and Emitter_tiles_sand.
    names.push_back(std::string("Emitter_Burst_") + tiles);
    names.push_back(std::string("Emitter_") + tiles);
  }
  for (const std::string& n : names) {
    Table* t = record(n);
    // This has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_TRUE(t) << n;
    EXPECT_TRUE(t->get("image").is_text()) << n;
  }
  // No preset for the lava and volcano tile sets.
  EXPECT_FALSE(record("Emitter_Burst_tiles_lava"));
  EXPECT_FALSE(record("Emitter_Burst_tiles_volcano"));
}

// Plays `fx` on a battle with a Scorpion at (4,4); the health it lost.
int health_lost_playing(core::World& w, const host::SkillEffect& fx) {
  host::standin::Battle battle(w);
  battle.begin();
  host::standin::Unit* vek = battle.add("Scorpion1", {4, 4});
  // A unit that could not be placed gives -1. No caller expects that number, so the failure can't
  // pass for an effect that did no damage.
  if (!vek) return -1;
  const int before = vek->GetHealth();
  host::standin::EffectPlayer(w, battle.board()).play(fx);
  // The loss is worked out before the battle is ended, while the unit still belongs to a running
  // battle.
  const int lost = before - vek->GetHealth();
  battle.end();
  return lost;
}

// Bursts and emitters played on the stand-in: a preset the map's tile set
// has is played, a name without a preset is logged and passed over, and the
// rest of the effect still plays.
TEST_F(PresentationTest, AnEmitterWithoutAPresetIsLoggedAndPassedOver) {
  // The order of the entries is the test. The burst without a preset comes before the damage, so a
  // player that gave up at the missing name would leave the Scorpion unhurt and the loss would be
  // 0 instead of 1.
  host::SkillEffect fx;
  // The $tile part is filled in from the map's tile set when the effect is played, so the name
  // written here is not itself a preset.
  fx.AddBurst({3, 3}, "Emitter_Burst_$tile", host::DIR_NONE);
  fx.AddEmitter({3, 3}, "Emitter_Wind_1");
  fx.AddBurst({3, 3}, "Emitter_Burst_tiles_lava", host::DIR_NONE);
  fx.AddDamage(host::SpaceDamage({4, 4}, 1));
  EXPECT_EQ(health_lost_playing(w_, fx), 1);
  EXPECT_FALSE(logged("Emitter_Burst_tiles_grass"));
  EXPECT_FALSE(logged("Emitter_Wind_1"));
  EXPECT_TRUE(logged("no emitter preset Emitter_Burst_tiles_lava on this map, passed over"));
}

// Animations the same way: a registry name plays, an unknown one is logged
// (in an entry or an animation event) and the rest of the effect plays.
TEST_F(PresentationTest, AnAnimationTheRegistryLacksIsLoggedAndPassedOver) {
  host::SkillEffect fx;
  host::SpaceDamage known({4, 4}, 1);
  known.sAnimation = "SwipeClaw2";
  fx.AddDamage(known);
  // This entry does no damage and lies on another tile than the Scorpion, so the loss of 1 can
  // come only from the entry with the known animation.
  host::SpaceDamage unknown({3, 3}, 0);
  unknown.sAnimation = "NoSuchSwipe";
  fx.AddDamage(unknown);
  // The missing name is tried a second time as an event of its own, because an animation can reach
  // the player either as part of a damage entry or through AddAnimation. Each way must write its
  // own log line.
  fx.AddAnimation({3, 3}, "NoSuchBlast");
  EXPECT_EQ(health_lost_playing(w_, fx), 1);
  EXPECT_FALSE(logged("no animation SwipeClaw2"));
  EXPECT_TRUE(logged("no animation NoSuchSwipe, passed over"));
  EXPECT_TRUE(logged("no animation NoSuchBlast, passed over"));
}

// --- palettes ------------------------------------------------------------------

TEST_F(PresentationTest, PalettesByNumberFromOne) {
  EXPECT_EQ(call("GetColorCount"), Value(14));
  EXPECT_EQ(call("GetColorModeCount"), Value(0));
  EXPECT_EQ(call("IsColorMapTest"), Value(false));
  // Gives one slot of a palette as "r,g,b", with each channel cut to a whole number. It answers
  // "none" when the hook returns no table or the slot holds something other than a colour, so a
  // missing slot fails as a readable mismatch and not as a crash.
  auto slot = [&](int palette, int s) {
    Value map = call("GetColorMap", {Value(palette)});
    auto* c = map.table() ? dynamic_cast<host::GL_Color*>(map.table()->get(s).object()) : nullptr;
    return c ? std::to_string(int(c->r)) + "," + std::to_string(int(c->g)) + "," + std::to_string(int(c->b))
             : std::string("none");
  };
  // First and last slots of the first and last palettes are checked, which catches numbering that
  // is off by one at either end.
  EXPECT_EQ(slot(1, 1), "221,141,140");
  EXPECT_EQ(slot(1, 8), "134,146,120");
  EXPECT_EQ(slot(14, 1), "86,217,255");
  EXPECT_EQ(slot(14, 8), "158,166,175");
  EXPECT_EQ(slot(9, 8), "215,255,210");
  // The refused numbers are the neighbours of the range 1 to 14, a fraction, a number written as
  // text, and nil. The text "1" is not converted, though it would name a palette. The answer is
  // nil in each case, and the log must stay empty as well.
  for (Value bad : {Value(0), Value(15), Value(1.5), Value("1"), Value()})
    EXPECT_TRUE(call("GetColorMap", {bad}).is_nil()) << bad.to_string();
  EXPECT_TRUE(w_.log_lines().empty());
}

TEST_F(PresentationTest, PaletteSlotsRunLightToDarkThenDarkToLight) {
  for (int p = 1; p <= 14; ++p) {
    // The Value stays in a named local for the whole round because map and the sum lambda work
    // through a raw pointer taken from it.
    const Value held = call("GetColorMap", {Value(p)});
    Table* map = held.table();
    ASSERT_TRUE(map);
    // Eight slots are required before the loops below, which read as far as slot 8 and use the
    // colour without a null check.
    ASSERT_EQ(map->length(), 8);
    // Brightness is taken as the plain sum of the three channels. Palette 1, slot 8 is 134,146,120
    // and so counts as 400.
    auto sum = [&](int s) {
      auto* c = dynamic_cast<host::GL_Color*>(map->get(s).object());
      return c->r + c->g + c->b;
    };
    // Each slot is compared with the one before it, so this run covers slots 2 to 5, each darker
    // than the last. The next loop covers 6 to 8, each lighter. The steps from 1 to 2 and from 5
    // to 6 are left open, and a palette may go either way there.
    for (int s = 3; s <= 5; ++s) EXPECT_LT(sum(s), sum(s - 1)) << p << " slot " << s;
    for (int s = 7; s <= 8; ++s) EXPECT_GT(sum(s), sum(s - 1)) << p << " slot " << s;
  }
}

// --- fonts ---------------------------------------------------------------------

TEST_F(PresentationTest, FontStylesByModeAndFamily) {
  // Mode and extended are Values, not an int and a bool, so that the rows can also pass nil and
  // numbers as a script might.
  struct Case {
    const char* style;
    Value mode;
    Value extended;
    const char* font;
    int size;
  };
  const Value large(host::FONT_MODE_LARGE), phone(host::FONT_MODE_PHONE), normal(0), odd(7);
  // The extended flag chooses the font family and the mode chooses the sizes: Objectives on a
  // phone is NunitoSans at 17, but Roboto at 15 when extended. The flag goes by truthiness, so nil
  // counts as false and the number 1 as true.
  const Case cases[] = {
      {"Objectives", phone, true, "fonts/Roboto-Regular.ttf", 15},
      {"Objectives", phone, false, "fonts/NunitoSans_Regular.ttf", 17},
      {"Objectives", large, true, "fonts/Roboto-Regular.ttf", 15},
      {"Objectives", normal, Value(), "fonts/NunitoSans_Regular.ttf", 12},
      {"VekSpawning", normal, false, "fonts/NunitoSans_Bold.ttf", 11},
      {"VekSpawning", large, false, "fonts/NunitoSans_Bold.ttf", 11},
      {"VekSpawning", phone, false, "fonts/NunitoSans_Bold.ttf", 11},
      {"VekSpawning", normal, true, "fonts/Roboto-Bold.ttf", 11},
      {"VekSpawning", large, true, "fonts/Roboto-Bold.ttf", 11},
      {"VekSpawning", phone, true, "fonts/Roboto-Bold.ttf", 11},
      {"TooltipTitle", phone, Value(1), "fonts/Roboto-Bold.ttf", 19},
      {"PilotBarks", large, false, "fonts/NunitoSans_Regular.ttf", 17},
      // A mode that is neither large nor phone reads the normal records.
      {"TooltipText", odd, false, "fonts/NunitoSans_Regular.ttf", 12},
      {"TooltipText", Value(), true, "fonts/Roboto-Regular.ttf", 12},
      {"HangarConfirm", phone, true, "fonts/Roboto-Regular.ttf", 14},
      {"", normal, false, "classic", 0},
      {"", phone, true, "classic", 0},
      {"NoSuchStyle", large, false, "classic", 0},
  };
  for (const Case& c : cases) {
    const Value got = call("GetFontStyle", {Value(c.style), c.mode, c.extended});
    // Even an unknown or empty style must give a StyleInfo, with the font "classic" and size 0. A
    // nil answer, or an object of another type, makes the cast null and ends the test here.
    auto* info = dynamic_cast<StyleInfo*>(got.object());
    ASSERT_TRUE(info) << c.style;
    EXPECT_EQ(info->font, c.font) << c.style << " " << c.mode.to_string() << " " << c.extended.to_string();
    EXPECT_EQ(info->size, c.size) << c.style << " " << c.mode.to_string() << " " << c.extended.to_string();
  }
  // Falling back to the classic font is silent, so the rows with unknown styles must not have
  // logged anything either.
  EXPECT_TRUE(w_.log_lines().empty());
}

TEST_F(PresentationTest, EveryStyleRecordHoldsTheSameStyles) {
  // Two families times three modes make the six records. A style can be asked for in each
  // combination, so one that is added to a single record has to be added to the other five.
  const char* records[] = {"FontStyles",          "FontStyles_Large",          "FontStyles_Phone",
                           "Extended_FontStyles", "Extended_FontStyles_Large", "Extended_FontStyles_Phone"};
  for (const char* r : records) {
    ASSERT_TRUE(record(r)) << r;
    // The comparison is by number of entries. Adding a style means raising this 23 along with the
    // records.
    EXPECT_EQ(record(r)->own_count(), 23u) << r;
  }
}

// --- population barks ------------------------------------------------------------

class PopulationTest : public PresentationTest {
 protected:
  // Sets up the running game that the population hook reads. The corporation's name goes through a
  // text id, Corp_Grass_Bark, which resolves to "Archive", while the squad's name is used as it
  // stands.
  PopulationTest() {
    game_ = core::make<host::standin::Game>();
    // The squad name contains a tag on purpose. If the tags were replaced one after the other,
    // squad first, this "#corp" would be filled in too.
    game_->squad = "Rift #corp Walkers";
    game_->corp.bark_name = "Corp_Grass_Bark";
    host_->localized["Corp_Grass_Bark"] = "Archive";
    // The hook finds the game through this global, so a test can take the game away by setting it
    // to nil.
    w_.set_global(std::string_view("Game"), Value(game_));
  }
  void bark(const std::string& id, const std::string& text) { host_->localized[id] = text; }
  // The form of the answer depends on count: a count of 1 gives a single text, while 0 or a larger
  // number gives a table of texts.
  Value pop(const char* event, int count) { return call("GetPopulationTexts", {Value(event), Value(count)}); }
  core::Ref<host::standin::Game> game_;
};

TEST_F(PopulationTest, OneBarkWithBothTagsFilledInOnePass) {
  bark("Closing_3", "#squad saved us! Thank #corp!");
  host_->queue_int(2);  // the third number of 1..14
  // The squad's own "#corp" stays as the player wrote it.
  EXPECT_EQ(pop("Closing", 1), Value("Rift #corp Walkers saved us! Thank Archive!"));
  // The search is for the whole line, so the four blanks at its end are part of what is expected.
  EXPECT_NE(std::find(w_.log_lines().begin(), w_.log_lines().end(), "Adding voice id Closing_3    "),
            w_.log_lines().end());
}

TEST_F(PopulationTest, ManyBarksAreDistinctAndInDrawOrder) {
  for (int n = 1; n <= 7; ++n) bark("Closing_Bad_" + std::to_string(n), "bad " + std::to_string(n));
  // Asking for 20 when the event has seven numbers gives seven barks: the count is capped by the
  // pool, and a drawn number is not put back. Nothing is queued for these draws, so only the size
  // and the distinctness are checked, not the order.
  std::vector<std::string> got = list_texts(pop("Closing_Bad", 20));
  ASSERT_EQ(got.size(), 7u);
  std::set<std::string> distinct(got.begin(), got.end());
  EXPECT_EQ(distinct.size(), 7u);
  // Draw order: first from 1..7 index 0 gives 1, then from 2..7 index 5 gives 7.
  host_->queue_int(0);
  host_->queue_int(5);
  EXPECT_EQ(list_texts(pop("Closing_Bad", 2)), (std::vector<std::string>{"bad 1", "bad 7"}));
}

TEST_F(PopulationTest, EmptyAnswers) {
  // Closing has numbers 1 to 14, but only the first gets a text here, so the other thirteen stand
  // for draws that find nothing.
  bark("Closing_1", "yes");
  EXPECT_TRUE(pop("Closing", 0).is_table());
  EXPECT_EQ(list_texts(pop("Closing", 0)).size(), 0u);
  EXPECT_EQ(pop("NoSuchEvent", 1), Value(""));
  EXPECT_EQ(list_texts(pop("NoSuchEvent", 3)).size(), 0u);
  // Only some drawn ids have texts: fewer come back, with no second draw.
  host_->queue_int(1);  // 2: no text
  host_->queue_int(0);  // 1: "yes"
  // Index 1 takes number 2 out of the pool, and index 0 of the remainder is then 1. One of the two
  // has a text, so one bark comes back although two were asked for.
  EXPECT_EQ(list_texts(pop("Closing", 2)), (std::vector<std::string>{"yes"}));
  host_->queue_int(3);  // 4: no text
  EXPECT_EQ(pop("Closing", 1), Value(""));
  // No game running.
  w_.set_global(std::string_view("Game"), Value());
  // Closing_1 still has its text at this point, so the empty answer comes from the missing game.
  EXPECT_EQ(pop("Closing", 1), Value(""));
}

TEST_F(PopulationTest, OddsOfFiftyPassOnFiftyAndFailOnFiftyOne) {
  bark("Threatened_1", "Help!");
  // The first queued number is the odds roll and the second is the index of the bark. A roll of 50
  // still passes, so the limit itself is included.
  host_->queue_int(50);
  host_->queue_int(0);
  EXPECT_EQ(pop("Threatened", 1), Value("Help!"));
  host_->queue_int(51);
  // Index 0 would name Threatened_1, which has a text, so the empty answer can only come from the
  // failed roll.
  host_->queue_int(0);
  EXPECT_EQ(pop("Threatened", 1), Value(""));
}

// The odds are drawn before the count is looked at, so a call for no barks
// takes its draw from the stream all the same; an event without odds draws
// nothing.
TEST_F(PopulationTest, OddsAreDrawnBeforeTheCountIsLookedAt) {
  bark("Threatened_1", "Help!");
  bark("Closing_1", "yes");
  // If the call for no barks did not take the 60, the next call would get it as its own roll, fail
  // against the limit of 50 and answer with an empty text.
  host_->queue_int(60);  // the odds draw of the call for no barks
  host_->queue_int(0);   // the next call's odds draw
  host_->queue_int(0);   // and its bark: 1
  EXPECT_EQ(list_texts(pop("Threatened", 0)).size(), 0u);
  EXPECT_EQ(pop("Threatened", 1), Value("Help!"));
  // Closing has no odds, so this 0 must still be queued when the second call draws its bark. There
  // it selects number 1, the only one with a text.
  host_->queue_int(0);  // not taken by the call for no barks
  EXPECT_EQ(list_texts(pop("Closing", 0)).size(), 0u);
  EXPECT_EQ(pop("Closing", 1), Value("yes"));
}

// --- tables --------------------------------------------------------------------

TEST_F(PresentationTest, TableOrderAndLocalizedTextFirst) {
  // An id held by both Mission_Texts and Pawn_Texts: the later table wins.
  record("Mission_Texts")->set("Shared_Id", Value("mission"));
  record("Pawn_Texts")->set("Shared_Id", Value("pawn"));
  EXPECT_EQ(GetText(w_, "Shared_Id"), "pawn");
  // Neither table is touched here, so the changed answer shows that the host's localized text is
  // looked at before both of them.
  host_->localized["Shared_Id"] = "local";
  EXPECT_EQ(GetText(w_, "Shared_Id"), "local");
}

TEST_F(PresentationTest, PawnNamesFollowTheirRules) {
  Table* pawns = record("Pawn_Texts");
  ASSERT_TRUE(pawns);
  auto name = [&](const char* id) { return pawns->get(id).to_string(); };
  for (const char* family : {"Blobber", "Blob", "Scorpion", "Firefly", "Leaper", "Beetle", "Scarab", "Crab",
                             "Centipede", "Digger", "Hornet", "Spider", "Spiderling", "Burrower"}) {
    // The expected names are built from each other and not spelled out, so renaming a family needs
    // no change here as long as both ranks follow.
    const std::string one = name((std::string(family) + "1").c_str());
    EXPECT_FALSE(one.empty()) << family;
    EXPECT_EQ(name((std::string(family) + "2").c_str()), "Alpha " + one) << family;
  }
  for (const char* bot : {"Snowtank", "Snowart", "Snowlaser", "Snowmine"}) {
    const std::string one = name((std::string(bot) + "1").c_str()), two = name((std::string(bot) + "2").c_str());
    // The length is checked first because size() is unsigned: with a name under four characters
    // the subtraction below would wrap round and substr would throw.
    ASSERT_GT(one.size(), 4u);
    EXPECT_EQ(one.substr(one.size() - 4), "-Bot") << bot;
    // The four characters of "-Bot" are cut off and "-Mech" put in their place, so both ranks must
    // share the same stem.
    EXPECT_EQ(two, one.substr(0, one.size() - 4) + "-Mech") << bot;
  }
  for (const char* psion : {"Jelly_Health1", "Jelly_Armor1", "Jelly_Regen1", "Jelly_Explode1"}) {
    const std::string n = name(psion);
    ASSERT_GT(n.size(), 6u);
    EXPECT_EQ(n.substr(n.size() - 6), " Psion") << psion;
  }
  EXPECT_EQ(name("Wall"), name("RockThrown"));
  EXPECT_EQ(name("WebbEgg1"), name("SpiderlingEgg1"));
  EXPECT_EQ(name("PunchMech"), "Combat Mech");
}

TEST_F(PresentationTest, GeneralAchievementsInFiveRunsOfFive) {
  std::vector<std::string> ids = global_texts("Achievement_Generals");
  // The count must hold before the loop, which divides the index by 5 to pick a group. With 25 ids
  // the result runs from 0 to 4; one more id would read past the end of groups. Id 7, for example,
  // belongs to group 1 and must begin with Global_Meta_.
  ASSERT_EQ(ids.size(), 25u);
  const char* const groups[] = {"Victory", "Meta", "Island", "Pilot", "Challenge"};
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(ids[i].rfind(std::string("Global_") + groups[i / 5] + "_", 0), 0u) << ids[i];
  const char* const titles[] = {"Victories", "Metagame", "Island Challenges", "Pilot Challenges", "Challenge Runs"};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(GetText(w_, "Ach_General_" + std::to_string(g + 1)), titles[g]);
  for (const std::string& id : ids) {
    EXPECT_FALSE(GetText(w_, "Ach_" + id + "_Title").empty()) << id;
    EXPECT_FALSE(GetText(w_, "Ach_" + id + "_Text").empty()) << id;
  }
  // Progress lines only for what counts towards a goal, each with its "$1".
  for (const char* counted : {"Global_Victory_Islands", "Global_Victory_Four", "Global_Victory_Complete",
                              "Global_Meta_Reputation", "Global_Meta_Block", "Global_Meta_Rescue"})
    EXPECT_NE(GetText(w_, std::string("Ach_") + counted + "_Progress").find("$1"), std::string::npos) << counted;
  // The record is read directly here, and not through GetText, because the point is that the entry
  // is absent and not merely empty.
  for (const char* plain : {"Global_Victory_Any", "Global_Victory_Hard", "Global_Meta_Unlock", "Global_Meta_Perfect"})
    EXPECT_TRUE(record("Achievement_Texts")->get(std::string("Ach_") + plain + "_Progress").is_nil()) << plain;
}

TEST_F(PresentationTest, EditionRowsAreMergedIntoCopies) {
  // A row's title is its first entry. A missing table or row gives "none", so a row lost in the
  // merge is reported by name and nothing is read through a null pointer.
  auto title = [&](const char* table, const char* id) {
    Table* row = record(table) ? record(table)->get(id).table() : nullptr;
    return row ? row->get(1).to_string() : std::string("none");
  };
  EXPECT_EQ(title("TILE_TOOLTIPS", "cracked"), "Cracked");
  EXPECT_EQ(title("TILE_TOOLTIPS", "spikes"), "Spikes");
  EXPECT_EQ(title("TILE_TOOLTIPS", "forest"), "Forest Tile");  // a base row stays
  EXPECT_EQ(title("STATUS_TOOLTIPS", "boosted_psion"), "Enraged");
  EXPECT_EQ(title("STATUS_TOOLTIPS", "fire_psion"), "Inflamed");
  EXPECT_EQ(title("STATUS_TOOLTIPS", "spider_psion"), "Infested");
  EXPECT_EQ(title("STATUS_TOOLTIPS", "burning"), "Burning Inside");
  EXPECT_EQ(title("STATUS_TOOLTIPS", "boosted"), "Boosted");
  EXPECT_EQ(title("STATUS_TOOLTIPS", "injured"), "Injured");
  // The second entry of a row is the description, so the merge must bring the whole row over and
  // not the title alone.
  EXPECT_EQ(record("STATUS_TOOLTIPS")->get("boosted_psion").table()->get(2),
            Value("Raging Psion effect: All Vek do +1 damage."));
  EXPECT_EQ(GetText(w_, "Toggle_Basic"), "Standard Loadout");
  EXPECT_EQ(GetText(w_, "Toggle_Bonus"), "Bonus Loadout");
}

// This test does without the fixture because it needs a world in which the base tables have not
// been loaded yet.
TEST(EditionMerge, IntoAnAbsentTableLogsAndKeepsTheRows) {
  auto world = host::standin::make_world();
  core::World& w = *world;
  w.set_echo(false);
  load_global(w);
  // Only the global script has run before this, so the edition's rows meet no base table to be
  // joined to. They must then become the table themselves.
  load_varnel_vn_text(w);
  EXPECT_NE(std::find(w.log_lines().begin(), w.log_lines().end(), "Concating empty list    "), w.log_lines().end());
  ASSERT_TRUE(w.global_table("TILE_TOOLTIPS"));
  EXPECT_TRUE(w.global_table("TILE_TOOLTIPS")->get("cracked").is_table());
  ASSERT_TRUE(w.global_table("Weapon_Texts"));
}

TEST_F(PresentationTest, TileRowsWrittenAfterTheMergeGoIntoTheCopy) {
  // The global already names the merged table here. A row written through it is found by the hook
  // only if the hook reads that same table, and reads it at the time of the call.
  Table* before = record("TILE_TOOLTIPS");
  ASSERT_TRUE(before);
  before->set("mission_tile", Value(TableRef(new Table{Value("A"), Value("B")})));
  Value tip = call("GetTileTooltip", {Value("mission_tile")});
  ASSERT_TRUE(tip.table());
  EXPECT_EQ(tip.table()->get(1), Value("A"));
}

}  // namespace
}  // namespace rules
