// `scripts/events`: choice events and the reward words of events and pods.
#include "scripts/events.h"
#include "scripts/prelude.h"

#include <string>
#include <vector>

#include "core/function.h"
#include "host/services.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules {

using core::Ref;
using host::Choice;
using host::ChoiceEvent;
using host::Effect;
using host::Requirement;

namespace {

// Turns the tables, names and texts of event scripts into the host's ChoiceEvent, Choice,
// Requirement and Effect objects. A name is looked up as a global, a list is reduced to one
// alternative by ListRandomizer, and any other table becomes an event whose choices lead to
// further events built the same way. CreateEffect passes top-level values through getAutoValue,
// which picks the reader of a reward word by its key. Bad content is logged and replaced by a
// fallback or left out, so one wrong entry does not stop the build. load_events publishes the
// functions as script globals.
const Key kOdds("Odds");
const Key kReward("reward");
const Key kHiddenResults("Hidden_Results");
const Key kStart("Start");
const Key kUniqueMech("UniqueMech");
const Key kText("text");
const Key kBHidden("bHidden");
const Key kChoiceEvent("choiceEvent");
const Key kFailEvent("failEvent");
const Key kReq("req");
const Key kSkill("skill");
const Key kRequired("required");
const Key kLevel("level");
const Key kTextField("Text");

constexpr const char* kInvalidEvent = "Parameter passed to CreateChoiceEvent was invalid.";
constexpr const char* kLoopingEvent = "CreateChoiceEvent: the event leads back to itself.";
// Real event trees are a few levels deep; a chain of names this long is a
// content fault, not a story.
constexpr int kMaxEventDepth = 32;

// "low", "med", "high" as 1, 2, 3; 0 for any other text.
int amount_word(std::string_view s) {
  if (s == "low") return 1;
  if (s == "med") return 2;
  if (s == "high") return 3;
  return 0;
}

// A chance is one or more digits followed by "%", nothing else.
bool parse_percent(const Value& v, double& n) {
  std::string_view s = v.text();
  // At least two characters are needed, so "%" alone fails while "5%" gives 5.
  if (!v.is_text() || s.size() < 2 || s.back() != '%') return false;
  n = 0;
  for (char c : s.substr(0, s.size() - 1)) {
    if (c < '0' || c > '9') return false;
    // Built digit by digit: "35%" goes from 3 to 3 * 10 + 5 = 35. A later bad character leaves a
    // partial number behind, so callers use n only after a true result.
    n = n * 10 + (c - '0');
  }
  return true;
}

// The key decides how a word is read: "cores" is -15 under "money" but an unknown word under
// "bones". A list position or a key not named here returns its value unchanged and without a log.
Value resolve(World& w, const Value& key, const Value& value) {
  std::string_view k = key.text();
  if (!key.is_text()) return value;
  if (k == "money") return getAutoMoney(w, value);
  if (k == "bones") return getAutoBones(w, value);
  if (k == "cores") return getAutoCores(w, value);
  if (k == "weapon") return getAutoWeapon(w, value);
  if (k == "stock") return value.is_text() && value.text() == "infinite" ? Value(kIntMax) : value;
  return value;
}

// Builds one event tree. The tables and global names being expanded are kept
// on a path, so an event that leads back to itself stops instead of looping.
class EventBuilder {
 public:
  explicit EventBuilder(World& w) : w_(w) {}

  // Nested events come through here too, so depth_ counts name lookups as well as tables: a name
  // that leads to a table uses two levels. The limit stops long chains of different names or
  // tables, which the repeat checks in expand cannot see.
  Ref<ChoiceEvent> build(const Value& event) {
    if (depth_ >= kMaxEventDepth) {
      log_text(w_, "CreateChoiceEvent: events nest deeper than " + std::to_string(kMaxEventDepth) + " levels at " +
                       event.to_string());
      return core::make<ChoiceEvent>(event.is_text() ? std::string(event.text()) : std::string(kInvalidEvent));
    }
    ++depth_;
    Ref<ChoiceEvent> r = expand(event);
    --depth_;
    return r;
  }

