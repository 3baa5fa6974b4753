// A world with every written module loaded and a fresh stand-in battle that
// a test sets up in a few lines, for the island missions: a mission made as
// the island generator makes it, its hooks called as the host calls them,
// and what they hand over played by the effect player.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "host/objective.h"
#include "host/standin/effect_player.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules::testing {

using host::Point;

class GrassSnowMissionTest : public ::testing::Test {
 protected:
  GrassSnowMissionTest() : world_(host::standin::make_world(3)), w(*world_), host_(host::standin::services(w)) {
    w.set_echo(false);
    install_entry_points(w);
    load_modules(w);
    new_battle();
    // A campaign, so the spawner has an island's families to draw from.
    w.call(w.global("startNewGame"), {});
    w.clear_log();
  }
  ~GrassSnowMissionTest() override {
    if (battle_) battle_->end();
  }

  // A fresh battle (set as `Board` and `Game`) and, when given, a new seed.
  void new_battle(std::optional<uint64_t> seed = std::nullopt) {
    if (battle_) battle_->end();
    if (seed) host_->reseed(*seed);
    battle_ = std::make_unique<host::standin::Battle>(w);
    battle_->begin();
  }

  core::TableRef make(std::string_view cls) {
    core::Value m = w.call(w.global("CreateMission"), {core::Value(cls)});
    EXPECT_TRUE(m.is_table()) << cls;
    return core::TableRef(m.table());
  }
  // A live hazard of the class, started.
  core::TableRef hazard(std::string_view cls) {
    core::TableRef h = New(w, core::TableRef(w.global_table(cls)));
    op(h, "Start");
    return h;
  }
  core::Value op(const core::TableRef& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w.method(core::Value(self), name, args);
  }
  void phase(int turn, int team) {
    game().turn = turn;
    game().team_turn = team;
  }
  // Plays what the hooks handed to the board.
  void play() { host::standin::EffectPlayer(w, board()).play_pending(); }
  // The objective lines of one rebuild.
  std::vector<host::ObjectiveLine> lines(const core::TableRef& m) {
    game().begin_update();
    op(m, "UpdateObjectives");
    return game().objectives;
  }
  // The completed objectives as "id rep/potential".
  std::vector<std::string> completed(const core::TableRef& m) {
    std::vector<std::string> out;
    core::Value v = op(m, "GetCompletedObjectives");
    std::vector<core::Value> list;
    if (const core::Table* t = v.table())
      list = t->list();
    else if (!v.is_nil())
      list.push_back(v);
    for (const core::Value& o : list)
      if (const auto* obj = o.as<host::Objective>())
        out.push_back(obj->text + " " + std::to_string(obj->rep) + "/" + std::to_string(obj->potential));
    return out;
  }
  // The hook's marks of one update.
  void mark(const core::TableRef& h) {
    board().flow().marks.clear();
    op(h, "MarkBoard");
  }
  std::vector<Point> marked() const {
    std::vector<Point> out;
    for (const auto& [xy, m] : battle_->board().flow().marks) out.emplace_back(xy.first, xy.second);
    return out;
  }
  const host::standin::TileMark* mark_at(Point p) const {
    const auto& marks = battle_->board().flow().marks;
    auto it = marks.find({p.x, p.y});
    return it == marks.end() ? nullptr : &it->second;
  }
  host::standin::Unit* unit(const std::string& type, Point tile, std::optional<int> team = std::nullopt) {
    host::standin::Unit* u = battle_->add(type, tile, team);
    EXPECT_NE(u, nullptr) << "could not place " << type << " at " << tile.GetString();
    return u;
  }
  void layout(std::initializer_list<std::string_view> rows) { battle_->layout(rows); }
  // A Scorpion set down left of the tile (its item cleared there) that walks
  // onto the tile, as its own move.
  host::standin::Unit* walk_onto(Point tile) {
    const Point from = tile + Point(-1, 0);
    board().SetItem(from, "");
    host::standin::Unit* vek = unit("Scorpion1", from);
    if (!vek) return nullptr;
    auto fx = core::make<host::SkillEffect>();
    fx->AddMove({from, tile});
    host::standin::EffectPlayer(w, board()).play(*fx, vek->id);
    return vek;
  }
  bool alive(int id) const { return battle_->board().IsPawnAlive(id); }
  std::vector<int> ids(const core::TableRef& m, std::string_view key) {
    std::vector<int> out;
    if (const core::Table* t = m->get(key).table())
      for (const core::Value& v : t->list()) out.push_back(v.integer());
    return out;
  }
  bool logged(std::string_view part) const {
    const auto& lines = w.log_lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  // Every tile of the board in scan order.
  static std::vector<Point> all_tiles() {
    std::vector<Point> out;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) out.emplace_back(x, y);
    return out;
  }

  // The mission of the class played whole on the stand-in's turn structure,
  // on a plain battle map with the zones the island missions read; `out`
  // gets the turn-by-turn log.
  host::standin::MissionResult play_whole(std::string_view cls, std::vector<std::string>& out) {
    host::standin::lay_out_battle(w, *battle_);
    board().set_zone("satellite", {{5, 1}, {6, 3}, {5, 5}, {6, 6}});
    board().set_zone("dam", {{3, 1}});
    core::Value m = w.call(w.global("CreateMission"), {core::Value(cls)});
    host::standin::MissionRunner runner(w, *battle_, m, "", [&out](const std::string& l) { out.push_back(l); });
    return runner.play();
  }
  static bool has_line(const std::vector<std::string>& out, std::string_view part) {
    return std::any_of(out.begin(), out.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  // Each class played whole once for each seed from 1 to `seeds`: it ends
  // with a status and objectives (or lost with the grid), and its log names
  // the class and shows `line`.
  struct WholeCase {
    const char* cls;
    const char* line;
  };
  void expect_each_plays_to_its_end(std::span<const WholeCase> cases, uint64_t seeds) {
    for (const WholeCase& c : cases)
      for (uint64_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(std::string(c.cls) + " seed " + std::to_string(seed));
        new_battle(seed);
        std::vector<std::string> out;
        host::standin::MissionResult r = play_whole(c.cls, out);
        if (r.grid_down) {
          // A lost game ends there: nothing of the mission's end is judged.
          EXPECT_EQ(r.result, "lost: the grid is down");
          EXPECT_TRUE(r.status.empty());
        } else {
          EXPECT_FALSE(r.status.empty());
          EXPECT_FALSE(r.objectives.empty());
        }
        EXPECT_TRUE(has_line(out, c.line));
        EXPECT_TRUE(has_line(out, std::string("(") + c.cls + ")"));
      }
  }

  // PrepareVoiceEvent records the events it is asked for.
  void record_voices() {
    w.set_global("PrepareVoiceEvent", core::Value(core::raw_fn([this](core::World&, core::Args a) {
      voices.push_back(a.empty() ? std::string() : a[0].to_string());
      return core::Value();
    })));
  }

  host::standin::Board& board() { return battle_->board(); }
  host::standin::Game& game() { return battle_->game(); }

  std::unique_ptr<core::World> world_;
  core::World& w;
  host::standin::Services* host_;
  std::unique_ptr<host::standin::Battle> battle_;
  std::vector<std::string> voices;
};

}  // namespace rules::testing
