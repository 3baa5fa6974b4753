// One player phase of the stand-in's player on a full board: eight Vek have
// moved and telegraphed, and the three mechs each weigh every move and
// attack by looking ahead. The budget is 50 ms a phase.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/world.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/player.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace {

struct TelegraphedBoard {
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
