// A look-ahead on the battle as it stands. Foresight saves what a line of
// play may change: the board (tiles, units and their fields, the waiting
// Vek, the battle's flow), the game (grid power, event counts, objective
// lines, tips, popups, sounds, its log), the random stream, the pawn
// factory's ids, the world's log and `Pawn`, and the own fields of the
// mission and of its live hazard, with the tables they hold. The caller then plays on the real board
// with the stand-in's own effect player, so what it foresees is what would
// happen; `restore` (and the destructor) put everything back, so nothing it
// tried is seen afterwards and the same seed plays the same game. Voice
// events are not raised while it looks ahead.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/world.h"
#include "host/standin/board.h"
#include "host/standin/game.h"

namespace host::standin {

class Foresight {
 public:
  // `mission` may be nil (a bare board): then `update` runs no hooks.
  Foresight(core::World& w, Board& board, core::Value mission);
  ~Foresight();
  Foresight(const Foresight&) = delete;
  Foresight& operator=(const Foresight&) = delete;

  // Back to the state saved at construction.
  void restore();

  // What follows the player phase, as the mission runner plays it: the Vek
  // burn, the hazard strikes (when `hazard`), each waiting attack fires in
  // unit id order with what it handed over and an update after each, the
  // waiting Vek emerge, one update; then the squad's units burn as their next
  // turn opens.
  void play_enemy_attacks(bool hazard = true);
  // The enemy's next turn on that board, the squad standing where it ends:
  // each Vek moves and aims (the stand-in's enemy AI), then those attacks
  // fire as play_enemy_attacks fires them. No new Vek are drawn.
  void play_next_enemy_turn();
  // The runner's update: marks cleared, BaseUpdate, fresh counts, the
  // objective lines rebuilt; then what BaseUpdate handed over plays.
  void update();
  // The objective lines of the last update (or as saved).
  const std::vector<ObjectiveLine>& objectives() const;

 private:
  struct Fields {
    core::TableRef table;
    std::vector<std::pair<core::Value, core::Value>> own;
  };
  // Enough for what missions and hazards keep; a bound on what a field
  // reaching far into the world would make it copy.
  static constexpr size_t kMaxTables = 64;
  static Fields save_fields(core::TableRef t);
  void save_tree(core::TableRef root);
  static void restore_fields(const Fields& f);

  core::World& w_;
  Board& board_;
  core::Value mission_;
  core::Value voice_hook_;

  // The board.
  std::vector<Tile> tiles_;
  std::vector<core::Ref<Unit>> units_;
  std::vector<std::pair<core::Ref<Unit>, core::Ref<Unit>>> shadows_;  // (unit, its saved fields)
  std::vector<core::Ref<SkillEffect>> pending_effects_;
  BattleFlow flow_;
  size_t trace_size_ = 0;
  // The game.
  int power_ = 0, power_max_ = 0;
  std::map<int, int> events_;
  std::vector<ObjectiveLine> objectives_;
  std::vector<Tip> tips_;
  std::vector<std::string> popups_;
  size_t sounds_ = 0, game_log_ = 0;
  bool turn_blocked_ = false;
  // The world and its services.
  size_t log_size_ = 0, console_size_ = 0;
  uint64_t random_state_ = 0, draws_ = 0;
  std::deque<int> queued_ints_;
  std::deque<bool> queued_bools_;
  int next_id_ = 0;
  core::Value pawn_;
  std::vector<Fields> tables_;
};

}  // namespace host::standin
