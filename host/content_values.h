// Content values of the engine host that the rules layer builds and hands
// over: pilot-skill texts, rumble presets, choice events with their choices,
// requirements and effects. Each has a fixed set of fields, read and written
// by name; a field the value does not have cannot be set.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/str.h"
#include "core/table.h"
#include "core/value.h"

namespace core {
class World;
}

namespace host {

// A host value made of named fields, each holding one kind of value.
class FieldObject : public core::Object {
 public:
  enum class Kind { Number, Text, Bool, Any, Object };
  struct Field {
    core::Key name;
    Kind kind;
    core::Value initial;
    const char* object_class = nullptr;  // for Kind::Object: the class it holds
  };

  core::Value get(core::World& w, core::Str* key) override;
  // Refuses (false) a field the value lacks and a value of the wrong kind;
  // nil puts the field back to its initial value.
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  std::string describe() const override;

  bool has_field(core::Str* key) const { return slot(key) >= 0; }
  // The field's value, nil for a field the value lacks.
  core::Value field(core::Str* key) const;
  // The same write as `set`, without a world.
  bool assign(core::Str* key, const core::Value& v);

 protected:
  explicit FieldObject(std::span<const Field> schema);

 private:
  int slot(core::Str* key) const;
  std::span<const Field> schema_;
  std::vector<core::Value> values_;
};

// `PilotSkill` (title id, description id), or `PilotSkill` () for none.
class PilotSkill : public FieldObject {
 public:
  static constexpr const char* kClassName = "PilotSkill";
  PilotSkill();
  PilotSkill(std::string_view title, std::string_view desc);
  std::string_view class_name() const override { return kClassName; }
  std::string title() const;
  std::string desc() const;
};

// `JoyRumble` (magnitude 0..1, length in milliseconds).
class JoyRumble : public FieldObject {
 public:
  static constexpr const char* kClassName = "JoyRumble";
  JoyRumble(double magnitude = 0, double length = 0);
  std::string_view class_name() const override { return kClassName; }
  double magnitude() const;
  double length() const;
};

// A hand-written tooltip line of a skill: `TipData` (label, text).
class TipData : public FieldObject {
 public:
  static constexpr const char* kClassName = "TipData";
  TipData(std::string_view label = {}, std::string_view text = {});
  std::string_view class_name() const override { return kClassName; }
};

// What a choice asks of the squad: `skill`, `required`, `level`, `Text`.
class Requirement : public FieldObject {
 public:
  static constexpr const char* kClassName = "Requirement";
  Requirement();
  std::string_view class_name() const override { return kClassName; }
};

// The outcome of a choice or a pod. Its fields are the host's:
// `money`, `bones`, `cores`, `stock` (numbers), `weapon`, `pilot` (texts).
class Effect : public FieldObject {
 public:
  static constexpr const char* kClassName = "Effect";
  Effect();
  std::string_view class_name() const override { return kClassName; }
};

class ChoiceEvent;

// One choice of an event: `text`, `bHidden`, `choiceEvent`, `failEvent`, `req`.
class Choice : public FieldObject {
 public:
  static constexpr const char* kClassName = "Choice";
  Choice();
  std::string_view class_name() const override { return kClassName; }
};

// A text event with choices. Made empty, or from a text as a plain text event.
// Fields read by name: `text`, `hidden_effects`, `start_text`, `unique_mech`,
// `effect`, `choices` (a new list of the choices each time).
class ChoiceEvent : public core::Object {
 public:
  static constexpr const char* kClassName = "ChoiceEvent";
  ChoiceEvent() = default;
  explicit ChoiceEvent(std::string text) : text_(std::move(text)) {}
  std::string_view class_name() const override { return kClassName; }

  void SetHiddenEffects(core::Value v) { hidden_ = std::move(v); }
  void SetStartText(core::Value v) { start_ = std::move(v); }
  void SetUniqueMech(core::Value v) { unique_mech_ = std::move(v); }
  void SetEffect(core::Ref<Effect> e) { effect_ = std::move(e); }
  void AddChoice(core::Ref<Choice> c) { choices_.push_back(std::move(c)); }

  const std::string& text() const { return text_; }
  const core::Value& hidden_effects() const { return hidden_; }
  const core::Value& start_text() const { return start_; }
  const core::Value& unique_mech() const { return unique_mech_; }
  Effect* effect() const { return effect_.get(); }
  const std::vector<core::Ref<Choice>>& choices() const { return choices_; }

  core::Value get(core::World& w, core::Str* key) override;
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;

 private:
  std::string text_;
  core::Value hidden_;
  core::Value start_;
  core::Value unique_mech_;
  core::Ref<Effect> effect_;
  std::vector<core::Ref<Choice>> choices_;
};

// Defines the constructors `PilotSkill`, `JoyRumble`, `TipData`, `Requirement`,
// `Effect`, `Choice` and `ChoiceEvent` as globals of the world.
void register_content_values(core::World& w);

}  // namespace host
