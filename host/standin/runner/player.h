// The stand-in host's player: a policy beside the enemy AI that plays the
// squad's mechs and the player's other units in the player phase. It reaches
// into no content: it reads weapon records, calls their hooks and plays the
// effects they give, and it judges them by looking ahead (foresight.h).
//
// Who acts: the squad's mechs and the other living units of the player's
// side that carry a weapon whose `Class` is not "Enemy" (units with an
// "Enemy" weapon plan with the Vek, enemy_ai.h). The list is taken at the
// start of the phase, so a unit deployed in this phase acts in the next
// one. A unit switched off or made inactive does not act; a frozen one does
// nothing; a webbed one fires from its tile. From a tile in smoke it fires
// no weapon that smoke stops (`smoke_stops`), though it may move out first.
//
// The decision of one unit, with `Pawn` set to it:
// - Candidate tiles: its own tile and those of `Move:GetTargetArea`, in
//   board scan order, except tiles marked deadly in this update (a mark
//   with EFFECT_DEADLY, or a tile a mission made dangerous). Its own tile
//   stays a candidate, worth kDeadly when it is deadly itself.
// - Candidate actions from each tile: no attack, and each target of each
//   usable weapon's `GetTargetArea` (a weapon with `Limited` above 0 has
//   that many uses in the battle), none from a tile in smoke unless the
//   weapon or the unit ignores smoke; for a two-click weapon (`TwoClick`)
//   unless `IsTwoClickException` (p1, p2), each tile of the second area and
//   `GetFinalEffect` (p1, p2, p3); otherwise `GetSkillEffect` (p1, p2). An
//   effect that reaches nothing (no unit, structure, emerging Vek, terrain,
//   item, unit placed, script or movement) is the same as no attack.
// - Each candidate is played on the board under Foresight: the move
//   (`Move:GetSkillEffect`), the attack with the unit as owner and what it
//   handed over, then the Vek burn, the hazard strikes, the enemy's waiting
//   attacks fire in unit id order with an update of the mission after each,
//   the waiting Vek emerge, one more update, and the squad's burning units
//   take their 1. The board it leaves is worth
//   (against the board before): grid power and buildings lost, mechs and
//   the player's other units hurt, lost or frozen, a mission-critical unit lost,
//   Vek hurt (a shield or ice broken counts as a point), killed, or
//   emerged and standing (one an effect placed, a split, counts by its
//   health only), objective lines failed or completed and the losses they
//   count, damage to a unit whose death would complete an objective (a
//   target) or fail or count a loss in one (a unit to protect, of any
//   team); found at the start of the decision by killing, under Foresight,
//   each unit the mission's own fields name by id. Then the tile's
//   `ScorePositioning` (the rules' tile score) as a small weight, and a
//   small cost for a limited use spent (spent in the look-ahead too, so
//   what counts uses sees it).
// - The kDeepLooks best are looked at a turn further: on the board they
//   leave, the Vek move and aim again (the enemy AI) and fire, the squad
//   standing; what that turn changes counts at kNextTurn, since the squad
//   will answer it, but for the health its mechs lose there, since they will
//   step aside (a mech lost there still counts). Not on the mission's last
//   turn, after which no Vek acts. The best of these is taken.
// - Ties go to the first tile in scan order, then no attack, then the first
//   weapon, target and second target in their lists' order. A look-ahead
//   leaves nothing behind, so a seed always plays the same.
// - It moves and then fires from where it stands: the same effect built
//   again there, played with the unit as its owner; not when the move left
//   it frozen (a freeze mine), short of its tile or in smoke. The look-ahead
//   holds the attack back under the same checks.
//
// Deployment: each mech in turn takes the tile of the zone where the Vek's
// first aims would cost the fewest buildings and grid power. Each tile is
// played under Foresight with the mech set down there: what the start handed
// over, the Vek emerging, an update, then the enemy's turn (they move and
// aim, then fire) as the look a turn further plays it. The tile drawn at
// random comes first and is kept on a tie, so a draw that costs nothing
// stands.
//
// The squad's turn (act_all): with up to kSearchedActors units, every order
// is tried under Foresight, each unit deciding on the board the ones before
// it leave. The last of an order decides as above; the ones before it take
// their best by the first look alone (the Vek's answer, not their next
// turn), and the first of an order also tries its kFirstChoices - 1
// runners-up, each a path of its own, since the action best alone is not
// always the one that leaves the others the most to do. Each path's last
// board is played on as a decision's is (the Vek's attacks, then their next
// turn) and weighed against the board at the start of the phase, with the
// tiles' scores and uses spent; the best path is played (ties: the first in
// the list's order, then the first's better choice). A larger side decides
// greedily: every unit that has not acted decides on the board as it
// stands, the one whose best action leaves the best board acts first, then
// the rest decide again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/world.h"
#include "host/skill_effect.h"
#include "host/standin/board.h"
#include "host/standin/runner/foresight.h"

