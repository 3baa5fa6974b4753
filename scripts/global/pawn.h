// `Pawn`: the base record of every pawn type, the registry `PawnList`, and
// the enemy AI's score of a tile as a place to stand. Loaded with the core
// module. The helpers below are how C++ content writes pawn types:
//
//   AddPawn(w, "Scorpion1", {{"Health", 3}, {"MoveSpeed", 3}, {"Image", "scorpion"},
//                            {"SkillList", list_of({"ScorpionAtk1"})}, {"DefaultTeam", host::TEAM_ENEMY}});
//   derive_pawn(w, "Scorpion2", "Scorpion1", {{"Health", 5}, {"Tier", host::TIER_ALPHA}});
//   AddPawnName(w, "Scorpion2");  // listed, though derived from another type
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/table.h"
#include "core/world.h"
#include "host/board.h"
#include "host/point.h"
#include "host/unit.h"

namespace rules {

// The same alias as in skill.h: a record's fields in order.
using Fields = std::initializer_list<std::pair<core::Key, core::Value>>;

// The pawn base class; null (logged, naming `who`) when `Pawn` is not a
// record, which is the case while the host runs a hook: pawn types are made
// at load.
core::TableRef pawn_base_class(core::World& w, std::string_view who);

// `AddPawn(name)`: the global record of that name, or a new empty one, is
// derived from `Pawn` and its name appended to PawnList. Gives the record
// (null when there is no pawn class).
core::TableRef AddPawn(core::World& w, std::string_view name);
// A record of `fields` stored under `name`, then AddPawn.
core::TableRef AddPawn(core::World& w, std::string_view name, Fields fields);
// `AddPawnName(name)`: appends the name to PawnList, deriving nothing.
void AddPawnName(core::World& w, std::string_view name);
// `base:new(fields)` stored under `name`: a pawn type that PawnList does not
// list. A missing base is logged and the record is stored without one.
core::TableRef derive_pawn(core::World& w, std::string_view name, std::string_view base, Fields fields = {});

// The base hooks, for C++ callers.
int pawn_reactor_cost(const core::Table& self, int n);
core::TableRef pawn_upgrades(const core::Table& self, int tier);

// `ScorePositioning(tile, unit)`: higher is better. Needs `Board`; without
// one it logs and gives 0.
double ScorePositioning(core::World& w, host::Point tile, host::Unit& unit);
// The same against a given board.
double score_positioning(host::Board& board, core::World& w, host::Point tile, host::Unit& unit);

// Defines `Pawn`, `PawnList`, `PawnCount`, `AddPawn`, `AddPawnName` and
// `ScorePositioning`.
void load_global_pawn(core::World& w);

}  // namespace rules
