// The stand-in host's battle maps: text layouts, one or more per map tag,
// each with the named zones the missions read. The map files of the engine
// register their records by name with AddMap; these do the same.
//
// A map is two grids of 8 rows of 8 letters, row y from the top, letter x
// from the left.
//   terrain  . road  B building  D building of 2 health  M mountain
//            W water  a or A acid water (an acid pool)  L lava
//            H chasm  F forest  S sand  I ice  G ground
//            g road on a grassland floor ("ground_grass.png")
//   zones    . no zone; any other letter names a zone through the map's
//            legend ("e=enemy s=satellite"). A tile is in one zone at most.
// Every map has an "enemy" zone. A map's record carries `tags` (its kind
// tag and "any_sector") and `zones` (the zone names, for readers).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "host/point.h"

namespace host::standin {

class Battle;

struct MapData {
  const char* name;
  const char* tag;  // the kind tag a mission asks for
  std::array<const char*, 8> terrain;
  std::array<const char*, 8> zones;
  const char* legend;
};

std::span<const MapData> all_maps();
const MapData* find_map(std::string_view name);

// The zone names of the legend, in legend order.
std::vector<std::string> zone_names(const MapData& map);
// The tiles of one zone in board scan order (x outer, y inner).
std::vector<Point> zone_tiles(const MapData& map, std::string_view zone);

// Defines each map's record and registers it (loading the map registry
// first when it is not there).
void install_maps(core::World& w);

// One terrain letter (the legend above) on the tile; false for a letter
// that means nothing, which leaves the tile.
class Board;
bool lay_out_tile(Board& board, Point p, char letter);

// Lays the map on the battle's board: terrain, buildings, statuses, floors
// and zones. Letters that mean nothing are logged and leave their tile.
void lay_out_map(core::World& w, Battle& battle, const MapData& map);

}  // namespace host::standin
