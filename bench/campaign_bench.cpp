// A campaign's start, save and reload: startNewGame, SaveGame, then the
// host's data-only read of the text and LoadGame.
#include <benchmark/benchmark.h>

#include "core/world.h"
#include "host/standin/script_reader.h"
#include "host/standin/startup.h"

namespace {

using core::Value;

void BM_CampaignStartSaveLoad(benchmark::State& state) {
  auto started = host::standin::start_rules(1);
  core::World& w = *started.world;
  // The hooks are looked up once before the loop, so the timing covers the calls and not the
  // lookups.
  Value start = w.global("startNewGame"), save = w.global("SaveGame"), load = w.global("LoadGame");
  size_t bytes = 0;
  for (auto _ : state) {
    w.call(start, {});
    Value text = w.call(save, {});
    bytes = text.text().size();
    // Must come between the save and the load: LoadGame takes up the state that this read of the
    // text leaves in the world.
    host::standin::load_save_text(w, text.text());
    w.call(load, {});
    w.clear_log();
  }
  state.counters["save_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CampaignStartSaveLoad)->Unit(benchmark::kMicrosecond);

// The same start without the save and reload; taking its time from the benchmark above leaves
// roughly what those two cost.
void BM_CampaignStartOnly(benchmark::State& state) {
  auto started = host::standin::start_rules(1);
  core::World& w = *started.world;
  Value start = w.global("startNewGame");
  for (auto _ : state) {
    w.call(start, {});
    w.clear_log();
  }
}
BENCHMARK(BM_CampaignStartOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
