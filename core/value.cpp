/*
 * Implements the tagged value's equality, hashing, number clamping and text forms, plus the
 * default behaviour of host objects. Each operation switches on the type tag and reads the union
 * member that tag selects. Equality and hashing must agree: values that compare equal have to hash
 * alike to count as one key. Text output runs through to_string, which hands numbers to
 * format_number and host objects to their own describe.
 */
#include "core/value.h"

#include "core/table.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "core/function.h"
#include "core/table.h"

namespace core {

// Reached from release() when the count hits zero, so the object must come from new unless its
// class overrides this.
void Counted::destroy() const { delete this; }

std::string_view type_name(Type t) {
  switch (t) {
    case Type::Nil: return "nil";
    case Type::Bool: return "boolean";
    case Type::Number: return "number";
    case Type::Text: return "string";
    case Type::Table: return "table";
    case Type::Function: return "function";
    case Type::Point: return "Point";
    case Type::Object: return "userdata";
  }
  return "?";
}

// A null pointer becomes nil, so a value tagged Object holds a real reference and the inline
// retain and release need no null test.
Value::Value(Object* o) : type_(o ? Type::Object : Type::Nil) {
  u_.ref = o;
  if (o) o->retain();
}

// Slow path of integer(), for numbers where a plain cast to int could be undefined: 3e9 gives
// 2147483647, NaN gives 0.
int Value::integer_at_limits() const {
  if (type_ != Type::Number || !std::isfinite(u_.num)) return 0;
  if (u_.num >= 2147483647.0) return 2147483647;
  if (u_.num <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(u_.num);
}

bool Value::operator==(const Value& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::Nil: return true;
    case Type::Bool: return u_.b == o.u_.b;
    // NaN is unequal even to itself.
    case Type::Number: return u_.num == o.u_.num;
    case Type::Text: return Str::equal(u_.str, o.u_.str);
    case Type::Point: return u_.pt == o.u_.pt;
    case Type::Table:
    case Type::Function:
    case Type::Object: return u_.ref == o.u_.ref;
  }
  return false;
}

size_t Value::hash() const {
  switch (type_) {
    case Type::Nil: return 0;
    case Type::Bool: return u_.b ? 0x9e3779b9u : 0x7f4a7c15u;
    case Type::Number: {
      double d = u_.num == 0 ? 0.0 : u_.num;  // -0 and 0 are one key
      uint64_t bits;
      std::memcpy(&bits, &d, sizeof bits);
      // 1.0 and 2.0 differ only in their top bits, and multiplying carries bits upward only, so
      // the high half is folded down first.
      bits ^= bits >> 33;
      bits *= 0xff51afd7ed558ccdull;
      bits ^= bits >> 33;
      return static_cast<size_t>(bits);
    }
    case Type::Text: return u_.str->hash();
    // (1, 0) and (0, 31) hash alike; operator== tells them apart.
    case Type::Point: return static_cast<size_t>(u_.pt.x) * 31 + static_cast<size_t>(u_.pt.y) + 0x51ed27;
    default: {
      auto p = reinterpret_cast<uintptr_t>(u_.ref);
      return static_cast<size_t>((p >> 4) * 0x9e3779b97f4a7c15ull);
    }
  }
}

// Fourteen digits hide rounding noise: 0.1 + 0.2 prints as 0.3, and 3.0 as 3.
std::string format_number(double n) {
  if (std::isnan(n)) return "nan";
  if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

std::string Value::to_string() const {
  char buf[48];
  switch (type_) {
    case Type::Nil: return "nil";
    case Type::Bool: return u_.b ? "true" : "false";
    case Type::Number: return format_number(u_.num);
    case Type::Text: return std::string(u_.str->view());
    case Type::Point: return u_.pt.GetString();
    case Type::Table: std::snprintf(buf, sizeof buf, "table: %p", static_cast<void*>(u_.ref)); return buf;
    case Type::Function: std::snprintf(buf, sizeof buf, "function: %p", static_cast<void*>(u_.ref)); return buf;
    case Type::Object: return object()->describe();
  }
  return {};
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
  if (v.is_text()) return os << '"' << v.text() << '"';
  return os << v.to_string();
}

Value Object::get(World&, Str*) { return {}; }
bool Object::set(World&, Str*, const Value&) { return false; }
Value Object::call(World&, Str*, Args, bool& found) {
  found = false;
  return {};
}
std::string Object::describe() const {
  char buf[64];
  // The precision bounds the read, as a string_view need not end in a zero byte.
  std::snprintf(buf, sizeof buf, "%.*s: %p", static_cast<int>(class_name().size()), class_name().data(),
                static_cast<const void*>(this));
  return buf;
}

}  // namespace core
