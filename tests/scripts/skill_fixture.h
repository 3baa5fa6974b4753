// The board fixture with a few plain unit types and an acting unit that the
// skill hooks run for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/constants.h"
#include "scripts/global/skill.h"
#include "scripts/weapons_base.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {

class SkillTest : public BoardTest {
 protected:
  SkillTest() {
    pawn_type("TestVek", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 3}});
    pawn_type("TestFlyer", {{"DefaultTeam", host::TEAM_ENEMY}, {"Flying", true}});
    pawn_type("TestMech", {{"DefaultTeam", host::TEAM_PLAYER}, {"MoveSpeed", 3}});
    pawn_type("TestTemp", {{"DefaultTeam", host::TEAM_PLAYER}, {"TempUnit", true}});
  }

  // `skill:name(args)` run for the acting unit `actor` (none: `Pawn` is left
  // as the loader left it).
  core::Value call(std::string_view skill, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return hook(skill, name, actor, args);
  }
  std::string fx(std::string_view skill, Point p1, Point p2) { return effect(skill, actor, p1, p2); }
  std::vector<Point> targets(std::string_view skill, Point p) { return area(skill, actor, p); }
  core::Table& record(std::string_view name) {
    core::Table* t = w.global_table(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? *t : *empty_;
  }

  host::standin::Unit* actor = nullptr;

 private:
  core::TableRef empty_ = core::new_table();
};

}  // namespace rules::testing
