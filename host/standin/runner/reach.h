// Where a unit may stand after its move, as both policies weigh it: its own
// tile and the tiles of `Move:GetTargetArea` (the board's reach when there
// is no `Move` record), on the board, each once, in board scan order (x
// 0..7, then y 0..7 within each x). A webbed unit has its own tile only.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "host/standin/board.h"

namespace host::standin {

// `keep` leaves out tiles other than the unit's own; `caller` is named
// in a log line about a bad area.
template <class Keep>
std::vector<Point> reach_tiles(core::World& w, Board& board, Unit& unit, std::string_view caller, Keep keep);

std::vector<Point> move_area(core::World& w, Board& board, Unit& unit, std::string_view caller);
void scan_sort(std::vector<Point>& tiles);

// Moves the unit (`Pawn` set to it) with `Move:GetSkillEffect`, played with
// it as owner; without a `Move` record or effect it is set on the tile when
// the tile is free for it.
void move_unit(core::World& w, Board& board, Unit& unit, Point to, std::string_view caller);

template <class Keep>
std::vector<Point> reach_tiles(core::World& w, Board& board, Unit& unit, std::string_view caller, Keep keep) {
  std::vector<Point> tiles{unit.space};
  if (unit.IsGrappled()) return tiles;
  for (Point p : move_area(w, board, unit, caller))
    if (board.IsValid(p) && keep(p) && std::find(tiles.begin(), tiles.end(), p) == tiles.end()) tiles.push_back(p);
  scan_sort(tiles);
  return tiles;
}

}  // namespace host::standin
