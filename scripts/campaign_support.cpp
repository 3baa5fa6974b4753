/*
 * Builds list and set tables from texts and reaches globals by name at the moment of the call, so
 * a name may be defined after this code loads. A name that is absent ends in nil, null or a
 * substitute list, and callers must expect that result.
 */
#include "scripts/campaign_support.h"
#include "scripts/prelude.h"

namespace rules::campaign {


namespace {
const Key kGAME("GAME");
const Key kGame("Game");
}  // namespace

TableRef names(std::initializer_list<std::string_view> items) {
  TableRef t = core::new_table();
  for (std::string_view s : items) t->push(Value(s));
  return t;
}

void append(Table& to, const Table* from) {
  if (!from) return;
  // The length is read once, so appending a table to itself copies the old entries and ends.
  int n = from->length();
  for (int i = 1; i <= n; ++i) to.push(from->rawget(Value(i)));
}

TableRef name_set(std::initializer_list<std::string_view> items) {
  TableRef t = core::new_table();
  for (std::string_view s : items) t->set(Value(s), Value(true));
  return t;
}

Value call_global(World& w, const Key& name, std::initializer_list<Value> args, std::string_view why) {
  Value f = w.global(name);
  if (!f.is_function()) {
    std::string line = std::string(name.view()) + " is not available";
    if (!why.empty()) line += std::string(": ") + std::string(why);
    w.log(line);
    return {};
  }
  return w.call(f, args);
}

Table* game_state(World& w, std::string_view who) {
  Table* g = w.global(kGAME).table();
  if (!g) w.log(std::string(who) + ": no campaign state (GAME is not set)");
  return g;
}

Value game_query(World& w, const Key& name, std::initializer_list<Value> args, bool& found) {
  Value game = w.global(kGame);
  found = false;
  if (Table* t = game.table()) {
    Value f = t->get(name.str());
    // A table without a function of that name leaves `found` false, which tells this nil from a
    // nil the function returned.
    if (!f.is_function()) return {};
    found = true;
    return w.method(game, name.str(), args);
  }
  if (core::Object* o = game.object()) {
    found = true;
    // `found` goes in as true and the call can clear it; the result is then dropped for nil.
    Value r = o->call(w, name.str(), core::Args(args.begin(), args.size()), found);
    return found ? r : Value();
  }
  return {};
}

Value ui_value(World& w, const Key& ctor, std::initializer_list<Value> args, bool& warned) {
  Value f = w.global(ctor);
  if (f.is_function()) return w.call(f, args);
  // The flag silences only the log line; the list is built each time.
  if (!warned) {
    warned = true;
    w.log(std::string(ctor.view()) + " is not provided by the host; its values are kept as plain lists");
  }
  TableRef t = core::new_table();
  for (const Value& v : args) t->push(v);
  return Value(t);
}

}  // namespace rules::campaign
