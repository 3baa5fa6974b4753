// The screen layouts as the host reads them, for the screen sizes and board
// scales of their worked examples.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/table.h"
#include "host/ui_values.h"
#include "scripts/layouts/layout_writer.h"
#include "scripts/text.h"
#include "tests/scripts/full_load_fixture.h"

namespace rules {
namespace {

using core::Value;

// Holds the four host settings that fill() copies before a layout run: the size in pixels, the
// board scale that picks the battle frame, and the default scale that picks the second frame the
// research screen is placed in.
struct Screen {
  int w, h;
  double board_scale, default_scale;
};
// At scale 2 the battle frame is 1350x800. That is larger than this screen, so the frame becomes
// the whole screen and frame offsets can be read off directly: mech_box at (15,705) is 15 from the
// left and 15 from the bottom.
constexpr Screen k1280{1280, 720, 2, 2};

// The globals that EveryEntryIsAValueOfItsOwn clears and walks. A registry missing from this list
// would escape that check; MAP_BUTTON is not in it and has a test of its own.
const char* const kRegistries[] = {"Location", "Buttons", "Texts", "Boxes", "Lines", "Values"};

// Tests call fill() for a screen and then read the registries back by name and key. The readers
// change nothing, so they show whatever the last fill, or a direct write by the test, left there.
class ScreenLayoutsTest : public testing::FullLoadTest {
 protected:
  // The host's fill, as it runs again after the screen changed.
  void fill(Screen s) {
    // The settings go in before the call because the script works out its positions while it runs.
    // Changing them alone moves no entry, as RecomputedWhenTheFillRunsAgain shows.
    host_->settings.screen_x = s.w;
    host_->settings.screen_y = s.h;
    host_->settings.board_scale = s.board_scale;
    host_->settings.default_scale = s.default_scale;
    Value init = w_.global("InitializeImageList");
    // A failed ASSERT leaves just the function it stands in, which must return void; the calling
    // test carries on after fill().
    ASSERT_TRUE(init.is_function());
    w_.call(init, {});
  }
  // A registry that does not exist gives nil, so shown() reports "absent" and the comparison fails
  // with a readable text instead of a null dereference.
  Value entry(const char* registry, const std::string& key) {
    core::Table* r = w_.global_table(registry);
    return r ? r->get(key) : Value();
  }
  // An entry as the log shows it; a line as its two points.
  std::string shown(const char* registry, const std::string& key) {
    Value v = entry(registry, key);
    // Entries of Lines are tables of points, not objects, so their points are joined by one space:
    // "Point(427.5,521) Point(552.5,521)".
    if (core::Table* t = v.table()) {
      std::string s;
      for (const Value& p : t->list()) s += (s.empty() ? "" : " ") + p.to_string();
      return s;
    }
    // Nil gets a word of its own so that a missing key cannot be taken for an entry that prints as
    // an empty text.
    return v.is_nil() ? "absent" : v.to_string();
  }
  // Where an entry lies: a point, or a rectangle (a button's hitstats).
  std::string place(const char* registry, const std::string& key) {
    // Leaves out label and font, so two buttons with different captions over one rectangle compare
    // equal. Types without a case here fall back to their full text from shown().
    Value v = entry(registry, key);
    if (auto* b = v.as<host::Button>()) return b->hitstats->describe();
    if (auto* t = v.as<host::Text>()) return host::point_value(t->pos()).to_string();
    return shown(registry, key);
  }
  // Reads a location as doubles, since an odd screen size gives halves such as 390.5. The start
  // value lies far off every screen used here, so if the read fails and leaves it, later
  // comparisons fail too instead of matching a plausible 0.
  host::ScreenPoint point(const std::string& key) {
    host::ScreenPoint p{-1e9, -1e9};
    EXPECT_TRUE(host::screen_point_of(entry("Location", key), p)) << key;
    return p;
  }
};

// One expected entry on one screen. The comparison is on the printed text, so the number format
// counts too: halves print as 177.5 and whole values without a decimal point.
struct EntryCase {
  Screen screen;
  const char* registry;
  const char* key;
  const char* shown;
};

// Joins the fixture to the case parameter, so that the Menus, Battle and Campaign lists below all
// run through the one test body.
class LayoutEntries : public ScreenLayoutsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LayoutEntries, HoldTheirWorkedValues) {
  const EntryCase& c = GetParam();
  // Every case lays out its own screen, so the order of the cases in a list does not matter.
  fill(c.screen);
  // The message spells out registry, key and screen because gtest has no printer for EntryCase and
  // would show the parameter as raw bytes.
  EXPECT_EQ(shown(c.registry, c.key), c.shown)
      << c.registry << " " << c.key << " at " << c.screen.w << "x" << c.screen.h << " scale " << c.screen.board_scale;
}

// Differs from k1280 in width alone. Whatever hangs on the screen's centre moves by half the 256
// pixels: hangar_start goes from 872 to 744.
constexpr Screen k1024{1024, 720, 2, 2};
// The frame of scale 3 is 1800x900 and fits here with room to spare: left (1920-1800)/2 = 60, top
// (1080-900)/2 = 90. Offsets from the frame and offsets from the screen therefore give different
// numbers.
constexpr Screen k1920s3{1920, 1080, 3, 3};
// Same screen with the smaller 1350x800 frame: left (1920-1350)/2 = 285, top (1080-800)/2 = 140.
constexpr Screen k1920s2{1920, 1080, 2, 2};
// Scale 4 has a 2300x1240 frame, which gives the margins 130 and 100. The default scale stays 2,
// so a layout that took the wrong scale for ui_box would give another rectangle.
constexpr Screen k2560s4{2560, 1440, 4, 2};
// Board and default scale differ, which shows which frame the research box follows. It lies 195
// right of its frame's left edge: scale 3 starts at (2560-1800)/2 = 380 and gives the expected
// 575, where scale 2 would start at 605 and give 800.
constexpr Screen k2560d3{2560, 1440, 2, 3};
// Smaller than several panels. A 975 wide box centred on 800 starts at (800-975)/2 = -87.5, and
// that value is expected as it is.
constexpr Screen kSmall{800, 600, 2, 2};

// Menu entries mostly hang on the middle of the screen, so they move by half of any change in
// size. Language buttons lie in rows 47 apart from English at y 145: Chinese_Simplified at 192,
// Thai eight rows down at 145+8*47 = 521, Japanese at 568. The last case, one pixel wider and
// taller than k1280, moves escape_mute by exactly half a pixel each way, so halving must not
// round.
INSTANTIATE_TEST_SUITE_P(
    Menus, LayoutEntries,
    ::testing::Values(
        EntryCase{k1280, "Location", "menu_board", "Point(254,183)"},
        EntryCase{k1280, "Boxes", "menu_squad_select", "Rect2D(90,177.5,300,365)"},
        EntryCase{k1280, "Values", "menu_squad_gaps", "110"},
        EntryCase{k1280, "Boxes", "profile_window", "Rect2D(410,120,460,440)"},
        EntryCase{k1280, "Boxes", "new_profile", "Rect2D(405,280,470,160)"},
        EntryCase{k1280, "Buttons", "victory_pilot", "Button(Rect2D(0,0,145,45),\"Button_Victory_Pilot\",12)"},
        EntryCase{k1280, "Boxes", "hangar_select", "Rect2D(152.5,80,975,530)"},
        EntryCase{k1280, "Buttons", "hangar_select", "Button(Rect2D(0,0,450,40),\"\",12)"},
        EntryCase{k1280, "Boxes", "hangar_select_big", "Rect2D(152.5,82.5,975,605)"},
        EntryCase{k1280, "Boxes", "hangar_select_big_custom", "Rect2D(152.5,80,975,570)"},
        EntryCase{k1280, "Boxes", "hangar_ach_display", "Rect2D(135,90.5,1010,585)"},
        EntryCase{k1280, "Texts", "ach_squad_title", "Text(\"Ach_Squad\",Point(135,92.5),12,ALIGN_CENTER)"},
        EntryCase{k1280, "Texts", "ach_global_title", "Text(\"Ach_Global\",Point(697,92.5),12,ALIGN_CENTER)"},
        EntryCase{k1280, "Boxes", "hangar_ach_display_small", "Rect2D(412.5,75,455,570)"},
        EntryCase{k1280, "Boxes", "stat_screen_phone", "Rect2D(152.5,65,975,560)"},
        EntryCase{k1280, "Buttons", "hangar_back", "Button(Rect2D(0,0,120,65),\"Button_Hangar_Back\",18)"},
        EntryCase{k1280, "Buttons", "achievement", "Button(Rect2D(-100,-100,64,64),\"\",15)"},
        EntryCase{k1280, "Buttons", "hangar_left", "Button(\"ui/hangar/small_arrow_left\",Point(0,0))"},
        EntryCase{k1280, "Buttons", "hangar_start", "Button(Rect2D(872,620,225,65),\"Button_Hangar_Start\",18)"},
        EntryCase{k1024, "Buttons", "hangar_start", "Button(Rect2D(744,620,225,65),\"Button_Hangar_Start\",18)"},
        EntryCase{k1024, "Buttons", "hangar_squad", "Button(Rect2D(574,608,412,40),\"Button_Hangar_Squad\",12)"},
        // A screen smaller than a panel: negative, not clamped.
        EntryCase{kSmall, "Boxes", "hangar_select", "Rect2D(-87.5,20,975,530)"},
        EntryCase{kSmall, "Buttons", "hangar_start", "Button(Rect2D(632,560,225,65),\"Button_Hangar_Start\",18)"},
        EntryCase{k1280, "Boxes", "escape_box", "Rect2D(352.5,110,275,500)"},
        EntryCase{k1280, "Boxes", "escape_info_box", "Rect2D(652.5,110,275,500)"},
        EntryCase{k1280, "Buttons", "escape_continue",
                  "Button(Rect2D(402.5,197,175,50),\"Button_Escape_Continue\",12)"},
        EntryCase{k1280, "Buttons", "escape_quit", "Button(Rect2D(402.5,453,175,50),\"Button_Escape_Quit\",12)"},
        EntryCase{k1280, "Buttons", "escape_abandon", "Button(Rect2D(402.5,537,175,50),\"Button_Escape_Abandon\",12)"},
        EntryCase{k1280, "Buttons", "escape_exit_editor",
                  "Button(Rect2D(402.5,257,175,50),\"Button_Escape_Exit_Editor\",12)"},
        EntryCase{k1280, "Lines", "escape_abandon_line", "Point(427.5,521) Point(552.5,521)"},
        EntryCase{k1280, "Lines", "escape_info_line", "Point(727.5,165) Point(852.5,165)"},
        EntryCase{k1280, "Boxes", "escape_language_box", "Rect2D(465,105,350,550)"},
        EntryCase{k1280, "Texts", "escape_language", "Text(\"Language_Title\",Point(640,125),18,ALIGN_CENTER)"},
        EntryCase{k1280, "Buttons", "English", "Button(Rect2D(540,145,200,40),\"Language_English\",12)"},
        EntryCase{k1280, "Buttons", "Chinese_Simplified",
                  "Button(Rect2D(540,192,200,40),\"Language_Chinese_Simplified\",102)"},
        EntryCase{k1280, "Buttons", "Thai", "Button(Rect2D(540,521,200,40),\"Language_Thai\",502)"},
        EntryCase{k1280, "Buttons", "Japanese", "Button(Rect2D(540,568,200,40),\"Language_Japanese\",202)"},
        EntryCase{k1280, "Boxes", "escape_hdr_box", "Rect2D(260,120,760,520)"},
        EntryCase{k1280, "Texts", "escape_hdr", "Text(\"HDR\",Point(640,140),18,ALIGN_CENTER)"},
        EntryCase{k1280, "Boxes", "escape_options_box", "Rect2D(340,110,600,520)"},
        EntryCase{k1280, "Boxes", "escape_hotkeys_box", "Rect2D(90,110,1100,450)"},
        EntryCase{k1280, "Texts", "escape_video", "Text(\"Escape_Video\",Point(708,113),12,ALIGN_CENTER)"},
        EntryCase{k1280, "Texts", "escape_soundheader", "Text(\"Escape_SoundHeader\",Point(676,340),12,ALIGN_CENTER)"},
        EntryCase{k1280, "Location", "escape_speed_tip", "Point(620,122)"},
        EntryCase{k1280, "Location", "escape_shake", "Point(390,447)"},
        EntryCase{k1280, "Location", "escape_limit", "Point(715,240)"},
        EntryCase{k1280, "Buttons", "escape_hotkeys", "Button(Rect2D(350,497,260,30),\"Button_Options_Hotkeys\",12)"},
        EntryCase{k1280, "Buttons", "escape_scale", "Button(Rect2D(675,335,230,30),\"\",12)"},
        EntryCase{k1280, "Buttons", "escape_hdr", "Button(Rect2D(650,385,120,30),\"HDR\",12)"},
        EntryCase{k1280, "Texts", "escape_music", "Text(\"Escape_Music\",Point(790,520),12,ALIGN_CENTER)"},
        EntryCase{k1280, "Location", "escape_mute", "Point(790,595)"},
        // An odd width puts the options menu between pixels.
        EntryCase{{1281, 721, 2, 2}, "Location", "escape_mute", "Point(790.5,595.5)"}));

// ui_box holds edges (left, top, right, bottom), not a width and height. Many entries are offsets
// from those edges: with the frame (60,90,1860,990), space_info ends at 1465+380 = 1845 and 880+95
// = 975, 15 short of the right and bottom edges. options_battle follows the frame, (78,100)
// against (18,10) on k1280, while options_menu stays at (18,8) on both. Scales 1, 2.5 and 5 have
// no frame of their own and get the whole screen; a frame too large on one axis fills that axis
// alone, as at 1400x700.
INSTANTIATE_TEST_SUITE_P(
    Battle, LayoutEntries,
    ::testing::Values(
        EntryCase{k1920s3, "Boxes", "ui_box", "Rect2D(60,90,1860,990)"},
        EntryCase{k1920s3, "Location", "mech_box", "Point(75,975)"},
        EntryCase{k1920s3, "Boxes", "space_info", "Rect2D(1465,880,380,95)"},
        EntryCase{k1920s3, "Boxes", "objective_info", "Rect2D(1590,175,260,75)"},
        EntryCase{k1920s3, "Location", "environment_info", "Point(1430,136)"},
        EntryCase{k1920s3, "Location", "combat_order", "Point(1490,195)"},
        EntryCase{k1920s3, "Buttons", "combat_order", "Button(\"ui/combat/attackorder\",Point(1490,105),false)"},
        // H - 60 = 1020 is less than 990 + 45.
        EntryCase{k1920s3, "Location", "gamepad_context", "Point(960,1020)"},
        // 940 + 30 is less than H - 60.
        EntryCase{k1920s2, "Location", "gamepad_context", "Point(960,970)"},
        EntryCase{k1920s2, "Boxes", "ui_box", "Rect2D(285,140,1635,940)"},
        EntryCase{k2560s4, "Boxes", "ui_box", "Rect2D(130,100,2430,1340)"},
        EntryCase{k1280, "Boxes", "ui_box", "Rect2D(0,0,1280,720)"},
        EntryCase{k1280, "Location", "mech_box", "Point(15,705)"},
        EntryCase{{1920, 1080, 1, 2}, "Boxes", "ui_box", "Rect2D(0,0,1920,1080)"},
        EntryCase{{1920, 1080, 5, 2}, "Boxes", "ui_box", "Rect2D(0,0,1920,1080)"},
        EntryCase{{1920, 1080, 2.5, 2}, "Boxes", "ui_box", "Rect2D(0,0,1920,1080)"},
        // Larger than the screen on one axis only.
        EntryCase{{1400, 700, 2, 2}, "Boxes", "ui_box", "Rect2D(25,0,1375,700)"},
        EntryCase{k1920s3, "Location", "options_menu", "Point(18,8)"},
        EntryCase{k1920s3, "Location", "options_battle", "Point(78,100)"},
        EntryCase{k1280, "Location", "options_battle", "Point(18,10)"},
        EntryCase{k1280, "Location", "options_menu", "Point(18,8)"},
        EntryCase{k1920s3, "Location", "voice_portrait", "Point(960,115)"},
        EntryCase{k1920s3, "Location", "combat/icons/warn_enemy_activity_pl.png", "Point(125,145)"},
        EntryCase{k1920s3, "Location", "combat/icons/warn_enemy_activity_small_es.png", "Point(1290,105)"},
        EntryCase{k1920s3, "Buttons", "undo", "Button(Rect2D(255,148,75,60),\"Button_Undo\",12)"},
        EntryCase{k1920s3, "Buttons", "action_end", "Button(Rect2D(78,148,225,60),\"\",18)"},
        EntryCase{k1920s3, "Buttons", "pawn_box_skill", "Button(Rect2D(0,0,130,55),\"\")"},
        EntryCase{k1920s3, "Buttons", "repair_button", "Button(Rect2D(0,0,0,0),\"\",12)"},
        EntryCase{k1920s3, "Values", "pawn_box_skill_gap", "7"},
        EntryCase{k1920s3, "Texts", "pawn_box_water", "Text(\"Pawn_Box_Water\",Point(64,20),12,ALIGN_CENTER_ALL)"},
        EntryCase{k1920s3, "Boxes", "deploy_remaining", "Rect2D(75,205,200,20)"},
        EntryCase{k1920s3, "Texts", "deploy_remaining", "Text(\"Deploy_Remaining\",Point(80,207),10,ALIGN_LEFT)"},
        EntryCase{k1920s3, "Location", "deploy_remaining", "Point(210,214)"},
        EntryCase{k1920s3, "Texts", "combat_deployment",
                  "Text(\"Combat_Deployment\",Point(182,108),15,ALIGN_CENTER)"},
        EntryCase{k1920s3, "Texts", "objective_turncount", "Text(\"\",Point(1732,113),20,ALIGN_CENTER)"},
        EntryCase{k1920s3, "Texts", "objective_title", "Text(\"Objective_Title\",Point(1720,184),9,ALIGN_CENTER)"},
        EntryCase{k1920s3, "Location", "undo_turn", "Point(512,100)"},
        EntryCase{k1920s3, "Buttons", "undoTurn", "Button(Rect2D(512,100,140,40),\"Button_UndoTurn\",12)"},
        EntryCase{k1920s3, "Boxes", "undo_turn_rect_touch", "Rect2D(512,100,75,60)"},
        EntryCase{k1280, "Location", "ui/combat/turn_box.png", "Point(70.5,320)"},
        EntryCase{k1280, "Texts", "sub_turn_box", "Text(\"\",Point(640,386),15,ALIGN_CENTER)"},
        EntryCase{k1280, "Buttons", "editor_exit", "Button(Rect2D(765,15,125,35),\"Button_Editor_Exit\",12)"},
        EntryCase{k1280, "Boxes", "confirm_box", "Rect2D(460,255,360,210)"},
        EntryCase{k1280, "Boxes", "confirm_small", "Rect2D(460,255,360,170)"},
        EntryCase{k1280, "Buttons", "confirm_no", "Button(Rect2D(660,355,95,45),\"Button_Confirm_No\",12)"},
        EntryCase{k1280, "Texts", "confirm_text", "Text(\"\",Point(640,280),12,ALIGN_CENTER,width=340)"},
        EntryCase{k1280, "Texts", "confirm_text_image", "Text(\"\",Point(680,280),12,ALIGN_CENTER,width=270)"},
        EntryCase{k1280, "Location", "confirm_never", "Point(505,420)"}));

// Research positions share one origin, so they move together: the box spans x 195 to 855 and y
// 177.5 to 547.5, and the dividers end on those same edges. The vertical start is (H-365)/2, which
// gives 177.5 at 720 and 537.5 at 1440. On narrow screens the origin slides left with the right
// screen edge: it is 12 at width 1024 and -112 at width 900, both 1012 from that edge. Places
// outside the screen are expected unclamped, such as x 1315 on k1280.
INSTANTIATE_TEST_SUITE_P(
    Campaign, LayoutEntries,
    ::testing::Values(
        EntryCase{k1280, "Boxes", "victory_map", "Rect2D(169.5,345,441,175)"},
        EntryCase{k1280, "Location", "victory_map", "Point(119.5,225)"},
        EntryCase{k1280, "Boxes", "victory_stats", "Rect2D(608.5,270,500,330)"},
        EntryCase{k1280, "Boxes", "pod_box", "Rect2D(633.5,358,180,275)"},
        EntryCase{k1280, "Boxes", "pod_door", "Rect2D(915.5,460,78,96)"},
        EntryCase{k1280, "Lines", "pod_line", "Point(758.5,335) Point(958.5,335)"},
        EntryCase{k1280, "Lines", "victory_vertical", "Point(883.5,440) Point(883.5,600)"},
        EntryCase{k1280, "Location", "ui/combat/pod_door_OL.png", "Point(142,51)"},
        EntryCase{k1280, "Texts", "victory_title", "Text(\"Victory_Title\",Point(858.5,315),18,ALIGN_CENTER_ALL)"},
        EntryCase{k1280, "Buttons", "hangar_cancel", "Button(Rect2D(0,0,245,49),\"Button_Hangar_Cancel\",18)"},
        EntryCase{k1280, "Location", "mechs", "Point(220,580)"},
        EntryCase{k1280, "Location", "ui/strategy/bar_bones.png", "Point(1119,140)"},
        EntryCase{k1280, "Location", "ui/strategy/icon_money.png", "Point(20,11)"},
        EntryCase{k1280, "Location", "bank_rep_meter", "Point(70,24)"},
        EntryCase{k1280, "Location", "bankline2", "Point(142,24)"},
        EntryCase{k1280, "Location", "cores", "Point(210,24)"},
        EntryCase{k1280, "Location", "bankline1", "Point(270,11)"},
        EntryCase{k1280, "Location", "repair", "Point(245,24)"},
        EntryCase{k1280, "Location", "bankline3", "Point(290,11)"},
        EntryCase{k1280, "Buttons", "top_people", "Button(Rect2D(505,10,180,45),\"\",12)"},
        EntryCase{k1280, "Location", "island_warning_1", "Point(905,100)"},
        EntryCase{k1280, "Location", "island_warning_2", "Point(905,85)"},
        EntryCase{k1280, "Texts", "map_offensive_text", "Text(\"Boss_Text\",Point(175,29),10,ALIGN_CENTER)"},
        EntryCase{k1280, "Boxes", "mission_box", "Rect2D(307.5,132.5,665,455)"},
        EntryCase{k1280, "Location", "mission_info_location", "Point(250,260)"},
        EntryCase{k1280, "Boxes", "map_hologram", "Rect2D(349,85,430,190)"},
        EntryCase{k1280, "Location", "map_mission_asset", "Point(70,275)"},
        EntryCase{k1280, "Boxes", "select_mission_holder", "Rect2D(440,570,400,200)"},
        EntryCase{k1280, "Buttons", "select_mission_leave",
                  "Button(Rect2D(525,655,225,40),\"Button_Select_Mission_Leave\",15)"},
        EntryCase{k1280, "Boxes", "pilot_news", "Rect2D(440,235,430,200)"},
        EntryCase{k1280, "Texts", "pilot_news_flavor", "Text(\"\",Point(730,310),10,ALIGN_CENTER,width=225)"},
        EntryCase{k1280, "Buttons", "pilot_news_done",
                  "Button(Rect2D(667,385,125,30),\"Button_Pilot_News_Done\",12)"},
        // Research: X = 45, M = 177.5.
        EntryCase{k1280, "Boxes", "upgrade_box", "Rect2D(195,177.5,660,370)"},
        EntryCase{k1024, "Boxes", "upgrade_box", "Rect2D(162,177.5,660,370)"},
        EntryCase{k2560d3, "Boxes", "upgrade_box", "Rect2D(575,537.5,660,370)"},
        // A default scale outside the table keeps the board scale's base for the default frame.
        EntryCase{{2560, 1440, 3, 5}, "Boxes", "upgrade_box", "Rect2D(575,537.5,660,370)"},
        EntryCase{{2560, 1440, 2, 5}, "Boxes", "upgrade_box", "Rect2D(800,537.5,660,370)"},
        EntryCase{{900, 720, 2, 2}, "Location", "upgrade_tab1", "Point(-111,178.5)"},
        EntryCase{k1280, "Location", "upgrade_tab2", "Point(46,308.5)"},
        EntryCase{k1280, "Buttons", "upgrade_tab3", "Button(Rect2D(46,438.5,130,130),\"\",12)"},
        EntryCase{k1280, "Location", "upgrade_gamepad", "Point(46,567.5)"},
        EntryCase{k1280, "Location", "pilot_header", "Point(197,179.5)"},
        EntryCase{k1280, "Texts", "upgrade_pilotRank", "Text(\"\",Point(298,377.5),10,ALIGN_CENTER)"},
        EntryCase{k1280, "Boxes", "upgrade_xp", "Rect2D(198,377.5,200,25)"},
        EntryCase{k1280, "Location", "upgrade_pilotskill3_3", "Point(240,407.5)"},
        EntryCase{k1280, "Location", "upgrade_pilotTip2", "Point(165,-25)"},
        EntryCase{k1280, "Buttons", "upgrade_pilotskill2", "Button(Rect2D(0,0,122,32),\"\",9)"},
        EntryCase{k1280, "Lines", "upgrade_divider_3", "Point(525,177.5) Point(525,547.5)"},
        EntryCase{k1280, "Buttons", "upgrade_undo", "Button(Rect2D(422,497.5,85,35),\"Button_Upgrade_Undo\",12)"},
        EntryCase{k1280, "Location", "upgrade_cost_image", "Point(454,461.5)"},
        EntryCase{k1280, "Texts", "upgrade_health", "Text(\"Upgrade_Health\",Point(569,207.5),11,ALIGN_LEFT)"},
        EntryCase{k1280, "Location", "upgrade_movement_loc", "Point(716,232.5)"},
        EntryCase{k1280, "Lines", "upgrade_divider_4", "Point(525,287.5) Point(855,287.5)"},
        EntryCase{k1280, "Location", "upgrade_skillbutton1", "Point(716,322.5)"},
        EntryCase{k1280, "Location", "upgrade_classTip", "Point(850,132.5)"},
        EntryCase{k1280, "Buttons", "upgrade_skill", "Button(\"ui/upgrade/upgrade_skillbox\",Point(0,0))"},
        EntryCase{k1280, "Boxes", "upgrade_armory", "Rect2D(885,182.5,125,360)"},
        EntryCase{k1280, "Buttons", "upgrade_armory_right_big", "Button(\"ui/upgrade/arrow_big\",Point(1315,262.5))"},
        EntryCase{k1280, "Location", "upgrade_armory4", "Point(917,587.5)"},
        EntryCase{k1280, "Boxes", "upgrade_armory_phonebox", "Rect2D(1030,207.5,220,380)"},
        EntryCase{k1280, "Buttons", "upgrade_armory_leave", "Button(Rect2D(1040,502.5,200,75),\"Stats_Done\",18)"},
        EntryCase{k1280, "Buttons", "upgrade_test", "Button(Rect2D(729,574.5,115,35),\"Button_Upgrade_Test\",12)"},
        EntryCase{k1280, "Texts", "upgrade_test_text_big",
                  "Text(\"Upgrade_Test\",Point(540,574.5),13,ALIGN_CENTER,width=225)"},
        EntryCase{k1280, "Buttons", "upgrade_pilotName", "Button(Rect2D(0,0,39,35),\"\")"},
        EntryCase{k1280, "Buttons", "pilot_select", "Button(Rect2D(0,0,200,75),\"Button_Select\",18)"}));

// Keys that share a place give equal places.
struct SharedPlace {
  // Both keys belong to this one registry; the pair is compared through place(), so captions may
  // differ.
  const char* registry;
  const char* a;
  const char* b;
};

TEST_F(ScreenLayoutsTest, KeysThatShareAPlaceGiveEqualPlaces) {
  // Similar names are no guide here: escape_exit_editmode lies on escape_continue, while
  // escape_exit_editor has its own place 60 lower in the Menus cases (257 against 197).
  const SharedPlace shared[] = {
      {"Location", "escape_tips", "escape_speed"},
      {"Buttons", "escape_language", "escape_support"},
      {"Buttons", "escape_continue", "escape_exit_editmode"},
      {"Texts", "objective_enemyretreat2", "objective_enemyretreat3"},
      {"Location", "ceo_po", "upgrade_tab3"},
      {"Location", "upgrade_storage_up", "upgrade_storage_up_big"},
      {"Location", "upgrade_storage_down", "upgrade_storage_down_big"},
      {"Location", "victory_reputation", "star_start"},
      {"Location", "island_warning_0", "island_warning_3"},
  };
  // These eight languages share one button row, the one at y 521 on k1280. The first name is the
  // reference for the others, so its own comparison is trivially true.
  const char* const row8[] = {"Chinese_Traditional", "Spanish", "Spanish_LatAm", "Korean", "Swedish",
                              "Thai",                "Turkish", "Arabic"};
  // The three screens cover an even size, an odd size that yields halves, and a default scale
  // unlike the board scale, so a pair that agrees on one screen by chance is still caught.
  for (Screen s : {k1280, Screen{1281, 721, 3, 3}, k2560d3}) {
    fill(s);
    for (const SharedPlace& p : shared) EXPECT_EQ(place(p.registry, p.a), place(p.registry, p.b)) << p.a << " " << p.b;
    for (const char* lang : row8) EXPECT_EQ(place("Buttons", lang), place("Buttons", "Chinese_Traditional")) << lang;
    const auto* japanese = entry("Buttons", "Japanese").as<host::Button>();
    const auto* korean = entry("Buttons", "Korean").as<host::Button>();
    // as<>() gives null for a missing entry or another type, so the pointers are checked before
    // they are read.
    ASSERT_TRUE(japanese && korean);
    // Japanese sits one row of 47 below the shared row: 521+47 = 568 on k1280.
    EXPECT_EQ(japanese->hitstats->y, korean->hitstats->y + 47);
    const auto* box = entry("Boxes", "confirm_box").as<host::Rect2D>();
    const auto* small = entry("Boxes", "confirm_small").as<host::Rect2D>();
    ASSERT_TRUE(box && small);
    // The small box keeps the corner and loses 40 at the bottom: 210 becomes 170.
    EXPECT_EQ(small->h, box->h - 40);
    EXPECT_EQ(small->corner(), box->corner());
    EXPECT_EQ(point("island_warning_2").y, point("island_warning_0").y - 15);
    // Divides by 2.0 because the width is an int: 1281 must give 640.5, where whole-number
    // division would give 640.
    EXPECT_EQ(point("victory_ceo_portrait").x, s.w / 2.0);
  }
  // Read as edges, the frame spans the base of scale 3.
  fill(k1920s3);
  // The fields named w and h hold the right and bottom edges for this entry, so the size comes
  // from subtracting: 1860-60 and 990-90.
  const auto* ui = entry("Boxes", "ui_box").as<host::Rect2D>();
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->w - ui->x, 1800);
  EXPECT_EQ(ui->h - ui->y, 900);
}

