/*
 * Keeps the map registry in two script tables: a list that is walked and a dictionary that tells
 * what is already listed. AddMap fills both; SearchMaps and RandomMap walk the list and read each
 * map's tags from its global record at the time of the call. The tables are fetched by global name
 * on each use, so load_maps_maphelper has to set them before a map file registers anything.
 */
#include "maps/maphelper.h"

#include <algorithm>

#include "host/services.h"

namespace rules {

using core::Key;
using core::Table;
using core::TableRef;
using core::Value;
using core::World;

namespace {

const Key kMapList("MAP_LIST");
const Key kMapDic("MAP_DIC");
const Key kTags("tags");

// Test maps of the map files; no hook ever offers them.
bool hidden(std::string_view name) { return name == "brenk" || name == "colvane"; }

// The registry's tables as they are now (a script may have replaced them).
Table* map_list(World& w) { return w.global_table(kMapList); }

// The map record's `tags`, or null when it has none.
const Table* tags_of(World& w, std::string_view name) {
  // A name without a global table gives null, just as a record without tags does.
  const Table* record = w.global_table(name);
  return record ? record->get(kTags).table() : nullptr;
}

bool has_tag(const Table& tags, std::string_view tag) {
  int n = tags.length();
  for (int i = 1; i <= n; ++i) {
    Value t = tags.rawget(Value(i));
    // Entries that are not text are passed over, and the match is exact, case included.
    if (t.is_text() && t.text() == tag) return true;
  }
  return false;
}

}  // namespace

void AddMap(World& w, std::string_view name) {
  // The record has to exist before its name is added; otherwise the call does nothing and logs
  // nothing.
  if (!w.global_table(name)) return;
  Table* list = map_list(w);
  Table* dic = w.global_table(kMapDic);
  if (!list || !dic) return;
  // The dictionary answers for duplicates, so the list need not be scanned.
  if (dic->get(Value(name)).truthy()) return;
  list->push(Value(name));
  dic->set(Value(name), Value(true));
}

std::vector<std::string> SearchMaps(World& w, std::string_view search) {
  std::vector<std::string> out;
  const Table* list = map_list(w);
  int n = list ? list->length() : 0;
  for (int i = 1; i <= n; ++i) {
    Value v = list->rawget(Value(i));
    if (!v.is_text()) continue;
    std::string_view name = v.text();
    if (hidden(name)) continue;
    // An empty search takes each name that is not hidden. A name match is enough by itself, so a
    // map tagged "ignore" is still found by part of its name.
    bool take = search.empty() || name.find(search) != std::string_view::npos;
    if (!take) {
      const Table* tags = tags_of(w, name);
      take = tags && has_tag(*tags, search) && !has_tag(*tags, "ignore");
    }
    if (take) out.emplace_back(name);
  }
  std::sort(out.begin(), out.end());  // std::string orders by unsigned bytes
  return out;
}

std::string RandomMap(World& w, std::string_view tag, std::string_view sector) {
  std::vector<Value> candidates;
  const Table* list = map_list(w);
  int n = list ? list->length() : 0;
  for (int i = 1; i <= n; ++i) {
    Value v = list->rawget(Value(i));
    if (!v.is_text() || hidden(v.text())) continue;
    const Table* tags = tags_of(w, v.text());
    if (!tags || !has_tag(*tags, tag)) continue;
    if (!has_tag(*tags, sector) && !has_tag(*tags, "any_sector")) continue;
    candidates.push_back(std::move(v));
  }
  // Returning here keeps random_int from being asked for a choice out of 0, and spends no draw.
  if (candidates.empty()) return {};
  int count = static_cast<int>(candidates.size());
  int k = w.host().random_int(count);
  // An index outside 0 to count - 1 gives the empty name instead of a read past the end.
  if (k < 0 || k >= count) return {};
  return std::string(candidates[static_cast<size_t>(k)].text());
}

// Both tables start empty, so running this again drops the earlier registrations.
void load_maps_maphelper(World& w) {
  w.set_global(kMapList, Value(core::new_table()));
  w.set_global(kMapDic, Value(core::new_table()));
  w.def("AddMap", [](World& w, std::string name) { AddMap(w, name); });
  w.def("SearchMaps", [](World& w, std::string search) {
    TableRef out = core::new_table();
    for (std::string& name : SearchMaps(w, search)) out->push(Value(name));
    return out;
  });
  w.def("RandomMap", [](World& w, std::string tag, std::string sector) { return RandomMap(w, tag, sector); });
}

}  // namespace rules
