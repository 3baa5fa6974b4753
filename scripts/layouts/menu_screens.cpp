// The main menu, squad selection and profiles, the hangar with its
// achievement and statistics panels, and the in-game, language, HDR and
// options menus.
#include "scripts/layouts/layout_writer.h"
#include "scripts/layouts/screen_layouts.h"

#include <iterator>
#include <span>
#include <string>

namespace rules::layouts {

namespace {

using host::ALIGN_CENTER;

// A box centred on the screen, moved down by `lower`.
struct CentredBox {
  const char* key;
  double w, h, lower;
};
// A button stored at (0, 0): only its size, label and font.
struct SizedButton {
  const char* key;
  double w, h;
  const char* label;
  double font;
};

// On a 1920 x 1080 screen profile_window gets its corner at (730, 300): 320 would centre its
// height of 440, and -20 lifts it.
constexpr CentredBox kProfileBoxes[] = {
    {"profile_window", 460, 440, -20},
    {"profile_selector_window", 420, 300, 0},
    {"new_profile", 470, 160, 0},
};

constexpr SizedButton kVictoryMenuButtons[] = {
    {"victory_quit", 145, 45, "Button_Victory_Quit", 12},
    {"victory_pilot", 145, 45, "Button_Victory_Pilot", 12},
};

// The size and offset of hangar_ach_display are written out again in hangar(), where the
// achievement titles are placed from its corner. Change both together, or the titles stay behind
// when the panel moves.
constexpr CentredBox kHangarPanels[] = {
    {"hangar_select", 975, 530, -15},
    {"hangar_ach_display", 1010, 585, 23},
    {"hangar_ach_display_small", 455, 570, 0},
    {"hangar_ach_display_phone", 1010, 520, -15},
    {"hangar_ach_display_small_phone", 790, 520, 0},
    {"stat_screen", 975, 580, 0},
    {"stat_screen_phone", 975, 560, -15},
};

// The first three are also the rectangles of the buttons of the same name
// less "_button_box".
struct SizedBox {
  const char* key;
  double w, h;
};
// The order matters: the first three rows are matched by index with kHangarBoxButtons. The last
// row has no partner there and is stored as a box only.
constexpr SizedBox kHangarButtonBoxes[] = {
    {"hangar_select_button_box", 450, 40},
    {"hangar_custom_button_box", 450, 50},
    {"hangar_random_button_box", 450, 50},
    {"hangar_confirm_button", 200, 40},
};
// Entry i takes its size from row i of kHangarButtonBoxes, so this list must keep that order and
// must not grow longer than that table.
constexpr const char* kHangarBoxButtons[] = {"hangar_select", "hangar_custom", "hangar_random"};

constexpr SizedButton kHangarButtons[] = {
    {"hangar_color", 45, 45, "", 12},
    {"hangar_rename", 35, 24, "", 12},
    {"hangar_info", 20, 15, "", 12},
    {"hangar_back", 120, 65, "Button_Hangar_Back", 18},
    {"hangar_random_pilot", 412, 40, "Button_Hangar_Random_Pilot", 12},
    {"hangar_pilots", 412, 40, "Button_Hangar_Pilot", 12},
    {"hangar_ach", 300, 40, "Button_Hangar_Ach", 15},
    {"hangar_secret", 400, 40, "Button_Hangar_Secret", 15},
    {"hangar_reroll_chaos", 205, 40, "Button_Hangar_RandomRoll", 12},
    {"hangar_reroll_small", 205, 40, "Button_Hangar_Reroll", 12},
    {"hangar_recustom", 412, 40, "Button_Hangar_Recustom", 12},
    {"hangar_mech", 333, 95, "", 12},
    {"hangar_pilot", 130, 130, "", 12},
    {"hangar_timetravel", 285, 130, "", 12},
    {"hangar_travelmech", 50, 65, "", 12},
    {"hangar_custommech", 110, 45, "", 12},
    {"stat_button", 100, 100, "", 12},
    {"stats_list_button", 200, 40, "Stats_ListButton", 12},
    {"stats_squad_button", 220, 40, "Stats_SquadButton", 12},
    {"stats_pilot_button", 200, 40, "Stats_PilotButton", 12},
};

// The in-game menu's column, one 175 x 50 button a row, 64 apart.
constexpr PlacedButton kEscapeColumn[] = {
    {"escape_continue", "Button_Escape_Continue", 50, 87},
    {"escape_options", "Button_Escape_Options", 50, 87 + 64},
    {"escape_ach", "Button_Escape_Ach", 50, 87 + 64 * 2},
    {"escape_menu", "Button_Escape_Menu", 50, 87 + 64 * 3},
    {"escape_quit", "Button_Escape_Quit", 50, 87 + 64 * 4},
    {"escape_abandon", "Button_Escape_Abandon", 50, 87 + 64 * 5 + 20},
    // The editor's pair, 10 apart.
    {"escape_exit_editmode", "Button_Escape_Exit_Editmode", 50, 87},
    {"escape_exit_editor", "Button_Escape_Exit_Editor", 50, 147},
};

// Languages written in scripts of their own carry the host's font code for
// that script.
struct LanguageButton {
  // Serves twice: as the button's key and, after "Language_", as its label.
  const char* key;
  // Counts from 0 and is multiplied by 47 to give the height; it need not be unique.
  int row;
  double font;
};
// The eight entries with row 8 get the same rectangle, 416 below the panel's top; only their keys,
// labels and fonts differ.
constexpr LanguageButton kLanguages[] = {
    {"English", 0, 12},       {"Chinese_Simplified", 1, 102}, {"French", 2, 12},
    {"German", 3, 12},        {"Italian", 4, 12},             {"Polish", 5, 12},
    {"Portuguese_Brazil", 6, 12}, {"Russian", 7, 12},         {"Chinese_Traditional", 8, 402},
    {"Spanish", 8, 12},       {"Spanish_LatAm", 8, 12},       {"Korean", 8, 302},
    {"Swedish", 8, 12},       {"Thai", 8, 502},               {"Turkish", 8, 12},
    {"Arabic", 8, 602},       {"Japanese", 9, 202},
};

// The options menu's left-column toggles, 45 apart from the speed slider.
constexpr const char* kOptionToggles[] = {"escape_tips",       "escape_confirm", "escape_coord", "escape_timer",
                                          "escape_colorblind", "escape_large",   "escape_shake"};

// Right-column toggles, x at the centre plus 75.
struct Toggle {
  const char* key;
  double y;  // from the panel's top
};
constexpr Toggle kVideoToggles[] = {{"escape_fullscreen", 40}, {"escape_stretch", 85}, {"escape_limit", 130}};

void sized_buttons(Layout& l, std::span<const SizedButton> rows) {
  for (const SizedButton& b : rows) l.button(b.key, {0, 0, b.w, b.h}, b.label, b.font);
}

// Positions come from the screen size held by the Layout, so these boxes are right only for the
// size it was made with.
void centred_boxes(Layout& l, std::span<const CentredBox> rows) {
  for (const CentredBox& b : rows) l.box(b.key, l.centred(b.w, b.h, b.lower));
}

void main_menu_and_profiles(Layout& l) {
  const P c = l.centre();
  l.location("menu_board", c + P{-386, -177});
  // 182.5 is half of the height 365, which centres the box vertically. A new height needs a new
  // offset.
  l.box("menu_squad_select", {c.x - 550, c.y - 182.5, 300, 365});
  l.location("menu_squad_units", {75, 75});
  l.value("menu_squad_gaps", 110);
  centred_boxes(l, kProfileBoxes);
  sized_buttons(l, kVictoryMenuButtons);
}

void hangar(Layout& l) {
  // The frame of 1024 x 720 centred on the screen.
  const P frame{(l.W - 1024) / 2, (l.H - 720) / 2};
  // Offsets count from the frame's corner. On a 1920 x 1080 screen that is (448, 180), so this
  // button lands at (1192, 800). On a screen smaller than 1024 x 720 the corner goes negative, as
  // nothing clamps it.
  l.button("hangar_start", {frame + P{744, 620}, 225, 65}, "Button_Hangar_Start", 18);
  l.button("hangar_squad", {frame + P{574, 608}, 412, 40}, "Button_Hangar_Squad", 12);

  centred_boxes(l, kHangarPanels);
  // Half of the width 975, so both wide boxes below are centred horizontally and line up with
  // hangar_select.
  const double select_x = l.W / 2 - 487.5;
  // Not centred vertically: half of 605 would be 302.5, so the box sits 25 lower than centred.
  l.box("hangar_select_big", {select_x, l.H / 2 - 277.5, 975, 605});
  // The top lies 280 above the centre, the same as hangar_select's: half of 530 plus its lift of
  // 15.
  l.box("hangar_select_big_custom", {select_x, l.H / 2 - 280, 975, 570});

  // Repeats the numbers of hangar_ach_display to find that panel's corner again.
  const P ach = l.centred(1010, 585, 23).corner();
  l.text("ach_squad_title", "Ach_Squad", ach + P{0, 2}, 12, ALIGN_CENTER);
  l.text("ach_global_title", "Ach_Global", ach + P{562, 2}, 12, ALIGN_CENTER);

  for (const SizedBox& b : kHangarButtonBoxes) l.box(b.key, {0, 0, b.w, b.h});
  // Sizes are read from the box rows, so each button and its box cannot drift apart. The key
  // hangar_select is also a panel in the boxes table; buttons are stored in another table, so
  // neither replaces the other.
  for (size_t i = 0; i < std::size(kHangarBoxButtons); ++i)
    l.button(kHangarBoxButtons[i], {0, 0, kHangarButtonBoxes[i].w, kHangarButtonBoxes[i].h}, "", 12);
  sized_buttons(l, kHangarButtons);
  // At (-100, -100) with a size of 64 the button ends at -36, wholly outside the screen's top left
  // corner.
  l.button("achievement", {-100, -100, 64, 64}, "", 15);
  l.image_button("hangar_left", "ui/hangar/small_arrow_left", {0, 0});
  l.image_button("hangar_right", "ui/hangar/small_arrow_right", {0, 0});
}

void in_game_menu(Layout& l) {
  // Centred, then moved 150 left; the information panel lies 300 right of it.
  const P p{(l.W - 275) / 2 - 150, (l.H - 500) / 2};
  l.box("escape_box", {p, 275, 500});
  // The main box is 275 wide, so an offset of 300 leaves a gap of 25 between the two.
  l.box("escape_info_box", {p + P{300, 0}, 275, 500});
  // The editor's pair starts at 87 like escape_continue, so its rectangles overlap those of the
  // ordinary column.
  for (const PlacedButton& b : kEscapeColumn) l.button(b.key, {p + P{b.dx, b.dy}, 175, 50}, b.label, 12);
  // Lies in the wider gap before the last button: escape_quit ends at 393 and escape_abandon
  // starts at 427. All three lines are 125 long and centred on their box, here 75 to 200 around
  // 137.5.
  l.line("escape_abandon_line", p + P{75, 411}, p + P{200, 411});
  l.line("escape_line", p + P{75, 65}, p + P{200, 65});
  l.line("escape_info_line", p + P{375, 55}, p + P{500, 55});
}

void language_menu(Layout& l) {
  const P at = l.centred(350, 550, 20).corner();
  l.box("escape_language_box", {at, 350, 550});
  l.text("escape_language", "Language_Title", at + P{175, 20}, 18, ALIGN_CENTER);
  // A pitch of 47 with buttons 40 high leaves 7 between rows. The last row, 9, runs from 463 to
  // 503 and still fits the panel's height of 550; a row 10 would end at exactly 550.
  for (const LanguageButton& b : kLanguages)
    l.button(b.key, {at + P{75, 40.0 + 47 * b.row}, 200, 40}, "Language_" + std::string(b.key), b.font);
}

void hdr_menu(Layout& l) {
  const P at = l.centred(760, 520, 20).corner();
  l.box("escape_hdr_box", {at, 760, 520});
  // 380 is half of the panel's width. The key escape_hdr is used again for a button in the options
  // menu, which goes to a different table.
  l.text("escape_hdr", "HDR", at + P{380, 20}, 18, ALIGN_CENTER);
}

void options_menu(Layout& l) {
  const P o{l.W / 2 - 300, l.H / 2 - 250};
  const double right = l.W / 2;  // the right column's left edge
  // Starts 250 above the screen's centre and is 520 high, so it reaches 270 below and its middle
  // lies 10 lower than the screen's.
  l.box("escape_options_box", {o, 600, 520});
  // Wider than the options box by 250 on each side, so both share one vertical axis as well as the
  // same top.
  l.box("escape_hotkeys_box", {o.x - 250, o.y, 1100, 450});

  l.text("escape_gameplay", "Escape_Gameplay", {o.x + 50, o.y + 3}, 12, ALIGN_CENTER);
  l.text("escape_video", "Escape_Video", {right + 68, o.y + 3}, 12, ALIGN_CENTER);
  l.text("escape_controls", "Escape_Controls", {right + 48, o.y + 3}, 12, ALIGN_CENTER);
  l.text("escape_soundheader", "Escape_SoundHeader", {right + 36, o.y + 230}, 12, ALIGN_CENTER);

  // Left column.
  l.button("escape_language", {o + P{10, 67}, 260, 30}, "Button_Options_Language", 12);
  // Has exactly the rectangle of escape_language; the two are separate entries under their own
  // keys.
  l.button("escape_support", {o + P{10, 67}, 260, 30}, "Button_Options_Support", 12);
  l.text("escape_speed", "Escape_Speed", o + P{150, 42}, 12, ALIGN_CENTER);
  // The shared origin of the slider, its tip and the toggles: moving it moves them all, but not
  // the buttons of this column, which count from the panel's corner.
  const P speed = o + P{50, 67};
  l.location("escape_speed", speed);
  l.location("escape_speed_tip", speed + P{230, -55});
  for (size_t k = 0; k < std::size(kOptionToggles); ++k) l.location(kOptionToggles[k], speed + P{0, 45.0 * k});
  l.button("escape_hotkeys", {o + P{10, 387}, 260, 30}, "Button_Options_Hotkeys", 12);

  // Right column.
  for (const Toggle& t : kVideoToggles) l.location(t.key, {right + 75, o.y + t.y});
  // The three buttons here start 50 apart, at 175, 225 and 275, continuing below the last toggle
  // at 130.
  l.button("escape_default", {right + 35, o.y + 175, 240, 30}, "Button_Options_Default", 12);
  l.button("escape_scale", {right + 35, o.y + 225, 230, 30}, "", 12);
  l.button("escape_hdr", {right + 10, o.y + 275, 120, 30}, "HDR", 12);
  // Each bar has its label 25 higher and 100 further right, and the music pair repeats the sound
  // pair 75 lower.
  l.location("escape_soundbar", {right + 50, o.y + 360});
  l.text("escape_sound", "Escape_Sound", {right + 150, o.y + 335}, 12, ALIGN_CENTER);
  l.location("escape_musicbar", {right + 50, o.y + 435});
  l.text("escape_music", "Escape_Music", {right + 150, o.y + 410}, 12, ALIGN_CENTER);
  l.location("escape_mute", {right + 150, o.y + 485});
}

}  // namespace

// The fills write different keys within each table, so their order does not matter. Positions are
// fixed numbers for the present screen size; after a change of size this must run again for the
// entries to follow.
void fill_menu_screens(core::World& w) {
  Layout l(w);
  main_menu_and_profiles(l);
  hangar(l);
  in_game_menu(l);
  language_menu(l);
  hdr_menu(l);
  options_menu(l);
}

}  // namespace rules::layouts
