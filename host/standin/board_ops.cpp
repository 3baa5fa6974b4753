// The stand-in board's operations that missions, bosses and edition weapons
// call; the rules are told in board.h and effect_player.h.
#include <algorithm>

#include "host/services.h"
#include "host/standin/board.h"
#include "host/standin/effect_player.h"
#include "host/standin/play/outcome.h"

namespace host::standin {

namespace {

// Indexed directly by direction, so the order must match DIR_UP to DIR_LEFT as 0 to 3.
constexpr const char* kDirNames[4] = {"up", "right", "down", "left"};

bool is_open_ground(int terrain) {
  return terrain == TERRAIN_ROAD || terrain == TERRAIN_GROUND || terrain == TERRAIN_FOREST ||
         terrain == TERRAIN_SAND;
}

// Walls stop what walks on the ground; flyers, shots and phasing pass.
bool walls_stop(int profile) {
  return profile != PATH_FLYER && profile != PATH_PROJECTILE && profile != PATH_PHASING;
}

// Expects 0 to 3: left, 3, gives 5 % 4 = 1, which is right.
int opposite(int dir) { return (dir + 2) % 4; }

}  // namespace

// Units are shared by reference and can outlive the board, so their pointer back to it is cleared.
// The comparison spares a unit that meanwhile belongs to another board.
Board::~Board() {
  for (const auto& u : units_)
    if (u->board == this) u->board = nullptr;
}

// Sets the flag on whatever terrain is there; SetCracked is the variant that first asks whether
// the tile can crack.
void Board::set_cracked(Point p, bool on) {
  if (Tile* t = tile(p)) t->cracked = on;
}

// With a world at hand the death is played by EffectPlayer, with what follows from it; without one
// the unit is just marked dead with 0 health. A unit already dead is left alone, so its death is
// not played twice.
void Board::kill_unit(Unit& u, bool) {
  if (u.dead) return;
  if (world) {
    EffectPlayer(*world, *this).die(u);
    return;
  }
  u.dead = true;
  u.health = 0;
}

// The trace line needs the unit's name and tile, and remove_unit drops the board's reference,
// which may be the last one. So it is written first, and `u` must not be used afterwards. Dead or
// unplaced units go without a line.
void Board::take_off(Unit& u) {
  // Told at once, so a log that places another unit on its tile has it gone first.
  if (!u.dead && u.placed())
    flow_.trace.push_back(who(u) + " leaves the board from " + u.space.GetString());
  remove_unit(u.id);
}

void Board::RemovePawn(Point p) {
  if (Unit* u = unit_at(p)) take_off(*u);
}

void Board::RemovePawn(int id) {
  if (Unit* u = unit(id)) take_off(*u);
}

// Units are taken off one after another until unit_at finds none; the loop ends because take_off
// erases each from the list. Buildings and mountains become road, while other terrain stays. Smoke
// and A.C.I.D. are not touched.
void Board::ClearSpace(Point p) {
  Tile* t = tile(p);
  if (!t) return;
  while (Unit* u = unit_at(p)) take_off(*u);
  if (t->terrain == TERRAIN_BUILDING || t->terrain == TERRAIN_MOUNTAIN) SetTerrain(p, TERRAIN_ROAD);
  t->item.clear();
  t->pod = false;
  t->fire = false;
  t->frozen = false;
  t->cracked = false;
  flow_.fit(tiles_.size());
  flow_.shielded[index(p)] = 0;
}

void Board::SetAcid(Point p, bool on) {
  Tile* t = tile(p);
  if (!t) return;
  Unit* u = unit_at(p);
  // A dead unit counts as no unit, so the change is told for the tile and the wreck gets no coat.
  if (u && u->dead) u = nullptr;
  // A pool, or water turned acid, is told as smoke is; under a unit the
  // unit's coat is what is told, and a structure's tile holds no pool.
  const bool structure = t->terrain == TERRAIN_BUILDING || t->terrain == TERRAIN_MOUNTAIN;
  if (t->acid != on && !u && !structure)
    flow_.trace.push_back(on ? "A.C.I.D. covers " + p.GetString() : "the A.C.I.D. at " + p.GetString() + " clears");
  // The tile takes the new state even under a unit. It is assigned after the comparison above,
  // which needs the old value to tell a change from a repeat.
  t->acid = on;
  if (u) u->SetAcid(on);
}

void Board::SetSmoke(Point p, bool on) {
  Tile* t = tile(p);
  if (!t) return;
  // Told once per change, so a log shows why an attack is dropped in smoke.
  if (t->smoke != on) flow_.trace.push_back(on ? "smoke covers " + p.GetString() : "the smoke at " + p.GetString() + " clears");
  t->smoke = on;
}

// One thing at most is affected, in this order: a living unit, else a structure, else water. So
// freezing a unit that stands in water leaves the water liquid. Turning it off does not melt ice,
// since the last case needs `on`.
void Board::SetFrozen(Point p, bool on) {
  Tile* t = tile(p);
  if (!t) return;
  if (Unit* u = unit_at(p); u && !u->dead) {
    u->SetFrozen(on);
  } else if (t->terrain == TERRAIN_BUILDING || t->terrain == TERRAIN_MOUNTAIN) {
    // The flag changes for a destroyed structure too, but without a line in the trace.
    if (t->frozen != on && t->health > 0)
      flow_.trace.push_back(std::string(t->terrain == TERRAIN_BUILDING ? "the building at " : "the mountain at ") +
                            p.GetString() + (on ? " is frozen" : " thaws"));
    t->frozen = on;
  } else if (on && t->terrain == TERRAIN_WATER && !t->lava) {
    SetTerrain(p, TERRAIN_ICE);
    flow_.trace.push_back("the water at " + p.GetString() + " freezes");
  }
}

// A living unit takes the shield ahead of the tile. Otherwise it goes to a building with health
// left; mountains and empty ground get nothing. Shielding a shielded building again adds no trace
// line.
void Board::AddShield(Point p) {
  Tile* t = tile(p);
  if (!t) return;
  if (Unit* u = unit_at(p); u && !u->dead) {
    u->SetShield(true);
  } else if (t->terrain == TERRAIN_BUILDING && t->health > 0) {
    flow_.fit(tiles_.size());
    if (!flow_.shielded[index(p)]) flow_.trace.push_back("the building at " + p.GetString() + " is shielded");
    flow_.shielded[index(p)] = 1;
  }
}

// Unlike AddShield this clears both the unit's shield and the tile's. The tile's flag goes even
// where no building stands, so it cannot pass to one built there later; the line is told just for
// a building.
void Board::RemoveShield(Point p) {
  if (!tile(p)) return;
  if (Unit* u = unit_at(p); u && !u->dead) u->SetShield(false);
  flow_.fit(tiles_.size());
  if (flow_.shielded[index(p)] && IsBuilding(p)) flow_.trace.push_back("the building at " + p.GetString() + " loses its shield");
  flow_.shielded[index(p)] = 0;
}

// A wall is stored twice, as one bit on the tile and the opposite bit on its neighbour, so it can
// be asked from either side. Direction 1 sets bit 1 (value 2) here and bit 3 (value 8) next door.
// At the board's edge there is no neighbour and just the near side is kept.
void Board::SetWall(bool on, Point p, int dir) {
  if (!IsValid(p)) return;
  if (dir == DIR_ANY) {
    for (int d = DIR_UP; d <= DIR_LEFT; ++d) SetWall(on, p, d);
    return;
  }
  if (dir < DIR_UP || dir > DIR_LEFT) return;
  auto side = [&](Point q, int d) {
    if (Tile* t = tile(q)) t->walls = static_cast<uint8_t>(on ? t->walls | (1u << d) : t->walls & ~(1u << d));
  };
  side(p, dir);
  side(p + direction_vector(dir), opposite(dir));
}

// With DIR_ANY it tells whether the tile has a wall on one or more sides. The range test keeps
// other directions from becoming a bad shift.
bool Board::IsWall(Point p, int dir, int profile) const {
  const Tile* t = tile(p);
  if (!t || !walls_stop(profile)) return false;
  if (dir == DIR_ANY) return t->walls != 0;
  return dir >= DIR_UP && dir <= DIR_LEFT && (t->walls & (1u << dir));
}

// Judges a single step. Tiles two apart give false even with a wall between them, so a longer path
// has to be asked step by step. One lookup is enough because SetWall marks both sides.
bool Board::wall_between(Point from, Point to, int profile) const {
  int dir = GetDirection(to - from);
  if (dir > DIR_LEFT || from.Manhattan(to) != 1) return false;
  return IsWall(from, dir, profile);
}

void Board::AddTeleport(Point a, Point b) {
  // Linking a tile to itself or to one off the board is ignored, leaving older links as they are.
  if (!IsValid(a) || !IsValid(b) || a == b) return;
  // A tile is the end of one teleporter at most: the newer link wins.
  std::erase_if(flow_.teleports, [&](const std::pair<Point, Point>& l) {
    return l.first == a || l.second == a || l.first == b || l.second == b;
  });
  // If A and B are linked and B is then linked to C, the A-B link is gone by now and A has no
  // partner until it is linked again.
  flow_.teleports.emplace_back(a, b);
}

// Links work both ways, so either end gives the other; kNoTile means the tile has no pad.
Point Board::GetTeleportPair(Point p) const {
  for (const auto& [a, b] : flow_.teleports) {
    if (a == p) return b;
    if (b == p) return a;
  }
  return kNoTile;
}

int Board::SpawnQueued(core::World& w) { return EffectPlayer(w, *this).emerge(); }

void Board::MarkSpaceSimpleColor(Point p, int color) {
  if (!IsValid(p)) return;
  flow_.marks[{p.x, p.y}].simple_color = color;
}

std::string Board::GetCustomTile(Point p) const {
  if (!IsValid(p)) return {};
  size_t i = index(p);
  // The list stays empty until something sizes it, so a tile beyond its end reads as having no
  // image of its own.
  return i < flow_.custom_tile.size() ? flow_.custom_tile[i] : std::string();
}

void Board::SetTerrainIcon(Point p, const std::string& icon) {
  if (Tile* t = tile(p)) t->icon = icon;
}

std::string Board::GetTerrainIcon(Point p) const {
  const Tile* t = tile(p);
  return t ? t->icon : std::string();
}

void Board::SetCracked(Point p, bool on) {
  Tile* t = tile(p);
  if (!t) return;
  // The terrain is asked for new cracks alone. Removing one works on other terrain too, so a mark
  // left from before a terrain change can be cleared.
  if (on && !IsCrackable(p)) return;
  t->cracked = on;
}

bool Board::IsCracked(Point p) const {
  const Tile* t = tile(p);
  return t && t->cracked;
}

// Ice can crack as well as open ground, though RandomizeTerrain, which shares is_open_ground,
// leaves ice alone.
bool Board::IsCrackable(Point p) const {
  const Tile* t = tile(p);
  return t && (is_open_ground(t->terrain) || t->terrain == TERRAIN_ICE);
}

void Board::SetWeather(int level, int kind, Point corner, Point size, int turns) {
  if (level <= 0) {
    StopWeather();
    return;
  }
  // `was` is a reference to the stored weather, not a copy, so the comparison must be finished
  // before the new values are assigned below.
  const Weather& was = flow_.weather;
  // A mission may set the same weather on every update; only a change is news.
  const bool same = was.level == level && was.kind == kind && was.corner == corner && was.size == size &&
                    was.turns == turns;
  flow_.weather = {level, kind, corner, size, turns};
  if (!same)
    flow_.trace.push_back("weather " + std::to_string(kind) + " at level " + std::to_string(level) + " from " +
                          corner.GetString() + " over " + size.GetString());
}

// Resetting to a default Weather puts the level at 0, so a second call adds no line. SetWeather
// comes here for a level of 0 or less.
void Board::StopWeather() {
  if (flow_.weather.level > 0) flow_.trace.push_back("the weather stops");
  flow_.weather = {};
}

// Draws tiles without repeats and returns those changed, in the order drawn. The result can be
// shorter than asked: a count of 5 with 3 fitting tiles changes 3, and a count of 0 or less
// changes none and draws no number.
std::vector<Point> Board::RandomizeTerrain(core::World& w, int terrain, int count) {
  std::vector<Point> open;
  for (int x = 0; x < size_.x; ++x)
    for (int y = 0; y < size_.y; ++y) {
      const Tile& t = tiles_[index({x, y})];
      // Tiles that already have the wanted terrain are left out, so each tile returned is a real
      // change.
      if (is_open_ground(t.terrain) && t.terrain != terrain && !t.pod && t.item.empty() && !unit_at({x, y}))
        open.push_back({x, y});
    }
  std::vector<Point> changed;
  while (count-- > 0 && !open.empty()) {
    size_t i = static_cast<size_t>(w.host().random_int(static_cast<int>(open.size())));
    SetTerrain(open[i], terrain);
    changed.push_back(open[i]);
    // Taking the tile out of the list is what prevents a second draw of it, and it also ends the
    // loop when the tiles run out.
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return changed;
}

void Board::SetDangerous(Point p, bool on) { set_dangerous(p, on); }

// A mark counts as danger by its image or by the EFFECT_DEADLY flag. A tooltip with flag 0 or a
// simple colour alone does not.
bool Board::IsEnvironmentDanger(Point p) const {
  if (!IsValid(p)) return false;
  auto it = flow_.marks.find({p.x, p.y});
  return it != flow_.marks.end() && (!it->second.image.empty() || it->second.flag == EFFECT_DEADLY);
}

// Answers from the board as it stands, without playing the entry. The unit passed in has no
// influence on the result.
bool Board::IsDeadly(core::World& w, const SpaceDamageFields& entry, const host::Unit*) const {
  return entry_kills(w, *this, entry);
}

void Board::AddAlert(Point p, const std::string& text) {
  flow_.trace.push_back("alert " + text + " at " + p.GetString());
}

void Board::AddAnimation(Point p, const std::string& name, int flags) {
  flow_.trace.push_back("animation " + name + " at " + p.GetString() +
                        (flags & ANIM_REVERSE ? " (backwards)" : ""));
}

void Board::StartShake(double seconds) {
  flow_.trace.push_back("the board shakes for " + core::Value(seconds).to_string() + " s");
}

void Board::Crack(core::World& w, int kind) {
  // Checked before a tile is drawn, so an unknown kind uses up no random number.
  if (kind != CRACK_TENTACLE && kind != CRACK_LAVA) {
    w.log("Board:Crack: unknown cracking event " + std::to_string(kind));
    return;
  }
  std::vector<Point> candidates;
  for (int x = 0; x < size_.x; ++x)
    for (int y = 0; y < size_.y; ++y)
      if (IsCrackable({x, y}) && !tiles_[index({x, y})].cracked) candidates.push_back({x, y});
  if (candidates.empty()) return;
  // The event is put as an ordinary damage entry with just a place and one effect, lava or a
  // crack, so it follows the same rules as other entries applied by EffectPlayer.
  SpaceDamageFields at;
  at.loc = candidates[static_cast<size_t>(w.host().random_int(static_cast<int>(candidates.size())))];
  if (kind == CRACK_LAVA)
    at.iTerrain = TERRAIN_LAVA;
  else
    at.iCrack = EFFECT_CREATE;
  // Told before the entry is applied, so the trace names the cause ahead of what it does to the
  // tile.
  flow_.trace.push_back(std::string(kind == CRACK_LAVA ? "lava breaks through" : "the ground cracks") + " at " +
                        at.loc.GetString());
  EffectPlayer(w, *this).apply(at);
}

// Records the direction and tells it; no tile or unit is moved here. The value is stored as given,
// and the range test just protects the lookup of the name.
void Board::Slide(core::World&, int dir) {
  flow_.slide_dir = dir;
  flow_.trace.push_back(std::string("the board slides ") +
                        (dir >= DIR_UP && dir <= DIR_LEFT ? kDirNames[dir] : "nowhere"));
}

// Sets a flag for others to read; the mechs themselves stay in the board's list of units.
void Board::StartMechTravel(core::World&) {
  flow_.mech_travel = true;
  flow_.trace.push_back("the mechs leave the battle");
}

}  // namespace host::standin
