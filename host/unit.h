// A unit on the board (a placed or unplaced pawn). Missions keep ids, not
// unit objects: an id is fixed for the battle and valid from creation; the
// squad's mechs are 0, 1 and 2, and -1 means no unit.
#pragma once

#include <string>

#include "core/value.h"
#include "host/point.h"

namespace host {

class MethodTable;

constexpr int kNoUnit = -1;

class Unit : public core::Object {
 public:
  static constexpr const char* kClassName = "Pawn";
  std::string_view class_name() const override { return kClassName; }

  virtual int GetId() const = 0;
  // The tile it stands on; Point(-1,-1) while unplaced.
  virtual Point GetSpace() const = 0;
  virtual void SetSpace(Point tile) = 0;
  virtual int GetTeam() const = 0;
  // The pawn type name (the record's global name).
  virtual std::string GetType() const = 0;
  // PATH_GROUND, PATH_FLYER, ... as the board's path queries take them.
  virtual int GetPathProf() const = 0;
  // Cannot be moved by pushes and pulls.
  virtual bool IsGuarding() const = 0;
  virtual bool IsFlying() const = 0;
  virtual bool IsJumper() const = 0;
  virtual bool IsTeleporter() const = 0;
  virtual bool IsMech() const = 0;
  virtual bool IsFire() const = 0;
  virtual bool IsDead() const = 0;
  virtual int GetHealth() const = 0;
  virtual int GetMaxHealth() const = 0;
  virtual bool IsShield() const = 0;
  virtual bool IsAcid() const = 0;
  virtual bool IsFrozen() const = 0;
  // Tiles per move now, bonuses included.
  virtual int GetMoveSpeed() const = 0;
  virtual void AddMoveBonus(int amount) = 0;
  virtual bool IsInfected() const = 0;
  virtual void SetInfected(bool infected) = 0;
  // Dies now; `effects` asks for the death animation (the host's matter).
  virtual void Kill(bool effects) = 0;

  // What the enemy AI and the skills ask of a unit, mostly fields of its
  // pawn type as the host holds them.
  virtual bool IsRanged() const = 0;
  virtual bool IsTempUnit() const = 0;
  // A structure outside the power grid (a mission building that is a unit).
  virtual bool IsNonGridStructure() const = 0;
  virtual bool IsAvoidingMines() const = 0;
  // Held in place by a web or a grapple.
  virtual bool IsGrappled() const = 0;
  // The AI's score of a tile an enemy attack is aimed at.
  virtual double GetDangerScore() const = 0;
  // The unit's own score of a tile as a place to stand; 0 for none. May run
  // the pawn type's rules, hence the world.
  virtual double GetCustomPositionScore(core::World& w, Point tile) const = 0;
  // Whether the unit's pilot has the pilot skill of that id.
  virtual bool IsAbility(const std::string& id) const = 0;

  // ---- what missions, bosses and edition weapons change and ask ----
  // An inactive unit takes no part in play: it neither moves nor acts.
  virtual void SetActive(bool on) = 0;
  virtual bool IsActive() const = 0;
  virtual void SetMissionCritical(bool on) = 0;
  virtual bool IsMissionCritical() const = 0;
  // The tile the enemy AI aims at first; Point(-1,-1) clears it.
  virtual void SetPriorityTarget(Point tile) = 0;
  virtual Point GetPriorityTarget() const = 0;
  // Its own move speed (bonuses stay on top).
  virtual void SetMoveSpeed(int speed) = 0;
  virtual int GetBaseMove() const = 0;
  // The unit becomes a mech of the player's side.
  virtual void SetMech() = 0;
  virtual void SetTeam(int team) = 0;
  // A neutral unit takes no side: the enemy AI neither targets nor counts it.
  virtual void SetNeutral(bool on) = 0;
  virtual bool IsNeutral() const = 0;
  // A switched-off unit does not act.
  virtual void SetPowered(bool on) = 0;
  virtual bool IsPowered() const = 0;
  virtual void SetAcid(bool on) = 0;
  virtual void SetFrozen(bool on) = 0;
  virtual void SetShield(bool on) = 0;
  // Within 0 and its maximum; 0 kills it.
  virtual void SetHealth(int health) = 0;
  // Below full health.
  virtual bool IsDamaged() const = 0;
  // The pawn type leaves a corpse where it dies.
  virtual bool IsCorpse() const = 0;
  virtual bool IsBurrower() const = 0;
  // Drawn with that animation; the empty name restores its own.
  virtual void SetCustomAnim(const std::string& name) = 0;
  virtual std::string GetCustomAnim() const = 0;
  // Leaves the board: the board forgets it, so its id finds nothing.
  virtual void FlyAway() = 0;
  // A trace: the unit's arrival is drawn.
  virtual void SpawnAnimation() = 0;
  // The player's hand on the unit (the headless player sets them).
  virtual bool IsSelected() const = 0;
  // Still moving or acting.
  virtual bool IsBusy() const = 0;
  virtual bool IsWeaponArmed() const = 0;
  // 1-based index into its skill list of the armed weapon; 0 for none.
  virtual int GetArmedWeaponId() const = 0;
  virtual bool IsUndoPossible() const = 0;
  // Fires its weapon (1-based index into the skill list) at the tile now:
  // the weapon's effect plays on the board. False (logged) when the unit or
  // weapon cannot fire, as when a limited weapon has no use left.
  virtual bool FireWeapon(core::World& w, Point target, int weapon) = 0;
  // Uses left on its limited weapons together (per battle); 0 when none is
  // limited.
  virtual int GetShotsRemaining(core::World& w) const = 0;
  // The pilot: personality id, name in a NAME_ form, voice language; and the
  // mech's display name.
  virtual std::string GetPersonality() const = 0;
  virtual std::string GetPilotName(int form) const = 0;
  virtual int GetPilotLanguage() const = 0;
  virtual std::string GetMechName() const = 0;

  // Script-facing: every operation above by name.
  static const MethodTable& script_methods();
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;
};

}  // namespace host
