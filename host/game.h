// The running game as the rules layer sees it.
#pragma once

#include "core/value.h"

namespace host {

class Game : public core::Object {
 public:
  static constexpr const char* kClassName = "Game";
  std::string_view class_name() const override { return kClassName; }
};

}  // namespace host
