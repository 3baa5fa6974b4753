#include "host/standin/runner/player.h"

#include <algorithm>

#include "host/point_list.h"
#include "host/standin/effect_player.h"
#include "host/standin/play/outcome.h"
#include "host/standin/runner/acting.h"
#include "host/standin/runner/reach.h"
#include "host/standin/two_click.h"

namespace host::standin {

namespace {

const core::Key kSkillList("SkillList"), kClass("Class"), kDefaultTeam("DefaultTeam");
const core::Key kGetTargetArea("GetTargetArea"), kGetSkillEffect("GetSkillEffect"), kGetFinalEffect("GetFinalEffect");
const core::Key kGetSecondTargetArea("GetSecondTargetArea"), kIsTwoClickException("IsTwoClickException");
const core::Key kScorePositioning("ScorePositioning"), kTwoClick("TwoClick");
const core::Key kScoreEnemy("ScoreEnemy"), kScoreFriendlyDamage("ScoreFriendlyDamage"), kScoreBuilding("ScoreBuilding"),
    kScoreNothing("ScoreNothing");

double weight(const core::Table& weapon, const core::Key& k) {
  core::Value v = weapon.get(k.str());
  return v.is_number() ? v.number() : 0;
}

bool is_enemy_class(const core::Table* weapon) {
  if (!weapon) return false;
  core::Value c = weapon->get(kClass.str());
  return c.is_text() && c.text() == "Enemy";
}

}  // namespace

std::string PlayerAction::describe() const {
  std::string s = type + " #" + std::to_string(id);
  s += from == to ? " stays at " + to.GetString() : " moves " + from.GetString() + " -> " + to.GetString();
  if (attacks()) {
    s += ", fires " + weapon + " at " + target.GetString();
    if (second != kNoTile) s += " then " + second.GetString();
  } else {
    s += ", no attack: " + reason;
  }
  return s;
}

Player::Player(core::World& w, Board& board) : w_(w), board_(board) {}

void Player::arm(Unit& unit, const std::vector<std::string>& weapons) {
  core::TableRef record = core::new_table();
  if (unit.record) record->set_base(unit.record);
  core::TableRef list = core::new_table();
  for (const std::string& n : weapons) list->push(core::Value(n));
  record->set(kSkillList.str(), core::Value(list));
  unit.record = record;
}

std::vector<std::string> Player::weapons(const Unit& unit) const { return unit.skills(); }

bool Player::has_enemy_weapon(const Unit& unit) const {
  for (const std::string& name : weapons(unit))
    if (is_enemy_class(w_.global_table(name))) return true;
  return false;
}

std::vector<int> Player::actor_ids() {
  std::vector<int> mechs, others;
  for (const auto& u : board_.units()) {
    if (u->dead || !u->placed() || !u->active || !u->powered) continue;
    if (u->mech) {
      mechs.push_back(u->id);
    } else if (u->team == TEAM_PLAYER && !has_enemy_weapon(*u)) {
      for (const std::string& name : weapons(*u))
        if (w_.global_table(name)) {
          others.push_back(u->id);
          break;
        }
    }
  }
  std::sort(mechs.begin(), mechs.end());
  std::sort(others.begin(), others.end());
  mechs.insert(mechs.end(), others.begin(), others.end());
  return mechs;
}

bool Player::deadly(Point p) const {
  auto m = board_.flow().marks.find({p.x, p.y});
  if (m != board_.flow().marks.end() && m->second.flag == EFFECT_DEADLY) return true;
  return board_.IsDangerous(p);
}

int Player::uses_left(const Unit& unit, const std::string& weapon) const {
  std::vector<std::string> names = unit.skills();
  auto it = std::find(names.begin(), names.end(), weapon);
  return it == names.end() ? 0 : unit.uses_left(w_, static_cast<int>(it - names.begin()) + 1);
}

std::vector<Point> Player::candidate_tiles(Unit& unit) {
  return reach_tiles(w_, board_, unit, "player", [this](Point p) { return !deadly(p); });
}

core::Ref<SkillEffect> Player::build(const core::Value& rec, Point p1, Point p2, Point p3) {
  core::Value made = p3 == kNoTile
                         ? w_.method(rec, kGetSkillEffect.str(), {core::Value(p1), core::Value(p2)})
                         : w_.method(rec, kGetFinalEffect.str(), {core::Value(p1), core::Value(p2), core::Value(p3)});
  return core::Ref<SkillEffect>(made.as<SkillEffect>());
}

bool Player::joins_player(const std::string& type) const {
  const core::Table* rec = w_.global_table(type);
  core::Value team = rec ? rec->get(kDefaultTeam.str()) : core::Value();
  return team.is_number() && team.integer() == TEAM_PLAYER;
}

double Player::list_score(const EventList& list, const core::Table& weapon, bool& lost) {
  double s = 0;
  for (const EffectEvent& e : list) {
    if (e.IsMovement() || !event_has_tile(e.kind)) continue;
    const Point loc = e.tile();
    if (!board_.IsValid(loc)) continue;
    const SpaceDamageFields& d = e.damage;
    const bool hurts = damage_kills(d.iDamage) || damage_dealt(d.iDamage) > 0;
    Unit* u = board_.unit_at(loc);
    if (u && u->dead) u = nullptr;
    const bool kill = u && entry_kills(w_, board_, d);
    if (kill && u->mission_critical) {
      lost = true;
      continue;
    }
    if (u && u->team == TEAM_ENEMY) {
      s += weight(weapon, kScoreEnemy) * (kill ? 2 : 1);
    } else if (u && u->team == TEAM_PLAYER && (hurts || kill)) {
      s += weight(weapon, kScoreFriendlyDamage) * (kill ? 3 : 1);
    } else if (!u && board_.IsBuilding(loc) && board_.IsPowered(loc) && hurts) {
      s -= weight(weapon, kScoreBuilding);
    } else if (!u && board_.IsPod(loc) && (hurts || !d.sPawn.empty())) {
      lost = true;
    } else if (!u && !d.sPawn.empty() && joins_player(d.sPawn)) {
      s += weight(weapon, kScoreEnemy);
    } else {
      s += weight(weapon, kScoreNothing);
    }
  }
  return s;
}

double Player::score(const SkillEffect& fx, const core::Table& weapon) {
  bool lost = false;
  double instant = list_score(fx.effect, weapon, lost);
  double queued = list_score(fx.q_effect, weapon, lost);
  if (lost || instant < -20) return -100;
  return instant + queued;
}

std::vector<Player::Usable> Player::usable(const Unit& unit) const {
  std::vector<Usable> out;
  for (const std::string& name : weapons(unit)) {
    core::Table* rec = w_.global_table(name);
    if (!rec || is_enemy_class(rec) || uses_left(unit, name) == 0) continue;
    out.push_back({name, core::Value(rec), rec->get(kTwoClick.str()).truthy(), "player: " + name + ":GetTargetArea",
                   "player: " + name + ":GetSecondTargetArea"});
  }
  return out;
}

Player::Choice Player::best_attack(Point tile, const std::vector<Usable>& weapons, bool& any_target) {
  Choice best;
  bool have = false;
  std::vector<Point> area, second;
  for (const Usable& u : weapons) {
    const core::Table& rec = *u.record.table();
    auto consider = [&](Point p2, Point p3) {
      core::Ref<SkillEffect> fx = build(u.record, tile, p2, p3);
      if (!fx) return;
      double s = score(*fx, rec);
      if (s > kAttackFloor && (!have || s > best.score)) {
        have = true;
        best = {u.name, p2, p3, s};
      }
    };
    area.clear();
    core::Value got = w_.method(u.record, kGetTargetArea.str(), {core::Value(tile)});
    if (!points_of(w_, got, area, u.area_label)) continue;
    for (Point p2 : area) {
      any_target = true;
      if (u.two_click &&
          !w_.method(u.record, kIsTwoClickException.str(), {core::Value(tile), core::Value(p2)}).truthy()) {
        const Point r = translate_first_click(w_, u.record, tile, p2);
        second.clear();
        core::Value got2 = w_.method(u.record, kGetSecondTargetArea.str(), {core::Value(tile), core::Value(r)});
        if (!points_of(w_, got2, second, u.second_label)) continue;
        for (Point p3 : second) consider(r, p3);
      } else {
        consider(p2, kNoTile);
      }
    }
  }
  return best;
}

PlayerAction Player::decide(Unit& unit) {
  Acting acting(w_, unit);
  PlayerAction best;
  best.id = unit.id;
  best.type = unit.type;
  best.from = best.to = unit.space;
  if (unit.IsFrozen()) {
    best.reason = "frozen";
    return best;
  }
  const core::Value positioning = w_.global(kScorePositioning);
  const core::Value self(&unit);
  const Point home = unit.space;
  bool have = false, any_target = false;
  Choice chosen;
  const std::vector<Usable> arms = usable(unit);
  for (Point tile : candidate_tiles(unit)) {
    unit.SetSpace(tile);
    double place = positioning.is_function() ? w_.call(positioning, {core::Value(tile), self}).number() : 0;
    if (tile == home && deadly(tile)) place += kDeadly;
    Choice c = best_attack(tile, arms, any_target);
    double total = place + c.score;
    if (!have || total > best.score) {
      have = true;
      best.to = tile;
      best.score = total;
      chosen = c;
    }
  }
  acting.restore_space();
  best.weapon = chosen.weapon;
  best.target = chosen.target;
  best.second = chosen.second;
  if (!best.attacks()) best.reason = weapons(unit).empty() ? "no weapon" : any_target ? "no target worth it" : "no target in reach";
  return best;
}

PlayerAction Player::act(Unit& unit) {
  core::Ref<Unit> keep(&unit);  // held while it acts: a unit that leaves the board is freed
  PlayerAction a = decide(unit);
  if (a.to != unit.space) {
    Acting acting(w_, unit);
    move_unit(w_, board_, unit, a.to, "player");
  }
  if (unit.dead || !unit.placed() || unit.space != a.to) {
    a.to = unit.space;
    if (a.attacks()) {
      a.weapon.clear();
      a.reason = unit.dead ? "the unit did not survive its move" : "the move did not reach its tile";
    }
    return a;
  }
  if (!a.attacks()) return a;
  Acting acting(w_, unit);
  core::Ref<SkillEffect> fx = build(w_.global(a.weapon), unit.space, a.target, a.second);
  if (!fx) {
    a.reason = a.weapon + " made no effect";
    a.weapon.clear();
    return a;
  }
  // Counted where the unit keeps its uses, as FireWeapon counts them.
  std::vector<std::string> names = unit.skills();
  size_t slot = static_cast<size_t>(std::find(names.begin(), names.end(), a.weapon) - names.begin()) + 1;
  if (uses_left(unit, a.weapon) > 0) {
    if (unit.uses.size() <= slot) unit.uses.resize(slot + 1, 0);
    ++unit.uses[slot];
  }
  EffectPlayer(w_, board_).play(*fx, unit.id);
  return a;
}

}  // namespace host::standin
