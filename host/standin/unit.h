// The stand-in host's unit: a plain record of state. The factory fills it
// from the pawn type's record; the board, the effect player and tests change
// the fields directly.
#pragma once

#include <string>
#include <vector>

#include "core/table.h"
#include "host/constants.h"
#include "host/unit.h"

namespace host::standin {

class Unit : public host::Unit {
 public:
  Unit(int id, std::string type) : id(id), type(std::move(type)) {}

  int id;
  std::string type;
  core::TableRef record;  // the pawn type's record, for fields read later
  Point space = kNoTile;
  // Further tiles the unit covers, as offsets from `space`.
  std::vector<Point> extra_spaces;
  int team = TEAM_NONE;
  int health = 3;
  int max_health = 3;
  int move_speed = 0;
  int move_bonus = 0;
  int path_prof = -1;  // -1: from the way it moves (flyers PATH_FLYER, others PATH_GROUND)
  bool mech = false;
  bool flying = false;
  bool jumper = false;
  bool teleporter = false;
  bool pushable = true;
  bool massive = false;
  bool minor = false;
  bool corpse = false;  // a dead unit that stays on its tile
  bool fire = false;
  bool acid = false;
  bool frozen = false;
  bool shield = false;
  bool dead = false;
  bool infected = false;
  // Fields of the pawn type the AI reads (the factory copies them).
  bool ranged = false;
  bool temp_unit = false;
  bool non_grid = false;
  bool avoiding_mines = false;
  bool grappled = false;  // held by a web or grapple
  double danger_score = -10;
  // The pilot's skill ids (IsAbility).
  std::vector<std::string> abilities;

  // Whether the unit covers the tile (its own or one of its extra spaces).
  bool covers(Point tile) const;
  bool placed() const { return space != kNoTile; }

  int GetId() const override { return id; }
  Point GetSpace() const override { return space; }
  void SetSpace(Point tile) override { space = tile; }
  int GetTeam() const override { return team; }
  std::string GetType() const override { return type; }
  int GetPathProf() const override;
  bool IsGuarding() const override { return !pushable; }
  bool IsFlying() const override { return flying; }
  bool IsJumper() const override { return jumper; }
  bool IsTeleporter() const override { return teleporter; }
  bool IsMech() const override { return mech; }
  bool IsFire() const override { return fire; }
  bool IsDead() const override { return dead; }
  int GetHealth() const override { return health; }
  int GetMaxHealth() const override { return max_health; }
  bool IsShield() const override { return shield; }
  bool IsAcid() const override { return acid; }
  bool IsFrozen() const override { return frozen; }
  int GetMoveSpeed() const override;
  void AddMoveBonus(int amount) override { move_bonus += amount; }
  bool IsInfected() const override { return infected; }
  void SetInfected(bool on) override { infected = on; }
  void Kill(bool) override {
    dead = true;
    health = 0;
  }
  bool IsRanged() const override { return ranged; }
  bool IsTempUnit() const override { return temp_unit; }
  bool IsNonGridStructure() const override { return non_grid; }
  bool IsAvoidingMines() const override { return avoiding_mines; }
  bool IsGrappled() const override { return grappled; }
  double GetDangerScore() const override { return danger_score; }
  // The pawn type's `GetPositionScore` (tile), read at the time of the call
  // so a type may score tiles by the board; a number that is not one, or a
  // unit without a record, gives 0.
  double GetCustomPositionScore(core::World& w, Point tile) const override;
  bool IsAbility(const std::string& id) const override;
};

// Team and filter test of the board queries: TEAM_ANY is every unit,
// TEAM_MECH the squad's mechs, TEAM_ENEMY_MAJOR enemy units that are not
// minor; any other value is compared with the unit's team.
bool team_matches(const Unit& unit, int team);

}  // namespace host::standin
