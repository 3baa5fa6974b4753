// Islands, corporations and squads as C++ operations; each is also a global
// hook of the same name.
#pragma once

#include <string>
#include <vector>

#include "core/table.h"
#include "core/world.h"

namespace rules {

// False for an edition mission while the host's new-missions switch is off.
bool isAllowed(core::World& w, const core::Value& mission);
// The edition's ten boss missions, a new list each call.
core::TableRef getNewBosses();
// The squad's name at 1 and its mechs at 3, 6 and 9.
core::TableRef getStartingSquad(int squad);
// Among the missions without an asset building, one of those with the least
// reward over all categories; nil when none is left.
core::Value popSimpleMission(core::World& w, const std::vector<core::Value>& missions);
// Builds the island's eight missions into `Missions` of GAME.
void createIncidents(core::World& w, const std::string& corporation, int island);
// `Missions` of GAME becomes the final mission alone, at index 0.
void createFinalMission(core::World& w);

}  // namespace rules
