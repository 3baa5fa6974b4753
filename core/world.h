// One world: the global registry, the three handles, the host services and
// the log. Nothing lives in C++ globals, so every test can build its own.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/function.h"
#include "core/table.h"
#include "core/value.h"

// The host layer's types, by name only: the object model includes nothing of
// the host. What the world must ask of its host (the console, the operations
// of inline points) is the small interface `Host` below, which the host's
// services implement; the typed accessors `host()`, `board()`, `game()` and
// `pawn()` are defined by the host layer (host/world_handles.cpp), which
// knows the types.
namespace host {
class Services;
class Board;
class Game;
class Unit;
}  // namespace host

namespace core {

class Host {
 public:
  virtual ~Host() = default;
  virtual void console_print(std::string_view line) = 0;
  // `p:name(args)` on an inline point; `found` is cleared when the host has
  // no such operation.
  virtual Value point_method(World& w, Point p, Str* name, Args args, bool& found);
};

class World {
 public:
  explicit World(std::unique_ptr<Host> services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The global registry.
  Table& globals() { return *globals_; }
  const TableRef& globals_ref() const { return globals_; }
  Value global(Str* name) const { return globals_->get(name); }
  Value global(std::string_view name) const { return globals_->get(Value(name)); }
  Value global(const Key& name) const { return globals_->get(name.str()); }
  Value global(const char* name) const { return global(std::string_view(name)); }
  Value global(const std::string& name) const { return global(std::string_view(name)); }
  Table* global_table(std::string_view name) const { return global(name).table(); }
  Table* global_table(const char* name) const { return global(std::string_view(name)).table(); }
  Table* global_table(const Key& name) const { return global(name).table(); }
  void set_global(std::string_view name, Value v) { globals_->set(Value(name), std::move(v)); }
  void set_global(const Key& name, Value v) { globals_->set(Value(name.str()), std::move(v)); }
  void set_global(const char* name, Value v) { set_global(std::string_view(name), std::move(v)); }
  void set_global(const std::string& name, Value v) { set_global(std::string_view(name), std::move(v)); }
  // Defines a global function from a typed callable.
  template <class F>
  void def(std::string_view name, F f) {
    set_global(name, Value(fn(std::move(f), std::string(name))));
  }

  host::Services& host();
  const host::Services& host() const;

  // The handles as the host set them; null when absent or not a host value.
  // Inline while the global is unchanged; the typed pointer is kept.
  host::Board* board() const {
    if (handle_unchanged(board_cache_)) [[likely]]
      return static_cast<host::Board*>(board_cache_.typed);
    return board_reread();
  }
  host::Game* game() const {
    if (handle_unchanged(game_cache_)) [[likely]]
      return static_cast<host::Game*>(game_cache_.typed);
    return game_reread();
  }
  // The acting unit; null while `Pawn` is the pawn class.
  host::Unit* pawn() const {
    if (handle_unchanged(pawn_cache_)) [[likely]]
      return static_cast<host::Unit*>(pawn_cache_.typed);
    return pawn_reread();
  }

  // Calls a function value; anything else logs and gives nil.
  Value call(const Value& f, Args args) {
    const Function* fp = f.function();
    if (!fp || depth >= kMaxDepth) [[unlikely]]
      return refuse_call(f);
    ++depth;
    Value r = (*fp)(*this, args);
    --depth;
    return r;
  }
  Value call(const Value& f, std::initializer_list<Value> args) { return call(f, Args(args.begin(), args.size())); }
  // `self:f(rest)` with the function in hand: the receiver is passed apart,
  // so no argument list is copied. The caller keeps `f` alive.
  [[gnu::always_inline]] Value call_on(const Function& f, const Value& self, Args rest) {
    if (depth >= kMaxDepth) [[unlikely]]
      return refuse_call(Value(const_cast<Function*>(&f)));
    ++depth;
    Value r = f.call_on(*this, self, rest);
    --depth;
    return r;
  }
  // `self:name(args)`: a table's operation (receiver first) or a host object's.
  // A missing operation logs and gives nil.
  Value method(const Value& self, Str* name, Args args);
  Value method(const Value& self, Str* name, std::initializer_list<Value> args) {
    return method(self, name, Args(args.begin(), args.size()));
  }
  Value method(const Value& self, std::string_view name, std::initializer_list<Value> args) {
    return method(self, Str::intern(name), Args(args.begin(), args.size()));
  }
  bool has_method(const Value& self, Str* name) const;
  // The function value of `record:method` for a table of the registry named
  // `record_name`, or null (no such table, or it has no such field). Looked
  // up through a small cache whose entries check the shapes of the registry
  // and of every table on the record's base chain, so any change that could
  // alter the answer is seen. `record` receives the table.
  const Value* find_method(Str* record_name, Str* method, Table*& record);
  // The same answer when the cache holds it, else null: nothing is looked up
  // or filled.
  const Value* cached_method(Str* record_name, Str* method, Table*& record) const;  // inline below
  // Same call, but a missing operation gives nil silently (optional hooks).
  Value method_if(const Value& self, Str* name, std::initializer_list<Value> args);

  // The log channel: console of the host, standard output when echo is on,
  // and the captured lines (tests and the command line read them).
  void log(std::string_view line);
  // LOG(a, b, c): each value's text followed by four blanks, up to the first nil.
  void log_values(Args args);
  const std::vector<std::string>& log_lines() const { return log_lines_; }
  void clear_log() { log_lines_.clear(); }
  // Drops the lines after the first `keep` (a look-ahead takes back what it logged).
  void trim_log(size_t keep) {
    if (keep < log_lines_.size()) log_lines_.resize(keep);
  }
  void set_echo(bool on) { echo_ = on; }
  bool echo() const { return echo_; }

  // Guards the host-facing entry points against runaway recursion.
  int depth = 0;
  static constexpr int kMaxDepth = 200;  // deeper than any content needs; stops runaway recursion

 private:
  // The log line of a call that cannot be made; nil.
  Value refuse_call(const Value& f);
  // The handles are read several times per scored target, so the typed
  // pointer is kept with the object it came from (held, so it cannot be
  // freed and its address reused while cached).
  struct HandleCache {
    Ref<Object> object;
    void* typed = nullptr;
    // The global's entry in the registry, valid while the registry keeps
    // its shape: the registry is large, and the handles are read for every
    // target.
    uint32_t globals_shape = 0;
    bool looked_up = false;
    const Value* entry = nullptr;  // null: absent
  };
  // Whether the global still holds the object the cache has.
  bool handle_unchanged(const HandleCache& cache) const {
    if (!cache.looked_up || cache.globals_shape != globals_->shape()) return false;
    const Object* o = cache.entry ? cache.entry->object() : nullptr;
    return o == cache.object.get();
  }
  // Reads the global again; its object when it changed since the last read
  // (the cache is then to be filled with its typed pointer), else null.
  Object* handle_reread(Str* name, HandleCache& cache) const;
  // The typed accessors' other half, defined by the host layer.
  host::Board* board_reread() const;
  host::Game* game_reread() const;
  host::Unit* pawn_reread() const;
  template <class T>
  T* handle(Str* name, HandleCache& cache) const;
  mutable HandleCache board_cache_, game_cache_, pawn_cache_;

  // One entry of the method cache: the registry's entry for the record and
  // the entry that holds the method, with the shapes they were found in. A
  // record's base chain is made of base tables only, whose changes of shape
  // all count in Table::base_layout(). The record is held, so its address
  // cannot be reused while the entry exists.
  struct alignas(64) MethodCacheEntry {
    Str* record_name = nullptr;
    Str* method = nullptr;
    uint32_t globals_shape = 0;
    uint32_t record_shape = 0;
    uint64_t base_layout = 0;
    // Entries of the registry and of the method's holder: a table's entries
    // stay in place while its shape stays.
    const Value* record_slot = nullptr;
    const Value* method_slot = nullptr;
    TableRef record;
  };
  static_assert(sizeof(MethodCacheEntry) == 64, "one entry, one power of two: the index is a shift");
  static constexpr size_t kMethodCacheSize = 64;
  static size_t method_cache_index(const Str* record_name, const Str* method) {
    const auto r = reinterpret_cast<uintptr_t>(record_name), m = reinterpret_cast<uintptr_t>(method);
    return ((r >> 4) ^ (m >> 3) ^ (m >> 9)) & (kMethodCacheSize - 1);
  }
  std::array<MethodCacheEntry, kMethodCacheSize> method_cache_{};

  TableRef globals_;
  std::unique_ptr<Host> services_;
  std::vector<std::string> log_lines_;
  bool echo_ = true;
};

// Inline: the engine's CallMethod goes through it for every call.
inline const Value* World::cached_method(Str* record_name, Str* method, Table*& record) const {
  const MethodCacheEntry& c = method_cache_[method_cache_index(record_name, method)];
  if (c.record_name != record_name || c.method != method || c.globals_shape != globals_->shape() ||
      c.record_slot->table() != c.record.get() || c.record->shape() != c.record_shape ||
      c.base_layout != Table::base_layout())
    return nullptr;
  record = c.record.get();
  return c.method_slot;
}

}  // namespace core
