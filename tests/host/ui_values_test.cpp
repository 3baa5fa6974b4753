#include "host/ui_values.h"

#include <gtest/gtest.h>

#include "host/standin/script_reader.h"
#include "host/standin/world.h"

namespace host {
namespace {

// The text is compared exactly, so a row also pins the canonical form: a left-out alpha comes back
// as 1, and a rectangle built from two points prints as four plain numbers.
struct UiCase {
  const char* expr;
  const char* shown;
};

class UiValuesTest : public ::testing::TestWithParam<UiCase> {};

TEST_P(UiValuesTest, ConstructorFormsFromScripts) {
  auto w = standin::make_world();
  w->set_echo(false);
  auto v = standin::eval_expression(*w, GetParam().expr);
  // A failed evaluation has to stop the test here, because the next line dereferences the result.
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->to_string(), GetParam().shown);
}

// Left-out arguments print in two ways. Text without an alignment shows ALIGN_LEFT, while a Button
// without a font size shows no third argument at all. Fractions such as 152.5 must survive inside
// points and rectangles too.
INSTANTIATE_TEST_SUITE_P(
    Forms, UiValuesTest,
    ::testing::Values(UiCase{"GL_Color()", "GL_Color(255,255,255,1)"},
                      UiCase{"GL_Color(255,226,88,0.75)", "GL_Color(255,226,88,0.75)"},
                      UiCase{"GL_Color(1,2,3)", "GL_Color(1,2,3,1)"}, UiCase{"Rect2D()", "Rect2D(0,0,0,0)"},
                      UiCase{"Rect2D(1,2,3,4)", "Rect2D(1,2,3,4)"}, UiCase{"Rect2D(Point(1,2),Point(3,4))", "Rect2D(1,2,3,4)"},
                      UiCase{"Rect2D(Point(1,2),3,4)", "Rect2D(1,2,3,4)"},
                      UiCase{"Rect2D(Rect2D(5,6,7,8))", "Rect2D(5,6,7,8)"},
                      UiCase{"RegionInfo(Point(1,2),Point(3,4),5)", "RegionInfo(Point(1,2),Point(3,4),5)"},
                      UiCase{"Point(152.5,90)", "Point(152.5,90)"}, UiCase{"Point(Point(0.5,-2))", "Point(0.5,-2)"},
                      UiCase{"Rect2D(Point(1.5,2),Point(3,4.5))", "Rect2D(1.5,2,3,4.5)"},
                      UiCase{"Rect2D(Point(1,2.5),3,4)", "Rect2D(1,2.5,3,4)"},
                      UiCase{"Rect2D(152.5,-9.5,975,530)", "Rect2D(152.5,-9.5,975,530)"},
                      UiCase{"Button()", "Button(Rect2D(0,0,0,0),\"\")"},
                      UiCase{"Button(Rect2D(1,2,3,4),\"Button_Undo\",12)", "Button(Rect2D(1,2,3,4),\"Button_Undo\",12)"},
                      UiCase{"Button(Rect2D(1,2,3,4),\"\")", "Button(Rect2D(1,2,3,4),\"\")"},
                      UiCase{"Button(\"ui/combat/attackorder\",Point(1.5,2))", "Button(\"ui/combat/attackorder\",Point(1.5,2))"},
                      UiCase{"Button(\"ui/combat/attackorder\",Point(1,2),false)",
                             "Button(\"ui/combat/attackorder\",Point(1,2),false)"},
                      UiCase{"Text(\"NULL TEXT\",Point(0,0),12)", "Text(\"NULL TEXT\",Point(0,0),12,ALIGN_LEFT)"},
                      UiCase{"Text(\"Ach_Squad\",Point(135,92.5),12,ALIGN_CENTER)",
                             "Text(\"Ach_Squad\",Point(135,92.5),12,ALIGN_CENTER)"},
                      UiCase{"Text(\"\",Point(0,0),12,ALIGN_CENTER_ALL)", "Text(\"\",Point(0,0),12,ALIGN_CENTER_ALL)"}));

// A board tile stays the inline whole point; only a fraction makes an object.
TEST(UiValues, WholePointsStayInline) {
  auto w = standin::make_world();
  w->set_echo(false);
  auto whole = standin::eval_expression(*w, "Point(3,4)");
  auto half = standin::eval_expression(*w, "Point(3.5,4)");
  ASSERT_TRUE(whole && half);
  EXPECT_TRUE(whole->is_point());
  EXPECT_EQ(*whole, core::Value(Point(3, 4)));
  EXPECT_FALSE(half->is_point());
  ScreenPoint p;
  // The coordinates come back through p, so a false result means p must not be compared.
  ASSERT_TRUE(screen_point_of(*half, p));
  EXPECT_EQ(p, (ScreenPoint{3.5, 4}));
  EXPECT_TRUE(point_value({-2, 7}).is_point());
  EXPECT_FALSE(point_value({1e10, 0}).is_point());  // whole but beyond the tile range
  // Step by step: (1.5,2) plus (1,1) is (2.5,3), doubled is (5,6), and minus (1,0) gives (4,6). A
  // whole Point mixes freely with fractional ones here.
  const ScreenPoint sum = (ScreenPoint{1.5, 2} + Point(1, 1)) * 2 - ScreenPoint{1, 0};
  EXPECT_EQ(sum, (ScreenPoint{4, 6}));
}

// The log text must equal the whole last line of the log, so a constructor that logs anything
// further after its complaint breaks the row.
struct BadUi {
  const char* expr;
  const char* shown;
  const char* log;
};

class UiBadArguments : public ::testing::TestWithParam<BadUi> {};

TEST_P(UiBadArguments, LogAndGiveTheNeutralValue) {
  auto w = standin::make_world();
  w->set_echo(false);
  auto v = standin::eval_expression(*w, GetParam().expr);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->to_string(), GetParam().shown);
  // Calling back() on an empty log would be undefined, hence the fatal check first.
  ASSERT_FALSE(w->log_lines().empty());
  EXPECT_EQ(w->log_lines().back(), GetParam().log);
}

