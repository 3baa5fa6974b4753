/*
 * Gives the two voice values their script fields and their typed C++ readers. Each constructor
 * hands its field table to FieldObject, which holds the values by key, and the getters read them
 * back from there instead of from members of their own. Registering the types lets scripts
 * construct both.
 */
#include "host/voice_values.h"

#include <optional>

#include "core/world.h"

namespace host {

namespace {

using core::Key;
using core::Value;
using Kind = FieldObject::Kind;

// The keys stand above the field tables that copy them, since objects like these are initialised
// in order of definition within a file.
const Key kId("id"), kPawn1("pawn1"), kPawn2("pawn2");
const Key kTimetravel("timetravel"), kNativeLanguage("nativeLanguage"), kNativeText("nativeText"), kText("text"),
    kPawn("pawn");

const FieldObject::Field kVoiceEventFields[] = {
    {kId, Kind::Text, Value("")},
    {kPawn1, Kind::Number, Value(-1)},
    {kPawn2, Kind::Number, Value(-1)},
};

const FieldObject::Field kVoicePopupFields[] = {
    {kTimetravel, Kind::Bool, Value(false)},
    {kNativeLanguage, Kind::Number, Value(0)},
    {kNativeText, Kind::Text, Value("")},
    {kText, Kind::Text, Value("")},
    {kPawn, Kind::Number, Value(-1)},
};

}  // namespace

// The base sets up the fields from the table first; the three arguments then replace its defaults.
VoiceEvent::VoiceEvent(std::string_view id, int pawn1, int pawn2) : FieldObject(kVoiceEventFields) {
  assign(kId, Value(id));
  assign(kPawn1, Value(pawn1));
  assign(kPawn2, Value(pawn2));
}
std::string VoiceEvent::id() const { return std::string(field(kId).text()); }
int VoiceEvent::pawn1() const { return field(kPawn1).integer(); }
int VoiceEvent::pawn2() const { return field(kPawn2).integer(); }

VoicePopup::VoicePopup() : FieldObject(kVoicePopupFields) {}
std::string VoicePopup::text() const { return std::string(field(kText).text()); }
std::string VoicePopup::native_text() const { return std::string(field(kNativeText).text()); }
int VoicePopup::pawn() const { return field(kPawn).integer(); }
int VoicePopup::native_language() const { return field(kNativeLanguage).integer(); }
bool VoicePopup::timetravel() const { return field(kTimetravel).as_bool(); }

void register_voice_values(core::World& w) {
  // The id has no default, but the pawns do: VoiceEvent("x") gets -1 for both, and VoiceEvent("x",
  // 2) gets 2 and -1.
  w.def("VoiceEvent", [](core::World&, std::string id, std::optional<int> pawn1, std::optional<int> pawn2) {
    return core::make<VoiceEvent>(id, pawn1.value_or(-1), pawn2.value_or(-1));
  });
  w.def("VoicePopup", [](core::World&) { return core::make<VoicePopup>(); });
}

}  // namespace host
