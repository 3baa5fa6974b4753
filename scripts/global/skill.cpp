/*
 * Gives weapon records their base behaviour: where a skill can be aimed, what its tip scene holds,
 * what it costs and how well a target scores. Loading fills a record with defaults, stores it as
 * `Skill`, makes it a class and then sets hooks that forward to the C++ functions here. Scoring
 * asks the record for its effect, walks the queued and the instant events with that record's
 * weights, and picks one of the two sums. The board and the acting unit are looked up at the time
 * of a call; without them areas are empty and the base's scores are 0.
 */
#include "scripts/global/skill.h"

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "host/content_values.h"
#include "scripts/events.h"
#include "scripts/global.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

const Key kSkill("Skill");
const Key kPawn("Pawn");
const Key kScorePositioning("ScorePositioning");
const Key kGetTargetArea("GetTargetArea");
const Key kGetSkillEffect("GetSkillEffect");
const Key kScoreList("ScoreList");
const Key kPathSize("PathSize");
const Key kCornersAllowed("CornersAllowed");
const Key kZoneTargeting("ZoneTargeting");
const Key kScoreEnemy("ScoreEnemy");
const Key kScoreFriendlyDamage("ScoreFriendlyDamage");
const Key kScoreBuilding("ScoreBuilding");
const Key kScoreNothing("ScoreNothing");
const Key kUpgradeCost("UpgradeCost");
const Key kCost("Cost");
const Key kTipImage("TipImage");

// The name of the base's ScoreList. GetTargetScore scores in C++ directly
// when a record still has this operation, and asks the record otherwise;
// only this file makes a function of that name.
constexpr std::string_view kBaseScoreListName = "Skill.ScoreList";

// ---- The hooks of the base -------------------------------------------------

core::Ref<host::PointList> base_second_target_zone(World& w, const Value& points) {
  // The zone holds a single point, whatever the length of the list. A wrong argument gives an
  // empty zone, not null, so the caller can walk the result either way.
  auto zone = new_points();
  const host::PointList* list = points.as<host::PointList>();
  if (!list || list->size() < 3) {
    log_text(w, "Skill:GetSecondTargetZone: a PointList of three points expected, got " + points.to_string());
    return zone;
  }
  zone->push_back(list->index(3));
  return zone;
}

// One walk serves two questions: the number 0 asks for the names of the scene's entries, anything
// else, nil included, for their values. Entries holding text or a number are left out of both. A
// scene with `Unit` at (2, 2) and a text entry gives just "Unit" for 0 and just the point
// otherwise.
TableRef tip_data(const Table& self, const Value& data) {
  TableRef out = core::new_table();
  const Table* scene = self.get(kTipImage.str()).table();
  if (!scene) return out;
  bool keys = data.is_number() && data.number() == 0;
  scene->each([&](const Value& k, const Value& v) {
    if (v.is_text() || v.is_number()) return;
    out->push(keys ? k : v);
  });
  return out;
}

// The fallback covers a record without a scene, a nil key and an entry that is not there. An entry
// of false is present and is returned as it is.
Value tip_entry(const Table& self, const Value& key, Value fallback) {
  const Table* scene = self.get(kTipImage.str()).table();
  if (!scene || key.is_nil()) return fallback;
  Value v = scene->get(key);
  return v.is_nil() ? fallback : v;
}

// The record's score weights, each read at the first entry that needs it
// and then kept for the rest of the scoring.
class Weights {
 public:
  // The values index the key array and both member arrays below, so a new kind needs its key at
  // the same position and one more slot in each.
  enum Kind { kEnemy, kFriendly, kBuilding, kNothing };
  explicit Weights(const Table& self) : self_(self) {}
  double operator()(Kind k) {
    if (!have_[k]) {
      static const Key* const keys[] = {&kScoreEnemy, &kScoreFriendlyDamage, &kScoreBuilding, &kScoreNothing};
      value_[k] = field_num(self_, *keys[k]);
      have_[k] = true;
    }
    return value_[k];
  }

 private:
  // Held by reference: the record must outlive this object, which therefore lives no longer than
  // one scoring call.
  const Table& self_;
  double value_[4] = {};
  bool have_[4] = {};
};