namespace host::standin {

struct PlayerAction {
  int id = kNoUnit;
  std::string type;
  Point from = kNoTile;
  Point to = kNoTile;
  std::string weapon;        // empty: no attack
  Point target = kNoTile;
  Point second = kNoTile;    // the second click of a two-click weapon
  double score = 0;          // the worth of the board it leaves
  double extra = 0;          // of that, its tile's score and the cost of a limited use
  std::string reason;        // why it does not attack, when it does not

  bool attacks() const { return !weapon.empty(); }
  // "PunchMech #0 moves Point(1,1) -> Point(2,1), fires Prime_Punchmech at Point(3,1)"
  std::string describe() const;
};

class Player {
 public:
  static constexpr double kAttackFloor = 0;
  static constexpr double kDeadly = -100;
  // What the board a candidate leaves is worth, against the board before.
  static constexpr double kGridPoint = 30;      // each point of grid power lost
  static constexpr double kGridDown = 1000;     // the grid goes down
  static constexpr double kBuilding = 40;       // each building destroyed, beside its power
  static constexpr double kMechHealth = 5;      // each point of a mech's health
  static constexpr double kMechLost = 120;
  static constexpr double kAllyHealth = 5;      // the player's other units
  static constexpr double kAllyLost = 25;
  static constexpr double kAllyPlaced = 8;
  static constexpr double kCriticalLost = 300;  // a unit the mission needs alive
  static constexpr double kVek = 15;            // each Vek standing
  static constexpr double kVekHealth = 2;       // each point of a Vek's health
  static constexpr double kObjectiveFailed = 60;  // a line of the objectives fails
  static constexpr double kObjectiveDone = 30;    // or is complete
  static constexpr double kEarned = 100;          // each point the primary objectives would earn now
  static constexpr double kBonusEarned = 30;      // and the bonus objectives
  static constexpr double kLineLost = 40;      // each loss an objective line counts
  static constexpr double kProgress = 16;       // each step toward an objective that counts them
  static constexpr double kTargetHealth = 15;   // each point a target loses, or a unit to protect
  static constexpr double kBurning = 2;         // a mech or other unit of the player's on fire
  static constexpr double kFrozen = 20;         // or frozen, which costs it its next turn
  static constexpr double kPlace = 0.3;         // times the tile score
  static constexpr double kUse = 3;             // a limited use spent
  static constexpr double kOwnHarm = 0.5;       // times what the action itself does to our side
  static constexpr double kNextTurn = 0.3;      // what the Vek's next turn changes, discounted
  static constexpr size_t kDeepLooks = 8;       // candidates looked at a turn further
  static constexpr size_t kSearchedActors = 3;  // squads this size or smaller search their order
  static constexpr size_t kFirstChoices = 2;    // actions the first of an order tries

  Player(core::World& w, Board& board);

  // The mission the player plays for (the mission runner sets it); unset or
  // nil on a bare board, where no mission hooks run.
  std::function<core::Value()> mission;

  // Arms the unit with these weapons in place of its pawn type's list: the
  // unit gets a record of its own, derived from its type's, whose
  // `SkillList` is the list (so FireWeapon and the uses count see them).
  static void arm(Unit& unit, const std::vector<std::string>& weapons);
  std::vector<std::string> weapons(const Unit& unit) const;

