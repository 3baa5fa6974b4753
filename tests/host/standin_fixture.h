// A fresh stand-in world with a battle and a few pawn type records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/table.h"
#include "core/world.h"
#include "host/constants.h"
#include "host/space_damage.h"
#include "host/standin/world.h"

namespace host::standin::testing {

// An entry at the tile: damage and an optional push.
inline SpaceDamageFields hit(Point p, int damage, int push = DIR_NONE) {
  SpaceDamageFields d;
  d.loc = p;
  d.iDamage = damage;
  d.iPush = push;
  return d;
}

class StandinTest : public ::testing::Test {
 protected:
  StandinTest() : w(make_world()), battle(*w) {
    w->set_echo(false);
    // A small family of pawn types: a base with the defaults, and types
    // that state only what differs.
    base = define("TestPawnBase", {{"Health", 3}, {"MoveSpeed", 3}, {"Pushable", true}});
    define("Walker", {{"DefaultTeam", TEAM_ENEMY}}, base);
    define("Flyer", {{"DefaultTeam", TEAM_ENEMY}, {"Flying", true}, {"Health", 2}}, base);
    define("Minion", {{"DefaultTeam", TEAM_ENEMY}, {"Minor", true}, {"Health", 1}}, base);
    define("Mech", {{"DefaultTeam", TEAM_PLAYER}, {"Corpse", true}, {"MoveSpeed", 4}}, base);
    define("Rock", {{"DefaultTeam", TEAM_NONE}, {"Pushable", false}, {"Health", 1}}, base);
  }

  core::TableRef define(const std::string& name, std::initializer_list<std::pair<core::Key, core::Value>> fields,
                        core::TableRef from = {}) {
    core::TableRef t = core::make<core::Table>(fields);
    if (from) t->set_base(from);
    w->set_global(name, core::Value(t));
    return t;
  }

  core::Value global(std::string_view name) const { return w->global(name); }

  bool logged(std::string_view part) const {
    const auto& lines = w->log_lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  std::unique_ptr<core::World> w;
  Battle battle;
  Board& board = battle.board();
  core::TableRef base;
};

}  // namespace host::standin::testing
