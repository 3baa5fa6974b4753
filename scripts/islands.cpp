// The islands: the strategy map's data (positions, regions and their links,
// region colours) and the generation of an island's missions from its
// corporation's pools, with rewards balanced by asset buildings and one
// hard and one easy mission at most; the boss comes last.
#include "scripts/islands.h"
#include "scripts/prelude.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "host/constants.h"
#include "host/point.h"
#include "host/services.h"
#include "scripts/campaign_support.h"
#include "scripts/game.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules {

namespace {

// `kMissions` and `kIsland` are fields of the campaign state, while `kLocation` and `kColors` name
// global registries that `load_islands` adds to.
const Key kMissions("Missions"), kIsland("Island"), kLocation("Location"), kColors("Colors");
const Key kCreateMission("CreateMission"), kGetRewardCount("GetRewardCount"), kAddAsset("AddAsset");
const Key kRemoveBonus("RemoveBonus"), kAssetId("AssetId"), kBlockEasy("BlockEasy"), kDiffMod("DiffMod");
// Fields of a corporation record: the two mission pools here and the three asset pools below.
const Key kMissionsLow("Missions_Low"), kMissionsHigh("Missions_High");
const Key kRepAssets("RepAssets"), kPowAssets("PowAssets"), kTechAssets("TechAssets");
const Key kGLColor("GL_Color"), kRegionInfo("RegionInfo");

// Bonus objective kinds, as the mission framework numbers them.
constexpr int kBonusGrid = 3, kBonusMechs = 4, kBonusBlock = 5, kBonusKillFive = 6, kBonusDebris = 7,
              kBonusSelfDamage = 8, kBonusPacifist = 9;

// Indexed by island from 0. The fifth island has a map position but no row in `kRegions` or
// `kNetworks`, which stop at island 3.
constexpr Point kIslandLocations[] = {{14, 0}, {100, 150}, {250, 88}, {395, 189}, {180, 0}};
constexpr Point kIslandMagic[] = {{146, 131}, {115, 104}, {149, 86}, {135, 76}, {0, 0}};
// Subtracted from the island's location to place its "island1x" images.
constexpr Point kIslandShifts[] = {{14, 5}, {16, 15}, {17, 12}, {18, 15}, {0, 0}};

// The arguments of one `RegionInfo` call, in the order in which they are passed.
struct Region {
  Point at, offset;
  int size;
};
// By island 0..3, region 0..7.
constexpr Region kRegions[4][8] = {
    {{{21, 120}, {0, -38}, 100},
     {{127, 40}, {0, 0}, 180},
     {{98, 139}, {35, -15}, 100},
     {{200, 99}, {0, 0}, 100},
     {{259, 118}, {-4, 0}, 100},
     {{308, 131}, {-18, 0}, 100},
     {{102, 220}, {0, -25}, 250},
     {{296, 249}, {4, -32}, 180}},
    {{{14, 114}, {-8, -32}, 100},
     {{33, 23}, {15, -10}, 180},
     {{162, 19}, {-30, -35}, 300},
     {{162, 70}, {0, -30}, 100},
     {{253, 96}, {0, -35}, 100},
     {{154, 145}, {20, -25}, 100},
     {{42, 199}, {0, -25}, 180},
     {{171, 202}, {-5, -15}, 180}},
    {{{75, 138}, {0, -15}, 200},
     {{9, 14}, {-17, -47}, 100},
     {{43, 84}, {4, -40}, 100},
     {{143, 53}, {-8, -40}, 100},
     {{212, 13}, {-15, -18}, 100},
     {{212, 92}, {15, -40}, 100},
     {{287, 30}, {0, -45}, 100},
     {{341, 76}, {0, -25}, 100}},
    {{{9, 13}, {10, -30}, 100},
     {{77, 11}, {0, -30}, 180},
     {{175, 24}, {0, -30}, 160},
     {{250, 75}, {0, -32}, 100},
     {{77, 88}, {0, -45}, 100},
     {{155, 100}, {0, -50}, 160},
     {{250, 136}, {-10, -15}, 100},
     {{317, 144}, {16, -25}, 100}},
};

// Neighbours of each region by island; every link is listed from both ends.
using Links = std::initializer_list<int>;
// Values are region numbers from 0 on the same island. On island 0, region 0 lists 2 and 6, and
// both of those list 0. Adding or removing a link therefore means editing two lists, as nothing
// here derives one direction from the other.
const std::array<std::array<Links, 8>, 4> kNetworks = {{
    {{{2, 6}, {2, 3}, {1, 3, 6, 0}, {1, 2, 4, 6}, {3, 6, 5, 7}, {4, 7}, {0, 2, 3, 4}, {4, 5}}},
    {{{6, 1}, {0, 2, 3}, {1, 3, 4}, {1, 2, 4, 5}, {2, 3, 5, 7}, {3, 4, 7, 6}, {0, 5, 7}, {6, 5, 4}}},
    {{{2, 3}, {2}, {1, 3, 0}, {2, 0, 4, 5}, {3, 5, 6}, {3, 4, 6}, {4, 5, 7}, {6}}},
    {{{1, 4}, {0, 4, 5, 2}, {1, 5, 3}, {2, 5, 6, 7}, {0, 1, 5}, {4, 1, 2, 3, 6}, {5, 3, 7}, {3, 6}}},
}};

struct RegionColor {
  const char* key;
  int r, g, b;
};
// Stored one by one under the full key. `region_light` and `region_yellow` have no "_cb" entries,
// so code that builds key names cannot count on that suffix for every colour.
constexpr RegionColor kRegionColors[] = {
    {"region_dark", 55, 55, 51},
    {"region_dark_OL", 100, 100, 98},
    {"region_dark_cb", 55, 55, 51},
    {"region_dark_OL_cb", 100, 100, 98},
    {"region_lost", 75, 80, 125},
    {"region_lost_OL", 101, 92, 163},
    {"region_lost_cb", 45, 45, 88},
    {"region_lost_OL_cb", 64, 56, 121},
    {"region_light", 100, 100, 98},
    {"region_light_OL", 164, 164, 138},
    {"region_green", 70, 92, 61},
    {"region_green_OL", 83, 117, 69},
    {"region_green_highlight", 86, 157, 59},
    {"region_green_cb", 70, 92, 61},
    {"region_green_OL_cb", 83, 117, 69},
    {"region_green_highlight_cb", 86, 157, 59},
    {"region_yellow", 170, 145, 23},
    {"region_yellow_OL", 224, 195, 0},
    {"region_yellow_highlight", 244, 195, 0},
    {"region_red", 149, 69, 69},
    {"region_red_OL", 223, 79, 76},
    {"region_red_highlight", 255, 79, 76},
    {"region_red_cb", 88, 165, 179},
    {"region_red_OL_cb", 102, 237, 252},
    {"region_red_highlight_cb", 102, 237, 252},
};

TableRef point_list(std::span<const Point> points) {
  TableRef t = core::new_table();
  for (Point p : points) t->push(Value(p));
  return t;
}

// The table under a global name, created empty if there is none. It must be stored as the global
// before the return: the local handle ends here, and the global is what keeps the returned
// reference valid.
Table& registry(World& w, const Key& name) {
  if (Table* t = w.global_table(name)) return *t;
  TableRef t = core::new_table();
  w.set_global(name, Value(t));
  return *t;
}

// Asks the mission's own `GetRewardCount`, so the answer includes what `AddAsset` or `RemoveBonus`
// changed before the call.
double reward_count(World& w, const Value& mission, int category) {
  return campaign::num(w.method(mission, kGetRewardCount.str(), {Value(category)}));
}
// Passed in place of a reward category where the mission's overall count is wanted.
constexpr int kAllCategories = -1;

// Only a text that is not empty counts; a missing `AssetId`, or one of another type, means no
// asset.
bool has_asset(const Value& mission) {
  const Table* m = mission.table();
  Value id = m ? m->get(kAssetId.str()) : Value();
  return id.is_text() && !id.text().empty();
}

// A pool of the corporation, keeping the names the island allows.
TableRef pool(World& w, const Table& corp, const Key& field, const Table& enemies) {
  // A new table, because the draws remove names from it; the corporation's own list must stay
  // whole for the next island. A missing pool gives an empty table, not null.
  TableRef out = core::new_table();
  const Table* names = corp.get(field.str()).table();
  if (!names) return out;
  for (const Value& n : names->list())
    if (!isExclusive(w, enemies, n) && isAllowed(w, n)) out->push(n);
  return out;
}

}  // namespace

