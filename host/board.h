// The battle board as the rules layer sees it: tiles addressed by Point (x the
// column, y the row, from 0), the units on them, and the effects the rules
// hand to the host. Queries read the board at the moment of the call and
// accept off-board tiles: `IsBlocked` is true for them, the other tile tests
// false, `GetTerrain` gives kNoTerrain.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "host/constants.h"
#include "host/point.h"
#include "host/skill_effect.h"
#include "host/unit.h"

namespace host {

class MethodTable;

// GetTerrain of an off-board tile. AddPawn reports kNoTile (constants.h)
// when it placed nothing.
constexpr int kNoTerrain = -1;

class Board : public core::Object {
 public:
  static constexpr const char* kClassName = "Board";
  std::string_view class_name() const override { return kClassName; }

  virtual bool IsValid(Point tile) const = 0;
  // Whether a unit moving or a shot travelling with that path profile
  // (PATH_GROUND, PATH_FLYER, PATH_PROJECTILE, PATH_PHASING) cannot enter.
  virtual bool IsBlocked(Point tile, int profile) const = 0;

  virtual int GetTerrain(Point tile) const = 0;
  virtual void SetTerrain(Point tile, int terrain) = 0;
  virtual bool IsTerrain(Point tile, int terrain) const = 0;
  virtual bool IsBuilding(Point tile) const = 0;
  // A unit (living, or a corpse that stays) stands on the tile.
  virtual bool IsPawnSpace(Point tile) const = 0;
  virtual bool IsPod(Point tile) const = 0;
  virtual bool IsFire(Point tile) const = 0;
  virtual bool IsSmoke(Point tile) const = 0;
  virtual bool IsAcid(Point tile) const = 0;
  // What stands there (unit or structure) is frozen.
  virtual bool IsFrozen(Point tile) const = 0;
  // An enemy attack is aimed at the tile.
  virtual bool IsTargeted(Point tile) const = 0;
  virtual bool IsItem(Point tile) const = 0;
  // The item's name, empty when none.
  virtual std::string GetItem(Point tile) const = 0;
  virtual void SetItem(Point tile, const std::string& item) = 0;

  // The unit on the tile, or null.
  virtual Unit* GetPawn(Point tile) const = 0;
  // The unit with that id, dead ones included; null for -1 and unknown ids.
  virtual Unit* GetPawn(int id) const = 0;
  // The team of the unit on the tile; TEAM_NONE when empty or off the board.
  virtual int GetPawnTeam(Point tile) const = 0;
  // A unit on the tile matches the team or filter (TEAM_MECH, TEAM_ANY, ...).
  virtual bool IsPawnTeam(Point tile, int team) const = 0;
  virtual bool IsPawnAlive(int id) const = 0;
  // Ids of the living units on the board that match the team or filter.
  virtual std::vector<int> GetPawns(int team) const = 0;

  // Columns and rows.
  virtual Point GetSize() const = 0;
  // Adjacent steps from `from` to `to`, both in, by a shortest way the
  // profile allows; empty when there is none.
  virtual std::vector<Point> GetPath(Point from, Point to, int profile) const = 0;
  // The straight run of tiles from `from` to `to`, both in.
  virtual std::vector<Point> GetSimplePath(Point from, Point to) const = 0;
  // Tiles a unit with that profile can end on within `moves` steps.
  virtual std::vector<Point> GetReachable(Point tile, int moves, int profile) const = 0;
  // Tiles on the four straight lines from the tile, up to `size` each
  // (INT_MAX: to the edge).
  virtual std::vector<Point> GetSimpleReachable(Point tile, int size, bool corners) const = 0;
  // A map's named tiles, maybe none.
  virtual std::vector<Point> GetZone(const std::string& name) const = 0;

  // What the enemy AI and the skills ask of a tile.
  // A Vek is about to emerge on the tile.
  virtual bool IsSpawning(Point tile) const = 0;
  // A mission has marked the tile for the enemy AI to avoid.
  virtual bool IsDangerous(Point tile) const = 0;
  // The item on the tile harms the unit that comes onto it (a mine). Item
  // records live in the world, hence the parameter.
  virtual bool IsDangerousItem(core::World& w, Point tile) const = 0;
  // A building stands on the tile and feeds the grid.
  virtual bool IsPowered(Point tile) const = 0;
  // The tile of the unit with that id; kNoTile for -1, unknown or unplaced.
  virtual Point GetPawnSpace(int id) const = 0;
  // How far the tile is from the nearest living unit of the team (or
  // filter), and from the nearest building. The measure is the host's.
  virtual int GetDistanceToPawn(Point tile, int team) const = 0;
  virtual int GetDistanceToBuilding(Point tile) const = 0;

