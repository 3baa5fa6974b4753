// `PAWN_FACTORY`: makes units of any pawn type, before they are placed.
#pragma once

#include <string>

#include "core/value.h"
#include "host/unit.h"

namespace host {

class MethodTable;

class PawnFactory : public core::Object {
 public:
  static constexpr const char* kClassName = "PawnFactory";
  std::string_view class_name() const override { return kClassName; }

  // An unplaced unit of the pawn type whose record is the global of that
  // name; its id is valid at once. An unknown type logs and gives null.
  virtual core::Ref<Unit> CreatePawn(core::World& w, const std::string& type) = 0;

  static const MethodTable& script_methods();
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
};

}  // namespace host
