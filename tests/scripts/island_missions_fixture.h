// The special-missions fixture with what the island missions' tests add: a
// spawner that names pawn types in turn, the Vek waiting to emerge, a
// hazard of a started mission, and the turn set as the host sets it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/function.h"
#include "host/point_list.h"
#include "host/standin/effect_player.h"
#include "tests/scripts/special_missions_fixture.h"

namespace rules::testing {

class IslandMissionTest : public SpecialMissionTest {
 public:
  // The mission's spawner gives the types of `types` in turn (any list asked).
  void spawner(const core::TableRef& m, std::vector<std::string> types, std::vector<core::Value>* asked = nullptr) {
    core::TableRef s = core::new_table();
    s->set("NextPawn", core::Value(core::fn([types, asked](core::World&, core::Table& self, core::Value list) {
      if (asked) asked->push_back(list);
      int n = self.get("n").integer();
      self.set("n", core::Value(n + 1));
      return types[static_cast<size_t>(n) % types.size()];
    })));
    m->set("Spawner", core::Value(s));
  }
  // The Vek waiting to emerge as "Type x,y" (with " acid" when coated).
  std::vector<std::string> waiting() {
    std::vector<std::string> out;
    for (const auto& s : board().flow().pending)
      out.push_back(s.unit->type + " " + std::to_string(s.tile.x) + "," + std::to_string(s.tile.y) +
                    (s.unit->acid ? " acid" : ""));
    return out;
  }
  void turn(int count, int team) {
    game().turn = count;
    game().team_turn = team;
  }
  core::Value hazard(const core::TableRef& m) { return m->get("LiveEnvironment"); }
  core::Value env(const core::TableRef& m, std::string_view op, std::initializer_list<core::Value> args = {}) {
    return w_.method(hazard(m), op, args);
  }
  host::standin::Unit* at(host::Point p) { return board().unit_at(p); }
  // A unit of the type on the tile.
  host::standin::Unit* put(const std::string& type, host::Point p) {
    host::standin::Unit* u = battle().add(type, p);
    EXPECT_NE(u, nullptr) << type;
    return u;
  }
  int terrain(host::Point p) { return board().GetTerrain(p); }
  // A fresh battle on a reseeded host.
  void new_board(int seed) {
    host_->reseed(static_cast<uint64_t>(seed));
    battle_->end();
    battle_ = std::make_unique<host::standin::Battle>(w_);
    battle_->begin();
  }
  // What the last update marked on the tile.
  host::standin::TileMark mark(host::Point p) {
    auto it = board().flow().marks.find(std::make_pair(p.x, p.y));
    return it == board().flow().marks.end() ? host::standin::TileMark{} : it->second;
  }
  // A mission of the class made with the island's bonus list.
  core::TableRef make_with(std::string_view cls, std::initializer_list<core::Value> bonus) {
    core::Value list(core::make<core::Table>(bonus));
    return core::TableRef(w_.call(w_.global("CreateMission"), {core::Value(cls), list}).table());
  }
  static std::vector<std::string> texts(const core::Value& list) {
    std::vector<std::string> out;
    for (const core::Value& e : items(list)) out.push_back(e.to_string());
    return out;
  }
  static std::vector<host::Point> points_of(const core::Value& v) {
    const host::PointList* l = v.as<host::PointList>();
    return l ? l->points() : std::vector<host::Point>{};
  }
};

}  // namespace rules::testing
