// The stand-in maps: well formed, one for every tag and zone the missions
// ask for, laid out as they read, and chosen as the host chooses.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/runner/map_data.h"
#include "scripts/global/skill.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using host::standin::all_maps;
using host::standin::find_map;
using host::standin::MapData;
using host::standin::zone_names;
using host::standin::zone_tiles;

// What the missions ask of a map, by the tag they choose it by: the zones
// they read, and the fewest tiles each needs.
const std::map<std::string, std::map<std::string, size_t>> kZonesByTag = {
    {"generic", {}},
    {"train", {}},
    {"acid_pool", {}},
    {"tide", {}},
    {"cataclysm", {}},
    {"mountain", {}},
    {"tutorial", {}},
    {"satellite", {{"satellite", 2}}},
    {"disposal", {{"disposal", 1}}},
    {"lasers", {{"lasers", 1}}},
    {"pistons", {{"pistons", 4}}},
    {"dam", {{"dam", 1}}},
    {"sand_hole", {{"hornets", 1}}},
    {"filler", {{"filler", 1}}},
    {"terraformer", {{"terraformer", 1}, {"grass", 1}}},
    {"final_island", {{"pylons", 1}, {"falling", 1}, {"mountain", 1}}},
    {"final_cave", {{"deployment", 4}, {"pylons", 1}, {"mountain", 1}}},
};
// Maps the missions name: a fixed map list, and a veto.
const char* const kNamedMaps[] = {"tutorial", "any10"};

std::vector<const MapData*> maps_tagged(const std::string& tag) {
  std::vector<const MapData*> out;
  for (const MapData& m : all_maps())
    if (tag == m.tag) out.push_back(&m);
  return out;
}

void expect_zones(const MapData& m, const std::string& tag) {
  auto want = kZonesByTag.find(tag);
  if (want == kZonesByTag.end()) return;
  for (const auto& [zone, fewest] : want->second)
    EXPECT_GE(zone_tiles(m, zone).size(), fewest) << m.name << " zone " << zone;
}

class RunnerMaps : public BoardTest {
 protected:
  // The mission classes this build has, so missions that land later are walked too.
  std::vector<std::string> mission_classes() {
    std::vector<std::string> classes;
    w.globals().each([&](const core::Value& k, const core::Value& v) {
      if (k.is_text() && k.text().rfind("Mission_", 0) == 0 && v.is_table() &&
          w.has_method(v, core::Str::intern("BaseStart")))
        classes.emplace_back(k.text());
    });
    return classes;
  }
  // A record's text or list of texts.
  static std::vector<std::string> texts(const core::Value& v) {
    std::vector<std::string> out;
    if (v.is_text() && !v.text().empty()) out.emplace_back(v.text());
    if (const core::Table* t = v.table())
      for (const core::Value& e : t->list())
        if (e.is_text()) out.emplace_back(e.text());
    return out;
  }
};

TEST_F(RunnerMaps, EveryMapIsWellFormedAndHasAnEnemyZone) {
  std::set<std::string> names;
  for (const MapData& m : all_maps()) {
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(names.insert(m.name).second) << "two maps share the name";
    for (const char* row : m.terrain) EXPECT_EQ(std::string(row).size(), 8u);
    for (const char* row : m.zones) EXPECT_EQ(std::string(row).size(), 8u);
    EXPECT_FALSE(zone_tiles(m, "enemy").empty());
    for (const std::string& z : zone_names(m)) EXPECT_FALSE(zone_tiles(m, z).empty()) << z << " has no tile";
    // Every letter means something: laying the map out logs nothing.
    w.clear_log();
    host::standin::lay_out_map(w, battle(), m);
    EXPECT_TRUE(w.log_lines().empty()) << w.log_lines().front();
  }
}

TEST_F(RunnerMaps, EveryTagAndZoneTheMissionsNameIsOnAMap) {
  for (const auto& [tag, zones] : kZonesByTag) {
    SCOPED_TRACE(tag);
    std::vector<const MapData*> found = maps_tagged(tag);
    ASSERT_FALSE(found.empty()) << "no map is tagged " << tag;
    for (const MapData* m : found) expect_zones(*m, tag);
  }
  for (const char* name : kNamedMaps) EXPECT_NE(find_map(name), nullptr) << name;
  EXPECT_STREQ(find_map("any10")->tag, "generic");
}

