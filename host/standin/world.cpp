#include "host/standin/world.h"

#include "host/constants.h"
#include "host/queries.h"
#include "host/values_install.h"

namespace host::standin {

namespace {
const core::Key kPawnFactory("PAWN_FACTORY");
const core::Key kBoard("Board"), kGame("Game");
const core::Key kSetBoard("SetBoard"), kSetGame("SetGame");

void set_handle(core::World& w, const core::Key& setter, const core::Key& name, core::Value v) {
  // The setter is looked up at each call, so one defined after `make_world` is still used. When
  // there is one, setting the global is left to it.
  core::Value f = w.global(setter);
  if (f.is_function())
    w.call(f, {v});
  else
    w.set_global(name, std::move(v));
}
}  // namespace

std::unique_ptr<core::World> make_world(uint64_t seed) {
  auto w = std::make_unique<core::World>(std::make_unique<Services>(seed));
  // The services are built before the world that takes them, so their pointer back to it can be
  // filled in only now.
  if (Services* s = services(*w)) s->world = w.get();
  install_values(*w);  // value constructors and constants
  install_queries(*w);
  w->set_global(kPawnFactory, core::Value(core::make<PawnFactory>()));
  return w;
}

Services* services(core::World& w) { return dynamic_cast<Services*>(&w.host()); }

PawnFactory* pawn_factory(core::World& w) { return w.global(kPawnFactory).as<PawnFactory>(); }

Battle::Battle(core::World& w, Point size) : world_(w), board_(core::make<Board>(size)), game_(core::make<Game>()) {
  board_->world = &w;
}

void Battle::begin() {
  set_handle(world_, kSetBoard, kBoard, core::Value(board_));
  set_handle(world_, kSetGame, kGame, core::Value(game_));
}

void Battle::end() {
  set_handle(world_, kSetBoard, kBoard, core::Value());
  set_handle(world_, kSetGame, kGame, core::Value());
}

Unit* Battle::add(const std::string& type, Point tile, std::optional<int> team) {
  PawnFactory* factory = pawn_factory(world_);
  if (!factory) {
    world_.log("Battle: the world has no stand-in PAWN_FACTORY");
    return nullptr;
  }
  core::Ref<Unit> u = factory->create(world_, type);
  if (!u) return nullptr;
  // Set before AddPawn, so the board receives the unit with its final team.
  if (team) u->team = *team;
  if (board_->AddPawn(world_, *u, tile) == kNoTile) return nullptr;
  return u.get();
}

Unit* Battle::add_mech(const std::string& type, Point tile) {
  // Finds the lowest free id: with 0 and 2 on the board, the new mech gets 1.
  int slot = 0;
  while (slot < 3 && board_->unit(slot)) ++slot;
  if (slot == 3) {
    world_.log("Battle: the squad already has three mechs");
    return nullptr;
  }
  PawnFactory* factory = pawn_factory(world_);
  if (!factory) {
    world_.log("Battle: the world has no stand-in PAWN_FACTORY");
    return nullptr;
  }
  core::Ref<Unit> u = factory->create(world_, type, slot);
  if (!u) return nullptr;
  u->mech = true;
  u->team = TEAM_PLAYER;
  if (board_->AddPawn(world_, *u, tile) == kNoTile) return nullptr;
  return u.get();
}

void Battle::layout(std::span<const std::string_view> rows) {
  int y = 0;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      // The column gives x and the row gives y: the B in a first row "..B" lands on (2, 0).
      Point p{x, y};
      switch (row[static_cast<size_t>(x)]) {
        case '.': board_->SetTerrain(p, TERRAIN_ROAD); break;
        case 'B': board_->set_building(p); break;
        case 'M': board_->set_mountain(p); break;
        case 'W': board_->SetTerrain(p, TERRAIN_WATER); break;
        case 'A': board_->SetTerrain(p, TERRAIN_ACID); break;
        case 'L': board_->SetTerrain(p, TERRAIN_LAVA); break;
        case 'H': board_->SetTerrain(p, TERRAIN_HOLE); break;
        case 'F': board_->SetTerrain(p, TERRAIN_FOREST); break;
        case 'S': board_->SetTerrain(p, TERRAIN_SAND); break;
        case 'I': board_->SetTerrain(p, TERRAIN_ICE); break;
        case 'G': board_->SetTerrain(p, TERRAIN_GROUND); break;
        default:
          world_.log("Battle: unknown terrain character '" + std::string(1, row[static_cast<size_t>(x)]) + "' at " +
                     p.GetString());
      }
    }
    // Empty rows count too, so "" skips one row of the board.
    ++y;
  }
}

}  // namespace host::standin
