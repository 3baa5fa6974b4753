// The campaign state `GAME` (class `GameObject`), its save text and the
// campaign hooks, as C++ operations; each is also a global (or a method of
// `GameObject`) of the same name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/table.h"
#include "core/world.h"

namespace rules {

// Whether `name` may not join the list: an equal entry, a second flying
// family, or a shared exclusive group.
bool isExclusive(core::World& w, const core::Table& list, const core::Value& name);
// Whether a family or boss mission may appear on the island.
bool isUnlocked(core::World& w, int island, const core::Value& name);
// Four boss mission class names, island 1 to 4.
core::TableRef generateBossList(core::World& w);
// Fills the roster with the category's count of families drawn from the
// shared category lists (restored once when they cannot serve).
void addEnemies(core::World& w, core::Table& roster, core::Table& lists, std::string_view category);

void startNewGame(core::World& w);
std::string SaveGame(core::World& w);
void LoadGame(core::World& w);

// `GAME:GetMissionId(name)`: the index that the name carries after every
// "Mission" is taken out; none when the rest is no number.
std::optional<double> GetMissionId(std::string_view name);
// `GAME:GetEnemies(island, sector)`.
core::TableRef GetEnemies(core::World& w, const core::Table& game, std::optional<int> island,
                          std::optional<int> sector);
// `GAME:GetSpawnList(island)`.
core::TableRef GetSpawnList(core::World& w, const core::Table& game, const core::Value& island);
// `GAME:GetBoss(island)`; may build `Bosses` first.
std::string GetBoss(core::World& w, core::Table& game, const core::Value& island);

}  // namespace rules
