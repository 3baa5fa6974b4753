/*
 * Keeps the grid of tiles and the units of a battle, and answers questions about them. Queries
 * look up the tile first and give a neutral answer when the point is off the board. Who stands on
 * a tile is decided in unit_at; IsBlocked builds on that, and the breadth-first walk behind
 * GetPath and GetReachable builds on IsBlocked. Units enter the list through place, which AddPawn
 * calls once its checks have passed. Effects are only queued here, to be taken and played
 * elsewhere.
 */
#include "host/standin/board.h"

#include <algorithm>

#include "host/pawn_factory.h"
#include "host/services.h"

namespace host::standin {

namespace {

// The order settles which of several equally short paths is found and how reaches are listed, so a
// reordering changes answers.
constexpr Point kSteps[4] = {VEC_UP, VEC_RIGHT, VEC_DOWN, VEC_LEFT};
constexpr Point kDiagonals[4] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

const core::Key kPawnFactory("PAWN_FACTORY");
const core::Key kDamage("Damage");

// Lava and acid water are covered as well, because SetTerrain stores both as TERRAIN_WATER.
bool is_liquid_or_chasm(int terrain) { return terrain == TERRAIN_WATER || terrain == TERRAIN_HOLE; }

}  // namespace

// If either side is zero or negative the whole size is replaced, so {0, 5} gives 8 by 8 and not 8
// by 5. The grid therefore has at least one tile, and dividing by the width is valid.
Board::Board(Point size) : size_(size.x > 0 && size.y > 0 ? size : Point{8, 8}) {
  tiles_.resize(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y));
}


// Writes terrain and health as given, without SetTerrain's filling in of health. With health 0
// this makes rubble: IsBuilding is false but the tile still blocks.
void Board::set_building(Point p, int health) {
  if (Tile* t = tile(p)) {
    t->terrain = TERRAIN_BUILDING;
    t->health = health;
  }
}

void Board::set_mountain(Point p, int health) {
  if (Tile* t = tile(p)) {
    t->terrain = TERRAIN_MOUNTAIN;
    t->health = health;
  }
}

// This setter and those after it, down to set_powered, change a single mark and ignore a point off
// the board.
void Board::set_fire(Point p, bool on) {
  if (Tile* t = tile(p)) t->fire = on;
}
void Board::set_smoke(Point p, bool on) {
  if (Tile* t = tile(p)) t->smoke = on;
}
void Board::set_acid(Point p, bool on) {
  if (Tile* t = tile(p)) t->acid = on;
}
void Board::set_frozen(Point p, bool on) {
  if (Tile* t = tile(p)) t->frozen = on;
}
void Board::set_pod(Point p, bool on) {
  if (Tile* t = tile(p)) t->pod = on;
}
void Board::set_targeted(Point p, bool on) {
  if (Tile* t = tile(p)) t->targeted = on;
}
void Board::set_spawning(Point p, bool on) {
  if (Tile* t = tile(p)) t->spawning = on;
}
void Board::set_dangerous(Point p, bool on) {
  if (Tile* t = tile(p)) t->dangerous = on;
}
void Board::set_powered(Point p, bool on) {
  if (Tile* t = tile(p)) t->powered = on;
}

// Adds the unit to the list, or only moves it when it is listed already, so a unit has one entry
// and keeps its place in the order.
void Board::place(const core::Ref<Unit>& unit, Point p) {
  if (!unit) return;
  // Limited uses count per battle: a unit new to this board has them all.
  if (unit->board != this) unit->uses.clear();
  unit->space = p;
  // Must come after the test above, which compares the unit's previous board with this one.
  unit->board = this;
  for (const auto& u : units_)
    if (u == unit) return;
  units_.push_back(unit);
}

// Dead units are found too. If two units share an id the first one placed is returned; AddPawn
// refuses such a pair, place does not check.
Unit* Board::unit(int id) const {
  if (id == kNoUnit) return nullptr;
  for (const auto& u : units_)
    if (u->id == id) return u.get();
  return nullptr;
}

// A living unit wins over a corpse whatever their order in the list: a corpse met first is only
// remembered while the search goes on. Dead units that leave no corpse are passed over.
Unit* Board::unit_at(Point p) const {
  if (!on_board(p)) return nullptr;
  Unit* corpse = nullptr;
  for (const auto& u : units_) {
    if (!u->covers(p)) continue;
    if (!u->dead) return u.get();
    if (u->corpse && !corpse) corpse = u.get();
  }
  return corpse;
}

