// The map registry: map files register their records by name with `AddMap`;
// the host searches them by text and picks one at random by tags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace rules {

// Ignored when no global record has that name or it is registered already.
void AddMap(core::World& w, std::string_view name);
// Names taken by name substring or by tag (unless tagged "ignore"), sorted
// by bytes. The search text is matched as plain text, whatever it holds.
std::vector<std::string> SearchMaps(core::World& w, std::string_view search);
// A registered map tagged with `tag` and with `sector` or "any_sector";
// empty when none fits.
std::string RandomMap(core::World& w, std::string_view tag, std::string_view sector);

// `maps/maphelper`: MAP_LIST, MAP_DIC and the three hooks above as globals.
void load_maps_maphelper(core::World& w);

}  // namespace rules
