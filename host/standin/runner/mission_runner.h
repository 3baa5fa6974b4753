// The stand-in host's turn structure: plays one mission's life headless on a
// stand-in battle, calling the mission's wrappers the way the engine host
// does, and writes a turn-by-turn account.
//
// The road of a mission:
//   map       `GetMap` when it names a stand-in map, else a map tagged
//             `GetMapTag` (a random one of those registered, leaving out the
//             names in `MapVetoes`), else a generic one (runner/map_data.h).
//   start     BaseStart; the squad's mechs are placed on free tiles of the
//             map's "deployment" zone, or of columns 1 to 3 when it has
//             none, never on a tile the mission closed to spawning (the
//             final battle's pylons) or one that an effect waiting on the
//             board will take (a unit placed, a structure raised, a kill
//             dealt); the effects the start handed over play (a later
//             phase's start moves the mechs it carried); the starting Vek
//             emerge; BaseDeployment.
//   turn 0    the enemy phase before the first player turn.
//   turn t    (1 .. TurnLimit, read again every turn) a player phase, then
//             an enemy phase.
//   player    BaseNextTurn, whose effects play at once; each mech and each
//             other unit of the player's side with a weapon acts
//             (runner/player.h), unless the player is off, when the mechs
//             stand.
//   enemy     BaseNextTurn, whose effects play at once; then: the hazard
//             strikes what it planned
//             (IsEnvironmentEffect, ApplyEnvironmentEffect while true; turn 0
//             too, for a hazard that planned at its start), the telegraphed
//             attacks play (in unit id order), the waiting Vek emerge; then,
//             before the last turn: the Vek and the units that plan with
//             them act (each moves and telegraphs, enemy_ai.h), the hazard
//             plans (PlanEnvironment while true) and UpdateSpawning names
//             the next Vek; what it hands over plays at once.
//   end       at the turn limit; earlier when the grid is down (after the
//             phase or the attack that took it), or when no enemy is left
//             and none waits to emerge and IsEndBlocked is false.
//             IsEndBlocked only holds off an early end: at the turn limit a
//             mission that still blocks is noted once and ends.
//             With the grid down the game is lost: the mission's end does
//             not run and no phase follows. Otherwise MissionEnd builds its
//             closing effect; BaseCompletedObjectives, GetCompletedStatus
//             and GetCeoClosing judge the board as the battle ended; then
//             the closing effect plays (the retreat), and IsNextPhase.
//             Each battle closes with the board as it ended and one line
//             that says how it went, the log's last: "result: won" (closing
//             status "Success"), "result: lost: the grid is down" or
//             "result: not won: STATUS"; a phase that another follows closes
//             with "phase result: " and the same words instead.
// After every step the host updates: the marks of the last update are
// cleared, BaseUpdate runs, the event counters start afresh, the objective
// list is rebuilt by BaseObjectives. Effects a step handed over are played
// between the updates (so the update before shows the board busy). A step
// that keeps answering true is asked at most kMaxRepeats times. Each update
// writes what changed: the play trace (weather, cracks, slides, alerts,
// units placed, hits and deaths), the tips, tutorials and voice popups
// shown, marks, objectives, deaths that came another way, dangerous tiles,
// terrain icons and TurnLimit.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/world.h"
#include "host/standin/effect_player.h"
#include "host/standin/runner/map_data.h"
#include "host/standin/runner/player.h"
#include "host/standin/world.h"

