// The core module's operations for C++ content: records and classes, the log
// line, list utilities and the handles. Each is also a global of the same
// name for the host and for scripts.
#pragma once

#include <initializer_list>
#include <string>

#include "host/point.h"
#include "core/function.h"
#include "core/table.h"
#include "core/world.h"

namespace rules {

// Turns a record into a class: a getter `Get<Field>` for each own field it
// holds now, and `new`.
void CreateClass(core::World& w, core::Table& record);
// `base:new(fields)`: fields (or a new table) gets `base` as its base; returns it.
core::TableRef New(core::World& w, const core::TableRef& base, core::TableRef fields = {});

// A record read back from a save holds only data: an own field whose name is
// an operation of its base chain (a saved `GetMission`) would replace that
// operation, so it is removed and logged. `what` names the record in the line.
void drop_saved_operations(core::World& w, core::Table& record, std::string_view what);

// LOG: each value's text and four blanks, up to the first nil.
void LOG(core::World& w, std::initializer_list<core::Value> values);

core::Value random_element(core::World& w, const core::Table& list);
core::Value random_removal(core::World& w, core::Table& list);
core::TableRef randomize(core::World& w, core::Table& list);
void remove_element(const core::Value& item, core::Table& list);
bool list_contains(const core::Table& list, const core::Value& item);
core::Value pop_back(core::Table& list);
core::TableRef reverse_table(const core::Table& list);
core::Value shallow_copy(const core::Value& v);
core::Value copy_table(const core::Value& v);
// The same, logging when a table holds itself (that part is kept shared).
core::Value copy_table(core::World& w, const core::Value& v);
core::TableRef add_arrays(core::World& w, const core::Table* list1, const core::Table& list2);
core::TableRef add_tables(core::World& w, const core::Table* map1, const core::Table& map2);
core::TableRef extract_table(core::World& w, const core::Value& point_list_or_entries);
int bool_int(const core::Value& v);
int subsign(double n);
int getMinIndex(const core::Table& list);
int getMaxIndex(const core::Table& list);
std::string GetTurnString(int n);
std::string GetTurnString(double n);
// Dialog(a, b, ...): a list of the values up to the first nil.
core::TableRef Dialog(core::Args values);
// Debugging aid: a hole at the tile, played through Board:AddEffect.
void DropTile(core::World& w, host::Point tile);
int GetSector(core::World& w);

// `scripts/global`: defines all of the above as globals, the handles, the
// shared tables and the empty UI registries.
void load_global(core::World& w);

}  // namespace rules
