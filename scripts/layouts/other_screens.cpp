// The victory screen with its pod reward, the strategy map with its top bar,
// island warnings and mission selection, pilot news, the research screen and
// pilot selection.
#include "scripts/layouts/layout_writer.h"
#include "scripts/layouts/screen_layouts.h"

#include <algorithm>
#include <string>

#include "core/table.h"
#include "host/services.h"

namespace rules::layouts {

namespace {

using host::ALIGN_CENTER;
using host::ALIGN_CENTER_ALL;
using host::ALIGN_LEFT;

// A point entry at a fixed offset or screen position.
struct Spot {
  const char* key;
  double x, y;
};
// With the default origin the rows are screen positions. With an origin they are offsets from it,
// so moving the origin moves the whole group.
void spots(Layout& l, std::span<const Spot> rows, P origin = {}) {
  for (const Spot& s : rows) l.location(s.key, origin + P{s.x, s.y});
}

// Offsets from the corner of the pod image.
constexpr Spot kPodImages[] = {
    {"ui/combat/pod_base.png", 0, 0},          {"ui/combat/pod_base_ombrel.png", 0, -5},
    {"ui/combat/pod_back.png", 142, 51},       {"ui/combat/pod_door_ombrel.png", 142, 51},
    {"ui/combat/pod_door.png", 142, 51},       {"ui/combat/pod_door_OL.png", 142, 51},
    {"ui/combat/pod_door_selected.png", 142, 51}, {"ui/strategy/warning_openpod.png", 150, 25},
};

// Everything down to the lower half hangs on v. On a screen 1341 wide v.x is 200, the map box
// starts at 200 and the statistics box at 639, so the two overlap by 2.
void victory_screen(Layout& l) {
  // A map panel 441 wide beside a statistics panel 500 wide, centred together.
  const P v{(l.W - 941) / 2, l.H / 2 - 135};
  const P map = v + P{0, 120};
  l.box("victory_map", {map, 441, 175});
  // The box and the point share a key but not a place: the point lies 50 left of the box's corner
  // and 120 above it.
  l.location("victory_map", v + P{-50, 0});
  l.location("victory_ceo_portrait", map + P{470.5, -250});

  const P stats = v + P{439, 45};
  l.box("victory_stats", {stats, 500, 330});
  l.text("victory_title", "Victory_Title", stats + P{250, 45}, 18, ALIGN_CENTER_ALL);
  l.location("victory_reputation", stats + P{250, 85});
  // The stars start at the same point as the reputation entry, so the two must be moved together.
  l.location("star_start", stats + P{250, 85});

  l.box("pod_box", {stats + P{25, 88}, 180, 275});
  l.box("pod_door", {stats + P{307, 190}, 78, 96});
  l.text("pod_title", "Pod_Title", stats + P{250, 25}, 18, ALIGN_CENTER);
  l.text("pod_contains", "Pod_Contents", stats + P{115, 98}, 10, ALIGN_CENTER);
  l.line("pod_line", stats + P{150, 65}, stats + P{350, 65});
  l.location("pod_image", stats + P{25, 85});
  l.location("pod_reward", stats + P{50, 135});
  l.location("pod_reward2", stats + P{50, 256});
  spots(l, kPodImages);

  // The lower half starts 170 down the statistics box. The vertical line drops 160 from there and
  // so ends at 330, the bottom of that box.
  const P lower = stats + P{0, 170};
  l.location("victory_pilot", lower + P{15, 32});
  l.line("victory_horizontal", lower + P{10, 0}, lower + P{500, 0});
  l.line("victory_vertical", lower + P{275, 0}, lower + P{275, 160});
  l.text("victory_civilians", "Victory_Civilians", lower + P{392, 55}, 12, ALIGN_CENTER);
  l.location("victory_civilians", lower + P{392, 90});

  // These last three entries take no panel origin, so their coordinates are the same at every
  // screen size.
  l.text("victory_xp_solo", "", {45, 83}, 12, ALIGN_CENTER_ALL);
  l.button("victory_done", {0, 0, 245, 49}, "Button_Victory_Done", 18);
  l.button("hangar_cancel", {0, 0, 245, 49}, "Button_Hangar_Cancel", 18);
}

// Used with no origin, so these stay put whatever the screen size. Entries that follow the right
// or bottom edge are computed in strategy_map instead.
constexpr Spot kStrategyFixed[] = {
    {"strategy/strat_base.png", 0, 0},  {"upgrade_info", 800, 150},        {"upgrade_portrait", 645, 175},
    {"ui/strategy/bar_income.png", -400, 80}, {"morale_bar", 285, 8},      {"morale_text", 35, 50},
    {"peopleline1", 510, 11},           {"peopleline2", 510, 36},          {"top_people", 600, 25},
    {"top_people_tip", 455, 70},        {"top_timer", 780, 25},            {"top_timer_tip", 515, 70},
};

// Each resource from the money icon, and its divider from the resource.
struct Resource {
  const char* key;
  double dx;
  const char* divider;
  // Measured from the resource's own point, which is already 13 below the money icon; a line_dy of
  // -13 brings the divider back level with the icon.
  double line_dx, line_dy;
};
// For example, "cores" lands at (20 + 190, 11 + 13) = (210, 24), and its divider at (210 + 60, 24
// - 13) = (270, 11).
constexpr Resource kResources[] = {
    {"bank_rep_meter", 50, "bankline2", 72, 0},
    {"cores", 190, "bankline1", 60, -13},
    {"repair", 225, "bankline3", 45, -13},
};

void strategy_map(Layout& l) {
  spots(l, kStrategyFixed);
  // The two unit rows keep 140 from the bottom edge, so they follow the screen height while the
  // top bar stays fixed.
  l.location("mechs", {220, l.H - 140});
  l.location("supports", {450, l.H - 140});
  l.location("strategy_ceo_portrait", {l.W / 2, 100});
  l.location("ui/strategy/bar_bones.png", {l.W - 161, 140});
  l.box("top_bar", {0, 0, 750, 50});

  const P money{20, 11};
  l.location("ui/strategy/icon_money.png", money);
  for (const Resource& r : kResources) {
    const P at = money + P{r.dx, 13};
    l.location(r.key, at);
    l.location(r.divider, at + P{r.line_dx, r.line_dy});
  }
  // Each button's corner is its point less (95, 15).
  l.button("top_people", {505, 10, 180, 45}, "", 12);
  // The button before it starts at 505 and is 180 wide, so it ends at 685, just where this one
  // begins. Widening either makes them overlap.
  l.button("top_timer", {685, 10, 160, 45}, "", 12);
}

void island_warnings(Layout& l) {
  // A 350-wide box kept 25 from the right edge.
  const double x = l.W - 375;
  for (const char* key : {"island_warning_0", "island_warning_1", "island_warning_3"}) l.location(key, {x, 100});
  // Kept out of the loop because it sits 15 higher than the other three.
  l.location("island_warning_2", {x, 85});
  // The box lies at the origin and the texts are placed within it: 175 is half of its width of
  // 350, which centres them.
  l.box("map_offensive", {0, 0, 350, 75});
  l.text("map_offensive_title", "Boss_Title", {175, 8}, 12, ALIGN_CENTER);
  l.text("map_offensive_text", "Boss_Text", {175, 29}, 10, ALIGN_CENTER);
}

// Offsets inside the map panel, which is 350 wide.
constexpr Spot kMapPanelSpots[] = {
    {"mission_ceo_portrait", 380, -135},     {"ui/env_line.png", 310, 375},
    {"mission_env_warning", 345, 345},       {"mission_map_shift", 581, 172},
    {"strategy/minimap_outline.png", 28, 19}, {"map_info_gamepad", -50, 340},
    {"map_mission_line2", 325, 105},         {"map_mission_secondary", 175, 140},
    {"map_mission_line3", 25, 205},          {"map_mission_line4", 325, 205},
    {"map_mission_asset", 70, 275},
};
struct FixedBox {
  const char* key;
  double x, y, w, h;
};
// These boxes are passed on without an origin, so x and y remain offsets within the panel, unlike
// the boxes computed from the screen size.
constexpr FixedBox kMapPanelBoxes[] = {
    {"map_hologram", 349, 85, 430, 190},
    {"map_info", 0, 0, 351, 290},
    {"map_info_small", 0, 0, 350, 130},
    {"map_mission_tech", 0, 0, 225, 35},
};
// Around the mission spot, clockwise from the top.
constexpr P kMapButtons[] = {{564, -3}, {791, 168}, {791, 202}, {564, 373}, {336, 202}, {336, 168}};

// Mixes two kinds of entry: the mission box and the holder at the bottom follow the screen size,
// while the panel tables are registered as plain offsets.
void mission_selection(Layout& l) {
  l.box("mission_box", l.centred(665, 455));
  l.location("mission_info_location", l.centre() + P{-390, -100});
  for (const FixedBox& b : kMapPanelBoxes) l.box(b.key, {b.x, b.y, b.w, b.h});
  spots(l, kMapPanelSpots);
  l.text("mission_map_deploy", "Mission_Map_Deploy", {265, 170}, 18, ALIGN_CENTER);

  // A new table is built at each call, so filling the layouts again replaces the old points
  // instead of adding to them. The points keep the order of kMapButtons, and reordering that array
  // changes which position holds which point.
  core::TableRef buttons = core::new_table();
  for (P p : kMapButtons) buttons->push(host::point_value(p));
  l.world().set_global("MAP_BUTTON", core::Value(buttons));

  // A region with an asset and no mission, at the bottom centre.
  const double cx = l.W / 2;
  // The holder is 200 high but starts 150 above the bottom edge, so its last 50 run off the
  // screen. It is 25 wider than the store and reward buttons on either side.
  l.box("select_mission_holder", {cx - 200, l.H - 150, 400, 200});
  l.button("select_mission_store", {cx - 175, l.H - 125, 350, 50}, "Button_Select_Mission_Store", 18);
  l.button("select_mission_reward", {cx - 175, l.H - 75, 350, 50}, "Button_Select_Mission_Reward", 18);
  // Shares its place with the reward button: this one covers H - 65 to H - 25, within the other's
  // H - 75 to H - 25. The store button ends at H - 75, where the reward button starts.
  l.button("select_mission_leave", {cx - 115, l.H - 65, 225, 40}, "Button_Select_Mission_Leave", 15);
}

void pilot_news(Layout& l) {
  const P n = l.centre() + P{-200, -125};
  l.box("pilot_news", {n, 430, 200});
  l.location("pilot_news_port", n + P{25, 35});
  l.location("pilot_news_skill_tip", n + P{375, 80});
  // The centre line of the text column. The flavour text wraps at 225, so it spans about 177 to
  // 402 of the panel's 430, and the button, 227 to 352, is centred on the same line to within half
  // a unit.
  const double x = n.x + 290;
  l.text("pilot_news_pilot", "", {x, n.y + 15}, 9, ALIGN_CENTER);
  l.text("pilot_news_headline", "", {x, n.y + 32}, 18, ALIGN_CENTER);
  l.text("pilot_news_flavor", "", {x, n.y + 75}, 10, ALIGN_CENTER, 225);
  l.button("pilot_news_done", {n + P{227, 150}, 125, 30}, "Button_Pilot_News_Done", 12);
}

// Pilot skill slots, by the slot and the number of slots shown.
constexpr Spot kPilotSkillSlots[] = {
    {"upgrade_pilotskill1_2", 17, 255}, {"upgrade_pilotskill2_2", 17, 300}, {"upgrade_pilotskill3_3", 17, 230},
    {"upgrade_pilotskill1_3", 17, 275}, {"upgrade_pilotskill2_3", 17, 320},
};

// The armory's scroll arrows and page arrows, each a point and an image
// button there; the "_big" forms lie at the same points.
struct ArmoryArrow {
  const char* key;
  const char* image;
  double dx, dy;
  // True where the arrow's point is also registered as a location; the page arrows get only the
  // image button.
  bool location;
};
// Each "_big" row repeats the offsets of its plain row, so a change to one has to be made in both.
constexpr ArmoryArrow kArmoryArrows[] = {
    {"upgrade_storage_up", "ui/upgrade/arrow_up", 42, 30, true},
    {"upgrade_storage_down", "ui/upgrade/arrow_down", 42, 307, true},
    {"upgrade_storage_up_big", "ui/upgrade/arrow_up_big", 42, 30, true},
    {"upgrade_storage_down_big", "ui/upgrade/arrow_down_big", 42, 307, true},
    {"upgrade_armory_left", "ui/upgrade/arrow2", 10, 80, false},
    {"upgrade_armory_right", "ui/upgrade/arrow", 430, 80, false},
    {"upgrade_armory_left_big", "ui/upgrade/arrow2_big", 10, 80, false},
    {"upgrade_armory_right_big", "ui/upgrade/arrow_big", 430, 80, false},
};

// Offsets within the store column. Buttons are 75 high, so a step of 85 leaves a gap of 10, and
// the last one ends at 285 + 75 = 360.
constexpr PlacedButton kStoreButtons[] = {
    {"upgrade_armory_buy", "Store_BuyTitle", 0, 0},
    {"upgrade_armory_sell", "Store_SellTitle", 0, 85},
    {"upgrade_armory_undo", "Button_Upgrade_Undo", 0, 200},
    {"upgrade_armory_leave", "Stats_Done", 0, 285},
};

// The test drive below the upgrade box, in its two sizes.
struct TestDrive {
  // Appended to every key of the test drive, so the two sizes are registered side by side without
  // overwriting each other.
  const char* suffix;
  double dx, width, button_dx, button_w, button_font, text_font, wrap;
};
// Both sizes end at the same right edge, 330 + 310 = 230 + 410 = 640 from the inner corner, which
// is the right edge of the upgrade box. Their buttons both stop 11 short of it. Change dx and
// width together to keep this.
constexpr TestDrive kTestDrives[] = {
    {"", 330, 310, 184, 115, 12, 11, 175},
    {"_big", 230, 410, 234, 165, 15, 13, 225},
};

// The start at 390 leaves 20 below the upgrade box, which is 370 high. One button rectangle is
// registered as a location, a box and a button; the first two use the key "upgrade_test_button",
// while the button shares "upgrade_test" with the outer box.
void test_drive(Layout& l, P inner, const TestDrive& t) {
  const std::string s = t.suffix;
  const P at = inner + P{t.dx, 390};
  l.box("upgrade_test" + s, {at, t.width, 50});
  const P button = at + P{t.button_dx, 7};
  l.location("upgrade_test_button" + s, button);
  l.box("upgrade_test_button" + s, {button, t.button_w, 35});
  l.button("upgrade_test" + s, {button, t.button_w, 35}, "Button_Upgrade_Test", t.button_font);
  l.text("upgrade_test_text" + s, "Upgrade_Test", at + P{95, 7}, t.text_font, ALIGN_CENTER, t.wrap);
}

// Registered without an origin, so these are small offsets and do not move with the upgrade box.
constexpr Spot kResearchFixed[] = {
    {"upgrade_tab_portrait", 150, 15}, {"upgrade_pilotTip1", 165, -25}, {"upgrade_pilotTip2", 165, -25},
    {"upgrade_reactor_gap", 0, -21},   {"upgrade_skillimage", 1, 32},   {"upgrade_upgrade_0", 0, 125},
    {"upgrade_upgrade_1", 0, 175},     {"upgrade_platform", -55, -29},  {"upgrade_platform_unit", 0, -5},
    {"skill_info", 155, -65},          {"pilot_info", 215, -25},
};

// Places are chained: left and top give u, u gives c, and the pilot, reactor, upgrade, weapon,
// armory and store groups all hang on c. Moving u therefore shifts them together, while the tabs
// hang on left and top directly.
void research_screen(Layout& l) {
  host::Services& h = l.world().host();
  // Centres the 370-high box in the space below a strip of 55, then raises it by 25. With a height
  // of 755 that is 55 + 350 - 185 - 25 = 195.
  const double top = 55 + (l.H - 55) / 2 - 185 - 25;
  // The margin grows with the width and stops at 45: a width of 1024 gives 12, 1040 gives 28, and
  // 1057 or more gives 45.
  double left = std::min(12 + (l.W - 1024), 45.0);
  // Past the smallest scale the screen moves in with the default battle frame.
  if (h.default_scale() > 2) left += ui_boxes(l.W, l.H, h.board_scale(), h.default_scale()).by_default.left;

  const P u{left + 150, top};
  l.box("upgrade_box", {u, 660, 370});
  l.box("reactor_box_gamepad", {u, 117, 370});
  l.location("reactor_header_gamepad", u + P{0, 2});
  // The inner corner, 20 right of the box's own. Offsets from c reach the box's right edge at 640,
  // not 660.
  const P c = u + P{20, 0};

  // Tabs left of the box, 130 apart.
  const P tab{left + 1, top + 1};
  for (int k = 0; k < 3; ++k) {
    // The keys count from 1 while the offset counts from 0, so "upgrade_tab3" lies 260 down, the
    // same point as "ceo_po" below.
    const std::string key = "upgrade_tab" + std::to_string(k + 1);
    l.location(key, tab + P{0, 130.0 * k});
    l.button(key, {tab + P{0, 130.0 * k}, 130, 130}, "", 12);
  }
  l.location("ceo_po", tab + P{0, 260});
  l.location("upgrade_gamepad", tab + P{0, 389});
  spots(l, kResearchFixed);

  // The pilot.
  const P pilot = c + P{8, 0};
  l.location("pilot_header", pilot + P{-26, 2});
  l.location("upgrade_skillbutton2", pilot + P{15, 65});
  l.location("upgrade_renameTip", pilot + P{145, 25});
  l.text("upgrade_pilotName", "", pilot + P{65, 35}, 13, ALIGN_CENTER);
  const P rank = pilot + P{75, 200};
  l.text("upgrade_pilotRank", "", rank, 10, ALIGN_CENTER);
  // Starts 100 left of the rank text's centre and is 200 wide, so the bar is centred under the
  // same x.
  l.box("upgrade_xp", {rank + P{-100, 0}, 200, 25});
  l.location("upgrade_xpTip", rank + P{100, -35});
  // Both arrangements space their slots 45 apart: two slots at 255 and 300, three at 230, 275 and
  // 320. The buttons that follow are registered at the origin and carry only a size.
  spots(l, kPilotSkillSlots, pilot);
  for (const char* key : {"upgrade_pilotskill1", "upgrade_pilotskill2", "upgrade_pilotskill3"})
    l.button(key, {0, 0, 122, 32}, "", 9);

  // The reactor.
  const P reactor = c + P{190, 0};
  l.line("upgrade_divider_2", reactor, reactor + P{0, 370});
  l.line("upgrade_divider_3", reactor + P{120, 0}, reactor + P{120, 370});
  l.location("reactor_header", reactor + P{0, 2});
  l.location("upgrade_reactor_bubbles", reactor + P{45, 225});
  l.location("reactor_tooltip", reactor + P{120, 180});
  l.location("reactor_undoTip", reactor + P{120, 320});
  l.box("reactor_box", {reactor + P{30, 25}, 58, 235});
  const P q = reactor + P{17, 255};
  l.location("upgrade_button", q);
  l.box("upgrade_reactor_box", {q, 85, 55});
  l.button("upgrade_reactor", {q, 85, 55}, "", 12);
  // The undo box starts 65 below the upgrade button, which is 55 high, leaving a gap of 10. It
  // ends at 255 + 65 + 35 = 355, inside the column's 370.
  l.box("upgrade_undo_box", {q + P{0, 65}, 85, 35});
  l.button("upgrade_undo", {q + P{0, 65}, 85, 35}, "Button_Upgrade_Undo", 12);
  l.location("upgrade_cost", q + P{43, 9});
  l.location("upgrade_cost_image", q + P{43, 9} + P{-11, 20});

  // Health and move upgrades.
  const P g = c + P{315, 0};
  // The -5 used here and for the weapon header leads back to c + 310, the x of the reactor's right
  // divider, so the headers touch that line.
  l.location("upgrades_header", g + P{-5, 2});
  const P health = g + P{17, 20};
  l.button("upgrade_health", {health, 122, 32}, "", 12);
  l.location("upgrade_health_loc", health + P{0, 35});
  l.location("upgrade_healthTip", health + P{140, -10});
  l.text("upgrade_health", "Upgrade_Health", health + P{22, 10}, 11, ALIGN_LEFT);
  l.text("upgrade_health_num", "", health + P{72, 10}, 12, ALIGN_LEFT);
  const P move = g + P{186, 20};
  l.button("upgrade_move", {move, 122, 32}, "", 12);
  l.location("upgrade_movement_loc", move + P{0, 35});
  l.location("upgrade_moveTip", move + P{140, -10});
  l.text("upgrade_move", "Upgrade_Move", move + P{26, 10}, 11, ALIGN_LEFT);
  l.line("upgrade_divider_1", g + P{162, 30}, g + P{162, 100});
  // Runs from the reactor's right divider to g + 325 = c + 640, the right edge of the box. The
  // weapon header starts 1 below it.
  l.line("upgrade_divider_4", g + P{-5, 110}, g + P{325, 110});

  // Weapons.
  const P weapons = c + P{315, 100};
  l.location("weapon_header", weapons + P{-5, 11});
  l.location("upgrade_skillbutton0", weapons + P{15, 45});
  l.location("upgrade_skillbutton1", weapons + P{186, 45});
  l.line("upgrade_divider_weapons", weapons + P{162, 55}, weapons + P{162, 225});
  l.location("upgrade_classTip", c + P{635, -45});

  // A weapon slot's parts.
  l.image_button("upgrade_skill", "ui/upgrade/upgrade_skillbox", {0, 0});
  l.box("upgrade_skill_big", {0, 0, 122, 113});
  l.box("upgrade_skill_small", {0, 0, 62, 43});
  l.box("upgrade_upgrade_0", {0, 0, 122, 32});

  // The armory right of the box: its width plus 10, its height less 10.
  const P armory{c.x + 670, c.y + 5};
  // Since c is 20 inside the box, 670 from c leaves 30 between the box's right edge and the
  // armory. The armory ends at 5 + 360 = 365, 5 above the box's bottom.
  l.box("upgrade_armory", {armory, 125, 360});
  l.location("armory_header", armory + P{0, 2});
  for (const ArmoryArrow& a : kArmoryArrows) {
    const P at = armory + P{a.dx, a.dy};
    if (a.location) l.location(a.key, at);
    l.image_button(a.key, a.image, at);
  }
  // These keys count from 0, unlike the tabs, with slots 85 apart from 65 down.
  for (int k = 0; k < 5; ++k) l.location("upgrade_armory" + std::to_string(k), armory + P{32, 65.0 + 85 * k});

  // The phone's store column.
  const P store = armory + P{155, 35};
  // Leaves 10 around the buttons: 200 + 20 wide, and 360 + 20 high, where 360 is the end of the
  // last button.
  l.box("upgrade_armory_phonebox", {store - P{10, 10}, 220, 380});
  for (const PlacedButton& b : kStoreButtons) l.button(b.key, {store + P{b.dx, b.dy}, 200, 75}, b.label, 18);

  for (const TestDrive& t : kTestDrives) test_drive(l, c, t);

  l.button("upgrade_rename", {0, 0, 25, 15}, "", kHostFont);
  l.button("upgrade_pilotName", {0, 0, 39, 35}, "", kHostFont);
  l.image_button("slide_close", "ui/upgrade/upgrade_close", {0, 0});
  l.text("inventory_new", "Inventory_New", {75, 75}, 12, ALIGN_CENTER);
}

}  // namespace

// The sizes are read when this runs, so the entries hold for that screen size and have to be
// filled again after a change. The six functions share only the Layout and pass nothing to one
// another.
void fill_other_screens(core::World& w) {
  Layout l(w);
  victory_screen(l);
  strategy_map(l);
  island_warnings(l);
  mission_selection(l);
  pilot_news(l);
  research_screen(l);
  l.button("pilot_select", {0, 0, 200, 75}, "Button_Select", 18);
}

}  // namespace rules::layouts
