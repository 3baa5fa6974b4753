#include "core/str.h"

#include <mutex>
#include <new>
#include <unordered_set>

namespace core {

// The intern pool is process-wide on purpose: it holds only immutable texts,
// no world state, so two worlds sharing it can never see each other.
class StrPool {
 public:
  static StrPool& instance() {
    static StrPool* pool = new StrPool();  // never destroyed: interned texts outlive every world
    return *pool;
  }

  Str* intern(std::string_view text) {
    size_t h = Str::hash_of(text);
    std::lock_guard<std::mutex> lock(mutex_);
    Probe probe{text, h};
    auto it = set_.find(probe);
    if (it != set_.end()) return it->str;
    Str* s = Str::allocate(text, h, true);
    set_.insert(Entry{s});
    return s;
  }

 private:
  struct Probe {
    std::string_view text;
    size_t hash;
  };
  struct Entry {
    Str* str;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const Entry& e) const { return e.str->hash(); }
    size_t operator()(const Probe& p) const { return p.hash; }
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const Entry& a, const Entry& b) const { return a.str == b.str; }
    bool operator()(const Probe& a, const Entry& b) const { return a.text == b.str->view(); }
    bool operator()(const Entry& a, const Probe& b) const { return b.text == a.str->view(); }
  };
  std::mutex mutex_;
  std::unordered_set<Entry, Hash, Eq> set_;
};

size_t Str::hash_of(std::string_view text) {
  // FNV-1a, 64 bit: cheap and good enough for identifier-like keys.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Final avalanche so that the low bits, which the table index uses, mix well.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<size_t>(h);
}

Str* Str::allocate(std::string_view text, size_t hash, bool interned) {
  void* mem = ::operator new(sizeof(Str) + text.size() + 1);
  Str* s = new (mem) Str();
  s->data_ = reinterpret_cast<char*>(s + 1);
  if (!text.empty()) std::memcpy(s->data_, text.data(), text.size());
  s->data_[text.size()] = '\0';
  s->len_ = static_cast<uint32_t>(text.size());
  s->hash_ = hash;
  s->interned_ = interned;
  s->refs_ = 1;
  return s;
}

Str* Str::make_long(std::string_view text) { return allocate(text, hash_of(text), false); }

Str* Str::intern_unseen(std::string_view text, Seen& slot) {
  Str* s = StrPool::instance().intern(text);
  slot = Seen{text.data(), text.size(), s};
  return s;
}

void Str::destroy() const {
  this->~Str();
  ::operator delete(const_cast<Str*>(this));
}

}  // namespace core
