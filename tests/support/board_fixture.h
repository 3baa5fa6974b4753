// A fresh world with every written module loaded, and a stand-in battle set
// up in a few lines. Hooks run as the host runs them: `Board` set, and
// `Pawn` the acting unit for the length of the call.
//
//   class MoveTest : public rules::testing::BoardTest {};
//   TEST_F(MoveTest, Walks) {
//     pawn_type("Walker", {{"MoveSpeed", 3}, {"DefaultTeam", host::TEAM_ENEMY}});
//     layout({"..M.....",
//             "........"});
//     auto* me = unit("Walker", {1, 1});
//     fire({2, 2});
//     EXPECT_EQ(effect("Move", me, {1, 1}, {3, 1}), "move (3,1) path=(1,1),(2,1),(3,1) delay=FULL_DELAY\n");
//   }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/world.h"
#include "host/constants.h"
#include "host/point.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/global/pawn.h"
#include "scripts/modules.h"

namespace rules::testing {

using host::Point;

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() : world_(host::standin::make_world()), w(*world_), host_(host::standin::services(w)), battle_(w) {
    w.set_echo(false);
    install_entry_points(w);
    load_modules(w);
    w.clear_log();
    battle_.begin();
  }
  ~BoardTest() override { battle_.end(); }

  // ---- pawn types and units ----
  // A pawn type registered with AddPawn: the fields that differ from Pawn.
  core::TableRef pawn_type(std::string_view name, Fields fields = {}) { return AddPawn(w, name, fields); }
  // A unit of the type on the tile; `team` overrides its DefaultTeam.
  host::standin::Unit* unit(const std::string& type, Point tile, std::optional<int> team = std::nullopt) {
    host::standin::Unit* u = battle_.add(type, tile, team);
    EXPECT_NE(u, nullptr) << "could not place " << type << " at " << tile.GetString();
    return u;
  }
  // A squad mech (ids 0, 1, 2 in order, TEAM_PLAYER).
  host::standin::Unit* mech(const std::string& type, Point tile) {
    host::standin::Unit* u = battle_.add_mech(type, tile);
    EXPECT_NE(u, nullptr) << "could not place mech " << type << " at " << tile.GetString();
    return u;
  }

  // ---- tiles ----
  // Rows of terrain from the top left (see Battle::layout for the letters).
  void layout(std::initializer_list<std::string_view> rows) { battle_.layout(rows); }
  void layout(const std::vector<std::string_view>& rows) { battle_.layout(std::span<const std::string_view>(rows)); }
  void building(Point p, int health = 1) { board().set_building(p, health); }
  void mountain(Point p, int health = 2) { board().set_mountain(p, health); }
  void terrain(Point p, int kind) { board().SetTerrain(p, kind); }
  void fire(Point p) { board().set_fire(p); }
  void smoke(Point p) { board().set_smoke(p); }
  void acid(Point p) { board().set_acid(p); }
  void frozen(Point p) { board().set_frozen(p); }
  void pod(Point p) { board().set_pod(p); }
  void targeted(Point p) { board().set_targeted(p); }
  void spawning(Point p) { board().set_spawning(p); }
  void dangerous(Point p) { board().set_dangerous(p); }
  void item(Point p, const std::string& name) { board().SetItem(p, name); }

  // ---- the board's trace ----
  // Whether a line of the trace holds the text.
  bool traced(std::string_view part) {
    const auto& t = board().flow().trace;
    return std::any_of(t.begin(), t.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  // How many lines of the trace are the line.
  long told(std::string_view line) {
    const auto& t = board().flow().trace;
    return std::count(t.begin(), t.end(), line);
  }

  // ---- hooks ----
  // A field of the global record (nil, and a failure, without the record).
  core::Value field(std::string_view record, std::string_view key) {
    const core::Table* t = w.global_table(record);
    EXPECT_NE(t, nullptr) << record;
    return t ? t->get(core::Str::intern(key)) : core::Value();
  }
  // `record:name(args)` with `Pawn` set to the acting unit (or left as it
  // is when null), restored afterwards.
  core::Value hook(std::string_view record, std::string_view name, host::Unit* actor,
                   std::initializer_list<core::Value> args = {}) {
    core::Value self = w.global(record);
    EXPECT_TRUE(self.is_table()) << record << " is not a record";
    const core::Key kPawn("Pawn");
    core::Value before = w.global(kPawn);
    if (actor) w.set_global(kPawn, core::Value(actor));
    core::Value r = w.method(self, core::Str::intern(name), args);
    w.set_global(kPawn, before);
    return r;
  }
  // The canonical dump of the record's GetSkillEffect (p1, p2).
  std::string effect(std::string_view record, host::Unit* actor, Point p1, Point p2) {
    return dump(hook(record, "GetSkillEffect", actor, {core::Value(p1), core::Value(p2)}));
  }
  // The record's GetTargetArea (p) as tiles.
  std::vector<Point> area(std::string_view record, host::Unit* actor, Point p) {
    return points(hook(record, "GetTargetArea", actor, {core::Value(p)}));
  }
  double score(std::string_view record, host::Unit* actor, Point p1, Point p2) {
    return hook(record, "GetTargetScore", actor, {core::Value(p1), core::Value(p2)}).number();
  }
  // For each record, from every tile of the board and at every tile of its
  // area from there, GetTargetScore gives a number.
  void expect_scores_everywhere(std::span<const char* const> records, host::Unit* actor) {
    for (const char* record : records)
      for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
          for (Point p2 : area(record, actor, {x, y})) {
            core::Value s = hook(record, "GetTargetScore", actor, {core::Value(Point(x, y)), core::Value(p2)});
            EXPECT_TRUE(s.is_number()) << record << " " << p2.GetString();
          }
  }

  // The dump of an effect value; a marked line for anything else.
  static std::string dump(const core::Value& v) {
    const host::SkillEffect* fx = v.as<host::SkillEffect>();
    return fx ? fx->dump() : "<not an effect: " + v.to_string() + ">";
  }
  // The tiles of a PointList value (empty for anything else).
  static std::vector<Point> points(const core::Value& v) {
    const host::PointList* list = v.as<host::PointList>();
    return list ? list->points() : std::vector<Point>{};
  }

  bool logged(std::string_view part) const {
    const auto& lines = w.log_lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  host::standin::Board& board() { return battle_.board(); }
  host::standin::Game& game() { return battle_.game(); }
  host::standin::Battle& battle() { return battle_; }

  std::unique_ptr<core::World> world_;
  core::World& w;
  host::standin::Services* host_;

 private:
  host::standin::Battle battle_;
};

// The test name of a table case, for INSTANTIATE_TEST_SUITE_P: the case's
// `name` with each character other than a letter or digit made '_'.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& i) const {
    std::string s;
    for (char ch : std::string_view(i.param.name)) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return s;
  }
};

}  // namespace rules::testing