// How much is thrown away depends on the mistake. A form that does not match drops everything: the
// bad font size "big" also loses the valid Rect2D(1,2,3,4). An unknown alignment such as 7 only
// falls back to ALIGN_LEFT and keeps the id, point and size.
INSTANTIATE_TEST_SUITE_P(
    Values, UiBadArguments,
    ::testing::Values(
        BadUi{"Button(5)", "Button(Rect2D(0,0,0,0),\"\")",
              "Button: expected (), (Rect2D, label [, font size]) or (image path, point [, false])"},
        BadUi{"Button(Rect2D(1,2,3,4),\"x\",\"big\")", "Button(Rect2D(0,0,0,0),\"\")",
              "Button: expected (), (Rect2D, label [, font size]) or (image path, point [, false])"},
        BadUi{"Text(\"a\")", "Text(\"\",Point(0,0),12,ALIGN_LEFT)", "Text: expected (text id, point, font size [, alignment])"},
        BadUi{"Text(\"a\",Point(1,2),12,7)", "Text(\"a\",Point(1,2),12,ALIGN_LEFT)",
              "Text: alignment 7 is not an ALIGN_ constant"},
        BadUi{"Rect2D(Point(1,2))", "Rect2D(0,0,0,0)",
              "Rect2D: expected (x, y, w, h), (point, size), (point, w, h) or a Rect2D"}));

// The fallback colour prints the same text as GL_Color() without arguments.
TEST(UiValues, BadArgumentsLogAndGiveTheEmptyValue) {
  auto w = standin::make_world();
  w->set_echo(false);
  auto v = standin::eval_expression(*w, "GL_Color(\"red\")");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->to_string(), "GL_Color(255,255,255,1)");
  ASSERT_FALSE(w->log_lines().empty());
  EXPECT_EQ(w->log_lines().back(), "GL_Color: expected (red, green, blue [, alpha])");
}

TEST(UiValues, FieldsReadAndWriteByName) {
  auto w = standin::make_world();
  w->set_echo(false);
  // The four statements are separated by spaces alone. C and R stay in the world as globals, which
  // is why the expressions below can name them.
  ASSERT_TRUE(standin::run_effect_script(*w, "C = GL_Color(1,2,3) C.a = 0.5 R = Rect2D(1,2,3,4) R.w = 10"));
  auto a = standin::eval_expression(*w, "C.a");
  auto rw = standin::eval_expression(*w, "R.w");
  ASSERT_TRUE(a && rw);
  EXPECT_EQ(*a, core::Value(0.5));
  EXPECT_EQ(*rw, core::Value(10));
}

// A button's `pos` is the corner of its `hitstats`; both read and move together.
TEST(UiValues, ButtonAndTextFields) {
  auto w = standin::make_world();
  w->set_echo(false);
  ASSERT_TRUE(standin::run_effect_script(
      *w, "B = Button(Rect2D(1,2,30,40),\"Button_Undo\",12) B.pos = Point(5.5,6) T = Text(\"\",Point(1,2),12) "
          "T.width = 340 D = Button(Rect2D(0,0,1,1),\"\")"));
  // B.hitstats.x is 5.5 because the script moved pos after construction, while the width stays 30.
  // D was built without a font size, so its size equals an empty Value and not some default
  // number.
  struct Read {
    const char* expr;
    core::Value want;
  } reads[] = {{"B.hitstats.x", core::Value(5.5)}, {"B.hitstats.w", core::Value(30)}, {"B.text", core::Value("Button_Undo")},
               {"B.size", core::Value(12)},        {"T.width", core::Value(340)},    {"D.size", core::Value()}};
  for (const Read& r : reads) {
    auto v = standin::eval_expression(*w, r.expr);
    ASSERT_TRUE(v) << r.expr;
    EXPECT_EQ(*v, r.want) << r.expr;
  }
  auto pos = standin::eval_expression(*w, "B.pos");
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->to_string(), "Point(5.5,6)");
  // A rectangle handed to a button is copied, not shared.
  ASSERT_TRUE(standin::run_effect_script(*w, "R = Rect2D(1,1,2,2) B.hitstats = R R.w = 99"));
  auto bw = standin::eval_expression(*w, "B.hitstats.w");
  ASSERT_TRUE(bw);
  // The script changed R.w to 99 after the assignment, so a shared rectangle would read 99 here.
  EXPECT_EQ(*bw, core::Value(2));
}

}  // namespace
}  // namespace host
