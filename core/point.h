// A board tile or a pixel position: the small math value that values hold
// inline. Its arithmetic saturates at the ends of the int range instead of
// overflowing, so a point read from a save or a script at INT_MIN or INT_MAX
// gives a far-off tile, never undefined behaviour.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

namespace core {

// The int nearest to a 64-bit whole number.
constexpr int saturate_int(int64_t v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// Sum and difference that stop at the ends: one add and one overflow test.
constexpr int add_saturated(int a, int b) {
  int r = 0;
  if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
    return b > 0 ? INT_MAX : INT_MIN;
  return r;
}
constexpr int sub_saturated(int a, int b) {
  int r = 0;
  if (__builtin_sub_overflow(a, b, &r)) [[unlikely]]
    return b < 0 ? INT_MAX : INT_MIN;
  return r;
}

struct Point {
  int x = 0;
  int y = 0;

  constexpr Point() = default;
  constexpr Point(int px, int py) : x(px), y(py) {}

  constexpr Point operator+(Point o) const { return {add_saturated(x, o.x), add_saturated(y, o.y)}; }
  constexpr Point operator-(Point o) const { return {sub_saturated(x, o.x), sub_saturated(y, o.y)}; }
  constexpr Point operator-() const { return {saturate_int(-int64_t{x}), saturate_int(-int64_t{y})}; }
  constexpr Point operator*(int k) const {
    return {saturate_int(int64_t{x} * k), saturate_int(int64_t{y} * k)};
  }
  constexpr Point& operator+=(Point o) { return *this = *this + o; }
  constexpr Point& operator-=(Point o) { return *this = *this - o; }
  constexpr bool operator==(Point o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(Point o) const { return !(*this == o); }

  constexpr int Manhattan(Point o) const {
    const int64_t dx = int64_t{x} - o.x, dy = int64_t{y} - o.y;
    return saturate_int((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
  }
  // Script text that evaluates back to this point.
  std::string GetString() const { return "Point(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
  // Save-text form; the same text, which the data-only reader accepts.
  std::string GetLuaString() const { return GetString(); }
};

}  // namespace core