// Among the missions without an asset building, one of those with the
// least reward; nil when every mission has one.
Value popSimpleMission(World& w, const std::vector<Value>& missions) {
  // Collects every mission tied for the least reward, then picks one at random. Counts of 2, 1, 1,
  // 3 start with the 2, restart at the first 1, add the second 1 and ignore the 3, so the pick is
  // between two. Despite the name, nothing is taken out of `missions`.
  TableRef least = core::new_table();
  double best = 0;
  for (const Value& m : missions) {
    if (has_asset(m)) continue;
    double r = reward_count(w, m, kAllCategories);
    // The empty test lets the first candidate set `best`; the starting 0 is never compared with a
    // real count.
    if (least->length() == 0 || r < best) {
      least = core::new_table();
      best = r;
    }
    // Also true right after a restart, when `best` was just set to `r`, so this one line adds both
    // the new least and its later ties.
    if (r == best) least->push(m);
  }
  return least->length() > 0 ? random_element(w, *least) : Value();
}

namespace {

// The corporation of that name, or null. Another record (the campaign state,
// a mission) has none of the pools and would make an island of fallback
// missions without a word.
const Table* corporation_record(World& w, const std::string& name) {
  // Walks the chain of bases from the named record and accepts it once `Corp_Default` is met,
  // which includes `Corp_Default` itself. If that base is not defined the check is impossible, and
  // the named table is accepted as it is.
  const Table* base = w.global_table(std::string_view("Corp_Default"));
  const Table* corp = w.global_table(name);
  for (const Table* t = corp; t && base; t = t->base())
    if (t == base) return corp;
  return base ? nullptr : corp;
}

}  // namespace

