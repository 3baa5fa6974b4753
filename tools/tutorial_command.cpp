/*
 * Plays the tutorial from start to result with a scripted player. play_tutorial starts the rules,
 * lets the script create the mission, and then alternates TutorialPlayer's turn with the runner's
 * enemy phase until the turn limit, a fallen grid or the last enemy ends it. Within a turn the
 * player reads the game's current tips, takes one step and updates the board, so each step can
 * bring up the tips for the next one. Mechs still active after that are played by the runner's own
 * player.
 */
#include "tools/tutorial_command.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "host/standin/effect_player.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

const char* const kTutorialCommandHelp =
    "  tutorial [--wrong-move] [--gamepad]\n"
    "                play the tutorial with a scripted player who follows each\n"
    "                tip; --wrong-move makes one wrong move first (so the undo\n"
    "                tip shows), --gamepad plays as with a gamepad\n";

namespace {

using host::Point;
using host::standin::Tip;
using host::standin::Unit;

// The player follows at most this many tips in one turn.
constexpr int kMaxSteps = 60;

// Turns the tips on the board into actions by changing units directly. The world, battle and
// runner are borrowed and must outlive it.
class TutorialPlayer {
 public:
  TutorialPlayer(core::World& w, host::standin::Battle& battle, host::standin::MissionRunner& runner,
                 bool wrong_move, TutorialOut out)
      : w_(w), battle_(battle), runner_(runner), wrong_move_(wrong_move), out_(std::move(out)) {}

  void player_turn(int turn);
  // Writes the tips that appeared or went since the last look.
  void watch_tips();
  // Pending effects are played first and the runner is updated next, so tips that either of them
  // raises or clears are reported in the same step.
  void update() {
    host::standin::EffectPlayer(w_, board()).play_pending();
    runner_.update();
    watch_tips();
  }

 private:
  host::standin::Game& game() { return battle_.game(); }
  host::standin::Board& board() { return battle_.board(); }
  void say(const std::string& line) { out_("  " + line); }
  static std::string tip_text(const Tip& t) {
    return t.id + (t.tile == host::kNoTile ? "" : " at " + t.tile.GetString()) + (t.permanent ? ", stays" : "");
  }
  Unit* selected();
  void select(Unit& u);
  // One step of following the tips; false when nothing is left to follow.
  bool follow();
  void fight();
  // Takes the unit out of the turn: follow and fight both pass over a mech that is no longer
  // active.
  void done(Unit& u) {
    u.active = false;
    u.selected = false;
    u.armed_weapon = 0;
    u.undo_possible = false;
  }
  // The pointer leads into the game's tip list and is good only until that list changes.
  const Tip* tip(const std::string& id) const {
    for (const Tip& t : battle_.game().tips)
      if (t.id == id) return &t;
    return nullptr;
  }