  // Queues a copy of the effect, which the host plays after the hook returns.
  virtual void AddEffect(const SkillEffect& effect) = 0;
  // Places a unit now; gives the tile, or kNoTile when nothing was placed.
  virtual Point AddPawn(core::World& w, Unit& unit, Point tile) = 0;
  // Places a new unit of that pawn type, on `tile` or on one the host chooses.
  virtual Point AddPawn(core::World& w, const std::string& type, std::optional<Point> tile = std::nullopt) = 0;

  // ---- the battle's flow: emergence, marks, structures, effects at once ----
  // Places a unit now on a tile of the named map zone; kNoTile when none fits.
  virtual Point AddPawnInZone(core::World& w, Unit& unit, const std::string& zone) = 0;
  // The unit emerges with the next emergence of Vek, on the tile, on a tile
  // of the named zone, or (neither) on one the host picks; gives its id, or
  // kNoUnit when it cannot emerge.
  virtual int SpawnPawn(core::World& w, Unit& unit, std::optional<Point> tile = std::nullopt) = 0;
  virtual int SpawnPawnInZone(core::World& w, Unit& unit, const std::string& zone) = 0;
  // BLOCKED_TEMP: no Vek emerges there at the coming emergence; BLOCKED_PERM:
  // for the rest of the battle; 0 lifts the block.
  virtual void BlockSpawn(Point tile, int kind) = 0;
  // The board's outer ring.
  virtual bool IsEdge(Point tile) const = 0;
  // A unit may be dropped there (the host's judgement of danger).
  virtual bool IsSafe(Point tile) const = 0;
  // How good a place the tile is to put a unit on; below 0 when it is a bad
  // place (the enemy AI's throws and egg layers read it).
  virtual double GetDeployLocScore(Point tile) const = 0;
  // Effects handed over are still playing or waiting to play.
  virtual bool IsBusy() const = 0;
  // Tile marks and tooltips last one update.
  virtual void MarkSpaceDesc(Point tile, const std::string& tooltip, int flag = 0) = 0;
  virtual void MarkSpaceImage(Point tile, const std::string& image, const core::Value& color) = 0;
  // The tile's floor image; the empty name restores its own.
  virtual void SetCustomTile(Point tile, const std::string& image) = 0;
  // A unique building with that image on a tile the host picks; kNoTile when none.
  virtual Point AddUniqueBuilding(core::World& w, const std::string& image) = 0;
  // Tiles of standing buildings.
  virtual std::vector<Point> GetBuildings() const = 0;
  // Applies one entry now, outside any effect.
  virtual void DamageSpace(core::World& w, const SpaceDamageFields& entry) = 0;
  // Living units that match the team or filter.
  virtual int GetPawnCount(int team) const = 0;
  virtual int GetEnemyCount() const = 0;
  // The structure on the tile has taken damage in this battle.
  virtual bool IsDamaged(Point tile) const = 0;
  // Health the squad's mechs have lost in this battle.
  virtual int GetMechDamage() const = 0;
  // Living units still infected.
  virtual int GetInfectedCount() const = 0;
  // Starts the named pop event (lines the host shows over the board).
  virtual void StartPopEvent(core::World& w, const std::string& event) = 0;

