// Spawn counts, the mission's spawner, and board operations for concrete
// missions that place units of their own.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "host/pawn_factory.h"
#include "host/point_list.h"
#include "host/services.h"
#include "scripts/battle_bounds.h"
#include "scripts/missions/missions/mission_internal.h"

namespace rules::missions {

namespace {

// Works out how many enemies a mission brings in, keeps the spawner that picks them, and places
// units on the board. The two define functions at the end bind these helpers to the mission
// record, and the helpers reach each other through that record by name, so a derived mission's
// replacement is the one that runs. UpdateSpawning takes GetSpawnCount, which draws on
// GetSpawnsPerTurn and GetMaxEnemy, and passes the result to SpawnPawns, which asks NextPawn for
// one unit at a time. The spawner is shared state on the record, made on first need by GetSpawner.
const Key kSectorSpawners("SectorSpawners"), kPawnFactory("PAWN_FACTORY");
const Key kImageInfo("image"), kLaunch("launch"), kImpact("impact");

// A difficulty variant unless it is -1 (absent).
Value by_difficulty(World& w, const Table& self, const Key& normal, const Key& easy, const Key* unfair) {
  int d = difficulty(w);
  auto variant = [&](const Key& k) -> std::optional<Value> {
    Value v = self.get(k.str());
    // Zero is a real setting here: an easy variant of 0 is returned as 0, while nil and -1 both
    // fall through to the normal field.
    if (v.is_nil() || (v.is_number() && v.number() == -1)) return std::nullopt;
    return v;
  };
  if (d == host::DIFF_EASY)
    if (auto v = variant(easy)) return *v;
  if (unfair && d == host::DIFF_UNFAIR)
    if (auto v = variant(*unfair)) return *v;
  return self.get(normal.str());
}

// Spawn counts and their modifiers come from records that a save or a
// script can set, so each is held to what a board can hold before it drives
// a loop or an allocation (sums in 64 bits, so nothing overflows).
long long spawn_mod(World& w, const Table& self, const Key& key) {
  return held_field(w, self, key, -kBoardUnits, kBoardUnits);
}

int starting_pawns(World& w, Table& self) {
  Value v = by_difficulty(w, self, kSpawnStart, kSpawnStartEasy, &kSpawnStartUnfair);
  // A list holds one count per sector, and sectors past its end use the last entry: sector 4 with
  // a list of three reads entry 3. The outer max keeps the index at 1 or more.
  if (const Table* list = v.table()) {
    int n = list->length();
    int i = std::max(1, std::min(GetSector(w), n));
    v = list->get(i);
  }
  // With a base of 4 and modifiers of -3 and -2 the sum is -1, which becomes 0 starting units.
  long long n = held(w, v.integer(), -kBoardUnits, kBoardUnits, kSpawnStart.view()) +
                spawn_mod(w, self, kGlobalSpawnMod) + spawn_mod(w, self, kSpawnStartMod);
  // A sum below 0 is by design (a mission's modifier can take the count
  // past 0) and means none; only a sum past the board is worth a line.
  return static_cast<int>(held(w, std::max(n, 0LL), 0, kBoardUnits, "GetStartingPawns"));
}

TableRef spawns_per_turn(World& w, Table& self) {
  Value v = by_difficulty(w, self, kSpawnsPerTurn, kSpawnsPerTurnEasy, &kSpawnsPerTurnUnfair);
  // The counts are copied into a fresh list because the modifiers below change it in place; the
  // field itself may be shared with the class.
  TableRef list = core::new_table();
  if (const Table* t = v.table()) {
    for (const Value& n : t->list()) list->push(n);
  } else if (v.is_number()) {
    // A single number becomes two equal entries, a cycle of two turns. A modifier of 1 on the
    // number 2 therefore adds one unit every other turn, not every turn.
    list->push(v);
    list->push(v);
  } else {
    say(w, "GetSpawnsPerTurn: the mission has no SpawnsPerTurn");
    return list;
  }
  // The modifier loops need at least one entry to change, so an empty list leaves here.
  if (list->length() == 0) return list;
  for (int i = 1; i <= list->length(); ++i)
    list->set(i, Value(static_cast<int>(held(w, list->get(i).integer(), 0, kBoardUnits, "GetSpawnsPerTurn"))));
  long long m = spawn_mod(w, self, kGlobalSpawnMod) + spawn_mod(w, self, kSpawnMod);
  // The modifier is spent one unit at a time to keep the turns even: additions go to the index
  // from getMinIndex, removals to the one from getMaxIndex. With {1, 2} and a modifier of 3 the
  // list ends as {3, 3}. A removal leaves its entry at 1 at the lowest, yet still uses up a step,
  // so the loop ends.
  while (m != 0) {
    if (m > 0) {
      int i = getMinIndex(*list);
      list->set(i, Value(list->get(i).integer() + 1));
      --m;
    } else {
      int i = getMaxIndex(*list);
      list->set(i, Value(std::max(1, list->get(i).integer() - 1)));
      ++m;
    }
  }
  // The entries were held before the modifiers were added, so the upper bound has to be applied
  // again.
  for (int i = 1; i <= list->length(); ++i)
    if (list->get(i).integer() > kBoardUnits) list->set(i, Value(static_cast<int>(kBoardUnits)));
  return list;
}

// No unfair variant is passed, so that difficulty uses the normal limit.
int max_enemy(World& w, Table& self) {
  return static_cast<int>(held(w, by_difficulty(w, self, kMaxEnemy, kMaxEnemyEasy, nullptr).integer(), 0, kBoardUnits, "GetMaxEnemy"));
}

int spawn_count(World& w, Table& self) {
  if (!self.get(kInfiniteSpawn.str()).truthy()) return 0;
  if (call(w, self, kIsFinalTurn).truthy()) return 0;
  Value per_turn = call(w, self, kGetSpawnsPerTurn);
  const Table* list = per_turn.table();
  int n = list ? list->length() : 0;
  if (n == 0) return 0;
  // The turn number cycles through the list, whose indexes start at 1: with two entries, turn 3
  // reads entry 2 and turn 4 reads entry 1.
  int count = static_cast<int>(held(w, list->get(turn_count(w) % n + 1).integer(), 0, kBoardUnits, "GetSpawnCount"));
  host::Board* b = board(w, "GetSpawnCount");
  int major = b ? b->GetPawnCount(host::TEAM_ENEMY_MAJOR) : 0;
  int all = b ? b->GetPawnCount(host::TEAM_ENEMY) : 0;
  // A nearly empty board gets one more unit, except on easy. This comes before the limit below, so
  // the extra unit still counts against it.
  if (major <= 2 && all <= 3 && count < 3 && difficulty(w) != host::DIFF_EASY) {
    say(w, "2 or less enemies present. Increasing spawn count");
    ++count;
  }
  // Only major enemies use up the limit: with a limit of 6, five of them present and a count of 3,
  // one spawns. The inner max keeps the result at 0 when the board is already over the limit.
  count = std::min(count, std::max(0, call(w, self, kGetMaxEnemy).integer() - major));
  say(w, "Final spawn = " + std::to_string(count));
  return count;
}

void create_spawner(World& w, Table& self, const Value& saved) {
  TableRef fields;
  if (Table* t = saved.table())
    fields = TableRef(t);
  else {
    if (!saved.is_nil()) say(w, "CreateSpawner: a saved spawner that is no record is dropped");
    fields = core::new_table();
  }
  const Table* sectors = w.global_table(kSectorSpawners);
  const Table* by_sector = sectors ? sectors->get(difficulty(w)).table() : nullptr;
  if (!by_sector) {
    // Keep the saved counters even when the settings are missing.
    say(w, "CreateSpawner: no SectorSpawners for difficulty " + std::to_string(difficulty(w)));
    // Storing the bare record also means GetSpawner finds something under the key and does not run
    // the creation again on each call.
    self.set(kSpawner, Value(fields));
    return;
  }
  int sector = GetSector(w);
  int clamped = std::max(1, std::min(4, sector));
  if (clamped != sector) say(w, "CreateSpawner: sector " + std::to_string(sector) + " taken as " + std::to_string(clamped));
  Value settings = by_sector->get(clamped);
  if (!settings.is_table()) {
    say(w, "CreateSpawner: no SectorSpawners entry for sector " + std::to_string(clamped));
    self.set(kSpawner, Value(fields));
    return;
  }
  self.set(kSpawner, Value(New(w, TableRef(settings.table()), fields)));
}

// Asks the spawner for a type, choosing from `list` when one is given, then returns either that
// name or a newly created unit. Each failure is logged and returns nil, so callers must check the
// result.
Value next_pawn(World& w, Table& self, const Value& list, bool name_only) {
  Value spawner = call(w, self, kGetSpawner);
  if (!spawner.is_table()) {
    say(w, "NextPawn: the mission has no spawner");
    return {};
  }
  Value type = call(w, spawner, kNextPawn, {list});
  if (!type.is_text()) {
    say(w, "NextPawn: the spawner gave no pawn type");
    return {};
  }
  if (name_only) return type;
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  if (!factory) {
    say(w, "NextPawn: no PAWN_FACTORY");
    return {};
  }
  return Value(factory->CreatePawn(w, std::string(type.text())));
}

void spawn_one(World& w, Table& self, std::optional<Point> tile) {
  Value pawn = call(w, self, kNextPawn);
  auto* unit = pawn.as<host::Unit>();
  // NextPawn can return nil, and an overriding mission may return something else; either way
  // nothing is spawned.
  if (!unit) return;
  if (host::Board* b = board(w, "SpawnPawn")) b->SpawnPawn(w, *unit, tile);
}

// Picks up to `count` random free tiles around the origin and queues one artillery drop for each
// in a single effect. It returns the chosen tiles, so the caller knows where units will land
// before the effect has played.
TableRef flying_spawns(World& w, Point origin, int count, const std::string& type, const Table* info,
                       const Table* excluded) {
  TableRef chosen = core::new_table();
  host::Board* b = board(w, "FlyingSpawns");
  if (!b) return chosen;
  auto text_of = [&](const Key& k) { return info && info->get(k.str()).is_text() ? info->get(k.str()).to_string() : ""; };
  std::string image = text_of(kImageInfo), launch = text_of(kLaunch), impact = text_of(kImpact);
  TableRef area = tile_list(w, call_hook(w, "general_DiamondTarget", {Value(origin), Value(3)}), "general_DiamondTarget");
  TableRef candidates = core::new_table();
  for (const Value& v : area->list()) {
    if (!v.is_point()) continue;
    Point p = v.point();
    bool skip = !b->IsSafe(p) || b->IsEdge(p);
    // Lets the caller keep tiles out that it has already promised to something else.
    if (excluded)
      for (const Value& e : excluded->list())
        if (e.is_point() && e.point() == p) skip = true;
    if (!skip) candidates->push(v);
  }
  auto fx = core::make<host::SkillEffect>();
  fx->piOrigin = origin;
  fx->impact_sound = impact;
  for (int i = 0; i < count && candidates->length() > 0; ++i) {
    // Drawing removes the tile, so no tile is chosen twice and the loop stops early when they run
    // out: a count of 3 with two candidates gives two drops. The + 1 turns the random number into
    // a list index starting at 1.
    Point tile = candidates->remove(w.host().random_int(candidates->length()) + 1).point();
    host::SpaceDamageFields drop;
    drop.loc = tile;
    drop.sPawn = type;
    if (!launch.empty()) {
      host::SpaceDamageFields sound;
      sound.loc = tile;
      sound.sSound = launch;
      fx->AddDamage(sound);
    }
    fx->AddArtillery(origin, drop, image, host::FULL_DELAY);
    chosen->push(Value(tile));
  }
  b->AddEffect(*fx);
  return chosen;
}

TableRef replaceable_buildings(World& w, Table& self) {
  TableRef choices = core::new_table(), backups = core::new_table();
  host::Board* b = board(w, "GetReplaceableBuildings");
  if (!b) return choices;
  Value asset = self.get(kAssetLoc.str());
  for (Point p : b->GetBuildings()) {
    // The mission's asset building is left out of both lists, so it is never offered for
    // replacement.
    if (asset.is_point() && asset.point() == p) continue;
    int open = 0;
    for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir)
      if (!b->IsBlocked(p + host::direction_vector(dir), host::PATH_FLYER)) ++open;
    (open > 1 ? choices : backups)->push(Value(p));
  }
  return choices->length() > 0 ? choices : backups;
}

// The ids of the units it placed, in order: two, or fewer (logged) when the
// zone lacks room, so a caller never loses a unit that stands.
TableRef add_defended(World& w, Table& self, const std::string& type, const std::string& zone_name) {
  TableRef placed = core::new_table();
  host::Board* b = board(w, "AddDefended");
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  if (!b || !factory) {
    if (!factory) say(w, "AddDefended: no PAWN_FACTORY");
    return placed;
  }
  std::string zone = zone_name.empty() ? "satellite" : zone_name;
  TableRef candidates = core::new_table();
  for (Point p : b->GetZone(zone)) candidates->push(Value(p));
  Value count = self.get(kCount.str());
  if (!count.is_number()) say(w, "AddDefended: the mission sets no Count");
  // Count is only the least number of tiles the zone must offer; the number of units placed is two
  // whatever it says.
  if (candidates->length() < count.integer() || candidates->length() == 0) {
    say(w, "DEFEND MISSION: ERROR NO VALID SPACE");
    return placed;
  }
  core::Ref<host::Unit> first = factory->CreatePawn(w, type);
  if (!first) return placed;
  Point one = random_removal(w, *candidates).point();
  b->SetTerrain(one, host::TERRAIN_ROAD);
  // An id is recorded only when the board accepted the unit, so the list names no unit that was
  // refused.
  if (b->AddPawn(w, *first, one) != host::kNoTile) placed->push(Value(first->GetId()));
  // Covers the tile itself and its eight neighbours: from (3, 3), the tile (4, 4) is near and (5,
  // 3) is not.
  auto near = [&](Point p) { return std::abs(p.x - one.x) <= 1 && std::abs(p.y - one.y) <= 1; };
  std::optional<Point> two;
  if (candidates->length() > 0) {
    two = random_removal(w, *candidates).point();
    while (near(*two) && candidates->length() > 0) two = random_removal(w, *candidates).point();
  }
  // The draw above can also end because the tiles ran out, with the last one still too near, so
  // the distance is tested again. The first unit stays, and its id is returned.
  if (!two || near(*two)) {
    say(w, "DEFEND MISSION: ERROR NO VALID SECOND SPACE");
    return placed;
  }
  core::Ref<host::Unit> second = factory->CreatePawn(w, type);
  if (!second) return placed;
  if (b->AddPawn(w, *second, *two) != host::kNoTile) placed->push(Value(second->GetId()));
  b->SetTerrain(*two, host::TERRAIN_ROAD);
  return placed;
}

// Collects the tiles of a fixed 8 by 8 grid that pass `keep`, column by column: (0, 0), (0, 1) and
// so on.
TableRef board_list(World& w, const std::function<bool(Point)>& keep) {
  TableRef out = core::new_table();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (keep({x, y})) out->push(Value(Point(x, y)));
  (void)w;
  return out;
}

}  // namespace

