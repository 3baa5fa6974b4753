// `scripts/missions/acid/mission_acid`: acid pools. Besides the usual Vek,
// acid-coated Vek climb out of the map's acid pools at each spawning step;
// the pools are listed once, at the start.
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kSpawnTable("SpawnTable"), kAcidSpawn("AcidSpawn"), kSpawnAcidMonsters("SpawnAcidMonsters");

void start(World& w, Table& self) {
  TableRef pools = core::new_table();
  if (host::Board* b = board(w, "Mission_Acid:StartMission"))
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (b->IsAcid({x, y}) && b->IsTerrain({x, y}, host::TERRAIN_WATER)) pools->push(Value(Point(x, y)));
  self.set(kSpawnTable, Value(pools));
}

void spawn_acid_monsters(World& w, Table& self, int count) {
  host::Board* b = board(w, "SpawnAcidMonsters");
  if (!b) return;
  // The saved list may hold anything: only tiles that are still free pools.
  TableRef candidates = core::new_table();
  for (const Value& v : entries(self, kSpawnTable)) {
    if (!v.is_point()) continue;
    Point p = v.point();
    if (!b->IsBlocked(p, host::PATH_FLYER) && !b->IsPod(p) && !b->IsSpawning(p) &&
        b->IsTerrain(p, host::TERRAIN_WATER))
      candidates->push(v);
  }
  count = std::min(count, candidates->length());
  for (int i = 0; i < count; ++i) {
    Value next = call(w, self, kNextPawn);
    auto* pawn = next.as<host::Unit>();
    if (!pawn) return;
    Point tile = random_removal(w, *candidates).point();
    b->SpawnPawn(w, *pawn, tile);
    pawn->SetAcid(true);
  }
}

}  // namespace

void load_missions_acid_mission_acid(World& w) {
  TableRef m = derive_class(
      w, "Mission_Acid", "Mission_Infinite",
      {{"MapTags", list_of({"acid_pool"})},
       {"UseBonus", true},
       {"SpawnMod", -1},
       {"AcidSpawn", 1},
       {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_KILL_FIVE, BONUS_DEBRIS, BONUS_PACIFIST,
                                 BONUS_SELFDAMAGE})}});
  def(*m, kStartMission, [](World& w, Table& self) { start(w, self); });
  def(*m, Key("UpdateSpawning"), [](World& w, Table& self) {
    call(w, self, kSpawnPawns, {call(w, self, kGetSpawnCount)});
    if (!call(w, self, kIsFinalTurn).truthy()) call(w, self, kSpawnAcidMonsters, {self.get(kAcidSpawn.str())});
  });
  def(*m, kSpawnAcidMonsters, [](World& w, Table& self, int count) { spawn_acid_monsters(w, self, count); });
}

}  // namespace rules
