// How the stand-in host starts the rules layer: its own globals, the module
// list in order, then the map registry and the maps.
#pragma once

#include <cstdint>
#include <memory>

#include "core/world.h"
#include "host/standin/services.h"
#include "scripts/modules.h"

namespace host::standin {

struct Started {
  std::unique_ptr<core::World> world;
  rules::LoadReport report;
};

// A fresh world with every module of the list loaded; `settings`, when
// given, are the host's settings from the start (modules read some at load).
Started start_rules(uint64_t seed = 1, bool echo = false, const Settings* settings = nullptr);

}  // namespace host::standin