// `island` counts from 0. The order of the steps matters: assets are added before difficulty is
// judged, because difficulty goes by the reward counts that result, and the boss is made last so
// that neither step touches it.
void createIncidents(World& w, const std::string& corporation, int island) {
  w.log("---------CREATING INCIDENTS-----------");
  Table* game = campaign::game_state(w, "createIncidents");
  if (!game) return;
  // Cleared first, so a return for an unknown corporation leaves an empty list and not the
  // missions of the island before.
  game->set(kMissions, Value(core::new_table()));
  // The campaign state counts islands from 1.
  game->set(kIsland, Value(island + 1));

  // One table goes to every `CreateMission` call in the loop below, so a change that one call
  // makes to it is seen by the next. The boss is created without it.
  TableRef bonus = core::make<Table>(std::initializer_list<Value>{kBonusGrid, kBonusMechs, kBonusBlock, kBonusKillFive,
                                                                  kBonusDebris, kBonusPacifist, kBonusSelfDamage});
  // Needed before the pools are built, since `pool` drops missions that are exclusive with these
  // enemies.
  TableRef enemies = GetSpawnList(w, *game, Value());
  std::string boss = GetBoss(w, *game, Value());

  const Table* corp = corporation_record(w, corporation);
  if (!corp) {
    w.log("createIncidents: " + corporation + " is not a corporation; the island gets no missions");
    return;
  }
  TableRef low = pool(w, *corp, kMissionsLow, *enemies);
  TableRef high = pool(w, *corp, kMissionsHigh, *enemies);

  // Capped by the pool: with a single high-value name left after filtering, one mission is drawn
  // whatever the random number.
  int n_high = std::min(2 + w.host().random_int(2), high->length());
  TableRef chosen = core::new_table();
  for (int k = 0; k < n_high; ++k) {
    // Only a train draw that took its twin along can empty the pool here.
    if (high->length() == 0) {
      w.log("createIncidents: the high-value pool ran out after " + std::to_string(k) + " missions");
      break;
    }
    Value m = random_removal(w, *high);
    // Either train may have been drawn, so both names are removed; this keeps the two from
    // appearing on one island.
    if (m.text() == "Mission_Armored_Train" || m.text() == "Mission_Train") {
      remove_element(Value("Mission_Armored_Train"), *high);
      remove_element(Value("Mission_Train"), *high);
      w.log("Chose a train mission, removing the other one");
    }
    chosen->push(m);
  }
  // Low-value missions bring the island to seven, five of them when two high ones were drawn. An
  // empty low pool is made up with "Mission_Survive", which can then occur more than once.
  for (int k = chosen->length(); k < 7; ++k)
    chosen->push(low->length() > 0 ? random_removal(w, *low) : Value("Mission_Survive"));
  // Mixes the high-value missions, which were drawn first, among the rest.
  TableRef order = randomize(w, *chosen);

  Value create = w.global(kCreateMission);
  if (!create.is_function()) w.log("CreateMission is not available: the island's missions are not made");
  std::vector<Value> missions;
  for (const Value& name : order->list()) {
    if (!create.is_function()) break;
    Value m = w.call(create, {name, Value(bonus)});
    // Only tables are kept, so the island can end up with fewer than seven missions. The later
    // steps call `m.table()` without a null check and depend on this.
    if (m.is_table())
      missions.push_back(m);
    else
      w.log("createIncidents: CreateMission made nothing of " + name.to_string());
  }

  // Rewards: asset buildings top up each category towards its target.
  const int tech_target = GetSector(w) == 1 ? 0 : 1;
  struct Balance {
    int category, target;
    const Key& assets;
  };
  // In sector 1 the tech target is 0, so the loop below adds no tech asset there. The categories
  // draw on the same missions without an asset, in this order, so the last may find none left.
  const Balance balances[] = {{host::REWARD_REP, 10, kRepAssets},
                              {host::REWARD_POWER, 8, kPowAssets},
                              {host::REWARD_TECH, tech_target, kTechAssets}};
  for (const Balance& b : balances) {
    // A copy of the asset pool, since `random_removal` shrinks it; the corporation keeps its list,
    // and no entry is drawn twice in one category.
    TableRef candidates = core::new_table();
    if (const Table* a = corp->get(b.assets.str()).table())
      for (const Value& v : a->list()) candidates->push(v);
    double total = 0;
    for (const Value& m : missions) total += reward_count(w, m, b.category);
    // Ends when the target is met, the assets run out or no mission without an asset is left. With
    // a total of 6 against 8 and enough of both, two assets are added; with a single candidate it
    // stops at 7.
    while (total < b.target && candidates->length() > 0) {
      Value m = popSimpleMission(w, missions);
      if (m.is_nil()) {
        w.log("Could not find mission for reward id " + std::to_string(b.category));
        break;
      }
      w.method(m, kAddAsset.str(), {random_removal(w, *candidates)});
      // Each asset is counted as one reward; the missions are not asked again.
      total += 1;
    }
  }

  // Difficulty: two hard missions at most, then one easy one at most.
  std::vector<Value> hard;
  TableRef easy = core::new_table();
  for (const Value& m : missions) {
    // The first two missions with a count of 3 or more become hard, and each further one loses a
    // bonus instead. With counts of 3, 4 and 3 in that order, the third mission is the one cut.
    if (reward_count(w, m, kAllCategories) >= 3) {
      if (hard.size() < 2)
        hard.push_back(m);
      else
        w.method(m, kRemoveBonus.str(), {});
    } else if (!m.table()->get(kBlockEasy.str()).truthy()) {
      // Candidates for the easy mission: fewer than 3 rewards and no `BlockEasy` set.
      easy->push(m);
    }
  }
  for (const Value& m : hard) m.table()->set(kDiffMod, Value(host::DIFF_MOD_HARD));
  // Draws candidates at random until one is left with exactly one reward after losing a bonus; a
  // mission going from 2 to 1 becomes the easy one. A drawn mission that ends at another count
  // keeps its difficulty, and the loop goes on. With no match the island has no easy mission.
  while (easy->length() > 0) {
    Value m = random_removal(w, *easy);
    w.method(m, kRemoveBonus.str(), {});
    if (reward_count(w, m, kAllCategories) == 1) {
      m.table()->set(kDiffMod, Value(host::DIFF_MOD_EASY));
      break;
    }
  }

  TableRef list = core::new_table();
  for (const Value& m : missions) list->push(m);
  if (create.is_function()) {
    if (boss.empty()) {
      w.log("createIncidents: the island has no boss mission");
    } else {
      // Made after the balancing and appended last, so it gets no asset and no difficulty change
      // from this function.
      Value b = w.call(create, {Value(boss)});
      if (b.is_table())
        list->push(b);
      else
        w.log("createIncidents: CreateMission made nothing of " + boss);
    }
  }
  game->set(kMissions, Value(list));
}

