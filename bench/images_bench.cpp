// The layout lookups the host calls every frame: a key found, and one absent
// (which logs and makes its fallback).
#include <benchmark/benchmark.h>

#include "host/standin/startup.h"

namespace {

using core::Value;

void lookup(benchmark::State& state, const char* hook, const char* key) {
  auto started = host::standin::start_rules();
  core::World& w = *started.world;
  w.set_echo(false);
  const Value f = w.global(hook), k(key);
  for (auto _ : state) benchmark::DoNotOptimize(w.call(f, {k}));
  w.clear_log();
}

void BM_GetImageLoc_Found(benchmark::State& state) { lookup(state, "GetImageLoc", "combat/tiles_grass/water.png"); }
BENCHMARK(BM_GetImageLoc_Found);
void BM_GetValue_Found(benchmark::State& state) { lookup(state, "GetValue", "xp_dist"); }
BENCHMARK(BM_GetValue_Found);
void BM_GetImageLoc_Absent(benchmark::State& state) { lookup(state, "GetImageLoc", "combat/never_drawn.png"); }
BENCHMARK(BM_GetImageLoc_Absent);

}  // namespace
