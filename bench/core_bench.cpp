#include <benchmark/benchmark.h>

#include "core/table.h"

namespace {

void BM_FieldReadThroughThreeBases(benchmark::State& state) {
  using namespace core;
  TableRef base = new_table();
  for (int i = 0; i < 60; ++i) base->set("Field" + std::to_string(i), i);
  TableRef mid = new_table(), leaf = new_table(), inst = new_table();
  mid->set_base(base);
  mid->set("Name", "mid");
  leaf->set_base(mid);
  leaf->set("Damage", 2);
  inst->set_base(leaf);
  static const Key k("Field37");
  for (auto _ : state) benchmark::DoNotOptimize(inst->get(k.str()));
}
BENCHMARK(BM_FieldReadThroughThreeBases);

}  // namespace


namespace {
void BM_OwnFieldRead(benchmark::State& state) {
  using namespace core;
  TableRef t = new_table();
  t->set("Damage", 2);
  static const Key k("Damage");
  for (auto _ : state) benchmark::DoNotOptimize(t->get(k.str()));
}
BENCHMARK(BM_OwnFieldRead);
void BM_BigTableRead(benchmark::State& state) {
  using namespace core;
  TableRef base = new_table();
  for (int i = 0; i < 60; ++i) base->set("Field" + std::to_string(i), i);
  static const Key k("Field37");
  for (auto _ : state) benchmark::DoNotOptimize(base->get(k.str()));
}
BENCHMARK(BM_BigTableRead);
}
BENCHMARK_MAIN();
