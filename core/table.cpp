/*
 * Stores values by key in two places: whole keys 1..n go to arr_, the rest to entries_, which is
 * scanned while small and reached through index_ once it grows. A read tries the table's own
 * storage and then each base in turn, and text reads that walk a chain may be cached. A write
 * touches only the table itself. A removed keyed entry stays in place with a nil value until
 * compact() drops it, so holes_, live_, int_keys_ and bloom_ must be kept in step with every
 * change, and reshaped() must follow whatever could make a cached entry pointer stale.
 */
#include "core/table.h"

#include <cmath>

namespace core {

namespace {

constexpr size_t kLinearLimit = 8;  // below this many entries a scan beats hashing

// Key k as an array index 1..: set when the number is whole and positive.
bool array_index(const Value& key, size_t& out) {
  // 3.0 gives index 3, while 0, -1 and 2.5 stay keyed. The negated test also turns away NaN, and
  // the upper bound keeps the cast in range.
  if (!key.is_number()) return false;
  double d = key.number();
  if (!(d >= 1.0) || d > 1e9) return false;
  double fl = std::floor(d);
  if (fl != d) return false;
  out = static_cast<size_t>(fl);
  return true;
}

// Wider than array_index: 0 and negative whole numbers pass too. int_keys_ may therefore count
// keys the array can never take, which is harmless because it only tells whether a keyed lookup is
// worth making.
bool is_whole(const Value& key) {
  if (!key.is_number()) return false;
  double d = key.number();
  return std::floor(d) == d;
}

}  // namespace

// A nil in the list takes no position, since pushing nil stores nothing: {1, nil, 3} becomes 1, 3.
Table::Table(std::initializer_list<Value> list) {
  for (const Value& v : list) push(v);
}

Table::Table(std::initializer_list<std::pair<Key, Value>> fields) {
  for (const auto& [k, v] : fields) set(Value(k.str()), v);
}

Table::~Table() = default;

std::atomic<uint64_t> Table::base_layout_{1};  // a new cache holds 0, so it never matches

const Value* Table::find_walk(Str* key) const {
  const Value* found = nullptr;
  for (const Table* t = this; t && !found; t = t->base_.get()) found = t->rawfind(key);
  // Only interned keys are remembered: they are never freed, so a pointer
  // compare names them.
  if (base_ && key->interned()) remember(key, found);
  return found;
}

void Table::remember(Str* key, const Value* entry) const {
  if (!reads_) {
    // The first three walks only count; the fourth creates the cache.
    if (++walks_ < kWalksBeforeCache) return;
    reads_ = std::make_unique<ReadCache>();
  }
  ReadCache& rc = *reads_;
  const uint64_t layout = base_layout_.load(std::memory_order_relaxed);
  // The two stamps cover the whole cache, so one mismatch empties every set. Keeping old sets
  // under new stamps would revive pointers to entries that have moved or gone.
  if (rc.shape != shape_ || rc.layout != layout) {
    rc = ReadCache{};
    rc.shape = shape_;
    rc.layout = layout;
  }
  // The newer read goes first; the oldest of the set drops out.
  CachedRead* set = rc.at[key->hash() & (kReadSets - 1)];
  // With a, b, c, d in the set, storing e leaves e, a, b, c.
  for (size_t i = kReadWays - 1; i > 0; --i) set[i] = set[i - 1];
  set[0] = CachedRead{key, entry};
}

// The probe ends because rebuild_index and set keep at least half of the slots at -1. Removed
// entries keep their slots, so no probe run is broken in the middle.
int Table::find_slot(const Value& key, size_t hash) const {
  size_t mask = index_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    int32_t e = index_[i];
    if (e < 0) return -1;
    if (entries_[e].key == key) return e;
  }
}

int Table::find_entry(const Value& key) const {
  if (index_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].key == key) return static_cast<int>(i);
    return -1;
  }
  return find_slot(key, key.hash());
}

int Table::find_entry_slow(Str* key) const {
  // The probe is not interned here, so texts are compared by content. Starting at key->hash()
  // works only while a text Value hashes the same as its Str.
  auto match = [&](const Entry& en) { return en.skey && Str::equal(en.skey, key); };
  if (index_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (match(entries_[i])) return static_cast<int>(i);
    return -1;
  }
  size_t mask = index_.size() - 1;
  for (size_t i = key->hash() & mask;; i = (i + 1) & mask) {
    int32_t e = index_[i];
    if (e < 0) return -1;
    if (match(entries_[e])) return e;
  }
}

void Table::rebuild_index() {
  if (entries_.size() < kLinearLimit) {
    // The index must be emptied, not left stale: the lookups choose between scan and probe by
    // index_.empty().
    index_.clear();
    return;
  }
  // The size is a power of two so that the mask works, and at least twice the entries: 8 entries
  // get 16 slots, 9 get 32.
  size_t cap = 16;
  while (cap < entries_.size() * 2) cap <<= 1;
  index_.assign(cap, -1);
  size_t mask = cap - 1;
  for (size_t e = 0; e < entries_.size(); ++e) {
    size_t i = entries_[e].key.hash() & mask;
    while (index_[i] >= 0) i = (i + 1) & mask;
    index_[i] = static_cast<int32_t>(e);
  }
}