// Keeps two sums, one for where movements end and one for what the other events hit; the last line
// decides which is returned.
double score_one_list(World& w, Weights& wt, const host::EventList& list, bool queued, host::Board& board,
                      host::Unit& unit) {
  const Point own = unit.GetSpace();
  const int own_team = unit.GetTeam();
  double score = 0;
  double position = 0;
  Value positioning;  // looked up at the first movement
  for (const host::EffectEvent& e : list) {
    const Point loc = e.tile();
    const bool movement = e.IsMovement();
    // Events off the board count for nothing, except a movement that starts on the unit's own
    // tile: it is still rated by where it ends.
    if (!board.IsValid(loc) && !(movement && e.MoveStart() == own)) continue;
    const int damage = e.damage.iDamage;
    if (movement) {
      if (positioning.is_nil()) positioning = w.global(kScorePositioning);
      // Goes through the global, not straight to the C++ function, so a ScorePositioning replaced
      // by a script is used here too. Several movements add up.
      position += w.call(positioning, {Value(e.MoveEnd()), w.global(kPawn)}).number();
      continue;
    }
    host::Unit* there = board.GetPawn(loc);
    const int team = there ? there->GetTeam() : host::TEAM_NONE;  // as GetPawnTeam, without a second search
    // Tested before the teams, so such a structure counts as a building whichever side it is on,
    // and even when the event does no damage.
    if (there && there->IsNonGridStructure()) {
      score += wt(Weights::kBuilding);
    } else if (team == own_team && damage > 0) {
      // Breaking the ice of a frozen ally helps it, unless an attack waits there.
      score += board.IsFrozen(loc) && !board.IsTargeted(loc) ? wt(Weights::kEnemy) : wt(Weights::kFriendly);
    } else if (isEnemy(team, own_team)) {
      // Damage is not required here: an event that merely touches an enemy earns the full weight.
      // Units already dead or temporary earn the weight for nothing.
      score += there && (there->IsDead() || there->IsTempUnit()) ? wt(Weights::kNothing) : wt(Weights::kEnemy);
    } else if (board.IsBuilding(loc) && board.IsPowered(loc) && damage > 0) {
      score += wt(Weights::kBuilding);
    } else if (board.IsPod(loc) && !queued && (damage > 0 || !e.damage.sPawn.empty())) {
      // Hitting a pod, or placing a pawn on it, ends the walk at once and discards what was summed
      // so far. Queued events are exempt and fall through to the weight for nothing.
      return -100;
    } else {
      score += wt(Weights::kNothing);
    }
  }
  // Movement counts only when its sum is below -5. Ending on a fire tile (-10) replaces the score
  // of the hits; ending on water (-5) or on a good tile (5) is dropped, so an effect that does
  // nothing but move the unit well scores 0.
  return position < -5 ? position : score;
}

// ScoreList of the base; an empty list scores 0 without asking the handles.
double base_score_list(World& w, Weights& wt, const host::EventList& list, bool queued) {
  if (list.empty()) return 0;
  host::Board* board = board_for(w, "Skill:ScoreList");
  // The unit is asked for only once a board is found, so a missing board does not bring a second
  // complaint about the unit.
  host::Unit* unit = board ? acting_unit(w, "Skill:ScoreList") : nullptr;
  if (!board || !unit) return 0;
  return score_one_list(w, wt, list, queued, *board, *unit);
}

}  // namespace

// Calls ScoreList through the record, so an operation defined by a derived type or a script is the
// one that runs. The list travels as a view made from the effect and the queued flag, the form the
// base's own ScoreList unpacks.
double own_score_list(World& w, Table& self, const core::Ref<host::SkillEffect>& fx, bool queued) {
  Value view(core::make<host::EventListView>(fx, queued));
  return call_hook(w, self, kScoreList, {view, Value(queued)}).number();
}

// ---- Helpers ---------------------------------------------------------------

TableRef derive_skill(World& w, std::string_view name, const TableRef& base, Fields fields) {
  TableRef rec = core::make<Table>(fields);
  if (base)
    rec->set_base(base);
  else
    log_text(w, "derive_skill: " + std::string(name) + " has no base record");
  // Replaces whatever the name held. The record is stored even without a base; it then has just
  // the fields given here.
  w.set_global(name, Value(rec));
  return rec;
}

