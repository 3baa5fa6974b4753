/*
 * Tests two readers that take Lua-like text: one that accepts only a single GAME table of plain
 * data, and one that runs a small set of statements or evaluates one expression. Save text goes
 * from writer to reader and back, so a loaded table is checked both entry by entry and by writing
 * it again. Scripts act on stub globals that note what reached them. Refusals and runtime errors
 * show up as lines in the world's log, so loops that count those lines clear the log before each
 * case.
 */
#include "host/standin/script_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/function.h"
#include "core/save_text.h"
#include "core/world.h"
#include "host/standin/services.h"

namespace host::standin {
namespace {

using core::Value;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The global that load_save_text fills: the round trip reads its result from here, and the refusal
// test puts a marker here first.
const core::Key kGame("GAME");

// Same own entries, recursively; everything else by value.
bool same(const Value& a, const Value& b) {
  // A table against a non-table also ends here and compares unequal.
  if (!a.is_table() || !b.is_table()) return a == b;
  const core::Table& ta = *a.table();
  const core::Table& tb = *b.table();
  bool ok = true;
  // The walk over a finds missing or different entries in b, but not extra ones; the two counts
  // catch those. With {1,2} against {1,2,3} each lookup matches, yet na is 2 and nb is 3, so the
  // result is false. A table that contains itself would make this recurse without end.
  size_t na = 0, nb = 0;
  ta.each([&](const Value& k, const Value& v) {
    ++na;
    ok = ok && same(v, tb.rawget(k));
  });
  tb.each([&](const Value&, const Value&) { ++nb; });
  return ok && na == nb;
}

// googletest builds a new fixture for each test, so globals and log lines do not carry over from
// one test to the next. Within a test they do, which is why loops over cases reset what they
// check. This name hides core::World only in its short form, so the member is declared with its
// namespace.
class World : public ::testing::Test {
 protected:
  World() : w(std::make_unique<Services>()) { w.set_echo(false); }

  // The whole registry as text, functions included by name, to show that a
  // refused text changed nothing.
  std::string snapshot() {
    // The writer cannot put functions into text and reports them in skipped; adding those entries
    // makes a function that was added or removed change the snapshot too.
    std::vector<std::string> skipped;
    std::string s = core::save_table(w.globals(), &skipped);
    for (const std::string& k : skipped) s += "\n" + k;
    return s;
  }

  void set(std::string_view name, Value v) { w.set_global(name, std::move(v)); }

