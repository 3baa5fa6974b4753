// Voice events: the event table's odds and speakers, and the popups that
// follow. Each operation is also a global hook of the same name; the host's
// `Game` is asked by name for its voice operations (GetRandomVoice,
// GetAnotherVoice, IsVoicePopup, AddVoicePopup, GetSavedCorp, GetPawn).
#pragma once

#include <string>

#include "core/table.h"
#include "core/world.h"

namespace rules {

// `TriggerVoiceEvent(event, custom_odds)`: event is a `VoiceEvent`; odds
// absent or -1 take the table's.
void TriggerVoiceEvent(core::World& w, const core::Value& event, const core::Value& custom_odds = {});
// One popup of a line event spoken by `id` (a pawn id or PAWN_ID_CEO).
void AddVoicePopup(core::World& w, const std::string& event, int id, core::Value cast = {});
// Fills the tags of a line; names lists the roles to fill (null: all four).
std::string ParseVoiceText(core::World& w, const std::string& text, const core::Table* names,
                           const core::Value& corp, const core::Value& cast);
// Entries in the voice event table.
size_t voice_event_count();

}  // namespace rules
