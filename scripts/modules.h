// The module list: every content module of the rules layer in load order,
// each with the function that adds its records to a world. A module's source
// file sits at its path (scripts/missions/acid/mission_belt.cpp) and defines
// `void load_<path without "scripts/", '/' as '_'>(core::World&)` below.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace rules {

using LoadFn = void (*)(core::World&);

struct ModuleEntry {
  std::string_view path;
  LoadFn load;  // null: not written yet, or the host's own
};

std::span<const ModuleEntry> module_list();
LoadFn find_module(std::string_view path);

struct LoadReport {
  std::vector<std::string> loaded;
  std::vector<std::string> missing;
};
// Runs the list in order; a path without a module is passed over with a log line.
LoadReport load_modules(core::World& w);

// Load functions of the written modules, in list order.
void load_text_tooltips(core::World&);
void load_text(core::World&);
void load_quests(core::World&);
void load_rumble(core::World&);
void load_events(core::World&);
void load_structures(core::World&);
void load_items(core::World&);

}  // namespace rules