  core::World w;
};

// ---------------------------------------------------------------------------
// Save text

using SaveTextReader = World;

// Builds a state by hand, writes it, loads it into the GAME global and compares. The table mixes
// value kinds and key kinds so that each written form has to be read back as the same value.
TEST_F(SaveTextReader, RoundTripsTheWriter) {
  core::TableRef game = core::new_table();
  // Raw is built with an explicit length of 10 because it holds a NUL: from the bare literal the
  // string would end after its first 3 bytes.
  const std::pair<const char*, Value> fields[] = {
      {"RepairKits", 3},        {"Frac", 0.25},        {"Neg", -7},          {"Big", 1e15},
      {"Large", 123456789012.0}, {"Tiny", 1.5e-7},     {"Third", 0.33333333333333}, {"Flag", true},
      {"Off", false},           {"Loc", Point(3, -1)}, {"Quote", "say \"hi\""}, {"Slash", "a\\b\\"},
      {"Lines", "one\ntwo\r\n"}, {"Empty", ""},         {"Raw", std::string("nul\0byte\x7f\xff", 10)},
  };
  for (const auto& [k, v] : fields) game->set(k, v);
  core::TableRef roster = core::new_table();
  // The names take list positions 1 to 3 and "island" is a named key beside them, so one table has
  // both kinds of entry.
  for (const char* name : {"Firefly", "Hornet", "Scorpion"}) roster->push(name);
  roster->set("island", 1);
  core::TableRef enemies = core::new_table();
  enemies->push(roster);
  game->set("Enemies", Value(enemies));
  core::TableRef missions = core::new_table();
  core::TableRef mission = core::new_table();
  mission->set("ID", "Mission_Train");
  mission->set("BlockedSpawns", 0);
  // Keys 0 and 8 are no list starting at 1, so they survive only if the numbers themselves are
  // written out and read.
  missions->set(0, Value(mission));
  missions->set(8, Value(core::new_table()));
  game->set("Missions", Value(missions));
  game->set(3, "number key");
  game->set(-2, "negative key");
  game->set(2.5, "fraction key");
  game->set(1e15, "large key");

  std::string text = core::save_text(*game);
  ASSERT_TRUE(load_save_text(w, text)) << (w.log_lines().empty() ? "" : w.log_lines().back());
  EXPECT_TRUE(w.log_lines().empty());
  Value loaded = w.global(kGame);
  ASSERT_TRUE(loaded.is_table());
  // The loaded table must be a new object; if it were the original, the comparison below would
  // pass whatever the reader did.
  EXPECT_NE(loaded.table(), game.get());
  EXPECT_TRUE(same(loaded, Value(game)));
  // Writing the loaded table gives identical text only if entry order survives as well, which
  // same() does not check.
  EXPECT_EQ(core::save_text(*loaded.table()), text);
}

TEST_F(SaveTextReader, ReadsTheLuaFormsOfData) {
  struct Case {
    const char* text;
    const char* table;  // what the writer makes of the result
  };
  // Expected texts show the value after reading: -0x10 is -16, 0x1p4 is 1 * 2^4 = 16, and \065
  // (decimal) and \x41 (hex) are both 'A'. An entry set to nil leaves no key, and of two equal
  // keys the later one wins. 1e999 overflows to infinity, which the writer spells 1e999 again,
  // while 1e-999 underflows to 0.
  const Case cases[] = {
      {"GAME = {}", "{ \n}"},
      {"\n\t GAME={ } ; \n", "{ \n}"},
      {"GAME = {1, 'two', x = true, [\"y\"] = false}",
       "{ \n[1] = 1, \n[2] = \"two\", \n[\"x\"] = true, \n[\"y\"] = false \n}"},
      {"GAME = {[-1] = -0x10; [1e2] = .5, [0x1p4] = 5., gone = nil}",
       "{ \n[-1] = -16, \n[100] = 0.5, \n[16] = 5 \n}"},
      {"GAME = {a = \"\\065\\t\\\\\\\"\\'\\x41\"}", "{ \n[\"a\"] = \"A\t\\\\\\\"'A\" \n}"},
      {"GAME = {p = Point( -1 , 2 ), q = Point(0,-0)}", "{ \n[\"p\"] = Point(-1,2), \n[\"q\"] = Point(0,0) \n}"},
      {"GAME = {big = 1e999, small = -1e999, under = 1e-999}",
       "{ \n[\"big\"] = 1e999, \n[\"small\"] = -1e999, \n[\"under\"] = 0 \n}"},
      {"-- saved\nGAME = { --[[ a\nlong comment ]] {{}} } -- end", "{ \n[1] = { \n[1] = { \n} \n} \n}"},
      {"GAME = {[1] = 'a', [1] = 'b'}", "{ \n[1] = \"b\" \n}"},
  };
  for (const Case& c : cases) {
    auto v = read_save_text(w, c.text);
    ASSERT_TRUE(v && v->is_table()) << c.text << "\n" << (w.log_lines().empty() ? "" : w.log_lines().back());
    EXPECT_EQ(core::save_table(*v->table()), c.table) << c.text;
  }
  EXPECT_TRUE(w.log_lines().empty());
}

TEST_F(SaveTextReader, RefusesAnythingButData) {
  // Mostly near misses of valid text. For example \300 is a decimal escape above 255, \x4 lacks
  // its second hex digit, Point(1.5,2) has a fraction, and 3e10 does not fit a 32-bit int. A valid
  // GAME table does not help if anything but a semicolon or a comment stands before or after it.
  const char* texts[] = {
      "",
      "GAME",
      "GAME = 3",
      "GAME = \"x\"",
      "GAME = {",
      "GAME = { [\"a\"] = 1 } extra",
      "GAME = {} GAME = {}",
      "x = 1; GAME = {}",
      "OTHER = {}",
      "GAME = { [\"a\"] = print(1) }",
      "GAME = { a = b }",
      "GAME = { a = GAME }",
      "GAME = { [\"a\"] = 1 + 2 }",
      "GAME = { [\"a\"] = -\"x\" }",
      "GAME = { [\"a\"] = \"unfinished }",
      "GAME = { [\"a\"] = \"line\nbreak\" }",
      "GAME = { [\"a\"] = \"\\q\" }",
      "GAME = { [\"a\"] = \"\\300\" }",
      "GAME = { [\"a\"] = \"\\x4\" }",
      "GAME = { [true] = 1 }",
      "GAME = { [nil] = 1 }",
      "GAME = { [0/0] = 1 }",
      "GAME = { [{}] = 1 }",
      "GAME = { [\"a\"] = Point(1.5,2) }",
      "GAME = { [\"a\"] = Point(1) }",
      "GAME = { [\"a\"] = Point(3e10,1) }",
      "GAME = { [\"a\"] = Point }",
      "GAME = { [\"a\"] = 3x }",
      "GAME = { [\"a\"] = 1..2 }",
      "GAME = { [\"a\"] = 0x }",
      "GAME = { [\"a\"] = 1 [\"b\"] = 2 }",
      "GAME = { [\"a\"] = function() end }",
      "GAME = { 1,,2 }",
      "GAME = { end = 1 }",
      "GAME = { [\"a\"] = 1 } --[[ unfinished",
      "GAME = { x = @ }",
      "GAME = { x = \"\xff\" } \xff",
  };
  for (const char* text : texts) {
    // A marker value in GAME makes a load that stored something before failing visible in the
    // snapshot.
    w.set_global(kGame, "untouched");
    w.clear_log();
    std::string before = snapshot();
    EXPECT_FALSE(read_save_text(w, text)) << text;
    EXPECT_FALSE(load_save_text(w, text)) << text;
    EXPECT_EQ(snapshot(), before) << text;
    // Two lines because the text is tried twice, once by read and once by load, and each refusal
    // logs one. ASSERT stops here on a wrong count, before the first line is indexed.
    ASSERT_EQ(w.log_lines().size(), 2u) << text;
    EXPECT_THAT(w.log_lines()[0], StartsWith("save text rejected: ")) << text;
    EXPECT_THAT(w.log_lines()[0], HasSubstr(" at line ")) << text;
  }
}

TEST_F(SaveTextReader, SaysWhatAndWhere) {
  struct Case {
    const char* text;
    const char* line;
  };
  // Lines and columns count from 1, and "\r\n" is one line break. In the first case two spaces,
  // ["a"], a space, = and a space fill columns 1 to 10, so foo is at 11. An unfinished text is
  // reported at its opening quote (column 7), not where the input ends.
  const Case cases[] = {
      {"GAME = {\n  [\"a\"] = foo\n}", "save text rejected: name 'foo' is not allowed in save text at line 2 col 11"},
      {"GAME = {\r\n [1] = 1 2 }", "save text rejected: expected ',' or '}' near '2' at line 2 col 10"},
      {"GAME = {\n\n  x = \"abc", "save text rejected: unfinished text at line 3 col 7"},
      {"GAME = { [true] = 1 }", "save text rejected: a key must be a number or a quoted text, not 'true' at line 1 col 11"},
      {"GAME = {} ()", "save text rejected: unexpected '(' after the GAME table at line 1 col 11"},
  };
  for (const Case& c : cases) {
    w.clear_log();
    EXPECT_FALSE(read_save_text(w, c.text));
    EXPECT_THAT(w.log_lines(), ElementsAre(c.line));
  }
}

// Each bound is tried with text that is otherwise valid, so that only the limit can be the cause
// of the refusal.
TEST_F(SaveTextReader, BoundsLengthNestingAndEntries) {
  auto nested = [](int depth) {
    return "GAME = " + std::string(static_cast<size_t>(depth), '{') + std::string(static_cast<size_t>(depth), '}');
  };
  EXPECT_TRUE(read_save_text(w, nested(kMaxSaveTextDepth)));
  EXPECT_TRUE(w.log_lines().empty());
  EXPECT_FALSE(read_save_text(w, nested(kMaxSaveTextDepth + 1)));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("tables nested deeper than 64"));
  EXPECT_FALSE(read_save_text(w, nested(100000)));  // far past the bound: refused, not a stack overflow

