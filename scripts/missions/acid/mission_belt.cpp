// `scripts/missions/acid/mission_belt`: conveyor belts. The hazard lays its
// belts once, at the start, and every time it acts each belt pushes what
// stands on it one tile along. A belt whose tile is destroyed (chasm, water,
// crack) is retired for the rest of the battle. The belts are two parallel
// lists, tiles and push directions, in push order: within a line the
// downstream end comes first, so a unit leaves its tile before the one
// behind it is pushed there.
#include <algorithm>
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

// Two hazards share the base Env_Belt and differ in how they lay belts: Env_BeltLine follows one
// crossing path into an acid pool, Env_BeltRandom grows a short line in each board quarter. Both
// start by emptying the two lists, add belts through AddBelt with the downstream end first, and
// finish by marking the board. Marking and applying each run CheckBelts before they read the
// lists, so retired belts are neither drawn nor pushed. Most steps go through the hazard's table,
// so a derived class can replace them.
const Key kBelts("Belts"), kBeltsDir("BeltsDir"), kIsValidTarget("IsValidTarget"), kIsBelt("IsBelt");
const Key kAddBelt("AddBelt"), kCheckBelts("CheckBelts"), kApplyBelts("ApplyBelts");
const Key kGetCrossingPath("GetCrossingPath");

// The four directions are consecutive numbers from up to left. The value later becomes part of
// image and animation names and a push direction, so anything outside that range must not stay in
// the lists.
bool valid_dir(const Value& d) { return d.is_number() && d.integer() >= host::DIR_UP && d.integer() <= host::DIR_LEFT; }

// The hazard's two lists as its own, made when absent. A saved state may
// hold anything: lists of different lengths are cut to the shorter, and a
// pair that is no tile with a direction is dropped, each with a log line.
struct BeltLists {
  TableRef tiles, dirs;
  int size() const { return tiles->length(); }
};

// A missing field is replaced silently, and a value of the wrong type is logged first. The caller
// can therefore rely on getting a list it may change.
TableRef list_field(World& w, Table& self, const Key& key) {
  Value v = self.get(key.str());
  if (!v.is_nil() && !v.is_table())
    say(w, "Env_Belt: " + std::string(key.view()) + " is no list (" + v.to_string() + "); starting it empty");
  if (!v.is_table()) self.set(key, Value(core::new_table()));
  return own_list(self, key);
}

BeltLists belt_lists(World& w, Table& self) {
  BeltLists l{list_field(w, self, kBelts), list_field(w, self, kBeltsDir)};
  int n = l.tiles->length(), m = l.dirs->length();
  // Both loops compare with the lengths taken before cutting, so at most one of them does
  // anything: with 5 tiles and 3 directions, tiles 5 and 4 go and the second loop finds 3
  // directions against 5.
  if (n != m) {
    say(w, "Env_Belt: " + std::to_string(n) + " belt tiles but " + std::to_string(m) +
               " directions; keeping the first " + std::to_string(std::min(n, m)));
    while (l.tiles->length() > m) l.tiles->remove(l.tiles->length());
    while (l.dirs->length() > n) l.dirs->remove(l.dirs->length());
  }
  // Runs from the end because a removal shifts the later entries down; going forward would skip
  // the entry after each dropped one. Both lists lose the same index, which keeps the pairs
  // aligned.
  for (int i = l.tiles->length(); i >= 1; --i) {
    if (l.tiles->get(i).is_point() && valid_dir(l.dirs->get(i))) continue;
    say(w, "Env_Belt: dropping the belt " + l.tiles->get(i).to_string() + " with direction " +
               l.dirs->get(i).to_string());
    l.tiles->remove(i);
    l.dirs->remove(i);
  }
  return l;
}

// Only the belts that have a direction count (a saved state may be uneven).
bool is_belt(const Table& self, Point p) {
  const Table* tiles = self.get(kBelts.str()).table();
  const Table* dirs = self.get(kBeltsDir.str()).table();
  if (!tiles || !dirs) return false;
  int n = std::min(tiles->length(), dirs->length());
  for (int i = 1; i <= n; ++i)
    if (tiles->get(i) == Value(p)) return true;
  return false;
}

