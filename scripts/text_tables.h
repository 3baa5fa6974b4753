// The text-table modules' operations for C++ callers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace rules {

// The barks of a population event: up to `count` different localized texts,
// "#squad" and "#corp" filled; empty when the event is unknown, no game runs,
// the odds fail or no drawn bark has a text.
std::vector<std::string> GetPopulationTexts(core::World& w, std::string_view event, int count);

}  // namespace rules