// Replaces the campaign's mission list with the final mission alone. If it cannot be created the
// list is still replaced, by an empty one.
void createFinalMission(World& w) {
  Table* game = campaign::game_state(w, "createFinalMission");
  if (!game) return;
  TableRef missions = core::new_table();
  Value m = campaign::call_global(w, kCreateMission, {Value("Mission_Final")}, "the final island gets no mission");
  // Stored under index 0 explicitly, not appended as the missions of a normal island are.
  if (m.is_table()) missions->set(0, m);
  game->set(kMissions, Value(missions));
}

void load_islands(World& w) {
  w.set_global("Island_Locations", Value(point_list(kIslandLocations)));
  w.set_global("Island_Magic", Value(point_list(kIslandMagic)));
  w.set_global("Island_Shifts", Value(point_list(kIslandShifts)));

  Table& location = registry(w, kLocation);
  // The bound is the length of `kIslandLocations` and `kIslandShifts`; a further island needs a
  // row in both and a higher bound here.
  for (int i = 0; i < 5; ++i) {
    Point at = kIslandLocations[i];
    // For island 2 this is {250, 88} - {17, 12} = {233, 76}, used for both the normal and the
    // "_out" image.
    Point small = at - kIslandShifts[i];
    std::string n = std::to_string(i);
    location.set("strategy/island" + n + ".png", Value(at));
    location.set("strategy/island1x_" + n + ".png", Value(small));
    location.set("strategy/island1x_" + n + "_out.png", Value(small));
  }

  // One flag is passed through all 32 region calls, and the colours below have another, so trouble
  // with one constructor does not hide trouble with the other.
  bool warned = false;
  TableRef regions = core::new_table();
  for (int i = 0; i < 4; ++i)
    for (int r = 0; r < 8; ++r) {
      const Region& g = kRegions[i][r];
      // The key holds island and region, both from 0: "island_2_5" is built from {212, 92}, {15,
      // -40} and 100.
      regions->set("island_" + std::to_string(i) + "_" + std::to_string(r),
                   campaign::ui_value(w, kRegionInfo, {Value(g.at), Value(g.offset), Value(g.size)}, warned));
    }
  w.set_global("Region_Data", Value(regions));

  for (int i = 0; i < 4; ++i) {
    TableRef net = core::new_table();
    for (int r = 0; r < 8; ++r) {
      TableRef links = core::new_table();
      for (int n : kNetworks[static_cast<size_t>(i)][static_cast<size_t>(r)]) links->push(Value(n));
      // Keyed by the region number as text, while the links inside are numbers, so following a
      // link means turning it into text first. `Network_Island_0` holds 2 and 6 under "0".
      net->set(std::to_string(r), Value(links));
    }
    w.set_global("Network_Island_" + std::to_string(i), Value(net));
  }

  Table& colors = registry(w, kColors);
  bool color_warned = false;
  for (const RegionColor& c : kRegionColors)
    colors.set(c.key, campaign::ui_value(w, kGLColor, {c.r, c.g, c.b}, color_warned));

  w.def("createIncidents",
        [](World& w, const std::string& corporation, int island) { createIncidents(w, corporation, island); });
  w.def("createFinalMission", [](World& w) { createFinalMission(w); });
  // The script passes a table, of which only the list part is read; the table is not changed, and
  // the result is nil when every mission has an asset.
  w.def("popSimpleMission", [](World& w, Table& list) { return popSimpleMission(w, list.list()); });
}

}  // namespace rules
