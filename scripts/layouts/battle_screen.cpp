// The battle screen: the frame around the board for its scale, the panels
// anchored on that frame or on the screen, the top bar and the confirm
// dialog.
#include "scripts/layouts/layout_writer.h"
#include "scripts/layouts/screen_layouts.h"

#include <algorithm>
#include <string>

#include "host/services.h"

namespace rules::layouts {

namespace {

using host::ALIGN_CENTER;
using host::ALIGN_CENTER_ALL;
using host::ALIGN_LEFT;

// The language forms of the enemy-activity warning: the suffix stands
// before ".png".
constexpr const char* kWarningLanguages[] = {"", "_ch", "_fr", "_ge", "_it", "_pl", "_pt", "_ru", "_es"};

void frame_entries(Layout& l, const UiBox& ui, double scale) {
  const double L = ui.left, T = ui.top, R = ui.right, B = ui.bottom;
  const P lt{L, T};
  // Read as edges, not a size.
  l.box("ui_box", {L, T, R, B});

  l.button("options", {0, 0, 40, 40}, "", 9);
  l.location("options_menu", {18, 8});
  l.location("options_battle", lt + P{18, 10});
  l.location("voice_portrait", {l.W / 2, T + 25});

  for (const char* lang : kWarningLanguages) {
    l.location("combat/icons/warn_enemy_activity" + std::string(lang) + ".png", lt + P{65, 55});
    // 300 left of the objective area.
    l.location("combat/icons/warn_enemy_activity_small" + std::string(lang) + ".png", {R - 570, T + 15});
  }

  // The selected unit's panel, by its bottom-left corner; offsets inside it.
  l.location("mech_box", {L + 15, B - 15});
  l.text("pawn_box_water", "Pawn_Box_Water", {64, 20}, 12, ALIGN_CENTER_ALL);
  l.location("pawn_box_water", {0, 46});
  l.location("pawn_box_portrait", {1, 36});
  l.button("pawn_box_skill", {0, 0, 130, 55}, "", kHostFont);
  l.value("pawn_box_skill_gap", 7);

  l.box("pawn_status", {0, 0, 50, 50});
  l.location("pawn_status_gap", {25, 0});
  l.location("pawn_status_gap_phone", {18, 0});
  l.button("repair_button", {0, 0, 0, 0}, "", 12);

  l.location("pawn_list", lt + P{18, 127});
  l.button("button_pawnlist", {lt + P{18, 127}, 169, 30}, "Button_Button_Pawnlist", 12);
  l.button("button_collapse", {0, 0, 30, 20}, "", 12);

  l.location("undo_loc", lt + P{195, 58});
  l.button("undo", {lt + P{195, 58}, 75, 60}, "Button_Undo", 12);
  l.location("action_end", lt + P{18, 58});
  l.button("action_end", {lt + P{18, 58}, 225, 60}, "", 18);
  l.button("done_testing", {lt + P{70, 10}, 250, 40}, "Button_Done_Testing", 15);

  // Below the frame, but never closer than 60 to the screen's bottom.
  l.location("gamepad_context", {l.W / 2, std::min(l.H - 60, B + 15 * scale)});

  // Deployment.
  l.box("deploy_box", {lt + P{15, 10}, 100, 80});
  l.box("deploy_remaining", {lt + P{15, 115}, 200, 20});
  l.text("deploy_remaining", "Deploy_Remaining", lt + P{20, 117}, 10, ALIGN_LEFT);
  l.location("deploy_remaining", lt + P{150, 124});
  l.location("deployment_done", lt + P{15, 105});
  l.button("deployment_done", {lt + P{15, 105}, 181, 60}, "Button_Deployment_Done", 18);
  l.box("combat_deployment", {lt + P{14, 15}, 208, 40});
  l.text("combat_deployment", "Combat_Deployment", lt + P{122, 18}, 15, ALIGN_CENTER);

  // Tile information at the bottom right.
  l.box("space_info", {R - 395, B - 110, 380, 95});
  l.location("space_info_tile", {42, 18});

  // Objective area at the top right, the objective list 70 below it.
  const P q{R - 270, T + 15};
  l.box("objective_turncount", {q, 260, 55});
  l.box("order_info", {q, 260, 200});
  l.text("objective_enemyretreat", "Objective_EnemyRetreat", q + P{52, 20}, 10, ALIGN_LEFT);
  l.text("objective_enemyretreat2", "Objective_EnemyRetreat2", q + P{160, 20}, 10, ALIGN_LEFT);
  l.text("objective_enemyretreat3", "Objective_EnemyRetreat3", q + P{160, 20}, 10, ALIGN_LEFT);
  l.text("objective_turncount", "", q + P{142, 8}, 20, ALIGN_CENTER);
  const P q2 = q + P{0, 70};
  l.button("button_objectives", {q2, 260, 35}, "Button_Button_Objectives", 12);
  l.location("button_objectives", q2);
  l.box("objective_info", {q2, 260, 75});
  l.text("objective_title", "Objective_Title", q2 + P{130, 9}, 9, ALIGN_CENTER);

  // Attack order, left of the objective area.
  const P order{R - 370, T + 15};
  l.image_button("combat_order", "ui/combat/attackorder", order, false);
  l.location("combat_order", order + P{0, 90});
  l.location("environment_info", order + P{-60, 31});

  // Top bar.
  const P morale = lt + P{65, 15};
  l.location("combat_morale_bar", morale);
  const P undo_turn = morale + P{387, -5};
  l.location("undo_turn", undo_turn);
  l.box("undo_turn_rect", {undo_turn, 140, 40});
  l.box("undo_turn_rect_touch", {undo_turn, 75, 60});
  l.button("undoTurn", {undo_turn, 140, 40}, "Button_UndoTurn", 12);
  l.location("morale_combat_text", {75, 50});
}

void screen_entries(Layout& l) {
  const P c = l.centre();
  l.box("tip_box", {0, 0, 200, 130});
  l.button("tip_confirm", {0, 0, 50, 25}, "", 10);
  l.location("tip_confirm", {65, 90});

  // The turn banner, an image 1139 wide centred.
  l.location("ui/combat/turn_box.png", c + P{-569.5, -40});
  l.text("turn_box", "", c + P{0, -20}, 20, ALIGN_CENTER);
  l.text("turn_box_alt", "", c + P{0, -12}, 18, ALIGN_CENTER);
  l.text("sub_turn_box", "", c + P{0, 26}, 15, ALIGN_CENTER);

  l.location("battle_event", c + P{-200, -100});
  l.button("editor_exit", {c.x + 125, 15, 125, 35}, "Button_Editor_Exit", 12);
}

constexpr PlacedButton kConfirmButtons[] = {
    {"confirm_yes", "Button_Confirm_Yes", 60, 100},
    {"confirm_ok", "Button_Confirm_Ok", 130, 100},
    {"confirm_no", "Button_Confirm_No", 200, 100},
};

void confirm_dialog(Layout& l) {
  const P c = l.centre() + P{-180, -105};
  l.box("confirm_box", {c, 360, 210});
  l.box("confirm_small", {c, 360, 170});
  for (const PlacedButton& b : kConfirmButtons) l.button(b.key, {c + P{b.dx, b.dy}, 95, 45}, b.label, 12);
  l.text("confirm_text", "", c + P{180, 25}, 12, ALIGN_CENTER, 340);
  l.text("confirm_text_image", "", c + P{220, 25}, 12, ALIGN_CENTER, 270);
  l.location("confirm_never", c + P{45, 165});
}

}  // namespace

void fill_battle_screen(core::World& w) {
  Layout l(w);
  const double scale = w.host().board_scale();
  frame_entries(l, ui_boxes(l.W, l.H, scale, w.host().default_scale()).board, scale);
  screen_entries(l);
  confirm_dialog(l);
}

}  // namespace rules::layouts
