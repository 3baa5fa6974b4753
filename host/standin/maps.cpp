/*
 * Fills the world with a fixed set of map records for tests, each a global table under its own
 * name that is then passed by name to AddMap.
 */
#include "host/standin/maps.h"

#include "maps/maphelper.h"

namespace host::standin {

namespace {

struct TestMap {
  const char* name;
  std::initializer_list<const char*> tags;
  // Tells a record with no "tags" field at all, as "any5", from one whose list is merely empty.
  bool has_tags;
};

// Kind tags ("generic", "train"), sector tags and the two markers.
const TestMap kMaps[] = {
    {"any1", {"generic", "any_sector"}, true},
    {"any2", {"generic", "grass"}, true},
    {"any3", {"generic", "sand", "ignore"}, true},
    {"any4", {"train", "snow"}, true},
    {"any5", {}, false},  // a map record without tags
    {"brenk", {"generic", "any_sector"}, true},
    {"colvane", {"generic", "any_sector"}, true},
};

}  // namespace

void install_test_maps(core::World& w) {
  if (!w.global(std::string_view("AddMap")).is_function()) rules::load_maps_maphelper(w);
  core::Value add = w.global(std::string_view("AddMap"));
  for (const TestMap& m : kMaps) {
    core::TableRef record = core::new_table();
    if (m.has_tags) {
      core::TableRef tags = core::new_table();
      for (const char* t : m.tags) tags->push(core::Value(t));
      record->set("tags", core::Value(tags));
    }
    // The global comes first because AddMap is given only the name, so the record must already be
    // found under it.
    w.set_global(std::string_view(m.name), core::Value(record));
    w.call(add, {core::Value(m.name)});
  }
}

}  // namespace host::standin
