/*
 * Runs calls by name on tables, host objects and points, and keeps the lookups behind them cheap.
 * A call picks its route by the receiver's type; one that cannot be made logs a line and gives
 * nil, so scripts carry on. The handle and method caches keep pointers straight into table
 * entries, which hold good only while the recorded shapes match, so each use compares shapes
 * first. Log lines are stored here and passed on to the host and standard output.
 */
#include "core/world.h"

#include <cstdio>
#include <unordered_set>
#include <new>


namespace core {

namespace {
}  // namespace

Value Host::point_method(World&, Point, Str*, Args, bool& found) {
  found = false;
  return {};
}

World::World(std::unique_ptr<Host> services) : globals_(new_table()), services_(std::move(services)) {}

World::~World() {
  // Records can hold each other in cycles (a class and its records, a table
  // that holds itself); counted references alone would never free them. So
  // empty every table reachable from the registry before letting go.
  std::vector<TableRef> reached{globals_};
  std::unordered_set<const Table*> seen{globals_.get()};
  // Walks by index because visit appends to the vector while it is being read; the set of seen
  // tables ends the walk on cycles.
  for (size_t i = 0; i < reached.size(); ++i) {
    auto visit = [&](const Value& v) {
      if (Table* t = v.table(); t && seen.insert(t).second) reached.emplace_back(t);
    };
    Table& t = *reached[i];
    t.each([&](const Value& k, const Value& v) {
      visit(k);
      visit(v);
    });
    if (Table* b = t.base(); b && seen.insert(b).second) reached.emplace_back(b);
  }
  method_cache_ = {};  // drops the records it holds
  // The vector still holds a reference to each table, so clearing one cannot free another that is
  // yet to be cleared.
  for (const TableRef& t : reached) t->clear();
  board_cache_ = game_cache_ = pawn_cache_ = HandleCache{};
}

// A null result means either no change or a handle that is now absent, so callers must then go by
// the cache. An absent global is remembered as a null entry, which saves repeating the search
// until the registry's shape changes.
Object* World::handle_reread(Str* name, HandleCache& cache) const {
  if (!cache.looked_up || cache.globals_shape != globals_->shape()) {
    const int slot = globals_->slot_of(name);
    cache.entry = slot >= 0 ? &globals_->slot_value(slot) : nullptr;
    cache.globals_shape = globals_->shape();
    cache.looked_up = true;
  }
  Object* o = cache.entry ? cache.entry->object() : nullptr;
  if (o == cache.object.get()) return nullptr;
  cache.object = o;
  // Cleared at once, so a pointer derived from the previous object cannot outlive it here.
  cache.typed = nullptr;
  return o;
}

Value World::refuse_call(const Value& f) {
  // call() turns functions away only at the depth limit, so a function arriving here means the
  // limit and not a wrong type.
  if (const Function* fp = f.function())
    log("call depth limit reached in " + fp->name());
  else
    log("attempt to call a " + std::string(type_name(f.type())) + " value");
  return {};
}

Value Function::spread(const Function& self, World& w, const Value& receiver, Args rest) {
  // Receiver first; short argument lists stay on the stack.
  constexpr size_t kInline = 8;
  // Seven arguments plus the receiver fill the eight places; an eighth argument moves the call to
  // the vector.
  if (rest.size() < kInline) {
    alignas(Value) unsigned char raw[sizeof(Value) * kInline];
    Value* buf = reinterpret_cast<Value*>(raw);
    const size_t n = rest.size() + 1;
    new (&buf[0]) Value(receiver);
    for (size_t i = 0; i < rest.size(); ++i) new (&buf[i + 1]) Value(rest[i]);
    Value r = self(w, Args(buf, n));
    // The raw buffer runs no destructors itself, so the references taken by the copies are given
    // back by hand.
    for (size_t i = 0; i < n; ++i) buf[i].~Value();
    return r;
  }
  std::vector<Value> full;
  full.reserve(rest.size() + 1);
  full.push_back(receiver);
  full.insert(full.end(), rest.begin(), rest.end());
  return self(w, Args(full));
}

Value World::method(const Value& self, Str* name, Args args) {
  if (Table* t = self.table()) {
    const Value* found = t->find(name);
    Function* fp = found ? found->function() : nullptr;
    if (!fp) {
      log(std::string(name->view()) + " does not exist");
      return {};
    }
    // A getter is answered by reading the field from the receiver: no body runs, the arguments are
    // ignored and the depth stays as it is.
    if (Str* field = fp->getter_field()) return t->get(field);
    // Held for the call: the body may replace the field that holds it.
    const FunctionRef held(fp);
    return call_on(*fp, self, args);
  }
  if (Object* o = self.object()) {
    bool found = true;
    Value r = o->call(*this, name, args, found);
    if (!found) log(std::string(o->class_name()) + "::" + std::string(name->view()) + " does not exist");
    return r;
  }
  if (self.is_point()) {
    bool found = true;
    Value r = services_ ? services_->point_method(*this, self.point(), name, args, found) : Value();
    // Without a host no point operation exists, so the call is reported as missing.
    if (!services_) found = false;
    if (found) return r;
    log("Point::" + std::string(name->view()) + " does not exist");
    return {};
  }
  log("attempt to call " + std::string(name->view()) + " on a " + std::string(type_name(self.type())) + " value");
  return {};
}

// Failed lookups are not cached and search again each time. The record is handed back even when
// only the method is missing, and the value found is not checked to be a function.
const Value* World::find_method(Str* record_name, Str* method, Table*& record) {
  if (const Value* hit = cached_method(record_name, method, record)) return hit;
  MethodCacheEntry& c = method_cache_[method_cache_index(record_name, method)];
  const int gslot = globals_->slot_of(record_name);
  Table* rec = gslot >= 0 ? globals_->slot_value(gslot).table() : nullptr;
  record = rec;
  if (!rec) return nullptr;
  // The holder is the table that has the field itself, so the cached pointer leads to its own
  // entry there.
  const Table* holder = rec->holder(method);
  const Value* found = holder ? holder->rawfind(method) : nullptr;
  if (!found) return nullptr;
  // Replaces whatever pair shared this index. Entry addresses are stored instead of values, so a
  // method overwritten in place is seen without a new lookup.
  c.record_name = record_name;
  c.method = method;
  c.globals_shape = globals_->shape();
  c.record_shape = rec->shape();
  c.base_layout = Table::base_layout();
  c.record_slot = &globals_->slot_value(gslot);
  c.method_slot = found;
  c.record = TableRef(rec);
  return found;
}

bool World::has_method(const Value& self, Str* name) const {
  if (Table* t = self.table()) return t->get(name).is_function();
  return false;
}

Value World::method_if(const Value& self, Str* name, std::initializer_list<Value> args) {
  // Only tables are tested beforehand; other receivers go straight to method().
  if (self.is_table() && !has_method(self, name)) return {};
  return method(self, name, Args(args.begin(), args.size()));
}

void World::log(std::string_view line) {
  log_lines_.emplace_back(line);
  if (services_) services_->console_print(line);
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}

// The values 1, true, nil, 5 log 1 and true, each with its four blanks; the 5 after the nil is
// dropped.
void World::log_values(Args args) {
  std::string line;
  for (const Value& v : args) {
    if (v.is_nil()) break;
    line += v.to_string();
    line += "    ";
  }
  log(line);
}

// Index 2, wanted "number" and a text value give: bad argument #2 (number expected, got string).
// It only logs, so the caller decides how to go on.
void report_bad_argument(World& w, int index, std::string_view wanted, const Value& got) {
  w.log("bad argument #" + std::to_string(index) + " (" + std::string(wanted) + " expected, got " +
        std::string(type_name(got.type())) + ")");
}

}  // namespace core
