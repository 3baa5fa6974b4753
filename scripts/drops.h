// Decks and drops as C++ operations; each is also a global of the same name.
#pragma once

#include <vector>

#include "core/table.h"
#include "core/world.h"

namespace rules {

struct DropEntry {
  core::Value name;
  int rarity;
};

// The rarity draw: a rarity by its odds (40/30/20/10 percent for 1..4), then
// a name of that rarity uniformly; up to 101 rolls, then nil.
core::Value random_drop(core::World& w, const std::vector<DropEntry>& entries);
// `weapon:GetRarity()`: from its PowerCost and the current sector.
int GetRarity(core::World& w, const core::Table& weapon);

core::Value getWeaponDrop(core::World& w, bool pod);
core::Value getPilotDrop(core::World& w);
bool isPilotSeen(core::World& w, const core::Value& id);
core::TableRef getWeaponList(core::World& w);
void initializeDecks(core::World& w);
void checkWeaponDeck(core::World& w);
void checkPilotDeck(core::World& w);
void removeWeapon(core::World& w, const core::Value& name);
void removePilot(core::World& w, const core::Value& id);

}  // namespace rules