  // Fields that are absent are not set, so the host's defaults stay. The caller must already have
  // put the table on the path, as expand does itself and EventCreator does through enter.
  Ref<ChoiceEvent> from_table(const Table& event) {
    Ref<ChoiceEvent> ev = core::make<ChoiceEvent>();
    if (Value v = event.get(kHiddenResults); !v.is_nil()) ev->SetHiddenEffects(v);
    if (Value v = event.get(kStart); !v.is_nil()) ev->SetStartText(v);
    if (Value v = event.get(kUniqueMech); !v.is_nil()) ev->SetUniqueMech(v);
    // The whole event table is passed because reward fields sit beside the event's own ones;
    // CreateEffect skips keys that the effect has no field for.
    ev->SetEffect(CreateEffect(w_, event));
    for (int n = 1;; ++n) {
      std::string suffix = std::to_string(n);
      Value text = event.get("Choice_Text" + suffix);
      // Choices are numbered from 1 and end at the first gap: with texts 1 and 3 but no 2, only
      // the first choice is added.
      if (text.is_nil()) break;
      Ref<Choice> c = core::make<Choice>();
      if (!c->assign(kText, text.is_number() ? Value(text.to_string()) : text))
        log_text(w_, "EventCreator: Choice_Text" + suffix + " is not a text");
      if (Value hidden = event.get("Choice_Hidden" + suffix); !hidden.is_nil()) c->assign(kBHidden, Value(hidden.truthy()));
      // Follow-up events are built right away, so lists anywhere below are rolled now and not when
      // the choice is taken.
      if (Value next = event.get("Choice_Effect" + suffix); !next.is_nil()) c->assign(kChoiceEvent, Value(build(next)));
      if (Value fail = event.get("Choice_Failed" + suffix); !fail.is_nil()) c->assign(kFailEvent, Value(build(fail)));
      if (Value req = event.get("Choice_Req" + suffix); !req.is_nil()) {
        if (Table* t = req.table())
          c->assign(kReq, Value(CreateChoiceRequirement(*t)));
        else
          log_text(w_, "EventCreator: Choice_Req" + suffix + " is not a table");
      }
      ev->AddChoice(c);
    }
    return ev;
  }

  // Puts the root table on the path for a caller that skips build, so a choice leading back to it
  // is caught. It is not taken off again, as the builder serves one event only.
  void enter(const Table* t) { tables_.push_back(t); }

 private:
  Ref<ChoiceEvent> expand(const Value& event) {
    if (event.is_text()) {
      std::string name(event.text());
      // A text is first tried as the name of a global; only when there is none does it become the
      // event's own text.
      Value target = w_.global(std::string_view(name));
      if (target.is_nil()) return core::make<ChoiceEvent>(name);
      // Two globals that hold each other's names never pass through a table, so names need a path
      // of their own.
      for (const std::string& n : names_)
        if (n == name) return looping();
      names_.push_back(name);
      Ref<ChoiceEvent> r = build(target);
      // Only events still being expanded count as a loop, so two choices of one event may lead to
      // the same name.
      names_.pop_back();
      return r;
    }
    if (Table* t = event.table()) {
      for (const Table* seen : tables_)
        if (seen == t) return looping();
      tables_.push_back(t);
      // A value at position 1 marks a list of alternatives. The pick goes through build again, so
      // it may itself be a name, a text, a table or another list.
      Ref<ChoiceEvent> r = t->get(1).is_nil() ? from_table(*t) : build(ListRandomizer(w_, *t));
      tables_.pop_back();
      return r;
    }
    log_text(w_, kInvalidEvent);
    return core::make<ChoiceEvent>(kInvalidEvent);
  }

  Ref<ChoiceEvent> looping() {
    log_text(w_, kLoopingEvent);
    return core::make<ChoiceEvent>(kLoopingEvent);
  }

  World& w_;
  int depth_ = 0;
  std::vector<const Table*> tables_;
  std::vector<std::string> names_;
};

}  // namespace

Ref<ChoiceEvent> CreateChoiceEvent(World& w, const Value& event) { return EventBuilder(w).build(event); }

// Goes straight to from_table, so the table is read as one event even when it has positions, where
// CreateChoiceEvent would draw an alternative.
Ref<ChoiceEvent> EventCreator(World& w, const Table& event) {
  EventBuilder b(w);
  b.enter(&event);
  return b.from_table(event);
}

