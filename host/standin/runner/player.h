// The stand-in host's player: a policy beside the enemy AI that plays the
// squad's mechs and the player's other units in the player phase, scoring
// with the same hooks as the enemy AI, from the player's side. It reaches
// into no content: it reads weapon records, calls their hooks and plays
// the effects they give.
//
// Who acts, in id order: the squad's mechs, then the other living units of
// the player's side that carry a weapon whose `Class` is not "Enemy" (units
// with an "Enemy" weapon plan with the Vek, enemy_ai.h). The list is taken
// at the start of the phase, so a unit deployed in this phase acts in the
// next one. A unit switched off or made inactive does not act; a frozen
// one does nothing; a webbed one fires from its tile.
//
// The decision of one unit, with `Pawn` set to it:
// - Candidate tiles: its own tile and those of `Move:GetTargetArea`, in
//   board scan order, except tiles marked deadly in this update (a mark
//   with EFFECT_DEADLY, or a tile a mission made dangerous). Its own tile
//   stays a candidate, worth kDeadly when it is deadly itself, so a unit
//   standing on one steps off.
// - A tile is worth `ScorePositioning(tile, unit)` (the rules' tile score:
//   it already takes the player's side for a unit of the player's team).
// - Weapons: the unit's list (the pawn type's `SkillList`, or what
//   `arm` gave), each a record; a weapon with `Limited` above 0 has that
//   many uses in the battle, counted on the unit as FireWeapon counts
//   them. From each tile, each target of the weapon's
//   `GetTargetArea`: for a two-click weapon (`TwoClick` true)
//   unless `IsTwoClickException` (p1, p2), each tile of the second area and
//   `GetFinalEffect` (p1, p2, p3); otherwise `GetSkillEffect` (p1, p2).
// - An effect is scored event by event with the weapon's weights, as the
//   skill base scores (`ScoreEnemy`, `ScoreFriendlyDamage`, `ScoreBuilding`,
//   `ScoreNothing`), turned to the player's side: a hit on an enemy unit
//   is worth ScoreEnemy and a kill (as the board's kill prediction judges
//   it, play/outcome.h) twice that; a hit on a unit of the player's side
//   ScoreFriendlyDamage, three times for a kill; a hit on a powered
//   building -ScoreBuilding; a unit of the player's side placed on a free
//   tile (a deployed tank) ScoreEnemy, as it fights on; anything else
//   ScoreNothing. Killing a unit that is mission-critical, or damage or a
//   unit dropped on a reward pod, makes the whole effect -100. Movement
//   events count nothing (the tile score weighs the end tile).
// - The unit takes the tile of the best total (tile score plus the best
//   attack above kAttackFloor, or the tile score alone). Ties go to the
//   first tile in scan order, then the first weapon, target and second
//   target in their lists' order. A seed always plays the same.
// - It moves (`Move:GetSkillEffect`, played) and then fires from where it
//   stands: the same effect built again there, played with the unit as
//   its owner.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/world.h"
#include "host/skill_effect.h"
#include "host/standin/board.h"

namespace host::standin {

struct PlayerAction {
  int id = kNoUnit;
  std::string type;
  Point from = kNoTile;
  Point to = kNoTile;
  std::string weapon;        // empty: no attack
  Point target = kNoTile;
  Point second = kNoTile;    // the second click of a two-click weapon
  double score = 0;
  std::string reason;        // why it does not attack, when it does not

  bool attacks() const { return !weapon.empty(); }
  // "PunchMech #0 moves Point(1,1) -> Point(2,1), fires Prime_Punchmech at Point(3,1)"
  std::string describe() const;
};

class Player {
 public:
  static constexpr double kAttackFloor = 0;
  static constexpr double kDeadly = -100;

  Player(core::World& w, Board& board);

  // Arms the unit with these weapons in place of its pawn type's list: the
  // unit gets a record of its own, derived from its type's, whose
  // `SkillList` is the list (so FireWeapon and the uses count see them).
  static void arm(Unit& unit, const std::vector<std::string>& weapons);
  std::vector<std::string> weapons(const Unit& unit) const;

  // The ids that act this phase, in order.
  std::vector<int> actor_ids();
  PlayerAction decide(Unit& unit);
  PlayerAction act(Unit& unit);
  // Every actor in turn; `after` runs after each acts.
  template <class F>
  std::vector<PlayerAction> act_all(F after) {
    std::vector<PlayerAction> done;
    for (int id : actor_ids()) {
      Unit* u = board_.unit(id);
      if (!u || u->dead || !u->placed()) continue;
      done.push_back(act(*u));
      after(done.back());
    }
    return done;
  }

  // The player's score of an effect made by `weapon`, with `Pawn` the actor.
  double score(const SkillEffect& fx, const core::Table& weapon);
  bool deadly(Point p) const;
  // Uses left of a limited weapon (-1: unlimited).
  int uses_left(const Unit& unit, const std::string& weapon) const;

 private:
  struct Choice {
    std::string weapon;
    Point target = kNoTile;
    Point second = kNoTile;
    double score = 0;
  };
  // A weapon the unit may fire now, looked up once per decision.
  struct Usable {
    std::string name;
    core::Value record;
    bool two_click = false;
    std::string area_label, second_label;  // for log lines about bad areas
  };
  std::vector<Usable> usable(const Unit& unit) const;
  Choice best_attack(Point tile, const std::vector<Usable>& weapons, bool& any_target);
  core::Ref<SkillEffect> build(const core::Value& record, Point p1, Point p2, Point p3);
  std::vector<Point> candidate_tiles(Unit& unit);
  double list_score(const EventList& list, const core::Table& weapon, bool& lost);
  bool has_enemy_weapon(const Unit& unit) const;
  bool joins_player(const std::string& type) const;

  core::World& w_;
  Board& board_;
};

}  // namespace host::standin
