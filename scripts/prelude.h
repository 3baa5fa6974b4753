// What every content module uses: the object model's names in `rules`, the
// host's point, and one log line from one text.
#pragma once

#include <string_view>

#include "core/function.h"
#include "core/table.h"
#include "core/value.h"
#include "core/world.h"
#include "host/point.h"

namespace rules {

using core::Args;
using core::Key;
using core::Str;
using core::Table;
using core::TableRef;
using core::Value;
using core::World;
using host::Point;

// LOG of one text: the text followed by the log's four blanks.
inline void log_text(World& w, std::string_view line) {
  Value v(line);
  w.log_values(Args(&v, 1));
}

}  // namespace rules