void define_spawning(World& w, Table& m) {
  (void)w;
  def(m, kGetStartingPawns, [](World& w, Table& self) { return starting_pawns(w, self); });
  def(m, kCreateSpawner, [](World& w, Table& self, Value saved) { create_spawner(w, self, saved); });
  def(m, kGetSpawner, [](World& w, Table& self) {
    // Called without a saved record, CreateSpawner starts from empty fields. A mission being
    // restored must pass its record to CreateSpawner before anything asks for the spawner.
    if (self.get(kSpawner.str()).is_nil()) call(w, self, kCreateSpawner);
    return self.get(kSpawner.str());
  });
  def(m, kNextPawn,
      [](World& w, Table& self, Value list, bool name_only) { return next_pawn(w, self, list, name_only); });
  // Goes through the mission's own NextPawn with a fixed list of types, so the spawner still makes
  // the choice.
  def(m, kNextRobot, [](World& w, Table& self, bool name_only) {
    Value robots(core::make<Table>(std::initializer_list<Value>{Value("Snowtank"), Value("Snowlaser"), Value("Snowart")}));
    return call(w, self, kNextPawn, {robots, Value(name_only)});
  });
  def(m, Key("NextRobotName"), [](World& w, Table& self) { return call(w, self, kNextRobot, {Value(true)}); });
  def(m, kSpawnPawns, [](World& w, Table& self, int count) {
    // No more can emerge than the board has tiles.
    host::Board* b = w.board();
    Point size = b ? b->GetSize() : Point(8, 8);
    // Width times height is the bound; without a board it falls back to 8 by 8, or 64.
    long long n = held(w, count, 0, static_cast<long long>(size.x) * size.y, "SpawnPawns");
    for (long long i = 0; i < n; ++i) spawn_one(w, self, std::nullopt);
  });
  def(m, Key("SpawnPawn"), [](World& w, Table& self, std::optional<Point> tile) { spawn_one(w, self, tile); });
  def(m, Key("FlyingSpawns"), [](World& w, Value, Point origin, int count, const std::string& type, Table* info,
                                 Table* excluded) { return flying_spawns(w, origin, count, type, info, excluded); });
  def(m, Key("GetReplaceableBuildings"), [](World& w, Table& self) { return replaceable_buildings(w, self); });
  def(m, Key("AddDefended"), [](World& w, Table& self, const std::string& type, const std::string& zone) {
    return add_defended(w, self, type, zone);
  });
}

void define_spawning_after(World& w, Table& m) {
  (void)w;
  def(m, kGetSpawnsPerTurn, [](World& w, Table& self) { return spawns_per_turn(w, self); });
  def(m, kGetMaxEnemy, [](World& w, Table& self) { return max_enemy(w, self); });
  def(m, kGetSpawnCount, [](World& w, Table& self) { return spawn_count(w, self); });
  def(m, Key("UpdateSpawning"),
      [](World& w, Table& self) { call(w, self, kSpawnPawns, {call(w, self, kGetSpawnCount)}); });
  def(m, Key("GetTerrainList"), [](World& w, Value, int terrain) {
    host::Board* b = board(w, "GetTerrainList");
    // The board is looked up once outside the loop, so a missing one is logged once and gives an
    // empty list.
    return board_list(w, [&](Point p) { return b && b->IsTerrain(p, terrain); });
  });
  def(m, Key("GetBoardList"), [](World& w, Value, Value predicate) {
    if (!predicate.is_function()) {
      say(w, "GetBoardList: a predicate function expected");
      return core::new_table();
    }
    return board_list(w, [&](Point p) { return w.call(predicate, {Value(p)}).truthy(); });
  });
}

}  // namespace rules::missions