  core::World& w_;
  host::standin::Battle& battle_;
  host::standin::MissionRunner& runner_;
  bool wrong_move_;
  TutorialOut out_;
  bool wrong_done_ = false;
  // The tips as of the last look, against which watch_tips compares.
  std::vector<Tip> seen_;
  std::set<int> known_;       // mechs on the board before this turn
  // Where the last moved mech stood, for the undo step.
  Point move_from_ = host::kNoTile;
};

// Compares the old and new lists both ways. A tip counts as the same only with equal id and tile,
// so one that jumps to another tile is reported as cleared and then as new.
void TutorialPlayer::watch_tips() {
  const std::vector<Tip>& now = game().tips;
  auto same = [](const Tip& a, const Tip& b) { return a.id == b.id && a.tile == b.tile; };
  for (const Tip& old : seen_)
    if (std::none_of(now.begin(), now.end(), [&](const Tip& t) { return same(t, old); }))
      say("tip cleared: " + old.id);
  for (const Tip& t : now)
    if (std::none_of(seen_.begin(), seen_.end(), [&](const Tip& s) { return same(t, s); }))
      say("tip: " + tip_text(t));
  seen_ = now;
}

Unit* TutorialPlayer::selected() {
  for (const auto& u : board().units())
    if (u->selected && !u->dead) return u.get();
  return nullptr;
}

void TutorialPlayer::select(Unit& u) {
  // Every unit is deselected first, which keeps the selection to a single one.
  for (const auto& other : board().units()) other->selected = false;
  u.selected = true;
  say("selects " + who(u) + " at " + u.space.GetString());
}

// Takes the first step that applies and returns at once, so the caller can update before the next
// choice. The branches test the unit's state as well as the tip; otherwise a tip that stays up
// would have the same step repeated.
bool TutorialPlayer::follow() {
  auto& tips = game().tips;
  // Passing tips first: read and dismissed.
  if (std::any_of(tips.begin(), tips.end(), [](const Tip& t) { return !t.permanent; })) {
    // The remaining tips are gathered apart and put back after the loop, as the list cannot be
    // replaced while it is being walked.
    std::vector<Tip> kept;
    for (const Tip& t : tips) {
      if (t.permanent)
        kept.push_back(t);
      else
        say("reads and dismisses " + t.id);
    }
    tips = kept;
    return true;
  }
  // Null when nothing is selected; the branches that use it check for that.
  Unit* hand = selected();
  if (const Tip* t = tip("Tutorial_CombatMech")) {
    if (Unit* u = board().unit_at(t->tile); u && u != hand) {
      select(*u);
      return true;
    }
  }
  if (const Tip* t = tip("Tutorial_CombatMove"); t && hand && hand->space != t->tile) {
    Point to = t->tile;
    if (wrong_move_ && !wrong_done_) {
      // One tile up from where it stands, when that is free; else down.
      to = hand->space + host::VEC_UP;
      if (board().IsBlocked(to, host::PATH_GROUND)) to = hand->space + host::VEC_DOWN;
      wrong_done_ = true;
      say("moves " + who(*hand) + " the wrong way, to " + to.GetString());
    } else {
      say("moves " + who(*hand) + " to " + to.GetString());
    }
    // Saved before the move overwrites it; the undo branch puts the mech back here.
    move_from_ = hand->space;
    hand->space = to;
    hand->undo_possible = true;
    return true;
  }
  if (tip("Tutorial_CombatUndo") && hand && hand->undo_possible) {
    say("undoes the move of " + who(*hand) + ", back to " + move_from_.GetString());
    hand->space = move_from_;
    hand->undo_possible = false;
    return true;
  }
  // Zero means that no weapon is armed, so this happens once per mech and turn.
  if (tip("Tutorial_CombatWeapon") && hand && hand->armed_weapon == 0) {
    hand->armed_weapon = 1;
    say("arms the weapon of " + who(*hand));
    return true;
  }
  if (const Tip* t = tip("Tutorial_CombatPunch"); t && hand && hand->active) {
    // Copied out because `t` points into the tip list, which may change once the weapon is fired.
    Point target = t->tile;
    say(who(*hand) + " fires at " + target.GetString());
    hand->FireWeapon(w_, target, 1);
    done(*hand);
    return true;
  }
  // No target is given here: the runner's player picks the action, and its description is what
  // gets printed.
  if (tip("Tutorial_CombatAiming") && hand && hand->active) {
    host::standin::PlayerAction a = runner_.player().act(*hand);
    say(a.describe());
    done(*hand);
    return true;
  }
  // A mech that arrived this turn: take it in hand and get its weapon ready.
  for (const auto& u : board().units()) {
    // Mechs in `known_` were there when the turn began and are left to the tips or to fight().
    if (u->dead || !u->mech || !u->placed() || known_.count(u->id) || !u->active) continue;
    if (!u->selected) {
      select(*u);
      return true;
    }
    // Selecting and arming are separate steps, and arming waits until the game shows no tip.
    if (u->armed_weapon == 0 && !game().IsTip()) {
      u->armed_weapon = 1;
      say("arms the weapon of " + who(*u));
      return true;
    }
  }
  return false;
}

// Plays out mechs that the tips left active. Each is updated before the next one acts, so that one
// meets the board as the last action left it.
void TutorialPlayer::fight() {
  for (const auto& ref : board().units()) {
    Unit& u = *ref;
    if (u.dead || !u.mech || !u.placed() || !u.active) continue;
    u.armed_weapon = 0;
    host::standin::PlayerAction a = runner_.player().act(u);
    say(a.describe());
    done(u);
    update();
  }
}

void TutorialPlayer::player_turn(int turn) {
  // Rebuilt before BaseNextTurn runs, so a mech which that call brings in is missing from the set
  // and counts as new.
  known_.clear();
  for (const auto& u : board().units())
    if (u->mech && !u->dead) {
      known_.insert(u->id);
      u->active = true;
      u->selected = false;
      u->armed_weapon = 0;
      u->undo_possible = false;
    }
  host::standin::Game& g = game();
  // Turn number and team are set, and old tips dismissed, before the mission's turn hook is
  // called, so the hook sees the new turn.
  g.turn = turn;
  g.team_turn = host::TEAM_PLAYER;
  g.dismiss_tips();
  out_("turn " + std::to_string(turn) + ", player: grid power " + std::to_string(g.power->GetValue()) + ", enemies " +
       std::to_string(board().GetEnemyCount()));
  w_.method(runner_.mission(), "BaseNextTurn", {});
  update();
  int steps = 0;
  // Nothing left to follow ends the lesson part; a turn still held then is
  // fought out and noted.
  for (; steps < kMaxSteps && follow(); ++steps) update();
  // Reached only when all 60 steps found something to do; the cap stops a tip that never goes away
  // from looping forever.
  if (steps == kMaxSteps) say("still following tips after " + std::to_string(kMaxSteps) + " steps; stops");
  fight();
  if (game().turn_blocked) say("the turn is still held; it ends anyway");
  for (const auto& u : board().units()) u->selected = false;
  say("ends the turn");
}

}  // namespace