bool Board::IsValid(Point p) const { return on_board(p); }

// Phasing ignores structures and terrain but not units, so a building tile with a unit on it still
// blocks that profile. A corpse counts as a unit here, since unit_at returns it.
bool Board::IsBlocked(Point p, int profile) const {
  const Tile* t = tile(p);
  if (!t) return true;
  // Structures block all but phasing, unit or not: asked before the units.
  const bool structure = t->terrain == TERRAIN_BUILDING || t->terrain == TERRAIN_MOUNTAIN;
  if (structure && profile != PATH_PHASING) return true;
  if (unit_at(p)) return true;
  if (profile == PATH_PHASING) return false;
  if (profile == PATH_FLYER || profile == PATH_PROJECTILE || profile == PATH_ROADRUNNER) return false;
  // Reached by PATH_GROUND and by every profile not named above.
  return is_liquid_or_chasm(t->terrain);
}

int Board::GetTerrain(Point p) const {
  const Tile* t = tile(p);
  return t ? t->terrain : kNoTerrain;
}

void Board::SetTerrain(Point p, int terrain) {
  Tile* t = tile(p);
  if (!t) return;
  // Lava and acid water are water (the model above).
  t->lava = terrain == TERRAIN_LAVA;
  // The acid mark has to be set before the next line turns `terrain` into plain water and the
  // difference is lost.
  if (terrain == TERRAIN_ACID) t->acid = true;
  if (terrain == TERRAIN_LAVA || terrain == TERRAIN_ACID) terrain = TERRAIN_WATER;
  // Health above 0 is carried over below: a mountain at 1 that is set to mountain again stays at
  // 1. Only health of 0 or less is filled in, with 1 for a building and 2 for a mountain.
  t->terrain = terrain;
  // A new structure stands at full health; other terrain carries none.
  if (terrain == TERRAIN_BUILDING)
    t->health = t->health > 0 ? t->health : 1;
  else if (terrain == TERRAIN_MOUNTAIN)
    t->health = t->health > 0 ? t->health : 2;
  else
    t->health = 0;
}

// TERRAIN_LAVA and TERRAIN_ACID are not stored by SetTerrain, so they are answered from the lava
// and acid marks. Asking for TERRAIN_WATER is true for both as well.
bool Board::IsTerrain(Point p, int terrain) const {
  const Tile* t = tile(p);
  if (!t) return false;
  if (terrain == TERRAIN_LAVA) return t->lava;
  if (terrain == TERRAIN_ACID) return t->terrain == TERRAIN_WATER && t->acid;
  return t->terrain == terrain;
}

bool Board::IsBuilding(Point p) const {
  const Tile* t = tile(p);
  return t && t->terrain == TERRAIN_BUILDING && t->health > 0;
}
bool Board::IsPawnSpace(Point p) const { return unit_at(p) != nullptr; }

bool Board::IsPod(Point p) const {
  const Tile* t = tile(p);
  return t && t->pod;
}
bool Board::IsFire(Point p) const {
  const Tile* t = tile(p);
  return t && t->fire;
}
bool Board::IsSmoke(Point p) const {
  const Tile* t = tile(p);
  return t && t->smoke;
}
bool Board::IsAcid(Point p) const {
  const Tile* t = tile(p);
  return t && t->acid;
}
bool Board::IsFrozen(Point p) const {
  const Tile* t = tile(p);
  if (!t) return false;
  // A unit answers for its tile: an unfrozen unit on an iced tile gives false.
  if (Unit* u = unit_at(p)) return u->frozen;
  return t->frozen;
}
bool Board::IsTargeted(Point p) const {
  const Tile* t = tile(p);
  return t && t->targeted;
}
bool Board::IsItem(Point p) const {
  const Tile* t = tile(p);
  return t && !t->item.empty();
}
std::string Board::GetItem(Point p) const {
  const Tile* t = tile(p);
  return t ? t->item : std::string();
}
void Board::SetItem(Point p, const std::string& item) {
  Tile* t = tile(p);
  // Setting the item that is already there leaves no trace entry. Replacing one item by another
  // traces only the new one being laid.
  if (!t || t->item == item) return;
  // Told, so the mine that later goes off under a unit was seen being laid.
  flow_.trace.push_back(item.empty() ? "the " + t->item + " at " + p.GetString() + " is taken away"
                                     : item + " is laid at " + p.GetString());
  // Comes after the trace, which needs the old name to say what was taken away.
  t->item = item;
}

