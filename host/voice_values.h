// The host's voice values: `VoiceEvent` (what happened and to whom) and
// `VoicePopup` (one line handed over to be shown).
#pragma once

#include <string>
#include <string_view>

#include "host/content_values.h"

namespace host {

// `VoiceEvent` (id, pawn1, pawn2); a pawn is a pawn id, PAWN_ID_CEO,
// PAWN_ID_MECH or -1 for none.
class VoiceEvent : public FieldObject {
 public:
  static constexpr const char* kClassName = "VoiceEvent";
  VoiceEvent(std::string_view id = {}, int pawn1 = -1, int pawn2 = -1);
  std::string_view class_name() const override { return kClassName; }
  std::string id() const;
  int pawn1() const;
  int pawn2() const;
};

// `VoicePopup`: timetravel, nativeLanguage, nativeText, text, pawn.
class VoicePopup : public FieldObject {
 public:
  static constexpr const char* kClassName = "VoicePopup";
  VoicePopup();
  std::string_view class_name() const override { return kClassName; }
  std::string text() const;
  std::string native_text() const;
  int pawn() const;
  int native_language() const;
  bool timetravel() const;
};

// Defines the constructors `VoiceEvent` and `VoicePopup` as globals.
void register_voice_values(core::World& w);

}  // namespace host
