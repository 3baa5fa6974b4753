// The stand-in host's turn structure: plays one mission's life headless on a
// stand-in battle, calling the mission's wrappers the way the engine host
// does, and writes a turn-by-turn account.
//
// The road of a mission:
//   start     BaseStart; the starting Vek emerge at once; the squad's mechs
//             are placed on free tiles of columns 1 to 3; BaseDeployment.
//   turn 0    the enemy phase before the first player turn.
//   turn t    (1 .. TurnLimit) a player phase, then an enemy phase.
//   player    BaseNextTurn; the mechs stand (no player here).
//   enemy     BaseNextTurn; then, from turn 1: the hazard strikes
//             (IsEnvironmentEffect, ApplyEnvironmentEffect while true), the
//             telegraphed attacks play (in unit id order), the waiting Vek
//             emerge; then, before the last turn: the Vek act (each moves
//             and telegraphs its attack, enemy_ai.h), the hazard plans
//             (PlanEnvironment while true) and UpdateSpawning names the
//             next Vek.
//   end       IsEndBlocked (asked a few times), MissionEnd,
//             BaseCompletedObjectives, GetCompletedStatus, GetCeoClosing,
//             IsNextPhase.
// After every step the host updates: the marks of the last update are
// cleared, BaseUpdate runs, the event counters start afresh, the objective
// list is rebuilt by BaseObjectives. Effects a step handed over are played
// between the updates (so the update before shows the board busy). A step
// that keeps answering true is asked at most kMaxRepeats times. The mission
// stops early when the grid power falls to 0.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/world.h"
#include "host/standin/world.h"

namespace host::standin {

struct MissionResult {
  std::string status;   // GetCompletedStatus
  std::string closing;  // GetCeoClosing
  std::vector<std::string> objectives;  // BaseCompletedObjectives, one text each
  std::vector<std::string> pop_events;
  int turns = 0;        // turns played
  bool grid_down = false;
  bool next_phase = false;  // IsNextPhase
};

// A plain battle map for a mission: road, with buildings, mountains, water
// and forest drawn from the host's generator.
void lay_out_battle(core::World& w, Battle& battle);

class MissionRunner {
 public:
  static constexpr int kMaxRepeats = 64;

  using Out = std::function<void(const std::string&)>;
  // `mission` is the record; `name`, when not empty, is its name for the
  // host ("Mission" and its index in GAME's Missions), through which it is
  // found again on each call (so a reload in the middle is followed).
  MissionRunner(core::World& w, Battle& battle, core::Value mission, std::string name, Out out);

  // Plays the whole life.
  MissionResult play();

  // The steps, for tests that stop in the middle.
  void start();
  void enemy_phase(int turn);
  void player_phase(int turn);
  MissionResult finish();
  void update();
  int turn_limit();
  core::Value mission() const;

  // The squad's mech types; from getStartingSquad(0) when there is one.
  std::vector<std::string> squad;

 private:
  core::Value call(const char* op, std::initializer_list<core::Value> args = {});
  void repeat(const char* op, const char* what);
  void play_effects();
  void report();
  void write(const std::string& line) { out_(line); }

  core::World& w_;
  Battle& battle_;
  core::Value mission_;
  std::string name_;
  Out out_;
  std::string last_marks_;
  std::string last_objectives_;
  // What each Vek's waiting attack is, for the line when it fires.
  std::map<int, std::string> queued_what_;
};

// The board as rows of characters (the Battle::layout legend, units as their
// team: m mech, v enemy, n other).
std::vector<std::string> draw_board(const Board& board);

}  // namespace host::standin