// Walks the mission classes this build has, so missions that land later
// are checked too: each one's map list, tags and vetoes name stand-in maps,
// and the map the host chooses for it carries the zones its tag needs.
TEST_F(RunnerMaps, EveryBuiltMissionFindsItsMap) {
  host::standin::install_maps(w);
  w.call(w.global("startNewGame"), {});
  const std::vector<std::string> classes = mission_classes();
  ASSERT_GT(classes.size(), 3u);
  for (const std::string& cls : classes) {
    SCOPED_TRACE(cls);
    const core::Table* rec = w.global_table(cls);
    for (const std::string& name : texts(rec->get("MapList"))) EXPECT_NE(find_map(name), nullptr) << name;
    for (const std::string& name : texts(rec->get("MapVetoes"))) EXPECT_NE(find_map(name), nullptr) << name;
    std::vector<std::string> tags = texts(rec->get("MapTags"));
    for (const std::string& tag : tags) {
      EXPECT_FALSE(maps_tagged(tag).empty()) << "no map is tagged " << tag;
      EXPECT_TRUE(kZonesByTag.count(tag)) << "tag " << tag << " is not in the list of what missions ask for";
    }
    core::Value mission = w.call(w.global("CreateMission"), {core::Value(cls)});
    ASSERT_TRUE(mission.is_table());
    w.clear_log();
    const MapData* chosen = host::standin::choose_map(w, mission, "grass");
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(w.log_lines().empty()) << w.log_lines().front();
    if (texts(rec->get("MapList")).empty() && !tags.empty()) {
      EXPECT_NE(std::find(tags.begin(), tags.end(), chosen->tag), tags.end()) << chosen->name;
    }
    expect_zones(*chosen, chosen->tag);
  }
}

// Every mission that places a unit into a zone of its map finds free ground
// there, on every map its tags select, with or without an asset building
// that the host placed first.
TEST_F(RunnerMaps, EveryZoneAMissionPlacesIntoOffersFreeGround) {
  host::standin::install_maps(w);
  w.call(w.global("startNewGame"), {});
  const std::vector<std::string> classes = mission_classes();
  ASSERT_GT(classes.size(), 3u);
  int starts = 0;
  for (const std::string& cls : classes) {
    const core::Table* rec = w.global_table(cls);
    std::vector<const MapData*> maps;
    for (const std::string& name : texts(rec->get("MapList")))
      if (const MapData* m = find_map(name)) maps.push_back(m);
    if (maps.empty())
      for (const std::string& tag : texts(rec->get("MapTags")))
        for (const MapData* m : maps_tagged(tag)) maps.push_back(m);
    for (const MapData* map : maps)
      for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(cls + " on " + map->name + ", round " + std::to_string(round));
        core::Value mission = w.call(w.global("CreateMission"), {core::Value(cls)});
        ASSERT_TRUE(mission.is_table());
        if (round % 2 == 1) w.method(mission, "AddAsset", {core::Value("Str_Tower")});
        host::standin::Battle b(w);
        b.begin();
        host::standin::lay_out_map(w, b, *map);
        std::vector<std::string> out;
        host::standin::MissionRunner runner(w, b, mission, "", [&](const std::string& l) { out.push_back(l); });
        runner.options.choose_map = false;
        w.clear_log();
        runner.start();
        b.end();
        ++starts;
        for (const std::string& line : w.log_lines()) EXPECT_EQ(line.find("in zone"), std::string::npos) << line;
        for (const std::string& line : out) EXPECT_EQ(line.find("could not be deployed"), std::string::npos) << line;
      }
  }
  EXPECT_GT(starts, 100);
  battle().begin();
}

