#include "scripts/global.h"
#include "scripts/prelude.h"

#include <string>
#include <vector>

#include "host/point.h"
#include "host/services.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"

namespace rules {

namespace {

const Key kNew("new");
const Key kBoard("Board");
const Key kGame("Game");
const Key kPawn("Pawn");
const Key kGAME("GAME");
const Key kGetMission("GetMission");
const Key kGetSector("GetSector");
const Key kSize("size");
const Key kIndex("index");
const Key kAddDamage("AddDamage");
const Key kAddEffect("AddEffect");
const Key kITerrain("iTerrain");
const Key kSkillEffect("SkillEffect");
const Key kSpaceDamage("SpaceDamage");
const Key kTerrainHole("TERRAIN_HOLE");

// The getter `Get<field>`: the receiver's value of the field, read at the
// time of the call through its chain. Further arguments are ignored.
core::FunctionRef make_getter(const Value& field, std::string name) {
  if (Str* key = field.str()) {
    core::FunctionRef f = core::raw_fn(
        [key](World&, Args a) -> Value {
          if (a.empty()) return {};
          const Table* t = a[0].table();
          return t ? t->get(key) : Value();
        },
        std::move(name));
    f->set_getter_field(key);
    return f;
  }
  return core::raw_fn(
      [field](World&, Args a) -> Value {
        if (a.empty()) return {};
        const Table* t = a[0].table();
        return t ? t->get(field) : Value();
      },
      std::move(name));
}

// Text form of a key for a getter's name; false for keys that have none
// (booleans, tables...), which get no getter.
bool key_name(const Value& k, std::string& out) {
  if (k.is_text()) {
    out = std::string(k.text());
    return true;
  }
  if (k.is_number()) {
    out = k.to_string();
    return true;
  }
  return false;
}

core::FunctionRef make_new() {
  return core::fn(
      [](World& w, Table& base, Table* fields) -> Value {
        return Value(New(w, TableRef(&base), TableRef(fields)));
      },
      "new");
}

// Copy that keeps the path of tables being copied, so a table that holds
// itself (directly or further down) is kept shared instead of recursing forever.
Value copy_deep(World* w, const Value& v, std::vector<const Table*>& path) {
  const Table* src = v.table();
  if (!src) return v;
  for (const Table* p : path) {
    if (p == src) {
      if (w) log_text(*w, "copy_table: a table holds itself, kept shared");
      return v;
    }
  }
  path.push_back(src);
  TableRef out = core::new_table();
  src->each([&](const Value& k, const Value& val) { out->set(k, copy_deep(w, val, path)); });
  path.pop_back();
  return Value(out);
}

// `obj.field = v` for a record or a host value.
void set_field(World& w, const Value& obj, Str* key, const Value& v) {
  if (Table* t = obj.table()) {
    t->set(Value(key), v);
  } else if (core::Object* o = obj.object()) {
    if (!o->set(w, key, v))
      log_text(w, std::string(o->class_name()) + "." + std::string(key->view()) + " cannot be set");
  } else {
    log_text(w, "cannot set " + std::string(key->view()) + " on a " + std::string(core::type_name(obj.type())) +
                    " value");
  }
}

// A method that may be missing: `found` says whether it was there.
Value call_if_present(World& w, const Value& self, Str* name, const Value& a1, const Value& a2, bool& found) {
  if (const Table* t = self.table()) {
    Value f = t->get(name);
    if (!f.is_function()) {
      found = false;
      return {};
    }
    found = true;
    const Value args[3] = {self, a1, a2};
    return w.call(f, Args(args, 3));
  }
  if (core::Object* o = self.object()) {
    found = true;
    const Value args[2] = {a1, a2};
    return o->call(w, name, Args(args, 2), found);
  }
  found = false;
  return {};
}

Str* name_of(const Value& v) {
  if (v.is_text()) return v.str()->interned() ? v.str() : Str::intern(v.text());
  if (v.is_number()) return Str::intern(v.to_string());
  return nullptr;
}

// `record:method(a1, a2)` for a record of the registry: the two arguments
// are passed on as they stand, nothing is copied but the receiver.
[[gnu::always_inline]] inline Value call_record_method(World& w, Table* record, const core::Function& f, Args a) {
  const core::FunctionRef held(const_cast<core::Function*>(&f));  // the call may replace the field
  // CallMethod itself came in through a guarded call, so the depth it
  // counted bounds this one too.
  if (a.size() >= 4) return f.call_on(w, Value(record), a.subspan(2, 2));
  const Value pair[2] = {a.size() > 2 ? a[2] : Value(), Value()};  // always two, as the engine passes them
  return f.call_on(w, Value(record), Args(pair, 2));
}

[[gnu::noinline]] Value call_record_method_apart(World& w, Table* record, const core::Function& f, Args a) {
  return call_record_method(w, record, f, a);
}

// Everything but a record already in the method cache: missions, first
// calls, bad names. Kept apart so that the cached call stays small.
[[gnu::noinline]] Value call_method_uncached(World& w, Args a) {
  const Value& obj = a.size() > 0 ? a[0] : core::kNoValue;
  const Value& meth = a.size() > 1 ? a[1] : core::kNoValue;
  Str* obj_name = name_of(obj);
  Str* meth_name = name_of(meth);
  if (!obj_name || !meth_name) {
    core::report_bad_argument(w, obj_name ? 2 : 1, "text", obj_name ? meth : obj);
    return Value(0);
  }
  Table* table = nullptr;
  const Value& a1 = a.size() > 2 ? a[2] : core::kNoValue;
  const Value& a2 = a.size() > 3 ? a[3] : core::kNoValue;
  // A live mission of the campaign state answers first.
  const bool mission_name = obj_name->view().find("Mission") != std::string_view::npos;
  if (mission_name) {
    Value game = w.global(kGAME);
    bool has_getter = false;
    Value mission = call_if_present(w, game, kGetMission, Value(obj_name), Value(), has_getter);
    if (has_getter && !mission.is_nil()) {
      bool found = false;
      Value r = call_if_present(w, mission, meth_name, a1, a2, found);
      if (found) return r;
      log_text(w, std::string(obj_name->view()) + "::" + std::string(meth_name->view()) + " does not exist");
      return Value(0);
    }
  }
  if (!mission_name) {
    if (const Value* f = w.find_method(obj_name, meth_name, table); f && f->is_function())
      return call_record_method_apart(w, table, *f->function(), a);
  }
  Value record = w.global(obj_name);
  if (record.is_nil()) {
    log_text(w, std::string(obj_name->view()) + " does not exist");
    return Value(0);
  }
  bool found = false;
  Value r = call_if_present(w, record, meth_name, a1, a2, found);
  if (found) return r;
  log_text(w, std::string(obj_name->view()) + "::" + std::string(meth_name->view()) + " does not exist");
  return Value(0);
}

Value call_method(World& w, Args a) {
  // A record of the registry already looked up: the cache holds only names
  // that are no mission's, and only interned names (as the host passes them).
  // A name that is not interned is never in the cache, so it just misses.
  if (a.size() >= 2) [[likely]] {
    Str* obj_name = a[0].str();
    Str* meth_name = a[1].str();
    Table* table = nullptr;
    if (obj_name && meth_name)
      if (const Value* f = w.cached_method(obj_name, meth_name, table); f && f->is_function())
        return call_record_method(w, table, *f->function(), a);
  }
  return call_method_uncached(w, a);
}

// The first entry that is a number as the start, then ties to the later index.
template <class Better>
int best_index(const Table& list, Better better) {
  int n = list.length();
  int best_i = 1;
  bool have = false;
  double best = 0;
  for (int i = 1; i <= n; ++i) {
    Value v = list.rawget(Value(i));
    if (!v.is_number()) continue;
    if (!have || better(v.number(), best)) {
      best = v.number();
      best_i = i;
      have = true;
    }
  }
  return best_i;
}

TableRef direction_names(std::string_view prefix) {
  TableRef t = core::new_table();
  for (int d = 0; d < 4; ++d) t->set(d, Value(std::string(prefix) + std::to_string(d)));
  return t;
}

}  // namespace

void CreateClass(World&, Table& record) {
  // Names first: getters made now must not get getters themselves.
  std::vector<std::pair<Value, std::string>> fields;
  record.each([&](const Value& k, const Value&) {
    std::string name;
    if (key_name(k, name)) fields.emplace_back(k, "Get" + name);
  });
  for (auto& [key, name] : fields) {
    Value getter(make_getter(key, name));
    record.set(Value(name), std::move(getter));
  }
  record.set(kNew, Value(make_new()));
}

TableRef New(World& w, const TableRef& base, TableRef fields) {
  if (!fields) fields = core::new_table();
  if (!base) {
    log_text(w, "new: no base record");
    return fields;
  }
  // A record that sits on the base's own chain would make reads loop forever.
  for (const Table* t = base.get(); t; t = t->base()) {
    if (t == fields.get()) {
      log_text(w, "new: a record cannot derive from itself");
      return fields;
    }
  }
  fields->set_base(base);
  return fields;
}

void drop_saved_operations(World& w, Table& record, std::string_view what) {
  const Table* base = record.base();
  if (!base) return;
  std::vector<Value> shadowing;
  record.each([&](const Value& k, const Value&) {
    if (k.is_text() && base->get(k).is_function()) shadowing.push_back(k);
  });
  for (const Value& k : shadowing) {
    record.set(k, Value());
    log_text(w, std::string(what) + ": the saved field " + std::string(k.text()) +
                    " is the name of an operation and is ignored");
  }
}

void LOG(World& w, std::initializer_list<Value> values) { w.log_values(Args(values.begin(), values.size())); }

Value random_element(World& w, const Table& list) {
  int n = list.length();
  int i = w.host().random_int(n) + 1;
  return (i >= 1 && i <= n) ? list.rawget(Value(i)) : Value();
}

Value random_removal(World& w, Table& list) {
  int n = list.length();
  int i = w.host().random_int(n) + 1;
  // An empty list has nothing to take; it stays as it is.
  if (i < 1 || i > n) return {};
  return list.remove(i);
}

TableRef randomize(World& w, Table& list) {
  TableRef out = core::new_table();
  while (list.length() > 0) out->push(random_removal(w, list));
  return out;
}

void remove_element(const Value& item, Table& list) {
  int n = list.length();
  for (int i = 1; i <= n; ++i) {
    if (list.rawget(Value(i)) == item) {
      list.remove(i);
      return;
    }
  }
}

bool list_contains(const Table& list, const Value& item) {
  int n = list.length();
  for (int i = 1; i <= n; ++i)
    if (list.rawget(Value(i)) == item) return true;
  return false;
}

Value pop_back(Table& list) {
  int n = list.length();
  return n == 0 ? Value() : list.remove(n);
}

TableRef reverse_table(const Table& list) {
  TableRef out = core::new_table();
  for (int i = list.length(); i >= 1; --i) out->push(list.rawget(Value(i)));
  return out;
}

Value shallow_copy(const Value& v) {
  const Table* src = v.table();
  if (!src) return v;
  TableRef out = core::new_table();
  src->each([&](const Value& k, const Value& val) { out->set(k, val); });
  return Value(out);
}

Value copy_table(const Value& v) {
  std::vector<const Table*> path;
  return copy_deep(nullptr, v, path);
}

Value copy_table(World& w, const Value& v) {
  std::vector<const Table*> path;
  return copy_deep(&w, v, path);
}

TableRef add_arrays(World& w, const Table* list1, const Table& list2) {
  TableRef out;
  if (list1) {
    out = TableRef(copy_table(w, Value(const_cast<Table*>(list1))).table());
  } else {
    log_text(w, "Concating empty list");
    out = core::new_table();
  }
  int n = list2.length();
  for (int i = 1; i <= n; ++i) out->push(list2.rawget(Value(i)));
  return out;
}

TableRef add_tables(World& w, const Table* map1, const Table& map2) {
  TableRef out;
  if (map1) {
    out = TableRef(copy_table(w, Value(const_cast<Table*>(map1))).table());
  } else {
    log_text(w, "Concating empty list");
    out = core::new_table();
  }
  map2.each([&](const Value& k, const Value& v) { out->set(k, v); });
  return out;
}

TableRef extract_table(World& w, const Value& point_list_or_entries) {
  TableRef out = core::new_table();
  // By name, so any host list with `size` and `index` (from 1) serves.
  int n = w.method(point_list_or_entries, kSize, {}).integer();
  for (int i = 1; i <= n; ++i) out->push(w.method(point_list_or_entries, kIndex, {Value(i)}));
  return out;
}

int bool_int(const Value& v) { return v.truthy() ? 1 : 0; }

int subsign(double n) { return n > 0 ? 1 : -1; }

int getMinIndex(const Table& list) {
  return best_index(list, [](double v, double best) { return v <= best; });
}

int getMaxIndex(const Table& list) {
  return best_index(list, [](double v, double best) { return v >= best; });
}

std::string GetTurnString(int n) { return GetTurnString(static_cast<double>(n)); }

std::string GetTurnString(double n) { return n == 1 ? "1 turn" : core::format_number(n) + " turns"; }

int GetSector(World& w) {
  Value game = w.global(kGame);
  if (game.is_nil()) return 1;
  Value s = w.method(game, kGetSector.str(), {});
  return s.is_number() ? s.integer() : 1;
}

TableRef Dialog(Args values) {
  TableRef out = core::new_table();
  for (const Value& v : values) {
    if (v.is_nil()) break;
    out->push(v);
  }
  return out;
}

void DropTile(World& w, host::Point tile) {
  // Through the host's globals by name: the effect types are the host's.
  Value effect = w.call(w.global(kSkillEffect), {});
  Value damage = w.call(w.global(kSpaceDamage), {Value(tile)});
  set_field(w, damage, kITerrain, w.global(kTerrainHole));
  w.method(effect, kAddDamage.str(), {damage});
  w.method(w.global(kBoard), kAddEffect.str(), {effect});
}

void load_global(World& w) {
  w.def("CreateClass", [](World& w, Table& record) { CreateClass(w, record); });

  // Handles: the host sets them before each hook.
  w.def("SetBoard", [](World& w, Value v) { w.set_global(kBoard, std::move(v)); });
  w.def("SetPawn", [](World& w, Value v) { w.set_global(kPawn, std::move(v)); });
  w.def("SetGame", [](World& w, Value v) { w.set_global(kGame, std::move(v)); });
  w.def("GetBoard", [](World& w) { return w.global(kBoard); });
  w.def("GetPawn", [](World& w) { return w.global(kPawn); });
  w.def("GetGame", [](World& w) { return w.global(kGame); });
  w.def("GetSector", [](World& w) { return GetSector(w); });

  w.set_global(std::string_view("CallMethod"), Value(core::raw_fn<call_method>("CallMethod")));
  w.set_global(std::string_view("LOG"), Value(core::raw_fn(
                          [](World& w, Args a) {
                            w.log_values(a);
                            return Value();
                          },
                          "LOG")));

  w.def("random_element", [](World& w, Table& list) { return random_element(w, list); });
  w.def("random_removal", [](World& w, Table& list) { return random_removal(w, list); });
  w.def("randomize", [](World& w, Table& list) { return randomize(w, list); });
  w.def("remove_element", [](World&, Value item, Table& list) { remove_element(item, list); });
  w.def("list_contains", [](World&, Table& list, Value item) { return list_contains(list, item); });
  w.def("pop_back", [](World&, Table& list) { return pop_back(list); });
  w.def("reverse_table", [](World&, Table& list) { return reverse_table(list); });
  w.def("shallow_copy", [](World&, Value v) { return shallow_copy(v); });
  w.def("copy_table", [](World& w, Value v) { return copy_table(w, v); });
  w.def("add_arrays", [](World& w, Table* list1, Table& list2) { return add_arrays(w, list1, list2); });
  w.def("add_tables", [](World& w, Table* map1, Table& map2) { return add_tables(w, map1, map2); });
  w.def("extract_table", [](World& w, Value list) { return extract_table(w, list); });
  w.set_global(std::string_view("Dialog"), Value(core::raw_fn([](World&, Args a) { return Value(Dialog(a)); }, "Dialog")));
  w.def("GetTurnString", [](World&, double n) { return GetTurnString(n); });
  w.def("bool_int", [](World&, Value v) { return bool_int(v); });
  w.def("subsign", [](World&, double n) { return subsign(n); });
  w.def("getMinIndex", [](World&, Table& list) { return getMinIndex(list); });
  w.def("getMaxIndex", [](World&, Table& list) { return getMaxIndex(list); });
  w.def("DropTile", [](World& w, host::Point tile) { DropTile(w, tile); });

  // Direction number to unit step; 0 sits in the keyed part, 1..3 in the list.
  TableRef vectors = core::new_table();
  vectors->set(0, Value(host::VEC_UP));
  vectors->set(1, Value(host::VEC_RIGHT));
  vectors->set(2, Value(host::VEC_DOWN));
  vectors->set(3, Value(host::VEC_LEFT));
  w.set_global(std::string_view("DIR_VECTORS"), Value(vectors));
  w.set_global(std::string_view("PUSH_ANIMS"), Value(direction_names("airpush_")));
  w.set_global(std::string_view("PUSHEXPLO1_ANIMS"), Value(direction_names("explopush1_")));
  w.set_global(std::string_view("PUSHEXPLO2_ANIMS"), Value(direction_names("explopush2_")));
  w.set_global(std::string_view("SCREEN_CENTER"), Value(host::Point(w.host().screen_size_x() / 2, w.host().screen_size_y() / 2)));

  // Filled by later modules; the presentation getters read them.
  for (const char* name : {"Values", "Location", "Buttons", "Texts", "Boxes", "Colors", "Lines"})
    w.set_global(std::string_view(name), Value(core::new_table()));

  // While modules load, `Pawn` names the pawn base class.
  load_global_pawn(w);
  load_global_skill(w);
}

}  // namespace rules
