// The object model's hot paths: field reads through base chains, generated
// getters, CallMethod dispatch, and loading every module.
#include <benchmark/benchmark.h>

#include "core/table.h"
#include "core/world.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"
#include "scripts/global.h"

namespace {

using core::Key;
using core::TableRef;
using core::Value;

// A class of 60 fields with a derived type, a variant and an instance: the
// shape of a weapon upgrade read by the host.
struct Chain {
  TableRef base = core::new_table(), mid = core::new_table(), leaf = core::new_table(), inst = core::new_table();
  Chain() {
    for (int i = 0; i < 60; ++i) base->set("Field" + std::to_string(i), i);
    mid->set_base(base);
    mid->set("Name", "mid");
    leaf->set_base(mid);
    leaf->set("Damage", 2);
    inst->set_base(leaf);
  }
};

void BM_FieldReadThroughThreeBases(benchmark::State& state) {
  Chain c;
  static const Key k("Field37");
  for (auto _ : state) benchmark::DoNotOptimize(c.inst->get(k.str()));
}
BENCHMARK(BM_FieldReadThroughThreeBases);

void BM_OwnFieldRead(benchmark::State& state) {
  TableRef t = core::new_table();
  t->set("Damage", 2);
  static const Key k("Damage");
  for (auto _ : state) benchmark::DoNotOptimize(t->get(k.str()));
}
BENCHMARK(BM_OwnFieldRead);

void BM_GeneratedGetterCall(benchmark::State& state) {
  auto w = host::standin::make_world();
  w->set_echo(false);
  rules::load_global(*w);
  Chain c;
  rules::CreateClass(*w, *c.base);
  static const Key getter("GetField37");
  Value self(c.inst);
  for (auto _ : state) benchmark::DoNotOptimize(w->method(self, getter.str(), {}));
}
BENCHMARK(BM_GeneratedGetterCall);

void BM_CallMethodDispatch(benchmark::State& state) {
  auto w = host::standin::make_world();
  w->set_echo(false);
  rules::load_global(*w);
  TableRef rec = core::new_table();
  rec->set("Answer", Value(core::fn([](core::World&, core::Table&, double a) { return a + 1; })));
  w->set_global("Target_Record", Value(rec));
  Value call_method = w->global("CallMethod");
  Value name("Target_Record"), method("Answer");
  // The host passes its own argument array, as the engine does.
  const Value args[4] = {name, method, 1, 2};
  for (auto _ : state) benchmark::DoNotOptimize(w->call(call_method, core::Args(args, 4)));
}
BENCHMARK(BM_CallMethodDispatch);

void BM_LoadEveryModule(benchmark::State& state) {
  for (auto _ : state) {
    auto started = host::standin::start_rules();
    benchmark::DoNotOptimize(started.world.get());
  }
}
BENCHMARK(BM_LoadEveryModule)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
