// A fresh world with the core module, the host's constants and content
// values, and the text, item, quest, rumble, structure and event modules.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "core/world.h"
#include "host/content_values.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules::testing {

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() : world_(host::standin::make_world()), w_(*world_), host_(host::standin::services(w_)) {
    w_.set_echo(false);
    host::register_content_values(w_);
    load_global(w_);
    for (auto load : {&load_text_tooltips, &load_text, &load_quests, &load_rumble, &load_events, &load_structures,
                      &load_items})
      load(w_);
    w_.clear_log();
  }

  core::Value call(std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w_.call(w_.global(name), args);
  }
  bool logged(std::string_view part) const {
    return std::any_of(w_.log_lines().begin(), w_.log_lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // The world's lookups by a plain name.
  core::Table* global_table(std::string_view name) const { return w_.global_table(name); }
  core::Value global(std::string_view name) const { return w_.global(name); }
  // Field of a host value by name.
  core::Value field(const core::Value& v, std::string_view name) {
    core::Object* o = v.object();
    return o ? o->get(w_, core::Str::intern(name)) : core::Value();
  }

  std::unique_ptr<core::World> world_;
  core::World& w_;
  host::standin::Services* host_;
};

}  // namespace rules::testing