Ref<Requirement> CreateChoiceRequirement(const Table& req) {
  Ref<Requirement> r = core::make<Requirement>();
  if (Value v = req.get(kSkill); !v.is_nil()) r->assign(kSkill, v);
  // This field both names the skill and sets the flag. It is read after the skill field, so its
  // value wins when a table has both.
  if (Value v = req.get(kRequired); !v.is_nil()) {
    r->assign(kSkill, v);
    r->assign(kRequired, Value(true));
  }
  if (Value v = req.get(kLevel); !v.is_nil()) r->assign(kLevel, v);
  if (Value v = req.get(kTextField); !v.is_nil()) r->assign(kTextField, v);
  return r;
}

Value ListRandomizer(World& w, const Table& list) {
  if (list.get(1).is_nil()) return Value(const_cast<Table*>(&list));
  Value odds = list.get(kOdds);
  if (Table* o = odds.table()) {
    int n = o->length();
    if (n == 0) {
      log_text(w, "If you're reading this, something went wrong with the randomizer");
      // An empty odds list gives no weights to compare, so the first alternative is taken.
      return list.get(1);
    }
    // One roll is compared with a running sum. With odds 20, 30 and 50, a roll of 45 is not below
    // 20 but is below 20 + 30 = 50, so the second alternative is returned.
    int roll = w.host().random_int(100);
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
      Value odd = o->get(i);
      if (!odd.is_number()) log_text(w, "ListRandomizer: odds entry " + std::to_string(i) + " is not a number");
      sum += odd.number();
      // The last odds entry takes whatever the others leave.
      if (roll < sum || i == n) return list.get(i);
    }
  }
  if (!odds.is_nil() && !odds.is_table()) log_text(w, "ListRandomizer: Odds is not a list");
  // Reached when Odds is absent or is not a table; the draw then ignores weights.
  return random_element(w, list);
}

Ref<Effect> CreateEffect(World& w, const Table& table) {
  Ref<Effect> effect = core::make<Effect>();
  // One level is enough: only the top-level values are resolved and the
  // effect's fields hold plain values, so the table itself is never changed.
  TableRef copy = core::new_table();
  table.each([&](const Value& k, const Value& v) { copy->set(k, v); });
  if (Value reward = copy->get(kReward); !reward.is_nil()) {
    // A list gives one alternative and a table without positions gives itself, so a reward may be
    // written either way. The fields of the pick overwrite those of the same name in the copy.
    Value choice = reward.is_table() ? ListRandomizer(w, *reward.table()) : Value();
    if (Table* alt = choice.table())
      alt->each([&](const Value& k, const Value& v) { copy->set(k, v); });
    else
      log_text(w, "CreateEffect: the reward is not a table: " + choice.to_string());
    // Cleared after the merge, so a reward key inside the chosen alternative is dropped too and
    // not expanded again.
    copy->set(kReward, Value());
  }
  copy->each([&](const Value& k, const Value& v) {
    Value resolved = getAutoValue(w, k, v);
    core::Str* field = k.str();
    // Skipped without a log, since an event table also carries keys such as Choice_Text1 that are
    // no effect fields.
    if (!field || resolved.is_nil() || !effect->has_field(field)) return;
    if (!effect->assign(field, resolved))
      log_text(w, "CreateEffect: the effect's " + k.to_string() + " cannot hold " + resolved.to_string());
  });
  return effect;
}

Value getAutoMoney(World& w, const Value& value) {
  if (value.is_number()) return value;
  std::string_view s = value.text();
  if (value.is_text()) {
    if (int n = amount_word(s)) return Value(n);
    if (s == "cost") return Value(kIntMax);  // the host charges the weapon's standard price
    // With a leading sign the result is turned round: "-cores" reaches here as "cores", gives -15,
    // and getAutoValue returns 15.
    if (s == "cores") return Value(-15);
  }
  log_text(w, "auto money request failed, parameters: amount = " + value.to_string());
  // Unlike bones and cores, an unknown word gives 0 and not nil, so CreateEffect still assigns the
  // field.
  return Value(0);
}

