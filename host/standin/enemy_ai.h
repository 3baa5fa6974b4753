// The stand-in host's enemy turn: each living enemy unit, in id order, picks
// a tile and an attack by the rules layer's scores, moves there and hands
// its attack to the effect player (the queued part waits for the unit's
// next attack, the instant part plays at once).
//
// The decision of one unit, with `Pawn` set to it:
// - Candidate tiles: its own tile and the tiles of `Move:GetTargetArea`
//   (the board's reach when there is no `Move` record), visited in board
//   scan order (x 0..7, then y 0..7 within each x).
// - A tile is worth `ScorePositioning(tile, unit)`. From the tile, each
//   target of the weapon's `GetTargetArea` is worth `GetTargetScore`; the
//   best target counts only when it scores above kAttackFloor.
// - The unit takes the tile of the best total (position plus best counting
//   attack, or position alone). A unit with a priority target
//   (SetPriorityTarget) takes, before all, a tile from which that target is
//   in its weapon's area and scores above the floor, and attacks it there
//   whatever else scores more; when no tile does, it plays as any other
//   (so it does not strike again at the rubble of what it destroyed). Ties go to the first tile in
//   scan order and, on a tile, to the first target in its area's order. So a seed always
//   plays the same, and the work is at most tiles times targets.
// A frozen unit neither moves nor attacks, nor does one frozen where its
// move ends (a freeze mine); a webbed (grappled) one attacks from its own
// tile. From a tile in smoke it does not attack (the tile counts by its
// position alone) unless it or its weapon ignores smoke (`smoke_stops`).
// The weapon is the entry of the pawn type's `SkillList` at its `Weapon`
// index (the type's `GetWeapon` when it has one). A unit without one, or
// whose name resolves to no record, or with no target above the floor,
// moves by position alone and does not attack.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/world.h"
#include "host/standin/board.h"

namespace host::standin {

struct EnemyAction {
  int id = kNoUnit;
  std::string type;
  Point from = kNoTile;
  Point to = kNoTile;         // where the unit stands after its move
  std::string weapon;         // the attack's record name; empty when none
  Point target = kNoTile;     // kNoTile: no attack
  double score = 0;           // the chosen total
  std::string reason;         // why it does not attack, when it does not

  bool attacks() const { return target != kNoTile; }
  // "Scorpion1 #4 moves Point(1,1) -> Point(2,1), attacks Point(2,2) with ScorpionAtk1"
  std::string describe() const;
};

class EnemyAi {
 public:
  // A target must score above this to be attacked.
  static constexpr double kAttackFloor = 0;

  EnemyAi(core::World& w, Board& board);

  // The decision only; the board is left as it was.
  EnemyAction decide(Unit& unit);
  // Decides, moves the unit and hands its attack over.
  EnemyAction act(Unit& unit);
  // Every living placed enemy unit and every other unit that plans with the
  // Vek (plans_with_vek), in id order; a unit killed by an earlier one's
  // move or attack is skipped. `after` runs after each unit acts.
  template <class F>
  std::vector<EnemyAction> act_all(F after) {
    std::vector<EnemyAction> done;
    for (int id : acting_ids()) {
      Unit* u = board_.unit(id);
      if (!u || u->dead || !u->placed() || !u->active || !u->powered) continue;
      done.push_back(act(*u));
      after(done.back());
    }
    return done;
  }
  std::vector<EnemyAction> act_all() {
    return act_all([](const EnemyAction&) {});
  }

  std::vector<int> enemy_ids() const;
  // A unit that is no mech and not of the enemy team whose weapon is an
  // "Enemy"-class skill (a train, a mine bot, a turret): it moves and
  // telegraphs with the Vek, and its attack fires in the next attack phase.
  bool plans_with_vek(const Unit& unit);
  std::vector<int> acting_ids();
  // The weapon record's name for the unit, or empty (with `why` set).
  std::string weapon_name(const Unit& unit, std::string& why);

 private:
  EnemyAction decide_here(Unit& unit);
  std::vector<Point> candidate_tiles(Unit& unit);

  core::World& w_;
  Board& board_;
  // Weapon names already logged as missing: one line each per turn.
  std::set<std::string> missing_;
};

}  // namespace host::standin