  // The 9 bytes of "GAME = {}" come on top of a full limit of spaces, so the text is 9 bytes too
  // long although it holds just an empty table.
  std::string long_text = "GAME = {}" + std::string(kMaxSaveTextBytes, ' ');
  EXPECT_FALSE(read_save_text(w, long_text));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("text too long"));

  // The list holds exactly the allowed number of entries. Closing it with "{}}" adds one empty
  // table and is refused; closing it with "}" stays at the limit and also shows that a trailing
  // comma is accepted.
  std::string many = "GAME = {";
  for (size_t i = 0; i < kMaxSaveTextEntries; ++i) many += "1,";
  EXPECT_FALSE(read_save_text(w, many + "{}}"));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("entries"));
  auto v = read_save_text(w, many + "}");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->table()->length(), static_cast<int>(kMaxSaveTextEntries));
}

// ---------------------------------------------------------------------------
// Effect scripts

// A host value: a readable and writable Health, one operation.
class Gadget : public core::Object {
 public:
  static constexpr const char* kClassName = "Gadget";
  std::string_view class_name() const override { return kClassName; }
  // An unknown field reads as nil, not as an error.
  Value get(core::World&, core::Str* key) override { return key->view() == "Health" ? Value(health) : Value(); }
  // Returning false refuses the write and leaves health as it was; the script reader turns that
  // into the "cannot set field" line expected further down.
  bool set(core::World&, core::Str* key, const Value& v) override {
    if (key->view() != "Health" || !v.is_number()) return false;
    health = v.integer();
    return true;
  }
  // An unknown name is reported through found, since a nil result alone could also come from a
  // real operation. Ping does not touch found, so it relies on the caller passing it in as true.
  // It returns the gadget itself, which lets a script chain Ping calls.
  Value call(core::World&, core::Str* name, core::Args args, bool& found) override {
    if (name->view() != "Ping") {
      found = false;
      return {};
    }
    pings.push_back(args.empty() ? "nil" : core::value_form(args[0]));
    return Value(this);
  }

