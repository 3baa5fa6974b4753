// The enemy spawner and the enemy tables, as C++ operations. Each is also a
// global (or an operation of the `Spawner` class) of the same name.
#pragma once

#include <string>
#include <string_view>

#include "core/table.h"
#include "core/world.h"

namespace rules {

// Whether one exclusive group holds both names (a grouped name is exclusive
// with itself).
bool checkExclusiveList(std::string_view a, std::string_view b);

// `spawner:NextPawn(list)`: the next pawn type name ("Hornet2"); the list
// defaults to the campaign state's spawn list. An empty list logs and gives "".
std::string Spawner_NextPawn(core::World& w, core::Table& self, const core::Table* list);
// `spawner:SelectPawn(list, weak)`: a family of the list.
std::string Spawner_SelectPawn(core::World& w, core::Table& self, const core::Table& list, bool weak);
void Spawner_ModifyCount(core::World& w, core::Table& self, const core::Value& family, double amount);
void Spawner_BlockPawns(core::World& w, core::Table& self, const core::Value& families);
int Spawner_CountLivingUpgrades(core::World& w);

// The settings record of a difficulty and a sector, or null (logged) when
// `SectorSpawners` has none.
core::Table* sector_spawner(core::World& w, int difficulty, int sector);

}  // namespace rules