// The same names in different registries hold their own values.
TEST_F(ScreenLayoutsTest, OneNameInSeveralRegistries) {
  // A key is unique within its registry alone. Box hangar_select is centred, x (1920-975)/2 =
  // 472.5, while the button of that name has its rectangle at the origin; writing one must not
  // replace the other.
  fill(k1920s3);
  EXPECT_EQ(shown("Boxes", "hangar_select"), "Rect2D(472.5,260,975,530)");
  EXPECT_EQ(shown("Buttons", "hangar_select"), "Button(Rect2D(0,0,450,40),\"\",12)");
  EXPECT_EQ(shown("Texts", "escape_language"), "Text(\"Language_Title\",Point(960,305),18,ALIGN_CENTER)");
  EXPECT_EQ(shown("Buttons", "escape_language"), "Button(Rect2D(670,357,260,30),\"Button_Options_Language\",12)");
}

// The screens differ in size and scale, yet the six points must come out the same. Joining them in
// list order checks their number and order along with the values.
TEST_F(ScreenLayoutsTest, MapButtonsDoNotDependOnTheScreen) {
  for (Screen s : {k1280, k1920s3, kSmall}) {
    fill(s);
    core::Table* buttons = w_.global_table("MAP_BUTTON");
    ASSERT_TRUE(buttons);
    std::string all;
    for (const Value& p : buttons->list()) all += p.to_string();
    EXPECT_EQ(all, "Point(564,-3)Point(791,168)Point(791,202)Point(564,373)Point(336,202)Point(336,168)");
  }
}

