// The animation registry `ANIMS`: entries the host draws by name, each a
// record derived from `Animation` or from an earlier entry.
#pragma once

#include <initializer_list>
#include <span>
#include <utility>

#include "core/world.h"

namespace rules {

struct AnimRow {
  const char* name;
  const char* base;  // an entry already in the registry, or "Animation"
  std::initializer_list<std::pair<core::Key, core::Value>> fields;
};

// Derives each row from its base in `anims`; a row whose base is not there
// yet is logged and skipped.
void add_anims(core::World& w, core::Table& anims, std::span<const AnimRow> rows);
// Derives `name` from `base` with `fields`; false (and a log line) when the base is missing.
bool add_anim(core::World& w, core::Table& anims, std::string_view name, std::string_view base,
              core::TableRef fields);

}  // namespace rules