// ---- Env_Belt ---------------------------------------------------------------

bool valid_target(World& w, Point p) {
  host::Board* b = board(w, "Env_Belt:IsValidTarget");
  return b && b->IsValid(p) && !b->IsPod(p) && !b->IsBuilding(p) && !b->IsTerrain(p, host::TERRAIN_MOUNTAIN);
}

// Reads the lists without repairing them, so it makes its own checks: it stops at the shorter list
// and passes over a bad direction. If a tile is listed twice, the first entry with a usable
// direction wins.
int get_dir(const Table& self, Point p) {
  const Table* tiles = self.get(kBelts.str()).table();
  const Table* dirs = self.get(kBeltsDir.str()).table();
  if (!tiles || !dirs) return host::DIR_NONE;
  int n = std::min(tiles->length(), dirs->length());
  for (int i = 1; i <= n; ++i)
    if (tiles->get(i) == Value(p) && valid_dir(dirs->get(i))) return dirs->get(i).integer();
  return host::DIR_NONE;
}

// Appends at the end, so the order of the calls becomes the push order and callers must add the
// downstream belt first. The belt is recorded even without a board; clearing the tile and blocking
// spawns on it are then skipped.
void add_belt(World& w, Table& self, Point p, int dir) {
  BeltLists l = belt_lists(w, self);
  l.tiles->push(Value(p));
  l.dirs->push(Value(dir));
  if (host::Board* b = board(w, "Env_Belt:AddBelt")) {
    b->ClearSpace(p);
    b->BlockSpawn(p, host::BLOCKED_PERM);
  }
}

void check_belts(World& w, Table& self) {
  BeltLists l = belt_lists(w, self);
  host::Board* b = board(w, "Env_Belt:CheckBelts");
  if (!b) return;
  // Goes backwards for the sake of the removals. The icon and custom tile are cleared before the
  // entry is dropped, since afterwards nothing here remembers that the tile held a belt.
  for (int i = l.size(); i >= 1; --i) {
    Point p = l.tiles->get(i).point();
    if (!b->IsTerrain(p, host::TERRAIN_HOLE) && !b->IsTerrain(p, host::TERRAIN_WATER) && !b->IsCracked(p)) continue;
    b->SetTerrainIcon(p, "");
    b->SetCustomTile(p, "");
    l.tiles->remove(i);
    l.dirs->remove(i);
  }
}

void mark_belts(World& w, Table& self) {
  call(w, self, kCheckBelts);
  host::Board* b = board(w, "Env_Belt:MarkBoard");
  if (!b) return;
  // The lists are fetched after CheckBelts has run, so the loop sees what is left of them.
  // Direction 2, for example, selects "conveyor2.png" and the icon "arrow_2".
  BeltLists l = belt_lists(w, self);
  for (int i = 1; i <= l.size(); ++i) {
    Point p = l.tiles->get(i).point();
    std::string n = std::to_string(l.dirs->get(i).integer());
    b->SetCustomTile(p, "conveyor" + n + ".png");
    b->MarkSpaceDesc(p, "belt");
    b->SetTerrainIcon(p, "arrow_" + n);
  }
}

bool apply_belts(World& w, Table& self) {
  call(w, self, kCheckBelts);
  host::Board* b = board(w, "Env_Belt:ApplyBelts");
  if (!b) return false;
  BeltLists l = belt_lists(w, self);
  auto fx = new_effect();
  fx->AddSound("/props/conveyor_belt");
  // Each push is a zero-damage hit with a direction, added in list order. The pause after an
  // occupied belt gives its unit time to move before the next push. Occupancy is read while the
  // effect is being built, before any of its pushes has run.
  for (int i = 1; i <= l.size(); ++i) {
    Point p = l.tiles->get(i).point();
    int dir = l.dirs->get(i).integer();
    host::SpaceDamage push(p, 0, dir);
    push.sAnimation = "Conveyor_" + std::to_string(dir);
    fx->AddDamage(push);
    if (b->IsPawnSpace(p)) fx->AddDelay(0.2);
  }
  fx->iOwner = host::ENV_EFFECT;
  b->AddEffect(*fx);
  return false;
}