int play_tutorial(uint64_t seed, const TutorialOptions& options, const TutorialOut& out,
                  const TutorialWatch& watch) {
  auto started = host::standin::start_rules(seed);
  core::World& w = *started.world;
  host::standin::services(w)->settings.gamepad = options.gamepad;
  // Log lines from loading are dropped; `seen` below counts from here.
  w.clear_log();
  host::standin::Battle battle(w);
  battle.begin();
  w.call(w.global(std::string_view("CreateTutorial")), {});
  // CreateTutorial leaves its mission in this global. If that is no table, the log is printed to
  // show why.
  core::Value mission = w.global(std::string_view("Mission_ActiveTutorial"));
  if (!mission.is_table()) {
    out("tutorial: CreateTutorial made no tutorial");
    for (const std::string& line : w.log_lines()) out("log: " + line);
    return 1;
  }
  size_t seen = 0;
  // Puts new log lines ahead of the given line, and is shared by the runner and the player so that
  // both advance the same count.
  auto print = [&](const std::string& line) {
    const auto& lines = w.log_lines();
    for (; seen < lines.size(); ++seen) out("    log: " + lines[seen]);
    out(line);
  };
  auto phase_done = [&](int turn, int team) {
    // The watcher is optional; an empty one is not called.
    if (watch) watch(turn, team, battle);
  };
  host::standin::MissionRunner runner(w, battle, mission, "", print);
  // The runner's own player and mech deployment are off and its squad is empty, since the mission
  // and TutorialPlayer see to these. They must be set before start().
  runner.options.player = false;
  runner.options.deploy_mechs = false;
  runner.squad.clear();
  TutorialPlayer player(w, battle, runner, options.wrong_move, print);
  runner.start();
  // An enemy phase numbered 0 comes before the player's first turn, and the tips it leaves are
  // reported at once.
  runner.enemy_phase(0);
  player.watch_tips();
  phase_done(0, host::TEAM_ENEMY);
  // The grid can fall in either phase; the game is over then.
  auto lost = [&] {
    if (!runner.grid_down()) return false;
    print("the grid is down: the tutorial is lost");
    return true;
  };
  for (int t = 1; t <= runner.turn_limit(); ++t) {
    player.player_turn(t);
    phase_done(t, host::TEAM_PLAYER);
    if (lost()) break;
    runner.enemy_phase(t);
    player.watch_tips();
    phase_done(t, host::TEAM_ENEMY);
    if (lost()) break;
    // From turn 4 no Vek come: the battle is won once they are gone.
    if (t >= 4 && battle.board().GetEnemyCount() == 0 && battle.board().flow().pending.empty()) {
      // Judged by the result line that closes it.
      print("no Vek are left after turn " + std::to_string(t) + ": the tutorial ends");
      break;
    }
  }
  // Every way out of the loop comes here, so the runner closes the mission after an early end too.
  host::standin::MissionResult r = runner.finish();
  battle.end();
  // Any result other than "won" gives exit code 1.
  return r.result == "won" ? 0 : 1;
}

int run_tutorial_command(uint64_t seed, const std::vector<std::string>& args) {
  TutorialOptions options;
  for (const std::string& a : args) {
    if (a == "--wrong-move") {
      options.wrong_move = true;
    } else if (a == "--gamepad") {
      options.gamepad = true;
    } else {
      std::fprintf(stderr, "tutorial: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  return play_tutorial(seed, options, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
}
