// Pilots: the `Pilot` class, pilot records by id, the droppable `PilotList`,
// and random pilot names. Each operation is also a global hook.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/table.h"
#include "core/world.h"

namespace rules {

// `CreatePilot(data)`: the global named by data's `Id` becomes a `Pilot`
// derived from data; the id joins `PilotList` unless data itself sets
// `Rarity` 0. Data without a text `Id` is logged and ignored.
void CreatePilot(core::World& w, const core::TableRef& data);

// A pilot as data: what a pilot record sets. Unset fields keep the class's
// defaults (and are not written, so `Rarity` unset still lists the pilot).
struct PilotRow {
  static constexpr int kUnset = -1;
  std::string_view id{};
  std::string_view personality{};
  std::string_view name{};  // text id of the display name
  int sex = kUnset;
  std::string_view skill{};
  std::string_view voice{};
  int rarity = kUnset;
  int cost = kUnset;
  int power_cost = kUnset;
  std::string_view portrait{};
  std::array<int, 2> health_bonus{kUnset, kUnset};
  std::array<int, 2> move_bonus{kUnset, kUnset};
  std::array<std::string_view, 4> blacklist{};
};
void add_pilots(core::World& w, std::span<const PilotRow> rows);

// The crossover pilots, a new list each call.
core::TableRef GetOmbrelPilots();

// A random name for a pilot of that sex (a SEX_ constant or nil), drawn
// through the world's `GetRandomName` hook, whose pools live with it.
std::string GetRandomName(core::World& w, const core::Value& sex = {});

// The sizes of the five fixed name pools, for tests.
struct NamePoolSizes {
  int surnames, female, male, vek, ai;
};
NamePoolSizes name_pool_sizes();

}  // namespace rules
