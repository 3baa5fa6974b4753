#include "scripts/layouts/screen_layouts.h"

namespace rules::layouts {

// Filled by the screen modules as they are written.
void fill_menu_screens(core::World&) {}
void fill_battle_screen(core::World&) {}
void fill_other_screens(core::World&) {}

}  // namespace rules::layouts