// Every stored rectangle, point, text and line is an object of its own: a
// write through one key never shows through another.
TEST_F(ScreenLayoutsTest, EveryEntryIsAValueOfItsOwn) {
  // Empties the registries first, so that the walk sees what this one fill writes and nothing put
  // there earlier, during the load or by script code outside the fill.
  for (const char* r : kRegistries)
    if (core::Table* t = w_.global_table(r)) t->clear();
  // The odd size makes centred positions fall on halves, so fractional points are among the values
  // checked.
  fill({1281, 721, 3, 3});
  // Identity is the address. That holds because the registries keep the entries alive and nothing
  // is removed during the walk, so no address can be used twice.
  std::set<const void*> seen;
  size_t objects = 0;
  // Records one value and fails if its address was met before under any key or registry. Numbers
  // and strings have no identity to share and are passed over, uncounted.
  auto own = [&](const Value& v, const std::string& where) {
    if (!v.object() && !v.table()) return;
    ++objects;
    // The cast gives both arms of the conditional a common pointer type, since an object and a
    // table are unrelated types.
    const void* p = v.object() ? static_cast<const void*>(v.object()) : v.table();
    EXPECT_TRUE(seen.insert(p).second) << where << " shares its value";
  };
  for (const char* r : kRegistries) {
    w_.global_table(r)->each([&](const Value& k, const Value& v) {
      const std::string where = std::string(r) + " " + k.to_string();
      own(v, where);
      // Two separate buttons could still hold one rectangle between them, so the inner hitstats is
      // checked as well as the button.
      if (auto* b = v.as<host::Button>()) own(Value(b->hitstats), where + " hitstats");
      if (core::Table* line = v.table()) {
        // A line counts three times, once for its table and once for each end point, since either
        // point could be shared with another line.
        for (const Value& p : line->list()) own(p, where + " point");
      }
    });
  }
  // A floor, not an exact count: without it the test would pass on registries that the fill left
  // empty or nearly so.
  EXPECT_GT(objects, 300u);

  // "profile_window" keeps its size when "new_profile" changes.
  auto* profile = entry("Boxes", "profile_window").as<host::Rect2D>();
  auto* fresh = entry("Boxes", "new_profile").as<host::Rect2D>();
  ASSERT_TRUE(profile && fresh);
  // Writes through the stored object itself, as a script could. Had new_profile been made by
  // altering the rectangle of profile_window, the 460 below would read 1.
  fresh->w = 1;
  EXPECT_EQ(profile->w, 460);
  // Two buttons at one rectangle, two fractional points at one place.
  entry("Buttons", "escape_language").as<host::Button>()->hitstats->w = 1;
  // Both buttons have the same rectangle, as the shared places above require, so equal numbers
  // alone cannot tell one object from two; the write can.
  EXPECT_EQ(entry("Buttons", "escape_support").as<host::Button>()->hitstats->w, 260);
  auto* tips = entry("Location", "escape_tips").as<host::FractionalPoint>();
  ASSERT_TRUE(tips);
  tips->x = 0;
  // escape_speed has the same place as escape_tips, 390.5 at this odd width; a shared point would
  // now read 0.
  EXPECT_EQ(point("escape_speed").x, 390.5);
}

