// A table: an array part for keys 1..n, a keyed part in insertion order, and
// an optional base table that reads fall through to. Writes are always the
// table's own; writing nil removes the own entry so the base shows again.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "core/value.h"

namespace core {

class Table : public Counted {
 public:
  Table() = default;
  Table(std::initializer_list<Value> list);  // a list 1..n
  Table(std::initializer_list<std::pair<Key, Value>> fields);
  ~Table() override;

  // Own entry only.
  Value rawget(const Value& key) const;
  const Value* rawfind(Str* key) const;
  const Value* rawfind(const Value& key) const;
  // Own entry, then up the base chain.
  Value get(const Value& key) const;
  Value get(Str* key) const {
    const Value* v = find(key);
    return v ? *v : Value();
  }
  // The same read without a copy: the entry, or null. Valid until the table
  // or a base on its chain is written.
  const Value* find(Str* key) const;
  Value get(std::string_view key) const { return get(Value(key)); }
  Value get(const char* key) const { return get(std::string_view(key)); }
  Value get(const std::string& key) const { return get(std::string_view(key)); }
  Value get(const Key& key) const { return get(key.str()); }
  template <class N, class = std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>>
  Value get(N n) const {
    return get(Value(static_cast<double>(n)));
  }
  // The table on the chain that holds the key, or null.
  const Table* holder(Str* key) const;

  // Own write; nil removes. Nil or NaN keys are refused (logged by callers).
  bool set(const Value& key, Value value);
  void set(const Key& key, Value value) { set(Value(key.str()), std::move(value)); }
  void set(const char* key, Value value) { set(Value(std::string_view(key)), std::move(value)); }
  void set(std::string_view key, Value value) { set(Value(key), std::move(value)); }
  void set(const std::string& key, Value value) { set(Value(std::string_view(key)), std::move(value)); }
  template <class N, class = std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>>
  void set(N n, Value value) {
    set(Value(static_cast<double>(n)), std::move(value));
  }

  // List view: entries 1.. up to the first gap.
  int length() const;
  void push(Value v) { set(length() + 1, std::move(v)); }
  // Lua table.insert/table.remove on the list part.
  void insert(int pos, Value v);
  Value remove(int pos);
  std::vector<Value> list() const;

  // Own entries: array part first, then keyed part in insertion order.
  void each(const std::function<void(const Value& key, const Value& value)>& fn) const;
  // Own keyed entries (no array part), in insertion order.
  size_t own_count() const;
  bool empty_own() const { return own_count() == 0; }
  // Lua next(): the entry after `key` (nil starts); false at the end.
  bool next(const Value& key, Value& out_key, Value& out_value) const;

  Table* base() const { return base_.get(); }
  // Drops every own entry and the base.
  void clear();
  void set_base(Ref<Table> base) {
    if (base.get() == this) watch();
    if (base) base->is_base_ = true;
    base_ = std::move(base);
    reshaped();
  }

  // For lookup caches: the shape changes whenever a text key of the keyed
  // part is added or removed, entries move, or the base changes (not when an
  // existing entry's value is replaced by another non-nil value).
  uint32_t shape() const { return shape_; }
  // The count of shape changes of every table that serves as a base: while
  // it stays, no base chain anywhere has changed its keys.
  static uint64_t base_layout() { return base_layout_.load(std::memory_order_relaxed); }
  // The position of an own, non-nil text key in the keyed part, or -1; valid
  // while the shape stays.
  int slot_of(Str* key) const {
    int e = find_entry(key);
    return e >= 0 && !entries_[static_cast<size_t>(e)].value.is_nil() ? e : -1;
  }
  const Value& slot_value(int slot) const { return entries_[static_cast<size_t>(slot)].value; }

 private:
  // Frees a table that holds itself once its own references are all that
  // keep it (a script that sets `t.me = t` and drops t).
  void released_to(uint32_t refs) const override;
  uint32_t self_references() const;
  struct Entry {
    Value key;
    Value value;
    Str* skey;  // the key when it is a text (always interned), else null
  };
  int find_slot(const Value& key, size_t hash) const;
  int find_entry(const Value& key) const;
  int find_entry(Str* key) const;
  int find_entry_slow(Str* key) const;
  void rebuild_index();
  void migrate_from_hash();
  void compact();

