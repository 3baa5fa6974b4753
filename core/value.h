// The one value type of the rules layer: nil, boolean, number, text, table,
// function, point (inline) and host object. Counted objects are shared by
// reference; copying a value copies the reference.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/str.h"
#include "core/point.h"

namespace core {

class World;
class Table;
class Function;
class Object;
class Value;

using Args = std::span<const Value>;

// Base of everything a value holds by reference. One thread: plain counts.
class Counted {
 public:
  Counted() = default;
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  virtual ~Counted() = default;

  [[gnu::always_inline]] void retain() const { ++refs_; }
  [[gnu::always_inline]] void release() const {
    if (--refs_ == 0)
      destroy();
    else if (watched_) [[unlikely]]
      released_to(refs_);
  }
  uint32_t refs() const { return refs_; }

 protected:
  // An object that may hold references to itself asks to hear of every
  // release that leaves it alive, so that it can free itself once only its
  // own references remain (counting alone never would).
  void watch() const { watched_ = true; }
  virtual void released_to(uint32_t /*refs*/) const {}
  // Called when the last reference goes; out of line, so the counting that
  // every value copy does stays small. Kinds made and dropped in great
  // numbers may keep the object for reuse instead of freeing it.
  virtual void destroy() const;

 private:
  mutable uint32_t refs_ = 0;
  mutable bool watched_ = false;
};

// Intrusive shared pointer for Counted objects.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : p_(p) {     // NOLINT: adopting a raw object is the common case
    if (p_) p_->retain();
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->retain();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT
  [[gnu::always_inline]] ~Ref() {
    if (p_) p_->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const Ref& o) const { return p_ == o.p_; }

 private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> make(A&&... a) {
  return Ref<T>(new T(std::forward<A>(a)...));
}

// Counted kinds come last, so a value knows whether it holds a reference by one compare.
enum class Type : uint8_t { Nil, Bool, Number, Point, Text, Table, Function, Object };

std::string_view type_name(Type t);

class Value {
 public:
  constexpr Value() : type_(Type::Nil) { u_.num = 0; }
  Value(std::nullptr_t) : Value() {}        // NOLINT
  Value(bool b) : type_(Type::Bool) {       // NOLINT
    u_.num = 0;
    u_.b = b;
  }
  Value(double n) : type_(Type::Number) { u_.num = n; }  // NOLINT
  Value(int n) : Value(static_cast<double>(n)) {}        // NOLINT
  Value(long n) : Value(static_cast<double>(n)) {}       // NOLINT
  Value(long long n) : Value(static_cast<double>(n)) {}  // NOLINT
  Value(unsigned n) : Value(static_cast<double>(n)) {}   // NOLINT
  Value(unsigned long n) : Value(static_cast<double>(n)) {}  // NOLINT
  Value(const char* s) : Value(std::string_view(s)) {}   // NOLINT
  Value(const std::string& s) : Value(std::string_view(s)) {}  // NOLINT
  Value(std::string_view s) : type_(Type::Text) { u_.str = Str::make(s); }  // NOLINT
  Value(Str* s) : type_(Type::Text) {  // NOLINT
    u_.str = s;
    s->retain();
  }
  Value(const Key& k) : Value(k.str()) {}  // NOLINT
  Value(const Text& t) : type_(Type::Text) {  // NOLINT
    u_.str = t.str() ? t.str() : Str::make({});
    if (t.str()) u_.str->retain();
  }
  Value(Point p) : type_(Type::Point) { u_.pt = p; }  // NOLINT
  Value(Table* t);             // NOLINT
  Value(const Ref<Table>& t);  // NOLINT
  Value(Function* f);          // NOLINT
  Value(const Ref<Function>& f);  // NOLINT
  Value(Object* o);            // NOLINT
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(const Ref<T>& o) : Value(static_cast<Object*>(o.get())) {}  // NOLINT

  [[gnu::always_inline]] Value(const Value& o) : type_(o.type_), u_(o.u_) { retain(); }
  Value(Value&& o) noexcept : type_(o.type_), u_(o.u_) { o.type_ = Type::Nil; }
  Value& operator=(const Value& o) {
    if (this != &o) {
      o.retain();
      release();
      type_ = o.type_;
      u_ = o.u_;
    }
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      release();
      type_ = o.type_;
      u_ = o.u_;
      o.type_ = Type::Nil;
    }
    return *this;
  }
  [[gnu::always_inline]] ~Value() { release(); }