  int health = 3;
  std::vector<std::string> pings;
};

// Sets up the globals that scripts use. The stub functions write to records through the captured
// fixture, so they may be called only while the fixture is alive.
class EffectScript : public World {
 protected:
  EffectScript() {
    // Defines Point only if the world does not have it already, so an existing definition stays in
    // place.
    if (w.global(std::string_view("Point")).is_nil()) w.def("Point", [](core::World&, int x, int y) { return Point(x, y); });
    set("Record", Value(core::raw_fn([this](core::World&, core::Args args) {
      // Joins the written forms of the arguments with spaces, so Record(2, 3) adds "2 3". The
      // return value is the number of records so far, which gives the expression test a value that
      // depends on the call having run.
      std::string line;
      for (const Value& a : args) line += (line.empty() ? "" : " ") + core::value_form(a);
      records.push_back(line);
      return Value(static_cast<double>(records.size()));
    })));
    // A board whose pawns are records sharing one class.
    unit_class->set("FireWeapon", Value(core::fn([this](core::World&, core::Table& self, Point p, int n) {
                      // The tile is read from self, so the record shows which unit the method was
                      // called on, not just that it was called.
                      records.push_back("FireWeapon " + self.get("Tile").point().GetString() + " " + p.GetString() +
                                        " " + std::to_string(n));
                    })));
    unit_class->set("AddMoveBonus", Value(core::fn([this](core::World&, core::Table& self, int n) {
                      records.push_back("AddMoveBonus " + self.get("Tile").point().GetString() + " " +
                                        std::to_string(n));
                    })));
    // Each call makes a new unit that holds only its own Tile and finds its methods through the
    // base table. Any x above 4 gives nil, which is how Point(7,7) provokes an error on a missing
    // unit.
    board->set("GetPawn", Value(core::fn([this](core::World&, core::Table&, Point p) -> Value {
                 if (p.x > 4) return {};
                 core::TableRef unit = core::new_table();
                 unit->set_base(unit_class);
                 unit->set("Tile", p);
                 return Value(unit);
               })));
    set("Board", Value(board));
    game->set("ModifyPowerGrid", Value(core::fn([this](core::World&, core::Table&, double n) {
                records.push_back("ModifyPowerGrid " + core::format_number(n));
              })));
    set("Game", Value(game));
    set("SERIOUSLY_JUST_ONE", 1);
    set("DIR_LEFT", 3);
    // Count is a number and Sub an empty table on purpose: calling Rec.Count() and indexing past
    // Rec.Sub must both fail at run time.
    rec->set("Count", 0);
    rec->set("Sub", Value(core::new_table()));
    set("Rec", Value(rec));
    set("Gadget", Value(gadget));
  }

