// `Move`, the move action of every unit, and `Skill_Repair` with its forms:
// part of `scripts/weapons_base`, loaded after its archetypes (the repair
// derives from `SelfTarget`).
#pragma once

#include "core/world.h"

namespace rules {

void load_weapons_base_move_repair(core::World& w);

}  // namespace rules
