// Personalities and voice lines: the strict CSV reader, the dialog files
// (fixtures of our own under tests/data/personalities), the line picker,
// the voice event odds and speakers, and the tags of a line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/constants.h"
#include "host/standin/game.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "host/voice_values.h"
#include "scripts/modules.h"
#include "scripts/personalities/csv.h"
#include "scripts/personalities/dialogs.h"
#include "scripts/personalities/personalities.h"
#include "scripts/pilots.h"

namespace rules::testing {
namespace {

using core::Args;
using core::Str;
using core::Table;
using core::TableRef;
using core::Value;
using core::World;
using S = std::vector<std::string>;

// Goes from this source file up two folders, tests/scripts and then tests, and down to
// data/personalities. If the compiler was given a relative path, __FILE__ is relative too, and the
// tests must run from the folder they were compiled in. The final slash is needed because the
// result serves as working_dir, which ends in one.
std::string fixture_dir() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "personalities").string() + "/";
}

// Anything that is not a table gives an empty list, so a nil field and an empty table look alike
// here. Where the difference matters, tests ask is_nil() or is_table() themselves.
S texts(const Value& list) {
  S out;
  if (Table* t = list.table())
    for (const Value& v : t->list()) out.emplace_back(v.text());
  return out;
}

// ---------------------------------------------------------------- CSV reader

struct CsvCase {
  const char* name;
  std::string text;
  std::vector<S> rows;
};

