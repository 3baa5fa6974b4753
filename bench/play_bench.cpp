// Whole pieces of play as the stand-in host runs them, in a world with every
// module loaded: one enemy turn on a full board (every Vek decides by the
// rules layer's scores, moves and attacks), and a whole headless mission.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/full_board.h"
#include "core/world.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace {

using core::Value;

using bench::FullBoard;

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