// ---- Env_BeltLine -----------------------------------------------------------

void start_line(World& w, Table& self) {
  self.set(kBelts, Value(core::new_table()));
  self.set(kBeltsDir, Value(core::new_table()));
  TableRef path = tile_list(w, call(w, self, kGetCrossingPath), "Env_BeltLine:Start");
  int n = path->length();
  host::Board* b = board(w, "Env_BeltLine:Start");
  // A pool needs a belt before it: a path of one tile (or none) lays nothing.
  if (n < 2) {
    say(w, "Env_BeltLine:Start: the crossing path has " + std::to_string(n) + " tiles; no belt is laid");
    return;
  }
  if (!b) return;
  // The last path tile becomes the pool and gets no belt. For a path A, B, C, D the loop adds C
  // towards D, then B towards C, then A towards B, which is the downstream-first order the push
  // relies on.
  Point pool = path->get(n).point();
  b->SetTerrain(pool, host::TERRAIN_WATER);
  b->SetAcid(pool, true);
  for (int i = n - 1; i >= 1; --i) {
    Point p = path->get(i).point();
    call(w, self, kAddBelt, {Value(p), Value(dir_between(p, path->get(i + 1).point()))});
  }
  call(w, self, kMarkBoard);
}

// ---- Env_BeltRandom ---------------------------------------------------------

bool random_target(World& w, Table& self, Point p, const Value& path) {
  // Besides belts and tiles already in the growing path, this refuses tiles next to a laid belt,
  // which keeps separate lines apart. The path's own tiles are not belts yet while it grows, so
  // they do not block their neighbours; that is why the path is passed in separately.
  if (is_belt(self, p)) return false;
  if (const Table* t = path.table(); t && list_contains(*t, Value(p))) return false;
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir)
    if (is_belt(self, p + dir_step(dir))) return false;
  return valid_target(w, p);
}

bool target(World& w, Table& self, Point p, const TableRef& path) {
  return call(w, self, kIsValidTarget, {Value(p), Value(path)}).truthy();
}

// Lays one quarter's line; `destinations` are the tiles earlier lines push into.
void lay_quarter(World& w, Table& self, const Table& quarter, Table& destinations, host::Board& b) {
  TableRef open = core::new_table();
  for (const Value& t : quarter.list())
    if (t.is_point() && target(w, self, t.point(), core::new_table())) open->push(t);
  if (open->length() == 0) return;
  TableRef path = core::new_table();
  path->push(random_element(w, *open));
  // The draw gives 0 to 2 further tiles, so a line has one to three belts. Growth ends early when
  // the last tile has no valid neighbour.
  for (int grow = w.host().random_int(3); grow > 0; --grow) {
    Point last = path->get(path->length()).point();
    TableRef next = core::new_table();
    for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir)
      if (target(w, self, last + dir_step(dir), path)) next->push(Value(last + dir_step(dir)));
    if (next->length() == 0) break;
    path->push(random_element(w, *next));
  }
  auto taken = [&](Point p) { return !b.IsValid(p) || list_contains(destinations, Value(p)); };
  int n = path->length();
  int dir = host::DIR_NONE;
  if (n >= 2) {
    dir = dir_between(path->get(n - 1).point(), path->get(n).point());
    // The end belt should not push off the board or into a tile another line already feeds;
    // otherwise the line is turned around. For (2,2), (2,3) the end pushes down into (2,4); if
    // that is taken, the path becomes (2,3), (2,2) and its end pushes up into (2,1).
    if (taken(path->get(n).point() + dir_step(dir))) {
      path = reverse_table(*path);
      dir = dir_between(path->get(n - 1).point(), path->get(n).point());
    }
  } else {
    // A single tile has no neighbour in its path to give it a direction, so one is drawn from
    // those whose target tile is free. If there is none, this quarter stays without a belt.
    TableRef free = core::new_table();
    for (int d = host::DIR_UP; d <= host::DIR_LEFT; ++d)
      if (!taken(path->get(1).point() + dir_step(d))) free->push(Value(d));
    if (free->length() == 0) return;
    dir = random_element(w, *free).integer();
  }
  Point last = path->get(n).point();
  call(w, self, kAddBelt, {Value(last), Value(dir)});
  // Recording the end belt's target is enough for later quarters: the other belts of the line push
  // into the line's own tiles, which are already refused as belts.
  destinations.push(Value(last + dir_step(dir)));
  for (int i = n - 1; i >= 1; --i) {
    Point p = path->get(i).point();
    call(w, self, kAddBelt, {Value(p), Value(dir_between(p, path->get(i + 1).point()))});
  }
}

