// Personalities: the `Personality` table loaded from the dialog files, the
// display names, and the choice of a line id for a personality and a line
// event. Each operation is also a global hook of the same name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace rules {

// The text id of one line of `event` for `personality`, or "" (logged).
std::string GetPilotDialog(core::World& w, std::string_view personality, std::string_view event);
// The personality's display name, else a random female full name.
std::string GetPersonalityName(core::World& w, std::string_view id);

// One dialog-file cell as the lines it holds: cleaned of typographic quotes
// and split on `",` unless the trigger is "Region_Names".
std::vector<std::string> split_dialog_cell(std::string_view cell, std::string_view trigger);
// Adds the personalities and lines of one dialog file; data rows begin at
// `first_data_row` (from 1). A missing or malformed file adds nothing.
void load_dialog_file(core::World& w, const std::string& path, size_t first_data_row);

}  // namespace rules