  Type type() const { return type_; }
  bool is_nil() const { return type_ == Type::Nil; }
  bool is_bool() const { return type_ == Type::Bool; }
  bool is_number() const { return type_ == Type::Number; }
  bool is_text() const { return type_ == Type::Text; }
  bool is_table() const { return type_ == Type::Table; }
  bool is_function() const { return type_ == Type::Function; }
  bool is_point() const { return type_ == Type::Point; }
  bool is_object() const { return type_ == Type::Object; }
  // Lua truth: everything but nil and false.
  bool truthy() const { return !(type_ == Type::Nil || (type_ == Type::Bool && !u_.b)); }
  explicit operator bool() const { return truthy(); }

  // Accessors answer a neutral value for the wrong type; callers that care test first.
  bool as_bool() const { return type_ == Type::Bool && u_.b; }
  double number() const { return type_ == Type::Number ? u_.num : 0.0; }
  // Number truncated toward zero, clamped to the int range; 0 for
  // non-numbers, NaN and infinities.
  int integer() const {
    if (type_ != Type::Number) return 0;
    if (u_.num > -2147483648.0 && u_.num < 2147483647.0) return static_cast<int>(u_.num);
    return integer_at_limits();
  }
  Str* str() const { return type_ == Type::Text ? u_.str : nullptr; }
  std::string_view text() const { return type_ == Type::Text ? u_.str->view() : std::string_view(); }
  Table* table() const;        // defined in table.h
  Function* function() const;  // defined in function.h
  Point point() const { return type_ == Type::Point ? u_.pt : Point{}; }
  Object* object() const;
  template <class T>
  T* as() const;  // host object of that class, or null

  // Numbers and texts by value, points by x and y, the rest by identity.
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  size_t hash() const;

  // Text form as the log writes it: %.14g numbers, true/false, nil, Point(x,y).
  std::string to_string() const;

 private:
  int integer_at_limits() const;
  // Inlined everywhere: every copy of a value runs them, and plain values
  // (numbers, points) must cost one compare.
  [[gnu::always_inline]] void retain() const {
    if (type_ < Type::Text) return;
    if (type_ == Type::Text)
      u_.str->retain();
    else
      u_.ref->retain();
  }
  [[gnu::always_inline]] void release() const {
    if (type_ < Type::Text) return;
    if (type_ == Type::Text)
      u_.str->release();
    else
      u_.ref->release();
  }

  Type type_;
  union U {
    bool b;
    double num;
    Str* str;
    Counted* ref;  // Table, Function or Object
    Point pt;
    constexpr U() : num(0) {}
  } u_;
};

// A nil to refer to where an argument is missing; constant-initialised, so
// reading it costs no guard.
inline constinit const Value kNoValue;

// %.14g, the number form of logs and save texts.
std::string format_number(double n);

// For test output and debugging: texts quoted, everything else as the log shows it.
std::ostream& operator<<(std::ostream& os, const Value& v);

// Base of host values (effects, damage entries, point lists, board, units...).
// Scripts reach them by name: fields through get/set, operations through call.
class Object : public Counted {
 public:
  virtual std::string_view class_name() const = 0;
  // Field read by name; nil when the object has no such field.
  virtual Value get(World& w, Str* key);
  // Field write by name; false when the object has no such writable field.
  virtual bool set(World& w, Str* key, const Value& v);
  // Operation by name, arguments without the receiver. `found` is cleared
  // when the object has no such operation.
  virtual Value call(World& w, Str* name, Args args, bool& found);
  // Text form for logs.
  virtual std::string describe() const;
  // Save-text form, empty when the value has none.
  virtual std::string save_form() const { return {}; }
};

inline Object* Value::object() const { return type_ == Type::Object ? static_cast<Object*>(u_.ref) : nullptr; }

template <class T>
T* Value::as() const {
  if (type_ != Type::Object) return nullptr;
  Object* o = static_cast<Object*>(u_.ref);
  // A final class has no subclass to search for: one compare of the type.
  if constexpr (std::is_final_v<T>)
    return typeid(*o) == typeid(T) ? static_cast<T*>(o) : nullptr;
  else
    return dynamic_cast<T*>(o);
}

}  // namespace core