  // The ids that act this phase, in order.
  std::vector<int> actor_ids();
  // The decision only; the board is left as it was.
  PlayerAction decide(Unit& unit);
  // The unit's k best actions, best first; ranked by a turn further for the
  // `looks` best of the first look, or by the first look alone when 0.
  std::vector<PlayerAction> choices(Unit& unit, size_t k, size_t looks);
  PlayerAction act(Unit& unit) { return perform(unit, decide(unit)); }
  // Where a mech of the squad deploys (rules above); `place` sets it down at
  // a tile and gives it, or nothing when it cannot stand there. The board is
  // left as it was.
  Point deployment(const std::vector<Point>& zone, Point drawn, const std::function<Unit*(Point)>& place);
  // Plays a decision: the move, then the attack from where the unit stands.
  PlayerAction perform(Unit& unit, PlayerAction a);
  // The squad's turn (rules above); `after` runs after each acts.
  template <class F>
  std::vector<PlayerAction> act_all(F after) {
    std::vector<PlayerAction> done;
    std::vector<int> left = actor_ids();
    if (left.size() > 1 && left.size() <= kSearchedActors) {
      for (const PlayerAction& a : plan(left)) {
        Unit* u = board_.unit(a.id);
        if (!u || u->dead || !u->placed()) continue;
        done.push_back(perform(*u, a));
        after(done.back());
      }
      return done;
    }
    while (!left.empty()) {
      size_t pick = left.size();
      PlayerAction best;
      for (size_t i = 0; i < left.size(); ++i) {
        Unit* u = board_.unit(left[i]);
        if (!u || u->dead || !u->placed()) continue;
        PlayerAction a = decide(*u);
        if (pick == left.size() || a.score > best.score) {
          pick = i;
          best = std::move(a);
        }
      }
      if (pick == left.size()) break;
      Unit* u = board_.unit(left[pick]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
      done.push_back(perform(*u, std::move(best)));
      after(done.back());
    }
    return done;
  }
  // The decisions of the searched order (rules above), in the order they are
  // played; the board is left as it was.
  std::vector<PlayerAction> plan(const std::vector<int>& ids);

  bool deadly(Point p) const;
  // Uses left of a limited weapon (-1: unlimited).
  int uses_left(const Unit& unit, const std::string& weapon) const;

 private:
  // A weapon the unit may fire now, looked up once per decision.
  struct Usable {
    std::string name;
    core::Value record;
    bool two_click = false;
    bool limited = false;
    std::string area_label, second_label;  // for log lines about bad areas
    bool stopped_by_smoke = false;  // it cannot fire from a tile in smoke
  };
  struct Candidate {
    const Usable* weapon = nullptr;  // null: no attack
    Point target = kNoTile;
    Point second = kNoTile;
    core::Ref<SkillEffect> fx;
  };
  // The board before a decision, to weigh what a candidate leaves.
  struct Before;
  std::vector<Usable> usable(const Unit& unit) const;
  // The attacks from the tile (the unit stands there) that reach anything.
  std::vector<Candidate> attacks_from(Point tile, const std::vector<Usable>& weapons, bool& any_target);
  bool reaches_anything(const SkillEffect& fx) const;
  core::Ref<SkillEffect> build(const core::Value& record, Point p1, Point p2, Point p3);
  std::vector<Point> candidate_tiles(Unit& unit);
  bool has_enemy_weapon(const Unit& unit) const;
  void read_before(Before& b, Foresight& f);
  double worth(const Before& b, Foresight& f) const;
  double own_harm(const Before& b) const;
  // The health the squad's mechs have lost since the board before.
  int mech_health_lost(const Before& b) const;
  // What the play on the board is worth once the Vek have answered (and,
  // when `deep`, played their next turn), less the harm it did itself.
  double outcome(const Before& b, Foresight& f, bool deep) const;
  void spend(Unit& unit, const std::string& weapon) const;
  // Why the unit cannot fire the weapon after its move to `to` (dead, short
  // of the tile, frozen, in smoke); empty when it can.
  std::string held_back(const Unit& unit, Point to, const std::string& weapon) const;

  core::World& w_;
  Board& board_;
};

}  // namespace host::standin
