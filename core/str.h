// Immutable text objects. Short texts (names, ids, field keys) are interned:
// one object per distinct text for the life of the process, so comparing two
// interned texts is a pointer compare. Long texts (save texts, log lines)
// are reference counted and freed when the last value lets go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace core {

class Str {
 public:
  static constexpr size_t kInternLimit = 96;

  // Interns when short enough; otherwise a fresh counted text (refs == 1).
  static Str* make(std::string_view text);
  // Always interned, whatever the length (used for table keys).
  static Str* intern(std::string_view text);

  std::string_view view() const { return {data_, len_}; }
  const char* data() const { return data_; }
  size_t size() const { return len_; }
  size_t hash() const { return hash_; }
  bool interned() const { return interned_; }

  void retain() const {
    if (!interned_) ++refs_;
  }
  void release() const;

  static bool equal(const Str* a, const Str* b) {
    if (a == b) return true;
    if (a->interned_ && b->interned_) return false;
    return a->hash_ == b->hash_ && a->len_ == b->len_ && std::memcmp(a->data_, b->data_, a->len_) == 0;
  }

  static size_t hash_of(std::string_view text);

 private:
  friend class StrPool;
  Str() = default;
  static Str* allocate(std::string_view text, size_t hash, bool interned);

  mutable uint32_t refs_ = 1;
  bool interned_ = false;
  uint32_t len_ = 0;
  size_t hash_ = 0;
  char* data_ = nullptr;
};

// A key written once in the source: `static const Key kDamage("Damage");`
// interns on first use, then costs nothing.
class Key {
 public:
  Key(const char* text) : str_(Str::intern(text)) {}  // NOLINT: lets records be written as {{"Health", 3}}
  explicit Key(std::string_view text) : str_(Str::intern(text)) {}
  Str* str() const { return str_; }
  std::string_view view() const { return str_->view(); }
  operator Str*() const { return str_; }  // NOLINT: keys are meant to pass as texts

 private:
  Str* str_;
};

}  // namespace core
