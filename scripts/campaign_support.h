// Small helpers shared by the campaign modules (game, drops, spawner,
// corporations, islands, squads): lists and sets of names as data, calls of
// hooks that other modules may not have defined yet, and the host's
// queries and UI values reached by name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/table.h"
#include "core/value.h"
#include "core/world.h"

namespace rules::campaign {

// A list 1..n of texts.
core::TableRef names(std::initializer_list<std::string_view> items);
// A set: each text maps to true.
core::TableRef name_set(std::initializer_list<std::string_view> items);
// Appends the own entries of `from` (a list; none when null) to `to`.
void append(core::Table& to, const core::Table* from);

// Calls the global function `name`; when no module has defined it, logs
// "<name> is not available" (with `why` when given) and gives nil.
core::Value call_global(core::World& w, const core::Key& name, std::initializer_list<core::Value> args,
                        std::string_view why = {});

// The campaign state `GAME` when it is a record; null (and logged, naming
// `who`) when it is absent.
core::Table* game_state(core::World& w, std::string_view who);

// An operation of the host's `Game` handle that older hosts may lack.
// `found` tells whether the handle is set and answered it.
core::Value game_query(core::World& w, const core::Key& name, std::initializer_list<core::Value> args, bool& found);

// A host UI value (`GL_Color`, `RegionInfo`) made through its constructor.
// A host without that constructor gets the plain list of the arguments; the
// first such value logs, and sets `warned` so a module's load logs once.
core::Value ui_value(core::World& w, const core::Key& ctor, std::initializer_list<core::Value> args, bool& warned);

// Number of a value, or `fallback` when it is no number.
inline double num(const core::Value& v, double fallback = 0) { return v.is_number() ? v.number() : fallback; }

}  // namespace rules::campaign
