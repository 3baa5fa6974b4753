// What one battle can hold. A save or a script can hand the rules any
// number: turn limits, enemy caps, spawn counts, counters. Each is read
// through the bounded reader below before it drives a loop, an allocation or
// a sum, so that a changed save can neither make a battle without end nor
// overflow a counter; a number that is held logs a line.
#pragma once

#include <string_view>

#include "core/table.h"
#include "core/world.h"

namespace rules {

// Units on the 8 by 8 board: the bound of spawn counts and enemy caps.
inline constexpr int kBoardUnits = 64;
// Turns of one battle, far above any mission's length (the longest, the
// final battle's second phase, grows by two with each bomb lost).
inline constexpr int kBattleTurns = 64;
// Events of one kind in one battle (kills, pickups, spawns, hazard steps).
inline constexpr int kBattleCount = kBoardUnits * kBattleTurns;

// `n` held to [lo, hi]; "what: n taken as c" is logged when it is not.
long long held(core::World& w, long long n, long long lo, long long hi, std::string_view what);

// The number under `key` (0 when it holds none), held to [lo, hi] and
// logged as above under `what`.
int held_number(core::World& w, const core::Table& t, const core::Value& key, int lo, int hi, std::string_view what);
// The same under the field's own name.
int held_field(core::World& w, const core::Table& t, const core::Key& key, int lo, int hi);

// Adds `n` to the counter under `key`, the sum held to [0, kBattleCount].
void count_up(core::World& w, core::Table& t, const core::Key& key, long long n);

}  // namespace rules