  std::vector<Value> arr_;  // keys 1..arr_.size(), no trailing nils
  int holes_ = 0;           // nils inside arr_
  std::vector<Entry> entries_;
  std::vector<int32_t> index_;  // open addressing into entries_, used past a few entries
  // One bit per own text key (by hash): most misses on a base chain stop here.
  static uint64_t bloom_bit(const Str* key) { return uint64_t{1} << (key->hash() >> 58); }
  uint64_t bloom_ = 0;
  int live_ = 0;                // entries_ with a value
  int int_keys_ = 0;            // whole-number keys living in entries_
  uint32_t shape_ = 0;
  Ref<Table> base_;

  // Reads that fall through to the base chain (a weapon's fields, read for
  // every target the AI weighs) are remembered by the table that was read:
  // the entry found, or none. The answers stand while this table keeps its
  // shape and no table that serves as a base anywhere changes its shape:
  // those changes count one process-wide number, and every base chain is
  // made of such tables. Entries of a table stay in place while its shape
  // stays, so a remembered entry also reads a value written since.
  struct CachedRead {
    Str* key = nullptr;  // interned, so never freed
    const Value* entry = nullptr;
  };
  // A weapon reads a score of fields; four ways, so that a few keys that
  // share a set do not push each other out on every read.
  static constexpr size_t kReadSets = 16, kReadWays = 4;
  static constexpr uint8_t kWalksBeforeCache = 4;  // tables read once or twice get none
  struct ReadCache {
    uint64_t layout = 0;
    uint32_t shape = 0;
    CachedRead at[kReadSets][kReadWays];
  };
  static std::atomic<uint64_t> base_layout_;  // the count of shape changes of base tables
  void reshaped() {
    ++shape_;
    if (is_base_) base_layout_.fetch_add(1, std::memory_order_relaxed);
  }
  const Value* find_walk(Str* key) const;
  void remember(Str* key, const Value* entry) const;
  mutable std::unique_ptr<ReadCache> reads_;
  mutable uint8_t walks_ = 0;
  bool is_base_ = false;
};

using TableRef = Ref<Table>;

inline Value::Value(Table* t) : type_(t ? Type::Table : Type::Nil) {
  u_.ref = t;
  if (t) t->retain();
}
inline Value::Value(const Ref<Table>& t) : Value(t.get()) {}

inline Table* Value::table() const { return type_ == Type::Table ? static_cast<Table*>(u_.ref) : nullptr; }

inline int Table::find_entry(Str* key) const {
  // Keys are interned on insert, so an interned probe compares pointers only.
  if (key->interned()) {
    if (!(bloom_ & bloom_bit(key))) return -1;
    const Entry* es = entries_.data();
    if (index_.empty()) {
      for (size_t i = 0, n = entries_.size(); i < n; ++i)
        if (es[i].skey == key) return static_cast<int>(i);
      return -1;
    }
    const int32_t* idx = index_.data();
    size_t mask = index_.size() - 1;
    for (size_t i = key->hash() & mask;; i = (i + 1) & mask) {
      int32_t e = idx[i];
      if (e < 0 || es[e].skey == key) return e;
    }
  }
  return find_entry_slow(key);
}

inline const Value* Table::rawfind(Str* key) const {
  int e = find_entry(key);
  if (e < 0) return nullptr;
  const Value& v = entries_[static_cast<size_t>(e)].value;
  return v.is_nil() ? nullptr : &v;
}

inline const Value* Table::find(Str* key) const {
  if (const ReadCache* rc = reads_.get();
      rc && rc->shape == shape_ && rc->layout == base_layout_.load(std::memory_order_relaxed)) {
    const CachedRead* set = rc->at[key->hash() & (kReadSets - 1)];
    for (size_t i = 0; i < kReadWays; ++i)
      if (set[i].key == key) return set[i].entry;
  }
  return find_walk(key);
}

inline TableRef new_table() { return make<Table>(); }

}  // namespace core
