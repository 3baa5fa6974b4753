// One player phase of the stand-in's player on a full board: eight Vek have
// moved and telegraphed, and the three mechs each weigh every move and
// attack by looking ahead. The budget is 50 ms a phase.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/full_board.h"
#include "core/world.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/player.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace {

// The full board after the Vek have moved and telegraphed.
struct TelegraphedBoard : bench::FullBoard {
  void lay_out() {
    FullBoard::lay_out();
    host::standin::EnemyAi(w, battle->board()).act_all();
  }
};

void BM_PlayerPhase_FullBoard(benchmark::State& state) {
  TelegraphedBoard scene;
  scene.w.set_echo(false);
  size_t acted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.lay_out();
    host::standin::Player player(scene.w, scene.battle->board());
    state.ResumeTiming();
    acted = player.act_all([](const host::standin::PlayerAction&) {}).size();
    benchmark::DoNotOptimize(acted);
  }
  state.counters["units"] = static_cast<double>(acted);
}
BENCHMARK(BM_PlayerPhase_FullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
