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

class Board;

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
  // Set by missions and weapons.
  bool active = true;
  bool mission_critical = false;
  Point priority_target = kNoTile;
  bool neutral = false;
  bool powered = true;
  bool burrower = false;
  std::string custom_anim;
  // The player's hand (the headless player sets these).
  bool selected = false;
  bool busy = false;
  int armed_weapon = 0;  // 1-based skill index, 0 for none
  bool undo_possible = false;
  // Uses spent this battle, by 1-based skill index (index 0 unused); a unit
  // placed on a board it was not on starts with every use again.
  std::vector<int> uses;
  // The pilot and the mech's display name.
  std::string personality;
  std::string pilot_name;
  int pilot_language = 0;
  std::string mech_name;
  // The board the unit stands on, while it does (FlyAway asks it to forget
  // the unit); the board clears it when it lets the unit go.
  Board* board = nullptr;

  // Whether the unit covers the tile (its own or one of its extra spaces).
  // Inline: the board asks it of every unit for every tile query.
  bool covers(Point tile) const {
    if (tile == space) return placed();
    return !extra_spaces.empty() && covers_extra(tile);
  }
  bool placed() const { return space != kNoTile; }
  bool covers_extra(Point tile) const;

  int GetId() const override { return id; }
  Point GetSpace() const override { return space; }
  // No two units share a tile: a unit sent onto a taken tile comes to the
  // nearest free one (Board::nearest_free), and so does one arriving
  // (SpawnAnimation) where a Vek is about to emerge.
  void SetSpace(Point tile) override;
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
  void SetInfected(bool on) override;
  void Kill(bool effects) override;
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

  void SetActive(bool on) override { active = on; }
  bool IsActive() const override { return active; }
  void SetMissionCritical(bool on) override { mission_critical = on; }
  bool IsMissionCritical() const override { return mission_critical; }
  void SetPriorityTarget(Point tile) override { priority_target = tile; }
  Point GetPriorityTarget() const override { return priority_target; }
  void SetMoveSpeed(int speed) override { move_speed = speed; }
  int GetBaseMove() const override { return move_speed; }
  void SetMech() override {
    mech = true;
    team = TEAM_PLAYER;
  }
  void SetTeam(int t) override { team = t; }
  void SetNeutral(bool on) override { neutral = on; }
  bool IsNeutral() const override { return neutral; }
  void SetPowered(bool on) override { powered = on; }
  bool IsPowered() const override { return powered; }
  // Told on a change while the unit stands alive on the board, whoever sets them.
  void SetAcid(bool on) override;
  void SetFrozen(bool on) override;
  void SetShield(bool on) override;
  void SetHealth(int h) override;
  bool IsDamaged() const override { return health < max_health; }
  bool IsCorpse() const override { return corpse; }
  bool IsBurrower() const override { return burrower; }
  void SetCustomAnim(const std::string& name) override { custom_anim = name; }
  std::string GetCustomAnim() const override { return custom_anim; }
  void FlyAway() override;
  void SpawnAnimation() override;
  bool IsSelected() const override { return selected; }
  bool IsBusy() const override { return busy; }
  bool IsWeaponArmed() const override { return armed_weapon > 0; }
  int GetArmedWeaponId() const override { return armed_weapon; }
  bool IsUndoPossible() const override { return undo_possible; }
  bool FireWeapon(core::World& w, Point target, int weapon) override;
  int GetShotsRemaining(core::World& w) const override;
  std::string GetPersonality() const override { return personality; }
  std::string GetPilotName(int form) const override;
  int GetPilotLanguage() const override { return pilot_language; }
  std::string GetMechName() const override { return mech_name; }

  // The names of its skills, in SkillList order (index 1 first).
  std::vector<std::string> skills() const;
  // Uses left this battle of the skill at the 1-based index: -1 when the
  // skill is unlimited, 0 when spent or unknown.
  int uses_left(core::World& w, int weapon) const;

 private:
  // The nearest free tile to `tile`, traced as taken by `by`; `tile` when
  // none is free.
  Point aside(Point tile, const std::string& by);
};

// How logs and traces name a unit: "Type #id".
inline std::string who(const Unit& u) { return u.type + " #" + std::to_string(u.id); }

// Team and filter test of the board queries: TEAM_ANY is every unit,
// TEAM_MECH the squad's mechs, TEAM_ENEMY_MAJOR enemy units that are not
// minor; any other value is compared with the unit's team.
bool team_matches(const Unit& unit, int team);

}  // namespace host::standin
