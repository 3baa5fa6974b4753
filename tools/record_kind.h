// What kind of record a name on the command line names: a weapon is a
// record derived from Skill, a pawn type one derived from Pawn. Any other
// global record (a mission, a corporation) has none of their hooks and
// fields, so arming a mech with it or placing a unit of it plays nothing.
#pragma once

#include <string_view>

#include "core/table.h"
#include "core/world.h"

namespace tools {

inline bool derives_from(core::World& w, std::string_view name, std::string_view base_name) {
  const core::Table* base = w.global_table(base_name);
  for (const core::Table* t = name.empty() ? nullptr : w.global_table(name); t && base; t = t->base())
    if (t == base) return true;
  return false;
}

inline bool is_weapon_record(core::World& w, std::string_view name) { return derives_from(w, name, "Skill"); }
inline bool is_pawn_type(core::World& w, std::string_view name) { return derives_from(w, name, "Pawn"); }

}  // namespace tools