void start_random(World& w, Table& self) {
  self.set(kBelts, Value(core::new_table()));
  self.set(kBeltsDir, Value(core::new_table()));
  host::Board* b = board(w, "Env_BeltRandom:Start");
  if (!b) return;
  // Shared by all quarters, so each line sees where the earlier ones push. The belt lists emptied
  // above play the same part for the belts themselves.
  TableRef destinations = core::new_table();
  Value quarters = call(w, self, kGetQuarters);
  if (const Table* all = quarters.table())
    for (const Value& q : all->list())
      if (const Table* quarter = q.table()) lay_quarter(w, self, *quarter, *destinations, *b);
  call(w, self, kMarkBoard);
}

}  // namespace

void load_missions_acid_mission_belt(World& w) {
  for (auto [name, env] : {std::pair{"Mission_Belt", "Env_BeltLine"}, std::pair{"Mission_BeltRandom", "Env_BeltRandom"}})
    derive_class(w, name, "Mission_Auto",
                 {{"Environment", env},
                  {"UseBonus", true},
                  {"BonusPool", list_of({BONUS_KILL_FIVE, BONUS_GRID, BONUS_MECHS, BONUS_PACIFIST, BONUS_SELFDAMAGE})}});

  TableRef belt = derive_class(w, "Env_Belt", "Environment", {{"CombatIcon", "combat/tile_icon/tile_conveyor.png"}});
  def(*belt, kIsValidTarget, [](World& w, Table&, Point p) { return valid_target(w, p); });
  def(*belt, kIsBelt, [](World&, Table& self, Point p) { return is_belt(self, p); });
  def(*belt, Key("GetDir"), [](World&, Table& self, Point p) { return get_dir(self, p); });
  def(*belt, kAddBelt, [](World& w, Table& self, Point p, int dir) { add_belt(w, self, p, dir); });
  def(*belt, kCheckBelts, [](World& w, Table& self) { check_belts(w, self); });
  def(*belt, kMarkBoard, [](World& w, Table& self) { mark_belts(w, self); });
  def(*belt, kIsEffect, [](World&, Table&) { return true; });
  def(*belt, kApplyBelts, [](World& w, Table& self) { return apply_belts(w, self); });
  def(*belt, kApplyEffect, [](World& w, Table& self) { return call(w, self, kApplyBelts).truthy(); });

  TableRef line = derive_class(w, "Env_BeltLine", "Env_Belt");
  def(*line, kStart, [](World& w, Table& self) { start_line(w, self); });

  TableRef random = derive_class(w, "Env_BeltRandom", "Env_Belt");
  def(*random, kStart, [](World& w, Table& self) { start_random(w, self); });
  // Replaces the base check with one that also takes the path under construction; callers with no
  // path yet pass an empty table.
  def(*random, kIsValidTarget, [](World& w, Table& self, Point p, Value path) {
    return random_target(w, self, p, path);
  });
}

}  // namespace rules
