// The stand-in board's operations of a battle's flow; the rules are told in
// effect_player.h.
#include <algorithm>

#include "host/services.h"
#include "host/standin/board.h"
#include "host/standin/effect_player.h"

namespace host::standin {

namespace {

// A tile a unit may be put on or emerge at: free for its profile, no pod,
// no item; for emergences also not blocked for spawning and not taken by
// another waiting Vek.
bool free_for(const Board& b, Point p, int profile, bool emergence) {
  // IsBlocked decides with the caller's profile, so the same tile can be free for one unit and
  // taken for another. Being on the board is not asked of the caller: a null tile is refused two
  // lines below.
  if (b.IsBlocked(p, profile)) return false;
  const Tile* t = b.tile(p);
  if (!t || t->pod || !t->item.empty()) return false;
  if (!emergence) return true;
  if (b.spawn_block(p) != 0) return false;
  // SpawnPawn queues its unit without adding it to the board's units, so a tile promised to a
  // waiting Vek has to be looked up in this list. Without the scan, two random emergences could be
  // given one tile.
  for (const PendingSpawn& s : b.flow().pending)
    if (s.tile == p) return false;
  return true;
}

// Makes one draw from the host's random numbers and uses it as an index, so the order in which
// callers collect candidates decides which tile a given number means. With no candidates nothing
// is drawn, and the caller logs the failure in its own words.
std::optional<Point> pick(core::World& w, const std::vector<Point>& candidates) {
  if (candidates.empty()) return std::nullopt;
  return candidates[static_cast<size_t>(w.host().random_int(static_cast<int>(candidates.size())))];
}

// The board keeps its own Unit type, while callers pass the general host one. A unit of another
// kind is logged under the name in `op` and gives null, which the callers turn into kNoTile or
// kNoUnit.
Unit* as_standin(core::World& w, host::Unit& any, const char* op) {
  auto* u = dynamic_cast<Unit*>(&any);
  if (!u) w.log(std::string("Board:") + op + ": " + any.describe() + " is not a unit of this host");
  return u;
}

}  // namespace

int Board::spawn_block(Point p) const {
  if (!IsValid(p)) return 0;
  size_t i = index(p);
  // The per-tile lists are sized by fit() when something first writes to them. Until then the list
  // is empty, and a tile beyond its end reads as not blocked.
  return i < flow_.spawn_block.size() ? flow_.spawn_block[i] : 0;
}

// Works in two passes, because erasing from units_ inside the first loop would upset its
// iteration. A unit that leaves without having died is noted in left_alive_, and its board pointer
// is cleared since others may still hold a reference to it.
void Board::remove_unit(int id) {
  for (const auto& u : units_) {
    if (u->id != id) continue;
    if (!u->dead) left_alive_.insert(id);
    if (u->board == this) u->board = nullptr;
  }
  std::erase_if(units_, [&](const core::Ref<Unit>& u) { return u->id == id; });
  // What is stored under the unit's id goes with it, so a later unit with the same id does not
  // inherit an attack or a web. Webs are keyed by the held unit, not by the holder.
  flow_.queued.erase(id);
  if (auto web = flow_.webs.find(id); web != flow_.webs.end()) flow_.webs.erase(web);
}

Point Board::AddPawn(core::World& w, host::Unit& any) {
  Unit* u = as_standin(w, any, "AddPawn");
  if (!u) return kNoTile;
  // Comparing the pointers makes sure it is this very object that the board holds, not another
  // unit with the same id.
  if (u->placed() && unit(u->id) == u) {
    w.log("Board:AddPawn: " + u->describe() + " is already on the board");
    return kNoTile;
  }
  std::vector<Point> candidates;
  for (int y = 0; y < size_.y; ++y)
    for (int x = 0; x < size_.x; ++x)
      if (free_for(*this, {x, y}, u->GetPathProf(), false)) candidates.push_back({x, y});
  std::optional<Point> p = pick(w, candidates);
  if (!p) {
    w.log("Board:AddPawn: no free tile for " + u->type);
    return kNoTile;
  }
  return AddPawn(w, *u, *p);
}

// Works like AddPawn without a tile, but draws from the zone's tiles. An unknown, empty or full
// zone ends in the same log line and kNoTile; the overload that takes a tile does the placing.
Point Board::AddPawnInZone(core::World& w, host::Unit& unit, const std::string& zone) {
  std::vector<Point> candidates;
  for (Point p : GetZone(zone))
    if (IsValid(p) && free_for(*this, p, unit.GetPathProf(), false)) candidates.push_back(p);
  std::optional<Point> p = pick(w, candidates);
  if (!p) {
    w.log("Board:AddPawn: no free tile in zone \"" + zone + "\"");
    return kNoTile;
  }
  return AddPawn(w, unit, *p);
}

// Reserves a tile and queues the unit; it joins the board later, at the emergence. A given tile
// has to be on the board and not blocked for spawning, while a random one must also pass free_for.
// The id is returned at once, although the unit is still waiting.
int Board::SpawnPawn(core::World& w, host::Unit& any, std::optional<Point> p) {
  Unit* u = as_standin(w, any, "SpawnPawn");
  if (!u) return kNoUnit;
  flow_.fit(tiles_.size());
  Point at;
  if (p) {
    if (!IsValid(*p)) {
      w.log("Board:SpawnPawn: " + p->GetString() + " is off the board");
      return kNoUnit;
    }
    if (spawn_block(*p) != 0) {
      w.log("Board:SpawnPawn: no Vek may emerge at " + p->GetString());
      return kNoUnit;
    }
    at = *p;
  } else {
    // Tiles are judged for PATH_GROUND whatever the unit's own profile is, so a flyer gets the
    // same choice of tiles as a walker.
    std::vector<Point> candidates;
    for (int y = 0; y < size_.y; ++y)
      for (int x = 0; x < size_.x; ++x)
        if (free_for(*this, {x, y}, PATH_GROUND, true)) candidates.push_back({x, y});
    std::optional<Point> chosen = pick(w, candidates);
    if (!chosen) {
      w.log("Board:SpawnPawn: no tile left for " + u->type + " to emerge");
      return kNoUnit;
    }
    at = *chosen;
  }
  // Whether it climbs out of a pool is settled by the terrain at this moment and kept with the
  // entry. Lava is excluded separately because a water tile can be lava too. The Ref keeps the
  // unit alive while it waits.
  flow_.pending.push_back({core::Ref<Unit>(u), at, IsTerrain(at, TERRAIN_WATER) && !IsTerrain(at, TERRAIN_LAVA)});
  set_spawning(at, true);
  flow_.trace.push_back(who(*u) + " will emerge at " + at.GetString());
  return u->id;
}

int Board::SpawnPawnInZone(core::World& w, host::Unit& any, const std::string& zone) {
  flow_.fit(tiles_.size());
  std::vector<Point> candidates;
  for (Point p : GetZone(zone))
    if (IsValid(p) && free_for(*this, p, PATH_GROUND, true)) candidates.push_back(p);
  // The full free_for test is done here, because SpawnPawn asks less of a tile it is given.
  std::optional<Point> p = pick(w, candidates);
  if (!p) {
    w.log("Board:SpawnPawn: no tile left in zone \"" + zone + "\"");
    return kNoUnit;
  }
  return SpawnPawn(w, any, p);
}

void Board::BlockSpawn(Point p, int kind) {
  if (!IsValid(p)) return;
  flow_.fit(tiles_.size());
  // The reference is taken after fit(), which may move the list. Kind 0 clears a permanent block
  // as well; BLOCKED_TEMP on a BLOCKED_PERM tile changes nothing, and BLOCKED_PERM on a temporary
  // one replaces it.
  int& block = flow_.spawn_block[index(p)];
  // A block for the rest of the battle outlasts a temporary one.
  if (kind == 0 || kind == BLOCKED_PERM || block != BLOCKED_PERM) block = kind;
}

bool Board::IsEdge(Point p) const {
  return IsValid(p) && (p.x == 0 || p.y == 0 || p.x == size_.x - 1 || p.y == size_.y - 1);
}

// Asks more than being free to stand on: a tile that is burning, targeted or about to have a Vek
// emerge is refused too. IsValid comes first, so the tile pointer can be used without a null test.
bool Board::IsSafe(Point p) const {
  if (!IsValid(p) || IsBlocked(p, PATH_GROUND)) return false;
  const Tile* t = tile(p);
  if (t->fire || t->pod || !t->item.empty() || t->targeted || t->spawning) return false;
  auto mark = flow_.marks.find({p.x, p.y});
  return mark == flow_.marks.end() || mark->second.flag != EFFECT_DEADLY;
}

// Scores run from 1 to 5, with -10 for an unsafe tile, so an unsafe tile ranks below the most
// enclosed safe one. A safe corner with both neighbours free gets 1 + 2 = 3.
double Board::GetDeployLocScore(Point p) const {
  if (!IsSafe(p)) return -10;
  // A safe tile rates 1, and 1 more for each neighbour a ground unit could
  // step onto, so open ground is the better place.
  double score = 1;
  for (Point step : {VEC_UP, VEC_RIGHT, VEC_DOWN, VEC_LEFT})
    if (IsValid(p + step) && !IsBlocked(p + step, PATH_GROUND)) score += 1;
  return score;
}

// `playing` is a counter because scripts can start an effect inside another; the board is busy
// until the outermost one has ended and no effect is left waiting.
bool Board::IsBusy() const { return flow_.playing > 0 || !pending_effects_.empty(); }

void Board::MarkSpaceDesc(Point p, const std::string& tooltip, int flag) {
  if (!IsValid(p)) return;
  // Creates the mark if the tile has none. Just the text and flag are replaced, so an image or
  // simple colour set on the tile earlier in the update stays.
  TileMark& m = flow_.marks[{p.x, p.y}];
  m.tooltip = tooltip;
  m.flag = flag;
}

void Board::MarkSpaceImage(Point p, const std::string& image, const core::Value& color) {
  if (!IsValid(p)) return;
  TileMark& m = flow_.marks[{p.x, p.y}];
  m.image = image;
  // TileMark holds the colour as text, so an object is stored by its description and other values
  // by their printed form.
  m.color = color.is_object() ? color.object()->describe() : color.to_string();
}

void Board::SetCustomTile(Point p, const std::string& image) {
  if (!IsValid(p)) return;
  flow_.fit(tiles_.size());
  flow_.custom_tile[index(p)] = image;
}

Point Board::AddUniqueBuilding(core::World& w, const std::string& image) {
  flow_.fit(tiles_.size());
  // The host's choice: an inner tile of open ground with nothing on it,
  // outside the map's zones while one is left, since missions place their
  // own units into those.
  std::vector<Point> candidates, outside;
  // The loops leave out the outermost ring: an 8 by 8 board offers at most 6 by 6 = 36 tiles, and
  // one less than 3 wide or high offers none.
  for (int y = 1; y < size_.y - 1; ++y)
    for (int x = 1; x < size_.x - 1; ++x) {
      Point p{x, y};
      const Tile* t = tile(p);
      bool open = t->terrain == TERRAIN_ROAD || t->terrain == TERRAIN_GROUND || t->terrain == TERRAIN_SAND ||
                  t->terrain == TERRAIN_FOREST;
      // Asking as for an emergence also spares tiles that are blocked for spawning or promised to
      // a waiting Vek, who would otherwise come up under the building.
      if (!open || !free_for(*this, p, PATH_GROUND, true)) continue;
      candidates.push_back(p);
      if (!in_zone(p)) outside.push_back(p);
    }
  std::optional<Point> p = pick(w, outside.empty() ? candidates : outside);
  if (!p) {
    w.log("Board:AddUniqueBuilding: no tile for \"" + image + "\"");
    return kNoTile;
  }
  set_building(*p, 1);
  flow_.custom_tile[index(*p)] = image;
  return *p;
}

std::vector<Point> Board::GetBuildings() const {
  std::vector<Point> out;
  // Lists column by column, x outermost, unlike the row order of AddPawn. A building with no
  // health left is omitted.
  for (int x = 0; x < size_.x; ++x)
    for (int y = 0; y < size_.y; ++y) {
      const Tile* t = tile({x, y});
      if (t->terrain == TERRAIN_BUILDING && t->health > 0) out.push_back({x, y});
    }
  return out;
}

// The player is a temporary: what must last between effects is kept in the board and its flow
// state.
void Board::DamageSpace(core::World& w, const SpaceDamageFields& entry) { EffectPlayer(w, *this).apply(entry); }

int Board::GetPawnCount(int team) const { return static_cast<int>(GetPawns(team).size()); }

int Board::GetEnemyCount() const { return GetPawnCount(TEAM_ENEMY); }

bool Board::IsDamaged(Point p) const {
  if (!IsValid(p)) return false;
  size_t i = index(p);
  return i < flow_.damaged.size() && flow_.damaged[i];
}

int Board::GetMechDamage() const { return flow_.mech_damage; }

int Board::GetInfectedCount() const {
  int n = 0;
  // units_ may also hold dead units and ones without a tile, so both are filtered out before
  // counting.
  for (const auto& u : units_)
    if (!u->dead && u->placed() && u->infected) ++n;
  return n;
}

void Board::StartPopEvent(core::World&, const std::string& event) {
  flow_.pop_events.push_back(event);
  flow_.trace.push_back("pop event " + event);
}

}  // namespace host::standin