namespace host::standin {

struct MissionResult {
  // What the result line says: "won" (grid up, closing status "Success"),
  // "lost: the grid is down" or "not won: " and the closing status.
  std::string result;
  std::string status;   // GetCompletedStatus; empty when the game was lost
  std::string closing;  // GetCeoClosing
  std::vector<std::string> objectives;  // BaseCompletedObjectives, one text each
  std::vector<std::string> pop_events;
  std::string map;      // the stand-in map played on; empty for a random layout
  int turns = 0;        // turns played
  bool grid_down = false;  // the game is lost: the mission had no end of its own
  bool ended_early = false;  // no enemy left before the turn limit
  bool next_phase = false;  // IsNextPhase
  std::vector<int> squad_health;  // mechs 0, 1, 2 at the end (0: destroyed or absent)
};

struct RunOptions {
  bool choose_map = true;     // false: play on the board as the caller laid it out
  bool player = true;         // false: the mechs stand
  bool deploy_mechs = true;
  std::string sector_tag;     // map sector tag; any_sector maps fit every one
  // Weapons for mechs 0, 1, 2 in place of their pawn types' lists.
  std::map<int, std::vector<std::string>> weapons;
  // Health of mechs 0, 1, 2 carried from an earlier phase (empty: full);
  // a mech destroyed there comes back with 1.
  std::vector<int> squad_health;
};

// A plain battle map for a mission: road, with buildings, mountains, water
// and forest drawn from the host's generator.
void lay_out_battle(core::World& w, Battle& battle);

// The stand-in map for the mission (rules above); null when none fits.
const MapData* choose_map(core::World& w, const core::Value& mission, const std::string& sector_tag);

class MissionRunner {
 public:
  static constexpr int kMaxRepeats = 64;

  using Out = std::function<void(const std::string&)>;
  // `mission` is the record; `name`, when not empty, is its name for the
  // host ("Mission" and its index in GAME's Missions), through which it is
  // found again on each call (so a reload in the middle is followed).
  MissionRunner(core::World& w, Battle& battle, core::Value mission, std::string name, Out out);

  RunOptions options;

  // Plays the whole life.
  MissionResult play();

  // The steps, for tests that stop in the middle.
  void start();
  void enemy_phase(int turn);
  void player_phase(int turn);
  // The battle's end: unless the grid is down the mission's end, judged
  // before its closing effect plays; then the board and the result line.
  MissionResult finish();
  bool grid_down() const;
  void update();
  int turn_limit();
  core::Value mission() const;
  Player& player();

  // The squad's mech types; from getStartingSquad(0) when there is one.
  std::vector<std::string> squad;

 private:
  core::Value call(const char* op, std::initializer_list<core::Value> args = {});
  void repeat(const char* op, const char* what);
  void close(const MissionResult& r);
  void play_effects();
  // After a unit acts: what it handed over plays, then an update, and what
  // that update hands over plays too.
  void settle();
  void report();
  void report_units(const std::vector<std::string>& traced);
  // Ground a script changed outside any effect (the supervolcano raised
  // again) is told as the effect player tells its own.
  void report_ground(const std::vector<std::string>& traced);
  void deploy();
  bool board_clear();
  void write(const std::string& line) {
    if (!started_) start_lines_.push_back(line);
    out_(line);
  }
  // The units on the board at the start that no line of it named, each with its tile.
  void tell_untold_units();

  core::World& w_;
  Battle& battle_;
  core::Value mission_;
  std::string name_;
  Out out_;
  std::unique_ptr<Player> player_;
  std::string map_;
  std::string last_marks_;
  std::string last_objectives_;
  std::string last_dangerous_;
  std::string last_icons_;
  int last_turn_limit_ = -1;
  bool judged_ = false;  // the closing objectives are in
  size_t game_log_seen_ = 0;  // entries of the game's log already written
  std::set<int> alive_;  // units seen alive at the last update
  std::vector<Ground> ground_;  // each tile's ground at the last update
  bool started_ = false;  // the start is written: units that appear since are told
  std::vector<std::string> start_lines_;  // what the start wrote, until it is written
  // What each unit's waiting attack is, for the line when it fires: who and
  // with what, and the tile it aimed at.
  std::map<int, std::pair<std::string, Point>> queued_what_;
};

// The board as rows of characters (the Battle::layout legend, units as their
// team: m mech, v enemy, n other; * a Vek about to emerge, ^ a burning tile).
std::vector<std::string> draw_board(const Board& board);

}  // namespace host::standin