const Value* Table::rawfind(const Value& key) const {
  size_t idx;
  if (array_index(key, idx)) {
    if (idx <= arr_.size()) {
      const Value& v = arr_[idx - 1];
      return v.is_nil() ? nullptr : &v;
    }
    if (int_keys_ == 0) return nullptr;
  }
  if (key.is_text()) return rawfind(key.str());
  int e = find_entry(key);
  if (e < 0) return nullptr;
  const Value& v = entries_[e].value;
  return v.is_nil() ? nullptr : &v;
}

Value Table::rawget(const Value& key) const {
  const Value* v = rawfind(key);
  return v ? *v : Value();
}

const Table* Table::holder(Str* key) const {
  for (const Table* t = this; t; t = t->base_.get()) {
    if (t->rawfind(key)) return t;
  }
  return nullptr;
}

Value Table::get(const Value& key) const {
  if (key.is_text()) return get(key.str());
  for (const Table* t = this; t; t = t->base_.get()) {
    if (const Value* v = t->rawfind(key)) return *v;
  }
  return {};
}

// With 1, 2 in the array and 4, 5 keyed, writing 3 brings both over. int_keys_ is not lowered,
// because the emptied entries still hold their keys until compact() recounts.
void Table::migrate_from_hash() {
  // After the array grew, pull following whole keys over from the keyed part.
  while (int_keys_ > 0) {
    Value k(static_cast<double>(arr_.size() + 1));
    int e = find_entry(k);
    if (e < 0 || entries_[e].value.is_nil()) break;
    arr_.push_back(std::move(entries_[e].value));
    entries_[e].value = Value();
    --live_;
    reshaped();
  }
}

// Insertion order survives but positions change, hence the new shape and index. live_ needs no
// update, as it already leaves out the nil entries dropped here.
void Table::compact() {
  std::vector<Entry> kept;
  kept.reserve(static_cast<size_t>(live_));
  int_keys_ = 0;
  bloom_ = 0;
  for (auto& en : entries_) {
    if (en.value.is_nil()) continue;
    if (en.skey) bloom_ |= bloom_bit(en.skey);
    if (is_whole(en.key)) ++int_keys_;
    kept.push_back(std::move(en));
  }
  entries_ = std::move(kept);
  reshaped();
  rebuild_index();
}

// Has to cover every place where the table can hold a reference to itself; one left out would keep
// released_to from ever seeing the table as abandoned.
uint32_t Table::self_references() const {
  uint32_t n = base_.get() == this ? 1 : 0;
  for (const Value& v : arr_) n += v.table() == this;
  for (const Entry& e : entries_) n += (e.key.table() == this) + (e.value.table() == this);
  return n;
}

void Table::released_to(uint32_t refs) const {
  // After `t.me = t` and the drop of t, one reference remains and one is counted here, so the
  // table is cleared. A loop through a second table is not detected.
  if (refs > self_references()) return;
  // Only its own references are left: drop them, holding the table until
  // the drop is done (the last release then frees it).
  Table* self = const_cast<Table*>(this);
  Ref<Table> keep(self);
  self->clear();
}

bool Table::set(const Value& key, Value value) {
  if (key.is_nil()) return false;
  if (key.is_number() && std::isnan(key.number())) return false;
  if (value.table() == this || key.table() == this) watch();
  size_t idx;
  if (array_index(key, idx)) {
    if (idx <= arr_.size()) {
      Value& slot = arr_[idx - 1];
      if (slot.is_nil() && !value.is_nil()) --holes_;
      if (!slot.is_nil() && value.is_nil()) ++holes_;
      slot = std::move(value);
      // Keeps the last array slot non-nil. Clearing 3 in 1, nil, 3 raises holes_ to 2, then two
      // pops leave just 1 and holes_ at 0.
      while (!arr_.empty() && arr_.back().is_nil()) {
        arr_.pop_back();
        --holes_;
      }
      return true;
    }
    if (idx == arr_.size() + 1 && !value.is_nil()) {
      // The key may sit in the keyed part from an earlier out-of-order write.
      int e = int_keys_ > 0 ? find_entry(key) : -1;
      if (e >= 0 && !entries_[e].value.is_nil()) {
        entries_[e].value = Value();
        --live_;
        reshaped();
      }
      arr_.push_back(std::move(value));
      migrate_from_hash();
      return true;
    }
  }
  int e = key.is_text() ? find_entry(key.str()) : find_entry(key);
  if (e >= 0) {
    Entry& en = entries_[e];
    // Replacing one non-nil value by another leaves the shape alone, so cached pointers go on
    // reading the new value. A removed key that is written again gets its old place in the order
    // back.
    if (en.value.is_nil() != value.is_nil()) {
      reshaped();
      value.is_nil() ? --live_ : ++live_;
    }
    en.value = std::move(value);
    return true;
  }
  if (value.is_nil()) return true;
  // Compaction waits for a new key, because it moves entries: 20 entries with 9 live are
  // compacted, with 10 live they are not.
  if (entries_.size() >= kLinearLimit && entries_.size() > static_cast<size_t>(live_) * 2) compact();
  Value k = key;
  // find_entry compares interned keys by pointer, so a stored key that was not interned would be
  // missed.
  if (k.is_text() && !k.str()->interned()) k = Value(Str::intern(k.text()));
  if (is_whole(k)) ++int_keys_;
  Str* skey = k.is_text() ? k.str() : nullptr;
  if (skey) bloom_ |= bloom_bit(skey);
  entries_.push_back(Entry{std::move(k), std::move(value), skey});
  ++live_;
  reshaped();
  if (entries_.size() >= kLinearLimit) {
    if (index_.empty() || entries_.size() * 2 > index_.size()) {
      rebuild_index();
    } else {
      size_t mask = index_.size() - 1;
      size_t i = entries_.back().key.hash() & mask;
      while (index_[i] >= 0) i = (i + 1) & mask;
      index_[i] = static_cast<int32_t>(entries_.size() - 1);
    }
  }
  return true;
}

