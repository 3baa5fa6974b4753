// A line of a mission's result: a text id with up to two parameters that
// fill "$1" and "$2", what it earns now and the most it could earn.
#pragma once

#include <string>

#include "core/value.h"
#include "host/constants.h"

namespace host {

class Objective : public core::Object {
 public:
  static constexpr const char* kClassName = "Objective";

  std::string text;    // text id
  std::string param1;  // fills "$1"
  std::string param2;  // fills "$2"
  int rep = 0;         // earned
  int potential = 0;   // the most it can earn
  int category = REWARD_REP;

  Objective() = default;
  Objective(std::string id, int value) : Objective(std::move(id), value, value) {}
  Objective(std::string id, int value, int most) : text(std::move(id)), rep(value), potential(most) {}
  Objective(std::string id, std::string p1, std::string p2, int value)
      : Objective(std::move(id), std::move(p1), std::move(p2), value, value) {}
  Objective(std::string id, std::string p1, std::string p2, int value, int most)
      : text(std::move(id)), param1(std::move(p1)), param2(std::move(p2)), rep(value), potential(most) {}
  Objective(const Objective& o)
      : core::Object(),
        text(o.text),
        param1(o.param1),
        param2(o.param2),
        rep(o.rep),
        potential(o.potential),
        category(o.category) {}

  // A copy that earns nothing and keeps its potential.
  core::Ref<Objective> Failed() const {
    auto f = core::make<Objective>(*this);
    f->rep = 0;
    return f;
  }

  std::string_view class_name() const override { return kClassName; }
  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;
};

// Objective(text id, value [, potential]) or (text id, text 1, text 2,
// value [, potential]); the long form is told by a text second argument or
// by four or more arguments.
core::Value make_objective(core::World& w, core::Args args);

}  // namespace host
