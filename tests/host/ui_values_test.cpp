#include "host/ui_values.h"

#include <gtest/gtest.h>

#include "host/standin/script_reader.h"
#include "host/standin/world.h"

namespace host {
namespace {

struct UiCase {
  const char* expr;
  const char* shown;
};

class UiValuesTest : public ::testing::TestWithParam<UiCase> {};

TEST_P(UiValuesTest, ConstructorFormsFromScripts) {
  auto w = standin::make_world();
  w->set_echo(false);
  auto v = standin::eval_expression(*w, GetParam().expr);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->to_string(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UiValuesTest,
    ::testing::Values(UiCase{"GL_Color()", "GL_Color(255,255,255,1)"},
                      UiCase{"GL_Color(255,226,88,0.75)", "GL_Color(255,226,88,0.75)"},
                      UiCase{"GL_Color(1,2,3)", "GL_Color(1,2,3,1)"}, UiCase{"Rect2D()", "Rect2D(0,0,0,0)"},
                      UiCase{"Rect2D(1,2,3,4)", "Rect2D(1,2,3,4)"}, UiCase{"Rect2D(Point(1,2),Point(3,4))", "Rect2D(1,2,3,4)"},
                      UiCase{"Rect2D(Point(1,2),3,4)", "Rect2D(1,2,3,4)"},
                      UiCase{"Rect2D(Rect2D(5,6,7,8))", "Rect2D(5,6,7,8)"},
                      UiCase{"RegionInfo(Point(1,2),Point(3,4),5)", "RegionInfo(Point(1,2),Point(3,4),5)"}));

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
  ASSERT_TRUE(standin::run_effect_script(*w, "C = GL_Color(1,2,3) C.a = 0.5 R = Rect2D(1,2,3,4) R.w = 10"));
  auto a = standin::eval_expression(*w, "C.a");
  auto rw = standin::eval_expression(*w, "R.w");
  ASSERT_TRUE(a && rw);
  EXPECT_EQ(*a, core::Value(0.5));
  EXPECT_EQ(*rw, core::Value(10));
}

}  // namespace
}  // namespace host
