// The running game as the rules layer sees it: sector, turns, grid power,
// squad and corporation, and the battle's objective list and event counters.
#pragma once

#include <string>

#include "core/value.h"
#include "host/point.h"
#include "host/unit.h"

namespace host {

class MethodTable;

// The grid power; `Game:GetPower():GetValue()`.
class Power : public core::Object {
 public:
  static constexpr const char* kClassName = "Power";
  std::string_view class_name() const override { return kClassName; }

  explicit Power(int value = 0, int max = 7) : value_(value), max_(max) {}
  int GetValue() const { return value_; }
  int GetMax() const { return max_; }
  void SetValue(int value) { value_ = value; }
  void SetMax(int max) { max_ = max; }

  static const MethodTable& script_methods();
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;

 private:
  int value_;
  int max_;
};

// The corporation of the current island as `Game:GetCorp` gives it.
struct Corp {
  std::string bark_name;        // text id of its short name in lines; empty when none
  std::string ceo_name;         // the CEO's full name
  std::string ceo_personality;  // the CEO's personality id
};
// Scripts read it as a table with those three fields.
core::Value to_script(core::World& w, const Corp& corp);

// One line of the battle's objective list. Scripts add it in the forms
// (id, status), (id, status, category, value [, lost]) and
// (id, param 1, param 2, status, category, value [, lost]).
struct ObjectiveLine {
  std::string id;
  std::string param1;  // a count as text or a text id the host resolves
  std::string param2;
  bool has_params = false;
  int status = 0;     // OBJ_STANDARD, OBJ_FAILED
  int category = -1;  // REWARD_REP, REWARD_POWER; -1 when not given
  int value = 0;
  int lost = 0;
};

class Game : public core::Object {
 public:
  static constexpr const char* kClassName = "Game";
  std::string_view class_name() const override { return kClassName; }

  // The island's number in the run, from 1.
  virtual int GetSector() const = 0;
  // 0 in the enemy phase before the first player turn, then whole turns.
  virtual int GetTurnCount() const = 0;
  // TEAM_PLAYER or TEAM_ENEMY.
  virtual int GetTeamTurn() const = 0;
  virtual Power* GetPower() = 0;
  // The squad's display name.
  virtual std::string GetSquad() const = 0;
  virtual Corp GetCorp() const = 0;
  // Objective lines last one update; hooks add them anew on each.
  virtual void AddObjective(const ObjectiveLine& line) = 0;
  // Events of that kind since the previous update.
  virtual int GetEventCount(int event) const = 0;
  // Plays a sound at once.
  virtual void TriggerSound(const std::string& path) = 0;
  // Whether a mech of the squad has that class ("Prime", "Brute", ...).
  virtual bool IsMechClass(const std::string& mech_class) const = 0;
  // Whether the player's progress has unlocked the island of that 0-based index.
  virtual bool IsIslandUnlocked(int index) const = 0;

  // ---- tips, the grid, the turn ----
  // Tips: AddTip and AddTutorial are dismissed by the player, AddPermaTip
  // stays until ClearTips; interface tips are one or the other by `permanent`.
  virtual void AddTutorial(const std::string& id, Point tile) = 0;
  virtual void AddTip(const std::string& id, Point tile) = 0;
  virtual void AddPermaTip(const std::string& id, Point tile) = 0;
  virtual void AddInterfaceTip(const std::string& id, Point tile, bool permanent) = 0;
  virtual void AddVerticalInterfaceTip(const std::string& id, Point tile, bool permanent) = 0;
  virtual void ClearTips() = 0;
  // A tip is on screen.
  virtual bool IsTip() const = 0;
  // The player cannot end the turn during this update.
  virtual void BlockNextTurn() = 0;
  // The grid power changes by `amount`, kept within 0 and its maximum.
  virtual void ModifyPowerGrid(int amount) = 0;

  // ---- voices ----
  // The unit with that id, as Board:GetPawn gives it.
  virtual Unit* GetPawn(core::World& w, int id) const = 0;
  // A living mech of the squad drawn at random; null when none.
  virtual Unit* GetRandomVoice(core::World& w) = 0;
  // The id of a living mech other than the two; -1 when none.
  virtual int GetAnotherVoice(core::World& w, int main, int target) = 0;
  // A voice popup is on screen.
  virtual bool IsVoicePopup() const = 0;
  // Shows the popup (a VoicePopup value); headless, a log line.
  virtual void AddVoicePopup(core::World& w, const core::Value& popup) = 0;
  // The bark name of the corporation the player saved, empty when none.
  virtual std::string GetSavedCorp() const = 0;

  // Script-facing: every operation above by name.
  static const MethodTable& script_methods();
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
};

}  // namespace host