host::Unit* Board::GetPawn(Point p) const { return unit_at(p); }
host::Unit* Board::GetPawn(int id) const { return unit(id); }

int Board::GetPawnTeam(Point p) const {
  Unit* u = unit_at(p);
  return u ? u->team : TEAM_NONE;
}

bool Board::IsPawnTeam(Point p, int team) const {
  Unit* u = unit_at(p);
  return u && team_matches(*u, team);
}

// An id that is no longer on the board counts as alive only if its unit was recorded as leaving
// alive; an id that was never seen gives false.
bool Board::IsPawnAlive(int id) const {
  Unit* u = unit(id);
  return u ? !u->dead : left_alive_.count(id) > 0;
}

std::vector<int> Board::GetPawns(int team) const {
  std::vector<int> ids;
  for (const auto& u : units_)
    if (!u->dead && u->placed() && team_matches(*u, team)) ids.push_back(u->id);
  return ids;
}

std::vector<Point> Board::walk(Point from, int profile, int limit, std::vector<int>& dist,
                               std::vector<int>& parent) const {
  // A distance of -1 also means "not seen yet", which the loop tests before it adds a tile.
  dist.assign(tiles_.size(), -1);
  parent.assign(tiles_.size(), -1);
  std::vector<Point> order;
  if (!IsValid(from)) return order;
  order.push_back(from);
  dist[index(from)] = 0;
  // `order` doubles as the queue: tiles are taken in the order found.
  for (size_t head = 0; head < order.size(); ++head) {
    Point cur = order[head];
    int d = dist[index(cur)];
    // Tiles at the limit stay in the result but are not stepped from. With limit 2 the start has
    // distance 0, its neighbours 1 and theirs 2, and there the walk ends.
    if (d >= limit) continue;
    for (Point step : kSteps) {
      Point next = cur + step;
      // IsValid has to be asked first, because index() of a point off the board would read outside
      // `dist`.
      if (!IsValid(next) || dist[index(next)] >= 0 || IsBlocked(next, profile) || wall_between(cur, next, profile))
        continue;
      // Marked when found and not when taken from the queue, so a tile that two others lead to is
      // queued once, with its shortest distance.
      dist[index(next)] = d + 1;
      parent[index(next)] = static_cast<int>(index(cur));
      order.push_back(next);
    }
  }
  return order;
}

std::vector<Point> Board::GetPath(Point from, Point to, int profile) const {
  if (!IsValid(from) || !IsValid(to)) return {};
  // Answered before any blocking test, so a path to the start tile itself exists even where that
  // tile is blocked.
  if (from == to) return {from};
  std::vector<int> dist, parent;
  // The number of tiles is a limit that cannot cut a path short: a shortest path enters each tile
  // at most once.
  walk(from, profile, static_cast<int>(tiles_.size()), dist, parent);
  if (dist[index(to)] < 0) return {};
  // One more than the distance, as both ends are part of the path.
  std::vector<Point> path(static_cast<size_t>(dist[index(to)]) + 1);
  int at = static_cast<int>(index(to));
  for (size_t i = path.size(); i-- > 0;) {
    // Undoes index(): on a board 8 wide, 19 is x = 19 % 8 = 3 and y = 19 / 8 = 2. The start's
    // parent is -1, but it is read only after path[0] is filled, when the loop is over.
    path[i] = {at % size_.x, at / size_.x};
    at = parent[static_cast<size_t>(at)];
  }
  return path;
}

// Neither blocking nor the board's bounds are looked at. From (0, 0) to (2, 1) it gives (0, 0),
// (1, 0), (2, 0), (2, 1).
std::vector<Point> Board::GetSimplePath(Point from, Point to) const {
  // Tiles not in one row or column go along x first, then y.
  std::vector<Point> path{from};
  Point cur = from;
  while (cur.x != to.x) {
    cur.x += to.x > cur.x ? 1 : -1;
    path.push_back(cur);
  }
  while (cur.y != to.y) {
    cur.y += to.y > cur.y ? 1 : -1;
    path.push_back(cur);
  }
  return path;
}

