// The least host a world can have: the object model's tests need nothing of
// the game's host.
#pragma once

#include <string_view>

#include "core/world.h"

namespace core {

struct QuietHost : Host {
  void console_print(std::string_view) override {}
};

}  // namespace core
