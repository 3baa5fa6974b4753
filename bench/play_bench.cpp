// Whole pieces of play as the stand-in host runs them, in a world with every
// module loaded: one enemy turn on a full board (every Vek decides by the
// rules layer's scores, moves and attacks), and a whole headless mission.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/world.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace {

using core::Value;

// Eight Vek of the first islands' families around three mechs, with
// buildings, mountains and water between them.
struct FullBoard {
  host::standin::Started started = host::standin::start_rules(3);
  core::World& w = *started.world;
  std::unique_ptr<host::standin::Battle> battle;

  void lay_out() {
    if (battle) battle->end();
    battle = std::make_unique<host::standin::Battle>(w);
    battle->layout({"..B..B..",
                    ".M....W.",
                    "...B....",
                    "B.....B.",
                    "..W.M...",
                    ".B....B.",
                    "...B....",
                    "B.....M."});
    battle->add_mech("PunchMech", {2, 4});
    battle->add_mech("TankMech", {5, 3});
    battle->add_mech("ArtiMech", {3, 6});
    const char* vek[] = {"Scorpion1", "Firefly1", "Hornet1", "Leaper1", "Beetle1", "Scarab1", "Spider1", "Scorpion2"};
    const host::Point tiles[] = {{0, 1}, {7, 0}, {6, 6}, {1, 6}, {4, 0}, {7, 4}, {0, 5}, {4, 7}};
    for (int i = 0; i < 8; ++i) battle->add(vek[i], tiles[i]);
    battle->begin();
  }
};

void BM_EnemyTurn_FullBoard(benchmark::State& state) {
  FullBoard scene;
  scene.w.set_echo(false);
  size_t acted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.lay_out();
    host::standin::EnemyAi ai(scene.w, scene.battle->board());
    state.ResumeTiming();
    acted = ai.act_all().size();
    benchmark::DoNotOptimize(acted);
  }
  state.counters["units"] = static_cast<double>(acted);
}
BENCHMARK(BM_EnemyTurn_FullBoard)->Unit(benchmark::kMicrosecond);

// Mission_Survive from its start to its end status, as `rules_host mission`
// plays it; each round starts from a world just loaded.
void BM_HeadlessMission(benchmark::State& state) {
  int turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto started = host::standin::start_rules(5);
    core::World& w = *started.world;
    w.set_echo(false);
    host::standin::Battle battle(w);
    battle.begin();
    w.call(w.global("startNewGame"), {});
    Value mission = w.call(w.global("CreateMission"), {Value("Mission_Survive")});
    state.ResumeTiming();
    host::standin::lay_out_battle(w, battle);
    host::standin::MissionRunner runner(w, battle, mission, "", [](const std::string&) {});
    turns = runner.play().turns;
    benchmark::DoNotOptimize(turns);
    state.PauseTiming();
    battle.end();
    state.ResumeTiming();
  }
  state.counters["turns"] = turns;
}
BENCHMARK(BM_HeadlessMission)->Unit(benchmark::kMillisecond);

}  // namespace
