// A unit on the board (a placed or unplaced pawn).
#pragma once

#include "core/value.h"

namespace host {

class Unit : public core::Object {
 public:
  static constexpr const char* kClassName = "Pawn";
  std::string_view class_name() const override { return kClassName; }
};

}  // namespace host
