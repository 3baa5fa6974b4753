// Every mission class played by name, and the final island, over a few
// seeds, as `rules_host mission` plays them; after every line of the log the
// board is looked at. A battle fails the sweep when a mission cannot place
// its units, an objective line shows a text id in place of its text, two
// living units share a tile, a mech is lost before its first move, or its
// result line or early end contradicts the log. A phase that another
// follows closes with its own "phase result: "; the battle's one "result: "
// line is the log's last.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/standin/runner/phases.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace rules::testing {
namespace {

constexpr int kShards = 8;
const int kSeeds[] = {1, 2, 3};

// What a played battle must never show.
class Watch {
 public:
  Watch(core::World& w, std::unique_ptr<host::standin::Battle>& battle) : w_(w), battle_(battle) {}

  void line(const std::string& l) {
    log_.push_back(l);
    for (; seen_ < w_.log_lines().size(); ++seen_) placement(w_.log_lines()[seen_]);
    placement(l);
    if (l.rfind("start: ", 0) == 0) begin_battle(l);
    if (l.rfind("  objectives: ", 0) == 0) texts_shown(l);
    if (l.find("TurnLimit ") != std::string::npos) limit_changed(l);
    if (l.rfind("turn ", 0) == 0) turn_ = std::atoi(l.c_str() + 5);
    if (l.find("the battle ends early") != std::string::npos && turn_ >= limit_)
      fail("an early end at turn " + std::to_string(turn_) + " of " + std::to_string(limit_) + ": " + l);
    if (l.rfind("turn 1, player", 0) == 0) squad_stands();
    if (l.rfind("closing status: ", 2) == 2) status_ = l.substr(18);
    if (l == "the grid is down: the game is lost") lost_said_ = true;
    if (l.rfind("result: ", 0) == 0) {
      ++battle_results_;
      result(l.substr(8));
    }
    if (l.rfind("phase result: ", 0) == 0) {
      result(l.substr(14));
      if (!next_phase_said_) fail("a phase result with no next phase: " + l);
    }
    if (l.rfind("  next phase: ", 0) == 0) next_phase_said_ = true;
    if (l.find("next phase") != std::string::npos && lost_) fail("a phase follows a lost game");
    one_unit_a_tile(l);
  }

  // Whether every phase ended in one result line, and the log in the one
  // that says how the battle went.
  void done() {
    if (battles_ != results_)
      fail(std::to_string(battles_) + " phases, " + std::to_string(results_) + " result lines");
    if (battle_results_ != 1) fail(std::to_string(battle_results_) + " lines say how the battle went");
    if (log_.empty() || log_.back().rfind("result: ", 0) != 0)
      fail("the log ends in " + (log_.empty() ? std::string("nothing") : log_.back()));
  }

  std::vector<std::string> faults;
  std::vector<std::string> log_;

 private:
  void fail(const std::string& what) {
    if (faults.size() < 5) faults.push_back(what);
  }

  void placement(const std::string& l) {
    for (const char* bad : {"no free tile", "no tile left", "could not be deployed", "finds no free tile"})
      if (l.find(bad) != std::string::npos) fail("cannot place: " + l);
  }

  void begin_battle(const std::string& l) {
    std::smatch m;
    static const std::regex turns(", ([0-9]+) turns");
    limit_ = std::regex_search(l, m, turns) ? std::stoi(m[1]) : 0;
    turn_ = 0;
    ++battles_;
    status_.clear();
    lost_said_ = false;
    result_seen_ = false;
    next_phase_said_ = false;
  }

  void limit_changed(const std::string& l) {
    std::smatch m;
    static const std::regex change("TurnLimit [0-9]+ -> ([0-9]+)");
    if (std::regex_search(l, m, change)) limit_ = std::stoi(m[1]);
  }

  // Each quoted English text of an objective line holds no text id (a word
  // with an underscore) and no GetText marker of a missing text.
  void texts_shown(const std::string& l) {
    static const std::regex quoted("\"([^\"]*)\"");
    static const std::regex id("[A-Za-z0-9]+_[A-Za-z0-9_]+|^\\[.*\\]$");
    for (auto it = std::sregex_iterator(l.begin(), l.end(), quoted); it != std::sregex_iterator(); ++it) {
      std::string text = (*it)[1];
      if (text.empty() || std::regex_search(text, id)) fail("an objective shows \"" + text + "\": " + l);
    }
  }

  // Every mech deployed or carried over is still standing when the player
  // first moves it.
  void squad_stands() {
    for (int id = 0; id < 3; ++id) {
      host::standin::Unit* u = battle_->board().unit(id);
      if (!u || u->dead || !u->placed()) fail("mech #" + std::to_string(id) + " is lost before its first move");
    }
  }

