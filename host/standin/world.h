// A world on the stand-in host, and a battle to set up on it.
//
//   auto world = host::standin::make_world(7);
//   host::standin::Battle battle(*world);
//   battle.layout({"..B.....",
//                  "..M.W..."});
//   battle.add_mech("PunchMech", {2, 6});
//   battle.add("Scorpion1", {2, 2});
//   battle.begin();  // Board and Game are set; hooks may run
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/world.h"
#include "host/standin/board.h"
#include "host/standin/game.h"
#include "host/standin/pawn_factory.h"
#include "host/standin/services.h"
#include "host/standin/unit.h"

namespace host::standin {

// A world with stand-in services seeded with `seed`, the host's globals
// (PAWN_FACTORY, the settings and queries, the constants and host values).
// No modules are loaded.
std::unique_ptr<core::World> make_world(uint64_t seed = 1);

// The stand-in services and factory of a world made by make_world; null for
// a world on another host.
Services* services(core::World& w);
PawnFactory* pawn_factory(core::World& w);

// One battle: a stand-in board and game, set up in a few lines and then
// handed to the world as `Board` and `Game`.
class Battle {
 public:
  explicit Battle(core::World& w, Point size = {8, 8});

  Board& board() { return *board_; }
  Game& game() { return *game_; }
  const core::Ref<Board>& board_ref() const { return board_; }
  const core::Ref<Game>& game_ref() const { return game_; }

  // Sets `Board` and `Game`, through the core module's SetBoard and SetGame
  // when they are defined, else directly. `end` clears both.
  void begin();
  void end();

  // A new unit of the pawn type placed on the tile; `team` overrides the
  // type's DefaultTeam. Null (logged) for an unknown type or a bad tile.
  Unit* add(const std::string& type, Point tile, std::optional<int> team = std::nullopt);
  // A squad mech: the next free id of 0, 1, 2, team TEAM_PLAYER.
  Unit* add_mech(const std::string& type, Point tile);

  // Terrain by rows of characters from the top left; rows may be short.
  //   . road  B building  M mountain  W water  A acid water  L lava
  //   H hole  F forest  S sand  I ice  G ground
  // An unknown character logs and leaves its tile.
  void layout(std::initializer_list<std::string_view> rows) { layout(std::span<const std::string_view>(rows.begin(), rows.size())); }
  void layout(std::span<const std::string_view> rows);

 private:
  core::World& world_;
  core::Ref<Board> board_;
  core::Ref<Game> game_;
};

}  // namespace host::standin
