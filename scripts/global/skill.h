// `Skill`: the base record of every weapon, pilot action, enemy attack and
// passive, with the enemy AI's scoring of effects. Loaded with the core
// module. The helpers below are how C++ content writes skill records:
//
//   TableRef punch = derive_skill(w, "Prime_Punchmech", "Skill",
//                                 {{"Class", "Prime"}, {"PathSize", 1}, {"Damage", 2}});
//   def_hook(*punch, "GetSkillEffect", [](World& w, Table& self, Point p1, Point p2) {
//     auto fx = new_effect();
//     int dir = dir_between(p1, p2);
//     fx->AddMelee(p1, host::SpaceDamage(p2, field_int(self, kDamage), dir));
//     return fx;
//   });
//   derive_upgrades(w, "Prime_Punchmech", {{"Damage", 3}}, {{"PathSize", 2}}, {{"Damage", 3}, {"PathSize", 2}});
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/function.h"
#include "core/table.h"
#include "core/world.h"
#include "host/board.h"
#include "host/constants.h"
#include "host/point.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/space_damage.h"
#include "host/unit.h"

namespace rules {

using Fields = std::initializer_list<std::pair<core::Key, core::Value>>;

// ---- Records ---------------------------------------------------------------

// A record of `fields` derived from the global record `base`, stored under
// `name` (a later definition of a name replaces the earlier). A missing base
// is logged and the record is stored without one.
// The card icon a weapon has unless it names another: "weapons/" and its
// name in lower case, ".png".
std::string weapon_icon(std::string_view name);

core::TableRef derive_skill(core::World& w, std::string_view name, std::string_view base, Fields fields = {});
core::TableRef derive_skill(core::World& w, std::string_view name, const core::TableRef& base, Fields fields = {});
// The upgrade variants `name`_A, `name`_B and `name`_AB, each derived from
// the weapon itself (so _AB states the changes of both).
void derive_upgrades(core::World& w, std::string_view name, Fields a, Fields b, Fields ab);
// A list 1..n (UpgradeList, Tags...) and a scene (TipImage) as table values.
inline core::Value list_of(std::initializer_list<core::Value> items) { return core::Value(core::make<core::Table>(items)); }
inline core::Value scene(Fields entries) { return core::Value(core::make<core::Table>(entries)); }

// Defines an operation of a record from a typed lambda whose first
// parameter after `World&` is the receiver (`Table& self`).
template <class F>
void def_hook(core::Table& record, const core::Key& name, F f) {
  record.set(name, core::Value(core::fn(std::move(f), std::string(name.view()))));
}
// The two hooks most weapons define.
template <class F>
void effect_hook(core::Table& record, F f) {
  def_hook(record, "GetSkillEffect", std::move(f));
}
template <class F>
void area_hook(core::Table& record, F f) {
  def_hook(record, "GetTargetArea", std::move(f));
}

// The record's own `ScoreList` over one list of the effect (queued or instant).
double own_score_list(core::World& w, core::Table& self, const core::Ref<host::SkillEffect>& fx, bool queued);

// One of the ready tooltip scenes of `StandardTips` ("Melee", "Ranged", ...);
// an empty scene, with a log line, when the table is missing.
core::Value standard_tip(core::World& w, std::string_view name);

// `self:name(args)`: the receiver's operation, found through its chain.
inline core::Value call_hook(core::World& w, core::Table& self, const core::Key& name,
                             std::initializer_list<core::Value> args) {
  return w.method(core::Value(&self), name.str(), args);
}

// ---- Fields ----------------------------------------------------------------
// Reads through the base chain at the time of the call, as the hooks must.

// Each reads the entry in place: nothing is copied but the answer.
inline double field_num(const core::Table& self, const core::Key& key) {
  const core::Value* v = self.find(key.str());
  return v ? v->number() : 0.0;
}
// Numbers truncated; true counts 1 (a status written as a flag).
int field_int(const core::Table& self, const core::Key& key);
// A flag written 0 or 1: on only when it is the number 1.
inline bool field_on(const core::Table& self, const core::Key& key) {
  const core::Value* v = self.find(key.str());
  return v && v->is_number() && v->number() == 1;
}
// A boolean field: anything but absent and false.
inline bool field_true(const core::Table& self, const core::Key& key) {
  const core::Value* v = self.find(key.str());
  return v && v->truthy();
}
// Texts as they are (shared, not copied); numbers in their text form (a
// name built with ..).
core::Text field_text(const core::Table& self, const core::Key& key);

// ---- Handles and effects ---------------------------------------------------

// The battle board and the acting unit; null, with a log line naming `who`,
// when the host has not set them.
// Inline: every hook asks; the log line is built apart.
host::Board* no_board(core::World& w, std::string_view who);
host::Unit* no_acting_unit(core::World& w, std::string_view who);
inline host::Board* board_for(core::World& w, std::string_view who) {
  if (host::Board* b = w.board()) [[likely]]
    return b;
  return no_board(w, who);
}
inline host::Unit* acting_unit(core::World& w, std::string_view who) {
  if (host::Unit* u = w.pawn()) [[likely]]
    return u;
  return no_acting_unit(w, who);
}

inline core::Ref<host::SkillEffect> new_effect() { return host::SkillEffect::make(); }
inline core::Ref<host::PointList> new_points() { return host::PointList::make(); }
// The effect a hook gave; null for anything else.
inline host::SkillEffect* effect_of(const core::Value& v) { return v.as<host::SkillEffect>(); }

// Direction of `to` seen from `from`, and the unit step of a direction.
constexpr int dir_between(host::Point from, host::Point to) { return host::GetDirection(to - from); }
constexpr host::Point dir_step(int dir) { return host::direction_vector(dir); }
constexpr bool is_quarter_turn(int dir) { return dir >= host::DIR_UP && dir <= host::DIR_LEFT; }
// "airpush_" and 2 give "airpush_2": directional animation names.
inline std::string dir_anim(std::string_view prefix, int dir) { return std::string(prefix) + std::to_string(dir); }

// Whole-number field values as an entry takes them.
int entry_amount(const core::Value& v);

// ---- The skill base in C++ -------------------------------------------------

inline constexpr int RANGE_PROJECTILE = -2;
inline constexpr int RANGE_ARTILLERY = -3;

bool isEnemy(int team1, int team2);

// The default target area of `Skill`: GetSimpleReachable with the record's
// PathSize and CornersAllowed.
core::Ref<host::PointList> skill_default_area(core::World& w, const core::Table& self, host::Point p1);
// `GetTargetZone` of the record (through its own GetTargetArea).
core::Ref<host::PointList> skill_target_zone(core::World& w, core::Table& self, host::Point origin,
                                             host::Point target);
// `ScoreList` of the base over one list of an effect, for the acting unit.
double skill_score_list(core::World& w, const core::Table& self, const host::EventList& list, bool queued);
// `GetTargetScore`: builds the record's effect and scores it. A record that
// overrides ScoreList is asked through its own operation.
double skill_target_score(core::World& w, core::Table& self, host::Point p1, host::Point p2);
// `GetUpgradeCost` (index from 0).
core::Value skill_upgrade_cost(core::World& w, const core::Table& self, int upgrade);

// Defines `Skill` and its neighbours: RANGE_PROJECTILE, RANGE_ARTILLERY,
// StandardTips, isEnemy.
void load_global_skill(core::World& w);

}  // namespace rules
