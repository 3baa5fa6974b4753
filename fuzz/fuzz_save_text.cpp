// Feeds arbitrary bytes to the save-text reader: it must refuse or read,
// never crash, and a refusal must leave GAME alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/save_text.h"
#include "core/world.h"
#include "host/standin/script_reader.h"
#include "host/standin/services.h"
#if __has_include("host/standin/world.h")
#include "host/standin/world.h"
#define FUZZ_HAVE_MAKE_WORLD 1
#endif

namespace {

template <class T>
core::World& world_of(T& w) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, core::World>)
    return w;
  else
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef FUZZ_HAVE_MAKE_WORLD
  auto made = host::standin::make_world();
#else
  auto made = std::make_unique<core::World>(std::make_unique<host::standin::Services>());
#endif
  core::World& w = world_of(made);
  w.set_echo(false);
  const core::Value before("untouched");
  static const core::Key kGame("GAME");
  w.set_global(kGame, before);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!host::standin::load_save_text(w, text)) {
    if (w.global(std::string_view("GAME")) != before) std::abort();
    return 0;
  }
  // Whatever reads must write and read back to the same text.
  core::Table* game = w.global_table(kGame);
  if (!game) std::abort();
  std::string saved = core::save_text(*game);
  auto again = host::standin::read_save_text(w, saved);
  if (!again || !again->table()) std::abort();
  if (core::save_text(*again->table()) != saved) std::abort();
  return 0;
}
