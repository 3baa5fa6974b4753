// Feeds arbitrary bytes to the effect-script reader and to the expression
// evaluator in a world with every module loaded and a battle begun: the reader
// must refuse or run, and whatever content hook a script reaches, with
// whatever arguments, must answer without crashing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/world.h"
#include "host/standin/script_reader.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace {

// A record with an operation that returns its receiver, so scripts can chain.
void add_probe(core::World& w) {
  core::TableRef probe = core::new_table();
  probe->set("Count", 0);
  probe->set("Add", core::Value(core::fn([](core::World&, core::Table& self, double n) {
               self.set("Count", self.get("Count").number() + n);
               return core::Value(&self);
             })));
  w.set_global("Probe", probe);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto started = host::standin::start_rules();
  core::World& w = *started.world;
  host::standin::Battle battle(w);  // so that Board and Game answer
  battle.begin();
  battle.add_mech("PunchMech", host::Point(2, 2));
  battle.add("Scorpion1", host::Point(3, 2));
  add_probe(w);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::standin::run_effect_script(w, text);
  host::standin::eval_expression(w, text);
  return 0;
}