TableRef derive_skill(World& w, std::string_view name, std::string_view base, Fields fields) {
  Table* b = w.global_table(base);
  if (!b) log_text(w, "derive_skill: base record " + std::string(base) + " of " + std::string(name) + " does not exist");
  // A missing base is passed on as a null handle, so the record is still made and stored.
  return derive_skill(w, name, b ? TableRef(b) : TableRef(), fields);
}

// All three variants derive from the weapon itself, not from each other. `_AB` therefore inherits
// nothing from `a` or `b`: if `a` sets Damage to 2 and `ab` leaves it out, `_AB` has the weapon's
// Damage. When the weapon does not exist, none of them is made.
void derive_upgrades(World& w, std::string_view name, Fields a, Fields b, Fields ab) {
  Table* weapon = w.global_table(name);
  if (!weapon) {
    log_text(w, "derive_upgrades: " + std::string(name) + " does not exist");
    return;
  }
  TableRef base(weapon);
  std::string n(name);
  derive_skill(w, n + "_A", base, a);
  derive_skill(w, n + "_B", base, b);
  derive_skill(w, n + "_AB", base, ab);
}

// Lets a flag stand where an amount is expected: true counts as 1 and false as 0.
int entry_amount(const Value& v) {
  if (v.is_bool()) return v.as_bool() ? 1 : 0;
  return v.integer();
}

// An absent field reads as 0, so callers cannot tell it from a field set to 0.
int field_int(const Table& self, const Key& key) {
  const Value* v = self.find(key.str());
  return v ? entry_amount(*v) : 0;
}

// A number is given as its text, so a field of 3 reads as "3". An absent field, a flag or a table
// gives empty text.
core::Text field_text(const Table& self, const Key& key) {
  const Value* v = self.find(key.str());
  if (!v) return {};
  if (Str* s = v->str()) return core::Text::of(s);
  if (v->is_number()) return core::Text(v->to_string());
  return {};
}

// The result is null in every case, so the call can stand as the return value of a lookup that
// failed.
host::Board* no_board(World& w, std::string_view who) {
  log_text(w, std::string(who) + ": no Board is set");
  return nullptr;
}

host::Unit* no_acting_unit(World& w, std::string_view who) {
  log_text(w, std::string(who) + ": no acting unit (Pawn) is set");
  return nullptr;
}

// ---- The skill base in C++ -------------------------------------------------

bool isEnemy(int team1, int team2) { return team1 != host::TEAM_NONE && team2 != host::TEAM_NONE && team1 != team2; }

// PathSize starts out as INT_MAX, in effect no limit, so a weapon that should reach less far sets
// its own.
core::Ref<host::PointList> skill_default_area(World& w, const Table& self, Point p1) {
  auto area = new_points();
  host::Board* board = board_for(w, "Skill:GetTargetArea");
  if (!board) return area;
  for (Point p : board->GetSimpleReachable(p1, field_int(self, kPathSize), field_true(self, kCornersAllowed)))
    area->push_back(p);
  return area;
}

// Starts from the record's own GetTargetArea, so an overridden area shapes the zone too. ZONE_ALL
// keeps the whole area, ZONE_DIR the tiles lying in the target's direction, any other mode just
// the target. From (2, 2) with the target at (2, 0), ZONE_DIR keeps (2, 1) and drops (3, 2).
core::Ref<host::PointList> skill_target_zone(World& w, Table& self, Point origin, Point target) {
  Value area = call_hook(w, self, kGetTargetArea, {Value(origin)});
  const int mode = field_int(self, kZoneTargeting);
  if (mode == host::ZONE_DIR || mode == host::ZONE_ALL) {
    std::vector<Point> tiles;
    host::points_of(w, area, tiles, "Skill:GetTargetZone");
    auto zone = new_points();
    const int dir = host::GetDirection(target - origin);
    for (Point p : tiles)
      if (mode == host::ZONE_ALL || host::GetDirection(p - origin) == dir) zone->push_back(p);
    return zone;
  }
  return core::make<host::PointList>(std::initializer_list<Point>{target});
}

// Reads the weights afresh on each call, so a weight changed between two calls is noticed.
double skill_score_list(World& w, const Table& self, const host::EventList& list, bool queued) {
  Weights wt(self);
  return base_score_list(w, wt, list, queued);
}