void Table::clear() {
  // Move out first: destroying entries may release tables that refer back here.
  std::vector<Value> arr = std::move(arr_);
  std::vector<Entry> entries = std::move(entries_);
  Ref<Table> base = std::move(base_);
  arr_.clear();
  entries_.clear();
  index_.clear();
  holes_ = live_ = int_keys_ = 0;
  bloom_ = 0;
  // Runs before the moved-out values are destroyed at the end of the function, so code reached
  // from their release finds an empty table and no valid cache.
  reshaped();
}

// Stops at the first nil, so 1, nil, 3 has length 1.
int Table::length() const {
  if (holes_ == 0) return static_cast<int>(arr_.size());
  for (size_t i = 0; i < arr_.size(); ++i)
    if (arr_[i].is_nil()) return static_cast<int>(i);
  return static_cast<int>(arr_.size());
}

void Table::insert(int pos, Value v) {
  if (v.table() == this) watch();
  int n = length();
  if (pos < 1 || pos > n + 1) pos = n + 1;
  if (holes_ == 0 && static_cast<size_t>(n) == arr_.size()) {
    arr_.insert(arr_.begin() + (pos - 1), std::move(v));
    migrate_from_hash();
    return;
  }
  // Goes from the top down so that no value is overwritten before it has moved. The first gap
  // takes the last one: inserting x at 1 in 1, nil, 3 gives x, 1, 3.
  for (int i = n; i >= pos; --i) set(i + 1, get(i));
  set(pos, std::move(v));
}

Value Table::remove(int pos) {
  int n = length();
  if (n == 0 || pos < 1 || pos > n) return {};
  Value out = rawget(Value(pos));
  if (holes_ == 0 && static_cast<size_t>(n) == arr_.size()) {
    arr_.erase(arr_.begin() + (pos - 1));
    return out;
  }
  // Closes up within the list only; values beyond the first gap keep their keys.
  for (int i = pos; i < n; ++i) set(i, rawget(Value(i + 1)));
  set(n, Value());
  return out;
}

std::vector<Value> Table::list() const {
  int n = length();
  return std::vector<Value>(arr_.begin(), arr_.begin() + n);
}

// fn receives references into the table's own storage, so a callback that adds entries can leave
// them dangling.
void Table::each(const std::function<void(const Value&, const Value&)>& fn) const {
  for (size_t i = 0; i < arr_.size(); ++i) {
    if (!arr_[i].is_nil()) fn(Value(static_cast<double>(i + 1)), arr_[i]);
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].value.is_nil()) fn(entries_[i].key, entries_[i].value);
  }
}

// Counts array values as well as keyed ones: 1, nil, 3 plus two fields gives 4.
size_t Table::own_count() const { return static_cast<size_t>(live_) + arr_.size() - static_cast<size_t>(holes_); }

bool Table::next(const Value& key, Value& out_key, Value& out_value) const {
  size_t start_arr = 0;
  size_t start_ent = 0;
  if (!key.is_nil()) {
    size_t idx;
    if (array_index(key, idx) && idx <= arr_.size()) {
      // Key idx sits at arr_[idx - 1], so idx is already the position after it.
      start_arr = idx;
    } else {
      start_arr = arr_.size();
      int e = find_entry(key);
      // An unknown key returns false just as the end does. A keyed entry set to nil during a walk
      // is still found here, so the walk can go on from it until a new key triggers compaction.
      if (e < 0) return false;
      start_ent = static_cast<size_t>(e) + 1;
    }
  }
  for (size_t i = start_arr; i < arr_.size(); ++i) {
    if (!arr_[i].is_nil()) {
      out_key = Value(static_cast<double>(i + 1));
      out_value = arr_[i];
      return true;
    }
  }
  for (size_t i = start_ent; i < entries_.size(); ++i) {
    if (!entries_[i].value.is_nil()) {
      out_key = entries_[i].key;
      out_value = entries_[i].value;
      return true;
    }
  }
  return false;
}

}  // namespace core
