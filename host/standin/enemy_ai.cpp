/*
 * Picks a tile and a target for one unit by asking the rules layer's scoring functions, then
 * carries the choice out. The decision tries the unit on each candidate tile in turn, so it leaves
 * the unit displaced and both callers must restore its space afterwards. Acting then moves the
 * unit for real and checks the plan again, because the move can kill it, stop it short, freeze it
 * or end in smoke. What survives those checks goes to the effect player as the unit's own attack.
 */
#include "host/standin/enemy_ai.h"

#include <algorithm>

#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/standin/effect_player.h"
#include "host/standin/runner/acting.h"
#include "host/standin/runner/reach.h"

namespace host::standin {

namespace {

const core::Key kPawn("Pawn"), kSkillList("SkillList"), kWeapon("Weapon"), kGetWeapon("GetWeapon");
const core::Key kGetTargetArea("GetTargetArea"), kGetTargetScore("GetTargetScore"), kGetSkillEffect("GetSkillEffect");
const core::Key kScorePositioning("ScorePositioning"), kClass("Class");

}  // namespace

std::string EnemyAction::describe() const {
  std::string s = type + " #" + std::to_string(id);
  s += from == to ? " stays at " + to.GetString() : " moves " + from.GetString() + " -> " + to.GetString();
  if (attacks())
    s += ", attacks " + target.GetString() + " with " + weapon;
  else
    s += ", no attack: " + reason;
  return s;
}

EnemyAi::EnemyAi(core::World& w, Board& board) : w_(w), board_(board) {}

std::vector<int> EnemyAi::enemy_ids() const {
  std::vector<int> ids;
  for (const auto& u : board_.units())
    if (u->team == TEAM_ENEMY && !u->dead && u->placed()) ids.push_back(u->id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Not const because weapon_name may call the type's GetWeapon and remember a missing record. The
// cheap tests come first, so mechs, enemies, dead or unplaced units and units with an empty
// SkillList cause no script call or log line here.
bool EnemyAi::plans_with_vek(const Unit& unit) {
  if (unit.mech || unit.team == TEAM_ENEMY || unit.dead || !unit.placed() || !unit.record) return false;
  const core::Table* list = unit.record->get(kSkillList.str()).table();
  if (!list || list->length() == 0) return false;
  std::string why;
  std::string name = weapon_name(unit, why);
  const core::Table* rec = name.empty() ? nullptr : w_.global_table(name);
  core::Value c = rec ? rec->get(kClass.str()) : core::Value();
  return c.is_text() && c.text() == "Enemy";
}

// Gives ids rather than pointers: act_all looks each one up again, since an earlier unit's action
// may have removed a later one from the board.
std::vector<int> EnemyAi::acting_ids() {
  std::vector<int> ids;
  for (const auto& u : board_.units())
    if ((u->team == TEAM_ENEMY && !u->dead && u->placed()) || plans_with_vek(*u)) ids.push_back(u->id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string EnemyAi::weapon_name(const Unit& unit, std::string& why) {
  if (!unit.record) {
    why = "no pawn type record";
    return {};
  }
  core::Value rec(unit.record);
  const core::Table* list = unit.record->get(kSkillList.str()).table();
  if (!list || list->length() == 0) {
    why = "no weapon";
    return {};
  }
  // GetWeapon wins over the Weapon field when the type has both. A result that is no number is
  // logged and replaced by slot 1, and a slot without a text entry ends as "no weapon in slot N".
  core::Value index = w_.has_method(rec, kGetWeapon.str()) ? w_.method(rec, kGetWeapon.str(), {})
                                                           : unit.record->get(kWeapon.str());
  if (!index.is_number()) {
    w_.log("enemy turn: " + who(unit) + "'s Weapon is " + index.to_string() + ", not a slot number; using 1");
    index = core::Value(1);
  }
  core::Value name = list->get(index.integer());
  if (!name.is_text()) {
    why = "no weapon in slot " + std::to_string(index.integer());
    return {};
  }
  std::string text(name.text());
  if (!w_.global(text).is_table()) {
    // The insert succeeds only for a name not yet in the set, so units sharing a missing weapon
    // give one log line per EnemyAi object.
    if (missing_.insert(text).second)
      w_.log("enemy turn: weapon \"" + text + "\" of " + unit.type + " is not a record; units with it do not attack");
    why = "weapon \"" + text + "\" is not a record";
    return {};
  }
  return text;
}

std::vector<Point> EnemyAi::candidate_tiles(Unit& unit) {
  return reach_tiles(w_, board_, unit, "enemy turn", [](Point) { return true; });
}

// Returns with the unit still standing on a tried tile, unless it was frozen and nothing was
// tried.
EnemyAction EnemyAi::decide_here(Unit& unit) {
  EnemyAction best;
  best.id = unit.id;
  best.type = unit.type;
  best.from = best.to = unit.space;

  if (unit.IsFrozen()) {
    best.reason = "frozen";
    return best;
  }
  std::string why;
  std::string name = weapon_name(unit, why);
  core::Value weapon = name.empty() ? core::Value() : w_.global(name);
  const core::Value positioning = w_.global(kScorePositioning);
  const core::Value self(&unit);

  // A scripted unit's priority target, once in reach and worth a hit, is
  // what it attacks.
  const Point priority = unit.priority_target;
  // Lets the first candidate win whatever its total, so a unit whose tiles all score below zero
  // still gets a destination.
  bool have = false;
  bool best_reaches = false;
  bool any_target = false;
  for (Point tile : candidate_tiles(unit)) {
    // The scoring functions and smoke_stops read the unit itself, so it has to stand on the tile
    // being judged.
    unit.SetSpace(tile);
    double place = positioning.is_function() ? w_.call(positioning, {core::Value(tile), self}).number() : 0;
    Point target = kNoTile;
    double attack = 0;
    bool reaches = false;
    if (weapon.is_table() && !smoke_stops(w_, board_, unit, name)) {
      std::vector<Point> area;
      core::Value got = w_.method(weapon, kGetTargetArea.str(), {core::Value(tile)});
      if (!points_of(w_, got, area, "enemy turn: " + name + ":GetTargetArea")) area.clear();
      for (Point p : area) {
        any_target = true;
        if (reaches) continue;
        double s = w_.method(weapon, kGetTargetScore.str(), {core::Value(tile), core::Value(p)}).number();
        if (priority != kNoTile && p == priority && s > kAttackFloor) {
          reaches = true;
          target = p;
          attack = s;
        } else if (s > kAttackFloor && (target == kNoTile || s > attack)) {
          // The strict comparison keeps the first of equal targets: scores 0, 3, 3, 5 in area
          // order skip the 0, take the first 3, pass over the second and end on 5.
          target = p;
          attack = s;
        }
      }
    }
    double total = place + attack;
    // With totals 2, 3, 3 the second tile wins, as a tie does not replace it. A tile that reaches
    // the priority target beats these even with total 1, and after that a total of 9 without the
    // priority target cannot displace it.
    if (!have || (reaches && !best_reaches) || (reaches == best_reaches && total > best.score)) {
      have = true;
      best_reaches = reaches;
      best.to = tile;
      best.target = target;
      best.score = total;
    }
  }
  if (best.attacks()) {
    best.weapon = name;
  } else if (!name.empty()) {
    // The loop left the unit on the last candidate; the smoke test must be made on the chosen
    // tile. Otherwise the reason depends on whether any tried tile offered a target at all.
    unit.SetSpace(best.to);
    best.reason = smoke_stops(w_, board_, unit, name) ? "in smoke" : any_target ? "no target worth it" : "no target in reach";
  } else {
    best.reason = why;
  }
  return best;
}

EnemyAction EnemyAi::decide(Unit& unit) {
  Acting acting(w_, unit);
  EnemyAction a = decide_here(unit);
  acting.restore_space();
  return a;
}

EnemyAction EnemyAi::act(Unit& unit) {
  core::Ref<Unit> keep(&unit);  // held while it acts: a unit that leaves the board is freed
  Acting acting(w_, unit);
  EnemyAction a = decide_here(unit);
  // The move has to start from the unit's real tile, not from the last one tried while deciding.
  acting.restore_space();
  move_unit(w_, board_, unit, a.to, "enemy turn");
  if (unit.dead || !unit.placed()) {
    a.to = unit.space;
    a.target = kNoTile;
    a.weapon.clear();
    a.reason = "the unit did not survive its move";
    return a;
  }
  // The target was chosen for the planned tile, so stopping elsewhere cancels the attack, and the
  // action reports where the unit really stands.
  if (unit.space != a.to) {
    a.to = unit.space;
    if (a.attacks()) {
      a.target = kNoTile;
      a.weapon.clear();
      a.reason = "the move did not reach its tile";
    }
    return a;
  }
  if (!a.attacks()) return a;
  // Frozen where it stopped (a freeze mine): it cannot attack.
  if (unit.IsFrozen()) {
    a.target = kNoTile;
    a.weapon.clear();
    a.reason = "frozen where it stopped";
    return a;
  }
  // Its move ended in smoke (what it met on the way put some there).
  if (smoke_stops(w_, board_, unit, a.weapon)) {
    a.target = kNoTile;
    a.weapon.clear();
    a.reason = "in smoke";
    return a;
  }
  // The effect is built only after the move and the checks, from the tile the unit now occupies.
  core::Value made =
      w_.method(w_.global(a.weapon), kGetSkillEffect.str(), {core::Value(unit.space), core::Value(a.target)});
  if (const auto* fx = made.as<SkillEffect>()) {
    // Passing the unit's id as owner makes the queued list its telegraphed attack; the weapon name
    // stays with it for the later smoke test.
    EffectPlayer(w_, board_).play(*fx, unit.id, a.weapon);
  } else {
    w_.log("enemy turn: " + a.weapon + ":GetSkillEffect gave " + made.to_string() + "; " + who(unit) +
           " does not attack");
    // The reason quotes the weapon name, so it is set before the name is cleared.
    a.reason = a.weapon + " made no effect";
    a.target = kNoTile;
    a.weapon.clear();
  }
  return a;
}

}  // namespace host::standin
