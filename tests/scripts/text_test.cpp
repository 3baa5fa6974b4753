/*
 * Checks how text ids become the texts, tooltips, tip positions and character sets that the host
 * asks the scripts for. GetText looks in the current language first, then in the text tables, and
 * falls back to the bracketed id when only English has a text; the custom-language and dialog
 * lookups build on the same sources. Tests fill those sources through the fixture and then call
 * the C++ functions directly or through their script hooks. Tooltips mostly answer with ids, not
 * finished texts, so many expected values are ids. Tip positions depend on layout tables and on
 * the host's settings, which the second fixture sets up.
 */
#include "scripts/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content_values.h"
#include "host/standin/game.h"
#include "host/standin/script_reader.h"
#include "tests/scripts/content_fixture.h"

namespace rules {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using testing::ContentTest;

// Gives tests a way to write the sources that a lookup reads: table() for the text tables and
// english() for the English texts. The current language is written straight into host_->localized.
class TextTest : public ContentTest {
 protected:
  // A text table under its global name, as the presentation data will make it.
  void table(std::string_view name, std::initializer_list<std::pair<const char*, const char*>> rows) {
    // An existing table is added to and not replaced, so rows that the loaded content put into
    // Global_Texts stay. A new one is looked up again after it is set, to get the pointer that the
    // rows are written through.
    Table* t = global_table(name);
    if (!t) {
      w_.set_global(name, Value(core::new_table()));
      t = global_table(name);
    }
    for (auto [id, text] : rows) t->set(id, Value(text));
  }
  void english(const char* id, const char* text) { host_->languages["English"][id] = text; }
  // Flattens a tooltip row to strings for comparison. A value that is no table gives an empty
  // list, which equals no expected row.
  std::vector<std::string> row(const Value& v) {
    std::vector<std::string> out;
    if (Table* t = v.table())
      for (const Value& e : t->list()) out.push_back(e.to_string());
    return out;
  }
  using Row = std::vector<std::string>;
};

// --- GetText --------------------------------------------------------------

TEST_F(TextTest, LastTextTableHoldingTheIdWins) {
  // Each table's row holds the table's own name, so the answer tells which table was used. The
  // second and third cases hold the same tables set in opposite order and expect the same winner:
  // the fixed order of the tables decides, not the order of setting.
  struct Case {
    std::vector<const char*> tables;  // tables that hold "Id", in any order of setting
    const char* expected;
  };
  const Case cases[] = {
      {{"Global_Texts"}, "Global_Texts"},
      {{"Global_Texts", "Pawn_Texts"}, "Pawn_Texts"},
      {{"Pawn_Texts", "Global_Texts"}, "Pawn_Texts"},
      {{"Weapon_Texts", "Mission_Texts"}, "Mission_Texts"},
      {{"Achievement_Texts", "Weapon_Texts"}, "Achievement_Texts"},
      {{"Mission_Texts", "Pawn_Texts", "Global_Texts"}, "Pawn_Texts"},
  };
  for (const Case& c : cases) {
    // Rows of the case before would still answer, so these tables are removed whole. Global_Texts
    // stays and only loses its "Id" row.
    for (const char* name : {"Weapon_Texts", "Achievement_Texts", "Mission_Texts", "Pawn_Texts"})
      w_.set_global(std::string_view(name), Value());
    global_table("Global_Texts")->set("Id", Value());
    for (const char* name : c.tables) table(name, {{"Id", name}});
    EXPECT_EQ(GetText(w_, "Id"), c.expected) << c.expected;
  }
}

TEST_F(TextTest, CurrentLanguageComesBeforeEveryTable) {
  table("Pawn_Texts", {{"PunchMech", "Combat Mech"}});
  host_->localized["PunchMech"] = "Kampfmech";
  // Pawn_Texts wins over the other tables in the test above, yet even its row gives way to the
  // current language.
  EXPECT_EQ(GetText(w_, "PunchMech"), "Kampfmech");
}

TEST_F(TextTest, EmptyLocalTextWithEnglishTextShowsTheBracketedIdEvenWhenATableHoldsIt) {
  table("Pawn_Texts", {{"PunchMech", "Combat Mech"}});
  host_->localized["PunchMech"] = "";
  english("PunchMech", "Combat Mech");
  // An id that the current language holds with an empty text ends the search before the tables, so
  // "Combat Mech" is not used. The non-empty English text then turns the empty answer into the id
  // in brackets.
  EXPECT_EQ(GetText(w_, "PunchMech"), "[PunchMech]");
}

TEST_F(TextTest, BracketedIdOnlyWhenEnglishHasANonEmptyText) {
  // The id is found in no source, which gives an empty text and no error. Adding an empty English
  // entry changes nothing; only a non-empty one brings the brackets.
  EXPECT_EQ(GetText(w_, "Nowhere"), "");
  english("Nowhere", "");
  EXPECT_EQ(GetText(w_, "Nowhere"), "");
  english("Nowhere", "Somewhere");
  EXPECT_EQ(GetText(w_, "Nowhere"), "[Nowhere]");
  // The empty id stays empty and does not become "[]".
  EXPECT_EQ(GetText(w_, ""), "");
  // A table text is not empty, so English plays no part.
  table("Mission_Texts", {{"Nowhere", "Here"}});
  EXPECT_EQ(GetText(w_, "Nowhere"), "Here");
}

TEST_F(TextTest, PlaceholdersAreReplacedAsPlainText) {
  // $1 stands twice, so each case also shows whether every occurrence is replaced.
  table("Global_Texts", {{"T", "$1 of $2, $1 again; $3"}});
  struct Case {
    Value r1, r2, r3;
    const char* expected;
  };
  // A nil or empty replacement leaves its placeholder standing, but 0 counts as a value: 0, nil,
  // nil gives "0 of $2, 0 again; $3". Signs with a meaning in patterns, such as %1 or (.*), have
  // to come out unchanged.
  const Case cases[] = {
      {Value(0), Value(), Value(), "0 of $2, 0 again; $3"},
      {Value(""), Value("b"), Value(), "$1 of b, $1 again; $3"},
      {Value(2.5), Value(-1), Value("x"), "2.5 of -1, 2.5 again; x"},
      {Value("100%"), Value("%1"), Value(".-"), "100% of %1, 100% again; .-"},
      {Value("(.*)"), Value("$$"), Value("[%a]"), "(.*) of $$, (.*) again; [%a]"},
      // Each placeholder in turn: a replacement that holds "$2" is filled too.
      {Value("$2"), Value("two"), Value(), "two of two, two again; $3"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetText(w_, "T", c.r1, c.r2, c.r3), c.expected);
}

TEST_F(TextTest, HookTakesIdAndReplacementValues) {
  table("Global_Texts", {{"Count", "$1 left"}, {"7", "seven"}});
  EXPECT_EQ(call("GetText", {Value("Count"), Value(3)}), Value("3 left"));
  // A number is accepted as an id and read as its text, so 7 finds the row "7".
  EXPECT_EQ(call("GetText", {Value(7)}), Value("seven"));
  EXPECT_EQ(call("GetText", {}), Value(""));
  // Cleared here so that the message looked for below can only come from the call with true.
  w_.clear_log();
  EXPECT_EQ(call("GetText", {Value(true)}), Value(""));
  EXPECT_TRUE(logged("GetText: the id must be a text"));
}

TEST_F(TextTest, GlobalTextsHoldTheTutorialRows) {
  // Each of these ids needs both a _Title and a _Text row; a lookup that finds neither gives an
  // empty text.
  for (const char* id : {"Tutorial_InfoButton", "Tutorial_CombatPower", "Tutorial_CombatAiming",
                         "Tutorial_CombatAiming_Gamepad", "Tutorial_CombatMonster", "Tutorial_CombatMech",
                         "Tutorial_CombatMech_Gamepad", "Tutorial_DeadTutorial", "Tutorial_CombatGameover"}) {
    EXPECT_NE(GetText(w_, std::string(id) + "_Title"), "") << id;
    EXPECT_NE(GetText(w_, std::string(id) + "_Text"), "") << id;
  }
  EXPECT_NE(GetText(w_, "Tutorial_CombatUndo_Text"), "");
  // Without a replacement the placeholder stays visible, so a caller has to pass the key's name,
  // as the next line does with "ALT".
  EXPECT_NE(GetText(w_, "Tutorial_InfoButton_Text").find("$1"), std::string::npos);
  EXPECT_NE(GetText(w_, "Tutorial_InfoButton_Text", Value("ALT")).find("ALT"), std::string::npos);
}

TEST_F(TextTest, IsTextAsksOnlyTheCurrentLanguage) {
  table("Global_Texts", {{"OnlyInTable", "x"}});
  EXPECT_FALSE(IsText(w_, "OnlyInTable"));
  // Being present is what counts: an empty local text still makes IsText true, while a table row
  // alone does not.
  host_->localized["Local"] = "";
  EXPECT_TRUE(IsText(w_, "Local"));
  EXPECT_EQ(call("IsText", {Value("Local")}), Value(true));
}

TEST_F(TextTest, CustomLanguageFallsBackToGetText) {
  table("Global_Texts", {{"Line", "table $1"}});
  // No replacement values can be passed this way, so $1 stays in the text.
  EXPECT_EQ(GetCustomLanguageText(w_, "Line", 0), "table $1");
  EXPECT_EQ(GetCustomLanguageText(w_, "Line", 3), "table $1");  // current language lacks it
  host_->localized["Line"] = "local";
  EXPECT_EQ(GetCustomLanguageText(w_, "Line", 3), "local");
  // The hook also works without the number that the C++ calls pass.
  EXPECT_EQ(call("GetCustomLanguageText", {Value("Line")}), Value("local"));
}

TEST_F(TextTest, DialogTokensStayWithoutAGame) {
  // No Game global is set in this test, so there is nothing to fill the tokens from and they are
  // kept as written.
  host_->localized["Hi"] = "#squad of #corp";
  EXPECT_EQ(GetDialogText(w_, "Hi", 0), "#squad of #corp");
}

TEST_F(TextTest, DialogTokensAreFilledFromTheGame) {
  auto game = core::make<host::standin::Game>();
  game->squad = "Rift Walkers";
  // The corporation's name is itself a text id and is looked up in turn: Corp_Grass_Bark becomes
  // "Archive".
  game->corp.bark_name = "Corp_Grass_Bark";
  w_.set_global(std::string_view("Game"), Value(game));
  host_->localized["Corp_Grass_Bark"] = "Archive";
  // #corp is also the beginning of #corporation. Replaced first, it would turn the longer token
  // into "Archiveoration", so the longer one has to be handled before it.
  host_->localized["Hi"] = "#squad, #corp and #corporation: #squad";
  EXPECT_EQ(GetDialogText(w_, "Hi", 0), "Rift Walkers, Archive and Archive: Rift Walkers");

  // The Game global holds this same object, so the changes are seen without setting it again.
  game->squad = "S";
  game->corp.bark_name = "";
  host_->localized["Hi"] = "[#corp] #squad";
  // With a game present an empty name is filled in as nothing; the token does not stay.
  EXPECT_EQ(GetDialogText(w_, "Hi", 0), "[] S");
}

// --- Tooltips -------------------------------------------------------------

TEST_F(TextTest, SkillInfo) {
  // The empty skill still answers with a PilotSkill object, so a caller can read title and desc
  // without testing for nil.
  Value none = call("GetSkillInfo", {Value("")});
  ASSERT_NE(none.as<host::PilotSkill>(), nullptr);
  EXPECT_EQ(none.as<host::PilotSkill>()->title(), "");
  EXPECT_EQ(none.as<host::PilotSkill>()->desc(), "");

  // With no local title the title id is given all the same, but the description stays empty.
  Value bare = call("GetSkillInfo", {Value("Shifty")});
  EXPECT_EQ(bare.as<host::PilotSkill>()->title(), "Pilot_Shifty_Title");
  EXPECT_EQ(bare.as<host::PilotSkill>()->desc(), "");

  host_->localized["Pilot_Shifty_Title"] = "Shifty";
  Value full = call("GetSkillInfo", {Value("Shifty")});
  // The local title alone switches the description on: its id is returned although no text was set
  // for it here.
  EXPECT_EQ(field(full, "title"), Value("Pilot_Shifty_Title"));
  EXPECT_EQ(field(full, "desc"), Value("Pilot_Shifty_Text"));
}

TEST_F(TextTest, TileTooltip) {
  // Without local texts the row comes from TILE_TOOLTIPS as finished text. An id with no row shows
  // itself as title, with "NOT FOUND" below it.
  EXPECT_EQ(row(call("GetTileTooltip", {Value("fire")})), (Row{"Fire Tile", "Lights units on Fire."}));
  EXPECT_EQ(row(call("GetTileTooltip", {Value("chasm")})), (Row{"Chasm Tile", "Ground units pushed in will be \ndestroyed."}));
  EXPECT_EQ(row(call("GetTileTooltip", {Value("lava_hole")})), (Row{"lava_hole", "NOT FOUND"}));
  host_->localized["Tile_fire_Title"] = "Feuer";
  // A local title takes the place of the whole row: both ids are returned, and the text id is not
  // checked first.
  EXPECT_EQ(row(call("GetTileTooltip", {Value("fire")})), (Row{"Tile_fire_Title", "Tile_fire_Text"}));
  // Rows that a mission writes while a battle runs are found at once.
  global_table("TILE_TOOLTIPS")->set("Mission_Solar_Name1",
                                        Value(TableRef(new Table{"Mission_Solar_Name", "Mission_Critical_Tip_Present"})));
  EXPECT_EQ(row(call("GetTileTooltip", {Value("Mission_Solar_Name1")})),
            (Row{"Mission_Solar_Name", "Mission_Critical_Tip_Present"}));
}

TEST_F(TextTest, TileTooltipsHoldTheItemsTooltips) {
  for (const char* item : {"Item_Mine", "Item_Repair_Mine", "Freeze_Mine", "Supply_Drop"}) {
    // The item names its tooltip by id only. An id without a row would still answer with two
    // entries, so the second one is compared with "NOT FOUND".
    std::string id = global_table(item)->get("Tooltip").to_string();
    EXPECT_NE(row(call("GetTileTooltip", {Value(id)}))[1], "NOT FOUND") << item;
  }
}

TEST_F(TextTest, StatusTooltipPrefersStatusIdsOverTheNameForm) {
  // The three answers to "acid" come in rising order of preference as local texts are added: the
  // bare id, then acidName, then Status_acid_Title. The second form is still present when the
  // third wins.
  EXPECT_EQ(row(call("GetStatusTooltip", {Value("acid")})), (Row{"acid", "no text found"}));
  host_->localized["acidName"] = "A.C.I.D.";
  EXPECT_EQ(row(call("GetStatusTooltip", {Value("acid")})), (Row{"acidName", "acidDesc"}));
  host_->localized["Status_acid_Title"] = "A.C.I.D.";
  EXPECT_EQ(row(call("GetStatusTooltip", {Value("acid")})), (Row{"Status_acid_Title", "Status_acid_Text"}));
  // STATUS_TOOLTIPS is not consulted.
  ASSERT_TRUE(global_table("STATUS_TOOLTIPS")->get("fire").is_table());
  EXPECT_EQ(row(call("GetStatusTooltip", {Value("fire")})), (Row{"fire", "no text found"}));
}

// --- Play time ------------------------------------------------------------

TEST_F(TextTest, TimeStringByLanguage) {
  struct Case {
    const char* language;
    const char* expected;
  };
  // Language names are matched exactly: "german" in small letters gets the same h, m, s form as
  // English.
  const Case cases[] = {
      {"German", "1 St. 2 Min. 3 Sek."},
      {"Chinese_Simplified", "1时 2分 3秒"},
      {"Chinese_Traditional", "1時 2分 3秒"},
      {"Korean", "1시간 2분 3초"},
      {"Thai", "1ชม. 2น. 3วิ."},
      {"Arabic", "1س 2د 3ث"},
      {"Swedish", "1t 2m 3s"},
      {"Japanese", "1時 2分 3秒"},
      {"Russian", "1ч 2м 3с"},
      {"Polish", "1g 2m 3s"},
      {"Turkish", "1s 2d 3s"},
      {"English", "1h 2m 3s"},
      {"german", "1h 2m 3s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(call("GetTimeString", {Value(c.language), Value(1), Value(2), Value(3)}), Value(c.expected))
        << c.language;
  // Parts that are zero are kept and nothing is padded.
  EXPECT_EQ(GetTimeString("English", Value(12), Value(0), Value(59)), "12h 0m 59s");
}

TEST_F(TextTest, HooksAnswerTheHostsScriptCalls) {
  // Runs the call as a script expression, so the hook's name and the way its arguments are read
  // are tested along with the result.
  EXPECT_EQ(host::standin::eval_expression(w_, "GetTimeString(\"German\",1,2,3)"), Value("1 St. 2 Min. 3 Sek."));
  EXPECT_EQ(host::standin::eval_expression(w_, "GetText(\"Tutorial_InfoButton_Text\", \"ALT\")"),
            Value(GetText(w_, "Tutorial_InfoButton_Text", Value("ALT"))));
  EXPECT_EQ(host::standin::eval_expression(w_, "GetTipLocation(\"Tutorial_Nothing\")"), Value(host::Point(-1, -1)));
}

// --- Tip locations ----------------------------------------------------------

struct Mode {
  // The cases fill these by position and all four are bool, so a changed order would still compile
  // and silently test other modes.
  bool phone = false, gamepad = false, touch = false, large_font = false;
};

// Replaces the layout entries that the tips read with round numbers, so that an expected position
// can be worked out by hand.
class TipLocationTest : public TextTest {
 protected:
  TipLocationTest() {
    // Both sides are odd on purpose of the expected values, which are whole pixels: half of 1281
    // counts as 640, as Tutorial_PowerGrid shows.
    host_->settings.screen_x = 1281;
    host_->settings.screen_y = 721;
    auto loc = [&](const char* name, host::Point p) { global_table("Location")->set(name, Value(p)); };
    loc("combat_morale_bar", {10, 20});
    loc("mech_box", {30, 400});
    loc("action_end", {1000, 600});
    loc("upgrade_tab2", {500, 100});
    loc("environment_info", {900, 10});
    auto rect = [](int x, int y, int w, int h) { return Value(TableRef(new Table{{"x", x}, {"y", y}, {"w", w}, {"h", h}})); };
    global_table("Boxes")->set("ui_box", rect(0, 0, 1100, 700));
    global_table("Boxes")->set("objective_info", rect(40, 200, 300, 120));
    global_table("Buttons")->set("undo", Value(TableRef(new Table{{"pos", host::Point(20, 500)},
                                                                      {"hitstats", rect(0, 0, 90, 31)}})));
    // This pos is the origin, while Location puts action_end at (1000, 600). The expected (1130,
    // 622) comes from Location with the button's size added: 1000 + 120 + 10, and 600 + 45 / 2 cut
    // to 22.
    global_table("Buttons")->set("action_end", Value(TableRef(new Table{{"pos", host::Point(0, 0)},
                                                                            {"hitstats", rect(0, 0, 120, 45)}})));
  }
  // Writes all four settings on each call, so no mode is carried over from the case before;
  // leaving the mode out means all are off.
  host::Point at(const char* id, Mode m = Mode()) {
    host_->settings.phone_ui = m.phone;
    host_->settings.gamepad = m.gamepad;
    host_->settings.touch = m.touch;
    host_->settings.large_font = m.large_font;
    return call("GetTipLocation", {Value(id)}).point();
  }
};

TEST_F(TipLocationTest, PositionsAndAdjustments) {
  const Mode none, phone{true}, pad{false, true}, both{true, true}, touch{false, false, true},
      font{false, false, false, true}, all{true, true, true, true};
  struct Case {
    const char* id;
    Mode mode;
    host::Point expected;
  };
  // For Tutorial_CombatWeapon the adjustments add up: touch takes 50 and phone 30 from x, a large
  // font 25 from y, so (330, 300) becomes (250, 275) with all set. Where phone and gamepad exclude
  // each other the winner differs by tip: phone for CombatPower and CombatEnd, gamepad for
  // CombatUndo.
  const Case cases[] = {
      {"Tutorial_CombatPower", none, {170, 60}},
      {"Tutorial_CombatPower", phone, {840, 90}},
      {"Tutorial_CombatPower", pad, {170, 95}},
      {"Tutorial_CombatPower", both, {840, 90}},  // else: phone only
      {"Tutorial_CombatComplete", none, {90, 180}},
      {"Tutorial_CombatComplete", phone, {170, 280}},
      {"Tutorial_CombatBonus", all, {90, 280}},
      {"Tutorial_CombatBonusTouch", none, {170, 355}},
      {"Tutorial_CombatUndo", none, {210, 515}},  // 500 + 31 / 2 on the pixel
      {"Tutorial_CombatUndo", pad, {20, 480}},
      {"Tutorial_CombatUndo", phone, {60, 565}},
      {"Tutorial_CombatUndo", both, {20, 480}},
      {"Tutorial_CombatWeapon", none, {330, 300}},
      {"Tutorial_CombatWeapon", font, {330, 275}},
      {"Tutorial_CombatWeapon", touch, {280, 300}},
      {"Tutorial_CombatWeapon", phone, {300, 300}},
      {"Tutorial_CombatWeapon", all, {250, 275}},
      {"Tutorial_CombatEnd", none, {1130, 622}},
      {"Tutorial_CombatEnd", phone, {1350, 622}},
      {"Tutorial_CombatEnd", pad, {1150, 582}},
      {"Tutorial_CombatEnd", both, {1350, 622}},
      {"Tutorial_CombatGameover", none, {170, 60}},
      {"Tutorial_CombatGameover", pad, {170, 95}},
      {"Tutorial_CombatGameover", phone, {170, 60}},
      {"Tutorial_Overpower", none, {790, 53}},  // 1281 / 2 + 150 on the pixel
      {"Tutorial_FullOverpower", all, {790, 53}},
      {"Tutorial_ExpandBoardInfo", none, {921, 671}},
      {"Tutorial_Cores", none, {600, 150}},
      {"Tutorial_Weapon", phone, {600, 150}},
      {"Tutorial_Pilot", pad, {300, 571}},
      {"Tutorial_PowerGrid", none, {640, 50}},
      {"Tutorial_Environment", all, {898, 59}},
      {"Tutorial_Nothing", none, {-1, -1}},
      {"", all, {-1, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.id, c.mode), c.expected) << c.id;
  // Shows that every layout entry the cases read was there, and that an unknown tip id is answered
  // with (-1, -1) without a log line.
  EXPECT_TRUE(w_.log_lines().empty());
}

TEST_F(TipLocationTest, CoresOnAGamepadIgnoresLocation) {
  global_table("Location")->set("upgrade_tab2", Value());
  // The same place as Tutorial_Pilot on a gamepad, 150 above the bottom of the screen: 721 - 150 =
  // 571. The empty log proves that the removed entry was not asked for.
  EXPECT_EQ(at("Tutorial_Cores", {false, true}), host::Point(300, 571));
  EXPECT_TRUE(w_.log_lines().empty());
  // Without a gamepad the missing entry is logged and read as the origin.
  EXPECT_EQ(at("Tutorial_Cores"), host::Point(100, 50));
  EXPECT_TRUE(logged("Location has no entry upgrade_tab2"));
}

TEST_F(TipLocationTest, MissingLayoutLogsAndStillGivesAPosition) {
  w_.set_global(std::string_view("Buttons"), Value());
  // Position and size both read as zero, which leaves only the fixed 100 to the right. With the
  // layout present the same sum is 20 + 90 + 100 = 210.
  EXPECT_EQ(at("Tutorial_CombatUndo"), host::Point(100, 0));
  EXPECT_TRUE(logged("Buttons has no entry undo"));
}

// --- Character sets ---------------------------------------------------------

// The sets as the glyphs themselves, blank-separated, with the marks for the
// characters that cannot stand between blanks.
struct CharSetCase {
  const char* hook;
  // Length in code points, repeats included: GetOpenParenthesisChars reaches 14 with 〔 counted
  // twice.
  int count;
  const char* glyphs;
};
const CharSetCase kCharSetCases[] = {
    {"GetKoreanForbStartChars", 46,
     ") ） ] ｝ 〕 〉 》 ｠ 」 』 】 〙 〗 ! % ) , . : ; ? ] } ¢ ° ' (double quote) † ‡ ℃ 〆 〈 《 「 『 〕 ！ ％ ） ， ． ： ； ？ ］ ｝"},
    {"GetKoreanForbEndChars", 36,
     "( （ [ ｛ 〔 〈 《 ｟ 「 『 【 〔 〖 $ ( [ { £ ¥ ' (double quote) 々 〇 〉 》 」 〔 ＄ （ ［ ｛ ｠ ￥ ￦ (blank) #"},
    {"GetArabicPunctuationChars", 50,
     ", ; . : ， 、 ، (blank) ? ¿ ! ¿ ( （ [ ｛ 〔 〈 《 ｟ 「 『 【 〔 〖 ) ） ] ｝ 〕 〉 》 ｠ 」 』 】 〙 〗 + - / * و < > (at sign) # $ % ^"},
    {"GetJapaneseForbStartChars", 83,
     ") ） ] ］ ｝ 〕 〉 》 」 』 】 〙 〗 〟 ' (double quote) ｠ » ヽ ヾ ー ァ ィ ゥ ェ ォ ッ ャ ュ ョ ヮ ヵ ヶ ぁ ぃ ぅ ぇ ぉ っ ゃ ゅ ょ ゎ ゕ ゖ ㇰ ㇱ ㇲ ㇳ ㇴ ㇵ ㇶ ㇷ ㇸ ㇹ ㇺ ㇻ ㇼ ㇽ ㇾ ㇿ 々 〻 ‐ ゠ – 〜 ? ！ ! ‼ ⁇ ⁈ ⁉ ・ 、 : ; , 。 . ？ ”"},
    {"GetJapaneseForbEndChars", 19,
     "( （ ［ [ ｛ 〔 〈 《 「 『 【 〘 〖 〝 “ ' (double quote) ｟ «"},
    {"GetChineseForbStartChars", 56,
     ") ） ] ］ ｝ 〕 〉 》 」 』 】 〙 〗 ! % ) , . : ; ? ] } ¢ ° · ' (double quote) † ‡ › ℃ ∶ 、 。 〃 〆 〕 〗 〞 ﹚ ﹜ ！ ＂ ％ ＇ ） ， ． ： ； ？ ］ ｝ ～ ”"},
    {"GetChineseForbEndChars", 39,
     "( （ [ ｛ 〔 〈 《 ｟ 「 『 【 〔 〖 $ ( £ ¥ · ' (double quote) 〈 《 「 『 【 〔 〖 〝 “ ﹙ ﹛ ＄ （ ． ［ [ ｛ ￡ ￥"},
    {"GetChineseTraditionalForbStartChars", 72,
     ") ） ] ］ ｝ 〕 〉 》 」 』 】 〙 〗 ! ) , . : ; ? ] } ¢ · – — (blank) ' (double quote) • (blank) 、 。 〆 〞 〕 〉 》 」 ︰ ︱ ︲ ︳ ﹐ ﹑ ﹒ (U+FE53) ﹔ ﹕ ﹖ ﹘ ﹚ ﹜ ！ ） ， ． ： ； ？ ︶ ︸ ︺ ︼ ︾ ﹀ ﹂ ﹗ ］ ｜ ｝ ､"},
    {"GetChineseTraditionalForbEndChars", 41,
     "( （ [ ｛ 〔 〈 《 ｟ 「 『 【 〔 〖 ( [ { £ ¥ ' (double quote) ‵ 〈 《 「 『 〔 〝 ︴ ﹙ ﹛ （ ｛ ︵ ︷ ︹ ︻ ︽ ︿ ﹁ ﹃ ﹏"},
    {"GetRegionNamesSeparators", 4,
     ", ， 、 ،"},
    {"GetPilotNamesSeparatorsJP", 3,
     "・ • ·"},
    {"GetOpenParenthesisChars", 14,
     "( （ [ ｛ 〔 〈 《 ｟ 「 『 【 〔 〖 <"},
    {"GetCloseParenthesisChars", 14,
     ") ） ] ｝ 〕 〉 》 ｠ 」 』 】 〙 〗 >"},
};

// Turns a readable list into the exact string a hook returns. The marks are replaced first because
// some contain a blank themselves and would no longer match once blanks are dropped. A real blank
// travels as the byte 1 through that step and is turned back at the end, so "a (blank) b" gives "a
// b".
std::string glyph_text(std::string list) {
  const std::pair<std::string, std::string> marks[] = {
      {"(blank)", "\x01"}, {"(double quote)", "\""}, {"(at sign)", "@"}, {"(U+FE53)", "\xEF\xB9\x93"}};
  for (const auto& [mark, ch] : marks) list = replace_all(list, mark, ch);
  std::string out;
  for (char c : list)
    if (c != ' ') out += c == '\x01' ? ' ' : c;
  return out;
}

// Counts the bytes that do not continue a UTF-8 character, that is, those not of the form
// 10xxxxxx. The four bytes of ")" and U+FF09 give 2.
int code_points(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST_F(TextTest, CharacterSetsHoldExactlyTheirCharacters) {
  // A set added to the module without a case here makes the sizes differ and stops the test.
  ASSERT_EQ(line_break_char_sets().size(), std::size(kCharSetCases));
  for (const CharSetCase& c : kCharSetCases) {
    Value got = call(c.hook);
    ASSERT_TRUE(got.is_text()) << c.hook;
    std::string text(got.text());
    // The count is written down apart from the glyphs, so a character dropped from both the module
    // and the case list is still noticed.
    EXPECT_EQ(code_points(text), c.count) << c.hook;
    EXPECT_EQ(text, glyph_text(c.glyphs)) << c.hook;
  }
}

TEST_F(TextTest, CharacterSetsKeepAsciiAndFullWidthFormsApart) {
  std::string close(call("GetCloseParenthesisChars").text());
  // Four bytes cover two characters here: one for the ASCII sign and three for the full-width one.
  EXPECT_EQ(close.substr(0, 4), ")\xEF\xBC\x89");  // ")" then U+FF09
  std::string trad(call("GetChineseTraditionalForbStartChars").text());
  // The middle one of these neighbours is written as a mark in the case list, so its bytes are
  // checked here in their place between the other two.
  EXPECT_NE(trad.find("\xEF\xB9\x92\xEF\xB9\x93\xEF\xB9\x94"), std::string::npos);  // U+FE52 U+FE53 U+FE54
}

TEST_F(TextTest, GlyphSetModulesRunWithTheTextModule) {
  // Only the kind of answer is checked: each hook has to exist and return a text.
  for (const char* hook : {"GetCharSet", "GetChineseCharSet", "GetChineseTraditionalCharSet", "GetJapaneseCharSet",
                           "GetKoreanCharSet", "GetThaiCharSet", "GetArabicCharSet"})
    EXPECT_TRUE(call(hook).is_text()) << hook;
}

}  // namespace
}  // namespace rules
