// A world with every written module loaded, as the host loads them, and
// helpers to read records the way the host does (through their getters).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/modules.h"

namespace rules::testing {

// A list of texts as a vector, for comparisons.
inline std::vector<std::string> list_texts(const core::Value& list) {
  std::vector<std::string> out;
  if (core::Table* t = list.table())
    for (const core::Value& v : t->list()) out.emplace_back(v.text());
  return out;
}

// A value's kind and log text ("number 3", "text MechJet"): comparable, and
// readable when a comparison fails.
inline std::string shown(const core::Value& v) { return std::string(core::type_name(v.type())) + " " + v.to_string(); }

class FullLoadTest : public ::testing::Test {
 protected:
  FullLoadTest() : world_(host::standin::make_world()), w_(*world_), host_(host::standin::services(w_)) {
    w_.set_echo(false);
    install_entry_points(w_);
    load_modules(w_);
    w_.clear_log();
  }

  core::Table* record(std::string_view name) const { return w_.global_table(name); }
  // `record:Get<Field>()`, as the host reads a field.
  core::Value get(std::string_view name, std::string_view field) {
    core::Table* r = record(name);
    if (!r) return {};
    return w_.method(core::Value(r), "Get" + std::string(field), {});
  }
  static std::vector<std::string> texts(const core::Value& list) { return list_texts(list); }
  std::vector<std::string> global_texts(std::string_view name) { return texts(w_.global(name)); }
  bool logged(std::string_view part) const {
    return std::any_of(w_.log_lines().begin(), w_.log_lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::unique_ptr<core::World> world_;
  core::World& w_;
  host::standin::Services* host_;
};

}  // namespace rules::testing
