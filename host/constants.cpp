/*
 * Turns the constant list into a table of names and values and registers it as script globals.
 */
#include "host/constants.h"

#include <climits>

#include "core/world.h"

namespace host {

namespace {

// The family gains an underscore by literal joining: X(TEAM, TEAM_ENEMY, 2) becomes {"TEAM_",
// "TEAM_ENEMY", 2}.
#define HOST_CONSTANT_ENTRY(family, name, value) NamedConstant{#family "_", #name, value},
constexpr NamedConstant kConstants[] = {HOST_INT_CONSTANTS(HOST_CONSTANT_ENTRY)};
#undef HOST_CONSTANT_ENTRY

}  // namespace

std::span<const NamedConstant> named_constants() { return kConstants; }

void install_constants(core::World& w) {
  for (const NamedConstant& c : kConstants) w.set_global(c.name, core::Value(c.value));
  // Set separately because these five are not entries of the integer list; the VEC_ values are
  // points.
  w.set_global(std::string_view("INT_MAX"), core::Value(INT_MAX));
  w.set_global(std::string_view("VEC_UP"), core::Value(VEC_UP));
  w.set_global(std::string_view("VEC_RIGHT"), core::Value(VEC_RIGHT));
  w.set_global(std::string_view("VEC_DOWN"), core::Value(VEC_DOWN));
  w.set_global(std::string_view("VEC_LEFT"), core::Value(VEC_LEFT));
}

}  // namespace host
