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
  static Str* make(std::string_view text) { return text.size() <= kInternLimit ? intern(text) : make_long(text); }
  // Always interned, whatever the length (used for table keys).
  static Str* intern(std::string_view text) {
    // Content interns the same literals over and over (an animation name for
    // every entry it builds), so the last text seen at a given address is
    // kept: a hit costs one compare of the bytes, no hash and no lock.
    Seen& slot = seen_[(reinterpret_cast<uintptr_t>(text.data()) >> 3 ^ text.size()) & (kSeen - 1)];
    if (slot.data == text.data() && slot.size == text.size() && same_bytes(slot.str->data_, text.data(), text.size()))
      return slot.str;
    return intern_unseen(text, slot);
  }

  std::string_view view() const { return {data_, len_}; }
  const char* data() const { return data_; }
  size_t size() const { return len_; }
  size_t hash() const { return hash_; }
  bool interned() const { return interned_; }

  void retain() const {
    if (!interned_) ++refs_;
  }
  void release() const {
    if (!interned_ && --refs_ == 0) destroy();
  }

  static bool equal(const Str* a, const Str* b) {
    if (a == b) return true;
    if (a->interned_ && b->interned_) return false;
    return a->hash_ == b->hash_ && a->len_ == b->len_ && std::memcmp(a->data_, b->data_, a->len_) == 0;
  }

  static size_t hash_of(std::string_view text);

 private:
  friend class StrPool;
  struct Seen {  // zero until first seen: thread storage starts zeroed
    const char* data;
    size_t size;
    Str* str;
  };
  static constexpr size_t kSeen = 256;
  static inline thread_local Seen seen_[kSeen];
  static Str* intern_unseen(std::string_view text, Seen& slot);
  static Str* make_long(std::string_view text);
  // Both hold at least n bytes: a word at a time, without a library call.
  static bool same_bytes(const char* a, const char* b, size_t n) {
    for (; n >= 8; a += 8, b += 8, n -= 8) {
      uint64_t x, y;
      std::memcpy(&x, a, 8);
      std::memcpy(&y, b, 8);
      if (x != y) return false;
    }
    for (; n > 0; ++a, ++b, --n)
      if (*a != *b) return false;
    return true;
  }
  void destroy() const;
  Str() = default;
  static Str* allocate(std::string_view text, size_t hash, bool interned);

  mutable uint32_t refs_ = 1;
  bool interned_ = false;
  uint32_t len_ = 0;
  size_t hash_ = 0;
  char* data_ = nullptr;
};

// A text held by one counted pointer, for records that carry names (an
// animation, a sound, a pawn type) and are copied often: copying it copies a
// pointer, and a short text is interned, so it costs no allocation at all.
// It reads as a std::string_view and converts to a std::string on demand.
class Text {
 public:
  Text() = default;
  Text(const char* s) : Text(std::string_view(s)) {}         // NOLINT: assigned like a std::string
  Text(const std::string& s) : Text(std::string_view(s)) {}  // NOLINT
  Text(std::string_view s) : s_(s.empty() ? nullptr : Str::make(s)) {}  // NOLINT
  // Shares a text object already made (an empty one reads as no text).
  static Text of(Str* s) {
    Text t;
    if (s && s->size() > 0) {
      s->retain();
      t.s_ = s;
    }
    return t;
  }
  Text(const Text& o) : s_(o.s_) {
    if (s_) s_->retain();
  }
  Text(Text&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  Text& operator=(const Text& o) {
    if (o.s_) o.s_->retain();
    if (s_) s_->release();
    s_ = o.s_;
    return *this;
  }
  Text& operator=(Text&& o) noexcept {
    if (this != &o) {
      if (s_) s_->release();
      s_ = o.s_;
      o.s_ = nullptr;
    }
    return *this;
  }
  ~Text() {
    if (s_) s_->release();
  }

  std::string_view view() const { return s_ ? s_->view() : std::string_view(); }
  operator std::string_view() const { return view(); }           // NOLINT
  operator std::string() const { return std::string(view()); }   // NOLINT
  const char* c_str() const { return s_ ? s_->data() : ""; }
  bool empty() const { return s_ == nullptr; }
  size_t size() const { return s_ ? s_->size() : 0; }
  void clear() { *this = Text(); }
  // The text object, null when empty.
  Str* str() const { return s_; }

  friend bool operator==(const Text& a, const Text& b) { return a.s_ == b.s_ || a.view() == b.view(); }
  friend bool operator==(const Text& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const Text& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend std::string operator+(const std::string& a, const Text& b) { return a + std::string(b.view()); }
  friend std::string operator+(const Text& a, const std::string& b) { return std::string(a.view()) + b; }
  friend std::string operator+(const char* a, const Text& b) { return a + std::string(b.view()); }
  friend std::string operator+(const Text& a, const char* b) { return std::string(a.view()) + b; }
  friend std::string& operator+=(std::string& a, const Text& b) { return a.append(b.view()); }

 private:
  Str* s_ = nullptr;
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