TEST(CsvReader, ParsesQuotingAndLineEnds) {
  // A line end closes a record, while a delimiter opens a further field. So "c,d\n" at the end
  // adds no third row, but "a," gives two fields, the second one empty. Inside quotes both are
  // plain text, and "\r\n" is kept there byte for byte.
  const CsvCase cases[] = {
      {"plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"final line end adds no row", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"empty fields", "a,,\n,,", {{"a", "", ""}, {"", "", ""}}},
      {"delimiter at the very end", "a,", {{"a", ""}}},
      {"quoted delimiter", "\"a,b\",c", {{"a,b", "c"}}},
      {"doubled quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
      {"line breaks inside quotes", "\"one\ntwo\r\nthree\",x\ny,z", {{"one\ntwo\r\nthree", "x"}, {"y", "z"}}},
      {"empty quoted field", "\"\",b", {{"", "b"}}},
      {"byte order mark", "\xEF\xBB\xBF\"a\",b", {{"a", "b"}}},
      {"empty text", "", {}},
      {"typographic text passes", "\xE2\x80\x9Cx\xE2\x80\x9D", {{"\xE2\x80\x9Cx\xE2\x80\x9D"}}},
  };
  for (const CsvCase& c : cases) {
    std::string error;
    auto rows = parse_csv(c.text, ',', error);
    // An assertion, because the next line reads through the result; c.name and the reader's error
    // text say which case failed.
    ASSERT_TRUE(rows) << c.name << ": " << error;
    EXPECT_EQ(*rows, c.rows) << c.name;
  }
}

// A malformed record is left out and named; the records around it are read.
TEST(CsvReader, LeavesOutMalformedRecordsAndReadsTheRest) {
  // Expects two outcomes side by side: the rows that survive, and one message for each record left
  // out, in the order of the text.
  struct Bad {
    const char* name;
    std::string text;
    std::vector<S> rows;
    S faults;
  };
  // After a fault the reader goes on at the next line. An unclosed quote costs its own line and
  // does not swallow the rest: in the first case "e,f" is still read. Width is judged against row
  // 1, unless that row was itself left out: after the malformed first row of the second case,
  // "e,f" is accepted. A blank line is dropped without a fault.
  const Bad cases[] = {
      {"unclosed quote", "a,b\n\"c,d\ne,f\n", {{"a", "b"}, {"e", "f"}}, {"row 2: quoted field never closed"}},
      {"quote inside unquoted field", "ab\"c\",d\ne,f", {{"e", "f"}}, {"row 1: quote inside an unquoted field"}},
      {"text after closing quote", "x,y\n\"a\"b,c\nd,e", {{"x", "y"}, {"d", "e"}}, {"row 2: text after a closing quote"}},
      {"short row", "a,b\nc\nd,e", {{"a", "b"}, {"d", "e"}}, {"row 2: has 1 fields, row 1 has 2"}},
      {"long row", "a,b\nc,d,e", {{"a", "b"}}, {"row 2: has 3 fields, row 1 has 2"}},
      {"blank line inside", "a,b\n\nc,d", {{"a", "b"}, {"c", "d"}}, {}},
      {"bare carriage return ends a record", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}, {}},
      {"two faults", "a,b\nx\"y,z\nq\nc,d", {{"a", "b"}, {"c", "d"}},
       {"row 2: quote inside an unquoted field", "row 3: has 1 fields, row 1 has 2"}},
  };
  for (const Bad& c : cases) {
    std::string error;
    S faults;
    // Faults in single records go to the faults list while the call still succeeds; error is for
    // failures that give no result at all.
    auto rows = parse_csv(c.text, ',', error, {}, &faults);
    ASSERT_TRUE(rows) << c.name << ": " << error;
    EXPECT_EQ(*rows, c.rows) << c.name;
    EXPECT_EQ(faults, c.faults) << c.name;
  }
}

TEST(CsvReader, BoundsSizeAndFieldCounts) {
  // Limits this low let short texts reach them one at a time, so each check below trips exactly
  // the limit it is about.
  CsvLimits small{.max_bytes = 16, .max_fields_per_row = 3, .max_cells = 5};
  std::string error;
  // One byte over the limit of 16. No rows are returned, unlike the case of a row that is too
  // wide.
  EXPECT_FALSE(parse_csv(std::string(17, 'a'), ',', error, small));
  EXPECT_EQ(error, "larger than 16 bytes");
  S faults;
  // Four fields exceed the 3 allowed per row, which costs that row and not the parse. The text
  // holds 4 + 2 = 6 fields, yet the total of 5 is not reported as exceeded: a row left out does
  // not count in full. Nor does it set the width, as "e,f" is accepted with two fields.
  auto wide = parse_csv("a,b,c,d\ne,f", ',', error, small, &faults);
  ASSERT_TRUE(wide);
  EXPECT_EQ(*wide, (std::vector<S>{{"e", "f"}}));
  EXPECT_EQ(faults, (S{"row 1: more than 3 fields"}));
  // Two rows of 3 are within the row limit and the 11 bytes are within 16, but 6 fields in all
  // exceed 5, and this ends the whole parse.
  EXPECT_FALSE(parse_csv("a,b,c\nd,e,f", ',', error, small));
  EXPECT_EQ(error, "more than 5 fields in all");
  EXPECT_TRUE(parse_csv("a;b\nc;d", ';', error, small));
}

class CsvFileTest : public ::testing::Test {
 protected:
  CsvFileTest() : world_(host::standin::make_world()), w_(*world_) {
    w_.set_echo(false);
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests in one process get the same name in turn, which works because the destructor removes
    // the folder with its files.
    dir_ = std::filesystem::temp_directory_path() / ("csv_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~CsvFileTest() override { std::filesystem::remove_all(dir_); }
  // Writes in binary mode so that line ends and odd bytes reach the reader exactly as the test
  // spells them. It does not create folders: a name such as "scripts/s.csv" needs the scripts
  // folder made first.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
  }
  const std::vector<std::string>& log() const { return w_.log_lines(); }

  // Must stay declared before w_. Members are initialized in order of declaration, and w_ is bound
  // to what this pointer holds.
  std::unique_ptr<World> world_;
  World& w_;
  std::filesystem::path dir_;
};

TEST_F(CsvFileTest, MissingFileReportsItsPathAndGivesNoResult) {
  std::string path = (dir_ / "nowhere.csv").string();
  EXPECT_FALSE(read_csv_file(w_, path));
  ASSERT_EQ(log().size(), 1u);
  // The whole line is compared, down to the four blanks after the path.
  EXPECT_EQ(log()[0], "File not found at " + path + "    ");
}

TEST_F(CsvFileTest, AMalformedRowIsLoggedAndLeftOutNotTheFile) {
  std::string path = write("bad.csv", "a,b\n\"open\nc,d\n");
  auto rows = read_csv_file(w_, path);
  ASSERT_TRUE(rows);
  // A faulty row does not make the call fail: the caller gets the remaining rows and the loss is
  // told in the log alone.
  EXPECT_EQ(*rows, (std::vector<S>{{"a", "b"}, {"c", "d"}}));
  ASSERT_EQ(log().size(), 1u);
  EXPECT_NE(log()[0].find("CSV file at " + path + ": left out row 2: quoted field never closed"), std::string::npos);
}

TEST_F(CsvFileTest, ADeviceIsNoDataFile) {
  // Reading this device would not come to an end, so the file type has to be checked before any
  // content is read.
  EXPECT_FALSE(read_csv_file(w_, "/dev/zero"));
  EXPECT_NE(log().back().find("CSV file at /dev/zero is not a regular file"), std::string::npos);
}

TEST_F(CsvFileTest, EmptyFileGivesNoRows) {
  auto rows = read_csv_file(w_, write("empty.csv", ""));
  // An empty file gives a result that holds no rows, and no log line. A file that does not exist
  // gives no result. Callers can tell the two apart.
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
  EXPECT_TRUE(log().empty());
}

TEST_F(CsvFileTest, HeaderOptionLeavesRowOneOut) {
  std::string path = write("h.csv", "x,y\n1,2\n");
  // The last argument asks for the header to be dropped, so "x,y" is read but not returned.
  auto rows = read_csv_file(w_, path, ',', true);
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (std::vector<S>{{"1", "2"}}));
}

TEST_F(CsvFileTest, ScriptReaderGivesListsCountedFromOne) {
  load_personalities_csv(w_);
  // Relative paths are resolved against this folder, and the data folder lies under it. It ends in
  // a slash, like the one from fixture_dir().
  host::standin::services(w_)->settings.working_dir = dir_.string() + "/";
  std::filesystem::create_directories(dir_ / "scripts");
  std::string path = write("scripts/s.csv", "a,\"b,c\"\nd,e\n");
  // The arguments are path, delimiter and the header flag. The calls below leave out the last one
  // or two: the defaults are a comma and no header, as "d,e" is still row 2 there.
  Value rows = w_.call(w_.global("ReadCSV"), {Value(path), Value(","), Value(false)});
  ASSERT_TRUE(rows.is_table());
  EXPECT_EQ(texts(rows.table()->get(1)), (S{"a", "b,c"}));
  EXPECT_EQ(texts(rows.table()->get(2)), (S{"d", "e"}));
  EXPECT_TRUE(w_.call(w_.global("ReadCSV"), {Value((dir_ / "scripts/none.csv").string())}).is_nil());
  // A delimiter must be one character; two give nil and not a guess at the first.
  EXPECT_TRUE(w_.call(w_.global("ReadCSV"), {Value(path), Value(";;")}).is_nil());
  Value relative = w_.call(w_.global("ReadCSV"), {Value("scripts/s.csv")});
  ASSERT_TRUE(relative.is_table());
  EXPECT_EQ(texts(relative.table()->get(2)), (S{"d", "e"}));
}

// Scripts and the console read only the game's data folder, whatever the
// path's form.
TEST_F(CsvFileTest, ScriptReaderStaysInsideTheDataFolder) {
  load_personalities_csv(w_);
  host::standin::services(w_)->settings.working_dir = dir_.string() + "/";
  std::filesystem::create_directories(dir_ / "scripts");
  std::string outside = write("outside.csv", "secret,1\n");
  // The link's own path is inside the folder and its target is not, so comparing the path's text
  // would let it through. The check has to use the place the link leads to.
  std::filesystem::create_symlink(outside, dir_ / "scripts" / "link.csv");
  // Covers an absolute path, a way out through "..", the link, a system file, the folder itself
  // and an empty path. The reader answers them all with nil and the same message.
  for (std::string path : {outside, std::string("scripts/../outside.csv"), std::string("scripts/link.csv"),
                           std::string("/etc/passwd"), std::string("scripts"), std::string("")}) {
    SCOPED_TRACE(path);
    // Emptied for each path, so that the last line checked below belongs to this path and is not
    // left from the one before.
    w_.clear_log();
    EXPECT_TRUE(w_.call(w_.global("ReadCSV"), {Value(path)}).is_nil());
    ASSERT_FALSE(log().empty());
    EXPECT_NE(log().back().find("is outside the game's data folder"), std::string::npos) << log().back();
  }
}

// ------------------------------------------------------------- dialog cells

TEST(DialogCells, SplitAndClean) {
  struct Cell {
    const char* name;
    std::string cell, trigger;
    S lines;
  };
  // The cut is made at quote, comma, quote, with blanks or line breaks allowed between comma and
  // quote. A comma within a line, as in "Yes, sir.", has no quotes around it and stays. An empty
  // piece between two cuts is kept as an empty line, while one at the start is dropped.
  const Cell cases[] = {
      {"two lines, comma, blank and line break", "\"One.\", \n\"Two.\"", "T", {"One.", "Two."}},
      {"one line", "\"Only.\"", "T", {"Only."}},
      {"last comma removed", "\"A.\",", "T", {"A."}},
      {"commas inside a line stay", "\"Yes, sir.\",\"No.\"", "T", {"Yes, sir.", "No."}},
      {"separator at the start is dropped", "\", \"A\", \"B\"", "T", {"A", "B"}},
      {"empty inner piece stays", "\"A\",\", \"B\"", "T", {"A", "", "B"}},
      {"typographic marks", "\xE2\x80\x9CWait\xE2\x80\xA6\xE2\x80\x9D \xE2\x80\x98ok\xE2\x80\x99 \xE2\x80\x93 go", "T",
       {"Wait... 'ok' - go"}},
      {"region names are one line", "\"North\", \"South\"", "Region_Names", {"North, South"}},
  };
  // The trigger is passed along because it changes the result: the same kind of cell becomes one
  // joined line, "North, South", for Region_Names.
  for (const Cell& c : cases) EXPECT_EQ(split_dialog_cell(c.cell, c.trigger), c.lines) << c.name;
}

// ------------------------------------------------------- voice host doubles

// A squad pilot as the host's pawn object answers the voice operations.
class VoicePawn : public core::Object {
 public:
  static constexpr const char* kClassName = "VoicePawn";
  VoicePawn(int id, std::string personality, std::string first, std::string last)
      : id(id), personality(std::move(personality)), first(std::move(first)), last(std::move(last)) {}
  std::string_view class_name() const override { return kClassName; }
  // Answers by operation name. A known name returns without writing to found; the one place that
  // clears it is the end, for names this pawn does not have, so the caller can tell an absent
  // operation from an empty answer.
  Value call(World&, Str* name, Args a, bool& found) override {
    std::string_view n = name->view();
    if (n == "GetId") return id;
    if (n == "IsDead") return dead;
    if (n == "GetPersonality") return personality;
    if (n == "GetPilotLanguage") return language;
    if (n == "GetMechName") return mech;
    if (n == "GetPilotName") {
      // An empty argument list is read as 0, which avoids touching a[0] when there is none. Codes
      // without a case of their own give first and last name together.
      switch (a.empty() ? 0 : a[0].integer()) {
        case host::NAME_FIRST: return first;
        case host::NAME_SECOND: return last;
        case host::NAME_REVERSE: return last + " " + first;
        default: return first + " " + last;
      }
    }
    found = false;
    return {};
  }
  int id;
  std::string personality, first, last;
  bool dead = false;
  int language = 0;
  std::string mech = "Combat Mech";
};

// Answers the voice operations from plain fields that a test can set, and hands the other names to
// the base Game, which is where GetCorp comes from.
class VoiceGame : public host::standin::Game {
 public:
  Value call(World& w, Str* name, Args a, bool& found) override {
    std::string_view n = name->view();
    if (n == "GetRandomVoice") return random_voice >= 0 ? pawn(random_voice) : Value();
    // Gives an id number, where GetRandomVoice above gives the pawn object or nil. Here -1 stands
    // for no pilot.
    if (n == "GetAnotherVoice") return another;
    if (n == "IsVoicePopup") return showing;
    if (n == "GetSavedCorp") return saved_corp;
    if (n == "GetPawn") return a.empty() ? Value() : pawn(a[0].integer());
    if (n == "AddVoicePopup") {
      // Something that is no VoicePopup is ignored. Each popup is kept by reference count, so
      // tests can still read it after the script call has returned.
      if (auto* p = a.empty() ? nullptr : a[0].as<host::VoicePopup>()) popups.emplace_back(p);
      return {};
    }
    return host::standin::Game::call(w, name, a, found);
  }
  // Nil for an id outside the squad. That is the case when events name -1, 7 or 9.
  Value pawn(int id) const {
    auto it = pawns.find(id);
    return it == pawns.end() ? Value() : Value(it->second);
  }
  std::map<int, core::Ref<VoicePawn>> pawns;
  int random_voice = -1;
  int another = -1;
  bool showing = false;
  std::string saved_corp;
  std::vector<core::Ref<host::VoicePopup>> popups;
};

// Every module loaded with the dialog fixtures as the game folder, and a
// squad of two pilots: Ana (id 0, "Brisk") and Bo (id 1, "Calm").
class VoiceTest : public ::testing::Test {
 protected:
  explicit VoiceTest(std::string dir = fixture_dir())
      : world_(host::standin::make_world()), w_(*world_), host_(host::standin::services(w_)) {
    w_.set_echo(false);
    // Set before the modules are loaded, because the dialog files are read during the load; a
    // later change would leave the personalities of another folder in place.
    host_->settings.working_dir = std::move(dir);
    install_entry_points(w_);
    load_modules(w_);
    game_ = core::make<VoiceGame>();
    game_->corp = {"Corp_Short", "Lena Marr-Voss", "CEO_Test"};
    game_->squad = "Night Owls";
    game_->pawns[0] = core::make<VoicePawn>(0, "Brisk", "Ana", "Reyes");
    game_->pawns[1] = core::make<VoicePawn>(1, "Calm", "Bo", "Lind");
    // Replaces the Game global after the load, so the calls a test makes reach this object and its
    // fields.
    w_.set_global("Game", Value(game_));
    host_->localized["Corp_Short"] = "Orchard";
    // Drops what the load wrote, so that logged() answers for the test's own actions. A test that
    // needs the load messages has to load again, as MissingFilesTest does.
    w_.clear_log();
  }

  // Reads the registry's own entry. An id that is not there gives null, so a test must be sure of
  // the id before using the pointer.
  Table* personality(std::string_view id) { return w_.global_table("Personality")->rawget(Value(id)).table(); }
  bool logged(std::string_view part) const {
    for (const auto& l : w_.log_lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Goes through the script global, the way scripts start an event. A pawn of -1 means none was
  // named, and nil odds leave the choice to the event table.
  void prepare(const std::string& id, int pawn1 = -1, int pawn2 = -1, Value odds = {}) {
    w_.call(w_.global("PrepareVoiceEvent"), {Value(id), Value(pawn1), Value(pawn2), odds});
  }
  // One line under a line event for a personality, as localized text.
  void line(const std::string& id, const std::string& text) { host_->localized[id] = text; }
  // Speaker and text of the popups in the order they were handed to the game, so a comparison also
  // checks who speaks first.
  std::vector<std::pair<int, std::string>> shown() const {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& p : game_->popups) out.emplace_back(p->pawn(), p->text());
    return out;
  }

  std::unique_ptr<World> world_;
  World& w_;
  host::standin::Services* host_;
  core::Ref<VoiceGame> game_;
};

// ------------------------------------------------------------ dialog files

TEST_F(VoiceTest, FirstColumnSetsLabelAndNameAndParentsDerive) {
  Table* brisk = personality("Brisk");
  Table* calm = personality("Calm");
  ASSERT_TRUE(brisk && calm);
  EXPECT_EQ(brisk->get("Label"), Value("Brisk Pilot"));
  EXPECT_EQ(brisk->get("Name"), Value("Tam Ober"));
  EXPECT_EQ(w_.method(Value(brisk), "GetLabel", {}), Value("Brisk Pilot"));
  // Compared by address: Calm's parent is the Brisk record itself, which is why Brisk's lines show
  // through where Calm has none.
  EXPECT_EQ(calm->base(), brisk);
  EXPECT_EQ(calm->get("Label"), Value("Calm Pilot"));
  // An own empty name, not the parent's "Tam Ober". GetPersonalityName relies on this to know that
  // it has to draw a name.
  EXPECT_EQ(calm->get("Name"), Value(""));
  EXPECT_EQ(personality("Ceo_Test")->get("Name"), Value("Director Vale"));
  // A column without an id holds no personality, and its cells are not read.
  EXPECT_EQ(w_.global_table("Personality")->own_count(), 3u);
}

TEST_F(VoiceTest, CellsBecomeTriggerLists) {
  Table* brisk = personality("Brisk");
  Table* calm = personality("Calm");
  EXPECT_EQ(texts(brisk->get("VekKilled_Self")), (S{"Got one!", "Down it goes."}));
  // A child's own list hides the parent's two lines; the lists are not joined.
  EXPECT_EQ(texts(calm->get("VekKilled_Self")), (S{"Yes."}));
  EXPECT_EQ(texts(brisk->get("Greeting")), (S{"Hello... 'friend' - ok"}));
  EXPECT_EQ(texts(brisk->get("Region_Names")), (S{"North, South"}));
  // Calm has no greeting of its own: its parent's shows through.
  EXPECT_EQ(texts(calm->get("Greeting")), (S{"Hello... 'friend' - ok"}));
  // Rows before the file's first data row and rows without a trigger are not read.
  EXPECT_TRUE(brisk->get("Early").is_nil());
  EXPECT_TRUE(brisk->get("").is_nil());
  // missions.csv: its rows 3 and 4 are data rows too.
  EXPECT_EQ(texts(personality("Ceo_Test")->get("Mission_Named")), (S{"Director Vale"}));
  EXPECT_EQ(texts(personality("Ceo_Test")->get("Mission_Start")), (S{"Begin."}));
}

TEST_F(VoiceTest, LaterColumnsAndFilesReplaceListsButKeepLabelAndName) {
  Table* brisk = personality("Brisk");
  EXPECT_EQ(texts(brisk->get("Farewell")), (S{"Later."}));
  EXPECT_EQ(texts(brisk->get("Mission_Start")), (S{"Brisk begins."}));
  // The replaced lists above belong to triggers. Label and Name keep the values of the first
  // column read for this personality.
  EXPECT_EQ(brisk->get("Label"), Value("Brisk Pilot"));
  EXPECT_EQ(brisk->get("Name"), Value("Tam Ober"));
}

// The folder is passed to the base constructor because it must be known before the modules load.
// Setting it in the test body would be too late.
class MissingFilesTest : public VoiceTest {
 protected:
  MissingFilesTest() : VoiceTest("/nonexistent/game/") {}
};

TEST_F(MissingFilesTest, EachMissingFileIsReportedAndAddsNothing) {
  // The load log was cleared; load again to see it.
  w_.set_global("Personality", Value(core::new_table()));
  // Reads both files again into the empty table set above, so the count of 0 below speaks for this
  // load alone.
  load_personalities_personalities(w_);
  EXPECT_TRUE(logged("File not found at /nonexistent/game/scripts/personalities/pilots.csv"));
  EXPECT_TRUE(logged("File not found at /nonexistent/game/scripts/personalities/missions.csv"));
  EXPECT_EQ(w_.global_table("Personality")->own_count(), 0u);
  EXPECT_EQ(GetPilotDialog(w_, "Brisk", "VekKilled_Self"), "");
  // Voice events still run to a popup with an empty line.
  prepare("Bldg_Resisted", 0);
  // Having no line is no reason to drop the event: the popup comes with an empty text. This
  // differs from a line with an unfilled tag, which gives no popup.
  EXPECT_EQ(game_->popups.size(), 1u);
}

TEST_F(VoiceTest, PersonalityNames) {
  EXPECT_EQ(GetPersonalityName(w_, "Brisk"), "Tam Ober");
  EXPECT_EQ(w_.call(w_.global("GetPersonalityName"), {Value("Ceo_Test")}), Value("Director Vale"));
  // An empty name gives a random name, female as no sex is given: the same
  // draw as GetRandomName(SEX_FEMALE) from fresh pools and the same seed.
  host_->reseed(5);
  std::string random = GetPersonalityName(w_, "Calm");
  // A second world has a random generator and name pools of its own. Drawing twice in the first
  // world could give another name, since its pools and generator have already been used.
  auto again = host::standin::make_world();
  host::standin::services(*again)->reseed(5);
  again->set_echo(false);
  load_pilots(*again);
  EXPECT_EQ(random, GetRandomName(*again, Value(host::SEX_FEMALE)));
  // An id without a personality gets a drawn name too. The draw is not fixed here, so the test
  // looks only for the blank between two names.
  EXPECT_NE(GetPersonalityName(w_, "Nobody").find(' '), std::string::npos);
}

TEST_F(VoiceTest, RecordDialogPicksLoadedLines) {
  Value brisk(personality("Brisk"));
  // Fixes the next draw. Indexes count from 0, so 1 picks the second of Brisk's two lines, "Down
  // it goes."
  host_->queue_int(1);
  EXPECT_EQ(w_.method(brisk, "GetPilotDialog", {Value("VekKilled_Self")}), Value("Down it goes."));
  EXPECT_EQ(w_.method(brisk, "GetPilotDialog", {Value("Unknown")}), Value(""));
  EXPECT_TRUE(logged("No pilot dialog found for Unknown event in Brisk Pilot"));
  // A trigger may hold a plain text in place of a list; it is then returned as it is.
  personality("Brisk")->set("Single", Value("Just this"));
  EXPECT_EQ(w_.method(brisk, "GetPilotDialog", {Value("Single")}), Value("Just this"));
  Value deprecated = w_.global("GetPilotDialog_Deprecated");
  EXPECT_EQ(w_.call(deprecated, {Value("Ghost"), Value("Greeting")}), Value(""));
  EXPECT_TRUE(logged("No  dialog found for personality:Ghost, event: Greeting"));
  EXPECT_EQ(w_.call(deprecated, {Value("Calm"), Value("Greeting")}), Value("Hello... 'friend' - ok"));
}

// ------------------------------------------------------------ line picker

TEST_F(VoiceTest, LineIdsCountBothFormsAndReturnTheOneThatExists) {
  line("E_P_1", "one");
  line("E_P_2", "two");
  line("E_P3", "three");
  // Lines are counted upwards from 1 until a number has neither form. Here 1, 2 and 3 exist and 4
  // does not, so the count is 3 and this line is out of reach.
  line("E_P_5", "after a gap");
  host_->queue_int(2);
  // The queued 2 means number 3. "E_P_3" does not exist, so the picker returns the form without
  // the second underscore, "E_P3".
  EXPECT_EQ(GetPilotDialog(w_, "P", "E"), "E_P3");
  host_->queue_int(0);
  EXPECT_EQ(GetPilotDialog(w_, "P", "E"), "E_P_1");
  EXPECT_TRUE(logged("Finding dialog for:P, event: E"));
  EXPECT_EQ(GetPilotDialog(w_, "P", "None"), "");
  EXPECT_TRUE(logged("No localization dialog:None_P_1 Maybe sending default?"));
}

TEST_F(VoiceTest, PickerDrawsAmongTheCountedLines) {
  line("E_P_1", "one");
  line("E_P2", "two");
  std::set<std::string> seen;
  // Nothing is queued, so these are real draws. With two lines and an even draw, the chance that
  // 40 of them miss one is 2 in 2^40.
  for (int i = 0; i < 40; ++i) seen.insert(GetPilotDialog(w_, "P", "E"));
  EXPECT_EQ(seen, (std::set<std::string>{"E_P_1", "E_P2"}));
}

// ------------------------------------------------------------- voice events

TEST_F(VoiceTest, TableHoldsEveryEvent) { EXPECT_EQ(voice_event_count(), 59u); }

TEST_F(VoiceTest, UnknownEventIsSpokenEvenWhileAPopupShows) {
  game_->showing = true;
  line("Mission_Own_Event_Brisk_1", "Our own line.");
  // An event the table does not know has no odds to roll and is not held back by the popup on
  // screen; its name is used directly as the first part of the line id.
  prepare("Mission_Own_Event", 0);
  EXPECT_EQ(shown(), (std::vector<std::pair<int, std::string>>{{0, "Our own line."}}));
  EXPECT_TRUE(logged("Triggering voice id Mission_Own_Event"));
  EXPECT_TRUE(logged("Adding voice popup for event Mission_Own_Event and id 0"));
}

TEST_F(VoiceTest, OddsPassOneMoreTimeThanTheirNumber) {
  struct Odds {
    const char* event;
    // Nil and -1 both leave the table's odds in force; any other number given here replaces them.
    Value custom;
    size_t passes;
  };
  // An event passes when the roll, 0 to 99, is not above its odds. Odds of 20 pass for 0 to 20,
  // which is 21 rolls; 50 pass for 51. Odds of 100 lie above the highest roll, so all 100 pass.
  const Odds cases[] = {
      {"Mech_Shielded", Value(), 21},      // table odds 20
      {"Mech_Shielded", Value(-1), 21},    // -1 means the table's
      {"Emerge_Success", Value(50), 51},   // custom odds replace the table's 3
      {"Bldg_Resisted", Value(), 100},     // odds 100 always pass
  };
  for (const Odds& c : cases) {
    game_->popups.clear();
    for (int r = 0; r < 100; ++r) {
      // Each possible roll is queued exactly once, so the number of popups is exact and does not
      // depend on chance.
      host_->queue_int(r);
      prepare(c.event, 0, -1, c.custom);
    }
    EXPECT_EQ(game_->popups.size(), c.passes) << c.event;
  }
}

TEST_F(VoiceTest, AShowingPopupDropsAllButOddsOfAHundred) {
  game_->showing = true;
  prepare("Mech_Shielded", 0);
  EXPECT_TRUE(game_->popups.empty());
  prepare("Bldg_Resisted", 0);
  // This event has odds of 3 in the table. The custom 100 counts for the rule about a showing
  // popup as well, not just for the roll.
  prepare("Emerge_Success", 0, -1, Value(100));
  EXPECT_EQ(game_->popups.size(), 2u);
}

TEST_F(VoiceTest, NoFirstPawnGivesTheCeoOneTimeInEightElseAPilot) {
  game_->random_voice = 1;
  host_->queue_bool(true);  // random_bool(8)
  prepare("Bldg_Resisted");
  host_->queue_bool(false);
  prepare("Bldg_Resisted");
  ASSERT_EQ(game_->popups.size(), 2u);
  EXPECT_EQ(game_->popups[0]->pawn(), host::PAWN_ID_CEO);
  EXPECT_EQ(game_->popups[1]->pawn(), 1);
  // Any mech pilot asked for by name.
  prepare("Bldg_Resisted", host::PAWN_ID_MECH);
  EXPECT_EQ(game_->popups.back()->pawn(), 1);
  // No pilot can speak: the popup finds no speaker.
  game_->random_voice = -1;
  game_->popups.clear();
  // False rules out the CEO, so the speaker has to be a random pilot, and there is none.
  host_->queue_bool(false);
  prepare("Bldg_Resisted");
  EXPECT_TRUE(game_->popups.empty());
}

TEST_F(VoiceTest, CeoSpeaksWithItsPersonalityAndNoLanguage) {
  // The middle of the id is the corporation's CEO personality, "CEO_Test", in the place where a
  // pilot's personality would stand.
  line("Bldg_Resisted_CEO_Test_1", "Hold, #squad.");
  prepare("Bldg_Resisted", host::PAWN_ID_CEO);
  ASSERT_EQ(game_->popups.size(), 1u);
  EXPECT_EQ(game_->popups[0]->text(), "Hold, Night Owls.");
  EXPECT_EQ(game_->popups[0]->native_language(), 0);
}

TEST_F(VoiceTest, DialogSegmentsShareOneCastInOrder) {
  line("PodIncoming_Brisk_1", "Pod for #other_first!");
  // Main and other stay the same for the whole dialog, while self is whoever speaks the segment.
  // So #self_first is Bo in this answer, though main is still Ana.
  line("PodResponse_Calm_1", "On it, #main_first. I am #self_first.");
  game_->another = 1;
  host_->queue_int(0);        // the roll
  host_->queue_bool(false);   // other stays the pilot
  prepare("PodDetected", 0);
  EXPECT_EQ(shown(), (std::vector<std::pair<int, std::string>>{{0, "Pod for Bo!"}, {1, "On it, Ana. I am Bo."}}));
}

TEST_F(VoiceTest, OtherIsTheCeoWhenNoPilotIsLeftOrOneTimeInFour) {
  game_->another = -1;
  prepare("PodDestroyed", 0);
  // Pawn 0 was passed as main, yet the one popup belongs to the CEO: this event's single segment
  // is spoken by the other.
  ASSERT_EQ(game_->popups.size(), 1u);
  EXPECT_EQ(game_->popups[0]->pawn(), host::PAWN_ID_CEO);
  game_->another = 1;
  // The draw of one in four comes before the pilot is used, so the CEO answers although pilot 1 is
  // available.
  host_->queue_bool(true);
  prepare("PodDestroyed", 0);
  EXPECT_EQ(game_->popups.back()->pawn(), host::PAWN_ID_CEO);
}

TEST_F(VoiceTest, CeoAsMainNeverHasTheCeoAsOther) {
  // No other pilot is left. For a pilot as main the CEO would step in, but here the CEO is main
  // already, so other stays -1.
  game_->another = -1;
  prepare("PodDetected", host::PAWN_ID_CEO);
  ASSERT_EQ(game_->popups.size(), 1u);  // the other's segment has no speaker
  EXPECT_EQ(game_->popups[0]->pawn(), host::PAWN_ID_CEO);
  EXPECT_TRUE(logged("Adding voice popup for event PodResponse and id -1"));
  game_->popups.clear();
  game_->another = 1;
  host_->queue_bool(true);  // drawn but cannot make the CEO answer itself
  prepare("PodDetected", host::PAWN_ID_CEO);
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_EQ(game_->popups[1]->pawn(), 1);
}

TEST_F(VoiceTest, OnlyDeathEventsLetADeadPilotSpeak) {
  game_->pawns[0]->dead = true;
  prepare("Bldg_Resisted", 0);
  EXPECT_TRUE(game_->popups.empty());
  host_->queue_int(0);  // roll
  // The second queued number picks among the event's alternatives; the first went to the roll.
  // Both are needed, in this order, to reach the segment a dead main may speak.
  host_->queue_int(0);  // first alternative: main "Death_Main"
  prepare("PilotDeath", 0);
  ASSERT_EQ(game_->popups.size(), 1u);
  EXPECT_EQ(game_->popups[0]->pawn(), 0);
}

TEST_F(VoiceTest, MissingSpeakerGivesNoPopup) {
  prepare("Bldg_Resisted", 7);
  EXPECT_TRUE(game_->popups.empty());
  EXPECT_TRUE(logged("no pawn with id 7"));
}

TEST_F(VoiceTest, PopupCarriesNativeTextAndTimeTravel) {
  game_->pawns[0]->language = 3;
  line("TimeTravel_Win_Brisk_1", "We won.");
  // The native text is looked up under the same line id as the localized one, in the table of the
  // pilot's language, so both texts of a popup say the same line.
  host_->native[3]["TimeTravel_Win_Brisk_1"] = "Ganamos.";
  // AddVoicePopup is called directly, so no odds are rolled and no speaker is chosen.
  w_.call(w_.global("AddVoicePopup"), {Value("TimeTravel_Win"), Value(0)});
  ASSERT_EQ(game_->popups.size(), 1u);
  const auto& p = *game_->popups[0];
  EXPECT_TRUE(p.timetravel());
  EXPECT_EQ(p.native_language(), 3);
  EXPECT_EQ(p.native_text(), "Ganamos.");
  EXPECT_EQ(p.text(), "We won.");
  EXPECT_EQ(p.pawn(), 0);
}

TEST_F(VoiceTest, SavedCorpLinesAreDrawnAgainWhenNoneIsSaved) {
  line("Pilot_Selected_Brisk_1", "Back at #saved_corp.");
  line("Pilot_Selected_Brisk_2", "Ready.");
  host_->queue_int(0);
  host_->queue_int(1);
  AddVoicePopup(w_, "Pilot_Selected", 0);
  EXPECT_EQ(shown(), (std::vector<std::pair<int, std::string>>{{0, "Ready."}}));
  game_->saved_corp = "Detritus";
  host_->queue_int(0);
  AddVoicePopup(w_, "Pilot_Selected", 0);
  EXPECT_EQ(game_->popups.back()->text(), "Back at Detritus.");
}

TEST_F(VoiceTest, EveryLineNamingTheSavedCorpWithNoneSavedGivesNoPopup) {
  line("Pilot_Selected_Brisk_1", "Back at #saved_corp.");
  // The only line cannot be filled, so drawing again cannot help. The search has to end, with no
  // popup and a log line.
  AddVoicePopup(w_, "Pilot_Selected", 0);
  EXPECT_TRUE(game_->popups.empty());
  EXPECT_TRUE(logged("names the saved corporation"));
}

TEST_F(VoiceTest, UnfilledTagMeansNoPopup) {
  line("Bldg_Resisted_Brisk_1", "#target_first, watch out!");
  prepare("Bldg_Resisted", 0, 9);  // target 9 is no pawn; and no cast on a plain event
  EXPECT_TRUE(game_->popups.empty());
  EXPECT_TRUE(logged("a tag stayed unfilled"));
}

// ---------------------------------------------------------------- tags

TEST_F(VoiceTest, ParseVoiceTextFillsEveryTag) {
  // A cast maps roles to pawn ids. Id 5 is not in the squad, which leaves the #other tags without
  // a value.
  TableRef cast(new Table{{"main", 0}, {"target", 1}, {"other", 5}, {"self", 0}});
  Value corp = w_.method(w_.global("Game"), "GetCorp", {});
  game_->saved_corp = "Archive";
  struct Tag {
    std::string text, out;
  };
  // Where one tag begins another, the longer one wins: "#corporation" must not be read as "#corp"
  // followed by "oration". The same rule leaves "ly" standing after "#main_first". The hyphen in
  // the CEO's name separates words, so the last word is what follows it.
  const Tag cases[] = {
      {"no tags here", "no tags here"},
      {"#main_mech", "Combat Mech"},
      {"#main_full|#main_first|#main_second|#main_last|#main_reverse", "Ana Reyes|Ana|Reyes|Reyes|Reyes Ana"},
      {"#target_first and #self_first", "Bo and Ana"},
      {"#other_first", "#other_first"},  // no pawn 5: its tags stay
      {"#ceo_full|#ceo_first|#ceo_last|#ceo_second", "Lena Marr-Voss|Lena|Voss|Voss"},
      {"#corporation/#corp", "Corp_Short/Corp_Short"},
      {"#squad at #saved_corp", "Night Owls at Archive"},
      {"#main_firstly", "Analy"},  // the longest tag that fits
  };
  for (const Tag& c : cases) EXPECT_EQ(ParseVoiceText(w_, c.text, nullptr, corp, Value(cast)), c.out) << c.text;
}

TEST_F(VoiceTest, ParseVoiceTextEdgeCases) {
  TableRef cast(new Table{{"main", 0}, {"target", -1}, {"other", -1}, {"self", 0}});
  // Inserted values are not read again.
  game_->pawns[0]->first = "#squad";
  Value corp = w_.method(w_.global("Game"), "GetCorp", {});
  // The text is filled in one pass. If inserted values were read again, this pilot's name would
  // turn into "Night Owls".
  EXPECT_EQ(ParseVoiceText(w_, "#main_first", nullptr, corp, Value(cast)), "#squad");
  game_->pawns[0]->first = "Ana";
  // No short name: a line with #corp comes back unchanged.
  TableRef no_bark(new Table{{"bark_name", ""}, {"ceo_name", "A B"}, {"ceo_personality", "X"}});
  // The line comes back whole: #ceo_first stays as well, though the name "A B" would have a value
  // for it.
  EXPECT_EQ(ParseVoiceText(w_, "#ceo_first of #corp", nullptr, Value(no_bark), Value(cast)), "#ceo_first of #corp");
  // A CEO name without words fills only the whole-name tag.
  TableRef no_words(new Table{{"bark_name", "C"}, {"ceo_name", "--"}, {"ceo_personality", "X"}});
  EXPECT_EQ(ParseVoiceText(w_, "#ceo_full #ceo_first", nullptr, Value(no_words), Value(cast)), "-- #ceo_first");
  // Roles that names leaves out are not filled.
  TableRef only_self(new Table{{"self", "self"}});
  // The cast does hold a pawn for main, but the names table lists self alone, so the main tag is
  // left standing.
  EXPECT_EQ(ParseVoiceText(w_, "#main_first #self_first", only_self.get(), corp, Value(cast)), "#main_first Ana");
}

// The CEO's first and last words, by Unicode category over the decoded text.
TEST_F(VoiceTest, TheWordsOfANameAreRunsOfLettersAndDigits) {
  // No role has a pawn, so the results depend on the CEO's name alone.
  TableRef cast(new Table{{"main", -1}, {"target", -1}, {"other", -1}, {"self", -1}});
  struct Name {
    const char* ceo;
    const char* first_last;
  };
  // A name of one word gives that word as both first and last, as the "Kai" case shows.
  const Name cases[] = {
      {"Lena Marr\u2013Voss", "Lena|Voss"},          // an en dash separates
      {"Lena Marr\u2014Voss", "Lena|Voss"},          // so does an em dash
      {"\u00c9lise N\u00f8rgaard", "\u00c9lise|N\u00f8rgaard"},
      {"\u674e \u5c0f\u9f8d", "\u674e|\u5c0f\u9f8d"},   // CJK letters
      {"Jose\u0301 Ortiz", "Jose\u0301|Ortiz"},     // a combining accent stays with its letter
      {"\u0301Ana 7th", "Ana|7th"},                  // a mark that follows no letter is no word
      {"\u0663\u0661 Saad", "\u0663\u0661|Saad"},        // Arabic-Indic digits
      {"Vera \xff\xfe Lind", "Vera|Lind"},           // bytes that are no UTF-8 separate
      {"Kai \xe2\x80", "Kai|Kai"},                   // a cut-off sequence is no letter
  };
  for (const Name& c : cases) {
    TableRef corp(new Table{{"bark_name", "C"}, {"ceo_name", c.ceo}, {"ceo_personality", "X"}});
    EXPECT_EQ(ParseVoiceText(w_, "#ceo_first|#ceo_last", nullptr, Value(corp), Value(cast)), c.first_last) << c.ceo;
  }
}

// A game object that has none of the voice operations.
class BareGame : public core::Object {
 public:
  // Reports the class name "Game", which is the name the log lines below carry, and inherits the
  // rest without adding any operation.
  std::string_view class_name() const override { return "Game"; }
};

TEST_F(VoiceTest, AGameWithoutVoiceOperationsLogsAndShowsNothing) {
  w_.set_global("Game", Value(core::make<BareGame>()));
  // False keeps the CEO from becoming main, so main has to come from GetRandomVoice, which this
  // object lacks. Main stays -1 and the first segment has no speaker. With no other pilot either,
  // the CEO becomes the other, and the second segment gets as far as AddVoicePopup.
  host_->queue_bool(false);
  prepare("PodDetected");
  // Each missing operation is named; the CEO's answer still reaches the hand-over.
  EXPECT_TRUE(logged("Game::GetRandomVoice does not exist"));
  EXPECT_TRUE(logged("No voice popup for PodIncoming: no pawn with id -1"));
  EXPECT_TRUE(logged("Game::AddVoicePopup does not exist"));
}

TEST_F(VoiceTest, WithoutAGameEventsLogAndShowNothing) {
  w_.set_global("Game", Value());
  // Without a Game object the event still starts and is logged; it ends when the pawn with id 0
  // cannot be found.
  prepare("Bldg_Resisted", 0);
  EXPECT_TRUE(logged("Triggering voice id Bldg_Resisted"));
  EXPECT_TRUE(logged("no pawn with id 0"));
}

}  // namespace
}  // namespace rules::testing
