// The stand-in host's board: a plain grid of tiles and the units of one
// battle. Rules of the model, which the effect player keeps to later:
// - Terrain, as the content reads it: acid water is water that is acid, and
//   lava is water that IsTerrain(p, TERRAIN_LAVA) tells apart. So GetTerrain
//   gives TERRAIN_WATER for water, acid water and lava alike, and
//   IsTerrain(p, TERRAIN_WATER) holds on all three; IsAcid tells acid water,
//   IsTerrain(p, TERRAIN_LAVA) lava, and IsTerrain(p, TERRAIN_ACID) acid
//   water. SetTerrain with TERRAIN_LAVA lays lava, with TERRAIN_ACID acid
//   water; any other terrain ends the lava (acid stays, a status of the
//   tile). Lava never freezes and never holds a Vek climbing out of a pool;
//   water and acid water freeze to ice.
// - A tile has a terrain kind (TERRAIN_ROAD when nothing else is set), a
//   structure health for buildings and mountains, the statuses fire, smoke,
//   acid and frozen (frozen: the structure on the tile is iced), a reward
//   pod, an item name and the "targeted" mark of an enemy attack.
// - Units live in the board's list from the moment they are placed, dead
//   ones included, so an id keeps finding its unit. A living unit occupies
//   its tile (and its extra spaces); a dead one only when it leaves a
//   corpse. GetPawns lists living placed units only.
// - Blocking, by path profile (off the board everything blocks):
//     PATH_GROUND      units, buildings, mountains, water (acid or lava too), holes
//     PATH_FLYER       units, buildings, mountains
//     PATH_PROJECTILE  units, buildings, mountains
//     PATH_ROADRUNNER  units, buildings, mountains (the path hazards lay
//                      across the board: belts may run over water and holes)
//     PATH_PHASING     units
//   Any other profile blocks as PATH_GROUND.
// - The AI's queries: IsPowered is a standing building (health above 0)
//   whose tile is not switched off; IsDangerousItem is an item whose record
//   has a `Damage` entry that hurts (above 0, DAMAGE_DEATH included) or
//   freezes, so mines are and repair tiles and supply drops are not;
//   GetDistanceToPawn and GetDistanceToBuilding are Manhattan distances to
//   the nearest tile a living unit of the team covers, or the nearest
//   standing building, no_distance() when there is none.
// - A building tile is one on which a building stands: IsBuilding,
//   GetBuildings, IsPowered and GetDistanceToBuilding all leave out
//   destroyed ones (health 0), whose rubble still blocks as a building.
// - Walls stand on the sides of tiles (both tiles of a side carry them) and
//   stop ground units (every profile but PATH_FLYER, PATH_PROJECTILE and
//   PATH_PHASING) from stepping across; pushes across a wall do nothing.
// - Removing a unit (RemovePawn, FlyAway, ClearSpace, evacuation) forgets
//   it: no death, no count, its id finds nothing and its waiting attack is
//   dropped. A unit that left alive stays alive (IsPawnAlive): a Vek that
//   retreats at the end has not been killed.
// - A tile is the end of at most one teleporter; a newer link replaces the
//   older ones of either tile.
// - Paths and reaches step to the four neighbours in the order up, right,
//   down, left (breadth first), so their answers are deterministic. The
//   start tile is never tested for blocking; the other tiles of a path, and
//   every tile of a reach, must not be blocked. A reach leaves out its start.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/world.h"
#include "host/board.h"
#include "host/standin/board_flow.h"
#include "host/standin/unit.h"

namespace host::standin {

struct Tile {
  int terrain = TERRAIN_ROAD;  // never TERRAIN_LAVA or TERRAIN_ACID: see above
  int health = 0;  // of the building or mountain on it
  bool lava = false;  // the water is lava
  bool fire = false;
  bool smoke = false;
  bool acid = false;
  bool frozen = false;
  bool pod = false;
  bool targeted = false;
  bool spawning = false;   // a Vek emerges here at the coming emergence
  bool dangerous = false;  // marked by a mission for the enemy AI to avoid
  bool powered = true;     // of the building on it; a building at 0 health never is
  bool cracked = false;    // breaks into a hole the next time it is damaged
  uint8_t walls = 0;       // bit (1 << dir): a wall on that side
  std::string item;
  std::string icon;        // SetTerrainIcon
};

class Board : public host::Board {
 public:
  explicit Board(Point size = {8, 8});
  ~Board() override;

