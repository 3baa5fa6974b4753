// Choice events and rewards: the host's `ChoiceEvent` built from an event's
// name, text or table, and the reward words ("low", "med", "high", "N%",
// a leading "-") resolved into the host's `Effect`. Each is also a global.
#pragma once

#include <climits>

#include "core/table.h"
#include "core/value.h"
#include "core/world.h"
#include "host/content_values.h"

namespace rules {

constexpr double kIntMax = INT_MAX;

core::Ref<host::ChoiceEvent> CreateChoiceEvent(core::World& w, const core::Value& event);
core::Ref<host::ChoiceEvent> EventCreator(core::World& w, const core::Table& event);
core::Ref<host::Requirement> CreateChoiceRequirement(const core::Table& req);
core::Ref<host::Effect> CreateEffect(core::World& w, const core::Table& table);
// One alternative of a list (by its `Odds`, else uniformly), or the table
// itself when it has no positions.
core::Value ListRandomizer(core::World& w, const core::Table& list);

// The resolved value; nil when the word resolves to nothing.
core::Value getAutoValue(core::World& w, const core::Value& key, const core::Value& value);
core::Value getAutoMoney(core::World& w, const core::Value& value);
core::Value getAutoBones(core::World& w, const core::Value& value);
core::Value getAutoCores(core::World& w, const core::Value& value);
core::Value getAutoWeapon(core::World& w, const core::Value& value);
// True with N percent chance for "N%"; a malformed text logs and is false.
bool autoPercentage(core::World& w, const core::Value& percent);
// A weapon's `Cost` word as a price; nil for an unknown word.
core::Value getAutoWeaponCost(core::World& w, const core::Value& value);

}  // namespace rules