// The fill reads the screen of the moment each time it runs.
TEST_F(ScreenLayoutsTest, RecomputedWhenTheFillRunsAgain) {
  fill(k1280);
  EXPECT_EQ(shown("Location", "mech_box"), "Point(15,705)");
  // Sets the host fields directly instead of using fill(), to separate the change of screen from
  // the layout run. default_scale stays as it was until fill(k1920s3) sets it.
  host_->settings.screen_x = 1920;
  host_->settings.screen_y = 1080;
  host_->settings.board_scale = 3;
  // Until the fill runs again, nothing moves.
  EXPECT_EQ(shown("Location", "mech_box"), "Point(15,705)");
  core::Table* boxes = w_.global_table("Boxes");
  // A key the layouts do not know, added between two fills. It survives because the fill writes
  // key by key into the existing table; clearing or replacing the registry would lose it.
  boxes->set("some_other_box", Value(core::make<host::Rect2D>(1, 2, 3, 4)));
  fill(k1920s3);
  EXPECT_EQ(shown("Location", "mech_box"), "Point(75,975)");
  EXPECT_EQ(shown("Boxes", "ui_box"), "Rect2D(60,90,1860,990)");
  EXPECT_EQ(shown("Location", "menu_board"), "Point(574,363)");
  // Frame left 60 plus 195 gives x 255, and (1080-365)/2 gives y 357.5.
  EXPECT_EQ(shown("Boxes", "upgrade_box"), "Rect2D(255,357.5,660,370)");
  // Entries the fill does not write stay.
  EXPECT_EQ(shown("Boxes", "some_other_box"), "Rect2D(1,2,3,4)");
  // Going back must give the first numbers again, which shows that a fill computes from the
  // settings and not from the entries of the run before.
  fill(k1280);
  EXPECT_EQ(shown("Boxes", "ui_box"), "Rect2D(0,0,1280,720)");
}

