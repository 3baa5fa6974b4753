// `scripts/missions/snow/snow_helper`: more that the island missions share, beyond
// island_support (whose classes, objective lines and mark colours they use).
// Missions keep pawn ids, never unit objects, so most of these take ids:
// counting the living and the frozen among a list of ids, switching a unit on
// or off with its sound, placing robots the spawner draws, the free tiles of
// a rectangle, and the results that the missions build from their
// `Objectives`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/objective.h"
#include "scripts/missions/island_support.h"
#include "scripts/missions/missions/mission_internal.h"

namespace rules::missions {

// The ids of a list field; an absent list gives none.
std::vector<int> id_list(const Table& self, const Key& key);
// How many of the ids have a living unit.
int alive_count(World& w, const std::vector<int>& ids);
// How many of the ids have a living unit that is frozen.
int frozen_count(World& w, const std::vector<int>& ids);
// The unit of an id, null for -1, an unknown id and a unit that has left.
host::Unit* unit_of(World& w, int id);

// Switches the unit of the id on or off; a missing unit is passed over.
void set_powered(World& w, int id, bool on);
// Switches the unit on and plays the power-on sound, when it lives.
bool power_on(World& w, int id, const std::string& sound = "/enemy/shared/robot_power_on");

// A unit of the type placed at once, on the tile or where the host chooses;
// its id, or -1 (logged) when nothing was placed.
int place_pawn(World& w, const std::string& type, std::optional<Point> tile = std::nullopt, bool frozen = false);
// A robot of a family the spawner draws (`NextRobot`), placed like above.
int place_robot(World& w, Table& self, std::optional<Point> tile = std::nullopt, bool frozen = false);

// Tiles x0..x1 by y0..y1 that ground units may enter, x outer and y inner.
TableRef free_tiles(World& w, int x0, int x1, int y0, int y1);

// Objectives: the record's own `Objectives` (one objective, or the first of
// a list), and a copy of it failed.
host::Objective* mission_objective(World& w, const Table& self);
Value objective_done(World& w, const Table& self);
Value objective_failed(World& w, const Table& self);
// The result of a mission worth 2 by how many of its two charges were kept:
// both, the objective; one, an objective `half_id` earning 1 of 2; none,
// the objective failed.
Value result_of_two(World& w, const Table& self, int kept, const std::string& half_id);
// The objective's text id, or "" (logged) when there is none.
std::string objective_id(World& w, const Table& self);

// The id, or the id with "_Large" when the host reports a large font.
std::string sized(World& w, const std::string& id);

// The hazard mark colour of a storm tile.
Value storm_color();

// The voice event through `PrepareVoiceEvent`, with no speakers given.
void voice(World& w, const std::string& event);

}  // namespace rules::missions

namespace rules::missions {

// A unit of the type on a building tile drawn from the mission's
// `GetReplaceableBuildings`, cleared first. With no building to replace it
// is logged and placed where the host chooses, so the mission keeps its
// objective. Its id, or -1 (logged) when nothing was placed.
int replace_building(World& w, Table& self, const std::string& type);

}  // namespace rules::missions
