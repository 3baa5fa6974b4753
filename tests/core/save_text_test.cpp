/*
 * Pins down the text that tables and values are saved as, character for character. save_table
 * writes a table, save_text wraps that in the GAME assignment, and value_form writes a single
 * value. The tests go from the plain layout to the awkward input: shared tables, cycles, values
 * and keys without a save form, and deep nesting. In a save such entries are dropped and can be
 * reported through a list of paths, while value_form shows them as log text.
 */
#include "core/save_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/function.h"

namespace core {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An object whose save form the test picks. A text is written as it stands, without quotes; an
// empty one means the object has no save form.
class Marker : public Object {
 public:
  explicit Marker(std::string form) : form_(std::move(form)) {}
  std::string_view class_name() const override { return "Marker"; }
  std::string save_form() const override { return form_; }

 private:
  std::string form_;
};

TEST(SaveTextWriter, WritesTheExactLayout) {
  Table kits{{"RepairKits", 3}};
  EXPECT_EQ(save_table(kits), "{ \n[\"RepairKits\"] = 3 \n}");
  EXPECT_EQ(save_table(Table{}), "{ \n}");
  EXPECT_EQ(save_text(Table{}), " \n\nGAME = { \n}\n\n");
  EXPECT_EQ(save_text(kits), " \n\nGAME = { \n[\"RepairKits\"] = 3 \n}\n\n");

  TableRef nested = new_table();
  nested->push("Firefly");
  nested->set("island", 1);
  Table game;
  game.set("Enemies", Value(nested));
  // Without a key 1 this is no list entry, so it is written after "Enemies", in the order the keys
  // were set.
  game.set(2, true);
  EXPECT_EQ(save_table(game),
            "{ \n[\"Enemies\"] = { \n[1] = \"Firefly\", \n[\"island\"] = 1 \n}, \n[2] = true \n}");
}

TEST(SaveTextWriter, ValueForms) {
  struct Case {
    Value value;
    const char* form;
  };
  // Numbers keep 14 significant digits, so a third ends after fourteen threes and 1e15 turns to
  // exponent form. Infinity is written as 1e999, a literal beyond the range of a double. Quotes,
  // backslashes and line breaks are escaped, but a tab stays raw.
  const Case cases[] = {
      {3, "3"},
      {-2, "-2"},
      {0.5, "0.5"},
      {-0.125, "-0.125"},
      {1e15, "1e+15"},
      {1.0 / 3.0, "0.33333333333333"},
      {123456789, "123456789"},
      {true, "true"},
      {false, "false"},
      {Point(3, -1), "Point(3,-1)"},
      {"Firefly", "\"Firefly\""},
      {"", "\"\""},
      {"a\"b", "\"a\\\"b\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines\r", "\"two\\nlines\\r\""},
      {"tab\tstays", "\"tab\tstays\""},
      {std::numeric_limits<double>::infinity(), "1e999"},
      {-std::numeric_limits<double>::infinity(), "-1e999"},
      {Value(make<Marker>("Point(9,9)")), "Point(9,9)"},
  };
  for (const Case& c : cases) EXPECT_EQ(value_form(c.value), c.form) << c.form;
}

// The base's RepairKits must not appear, since only the table's own fields are written. The card
// listed twice is written out in full both times: the text does not keep the sharing.
TEST(SaveTextWriter, WritesOnlyOwnFieldsAndSharedTablesTwice) {
  TableRef base = new_table();
  base->set("RepairKits", 2);
  base->set("PodDeck", Value(new_table()));
  TableRef card = new_table();
  card->set("cores", 1);
  TableRef game = new_table();
  game->set_base(base);
  TableRef deck = new_table();
  deck->push(card);
  deck->push(card);
  game->set("PodDeck", Value(deck));
  EXPECT_EQ(save_table(*game),
            "{ \n[\"PodDeck\"] = { \n[1] = { \n[\"cores\"] = 1 \n}, \n[2] = { \n[\"cores\"] = 1 \n} \n} \n}");
}

TEST(SaveTextWriter, LeavesOutWhatHasNoSaveFormAndReportsIt) {
  TableRef game = new_table();
  game->set("Kits", 3);
  game->set("Fn", Value(fn([](World&) { return 1; })));
  game->set("Unit", Value(make<Marker>("")));
  game->set("Bad", std::nan(""));
  TableRef inner = new_table();
  inner->set("Self", Value(game));  // a cycle back to the top
  inner->set(1, "kept");
  game->set("Inner", Value(inner));
  TableRef keyed = new_table();
  keyed->set(Value(true), 1);
  keyed->set(Point(1, 1), 2);
  game->set("Keys", Value(keyed));

  // Receives one line per entry left out, with the path of keys that leads to it.
  std::vector<std::string> skipped;
  std::string text = save_table(*game, &skipped);
  // "Keys" is still written, as an empty table, though both its entries were dropped.
  EXPECT_EQ(text,
            "{ \n[\"Kits\"] = 3, \n[\"Inner\"] = { \n[1] = \"kept\" \n}, \n[\"Keys\"] = { \n} \n}");
  EXPECT_THAT(skipped, ElementsAre("[\"Fn\"]: a function has no save form", "[\"Unit\"]: Marker has no save form",
                                   "[\"Bad\"]: NaN has no save form", "[\"Inner\"][\"Self\"]: table contains itself",
                                   "[\"Keys\"][true]: a boolean key has no save form",
                                   "[\"Keys\"][Point(1,1)]: a Point key has no save form"));
  inner->set("Self", Value());  // counted references: break the cycle so nothing leaks
}

// A value shown on its own (the console's eval) holds every entry: what has no
// save form is written as its log text, a table inside itself stops there.
TEST(SaveTextWriter, AValueFormShowsEveryEntryOfItsTables) {
  TableRef top = new_table();
  // Kept in variables because the expected text below is built from their own to_string().
  Value unit(make<Marker>(""));
  Value f(fn([](World&) { return 1; }));
  top->set(1, unit);
  top->set(2, f);
  TableRef inner = new_table();
  inner->set(1, Value(top));  // a cycle back to the top
  top->set(3, Value(inner));
  TableRef keyed = new_table();
  keyed->set(Point(1, 1), 2);
  top->set(4, Value(keyed));
  EXPECT_EQ(value_form(Value(top)), "{ \n[1] = " + unit.to_string() + ", \n[2] = " + f.to_string() +
                                        ", \n[3] = { \n[1] = " + Value(top).to_string() +
                                        " \n}, \n[4] = { \n[Point(1,1)] = 2 \n} \n}");
  // The save keeps leaving them out.
  EXPECT_EQ(save_table(*top), "{ \n[3] = { \n}, \n[4] = { \n} \n}");
  inner->set(1, Value());  // counted references: break the cycle so nothing leaks
}

TEST(SaveTextWriter, BoundsTheNesting) {
  TableRef top = new_table();
  Table* t = top.get();
  for (int i = 0; i < kMaxSaveDepth + 5; ++i) {
    TableRef next = new_table();
    t->set(1, Value(next));
    // The raw pointer stays valid after `next` goes out of scope, because the parent table now
    // holds the new one.
    t = next.get();
  }
  std::vector<std::string> skipped;
  std::string text = save_table(*top, &skipped);
  // Six tables lie beyond the limit, yet there is one report: the first of them is left out whole
  // and nothing inside it is visited.
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_THAT(skipped[0], HasSubstr("nested deeper than 64"));
  size_t opens = 0;
  for (char c : text) opens += c == '{';
  // Each table written opens one brace, and no key or value here contains another. The count shows
  // that the top table itself uses up one level of the depth.
  EXPECT_EQ(opens, static_cast<size_t>(kMaxSaveDepth));
}

}  // namespace
}  // namespace core