// Calls the frame calculation directly, without a script world. At width 1920 the left edge is 285
// for scale 2, 60 for scale 3, and 0 where the frame is wider than the screen or the scale has
// none. In {3,1} the default scale has no frame and keeps the board's 60; in {2,4} scale 4 has
// one, but its 2300 exceeds 1920, so the default gets 0 and not the board's 285.
TEST(UiBoxes, DefaultFrameStartsFromTheBoardScalesBase) {
  struct Case {
    double board, by_default, left, default_left;
  } cases[] = {{3, 1, 60, 60}, {3, 2, 60, 285}, {2, 4, 285, 0}, {1, 3, 0, 60}, {5, 7, 0, 0}};
  for (const Case& c : cases) {
    // The arguments run width, height, board scale, default scale; swapping the last two would
    // compile, and the unequal pairs above would catch it.
    layouts::UiBoxes b = layouts::ui_boxes(1920, 1080, c.board, c.by_default);
    EXPECT_EQ(b.board.left, c.left) << c.board << " " << c.by_default;
    EXPECT_EQ(b.by_default.left, c.default_left) << c.board << " " << c.by_default;
  }
}

// The tip placement finds every key it reads once the screens are laid out.
struct TipCase {
  // One tip on one screen under one choice of phone and gamepad settings, with the whole pixel
  // where it must appear.
  const char* id;
  Screen screen;
  bool phone, gamepad;
  int x, y;
};