  std::vector<std::string> records;
  core::TableRef unit_class = core::new_table();
  core::TableRef board = core::new_table();
  core::TableRef game = core::new_table();
  core::TableRef rec = core::new_table();
  // The global Gadget refers to this same object, so tests can check health and pings directly
  // after a script.
  core::Ref<Gadget> gadget = core::make<Gadget>();
};

TEST_F(EffectScript, RunsSeveralStatementsInOrder) {
  // Statements are parted here by a newline, a semicolon or spaces alone, and the stray semicolons
  // at the end count as empty statements.
  EXPECT_TRUE(run_effect_script(w,
                                "Board:GetPawn(Point(2,1)):FireWeapon(Point(2,2),1)\n"
                                "Game:ModifyPowerGrid(SERIOUSLY_JUST_ONE);Board:GetPawn(Point(2,2)):AddMoveBonus(-1)  "
                                "Board:GetPawn(Point(2,1)):AddMoveBonus(1) ; ;"));
  EXPECT_THAT(records, ElementsAre("FireWeapon Point(2,1) Point(2,2) 1", "ModifyPowerGrid 1",
                                   "AddMoveBonus Point(2,2) -1", "AddMoveBonus Point(2,1) 1"));
  EXPECT_TRUE(w.log_lines().empty());
  // A text without statements succeeds and does nothing.
  EXPECT_TRUE(run_effect_script(w, ""));
  EXPECT_TRUE(run_effect_script(w, " -- nothing but a comment\n"));
}

TEST_F(EffectScript, PassesLiteralsAndConstants) {
  // The space in "- -4" matters, because "--" would start a comment. The double minus gives 4,
  // -DIR_LEFT gives -3 from the global 3, and (7) is just 7.
  EXPECT_TRUE(run_effect_script(
      w, "Record(1, -2.5, 'a', \"b\\n\", true, false, nil, 0x10, 1e3, -DIR_LEFT, - -4, Point(-1,-1), (7))"));
  EXPECT_THAT(records, ElementsAre("1 -2.5 \"a\" \"b\\n\" true false nil 16 1000 -3 4 Point(-1,-1) 7"));
}

TEST_F(EffectScript, AssignsGlobalsFieldsAndHostFields) {
  EXPECT_TRUE(run_effect_script(w,
                                "Count = 3; Rec.Field = 'x'; Rec['Other'] = Point(1,1); Rec.Sub.Deep = true\n"
                                "Gadget.Health = 9; Rec[Rec.Field] = Rec.Count; Rec[1] = nil"));
  EXPECT_EQ(w.global(std::string_view("Count")), Value(3));
  EXPECT_EQ(rec->get("Field"), Value("x"));
  EXPECT_EQ(rec->get("Other"), Value(Point(1, 1)));
  EXPECT_EQ(rec->get("Sub").table()->get("Deep"), Value(true));
  // Rec.Field was set to 'x' earlier in the same text, so Rec[Rec.Field] = Rec.Count stores the 0
  // of Count under "x". This holds only if each statement sees the effects of those before it.
  EXPECT_EQ(rec->get("x"), Value(0));
  EXPECT_EQ(gadget->health, 9);
  EXPECT_TRUE(w.log_lines().empty());
}

TEST_F(EffectScript, CallsOperationsOfHostValues) {
  EXPECT_TRUE(run_effect_script(w, "Gadget:Ping(Point(1,2)):Ping(Gadget.Health)"));
  EXPECT_THAT(gadget->pings, ElementsAre("Point(1,2)", "3"));
}