// Makes the effect once and scores both of its lists. The queued score is the answer whenever
// there are queued events; the instant one then serves only as a veto.
double skill_target_score(World& w, Table& self, Point p1, Point p2) {
  Value made = call_hook(w, self, kGetSkillEffect, {Value(p1), Value(p2)});
  core::Ref<host::SkillEffect> fx(effect_of(made));
  if (!fx) {
    log_text(w, "Skill:GetTargetScore: GetSkillEffect gave " + made.to_string() + ", scored as an empty effect");
    // With both lists empty, the base scoring gives 0 and the target is neither favoured nor ruled
    // out.
    fx = new_effect();
  }
  const Value* score_list = self.find(kScoreList.str());
  const core::Function* scorer = score_list ? score_list->function() : nullptr;
  double queued = 0, instant = 0;
  // The operation is recognised by the name it was created with. As long as it is the base's, both
  // lists are scored directly and share one set of weights, so each field is read at most once per
  // target.
  if (scorer && scorer->name() == kBaseScoreListName) {
    Weights wt(self);
    queued = base_score_list(w, wt, fx->q_effect, true);
    instant = base_score_list(w, wt, fx->effect, false);
  } else {
    queued = own_score_list(w, self, fx, true);
    instant = own_score_list(w, self, fx, false);
  }
  // Comes before the queued score is considered, so a good queued attack cannot make up for
  // instant harm. With the default weight of -2, ten damaging hits on allies give -20 and pass; an
  // eleventh gives -22 and turns the target into -100.
  if (instant < -20) return -100;
  if (fx->q_effect.empty()) return instant;
  return queued;
}

// `upgrade` counts from 0 and the list from 1: with costs 2 and 3, upgrade 0 costs 2, upgrade 1
// costs 3 and upgrade 2 falls back to 1. The default list is empty, so each upgrade costs 1 unless
// the weapon says otherwise.
Value skill_upgrade_cost(World&, const Table& self, int upgrade) {
  const Table* costs = self.get(kUpgradeCost.str()).table();
  if (!costs) return Value(1);
  Value v = costs->rawget(Value(int64_t{upgrade} + 1));  // INT_MAX + 1 is no int
  return v.is_nil() ? Value(1) : v;
}

// ---- Loading ---------------------------------------------------------------

