// A bare world with only the host values installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/function.h"
#include "core/world.h"
#include "host/standin/services.h"
#include "host/values_install.h"

namespace host {

class ValuesTest : public ::testing::Test {
 protected:
  ValuesTest() : w(std::make_unique<standin::Services>()) {
    w.set_echo(false);
    install_values(w);
  }

  // Calls a global constructor or function as a script would.
  core::Value call(std::string_view global, std::initializer_list<core::Value> args) {
    return w.call(w.global(global), args);
  }
  core::Value method(const core::Value& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w.method(self, name, args);
  }
  core::Value field(const core::Value& obj, std::string_view name) {
    // The value must hold an object. Inline points do not, so their fields are tested through
    // point_field instead.
    return obj.object()->get(w, core::Str::intern(name));
  }
  bool set_field(const core::Value& obj, std::string_view name, const core::Value& v) {
    // False means the object refused the name. A known field given the wrong type still returns
    // true and logs.
    return obj.object()->set(w, core::Str::intern(name), v);
  }
  core::Value constant(std::string_view name) const { return w.global(name); }
  static core::Value list_of(std::initializer_list<core::Value> items) {
    core::TableRef t = core::new_table();
    for (const core::Value& v : items) t->push(v);
    return core::Value(t);
  }
  bool logged(std::string_view part) const {
    // Any line may match, and a part of it is enough.
    for (const std::string& line : w.log_lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  core::World w;
};

}  // namespace host
