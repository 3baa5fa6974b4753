/*
 * Shared helpers that the mission scripts use to reach the board and the game, read fields from
 * script tables and turn loose script values into lists. Missing pieces become plain defaults such
 * as zero, an empty string or an empty list, so callers can loop or compare straight away. The
 * lookups that take an operation name also report what was absent.
 */
#include <vector>

#include "host/point_list.h"
#include "host/services.h"
#include "scripts/missions/missions/mission_internal.h"

namespace rules::missions {

Value call_hook(World& w, std::string_view name, std::initializer_list<Value> args) {
  Value f = w.global(name);
  if (!f.is_function()) {
    say(w, std::string(name) + " does not exist");
    return {};
  }
  return w.call(f, args);
}

host::Board* board(World& w, std::string_view op) {
  host::Board* b = w.board();
  if (!b) say(w, std::string(op) + ": no board");
  return b;
}

host::Game* game(World& w, std::string_view op) {
  host::Game* g = w.game();
  if (!g) say(w, std::string(op) + ": no game");
  return g;
}

int difficulty(World& w) { return w.host().difficulty(); }

int turn_count(World& w) {
  host::Game* g = w.game();
  return g ? g->GetTurnCount() : 0;
}

int int_field(const Table& self, const Key& key) { return self.get(key.str()).integer(); }

std::string text_field(const Table& self, const Key& key) {
  Value v = self.get(key.str());
  return v.is_text() || v.is_number() ? v.to_string() : std::string();
}

// `rawget` sees only what self holds, so an inherited list is copied into self first; pushing to
// the inherited one would change it for every record that shares it.
TableRef own_list(Table& self, const Key& key) {
  Value own = self.rawget(Value(key.str()));
  if (Table* t = own.table()) return TableRef(t);
  TableRef copy = core::new_table();
  if (const Table* inherited = self.get(key.str()).table())
    for (const Value& v : inherited->list()) copy->push(v);
  self.set(key, Value(copy));
  return copy;
}

// Returned by value, so the table may change while a caller walks the result.
std::vector<Value> entries(const Table& self, const Key& key) {
  const Table* t = self.get(key.str()).table();
  return t ? t->list() : std::vector<Value>{};
}

bool has_bonus(const Table& self, int bonus) {
  for (const Value& v : entries(self, kBonusObjs))
    if (v.is_number() && v.integer() == bonus) return true;
  return false;
}

// A table comes back as itself, so removals reach the caller's list. Nil quietly gives an empty
// list, while other types are reported.
TableRef tile_list(World& w, const Value& v, std::string_view what) {
  if (Table* t = v.table()) return TableRef(t);
  if (v.as<host::PointList>()) return extract_table(w, v);
  if (!v.is_nil()) say(w, std::string(what) + ": a list of tiles expected, got " + std::string(core::type_name(v.type())));
  return core::new_table();
}

bool derives_from(const Value& record, const Table* cls) {
  if (!cls) return false;
  // The walk begins at the record itself, so a class counts as derived from itself.
  for (const Table* t = record.table(); t; t = t->base())
    if (t == cls) return true;
  return false;
}

}  // namespace rules::missions
