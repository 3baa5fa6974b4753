// A board tile or a pixel position. Held inline in values.
#pragma once

#include <cstdlib>
#include <string>

namespace host {

struct Point {
  int x = 0;
  int y = 0;

  constexpr Point() = default;
  constexpr Point(int px, int py) : x(px), y(py) {}

  constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  constexpr Point operator-() const { return {-x, -y}; }
  constexpr Point operator*(int k) const { return {x * k, y * k}; }
  Point& operator+=(Point o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Point& operator-=(Point o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(Point o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(Point o) const { return !(*this == o); }

  int Manhattan(Point o) const { return std::abs(x - o.x) + std::abs(y - o.y); }
  // Script text that evaluates back to this point.
  std::string GetString() const { return "Point(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
  // Save-text form; the same text, which the data-only reader accepts.
  std::string GetLuaString() const { return GetString(); }
};

constexpr Point VEC_UP{0, -1};
constexpr Point VEC_RIGHT{1, 0};
constexpr Point VEC_DOWN{0, 1};
constexpr Point VEC_LEFT{-1, 0};

}  // namespace host