  // ---- what missions, bosses and edition weapons change ----
  // Places the unit now on a tile the host picks; kNoTile when none is free.
  virtual Point AddPawn(core::World& w, Unit& unit) = 0;
  // Takes the unit off the board without a death: no death effect, no
  // count, and its id finds nothing after (as after flying away).
  virtual void RemovePawn(Point tile) = 0;
  virtual void RemovePawn(int id) = 0;
  // Empties the tile for a new unit or structure: units go (as RemovePawn),
  // a building or mountain becomes road; item, pod, fire, ice, crack and a
  // building's shield go. Liquids, holes, acid, smoke and walls stay.
  virtual void ClearSpace(Point tile) = 0;
  // Statuses of a tile; a living unit standing there takes them too.
  virtual void SetAcid(Point tile, bool on) = 0;
  virtual void SetSmoke(Point tile, bool on) = 0;
  // What stands there freezes or thaws: the unit, else the building or
  // mountain; water freezes to ice (thawing leaves the ice).
  virtual void SetFrozen(Point tile, bool on) = 0;
  // The shield of what stands there: the unit, else a standing building.
  virtual void AddShield(Point tile) = 0;
  virtual void RemoveShield(Point tile) = 0;
  // A wall on one side of the tile (and the same side of its neighbour);
  // walls stop ground units (PATH_GROUND, PATH_ROADRUNNER) from crossing.
  virtual void SetWall(bool on, Point tile, int dir) = 0;
  // The side `dir` (DIR_ANY: some side) has a wall for that profile.
  virtual bool IsWall(Point tile, int dir, int profile) const = 0;
  // Links two tiles as the ends of a teleporter for the rest of the battle.
  virtual void AddTeleport(Point a, Point b) = 0;
  // The other end of the tile's teleporter, or kNoTile.
  virtual Point GetTeleportPair(Point tile) const = 0;
  // Every unit spawned so far emerges now; gives how many did.
  virtual int SpawnQueued(core::World& w) = 0;
  // A plain colour mark (COLOR_YELLOW) for the current update.
  virtual void MarkSpaceSimpleColor(Point tile, int color) = 0;
  // The tile's floor image as SetCustomTile left it; empty for its own.
  virtual std::string GetCustomTile(Point tile) const = 0;
  // A small icon on the tile; the empty name clears it.
  virtual void SetTerrainIcon(Point tile, const std::string& icon) = 0;
  virtual std::string GetTerrainIcon(Point tile) const = 0;
  // Cracks: a cracked tile breaks the next time it is damaged, into a hole
  // (cracked ice into water).
  virtual void SetCracked(Point tile, bool on) = 0;
  virtual bool IsCracked(Point tile) const = 0;
  // Road, ground, sand, forest and ice can crack; structures, liquids and
  // holes cannot. A unit on the tile does not matter.
  virtual bool IsCrackable(Point tile) const = 0;
  // Weather over the area from `corner` of `size`, for `turns` turns (-1:
  // the rest of the battle); level 0 ends it.
  virtual void SetWeather(int level, int kind, Point corner, Point size, int turns) = 0;
  virtual void StopWeather() = 0;
  // Gives `count` tiles of open ground (road, ground, forest, sand; no
  // unit, pod or item) that terrain, drawn by the seeded generator; the
  // tiles changed, fewer when fewer fit.
  virtual std::vector<Point> RandomizeTerrain(core::World& w, int terrain, int count) = 0;
  // Marks the tile for the enemy AI to avoid (IsDangerous).
  virtual void SetDangerous(Point tile, bool on = true) = 0;
  // A hazard has planned or marked the tile: it carries a mark image or a
  // deadly tooltip in the current update.
  virtual bool IsEnvironmentDanger(Point tile) const = 0;
  // Whether the entry, dealt by `attacker` (may be null), would kill the
  // living unit on its tile, judged on the board as it stands now; by the
  // same rule the effect player plays. False off the board and on tiles
  // without a living unit.
  virtual bool IsDeadly(core::World& w, const SpaceDamageFields& entry, const Unit* attacker) const = 0;
  // Traces: an alert at the tile, an animation (ANIM_ flags), a shake.
  virtual void AddAlert(Point tile, const std::string& text) = 0;
  virtual void AddAnimation(Point tile, const std::string& name, int flags = 0) = 0;
  virtual void StartShake(double seconds) = 0;
  // The final battle's board events: a cracking event (CRACK_TENTACLE
  // cracks a tile, CRACK_LAVA turns one to lava), the board sliding away,
  // the mechs leaving.
  virtual void Crack(core::World& w, int kind) = 0;
  virtual void Slide(core::World& w, int dir) = 0;
  virtual void StartMechTravel(core::World& w) = 0;

  // Script-facing: every operation above by name (GetPawn and AddPawn take
  // either form).
  static const MethodTable& script_methods();
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
};

}  // namespace host