  void result(const std::string& r) {
    ++results_;
    if (result_seen_) fail("two result lines in one phase");
    result_seen_ = true;
    bool down = battle_->game().power->GetValue() <= 0;
    if (r == "lost: the grid is down") {
      lost_ = true;
      if (!down || !lost_said_) fail("result " + r + " with the grid up");
      if (!status_.empty()) fail("a lost game closed as a mission: " + status_);
    } else if (r == "won") {
      if (down || status_ != "Success") fail("won with grid " + std::string(down ? "down" : "up") + ", status " + status_);
    } else if (r.rfind("not won: ", 0) == 0) {
      if (down || status_.empty() || status_ == "Success" || r.substr(9) != status_)
        fail("result " + r + " after closing status " + status_);
    } else {
      fail("unknown result " + r);
    }
  }

  void one_unit_a_tile(const std::string& l) {
    std::map<std::pair<int, int>, int> holder;
    for (const auto& u : battle_->board().units()) {
      if (u->dead || !u->placed()) continue;
      std::vector<host::Point> tiles{u->space};
      for (host::Point o : u->extra_spaces) tiles.push_back(u->space + o);
      for (host::Point p : tiles) {
        auto [it, fresh] = holder.emplace(std::make_pair(p.x, p.y), u->id);
        if (!fresh)
          fail("#" + std::to_string(it->second) + " and #" + std::to_string(u->id) + " both on " + p.GetString() +
               " after: " + l);
      }
    }
  }

  core::World& w_;
  std::unique_ptr<host::standin::Battle>& battle_;
  size_t seen_ = 0;
  int battles_ = 0, results_ = 0, battle_results_ = 0;
  int turn_ = 0, limit_ = 0;
  std::string status_;
  bool lost_said_ = false, lost_ = false, result_seen_ = false, next_phase_said_ = false;
};

// Plays one mission as the command line does; gives what went wrong.
std::vector<std::string> play(int seed, int island, const std::string& cls, int difficulty = 1) {
  host::standin::Settings settings;
  settings.difficulty = difficulty;
  auto started = host::standin::start_rules(static_cast<uint64_t>(seed), false, &settings);
  core::World& w = *started.world;
  w.clear_log();
  auto battle = std::make_unique<host::standin::Battle>(w);
  battle->begin();
  std::string name = host::standin::set_up_mission(w, island, 1, cls);
  Watch watch(w, battle);
  host::standin::PhaseSetup setup;
  setup.options.sector_tag = host::standin::island_sector_tag(island);
  setup.corporation = host::standin::island_corporation(island);
  host::standin::play_phases(w, battle, name, setup, [&](const std::string& l) { watch.line(l); });
  battle->end();
  watch.done();
  if (!watch.faults.empty()) {
    std::string tail;
    for (size_t i = watch.log_.size() > 30 ? watch.log_.size() - 30 : 0; i < watch.log_.size(); ++i)
      tail += "\n  | " + watch.log_[i];
    watch.faults.push_back("log's end:" + tail);
  }
  return watch.faults;
}

std::vector<std::string> mission_classes() {
  auto started = host::standin::start_rules(1);
  core::World& w = *started.world;
  std::vector<std::string> out;
  w.globals().each([&](const core::Value& k, const core::Value& v) {
    if (k.is_text() && k.text().rfind("Mission_", 0) == 0 && v.is_table() &&
        w.has_method(v, core::Str::intern("BaseStart")))
      out.emplace_back(k.text());
  });
  return out;
}

class RunnerSweep : public ::testing::TestWithParam<int> {};

TEST_P(RunnerSweep, EveryMissionClassPlaysToAResultThatKeepsTheRules) {
  static const std::vector<std::string> classes = mission_classes();
  ASSERT_GT(classes.size(), 50u);
  for (size_t i = static_cast<size_t>(GetParam()); i < classes.size(); i += kShards)
    for (int seed : kSeeds) {
      SCOPED_TRACE(classes[i] + ", seed " + std::to_string(seed));
      for (const std::string& f : play(seed, 1, classes[i])) ADD_FAILURE() << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RunnerSweep, ::testing::Range(0, kShards));

class FinalIslandSweep : public ::testing::TestWithParam<int> {};

// Each difficulty over a few seeds: both phases, or a loss in the first.
TEST_P(FinalIslandSweep, TheFinalBattleKeepsTheRules) {
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const std::string& f : play(seed, 5, "", GetParam())) ADD_FAILURE() << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, FinalIslandSweep, ::testing::Range(0, 4));

}  // namespace
}  // namespace rules::testing
