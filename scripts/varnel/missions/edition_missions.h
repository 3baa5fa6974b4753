// What the edition's island missions share beyond the island helpers: a
// mission structure put in place of a building.
#pragma once

#include <optional>
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"

namespace rules::missions {

// Whether the id (a field's value) names a living unit.
inline bool id_alive(World& w, const Value& id) {
  return id.is_number() && alive_count(w, {id.integer()}) > 0;
}

// A tile drawn and removed from the list; none when it is empty.
inline std::optional<Point> draw_tile(World& w, Table& tiles) {
  if (tiles.length() == 0) return std::nullopt;
  return random_removal(w, tiles).point();
}

// A unit of the type in place of the building on the tile, the tile
// emptied first. Without a tile (a board with no building to replace) it
// still stands, on a tile the host picks, so the mission keeps what it is
// about. Its id, or -1 when nothing could be placed.
inline int place_on_building(World& w, std::optional<Point> tile, const std::string& type, const std::string& who) {
  if (!tile) {
    say(w, who + ": no building to replace; the " + type + " goes where the host puts it");
    return place_pawn(w, type);
  }
  if (host::Board* b = board(w, who)) b->ClearSpace(*tile);
  return place_pawn(w, type, *tile);
}

// `self:GetReplaceableBuildings()` as a list (empty when it gives none).
inline TableRef replaceable_buildings(World& w, Table& self) {
  Value v = call(w, self, Key("GetReplaceableBuildings"));
  if (Table* t = v.table()) return TableRef(t);
  return core::new_table();
}

}  // namespace rules::missions