// Nine failing statements are each followed by a Record call. All nine records must appear
// although the run as a whole returns false.
TEST_F(EffectScript, ARuntimeProblemStopsOnlyItsStatement) {
  EXPECT_FALSE(run_effect_script(w,
                                 "Missing(1); Record(1)\n"
                                 "Board:GetPawn(Point(7,7)):FireWeapon(Point(1,1),1); Record(2)\n"
                                 "Board:Nope(); Record(3); Rec.Count(); Record(4)\n"
                                 "Rec.Field.x = 1; Record(5); Gadget.Nope = 1; Record(6)\n"
                                 "Record(-Rec); Record(7); Gadget:Unknown(); Record(8)\n"
                                 "Rec.Other = Point(1,1); Rec.Other.x = 2; Record(9)"));
  EXPECT_THAT(records, ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9"));
  // The position is that of the token where the step failed: the opening bracket for a call, so
  // column 8 after the seven letters of Missing, and the colon for a method. The line about
  // Gadget::Unknown has no position or prefix, unlike the reader's own messages.
  EXPECT_THAT(w.log_lines(),
              ElementsAre("effect script error: attempt to call a nil value (global 'Missing') at line 1 col 8",
                          "effect script error: attempt to index a nil value at line 2 col 26",
                          "effect script error: attempt to call a nil value (method 'Nope') at line 3 col 6",
                          "effect script error: attempt to call a number value (field 'Count') at line 3 col 35",
                          "effect script error: attempt to index a nil value (field 'Field') at line 4 col 10",
                          "effect script error: cannot set field 'Nope' of Gadget at line 4 col 35",
                          "effect script error: attempt to negate a table value at line 5 col 8",
                          "Gadget::Unknown does not exist",
                          "effect script error: cannot set a field of a Point value; assign a new Point instead "
                          "at line 6 col 34"));
}

// The whole text must parse before its first statement runs. Each script therefore starts with a
// valid Record(1), which would leave a record if running began too early.
TEST_F(EffectScript, AParseErrorRunsNothing) {
  const char* scripts[] = {
      "Record(1) Record(1 + 2)",
      "Record(1) Record(1) == 2",
      "Record(1) Record('a' .. 'b')",
      "Record(1) Record(a and b)",
      "Record(1) Record(not a)",
      "Record(1) Record(#Rec)",
      "Record(1) Record({})",
      "Record(1) Record(...)",
      "Record(1) function f() end",
      "Record(1) Rec.f = function() end",
      "Record(1) while true do end",
      "Record(1) for i = 1, 2 do end",
      "Record(1) local x = 1",
      "Record(1) return 1",
      "Record(1) x, y = 1, 2",
      "Record(1) Rec.Field",
      "Record(1) Rec",
      "Record(1) 5",
      "Record(1) Record() = 1",
      "Record(1) (Rec) = 1",
      "Record(1) Rec:Method",
      "Record(1) Rec.end = 1",
      "Record(1) Record(1",
      "Record(1) Record(1,)",
      "Record(1) Record(\"open)",
      "Record(1) Record(\"bad \\q\")",
      "Record(1) Record(3x)",
      "Record(1) Record'text'",
      "Record(1) Record(1) @",
      "Record(1) Record(1) --[[ open",
  };
  for (const char* text : scripts) {
    w.clear_log();
    std::string before = snapshot();
    EXPECT_FALSE(run_effect_script(w, text)) << text;
    EXPECT_TRUE(records.empty()) << text;
    EXPECT_EQ(snapshot(), before) << text;
    ASSERT_EQ(w.log_lines().size(), 1u) << text;
    EXPECT_THAT(w.log_lines()[0], StartsWith("effect script rejected: ")) << text;
    EXPECT_THAT(w.log_lines()[0], HasSubstr(" at line 1 col ")) << text;
  }
  w.clear_log();
  // The error sits in the second line, so the valid first line must not run either; column 10 is
  // the operator itself, not the start of the statement.
  run_effect_script(w, "Record(1)\nRecord(2 * 3)");
  EXPECT_THAT(w.log_lines(),
              ElementsAre("effect script rejected: operator '*' is not allowed in an effect script at line 2 col 10"));
}

// The parse-only checks agree with what running the text would do, and run
// and log nothing themselves; a text that fails only while running parses.
TEST_F(EffectScript, TellsWhetherATextParsesWithoutRunningIt) {
  // The text is a std::string rather than a pointer because the last case is put together at run
  // time.
  struct Case {
    std::string text;
    bool script;
    bool expression;
  };
  // The two checks differ in both directions: Rec.Count is a value but no statement, Count = 3 is
  // a statement but no value, and a single call is both. The empty text is a valid script but no
  // expression. Missing() parses although running it fails.
  const Case cases[] = {
      {"Record(1); Record(2)", true, false},
      {"Record(1)", true, true},
      {"Missing()", true, true},
      {"Rec.Count", false, true},
      {"Count = 3", true, false},
      {"", true, false},
      {"Record(1 + 2)", false, false},
      {"Record(1", false, false},
      {"Record(1)" + std::string(kMaxScriptBytes, ' '), false, false},
  };
  for (const Case& c : cases) {
    w.clear_log();
    EXPECT_EQ(effect_script_parses(c.text), c.script) << c.text;
    EXPECT_EQ(expression_parses(c.text), c.expression) << c.text;
    EXPECT_TRUE(records.empty()) << c.text;
    EXPECT_TRUE(w.log_lines().empty()) << c.text;
    run_effect_script(w, c.text);
    // The return value cannot be used here, since run_effect_script also returns false for an
    // error while running. Only the "rejected" prefix marks a text that did not parse.
    const bool refused = !w.log_lines().empty() && w.log_lines()[0].starts_with("effect script rejected: ");
    EXPECT_EQ(refused, !c.script) << c.text;
    // The run above may have left records, and the next case expects none before it runs its own
    // text.
    records.clear();
  }
}

TEST_F(EffectScript, BoundsLengthAndNesting) {
  auto parens = [](int n) { return "Record(" + std::string(static_cast<size_t>(n), '(') + "1" + std::string(static_cast<size_t>(n), ')') + ")"; };
  // With the limit at 100, 98 brackets inside the call's own pair still run, while 101 are
  // refused.
  EXPECT_TRUE(run_effect_script(w, parens(kMaxScriptDepth - 2)));
  EXPECT_FALSE(run_effect_script(w, parens(kMaxScriptDepth + 1)));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("nested deeper than 100"));
  EXPECT_FALSE(run_effect_script(w, parens(200000)));
  std::string negations;
  // The minus signs are spaced apart so that they stay operators and do not become a comment.
  for (int i = 0; i < 200000; ++i) negations += "- ";
  EXPECT_FALSE(run_effect_script(w, "Record(" + negations + "1)"));
  std::string calls;
  // Calls inside calls count as nesting too, so 200 of them are refused although each one is
  // short.
  for (int i = 0; i < 200; ++i) calls += "Record(";
  EXPECT_FALSE(run_effect_script(w, calls + std::string(200, ')')));
  EXPECT_FALSE(run_effect_script(w, "Record(1)" + std::string(kMaxScriptBytes, ' ')));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("text too long"));
  // Only the first text of this test ran; the refused ones left nothing behind.
  EXPECT_EQ(records.size(), 1u);
  // A long chain is not nesting.
  std::string chain = "Rec";
  for (int i = 0; i < 1000; ++i) chain += ".Sub";
  // This fails while running, not on depth: Rec.Sub is an empty table, its Sub is nil, and the
  // next step indexes that nil. Both outcomes return false, so the log line is what tells them
  // apart.
  EXPECT_FALSE(run_effect_script(w, chain + ".x = 1"));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("attempt to index a nil value (field 'Sub')"));
}

