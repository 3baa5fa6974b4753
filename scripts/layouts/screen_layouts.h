// The screen entries of the layout registries, computed from the screen size
// and the board scale of the moment. `InitializeImageList` calls these in
// its order: the menus before the fixed board art, the battle screen and the
// other screens after it.
#pragma once

#include "core/world.h"

namespace rules::layouts {

// Main menu to options menu.
void fill_menu_screens(core::World& w);
// The battle screen and its dialogs.
void fill_battle_screen(core::World& w);
// Victory, strategy map, mission selection and research.
void fill_other_screens(core::World& w);

}  // namespace rules::layouts
