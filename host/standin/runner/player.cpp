#include "host/standin/runner/player.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "host/objective.h"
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
const core::Key kLimited("Limited"), kPassive("Passive");

bool is_enemy_class(const core::Table* weapon) {
  if (!weapon) return false;
  core::Value c = weapon->get(kClass.str());
  return c.is_text() && c.text() == "Enemy";
}

bool is_passive(const core::Table* weapon) {
  core::Value id = weapon ? weapon->get(kPassive.str()) : core::Value();
  return id.is_text() && !id.text().empty();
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

std::vector<Player::Usable> Player::usable(const Unit& unit) const {
  std::vector<Usable> out;
  for (const std::string& name : weapons(unit)) {
    core::Table* rec = w_.global_table(name);
    // A passive is never fired: its record's skill hooks only play a tooltip demo.
    if (!rec || is_enemy_class(rec) || is_passive(rec) || uses_left(unit, name) == 0) continue;
    core::Value limited = rec->get(kLimited.str());
    out.push_back({name, core::Value(rec), rec->get(kTwoClick.str()).truthy(), limited.is_number() && limited.number() > 0,
                   "player: " + name + ":GetTargetArea", "player: " + name + ":GetSecondTargetArea",
                   !ignores_smoke(w_, unit, name)});
  }
  return out;
}

bool Player::reaches_anything(const SkillEffect& fx) const {
  auto reaches = [&](const EffectEvent& e) {
    if (e.IsMovement() || e.kind == EventKind::Grapple) return true;
    if (e.kind == EventKind::Script) return !e.text.empty();
    if (!event_has_tile(e.kind)) return false;
    const SpaceDamageFields& d = e.damage;
    if (d.loc == kNoTile) return !d.sScript.empty();
    const Tile* t = board_.tile(d.loc);
    if (!t) return false;
    if (!d.sPawn.empty() || !d.sItem.empty() || !d.sScript.empty() || d.bEvacuate || d.iTerrain != kTerrainKeep)
      return true;
    if (board_.unit_at(d.loc) || t->spawning || t->terrain == TERRAIN_BUILDING || t->terrain == TERRAIN_MOUNTAIN)
      return true;
    const bool hurts = damage_kills(d.iDamage) || damage_dealt(d.iDamage) > 0;
    if (hurts && (t->cracked || t->terrain == TERRAIN_FOREST || !t->item.empty())) return true;
    if (d.iCrack > 0 || (d.iFrozen > 0 && t->terrain == TERRAIN_WATER)) return true;
    return false;
  };
  for (const EffectEvent& e : fx.effect)
    if (reaches(e)) return true;
  for (const EffectEvent& e : fx.q_effect)
    if (reaches(e)) return true;
  return false;
}

std::vector<Player::Candidate> Player::attacks_from(Point tile, const std::vector<Usable>& weapons, bool& any_target) {
  std::vector<Candidate> out;
  std::vector<Point> area, second;
  for (const Usable& u : weapons) {
    if (u.stopped_by_smoke && board_.IsSmoke(tile)) continue;
    auto consider = [&](Point p2, Point p3) {
      core::Ref<SkillEffect> fx = build(u.record, tile, p2, p3);
      if (fx && reaches_anything(*fx)) out.push_back({&u, p2, p3, fx});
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
  return out;
}

namespace {

// What the mission would give if it ended now: the reputation its primary
// objectives and its bonus objectives earn.
struct Earned {
  int primary = 0, bonus = 0;
};

const core::Key kGetCompletedObjectives("GetCompletedObjectives"), kGetBonusCompleted("GetBonusCompleted"),
    kRep("rep");

int rep_of(core::World& w, const core::Value& list) {
  auto one = [&](const core::Value& o) {
    if (auto* obj = o.as<Objective>()) return obj->rep;
    if (const core::Table* t = o.table()) return t->get(kRep.str()).is_number() ? t->get(kRep.str()).integer() : 0;
    return 0;
  };
  (void)w;
  if (list.as<Objective>()) return one(list);
  int sum = 0;
  if (const core::Table* t = list.table()) {
    if (t->get(kRep.str()).is_number()) return one(list);
    for (const core::Value& o : t->list()) sum += one(o);
  }
  return sum;
}

Earned earned_now(core::World& w, const core::Value& mission) {
  Earned e;
  if (!mission.is_table()) return e;
  if (w.has_method(mission, kGetCompletedObjectives.str()))
    e.primary = rep_of(w, w.method(mission, kGetCompletedObjectives.str(), {}));
  if (w.has_method(mission, kGetBonusCompleted.str()))
    e.bonus = rep_of(w, w.method(mission, kGetBonusCompleted.str(), {}));
  return e;
}

}  // namespace

struct Player::Before {
  struct State {
    int id;
    bool alive;
    int health;
    bool shield, frozen;
  };
  int power = 0;
  int buildings = 0;
  std::vector<State> units;  // the board's units, in its order
  std::vector<int> emerging;  // the Vek waiting to emerge
  std::vector<ObjectiveLine> objectives;
  int lost = 0;  // what the lines count as lost
  Earned earned;
  int progress = 0;
  core::Value mission;
  std::vector<int> targets, protect;  // ids of mission units: their death completes, or fails, an objective
  bool last = false;  // the mission's last turn: no Vek act after its attacks
};

namespace {

Game* game_of(core::World& w) { return dynamic_cast<Game*>(w.game()); }

int standing_buildings(const Board& b) { return static_cast<int>(b.GetBuildings().size()); }

bool alive(const Unit& u) { return !u.dead && u.placed(); }

// The lines of `now` that changed status against `before` (matched by id, in order).
template <class F>
void changed_lines(const std::vector<ObjectiveLine>& before, const std::vector<ObjectiveLine>& now, F f) {
  std::vector<bool> used(before.size(), false);
  for (const ObjectiveLine& l : now) {
    int was = OBJ_STANDARD;
    for (size_t i = 0; i < before.size(); ++i)
      if (!used[i] && before[i].id == l.id) {
        used[i] = true;
        was = before[i].status;
        break;
      }
    if (l.status != was) f(was, l.status);
  }
}

// Unit ids a mission's own fields hold: a number, or a list of numbers.
std::vector<int> mission_unit_ids(const core::Value& mission) {
  std::vector<int> ids;
  const core::Table* m = mission.table();
  if (!m) return ids;
  auto add = [&](const core::Value& v) {
    if (v.is_number() && v.number() == static_cast<double>(v.integer()) && v.integer() >= 0 &&
        std::find(ids.begin(), ids.end(), v.integer()) == ids.end())
      ids.push_back(v.integer());
  };
  m->each([&](const core::Value&, const core::Value& v) {
    if (const core::Table* t = v.table())
      for (const core::Value& e : t->list()) add(e);
    else
      add(v);
  });
  std::sort(ids.begin(), ids.end());
  return ids;
}

const core::Key kCountMountains("CountMountains"), kAcidKills("AcidKills"), kGetTurnLimit("GetTurnLimit");

// The mission's last turn: after its attacks no Vek moves or aims again.
bool last_turn(core::World& w, const core::Value& mission) {
  Game* g = game_of(w);
  if (!g || !mission.is_table() || !w.has_method(mission, kGetTurnLimit.str())) return false;
  core::Value limit = w.method(mission, kGetTurnLimit.str(), {});
  return limit.is_number() && g->turn >= limit.integer();
}

int lost_of(const std::vector<ObjectiveLine>& lines) {
  int n = 0;
  for (const ObjectiveLine& l : lines) n += l.lost;
  return n;
}

// Steps taken toward an objective that counts them, so that a part of it is
// worth playing for before it completes: the counts the objective lines show
// ("2 of 4" kills, counted twice beside a coated Vek), the mountains a mission wants brought down, the
// grassland a mission wants turned to desert.
int progress_of(core::World& w, const Board& board, const core::Value& mission,
                const std::vector<ObjectiveLine>& lines) {
  int n = 0;
  for (const ObjectiveLine& l : lines) {
    if (!l.has_params || l.param1.empty() || l.param1.size() > 3) continue;
    if (std::all_of(l.param1.begin(), l.param1.end(), [](char c) { return c >= '0' && c <= '9'; }))
      n += 2 * std::stoi(l.param1);
  }
  if (mission.is_table() && w.has_method(mission, kCountMountains.str())) {
    core::Value c = w.method(mission, kCountMountains.str(), {});
    // Each mountain takes the one shot of a turn: worth a kill and more.
    if (c.is_number()) n -= 4 * c.integer();
  }
  for (Point p : board.GetZone("grass"))
    if (board.GetCustomTile(p) != "ground_grass.png") n += 2;
  // A mission that counts acid-coated kills: a Vek coated is half the way.
  if (const core::Table* m = mission.table(); m && m->get(kAcidKills.str()).is_number())
    for (const auto& u : board.units())
      if (u->team == TEAM_ENEMY && u->acid && !u->dead && u->placed()) n += 1;
  return n;
}

}  // namespace

void Player::read_before(Before& b, Foresight& f) {
  // The objective lines as an update now gives them, so that a candidate's
  // lines are compared with lines made the same way.
  core::Value m = mission ? mission() : core::Value();
  b.last = last_turn(w_, m);
  f.update();
  b.objectives = f.objectives();
  b.earned = earned_now(w_, m);
  b.mission = m;
  b.progress = progress_of(w_, board_, m, b.objectives);
  b.lost = lost_of(b.objectives);
  f.restore();
  if (Game* g = game_of(w_)) b.power = g->power->GetValue();
  b.buildings = standing_buildings(board_);
  for (const auto& u : board_.units()) b.units.push_back({u->id, alive(*u), u->health, u->shield, u->frozen});
  for (const PendingSpawn& p : board_.flow().pending)
    if (p.unit) b.emerging.push_back(p.unit->id);
  if (!m.is_table()) return;
  for (int id : mission_unit_ids(m)) {
    Unit* u = board_.unit(id);
    if (!u || !alive(*u) || u->mech) continue;
    EffectPlayer(w_, board_).die(*u);
    EffectPlayer(w_, board_).play_pending();
    f.update();
    Earned e = earned_now(w_, m);
    bool fails = e.primary < b.earned.primary || e.bonus < b.earned.bonus || lost_of(f.objectives()) > b.lost;
    bool completes = e.primary > b.earned.primary || e.bonus > b.earned.bonus;
    changed_lines(b.objectives, f.objectives(), [&](int, int now) {
      fails = fails || now == OBJ_FAILED;
      completes = completes || now == OBJ_COMPLETE;
    });
    f.restore();
    if (fails) b.protect.push_back(id);
    if (completes && !fails) b.targets.push_back(id);
  }
}

double Player::own_harm(const Before& b) const {
  double h = 0;
  if (Game* g = game_of(w_)) h += kGridPoint * std::max(0, b.power - g->power->GetValue());
  for (const Before::State& s : b.units) {
    if (!s.alive) continue;
    const Unit* u = board_.unit(s.id);
    const bool ours = u && (u->mech || u->team == TEAM_PLAYER || u->mission_critical ||
                            std::find(b.protect.begin(), b.protect.end(), s.id) != b.protect.end());
    if (!ours) continue;
    const bool now = alive(*u);
    h += kMechHealth * std::max(0, s.health - (now ? u->health : 0));
    if (!now && u->dead) h += u->mission_critical ? kCriticalLost : kMechLost;
  }
  return h;
}

double Player::worth(const Before& b, Foresight& f) const {
  double v = 0;
  if (Game* g = game_of(w_)) {
    int power = g->power->GetValue();
    v -= kGridPoint * (b.power - power);
    if (power <= 0 && b.power > 0) v -= kGridDown;
  }
  v -= kBuilding * (b.buildings - standing_buildings(board_));
  auto listed = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (const auto& ref : board_.units()) {
    const Unit& u = *ref;
    const bool now = alive(u);
    const Before::State* was = nullptr;
    for (const Before::State& s : b.units)
      if (s.id == u.id) {
        was = &s;
        break;
      }
    if (!was) {
      // Came onto the board: an emerged Vek stands against us; one an effect
      // placed (a goo's split) is what is left of one that fell.
      if (now && u.team == TEAM_ENEMY) v -= (listed(b.emerging, u.id) ? kVek : 0) + kVekHealth * u.health;
      // One of ours placed (a deployed tank) fights on.
      if (now && u.team == TEAM_PLAYER) v += kAllyPlaced;
      continue;
    }
    const int lost = std::max(0, was->alive ? was->health : 0) - (now ? u.health : 0);
    const bool died = was->alive && !now && u.dead;
    if (u.mission_critical && died) v -= kCriticalLost;
    // A shield or ice broken is a hit that the next one need not spend.
    const int broken = was->alive && now && ((was->shield && !u.shield) || (was->frozen && !u.frozen)) ? 1 : 0;
    if (listed(b.targets, u.id)) v += kTargetHealth * (lost + broken);
    if (listed(b.protect, u.id)) v -= kTargetHealth * (lost + broken);
    const int frozen = (now && u.frozen ? 1 : 0) - (was->alive && was->frozen ? 1 : 0);
    if (u.mech) {
      v -= kMechHealth * lost + (died ? kMechLost : 0) + kFrozen * frozen;
      if (now && u.fire) v -= kBurning;
    } else if (u.team == TEAM_PLAYER) {
      v -= kAllyHealth * lost + (died ? kAllyLost : 0) + kFrozen * frozen;
      if (now && u.fire) v -= kBurning;
    } else if (u.team == TEAM_ENEMY && !u.mission_critical) {
      v += kVekHealth * (lost + broken) + (died ? kVek : 0);
    }
  }
  changed_lines(b.objectives, f.objectives(), [&](int was, int now) {
    if (now == OBJ_FAILED) v -= kObjectiveFailed;
    if (now == OBJ_COMPLETE) v += kObjectiveDone;
    if (was == OBJ_FAILED && now != OBJ_FAILED) v += kObjectiveFailed;
    if (was == OBJ_COMPLETE && now != OBJ_COMPLETE) v -= kObjectiveDone;
  });
  v += kProgress * (progress_of(w_, board_, b.mission, f.objectives()) - b.progress);
  v -= kLineLost * (lost_of(f.objectives()) - b.lost);
  if (b.mission.is_table()) {
    Earned e = earned_now(w_, b.mission);
    v += kEarned * (e.primary - b.earned.primary) + kBonusEarned * (e.bonus - b.earned.bonus);
  }
  return v;
}

int Player::mech_health_lost(const Before& b) const {
  int lost = 0;
  for (const Before::State& was : b.units) {
    const Unit* u = board_.unit(was.id);
    if (u && u->mech && was.alive) lost += std::max(0, was.health) - (alive(*u) ? u->health : 0);
  }
  return lost;
}

double Player::outcome(const Before& b, Foresight& f, bool deep) const {
  // What the play did to its own side, before the Vek answer: not done when
  // another action serves as well, even to what the Vek would destroy.
  const double harm = own_harm(b);
  f.play_enemy_attacks();
  double v = worth(b, f);
  if (deep && !b.last) {
    // The squad steps out of the way of what the Vek aim at it that turn, so
    // the health its mechs would lose then is left out; a mech that would
    // not live through it still counts as lost.
    const int hurt = mech_health_lost(b);
    f.play_next_enemy_turn();
    v += kNextTurn * (worth(b, f) - v + kMechHealth * (mech_health_lost(b) - hurt));
  }
  return v - kOwnHarm * harm;
}

std::vector<PlayerAction> Player::choices(Unit& unit, size_t k, size_t looks) {
  PlayerAction best;
  best.id = unit.id;
  best.type = unit.type;
  best.from = best.to = unit.space;
  if (unit.IsFrozen()) {
    best.reason = "frozen";
    return {best};
  }
  // `Pawn` is the unit in every look-ahead, which puts back what it saved.
  Acting acting(w_, unit);
  Foresight f(w_, board_, mission ? mission() : core::Value());
  Before before;
  read_before(before, f);
  const core::Value positioning = w_.global(kScorePositioning);
  const core::Value self(&unit);
  const Point home = unit.space;
  bool any_target = false;
  const std::vector<Usable> arms = usable(unit);
  // Every candidate with the worth of its tile, in the order ties go to.
  struct Option {
    Point tile;
    double place;
    Candidate c;
    double score = 0;
  };
  std::vector<Option> options;
  for (Point tile : candidate_tiles(unit)) {
    f.restore();  // the last candidate's look-ahead is still on the board
    unit.SetSpace(tile);
    double place = positioning.is_function() ? w_.call(positioning, {core::Value(tile), self}).number() : 0;
    if (tile == home && deadly(tile)) place += kDeadly;
    options.push_back({tile, place, Candidate{}});
    for (Candidate& c : attacks_from(tile, arms, any_target)) options.push_back({tile, place, std::move(c)});
    unit.SetSpace(home);
  }
  auto play = [&](const Option& o, bool deep) {
    f.restore();
    if (o.tile != home) move_unit(w_, board_, unit, o.tile, "player");
    // What the move met on its way (a freeze mine) holds the attack back as it would in play.
    if (o.c.fx && held_back(unit, o.tile, o.c.weapon->name).empty()) {
      // A use is spent as perform spends it, so what counts uses sees it.
      if (o.c.weapon->limited) spend(unit, o.c.weapon->name);
      EffectPlayer play(w_, board_);
      play.play(*o.c.fx, unit.id, o.c.weapon->name);
      play.play_pending();
    }
    return outcome(before, f, deep) + kPlace * o.place - (o.c.weapon && o.c.weapon->limited ? kUse : 0);
  };
  for (Option& o : options) o.score = play(o, false);
  // The best few are looked at a turn further, where the Vek move and aim
  // again against the squad as it stands; without looks, the first look
  // ranks them.
  std::vector<size_t> order(options.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return options[a].score > options[b].score; });
  order.resize(std::min(order.size(), looks > 0 ? looks : k));
  std::sort(order.begin(), order.end());
  std::vector<std::pair<double, size_t>> ranked;
  for (size_t i : order) ranked.push_back({looks > 0 ? play(options[i], true) : options[i].score, i});
  f.restore();
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (ranked.size() > k) ranked.resize(k);
  const std::string why = weapons(unit).empty() ? "no weapon" : any_target ? "no target worth it" : "no target in reach";
  // On a tile in smoke, smoke is why a weapon it stops does not fire.
  const bool stoppable =
      std::any_of(arms.begin(), arms.end(), [](const Usable& u) { return u.stopped_by_smoke; });
  auto why_at = [&](Point tile) { return stoppable && board_.IsSmoke(tile) ? std::string("in smoke") : why; };
  std::vector<PlayerAction> out;
  for (const auto& [total, i] : ranked) {
    const Option& o = options[i];
    PlayerAction a = best;
    a.to = o.tile;
    a.score = total;
    a.extra = kPlace * o.place - (o.c.weapon && o.c.weapon->limited ? kUse : 0);
    if (o.c.weapon) {
      a.weapon = o.c.weapon->name;
      a.target = o.c.target;
      a.second = o.c.second;
    } else {
      a.reason = why_at(o.tile);
    }
    out.push_back(std::move(a));
  }
  if (out.empty()) {
    best.reason = why_at(best.to);
    out.push_back(std::move(best));
  }
  return out;
}

PlayerAction Player::decide(Unit& unit) { return choices(unit, 1, kDeepLooks).front(); }

Point Player::deployment(const std::vector<Point>& zone, Point drawn, const std::function<Unit*(Point)>& place) {
  const core::Value m = mission ? mission() : core::Value();
  // The buildings and grid power the Vek's first aims would take, the mech
  // standing at the tile; the mechs themselves step aside before the Vek
  // fire, so an aim drawn onto one is an attack spent.
  auto loss = [&](Point at) {
    Foresight f(w_, board_, m);
    if (!place(at)) return std::numeric_limits<double>::infinity();
    Game* g = game_of(w_);
    const int power = g ? g->power->GetValue() : 0, buildings = standing_buildings(board_);
    EffectPlayer play(w_, board_);
    play.play_pending();
    play.emerge();
    f.update();
    f.play_next_enemy_turn();
    return kGridPoint * (power - (g ? g->power->GetValue() : 0)) + kBuilding * (buildings - standing_buildings(board_));
  };
  Point best = drawn;
  double least = loss(drawn);
  for (Point p : zone) {
    if (least <= 0) break;
    if (p == drawn) continue;
    const double l = loss(p);
    if (l < least) {
      least = l;
      best = p;
    }
  }
  return best;
}

std::vector<PlayerAction> Player::plan(const std::vector<int>& ids) {
  const core::Value m = mission ? mission() : core::Value();
  Foresight top(w_, board_, m);
  Before start;
  read_before(start, top);
  std::vector<PlayerAction> path, best;
  double best_score = 0;
  bool have = false;
  // Each order is a path down this walk; a level puts back what its last
  // branch played before the next one is tried.
  std::function<void(const std::vector<int>&)> walk = [&](const std::vector<int>& left) {
    bool branched = false;
    for (size_t i = 0; i < left.size(); ++i) {
      Unit* u = board_.unit(left[i]);
      if (!u || u->dead || !u->placed()) continue;
      branched = true;
      core::Ref<Unit> keep(u);
      // The last to act decides as a lone unit does; the ones before it rank
      // by the first look, since the order's last board is played a turn
      // further anyway, and the first also tries its runner-up.
      const bool last = left.size() == 1;
      const size_t k = left.size() == ids.size() ? kFirstChoices : 1;
      std::vector<int> rest = left;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      for (const PlayerAction& a : last ? std::vector<PlayerAction>{decide(*u)} : choices(*u, k, 0)) {
        Foresight level(w_, board_, m);
        path.push_back(a);
        perform(*u, a);
        EffectPlayer(w_, board_).play_pending();
        level.update();
        walk(rest);
        path.pop_back();
      }
    }
    if (branched) return;
    Foresight leaf(w_, board_, m);
    double v = outcome(start, leaf, true);
    for (const PlayerAction& a : path) v += a.extra;
    if (!have || v > best_score) {
      have = true;
      best_score = v;
      best = path;
    }
  };
  walk(ids);
  return best;
}

void Player::spend(Unit& unit, const std::string& weapon) const {
  // Counted where the unit keeps its uses, as FireWeapon counts them.
  std::vector<std::string> names = unit.skills();
  size_t slot = static_cast<size_t>(std::find(names.begin(), names.end(), weapon) - names.begin()) + 1;
  if (uses_left(unit, weapon) > 0) {
    if (unit.uses.size() <= slot) unit.uses.resize(slot + 1, 0);
    ++unit.uses[slot];
  }
}

std::string Player::held_back(const Unit& unit, Point to, const std::string& weapon) const {
  if (unit.dead) return "the unit did not survive its move";
  if (!unit.placed() || unit.space != to) return "the move did not reach its tile";
  if (unit.IsFrozen()) return "frozen where it stopped";
  if (smoke_stops(w_, board_, unit, weapon)) return "in smoke";
  return "";
}

PlayerAction Player::perform(Unit& unit, PlayerAction a) {
  core::Ref<Unit> keep(&unit);  // held while it acts: a unit that leaves the board is freed
  if (a.to != unit.space) {
    Acting acting(w_, unit);
    move_unit(w_, board_, unit, a.to, "player");
  }
  const std::string why = held_back(unit, a.to, a.weapon);
  a.to = unit.space;  // where it stopped, if short of its tile
  if (!a.attacks()) return a;
  if (!why.empty()) {
    a.weapon.clear();
    a.reason = why;
    return a;
  }
  Acting acting(w_, unit);
  core::Ref<SkillEffect> fx = build(w_.global(a.weapon), unit.space, a.target, a.second);
  if (!fx) {
    a.reason = a.weapon + " made no effect";
    a.weapon.clear();
    return a;
  }
  spend(unit, a.weapon);
  EffectPlayer(w_, board_).play(*fx, unit.id, a.weapon);
  return a;
}

}  // namespace host::standin
