// The edition's families in the enemy tables: merged into the flying and
// weak sets and the spawner's caps whatever the switches say, and added to
// the roster categories by `getFinalEnemyLists` only with new enemies on.
#include "host/services.h"
#include "scripts/prelude.h"
#include "scripts/campaign_support.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/spawner.h"

namespace rules {

using campaign::name_set;

namespace {

const Key kEnemyLists("EnemyLists"), kSpawner("Spawner"), kFlying("FlyingEnemies"), kWeak("WeakPawns");
const Key kMaxPawns("max_pawns"), kMaxLevel("max_level");

struct Category {
  const char* name;
  std::initializer_list<const char*> families;
};
// Each name is used as a key into the copied `EnemyLists`, so it has to match the roster's own
// category names. A name with no match starts a new category instead of extending one.
const Category kNewFamilies[] = {
    {"Leaders", {"Jelly_Spider", "Jelly_Fire", "Jelly_Boost"}},
    {"Core", {"Burnbug", "Mosquito", "Bouncer", "Moth"}},
    {"Unique", {"Starfish", "Shaman", "Dung"}},
};

// `name = add_tables(name, additions)`, logged when the table is missing.
void merge_global(World& w, const Key& name, const Table& additions) {
  // The merged table is stored back under the same global name, so later lookups by name find the
  // additions.
  w.set_global(name, Value(add_tables(w, w.global(name).table(), additions)));
}

void merge_field(World& w, Table& record, const Key& field, const Table& additions) {
  record.set(field, Value(add_tables(w, record.get(field.str()).table(), additions)));
}

// Builds a family-to-number table. `caps({{"Shaman", 1}})` gives a table whose `Shaman` field is
// 1.
TableRef caps(std::initializer_list<std::pair<const char*, int>> entries) {
  TableRef t = core::new_table();
  for (auto [family, n] : entries) t->set(family, Value(n));
  return t;
}

}  // namespace

void load_varnel_vn_spawner_backend(World& w) {
  merge_global(w, kFlying, *name_set({"Mosquito", "Moth"}));
  merge_global(w, kWeak,
               *name_set({"Burnbug", "Mosquito", "Bouncer", "Moth", "Jelly_Fire", "Jelly_Spider", "Jelly_Boost"}));
  // Both cap fields live inside the `Spawner` record, so without it there is nothing to merge into
  // and the two merges are skipped with a log line.
  if (Table* spawner = w.global_table(kSpawner)) {
    merge_field(w, *spawner, kMaxPawns,
                *caps({{"Dung", 2},
                       {"Mosquito", 2},
                       {"Burnbug", 3},
                       {"Starfish", 2},
                       {"Shaman", 1},
                       {"Bouncer", 3},
                       {"Moth", 3},
                       {"Jelly_Fire", 1},
                       {"Jelly_Spider", 1},
                       {"Jelly_Boost", 1}}));
    merge_field(w, *spawner, kMaxLevel, *caps({{"Jelly_Spider", 1}, {"Jelly_Fire", 1}, {"Jelly_Boost", 1}}));
  } else {
    w.log("vn_spawner_backend: Spawner is not defined; its caps keep the base families only");
  }

  w.def("getFinalEnemyLists", [](World& w) -> Value {
    // The pushes below go into the inner category lists, so this copy has to reach that deep: with
    // shared inner lists, each call would append the new families to `EnemyLists` again.
    Value lists = copy_table(w, w.global(kEnemyLists));
    Table* t = lists.table();
    if (!t) {
      w.log("getFinalEnemyLists: EnemyLists is not defined");
      return Value(core::new_table());
    }
    // The switch is read on each call, not at load, so a changed setting takes effect at the next
    // request.
    if (w.host().is_new_enemies()) {
      w.log("Including new enemies");
      for (const Category& c : kNewFamilies) {
        Table* list = t->get(c.name).table();
        if (!list) {
          TableRef fresh = core::new_table();
          t->set(c.name, Value(fresh));
          // The raw pointer outlives `fresh`, but the table stays alive because `t` now holds it.
          list = fresh.get();
        }
        for (const char* f : c.families) list->push(Value(f));
      }
    }
    return lists;
  });
}

}  // namespace rules
