// Feeds arbitrary bytes to the effect-script reader and to the expression
// evaluator: they must refuse or run, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/world.h"
#include "host/point.h"
#include "host/standin/script_reader.h"
#include "host/standin/services.h"
#if __has_include("host/standin/world.h")
#include "host/standin/world.h"
#define FUZZ_HAVE_MAKE_WORLD 1
#endif

namespace {

template <class T>
core::World& world_of(T& w) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, core::World>)
    return w;
  else
    return *w;
}

// A little to reach whatever the host provides: a point maker, a record
// with an operation that returns its receiver, a constant.
void add_fallback_globals(core::World& w) {
  if (w.global(std::string_view("Point")).is_nil())
    w.def("Point", [](core::World&, int x, int y) { return host::Point(x, y); });
  core::TableRef probe = core::new_table();
  probe->set("Count", 0);
  probe->set("Add", core::Value(core::fn([](core::World&, core::Table& self, double n) {
               self.set("Count", self.get("Count").number() + n);
               return core::Value(&self);
             })));
  w.set_global(std::string_view("Probe"), probe);
  if (w.global(std::string_view("DIR_UP")).is_nil()) w.set_global(std::string_view("DIR_UP"), 0);
}

// Scripts may tie tables into cycles (`Probe.Self = Probe`), which counted
// references never free; empty every table reachable from the registry so the
// leak checker reports only real leaks.
void break_cycles(core::World& w) {
  std::vector<core::TableRef> seen{w.globals_ref()};
  std::unordered_set<core::Table*> known{w.globals_ref().get()};
  auto note = [&](const core::Value& v) {
    core::Table* t = v.table();
    if (t && known.insert(t).second) seen.emplace_back(t);
  };
  for (size_t i = 0; i < seen.size(); ++i) {
    core::Table* t = seen[i].get();
    if (t->base()) note(core::Value(t->base()));
    t->each([&](const core::Value& k, const core::Value& v) {
      note(k);
      note(v);
    });
  }
  for (const core::TableRef& t : seen) {
    std::vector<core::Value> keys;
    t->each([&](const core::Value& k, const core::Value&) { keys.push_back(k); });
    for (const core::Value& k : keys) t->set(k, core::Value());
    t->set_base(nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef FUZZ_HAVE_MAKE_WORLD
  auto made = host::standin::make_world();
#else
  auto made = std::make_unique<core::World>(std::make_unique<host::standin::Services>());
#endif
  core::World& w = world_of(made);
  w.set_echo(false);
#ifdef FUZZ_HAVE_MAKE_WORLD
  host::standin::Battle battle(w);  // so that Board and Game answer
  battle.begin();
#endif
  add_fallback_globals(w);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::standin::run_effect_script(w, text);
  host::standin::eval_expression(w, text);
  break_cycles(w);
  return 0;
}