void load_global_skill(World& w) {
  w.set_global("RANGE_PROJECTILE", Value(RANGE_PROJECTILE));
  w.set_global("RANGE_ARTILLERY", Value(RANGE_ARTILLERY));

  TableRef tips = core::make<Table>(Fields{
      {"Ranged", scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})},
      {"Surrounded", scene({{"Unit", Point(2, 2)},
                            {"Target", Point(2, 1)},
                            {"Enemy", Point(2, 3)},
                            {"Enemy2", Point(3, 2)},
                            {"Enemy3", Point(2, 1)}})},
      {"Deploy", scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}})},
      {"Melee", scene({{"Unit", Point(2, 2)}, {"Enemy", Point(2, 1)}, {"Target", Point(2, 1)}})},
      {"RangedAoe",
       scene({{"Unit", Point(2, 3)}, {"Enemy", Point(2, 1)}, {"Enemy2", Point(3, 1)}, {"Target", Point(2, 1)}})},
  });
  w.set_global("StandardTips", Value(tips));

  w.def("isEnemy", [](World&, int team1, int team2) { return isEnemy(team1, team2); });

  // The defaults, in the order the host's getters are listed in.
  TableRef skill = core::make<Table>(Fields{
      {"CornersAllowed", false},
      {"PathSize", INT_MAX},
      {"Explosion", ""},
      {"Upgrades", 0},
      {"UpgradeList", list_of({})},
      {"OnKill", ""},
      {"UpgradeCost", list_of({})},
      {"Name", "Weapon Name"},
      {"SkillName", "Skill Name"},
      {"Description", "Null"},
      {"Description2", "Null"},
      {"EffectImage", "todo"},
      {"ScoreEnemy", 5},
      {"Icon", "weapons/skill_default.png"},
      {"ScoreFriendlyDamage", -2},
      {"ScoreBuilding", 5},
      {"ScoreNothing", 0},
      {"LaunchSound", "default"},
      {"ImpactSound", ""},
      {"Limited", 0},
      {"PowerCost", 0},
      {"ZoneTargeting", host::ZONE_NONE},
      {"UpgradeDescription", "Null"},
      {"UpgradeCosts", list_of({1, 1})},
      {"Class", ""},
      {"Cost", "med"},
      {"Tags", list_of({""})},
      {"Damage", 0},
      {"Web", 0},
      {"Push", 0},
      {"Acid", 0},
      {"Range", 0},
      {"Smoke", 0},
      {"Fire", 0},
      {"SelfDamage", 0},
      {"Shield", 0},
      {"MinDamage", -1},
      {"MaxDamage", -1},
      {"TipDamage", -1},
      {"TipDamageCustom", ""},
      {"DamageTooltip", Value(core::make<host::TipData>("", ""))},
      {"Rarity", 1},
      {"TipImage", Value(core::new_table())},
      {"CustomTipImage", ""},
      {"Passive", ""},
  });
  // The tip readers are there before the class is made (so they get getters
  // of their own too); the other hooks come after and replace getters.
  def_hook(*skill, "GetTipData", [](World&, Table& self, Value data) { return tip_data(self, data); });
  def_hook(*skill, "GetTipString",
           [](World&, Table& self, Value key) { return tip_entry(self, key, Value("")); });
  def_hook(*skill, "GetTipNum", [](World&, Table& self, Value key) { return tip_entry(self, key, Value(-1)); });
  w.set_global(kSkill, Value(skill));
  // Getters are made for the fields held at this moment, so a default added to the record further
  // down would have none.
  CreateClass(w, *skill);

  def_hook(*skill, "GetTargetArea", [](World& w, Table& self, Point p1) { return skill_default_area(w, self, p1); });
  def_hook(*skill, "GetTargetZone", [](World& w, Table& self, Point origin, Point target) {
    return skill_target_zone(w, self, origin, target);
  });
  def_hook(*skill, "GetSkillEffect", [](World&, Table&, Point, Point) { return new_effect(); });
  def_hook(*skill, "GetTargetScore",
           [](World& w, Table& self, Point p1, Point p2) { return skill_target_score(w, self, p1, p2); });
  // Made with core::fn to give it exactly the name that skill_target_score compares with. Under
  // another name the scores would still be computed, but by a call through the record for each
  // list.
  skill->set(kScoreList, Value(core::fn(
                             [](World& w, Table& self, Value list, bool queued) -> double {
                               // Only a view of an effect's list is accepted; a plain table of
                               // events is logged and scores 0.
                               const auto* view = list.as<host::EventListView>();
                               if (!view) {
                                 log_text(w, "Skill:ScoreList: a list of an effect expected, got " + list.to_string());
                                 return 0;
                               }
                               return skill_score_list(w, self, view->list(), queued);
                             },
                             std::string(kBaseScoreListName))));
  // Takes the place of the getter that CreateClass made for `Cost`: the field may hold a word such
  // as the default "med", which getAutoWeaponCost turns into the cost.
  def_hook(*skill, "GetCost", [](World& w, Table& self) { return getAutoWeaponCost(w, self.get(kCost.str())); });
  // Likewise replaces the plain getter of `UpgradeCost`, so callers pass an upgrade number and get
  // one cost, not the list.
  def_hook(*skill, "GetUpgradeCost",
           [](World& w, Table& self, int upgrade) { return skill_upgrade_cost(w, self, upgrade); });
  def_hook(*skill, "IsTwoClickException", [](World&, Table&, Point, Point) { return false; });
  def_hook(*skill, "GetSecondTargetZone",
           [](World& w, Table&, Value points) { return base_second_target_zone(w, points); });
}

// Lowercases the whole name: "Prime_Punch" gives "weapons/prime_punch.png". The cast to unsigned
// char is needed because std::tolower is undefined for negative values, which a plain char can
// hold.
std::string weapon_icon(std::string_view name) {
  std::string icon = "weapons/";
  for (char c : name) icon += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return icon + ".png";
}

// Gives the shared scene itself, not a copy, so a change made to it shows in every weapon using
// that scene. Only a missing StandardTips is logged; an unknown name is not.
Value standard_tip(World& w, std::string_view name) {
  const Table* tips = w.global_table("StandardTips");
  if (!tips) {
    log_text(w, "StandardTips is missing: " + std::string(name) + " has no scene");
    return Value(core::new_table());
  }
  return tips->get(name);
}

}  // namespace rules