TEST_F(EffectScript, EvaluatesOneExpression) {
  struct Case {
    const char* text;
    const char* form;
  };
  // A null form means no result is expected. Missing alone evaluates to nil, which is still a
  // result, while Missing() fails. Two texts side by side, as in 'it''s', are not joined into one.
  // Record(2, 3) gives 1 only because no earlier case records anything.
  const Case cases[] = {
      {"Rec.Count", "0"},
      {"-5", "-5"},
      {"'it''s'", nullptr},
      {"'a\\'b'", "\"a'b\""},
      {"Point(1,-2)", "Point(1,-2)"},
      {"Point(1,2).y", "2"},
      {"Gadget.Health", "3"},
      {"Record(2, 3)", "1"},
      {"Rec['Count']", "0"},
      {"Rec.Sub", "{ \n}"},
      {"Missing", "nil"},
      {"nil;", "nil"},
      {"Missing()", nullptr},
      {"1 + 2", nullptr},
      {"Record(1) Record(2)", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    w.clear_log();
    auto v = eval_expression(w, c.text);
    // A text that does not parse and one that fails while running look the same here: no value and
    // exactly one log line.
    if (!c.form) {
      EXPECT_FALSE(v) << c.text;
      EXPECT_EQ(w.log_lines().size(), 1u) << c.text;
      continue;
    }
    ASSERT_TRUE(v) << c.text << "\n" << (w.log_lines().empty() ? "" : w.log_lines().back());
    EXPECT_EQ(core::value_form(*v), c.form) << c.text;
  }
}

}  // namespace
}  // namespace host::standin