Value getAutoBones(World& w, const Value& value) {
  if (value.is_number()) return value;
  if (int n = amount_word(value.text()); value.is_text() && n) return Value(n);
  double chance;
  // The chance is rolled once, here, and gives one or nothing; the effect never holds the
  // percentage itself.
  if (parse_percent(value, chance)) return Value(autoPercentage(w, value) ? 1 : 0);
  log_text(w, "auto bones request failed, parameters: amount = " + value.to_string());
  return {};
}

Value getAutoCores(World& w, const Value& value) {
  if (value.is_number()) return value;
  if (int n = amount_word(value.text()); value.is_text() && n) return Value(n);
  log_text(w, "auto cores request failed, parameters: amount = " + value.to_string());
  return {};
}

Value getAutoWeapon(World& w, const Value& value) {
  double chance;
  // Only a percentage is rolled; other values, such as a weapon's name, pass through unchanged.
  if (parse_percent(value, chance)) return Value(autoPercentage(w, value) ? "random" : "");
  return value;
}

bool autoPercentage(World& w, const Value& percent) {
  double n;
  if (!parse_percent(percent, n)) {
    log_text(w, "auto percentage request failed, parameters: amount = " + percent.to_string());
    return false;
  }
  // The comparison is strict: "30%" succeeds on a roll of 29 and fails on 30.
  return n > w.host().random_int(100);
}

// Takes off a leading "-", resolves the rest and negates a number, so "-med" under "bones" becomes
// -2. Values that are not texts, or have no sign, go straight to resolve.
Value getAutoValue(World& w, const Value& key, const Value& value) {
  std::string_view s = value.text();
  if (!value.is_text() || s.empty() || s[0] != '-') return resolve(w, key, value);
  Value rest(s.substr(1));
  // Handled before negation, so "-infinite" stock gives the same maximum as "infinite".
  if (key.is_text() && key.text() == "stock" && rest.text() == "infinite") return Value(kIntMax);
  Value r = resolve(w, key, rest);
  // Negating 0.0 would give a negative zero, so zero is returned as plain 0.0.
  if (r.is_number()) return Value(r.number() == 0 ? 0.0 : -r.number());
  if (r.is_nil()) return r;
  // A text the key leaves as it is keeps its sign; one the key turned into
  // another text ("-50%" as a weapon chance) has no negative.
  if (r == rest) return value;
  log_text(w, "auto value request failed, parameters: key = " + key.to_string() + ", amount = " + value.to_string());
  return {};
}

// The same three words stand for prices here, not for 1 to 3. getAutoValue does not lead here, so
// a leading "-" is an unknown word and gives nil.
Value getAutoWeaponCost(World& w, const Value& value) {
  if (value.is_number()) return value;
  std::string_view s = value.text();
  if (value.is_text()) {
    if (s == "low") return Value(20);
    if (s == "med") return Value(30);
    if (s == "high") return Value(40);
  }
  log_text(w, "auto weapon cost request failed, parameters: amount = " + value.to_string());
  return {};
}

// The lambdas capture nothing and work on the World they are called with, not the one they were
// registered in.
void load_events(World& w) {
  w.def("CreateChoiceEvent", [](World& w, Value event) { return CreateChoiceEvent(w, event); });
  w.def("EventCreator", [](World& w, Table& event) { return EventCreator(w, event); });
  w.def("CreateChoiceRequirement", [](World&, Table& req) { return CreateChoiceRequirement(req); });
  w.def("CreateEffect", [](World& w, Table& table) { return CreateEffect(w, table); });
  w.def("ListRandomizer", [](World& w, Table& list) { return ListRandomizer(w, list); });
  w.def("getAutoValue", [](World& w, Value key, Value value) { return getAutoValue(w, key, value); });
  w.def("getAutoMoney", [](World& w, Value value) { return getAutoMoney(w, value); });
  w.def("getAutoBones", [](World& w, Value value) { return getAutoBones(w, value); });
  w.def("getAutoCores", [](World& w, Value value) { return getAutoCores(w, value); });
  w.def("getAutoWeapon", [](World& w, Value value) { return getAutoWeapon(w, value); });
  w.def("autoPercentage", [](World& w, Value percent) { return autoPercentage(w, percent); });
  w.def("getAutoWeaponCost", [](World& w, Value value) { return getAutoWeaponCost(w, value); });
}

}  // namespace rules
