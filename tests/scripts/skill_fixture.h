// A world with the core module, the weapon bases and the edition's skill
// additions loaded, a stand-in battle begun, and a few plain unit types.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/world.h"
#include "host/constants.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/standin/world.h"
#include "scripts/global.h"
#include "scripts/global/skill.h"
#include "scripts/modules.h"
#include "scripts/weapons_base.h"

namespace rules::testing {

// One world and battle; tests whose cases need a board each make one.
struct SkillScene {
  SkillScene() : world_(host::standin::make_world(3)), w(*world_), battle(w) {
    w.set_echo(false);
    load_global(w);
    load_weapons_base(w);
    load_varnel_vn_global(w);
    load_varnel_vn_weapons_base(w);
    // Unit types that state only what the tests need.
    type("TestVek", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 3}});
    type("TestFlyer", {{"DefaultTeam", host::TEAM_ENEMY}, {"Flying", true}});
    type("TestMech", {{"DefaultTeam", host::TEAM_PLAYER}, {"MoveSpeed", 3}});
    type("TestTemp", {{"DefaultTeam", host::TEAM_PLAYER}, {"TempUnit", true}});
    battle.begin();
    w.clear_log();
  }

  void type(const std::string& name, Fields fields) { w.set_global(name, core::Value(core::make<core::Table>(fields))); }

  host::standin::Unit* add(const std::string& type, host::Point tile) { return battle.add(type, tile); }
  // The acting unit of the next hooks.
  void act(host::standin::Unit* u) { w.set_global("Pawn", core::Value(u)); }

  core::Table& record(std::string_view name) {
    core::Table* t = w.global_table(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? *t : *empty_;
  }
  core::Value hook(std::string_view skill, std::string_view name, std::initializer_list<core::Value> args) {
    return w.method(w.global(skill), core::Str::intern(name), args);
  }
  std::string dump(const core::Value& fx) {
    const host::SkillEffect* e = fx.as<host::SkillEffect>();
    return e ? e->dump() : "not an effect: " + fx.to_string();
  }
  std::string effect(std::string_view skill, host::Point p1, host::Point p2) {
    return dump(hook(skill, "GetSkillEffect", {core::Value(p1), core::Value(p2)}));
  }
  static std::vector<host::Point> points(const core::Value& v) {
    const host::PointList* l = v.as<host::PointList>();
    return l ? l->points() : std::vector<host::Point>{};
  }
  bool logged(std::string_view part) const {
    return std::any_of(w.log_lines().begin(), w.log_lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<host::Point> area(std::string_view skill, host::Point p) {
    return points(hook(skill, "GetTargetArea", {core::Value(p)}));
  }

  std::unique_ptr<core::World> world_;
  core::World& w;
  host::standin::Battle battle;
  host::standin::Board& board = battle.board();
  core::TableRef empty_ = core::new_table();
};

class SkillFixture : public ::testing::Test, public SkillScene {};

}  // namespace rules::testing
