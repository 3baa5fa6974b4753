// The world's typed accessors: the object model keeps the handles as plain
// objects, and this layer, which knows the host types, gives them their types.
#include "core/world.h"
#include "host/board.h"
#include "host/game.h"
#include "host/services.h"
#include "host/unit.h"

namespace core {

namespace {
const Key kBoard("Board");
const Key kGame("Game");
const Key kPawn("Pawn");
}  // namespace

template <class T>
T* World::handle(Str* name, HandleCache& cache) const {
  if (Object* o = handle_reread(name, cache)) cache.typed = dynamic_cast<T*>(o);
  return static_cast<T*>(cache.typed);
}

host::Board* World::board_reread() const { return handle<host::Board>(kBoard, board_cache_); }
host::Game* World::game_reread() const { return handle<host::Game>(kGame, game_cache_); }
host::Unit* World::pawn_reread() const { return handle<host::Unit>(kPawn, pawn_cache_); }

// Every world is made with the host's services (host::Services derives from Host).
host::Services& World::host() { return static_cast<host::Services&>(*services_); }
const host::Services& World::host() const { return static_cast<const host::Services&>(*services_); }

}  // namespace core