  // ---- setup and direct access (tests, the effect player) ----
  // The tile, or null off the board. Inline with the bounds test: every
  // query of the board starts here.
  bool on_board(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < size_.x && p.y < size_.y; }
  Tile* tile(Point p) { return on_board(p) ? &tiles_[index(p)] : nullptr; }
  const Tile* tile(Point p) const { return on_board(p) ? &tiles_[index(p)] : nullptr; }
  void set_building(Point p, int health = 1);
  void set_mountain(Point p, int health = 2);
  void set_fire(Point p, bool on = true);
  void set_smoke(Point p, bool on = true);
  void set_acid(Point p, bool on = true);
  void set_frozen(Point p, bool on = true);
  void set_pod(Point p, bool on = true);
  void set_targeted(Point p, bool on = true);
  void set_spawning(Point p, bool on = true);
  void set_dangerous(Point p, bool on = true);
  void set_powered(Point p, bool on = true);
  void set_cracked(Point p, bool on = true);
  void set_zone(const std::string& name, std::vector<Point> tiles) { zones_[name] = std::move(tiles); }
  // Places a unit made elsewhere (no checks: setup may stack units on purpose).
  void place(const core::Ref<Unit>& unit, Point p);
  // The board's units in the order placed, dead ones included.
  const std::vector<core::Ref<Unit>>& units() const { return units_; }
  Unit* unit(int id) const;
  Unit* unit_at(Point p) const;

  // Effects queued by AddEffect, oldest first; the effect player takes them.
  const std::vector<core::Ref<SkillEffect>>& pending_effects() const { return pending_effects_; }
  std::vector<core::Ref<SkillEffect>> take_effects() { return std::exchange(pending_effects_, {}); }

  // ---- host::Board ----
  bool IsValid(Point p) const override;
  bool IsBlocked(Point p, int profile) const override;
  int GetTerrain(Point p) const override;
  void SetTerrain(Point p, int terrain) override;
  bool IsTerrain(Point p, int terrain) const override;
  bool IsBuilding(Point p) const override;
  bool IsPawnSpace(Point p) const override;
  bool IsPod(Point p) const override;
  bool IsFire(Point p) const override;
  bool IsSmoke(Point p) const override;
  bool IsAcid(Point p) const override;
  bool IsFrozen(Point p) const override;
  bool IsTargeted(Point p) const override;
  bool IsItem(Point p) const override;
  std::string GetItem(Point p) const override;
  void SetItem(Point p, const std::string& item) override;
  host::Unit* GetPawn(Point p) const override;
  host::Unit* GetPawn(int id) const override;
  int GetPawnTeam(Point p) const override;
  bool IsPawnTeam(Point p, int team) const override;
  bool IsPawnAlive(int id) const override;
  std::vector<int> GetPawns(int team) const override;
  Point GetSize() const override { return size_; }
  std::vector<Point> GetPath(Point from, Point to, int profile) const override;
  std::vector<Point> GetSimplePath(Point from, Point to) const override;
  std::vector<Point> GetReachable(Point p, int moves, int profile) const override;
  std::vector<Point> GetSimpleReachable(Point p, int size, bool corners) const override;
  std::vector<Point> GetZone(const std::string& name) const override;
  // The tile lies in some zone of the map other than "enemy".
  bool in_zone(Point p) const;
  // The tile nearest `from` (Manhattan distance, ties in scan order x then
  // y) where a unit of the profile may be put: not blocked (the mover's own
  // tile excepted), no pod, no item, no Vek emerging, not closed to
  // spawning, not reserved; kNoTile when there is none.
  Point nearest_free(Point from, int profile, const Unit* mover = nullptr) const;
  // Tiles that the effects now playing will take (a unit placed, a
  // structure raised, a kill): a unit moved aside keeps off them.
  std::set<std::pair<int, int>> reserved;
  bool IsSpawning(Point p) const override;
  bool IsDangerous(Point p) const override;
  bool IsDangerousItem(core::World& w, Point p) const override;
  bool IsPowered(Point p) const override;
  Point GetPawnSpace(int id) const override;
  int GetDistanceToPawn(Point p, int team) const override;
  int GetDistanceToBuilding(Point p) const override;
  // What the two distances give when there is nothing to measure to:
  // farther than any two tiles of the board are apart.
  int no_distance() const { return size_.x + size_.y; }
  void AddEffect(const SkillEffect& effect) override;
  Point AddPawn(core::World& w, host::Unit& unit, Point p) override;
  Point AddPawn(core::World& w, const std::string& type, std::optional<Point> p = std::nullopt) override;

