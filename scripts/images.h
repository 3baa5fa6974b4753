// The layout registries' fixed draw offsets: rows of keys that share one
// offset, written into `Location` by the image module and the edition's.
#pragma once

#include <initializer_list>
#include <span>

#include "core/world.h"

namespace rules {

struct OffsetRow {
  int x, y;
  std::initializer_list<const char*> keys;
};

// Stores a point of its own under every key of every row.
void add_offsets(core::Table& location, std::span<const OffsetRow> rows);

}  // namespace rules
