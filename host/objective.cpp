/*
 * Lets scripts read, write and build the result lines of a mission. Field names are matched by
 * comparing interned strings, and a value of the wrong type is logged and otherwise ignored.
 * make_objective gives an object even for bad arguments, with defaults in the fields it could not
 * fill.
 */
#include "host/objective.h"

#include "core/world.h"

namespace host {

namespace {
const core::Key kText("text");
const core::Key kParam1("param1");
const core::Key kParam2("param2");
const core::Key kRep("rep");
const core::Key kPotential("potential");
const core::Key kCategory("category");
const core::Key kFailed("Failed");

// An index past the end reads as Nil, so log lines can name the type of a missing argument.
std::string type_of(core::Args args, size_t i) {
  return std::string(core::type_name(i < args.size() ? args[i].type() : core::Type::Nil));
}
}  // namespace

core::Value Objective::get(core::World&, core::Str* key) {
  if (key == kText.str()) return text;
  if (key == kParam1.str()) return param1;
  if (key == kParam2.str()) return param2;
  if (key == kRep.str()) return rep;
  if (key == kPotential.str()) return potential;
  if (key == kCategory.str()) return category;
  return {};
}

// The result tells whether the field exists, not whether the value was accepted: a refused value
// logs, keeps the old content and still returns true.
bool Objective::set(core::World& w, core::Str* key, const core::Value& v) {
  std::string* s = key == kText.str()     ? &text
                   : key == kParam1.str() ? &param1
                   : key == kParam2.str() ? &param2
                                          : nullptr;
  if (s) {
    // A number is stored as its text, and nil empties the field.
    if (v.is_text() || v.is_number())
      *s = v.to_string();
    else if (v.is_nil())
      s->clear();
    else
      w.log("Objective." + std::string(key->view()) + ": text expected, got " + std::string(core::type_name(v.type())));
    return true;
  }
  int* n = key == kRep.str() ? &rep : key == kPotential.str() ? &potential : key == kCategory.str() ? &category : nullptr;
  if (n) {
    if (v.is_number())
      *n = v.integer();
    else
      w.log("Objective." + std::string(key->view()) + ": number expected, got " + std::string(core::type_name(v.type())));
    return true;
  }
  return false;
}

core::Value Objective::call(core::World&, core::Str* name, core::Args, bool& found) {
  if (name == kFailed.str()) {
    found = true;
    return Failed();
  }
  found = false;
  return {};
}

std::string Objective::describe() const {
  std::string s = "Objective(\"" + text + "\"";
  // Both parameters are printed when either is set, so a lone param2 still shows in second place.
  if (!param1.empty() || !param2.empty()) s += ", \"" + param1 + "\", \"" + param2 + "\"";
  return s + ", " + std::to_string(rep) + " of " + std::to_string(potential) + ", category " +
         std::to_string(category) + ")";
}

core::Value make_objective(core::World& w, core::Args args) {
  auto o = core::make<Objective>();
  if (!args.empty() && args[0].is_text()) {
    o->text = args[0].to_string();
  } else {
    w.log("Objective: bad argument #1 (text id expected, got " + type_of(args, 0) + ")");
  }
  // ("id", 2, 3) is short: rep 2, potential 3. ("id", "a", "b", 2) is long: rep 2 is read from
  // index 3. The count test also catches a long form whose first parameter is a number or nil,
  // such as ("id", 5, nil, 1).
  bool long_form = args.size() >= 4 || (args.size() >= 2 && args[1].is_text());
  // Index of the earned value, 1 in the short form and 3 in the long one; log lines add 1 because
  // scripts count arguments from 1.
  size_t v = 1;
  if (long_form) {
    auto param = [&](size_t i) -> std::string {
      if (i >= args.size() || args[i].is_nil()) return {};
      if (args[i].is_text() || args[i].is_number()) return args[i].to_string();
      w.log("Objective: bad argument #" + std::to_string(i + 1) + " (text expected, got " + type_of(args, i) + ")");
      return {};
    };
    o->param1 = param(1);
    o->param2 = param(2);
    v = 3;
  }
  if (v < args.size() && args[v].is_number()) {
    o->rep = args[v].integer();
  } else {
    w.log("Objective: bad argument #" + std::to_string(v + 1) + " (value expected, got " + type_of(args, v) + ")");
  }
  // Set before the optional argument is read, so a missing, nil or non-number potential leaves it
  // equal to rep.
  o->potential = o->rep;
  if (v + 1 < args.size() && !args[v + 1].is_nil()) {
    if (args[v + 1].is_number())
      o->potential = args[v + 1].integer();
    else
      w.log("Objective: bad argument #" + std::to_string(v + 2) + " (potential expected, got " + type_of(args, v + 1) +
            ")");
  }
  return o;
}

}  // namespace host