class TipLocations : public ScreenLayoutsTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipLocations, ResolveFromTheLayout) {
  const TipCase& c = GetParam();
  // fill() does not set these two, so they are set for every case, false included, and before both
  // the fill and the lookup run.
  host_->settings.phone_ui = c.phone;
  host_->settings.gamepad = c.gamepad;
  fill(c.screen);
  // Drops what the fill logged, so that the loop below judges the lookup alone.
  w_.clear_log();
  host::Point at = GetTipLocation(w_, c.id);
  EXPECT_EQ(at, host::Point(c.x, c.y)) << c.id;
  // A tip at the right place still fails if the lookup logged something, with one failure for each
  // line so that all of them are shown.
  for (const std::string& line : w_.log_lines()) ADD_FAILURE() << c.id << " logged: " << line;
}

// Tips are offsets from layout entries, so moving an entry moves its tip. CombatPower is (125+160,
// 105+40) = (285,145); CombatUndo is 100 past the button's right edge and at half its height,
// 255+75+100 = 430 and 148+30 = 178; CombatEnd is 10 past its button, 78+225+10 = 313. Cores
// computes 308.5+50 = 358.5 and expects 358. The phone setting moves CombatPower elsewhere, to
// (1600,175).
INSTANTIATE_TEST_SUITE_P(
    Tips, TipLocations,
    ::testing::Values(
        // combat_morale_bar (125, 105) at 1920x1080, scale 3.
        TipCase{"Tutorial_CombatPower", k1920s3, false, false, 285, 145},
        TipCase{"Tutorial_CombatPower", k1920s3, true, false, 1600, 175},
        TipCase{"Tutorial_CombatGameover", k1920s3, false, true, 285, 180},
        // objective_info (1590, 175).
        TipCase{"Tutorial_CombatComplete", k1920s3, false, false, 1640, 155},
        TipCase{"Tutorial_CombatBonus", k1920s3, false, false, 1640, 255},
        TipCase{"Tutorial_CombatBonusTouch", k1920s3, false, false, 1720, 330},
        // undo (255, 148, 75, 60).
        TipCase{"Tutorial_CombatUndo", k1920s3, false, false, 430, 178},
        // mech_box (75, 975).
        TipCase{"Tutorial_CombatWeapon", k1920s3, false, false, 375, 875},
        // action_end (78, 148), 225 x 60.
        TipCase{"Tutorial_CombatEnd", k1920s3, false, false, 313, 178},
        TipCase{"Tutorial_Overpower", k1280, false, false, 790, 53},
        TipCase{"Tutorial_FullOverpower", k1280, false, false, 790, 53},
        TipCase{"Tutorial_ExpandBoardInfo", k1280, false, false, 920, 670},
        // upgrade_tab2 (46, 308.5): the pixel at or above the half.
        TipCase{"Tutorial_Cores", k1280, false, false, 146, 358},
        TipCase{"Tutorial_Weapon", k1280, false, false, 146, 358},
        TipCase{"Tutorial_Pilot", k1280, false, false, 146, 358},
        TipCase{"Tutorial_PowerGrid", k1280, false, false, 640, 50},
        // environment_info (1430, 136).
        TipCase{"Tutorial_Environment", k1920s3, false, false, 1428, 185}));

}  // namespace
}  // namespace rules
