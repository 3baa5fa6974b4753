/*
 * Exercises the map registry through two entrances: the script globals AddMap, SearchMaps and
 * RandomMap, called by way of the world, and the C++ functions of the same names. The fixture
 * builds a fresh world for each test and loads the registry before it installs the test maps, so
 * every test starts from the same MAP_LIST and MAP_DIC. Tests then add records or queue random
 * draws and compare the names that come back.
 */
#include "maps/maphelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "host/standin/maps.h"
#include "host/standin/services.h"

namespace rules {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using Names = std::vector<std::string>;

class MapRegistryTest : public ::testing::Test {
 protected:
  // The world takes ownership of the services through the unique_ptr. The raw pointer is kept only
  // so that tests can queue draws, and it is good for as long as w_ lives.
  MapRegistryTest() : services_(new host::standin::Services()), w_(std::unique_ptr<host::Services>(services_)) {
    w_.set_echo(false);
    load_maps_maphelper(w_);
    host::standin::install_test_maps(w_);
  }
  Names map_list() const {
    Names out;
    for (const Value& v : w_.global_table(std::string_view("MAP_LIST"))->list()) out.emplace_back(v.text());
    return out;
  }
  // A map record as a map file writes it, then registered.
  void add_map(const std::string& name, std::initializer_list<Value> tags) {
    TableRef record(new Table{{"tags", Value(TableRef(new Table(tags)))}});
    w_.set_global(std::string_view(name), Value(record));
    w_.call(w_.global(std::string_view("AddMap")), {Value(name)});
  }
  Names search(std::string_view text) {
    Value out = w_.call(w_.global(std::string_view("SearchMaps")), {Value(text)});
    Names names;
    for (const Value& v : out.table()->list()) names.emplace_back(v.text());
    return names;
  }
  std::string random_map(std::string_view tag, std::string_view sector) {
    return std::string(w_.call(w_.global(std::string_view("RandomMap")), {Value(tag), Value(sector)}).text());
  }

  // Must stay declared before w_: members are initialised in declaration order, and the
  // constructor reads this pointer to build the world.
  host::standin::Services* services_;
  core::World w_;
};

// In registration order. brenk and colvane are in the list like the others; it is searching and
// drawing that leave them out.
const Names kAllTestMaps{"any1", "any2", "any3", "any4", "any5", "brenk", "colvane"};

TEST_F(MapRegistryTest, AddMapRegistersOnceAndOnlyNamesWithARecord) {
  EXPECT_EQ(map_list(), kAllTestMaps);
  EXPECT_TRUE(w_.global_table(std::string_view("MAP_DIC"))->get("any3").truthy());

  // Four ways to add nothing: a name with no global behind it, a known name through the script,
  // the same name through C++, and a global that is a number instead of a table.
  w_.call(w_.global(std::string_view("AddMap")), {"no_such_map"});
  w_.call(w_.global(std::string_view("AddMap")), {"any2"});
  AddMap(w_, "any2");
  w_.set_global(std::string_view("not_a_record"), Value(5));
  AddMap(w_, "not_a_record");
  EXPECT_EQ(map_list(), kAllTestMaps);
}

TEST_F(MapRegistryTest, SearchRules) {
  struct Case {
    const char* search;
    Names found;
  };
  const Case cases[] = {
      {"", {"any1", "any2", "any3", "any4", "any5"}},  // everything but the two test maps
      {"generic", {"any1", "any2"}},                  // any3 carries "ignore"
      {"any3", {"any3"}},                             // a name match ignores "ignore"
      {"y3", {"any3"}},                               // names match on any part
      {"train", {"any4"}},
      {"any", {"any1", "any2", "any3", "any4", "any5"}},
      {"any_sector", {"any1"}},
      {"brenk", {}},
      {"colvane", {}},
      {"nothing", {}},
      {"any.", {}},  // plain text: '.' is no wildcard
      {"an%a", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.search), c.found) << '"' << c.search << '"';
}

TEST_F(MapRegistryTest, SearchResultIsSortedByBytes) {
  // Byte order puts capitals first: 'Z' is 90 and 'a' is 97, so Zulu comes before alpha although
  // zeta comes last.
  add_map("zeta", {"generic"});
  add_map("Zulu", {"generic"});
  add_map("alpha", {"generic"});
  EXPECT_EQ(search("generic"), (Names{"Zulu", "alpha", "any1", "any2", "zeta"}));
  EXPECT_EQ(SearchMaps(w_, "generic"), (Names{"Zulu", "alpha", "any1", "any2", "zeta"}));
}

TEST_F(MapRegistryTest, RandomMapPicksAmongMapsWithTheTagAndTheSector) {
  struct Case {
    const char* tag;
    const char* sector;
    int answer;  // queued draw
    const char* map;
  };
  const Case cases[] = {
      {"generic", "sand", 0, "any1"},  // any_sector fits every sector
      {"generic", "sand", 1, "any3"},  // "ignore" plays no part here
      {"generic", "grass", 1, "any2"},
      {"generic", "lava", 0, "any1"},
      {"train", "snow", 0, "any4"},
      {"train", "grass", 0, ""},
      {"nothing", "grass", 0, ""},
  };
  for (const Case& c : cases) {
    // The draw is an index into the maps that fit. For "generic" on "sand" these are any1 and
    // any3, so 0 gives any1 and 1 gives any3.
    services_->queue_int(c.answer);
    EXPECT_EQ(random_map(c.tag, c.sector), c.map) << c.tag << " " << c.sector;
    EXPECT_EQ(RandomMap(w_, "nothing", c.sector), "");
  }
}

TEST_F(MapRegistryTest, TheTwoTestMapsAreNeverPicked) {
  // brenk and colvane carry "generic" and "any_sector"; only any1 may come out.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(random_map("generic", "volcano"), "any1");
}

TEST_F(MapRegistryTest, AMapWithoutTagsIsFoundOnlyByName) {
  EXPECT_EQ(search("any5"), Names{"any5"});
  EXPECT_EQ(random_map("", ""), "");
}

}  // namespace
}  // namespace rules
