// Feeds arbitrary bytes to the effect-script reader and to the expression
// evaluator in a world with every module loaded and a battle begun: the reader
// must refuse or run, and whatever content hook a script reaches, with
// whatever arguments, must answer without crashing.
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The loaded world and its battle. Loading every module costs far more than
// most inputs, so the scene is made once and made again only after a text
// that parses has run in it: a text that does not parse runs nothing.
struct Scene {
  host::standin::Started started;
  std::unique_ptr<host::standin::Battle> battle;
};

Scene* new_scene() {
  auto* s = new Scene;
  s->started = host::standin::start_rules();
  core::World& w = *s->started.world;
  s->battle = std::make_unique<host::standin::Battle>(w);  // so that Board and Game answer
  s->battle->begin();
  s->battle->add_mech("PunchMech", host::Point(2, 2));
  s->battle->add("Scorpion1", host::Point(3, 2));
  add_probe(w);
  return s;
}

// Never destroyed at exit: the interned texts it holds may be gone by then.
Scene* scene = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scene = new_scene();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool runs = host::standin::effect_script_parses(text) || host::standin::expression_parses(text);
  core::World& w = *scene->started.world;
  host::standin::run_effect_script(w, text);
  host::standin::eval_expression(w, text);
  // What this input made goes within its own run, so the next input starts
  // from a new scene and libFuzzer's leak check sees only real leaks.
  w.clear_log();
  host::standin::services(w)->console.clear();
  if (runs) {
    delete scene;
    scene = new_scene();
  }
  return 0;
}
