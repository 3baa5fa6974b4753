// `scripts/missions/mission_minebase`: `Mission_MineBase`, the base of the
// missions that lay tile items (mines and the like) over the inner board at
// the start. Derived missions change only `MineType`, `BlockedUnits`,
// `SpawnStartMod` and `MineCount`.
#include <algorithm>

#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kMineCount("MineCount"), kMineType("MineType"), kBlockedUnits("BlockedUnits");
const Key kMineLocations("MineLocations"), kBlockPawns("BlockPawns");

// Only open ground takes an item; road is what it becomes.
bool takes_item(const host::Board& b, Point p) {
  return b.IsTerrain(p, host::TERRAIN_ROAD) || b.IsTerrain(p, host::TERRAIN_FOREST) ||
         b.IsTerrain(p, host::TERRAIN_SAND);
}

void start_mine_base(World& w, Table& self) {
  TableRef laid = core::new_table();
  self.set(kMineLocations, Value(laid));
  std::vector<Value> blocked = entries(self, kBlockedUnits);
  if (!blocked.empty()) {
    Value spawner = call(w, self, kGetSpawner);
    for (const Value& kind : blocked) call(w, spawner, kBlockPawns, {kind});
  }
  host::Board* b = board(w, "Mission_MineBase");
  if (!b) return;
  // The inner 6 by 6, never the outer ring; column by column.
  TableRef candidates = core::new_table();
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y)
      if (takes_item(*b, {x, y})) candidates->push(Value(Point(x, y)));
  int count = std::max(0, std::min(int_field(self, kMineCount), candidates->length()));
  self.set(kMineCount, Value(count));
  std::string item = text_field(self, kMineType);
  for (int i = 0; i < count; ++i) {
    Value tile = random_removal(w, *candidates);
    laid->push(tile);
    b->SetTerrain(tile.point(), host::TERRAIN_ROAD);
    b->SetItem(tile.point(), item);
  }
}

}  // namespace

void load_missions_mission_minebase(World& w) {
  TableRef base = New(w, TableRef(w.global_table("Mission_Infinite")),
                      core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                          {kMineCount, Value(8)},
                          {kSpawnStartMod, Value(1)},
                          {kMineType, Value("Item_Mine")},
                          {kBlockedUnits, Value(core::new_table())},
                          {kMineLocations, Value(core::new_table())},
                      }));
  def(*base, kStartMission, [](World& w, Table& self) { start_mine_base(w, self); });
  w.set_global("Mission_MineBase", Value(base));
}

}  // namespace rules