std::vector<Point> Board::GetReachable(Point p, int moves, int profile) const {
  if (!IsValid(p) || moves <= 0) return {};
  std::vector<int> dist, parent;
  std::vector<Point> order = walk(p, profile, moves, dist, parent);
  // The walk lists the start first, and the check above makes sure there is a start to erase.
  order.erase(order.begin());  // the start tile
  return order;
}

std::vector<Point> Board::GetSimpleReachable(Point p, int size, bool corners) const {
  // The four straight lines (up, right, down, left) do not stop at blocked
  // tiles: targeting decides what a blocker means. With `corners` the four
  // diagonals follow, the same way.
  std::vector<Point> out;
  if (size <= 0) return out;
  // One allocation: no line is longer than the board.
  const int longest = std::min(size, std::max(size_.x, size_.y));
  // Capped by the longer side, so a huge `size` does not ask for huge memory: size 100 on an 8 by
  // 8 board reserves 8 * 4 = 32 points, or 64 with corners.
  out.reserve(static_cast<size_t>(longest) * (corners ? 8 : 4));
  auto line = [&](Point step) {
    Point q = p;
    for (int d = 1; d <= size; ++d) {
      q += step;
      if (!IsValid(q)) break;
      out.push_back(q);
    }
  };
  for (Point step : kSteps) line(step);
  if (corners)
    for (Point step : kDiagonals) line(step);
  return out;
}

std::vector<Point> Board::GetZone(const std::string& name) const {
  auto it = zones_.find(name);
  return it == zones_.end() ? std::vector<Point>{} : it->second;
}

// The "enemy" zone is left out, so a tile that lies only there gives false.
bool Board::in_zone(Point p) const {
  for (const auto& [name, tiles] : zones_)
    if (name != "enemy" && std::find(tiles.begin(), tiles.end(), p) != tiles.end()) return true;
  return false;
}

Point Board::nearest_free(Point from, int profile, const Unit* mover) const {
  Point best = kNoTile;
  int least = 0;
  for (int x = 0; x < size_.x; ++x)
    for (int y = 0; y < size_.y; ++y) {
      Point p{x, y};
      const Tile* t = tile(p);
      // Being the mover's own tile excuses only the blocking; a pod, an item, a spawn or a
      // reservation there still rules it out.
      bool own = mover && unit_at(p) == mover;
      if ((!own && IsBlocked(p, profile)) || t->pod || !t->item.empty() || t->spawning || spawn_block(p) != 0 ||
          reserved.count({x, y}))
        continue;
      int d = p.Manhattan(from);
      // Strictly less, so the first tile found keeps a tie. With (2, 3) and (3, 2) both free
      // around (3, 3), x = 2 is scanned first and (2, 3) wins.
      if (best == kNoTile || d < least) {
        best = p;
        least = d;
      }
    }
  return best;
}

bool Board::IsSpawning(Point p) const {
  const Tile* t = tile(p);
  return t && t->spawning;
}

bool Board::IsDangerous(Point p) const {
  const Tile* t = tile(p);
  return t && t->dangerous;
}

bool Board::IsDangerousItem(core::World& w, Point p) const {
  const Tile* t = tile(p);
  if (!t || t->item.empty()) return false;
  // The item's name is also the name of a global table that describes it; without such a table, or
  // without a readable Damage entry in it, the item is not dangerous.
  const core::Table* record = w.global(t->item).table();
  if (!record) return false;
  const SpaceDamageFields* hit = entry_fields(record->get(kDamage.str()));
  if (!hit) return false;
  // Freezing can be written as 1 or as EFFECT_CREATE, so both are tested. An entry that heals,
  // with damage below 0, counts only if it also freezes.
  return hit->iDamage > 0 || hit->iFrozen == EFFECT_CREATE || hit->iFrozen == 1;
}

bool Board::IsPowered(Point p) const {
  const Tile* t = tile(p);
  return t && t->terrain == TERRAIN_BUILDING && t->health > 0 && t->powered;
}

Point Board::GetPawnSpace(int id) const {
  Unit* u = unit(id);
  return u ? u->space : kNoTile;
}

int Board::GetDistanceToPawn(Point p, int team) const {
  int best = no_distance();
  for (const auto& u : units_) {
    if (u->dead || !u->placed() || !team_matches(*u, team)) continue;
    best = std::min(best, p.Manhattan(u->space));
    // Extra spaces are offsets from the unit's own tile, so a large unit is measured from its
    // nearest part.
    for (Point o : u->extra_spaces) best = std::min(best, p.Manhattan(u->space + o));
  }
  return best;
}