  // ---- the battle's flow (board_flow.cpp; rules in effect_player.h) ----
  Point AddPawnInZone(core::World& w, host::Unit& unit, const std::string& zone) override;
  int SpawnPawn(core::World& w, host::Unit& unit, std::optional<Point> p = std::nullopt) override;
  int SpawnPawnInZone(core::World& w, host::Unit& unit, const std::string& zone) override;
  void BlockSpawn(Point p, int kind) override;
  bool IsEdge(Point p) const override;
  bool IsSafe(Point p) const override;
  // 1 to 5 on a safe tile (IsSafe): 1 and one more for each neighbour free
  // for ground units; -10 elsewhere.
  double GetDeployLocScore(Point p) const override;
  bool IsBusy() const override;
  void MarkSpaceDesc(Point p, const std::string& tooltip, int flag = 0) override;
  void MarkSpaceImage(Point p, const std::string& image, const core::Value& color) override;
  void SetCustomTile(Point p, const std::string& image) override;
  Point AddUniqueBuilding(core::World& w, const std::string& image) override;
  std::vector<Point> GetBuildings() const override;
  void DamageSpace(core::World& w, const SpaceDamageFields& entry) override;
  int GetPawnCount(int team) const override;
  int GetEnemyCount() const override;
  bool IsDamaged(Point p) const override;
  int GetMechDamage() const override;
  int GetInfectedCount() const override;
  void StartPopEvent(core::World& w, const std::string& event) override;

  // ---- what missions, bosses and edition weapons change (board_ops.cpp) ----
  using host::Board::AddPawn;
  Point AddPawn(core::World& w, host::Unit& unit) override;
  void RemovePawn(Point p) override;
  void RemovePawn(int id) override;
  void ClearSpace(Point p) override;
  void SetAcid(Point p, bool on) override;
  void SetSmoke(Point p, bool on) override;
  void SetFrozen(Point p, bool on) override;
  void AddShield(Point p) override;
  void RemoveShield(Point p) override;
  void SetWall(bool on, Point p, int dir) override;
  bool IsWall(Point p, int dir, int profile) const override;
  void AddTeleport(Point a, Point b) override;
  Point GetTeleportPair(Point p) const override;
  int SpawnQueued(core::World& w) override;
  void MarkSpaceSimpleColor(Point p, int color) override;
  std::string GetCustomTile(Point p) const override;
  void SetTerrainIcon(Point p, const std::string& icon) override;
  std::string GetTerrainIcon(Point p) const override;
  void SetCracked(Point p, bool on) override;
  bool IsCracked(Point p) const override;
  bool IsCrackable(Point p) const override;
  void SetWeather(int level, int kind, Point corner, Point size, int turns) override;
  void StopWeather() override;
  std::vector<Point> RandomizeTerrain(core::World& w, int terrain, int count) override;
  void SetDangerous(Point p, bool on = true) override;
  bool IsEnvironmentDanger(Point p) const override;
  bool IsDeadly(core::World& w, const SpaceDamageFields& entry, const host::Unit* attacker) const override;
  void AddAlert(Point p, const std::string& text) override;
  void AddAnimation(Point p, const std::string& name, int flags = 0) override;
  void StartShake(double seconds) override;
  void Crack(core::World& w, int kind) override;
  void Slide(core::World& w, int dir) override;
  void StartMechTravel(core::World& w) override;
  // A wall stands between the neighbours `from` and `to` for the profile.
  bool wall_between(Point from, Point to, int profile) const;
  // The world the board plays in (set by Battle), for deaths that units
  // start themselves (Kill, SetHealth); null for a bare board.
  core::World* world = nullptr;
  // A unit dies now, through the effect player's death rules when the
  // board has a world.
  void kill_unit(Unit& u, bool effects);

  BattleFlow& flow() { return flow_; }
  const BattleFlow& flow() const { return flow_; }
  // A unit that flew away or was removed: the board forgets it, so its id
  // finds nothing.
  void remove_unit(int id);
  // A script's removal: remove_unit, told in the trace when the unit stood alive.
  void take_off(Unit& u);
  // Which spawn block the tile carries (0 for none or off the board).
  int spawn_block(Point p) const;

  friend class Foresight;  // a look-ahead saves the board and puts it back

 private:
  size_t index(Point p) const { return static_cast<size_t>(p.y) * static_cast<size_t>(size_.x) + static_cast<size_t>(p.x); }
  // Breadth-first walk from `from` over unblocked tiles, at most `limit`
  // steps: the tiles reached in the order found (start first), each one's
  // distance and predecessor index (-1 where not reached).
  std::vector<Point> walk(Point from, int profile, int limit, std::vector<int>& dist,
                          std::vector<int>& parent) const;

  Point size_;
  std::vector<Tile> tiles_;
  std::vector<core::Ref<Unit>> units_;
  std::set<int> left_alive_;  // ids of units that left the board alive
  std::map<std::string, std::vector<Point>, std::less<>> zones_;
  std::vector<core::Ref<SkillEffect>> pending_effects_;
  BattleFlow flow_;
};

}  // namespace host::standin
