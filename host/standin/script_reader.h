// The stand-in host's reader of the two kinds of text the engine runs.
//
// Save text is outside input, read as data only: `GAME = { ... }` whose
// entries are `[key] = value`, `name = value` or plain list values, and whose
// values are numbers, quoted texts, true/false/nil, nested tables and
// `Point(x,y)` with whole numbers. Nothing is called or looked up.
//
// Effect scripts come from the rules layer itself: statements that are calls
// (`f(a)`, `obj:m(a)`) or simple assignments (`NAME = e`, `a.b = e`,
// `a[k] = e`) on globals, fields and indexes, with number, text, boolean and
// nil literals and unary minus. The whole text is parsed before anything
// runs, so a text that does not parse runs nothing.
//
// Every refusal logs one line through World::log and changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/save_text.h"
#include "core/value.h"
#include "core/world.h"

namespace host::standin {

// The save writer's own limits (core/save_text.h): whatever one accepts the
// other handles whole.
constexpr size_t kMaxSaveTextBytes = core::kMaxSaveBytes;
constexpr int kMaxSaveTextDepth = core::kMaxSaveDepth;             // nested tables
constexpr size_t kMaxSaveTextEntries = core::kMaxSaveEntries;      // entries of all tables together
constexpr size_t kMaxSaveTextTextBytes = core::kMaxSaveTextBytes;  // bytes of all texts together
constexpr size_t kMaxScriptBytes = size_t{1} << 20;
constexpr int kMaxScriptDepth = 100;  // nested expressions

// The table that a save text assigns to GAME, or nullopt (logged) when the
// text is not exactly such an assignment.
std::optional<core::Value> read_save_text(core::World& w, std::string_view text);

// Reads a save text and, only when it reads, makes its table the global GAME.
bool load_save_text(core::World& w, std::string_view text);

// Runs an effect script. False when it did not parse (nothing ran) or when a
// statement hit a runtime problem (logged; that statement stopped, the
// others ran).
bool run_effect_script(core::World& w, std::string_view text);

// Evaluates one expression of the effect-script language; nullopt (logged)
// when it does not parse or fails while running.
std::optional<core::Value> eval_expression(core::World& w, std::string_view text);

// Whether run_effect_script / eval_expression would get past parsing the
// text, without running or logging anything: a text that does not parse
// leaves the world as it was.
bool effect_script_parses(std::string_view text);
bool expression_parses(std::string_view text);

}  // namespace host::standin