int Board::GetDistanceToBuilding(Point p) const {
  // Rings of growing distance, so the search stops at the nearest building
  // (the AI asks this for every tile it weighs).
  if (!IsValid(p)) {
    // The rings below reach only as far as two tiles of the board can be apart, which may fall
    // short from outside it, so here each tile is tried.
    int best = no_distance();
    for (int y = 0; y < size_.y; ++y)
      for (int x = 0; x < size_.x; ++x)
        if (IsBuilding({x, y})) best = std::min(best, p.Manhattan({x, y}));
    return best;
  }
  // The distance between opposite corners: 8 + 8 - 2 = 14 on an 8 by 8 board.
  const int far = size_.x + size_.y - 2;
  for (int d = 0; d <= far; ++d)
    for (int dx = -d; dx <= d; ++dx) {
      // What remains of d after dx is spent on y. For d = 2 and dx = -1, dy is 1 and the tiles one
      // row below and above are asked; at dy = 0 both are the same tile, so it is asked once.
      // Points off the board are simply no building.
      const int dy = d - (dx < 0 ? -dx : dx);
      if (IsBuilding({p.x + dx, p.y + dy}) || (dy != 0 && IsBuilding({p.x + dx, p.y - dy}))) return d;
    }
  return no_distance();
}

void Board::AddEffect(const SkillEffect& effect) {
  // A copy: the hook may go on changing its effect after handing it over.
  core::Ref<SkillEffect> copy = SkillEffect::make();
  // Copied member by member, so whatever is to travel with a queued effect needs its own line
  // here.
  copy->effect = effect.effect;
  copy->q_effect = effect.q_effect;
  copy->piOrigin = effect.piOrigin;
  copy->iOwner = effect.iOwner;
  copy->impact_sound = effect.impact_sound;
  pending_effects_.push_back(std::move(copy));
}

// All refusals come before place, so a failed call leaves the board and the unit as they were and
// returns kNoTile.
Point Board::AddPawn(core::World& w, host::Unit& any, Point p) {
  auto* u = dynamic_cast<Unit*>(&any);
  if (!u) {
    w.log("Board:AddPawn: " + any.describe() + " is not a unit of this host");
    return kNoTile;
  }
  if (!IsValid(p)) {
    w.log("Board:AddPawn: " + p.GetString() + " is off the board");
    return kNoTile;
  }
  Unit* there = unit_at(p);
  // The unit itself may already stand there; another one, a corpse included, keeps the tile taken.
  if (there && there != u) {
    w.log("Board:AddPawn: " + p.GetString() + " is taken by " + there->describe());
    return kNoTile;
  }
  Unit* same_id = unit(u->id);
  // Keeps ids unique among units added this way, as unit() returns only the first match. Dead
  // units still hold theirs.
  if (same_id && same_id != u) {
    w.log("Board:AddPawn: id " + std::to_string(u->id) + " is taken by " + same_id->describe());
    return kNoTile;
  }
  place(core::Ref<Unit>(u), p);
  return p;
}

Point Board::AddPawn(core::World& w, const std::string& type, std::optional<Point> p) {
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  if (!factory) {
    w.log("Board:AddPawn: no PAWN_FACTORY to make \"" + type + "\"");
    return kNoTile;
  }
  // The factory may give no unit; the call then ends with kNoTile and adds no log line of its own.
  core::Ref<host::Unit> u = factory->CreatePawn(w, type);
  if (!u) return kNoTile;
  if (p) return AddPawn(w, *u, *p);
  // The host's choice: a random tile the unit could move onto.
  std::vector<Point> free;
  // Gathers the tiles row by row. The random number is an index into this list, so another scan
  // order would pick another tile for the same number.
  for (int y = 0; y < size_.y; ++y)
    for (int x = 0; x < size_.x; ++x)
      if (!IsBlocked({x, y}, u->GetPathProf())) free.push_back({x, y});
  if (free.empty()) {
    w.log("Board:AddPawn: no free tile for \"" + type + "\"");
    return kNoTile;
  }
  // The list is known not to be empty here, so the draw has at least one tile to choose from. The
  // chosen tile still passes through the checks of the other AddPawn.
  return AddPawn(w, *u, free[static_cast<size_t>(w.host().random_int(static_cast<int>(free.size())))]);
}

}  // namespace host::standin
