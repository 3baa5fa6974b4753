// A board tile or a pixel position, as the host hands them over: the object
// model's inline point, and the four unit steps.
#pragma once

#include "core/point.h"

namespace host {

using core::Point;

constexpr Point VEC_UP{0, -1};
constexpr Point VEC_RIGHT{1, 0};
constexpr Point VEC_DOWN{0, 1};
constexpr Point VEC_LEFT{-1, 0};

}  // namespace host
