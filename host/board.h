// The battle board as the rules layer sees it.
#pragma once

#include "core/value.h"

namespace host {

class Board : public core::Object {
 public:
  static constexpr const char* kClassName = "Board";
  std::string_view class_name() const override { return kClassName; }
};

}  // namespace host
