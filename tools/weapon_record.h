// Whether a name on the command line is a weapon: a record derived from
// Skill. Any other global record (a mission, a pawn type, a corporation)
// has none of a weapon's hooks, so arming a mech with it plays nothing.
#pragma once

#include <string_view>

#include "core/table.h"
#include "core/world.h"

namespace tools {

inline bool is_weapon_record(core::World& w, std::string_view name) {
  const core::Table* skill = w.global_table(std::string_view("Skill"));
  for (const core::Table* t = name.empty() ? nullptr : w.global_table(name); t && skill; t = t->base())
    if (t == skill) return true;
  return false;
}

}  // namespace tools
