#include "core/point.h"

#include <gtest/gtest.h>

#include <climits>

namespace core {
namespace {

struct PointCase {
  const char* what;
  Point got;
  Point want;
};

// At the ends of the int range the arithmetic saturates (no overflow, which
// would be a wrong tile in release and an abort under the sanitizers).
TEST(PointArithmetic, SaturatesAtTheEndsOfTheIntRange) {
  const Point far_max(INT_MAX, INT_MAX), far_min(INT_MIN, INT_MIN);
  const PointCase cases[] = {
      {"sum past max", far_max + Point(1, 5), far_max},
      {"sum past min", far_min + Point(-1, -5), far_min},
      {"difference past min", far_min - Point(1, 1), far_min},
      {"difference past max", far_max - Point(-1, -1), far_max},
      {"negated min", -far_min, far_max},
      {"product", Point(INT_MAX / 2 + 1, -3) * 2, Point(INT_MAX, -6)},
      {"product of min by -1", far_min * -1, far_max},
      {"plain sum", Point(3, 4) + Point(-1, 2), Point(2, 6)},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
  Point p(INT_MAX, 0);
  p += Point(1, 0);
  EXPECT_EQ(p, Point(INT_MAX, 0));
}

TEST(PointArithmetic, ManhattanNeverOverflows) {
  EXPECT_EQ(Point(INT_MIN, INT_MIN).Manhattan(Point(INT_MAX, INT_MAX)), INT_MAX);
  EXPECT_EQ(Point(INT_MIN, 0).Manhattan(Point(0, 0)), INT_MAX);
  EXPECT_EQ(Point(1, 2).Manhattan(Point(4, -2)), 7);
}

}  // namespace
}  // namespace core