// The terraformer does not move, so its map must lay the grass where its
// blasts reach: fired only where they cover grass, they turn all of it and
// take no building.
TEST_F(RunnerMaps, TheTerraformersGrassLiesWithinItsBlasts) {
  host::standin::install_maps(w);
  w.call(w.global("startNewGame"), {});
  for (const MapData* map : maps_tagged("terraformer")) {
    SCOPED_TRACE(map->name);
    core::Value mission = w.call(w.global("CreateMission"), {core::Value("Mission_Terraform")});
    host::standin::Battle b(w);
    b.begin();
    host::standin::lay_out_map(w, b, *map);
    host::standin::MissionRunner runner(w, b, mission, "", [](const std::string&) {});
    runner.options.choose_map = false;
    runner.options.player = false;
    runner.start();
    host::standin::Board& board = b.board();
    const int id = mission.table()->get("TerraformerId").integer();
    host::standin::Unit* t = board.unit(id);
    ASSERT_TRUE(t && t->placed());
    const size_t buildings = board.GetBuildings().size();
    auto grass = [&] {
      std::set<std::pair<int, int>> left;
      for (host::Point p : board.GetZone("grass"))
        if (board.GetCustomTile(p) == "ground_grass.png") left.insert({p.x, p.y});
      return left;
    };
    ASSERT_FALSE(grass().empty());
    for (host::Point dir : {host::Point{0, -1}, host::Point{1, 0}, host::Point{0, 1}, host::Point{-1, 0}}) {
      core::Value fx = w.method(w.global("Terraformer_Attack"), "GetSkillEffect",
                                {core::Value(t->space), core::Value(t->space + dir)});
      ASSERT_TRUE(fx.as<host::SkillEffect>());
      // Where it would turn no grass, it is not fired.
      bool covers = false;
      for (const auto& e : fx.as<host::SkillEffect>()->effect)
        covers = covers || grass().count({e.damage.loc.x, e.damage.loc.y}) > 0;
      if (!covers) continue;
      host::standin::EffectPlayer play(w, board);
      play.play(*fx.as<host::SkillEffect>(), id);
      play.play_pending();
    }
    EXPECT_TRUE(grass().empty());
    EXPECT_EQ(board.GetBuildings().size(), buildings);
    w.method(mission, "BaseUpdate", {});
    EXPECT_TRUE(mission.table()->get("TerraformComplete").truthy());
    b.end();
  }
  battle().begin();
}

TEST_F(RunnerMaps, ALaidOutMapPlaysAsItReads) {
  host::standin::lay_out_map(w, battle(), *find_map("acid_pool1"));
  EXPECT_TRUE(board().IsTerrain({5, 1}, host::TERRAIN_WATER));
  EXPECT_TRUE(board().IsAcid({5, 1}));
  EXPECT_TRUE(board().IsBuilding({1, 1}));
  EXPECT_TRUE(board().IsTerrain({2, 0}, host::TERRAIN_MOUNTAIN));
  EXPECT_EQ(board().GetZone("enemy"), zone_tiles(*find_map("acid_pool1"), "enemy"));

  // A second map replaces the first whole: terrain, statuses and zones.
  host::standin::lay_out_map(w, battle(), *find_map("final_cave1"));
  EXPECT_FALSE(board().IsAcid({5, 1}));
  EXPECT_FALSE(board().IsBuilding({1, 1}));
  EXPECT_TRUE(board().IsTerrain({1, 3}, host::TERRAIN_LAVA));
  EXPECT_EQ(board().GetZone("deployment"), (std::vector<host::Point>{{1, 2}, {1, 4}, {1, 6}, {2, 2}, {2, 4}, {2, 6}}));
  EXPECT_TRUE(board().GetZone("satellite").empty());
}

TEST_F(RunnerMaps, TheHostChoosesByMapListThenTagAndLeavesOutVetoes) {
  host::standin::install_maps(w);
  w.call(w.global("startNewGame"), {});
  core::Value m = w.call(w.global("CreateMission"), {core::Value("Mission_Survive")});
  core::Table& t = *m.table();
  auto chosen = [&] { return std::string(host::standin::choose_map(w, m, "grass")->name); };

  // Generic maps in registration order: any1 ... any10; the draw picks one.
  host_->queue_int(9);
  EXPECT_EQ(chosen(), "any10");
  t.set("MapVetoes", list_of({"any10"}));
  host_->queue_int(8);
  EXPECT_EQ(chosen(), "any9");
  for (int i = 0; i < 30; ++i) EXPECT_NE(chosen(), "any10");

  t.set("MapTags", list_of({"satellite"}));
  host_->queue_int(0);  // the tag's draw
  host_->queue_int(1);  // the map's draw
  EXPECT_EQ(chosen(), "satellite2");

  t.set("MapList", list_of({"tutorial"}));
  EXPECT_EQ(chosen(), "tutorial");

  // A tag no map carries: a generic map, said once in the log.
  t.set("MapList", list_of({}));
  t.set("MapTags", core::Value("no_such_kind"));
  w.clear_log();
  EXPECT_EQ(std::string(host::standin::choose_map(w, m, "grass")->tag), "generic");
  EXPECT_TRUE(logged("no stand-in map is tagged \"no_such_kind\""));
}

}  // namespace
}  // namespace rules::testing
