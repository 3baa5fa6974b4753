// A world with the core module, the tooltip texts, the asset buildings, the
// hazard bases and the mission framework, a stand-in battle set as `Board`
// and `Game`, and small fixture records: pawn types, a spawner that names
// pawn types from a list in turn, a campaign state with a spawn list, and
// voice and dialog hooks that record what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "host/content_values.h"
#include "host/standin/effect_player.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules::testing {

class MissionTest : public ::testing::Test {
 public:
  MissionTest() : world_(host::standin::make_world(7)), w_(*world_), host_(host::standin::services(w_)) {
    w_.set_echo(false);
    host::register_content_values(w_);
    load_global(w_);
    load_text_tooltips(w_);
    load_structures(w_);
    load_missions_missions(w_);
    load_environments(w_);
    for (const char* type : {"Scorpion1", "Scorpion2", "Firefly1", "Firefly2", "Leaper1", "Hornet1", "Hornet2"})
      pawn(type, host::TEAM_ENEMY);
    pawn("Jelly_Health1", host::TEAM_ENEMY);
    pawn("BonusDebris", host::TEAM_ENEMY);
    pawn("PunchMech", host::TEAM_PLAYER);
    pawn("Satellite", host::TEAM_PLAYER);
    new_battle();
    w_.clear_log();
  }

  core::TableRef pawn(const std::string& name, int team) {
    core::TableRef t = core::make<core::Table>(
        std::initializer_list<std::pair<core::Key, core::Value>>{{"DefaultTeam", team}, {"Health", 2}, {"MoveSpeed", 3}});
    w_.set_global(name, core::Value(t));
    return t;
  }

  // A spawner class and SectorSpawners whose NextPawn names the pawn types
  // of `types` in turn and counts ModifyCount calls by family.
  void fixture_spawner(std::vector<std::string> types = {"Scorpion1", "Firefly1", "Hornet1"}) {
    core::TableRef cls = core::new_table();
    cls->set("max_level", core::Value(core::make<core::Table>(
                              std::initializer_list<std::pair<core::Key, core::Value>>{{"Jelly_Health", 1}})));
    cls->set("NextPawn", core::Value(core::fn([types](core::World&, core::Table& self, core::Value) {
      int n = self.get("num_spawns").integer();
      self.set("num_spawns", core::Value(n + 1));
      return types[static_cast<size_t>(n) % types.size()];
    })));
    cls->set("ModifyCount", core::Value(core::fn([](core::World&, core::Table& self, std::string family, int amount) {
      core::Table* counts = self.rawget(core::Value("pawn_counts")).table();
      if (!counts) {
        counts = new core::Table();
        self.set("pawn_counts", core::Value(counts));
      }
      counts->set(family, core::Value(counts->get(family).integer() + amount));
    })));
    core::TableRef sectors = core::new_table();
    for (int d = 0; d <= 3; ++d) {
      core::TableRef by_sector = core::new_table();
      for (int s = 1; s <= 4; ++s) {
        core::TableRef entry = New(w_, cls);
        entry->set("sector", core::Value(s));
        by_sector->set(s, core::Value(entry));
      }
      sectors->set(d, core::Value(by_sector));
    }
    w_.set_global("SectorSpawners", core::Value(sectors));
  }

  // A campaign state whose GetSpawnList gives `families`.
  void fixture_game(std::vector<std::string> families) {
    core::TableRef game = core::new_table();
    core::TableRef list = core::new_table();
    for (const auto& f : families) list->push(core::Value(f));
    game->set("GetSpawnList", core::Value(core::fn([list](core::World&, core::Value) { return list; })));
    w_.set_global("GAME", core::Value(game));
  }

  // PrepareVoiceEvent and GetPilotDialog that record their calls;
  // GetPilotDialog answers the line of an event in `lines`, else "".
  void fixture_voice() {
    w_.set_global("PrepareVoiceEvent", core::Value(core::raw_fn([this](core::World&, core::Args a) {
      voices.push_back(a.empty() ? std::string() : a[0].to_string());
      return core::Value();
    })));
    w_.def("GetPilotDialog", [this](core::World&, std::string personality, std::string event) {
      asked.push_back(event);
      for (const auto& [e, line] : lines)
        if (e == event) return personality + ":" + line;
      return std::string();
    });
  }

  // A mission of the class, as the island generator makes it.
  core::TableRef make(std::string_view cls, core::Value bonus_list = {}) {
    core::Value m = call("CreateMission", {core::Value(cls), bonus_list});
    return core::TableRef(m.table());
  }

  core::Value call(std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w_.call(w_.global(name), args);
  }
  core::Value method(const core::TableRef& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w_.method(core::Value(self), name, args);
  }
  core::Value method(const core::Value& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w_.method(self, name, args);
  }
  bool logged(std::string_view part) const {
    return std::any_of(w_.log_lines().begin(), w_.log_lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // A fresh battle, set as `Board` and `Game`.
  void new_battle() {
    if (battle_) battle_->end();
    battle_ = std::make_unique<host::standin::Battle>(w_);
    battle_->begin();
  }
  void play() { host::standin::EffectPlayer(w_, board()).play_pending(); }
  host::standin::Battle& battle() { return *battle_; }
  host::standin::Board& board() { return battle_->board(); }
  host::standin::Game& game() { return battle_->game(); }

  static core::Value list(std::initializer_list<core::Value> items) { return core::Value(core::make<core::Table>(items)); }
  static std::vector<int> ints(const core::Value& v) {
    std::vector<int> out;
    if (const core::Table* t = v.table())
      for (const core::Value& e : t->list()) out.push_back(e.integer());
    return out;
  }
  static std::vector<host::Point> points(const core::Value& v) {
    std::vector<host::Point> out;
    if (const core::Table* t = v.table())
      for (const core::Value& e : t->list()) out.push_back(e.point());
    return out;
  }

  std::unique_ptr<core::World> world_;
  core::World& w_;
  host::standin::Services* host_;
  std::unique_ptr<host::standin::Battle> battle_;
  std::vector<std::string> voices;
  std::vector<std::string> asked;
  std::vector<std::pair<std::string, std::string>> lines;
};

}  // namespace rules::testing
