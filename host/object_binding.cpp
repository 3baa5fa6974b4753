/*
 * Keeps the operations that scripts call by name on host objects, and turns lists of points and
 * ids into script values. Entries sit in a vector in binding order, with a map from interned name
 * to vector position beside it. Names are compared by pointer, so a lookup needs an interned
 * string.
 */
#include "host/object_binding.h"

#include "core/table.h"
#include "host/point_list.h"

namespace host {

void MethodTable::add(std::string_view name, Body body) {
  const core::Str* key = core::Str::intern(name);
  auto it = index_.find(key);
  if (it != index_.end()) {
    // The body is replaced in place, so a rebound name keeps its first position in names().
    entries_[it->second].second = std::move(body);
    return;
  }
  // The size before the append is the new entry's position, so this must run before emplace_back.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, std::move(body));
}

const MethodTable::Body* MethodTable::find(const core::Str* name) const {
  // Names from scripts are interned unless very long; a long one is no operation name anyway.
  for (const MethodTable* t = this; t; t = t->base_) {
    auto it = t->index_.find(name);
    if (it != t->index_.end()) return &t->entries_[it->second].second;
  }
  return nullptr;
}

core::Value MethodTable::call(core::World& w, core::Object& self, core::Str* name, core::Args args,
                              bool& found) const {
  const Body* body = name ? find(name) : nullptr;
  if (!body) {
    found = false;
    return {};
  }
  found = true;
  return (*body)(w, self, args);
}

std::vector<std::string> MethodTable::names() const {
  std::vector<std::string> out;
  for (const MethodTable* t = this; t; t = t->base_) {
    for (const auto& [key, body] : t->entries_) {
      // find starts at the most derived table, so a different body address means a nearer table
      // answers for that name.
      if (t != this && find(key) != &body) continue;  // shadowed by a derived entry
      out.emplace_back(key->view());
    }
  }
  return out;
}

core::Value to_script(core::World&, const std::vector<Point>& points) {
  return core::Value(core::make<PointList>(points));
}

core::Value to_script(core::World&, const std::vector<int>& ids) {
  core::TableRef list = core::new_table();
  for (int id : ids) list->push(core::Value(id));
  return core::Value(list);
}

}  // namespace host
