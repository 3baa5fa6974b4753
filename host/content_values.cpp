/*
 * Implements script-facing values whose fields live in two parallel lists: a static schema giving
 * each field's name, kind and initial value, and a per-object vector of current values. Reads and
 * writes by name both go through `slot`, which finds the index shared by the two lists. The types
 * built on this pick a schema, and some fill in constructor values through `assign`. The choice
 * event stands apart: it keeps plain members, read by name but changed through method calls.
 * Registration publishes the constructors to a world.
 */
#include "host/content_values.h"

#include <string>

#include "core/function.h"
#include "core/world.h"
#include "host/voice_values.h"

namespace host {

using core::Key;
using core::Str;
using core::Value;
using core::World;

// Keeps only a span, so the schema array must outlive the object; the arrays below have static
// storage. Copying one initial value per field, in schema order, makes `values_[i]` belong to
// `schema_[i]`, and the vector is never resized afterwards.
FieldObject::FieldObject(std::span<const Field> schema) : schema_(schema) {
  values_.reserve(schema.size());
  for (const Field& f : schema) values_.push_back(f.initial);
}

// Searches from the front and returns the first match, or -1 for a null or unknown name. For a
// Choice, `choiceEvent` gives 2.
int FieldObject::slot(Str* key) const {
  if (!key) return -1;
  for (size_t i = 0; i < schema_.size(); ++i)
    if (Str::equal(schema_[i].name.str(), key)) return static_cast<int>(i);
  return -1;
}

Value FieldObject::field(Str* key) const {
  int i = slot(key);
  // An unknown name and a known field holding nil read the same here; `has_field` tells them
  // apart.
  return i < 0 ? Value() : values_[static_cast<size_t>(i)];
}

Value FieldObject::get(World&, Str* key) { return field(key); }

bool FieldObject::assign(Str* key, const Value& v) {
  int i = slot(key);
  if (i < 0) return false;
  const Field& f = schema_[static_cast<size_t>(i)];
  Value& out = values_[static_cast<size_t>(i)];
  // Tested before the kind check, so nil is accepted for every kind. Clearing `required` on a
  // Requirement, for example, puts false back.
  if (v.is_nil()) {
    out = f.initial;
    return true;
  }
  bool ok = false;
  switch (f.kind) {
    case Kind::Number: ok = v.is_number(); break;
    case Kind::Text: ok = v.is_text(); break;
    case Kind::Bool: ok = v.is_bool(); break;
    case Kind::Any: ok = true; break;
    // Compares exact class names, so an object whose class reports another name is refused, even
    // if derived. A schema entry of this kind must name its class, because a null `object_class`
    // cannot be compared.
    case Kind::Object: ok = v.is_object() && v.object()->class_name() == f.object_class; break;
  }
  // A refused value leaves the field as it was.
  if (ok) out = v;
  return ok;
}

bool FieldObject::set(World&, Str* key, const Value& v) { return assign(key, v); }

std::string FieldObject::describe() const {
  std::string s(class_name());
  s += "{";
  for (size_t i = 0; i < schema_.size(); ++i) {
    if (i) s += ", ";
    s += schema_[i].name.view();
    s += "=";
    // Quotes mark texts, so a field holding the text 5 can be told from one holding the number 5.
    s += values_[i].is_text() ? "\"" + values_[i].to_string() + "\"" : values_[i].to_string();
  }
  s += "}";
  return s;
}

namespace {

using Kind = FieldObject::Kind;

// These keys must stay above the schema arrays that copy them, since objects at namespace scope
// are initialised from top to bottom within a file.
const Key kTitle("title");
const Key kDesc("desc");
const Key kMagnitude("magnitude");
const Key kLength("length");

const FieldObject::Field kPilotSkillFields[] = {
    {kTitle, Kind::Text, Value("")},
    {kDesc, Kind::Text, Value("")},
};

const FieldObject::Field kJoyRumbleFields[] = {
    {kMagnitude, Kind::Number, Value(0)},
    {kLength, Kind::Number, Value(0)},
};

const FieldObject::Field kTipDataFields[] = {
    {Key("label"), Kind::Text, Value("")},
    {Key("text"), Kind::Text, Value("")},
};

const FieldObject::Field kRequirementFields[] = {
    {Key("skill"), Kind::Text, Value("")},
    {Key("required"), Kind::Bool, Value(false)},
    {Key("level"), Kind::Number, Value(0)},
    {Key("Text"), Kind::Text, Value("")},
};

const FieldObject::Field kEffectFields[] = {
    {Key("money"), Kind::Number, Value(0)},
    {Key("bones"), Kind::Number, Value(0)},
    {Key("cores"), Kind::Number, Value(0)},
    {Key("stock"), Kind::Number, Value(0)},
    {Key("weapon"), Kind::Text, Value("")},
    {Key("pilot"), Kind::Text, Value("")},
};

// The object fields start as nil and go back to nil when cleared, so readers must expect an unset
// `req` or event.
const FieldObject::Field kChoiceFields[] = {
    {Key("text"), Kind::Text, Value("")},
    {Key("bHidden"), Kind::Bool, Value(false)},
    {Key("choiceEvent"), Kind::Object, Value(), ChoiceEvent::kClassName},
    {Key("failEvent"), Kind::Object, Value(), ChoiceEvent::kClassName},
    {Key("req"), Kind::Object, Value(), Requirement::kClassName},
};

}  // namespace

PilotSkill::PilotSkill() : FieldObject(kPilotSkillFields) {}
PilotSkill::PilotSkill(std::string_view title, std::string_view desc) : FieldObject(kPilotSkillFields) {
  // The results of `assign` can be ignored here: both names are in the schema and both values are
  // texts.
  assign(kTitle, Value(title));
  assign(kDesc, Value(desc));
}
// Copies the text into a string because `field` returns a temporary Value.
std::string PilotSkill::title() const { return std::string(field(kTitle).text()); }
std::string PilotSkill::desc() const { return std::string(field(kDesc).text()); }

JoyRumble::JoyRumble(double magnitude, double length) : FieldObject(kJoyRumbleFields) {
  assign(kMagnitude, Value(magnitude));
  assign(kLength, Value(length));
}
// Can read a number without checking: the schema admits only numbers for this field, and nil
// restores 0.
double JoyRumble::magnitude() const { return field(kMagnitude).number(); }
double JoyRumble::length() const { return field(kLength).number(); }

TipData::TipData(std::string_view label, std::string_view text) : FieldObject(kTipDataFields) {
  assign(Key("label"), Value(label));
  assign(Key("text"), Value(text));
}

Requirement::Requirement() : FieldObject(kRequirementFields) {}
Effect::Effect() : FieldObject(kEffectFields) {}
Choice::Choice() : FieldObject(kChoiceFields) {}

namespace {
const Key kText("text");
const Key kHiddenEffects("hidden_effects");
const Key kStartText("start_text");
const Key kUniqueMech("unique_mech");
const Key kEffect("effect");
const Key kChoices("choices");
const Key kSetHiddenEffects("SetHiddenEffects");
const Key kSetStartText("SetStartText");
const Key kSetUniqueMech("SetUniqueMech");
const Key kSetEffect("SetEffect");
const Key kAddChoice("AddChoice");
// A null name matches no key, so `get` falls through to nil and `call` reports the method as not
// found.
bool same(Str* a, const Key& k) { return a && Str::equal(a, k.str()); }
}  // namespace

Value ChoiceEvent::get(World&, Str* key) {
  if (same(key, kText)) return Value(text_);
  if (same(key, kHiddenEffects)) return hidden_;
  if (same(key, kStartText)) return start_;
  if (same(key, kUniqueMech)) return unique_mech_;
  // An unset effect is turned into nil explicitly instead of wrapping an empty reference.
  if (same(key, kEffect)) return effect_ ? Value(effect_) : Value();
  if (same(key, kChoices)) {
    // Scripts get a separate list, so adding or removing entries in it does not change `choices_`.
    core::TableRef list = core::new_table();
    for (const auto& c : choices_) list->push(Value(c));
    return Value(list);
  }
  return {};
}

// Writes `found` only for an unknown name; otherwise the caller's incoming value stands. The
// result is nil in every case.
Value ChoiceEvent::call(World& w, Str* name, core::Args args, bool& found) {
  // A missing argument counts as nil, so `SetStartText` without one clears the start text. Further
  // arguments are ignored.
  Value a = args.empty() ? Value() : args[0];
  if (same(name, kSetHiddenEffects)) {
    SetHiddenEffects(a);
  } else if (same(name, kSetStartText)) {
    SetStartText(a);
  } else if (same(name, kSetUniqueMech)) {
    SetUniqueMech(a);
  } else if (same(name, kSetEffect)) {
    // A failed cast is logged and keeps the previous effect, while `found` stays untouched because
    // the method itself exists.
    if (Effect* e = a.as<Effect>())
      SetEffect(core::Ref<Effect>(e));
    else
      w.log("ChoiceEvent:SetEffect expects an Effect, got " + a.to_string());
  } else if (same(name, kAddChoice)) {
    if (Choice* c = a.as<Choice>())
      AddChoice(core::Ref<Choice>(c));
    else
      w.log("ChoiceEvent:AddChoice expects a Choice, got " + a.to_string());
  } else {
    found = false;
  }
  return {};
}

std::string ChoiceEvent::describe() const {
  std::string s = "ChoiceEvent{text=\"" + text_ + "\"";
  if (!start_.is_nil()) s += ", start=" + start_.to_string();
  if (effect_) s += ", effect=" + effect_->describe();
  // Choices are only counted, which keeps nested events out of the line.
  s += ", choices=" + std::to_string(choices_.size()) + "}";
  return s;
}

void register_content_values(World& w) {
  w.def("PilotSkill", [](World&, std::optional<std::string> title, std::optional<std::string> desc) {
    // With just one argument the other becomes an empty text, which is also the schema's initial
    // value.
    if (!title && !desc) return core::make<PilotSkill>();
    return core::make<PilotSkill>(title.value_or(""), desc.value_or(""));
  });
  w.def("JoyRumble", [](World&, double magnitude, double length) { return core::make<JoyRumble>(magnitude, length); });
  w.def("TipData", [](World&, std::optional<std::string> label, std::optional<std::string> text) {
    return core::make<TipData>(label.value_or(""), text.value_or(""));
  });
  w.def("Requirement", [](World&) { return core::make<Requirement>(); });
  w.def("Effect", [](World&) { return core::make<Effect>(); });
  w.def("Choice", [](World&) { return core::make<Choice>(); });
  w.def("ChoiceEvent", [](World&, std::optional<std::string> text) {
    return text ? core::make<ChoiceEvent>(*text) : core::make<ChoiceEvent>();
  });
  // Voice values are registered along with these, so callers need one call for both.
  register_voice_values(w);
}

}  // namespace host
