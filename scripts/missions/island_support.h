// What the island missions share on top of the mission framework: classes
// made as data, objective lines and results, units made by type, zones as
// plain lists, and the hazard mark colours.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "host/objective.h"
#include "host/pawn_factory.h"
#include "host/services.h"
#include "host/ui_values.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "scripts/missions/missions/mission_internal.h"

namespace rules::missions {

inline const Key kGetQuarters("GetQuarters");

using ClassFields = std::initializer_list<std::pair<Key, Value>>;

// A class derived from the global `base`, stored under `name`.
inline TableRef derive_class(World& w, std::string_view name, std::string_view base, ClassFields fields = {}) {
  Table* b = w.global_table(base);
  if (!b) say(w, std::string(name) + ": no base class " + std::string(base));
  TableRef cls = b ? New(w, TableRef(b), core::make<Table>(fields)) : core::make<Table>(fields);
  w.set_global(name, Value(cls));
  return cls;
}

inline Value objective(std::string id, int value, int potential) {
  return Value(core::make<host::Objective>(std::move(id), value, potential));
}
inline Value objective(std::string id, int value) { return objective(std::move(id), value, value); }

// The objective given failed (an objective that is no Objective stays).
inline Value failed(const Value& o) {
  const host::Objective* obj = o.as<host::Objective>();
  return obj ? Value(obj->Failed()) : o;
}
// Entry i (from 1) of the class's objective list.
inline Value objective_at(const Table& self, int i) {
  Value o = self.get(kObjectives.str());
  if (const Table* t = o.table()) return t->get(i);
  return i == 1 ? o : Value();
}

// `Game:AddObjective(id, status)`.
inline void add_line(World& w, std::string id, int status) {
  host::Game* g = game(w, "AddObjective");
  if (!g) return;
  host::ObjectiveLine line;
  line.id = std::move(id);
  line.status = status;
  g->AddObjective(line);
}
// `Game:AddObjective(id, status, category, value)`.
inline void add_line(World& w, std::string id, int status, int category, int value) {
  host::Game* g = game(w, "AddObjective");
  if (!g) return;
  host::ObjectiveLine line;
  line.id = std::move(id);
  line.status = status;
  line.category = category;
  line.value = value;
  g->AddObjective(line);
}
// `Game:AddObjective(id, p1, p2, status[, category, value, lost])`; a
// category of -1 is not given.
inline void add_line(World& w, std::string id, std::string p1, std::string p2, int status, int category = -1,
                     int value = 0, int lost = 0) {
  host::Game* g = game(w, "AddObjective");
  if (!g) return;
  host::ObjectiveLine line;
  line.id = std::move(id);
  line.param1 = std::move(p1);
  line.param2 = std::move(p2);
  line.has_params = true;
  line.status = status;
  line.category = category;
  line.value = value;
  line.lost = lost;
  g->AddObjective(line);
}

// `PAWN_FACTORY:CreatePawn(type)`; null (logged) without a factory.
inline core::Ref<host::Unit> create_pawn(World& w, const std::string& type) {
  auto* factory = w.global(std::string_view("PAWN_FACTORY")).as<host::PawnFactory>();
  if (!factory) {
    say(w, "CreatePawn " + type + ": no PAWN_FACTORY");
    return {};
  }
  return factory->CreatePawn(w, type);
}

// The zone's tiles as a plain list.
inline TableRef zone_list(World& w, const std::string& name) {
  TableRef out = core::new_table();
  if (host::Board* b = board(w, "GetZone"))
    for (Point p : b->GetZone(name)) out->push(Value(p));
  return out;
}

inline bool pawn_alive(World& w, const Value& id) {
  host::Board* b = w.board();
  return b && id.is_number() && b->IsPawnAlive(id.integer());
}

// Hazard marks: a planned tile and the tile being struck.
inline Value planned_color() { return Value(core::make<host::GL_Color>(255, 226, 88, 0.75)); }
inline Value striking_color() { return Value(core::make<host::GL_Color>(255, 150, 150, 0.75)); }

// A neutral one-tile fixture of the map (a laser turret, a piston) with
// one skill: made with `new` of `Pawn`, listed nowhere.
inline TableRef add_fixture_unit(World& w, std::string_view name, const char* shown, const char* image,
                                 const char* skill) {
  return derive_pawn(w, name, "Pawn",
                     {{"Name", shown},
                      {"Health", 1},
                      {"MoveSpeed", 0},
                      {"Image", image},
                      {"SkillList", list_of({skill})},
                      {"Neutral", true},
                      {"Corpse", true},
                      {"DefaultTeam", host::TEAM_NONE},
                      {"Pushable", false},
                      {"SpaceColor", false},
                      {"IsPortrait", false}});
}

inline std::string num_text(int n) { return std::to_string(n); }

}  // namespace rules::missions
