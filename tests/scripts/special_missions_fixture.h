// A world with every written module loaded and a stand-in battle set as
// `Board` and `Game`, for missions played through their wrappers: updates
// as the host runs them, effects played by the effect player, a unit's
// telegraphed attack fired.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "host/objective.h"
#include "host/skill_effect.h"
#include "host/standin/effect_player.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/modules.h"

namespace rules::testing {

inline std::vector<std::string> v(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
// The entries of a list value; none for anything else.
inline std::vector<core::Value> items(const core::Value& list) {
  const core::Table* t = list.table();
  return t ? t->list() : std::vector<core::Value>{};
}

class SpecialMissionTest : public ::testing::Test {
 public:
  SpecialMissionTest() : world_(host::standin::make_world(5)), w_(*world_), host_(host::standin::services(w_)) {
    w_.set_echo(false);
    install_entry_points(w_);
    load_modules(w_);
    battle_ = std::make_unique<host::standin::Battle>(w_);
    battle_->begin();
    w_.clear_log();
  }
  ~SpecialMissionTest() override { battle_->end(); }

  core::TableRef make(std::string_view cls) {
    core::Value m = w_.call(w_.global("CreateMission"), {core::Value(cls), core::Value()});
    return core::TableRef(m.table());
  }
  core::Value method(const core::TableRef& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w_.method(core::Value(self), name, args);
  }
  // One update as the host runs it: last marks cleared, BaseUpdate, the
  // objective list rebuilt.
  void update(const core::TableRef& m) {
    board().flow().marks.clear();
    method(m, "BaseUpdate");
    game().events.clear();
    game().objectives.clear();
    method(m, "BaseObjectives");
  }
  void play() { host::standin::EffectPlayer(w_, board()).play_pending(); }
  // One entry applied now, as an attack would.
  void hit(host::Point tile, int damage) {
    host::SpaceDamageFields d;
    d.loc = tile;
    d.iDamage = damage;
    host::standin::EffectPlayer(w_, board()).apply(d);
  }
  // The unit's weapon aimed at `target`: its effect played (the queued part
  // kept as its telegraphed attack), then fired as in its attack phase.
  void fire(int id, std::string_view skill, host::Point target) {
    host::standin::Unit* u = board().unit(id);
    ASSERT_NE(u, nullptr);
    core::Value fx = w_.method(w_.global(skill), "GetSkillEffect", {core::Value(u->space), core::Value(target)});
    auto* effect = fx.as<host::SkillEffect>();
    ASSERT_NE(effect, nullptr);
    host::standin::EffectPlayer player(w_, board());
    player.play(*effect, id);
    player.play_queued(id);
  }
  // The closing objectives as "text param1 rep/potential category" lines.
  std::vector<std::string> completed(const core::TableRef& m) {
    std::vector<std::string> out;
    core::Value v = method(m, "GetCompletedObjectives");
    auto add = [&](const core::Value& o) {
      if (auto* obj = o.as<host::Objective>())
        out.push_back(obj->text + (obj->param1.empty() ? "" : " " + obj->param1) + " " + std::to_string(obj->rep) +
                      "/" + std::to_string(obj->potential) + (obj->category == host::REWARD_POWER ? " power" : " rep"));
    };
    if (const core::Table* t = v.table())
      for (const core::Value& o : t->list()) add(o);
    else
      add(v);
    return out;
  }
  // The objective lines of the last update, as "id param1 param2 status value lost".
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const host::ObjectiveLine& l : battle_->game().objectives)
      out.push_back(l.id + (l.has_params ? " " + l.param1 + " " + l.param2 : "") + " s" + std::to_string(l.status) +
                    " v" + std::to_string(l.value) + " lost" + std::to_string(l.lost));
    return out;
  }
  // The mission's own line, the first of the list (bonus lines follow).
  std::string first_line() const {
    std::vector<std::string> all = lines();
    return all.empty() ? std::string("none") : all.front();
  }
  bool logged(std::string_view part) const {
    return std::any_of(w_.log_lines().begin(), w_.log_lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  host::standin::Board& board() { return battle_->board(); }
  host::standin::Game& game() { return battle_->game(); }
  host::standin::Battle& battle() { return *battle_; }

  std::unique_ptr<core::World> world_;
  core::World& w_;
  host::standin::Services* host_;
  std::unique_ptr<host::standin::Battle> battle_;
};

}  // namespace rules::testing
