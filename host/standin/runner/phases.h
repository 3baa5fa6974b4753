// A mission played phase after phase, as the host plays a mission whose
// `NextPhase` names another: when a phase ends with IsNextPhase true (and
// the grid stands), GAME's CreateNextPhase replaces the mission under its
// name and the next phase is a new battle on a new map, with the squad's
// mechs 0 to 2 carried over at the health they ended with. Each phase but
// the last closes with "phase result: "; the last closes the log with the
// battle's one "result: " line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/world.h"

namespace host::standin {

struct PhaseSetup {
  RunOptions options;                // for every phase; the squad's health is carried
  std::vector<std::string> squad;    // the mechs; empty: the runner's default
  std::string corporation;           // record name for the CEO texts; empty: none
  int sector = 1;
  int max_phases = 4;
};

// The campaign a headless mission is played in: a new game (startNewGame),
// then island `island`'s missions (1 to 4, createIncidents on its
// corporation) with, when `cls` is not empty, a new mission of that class in
// slot `index`; or the final island (5, createFinalMission). Gives the
// mission's name for the host ("Mission" and its index).
std::string set_up_mission(core::World& w, int island, int index, const std::string& cls);
// The corporation record of islands 1 to 4; empty for the final island.
std::string island_corporation(int island);
// The map sector tag of islands 1 to 5.
std::string island_sector_tag(int island);

// `GAME:name(args)`; nil, and a log line, when GAME has no such operation.
core::Value game_method(core::World& w, const char* name, std::initializer_list<core::Value> args);

// Plays the mission that GAME holds under `name` ("Mission" and its index)
// and its next phases. `battle` is the current battle; it is replaced for
// each further phase. Gives the result of each phase played.
std::vector<MissionResult> play_phases(core::World& w, std::unique_ptr<Battle>& battle, const std::string& name,
                                       const PhaseSetup& setup, const MissionRunner::Out& out);

}  // namespace host::standin
