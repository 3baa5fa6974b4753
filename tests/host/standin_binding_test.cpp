// The binding helper on a small host class of its own, apart from the board.
#include "host/object_binding.h"

#include <gtest/gtest.h>

#include "core/world.h"
#include "host/point_list.h"
#include "host/standin/world.h"

namespace host {
namespace {

// The operations differ in how they are bound, so that one table covers plain members, a void
// member, an optional argument, a member that takes the world first, a lambda and a raw function
// that gets its arguments unconverted.
class Counter : public core::Object {
 public:
  static constexpr const char* kClassName = "Counter";
  std::string_view class_name() const override { return kClassName; }

  int Get() const { return n_; }
  void Add(int k) { n_ += k; }
  // A width the caller leaves out arrives as an empty optional and drops the slash part: with a
  // count of 3, "n=" gives "n=3", and "n=" with 8 gives "n=3/8".
  std::string Label(const std::string& prefix, std::optional<int> width) const {
    return prefix + std::to_string(n_) + (width ? "/" + std::to_string(*width) : "");
  }
  // Members that need the world (the log, the registry) take it first.
  bool Check(core::World& w, int limit) {
    // The limit itself still passes; only a count above it logs and returns false.
    if (n_ <= limit) return true;
    w.log("over the limit");
    return false;
  }
  // Both points share the count as their y. The script side gets them as a PointList, whose index
  // starts at 1, so with a count of 3 index(2) is Point(1,3).
  std::vector<Point> Row() const { return {{0, n_}, {1, n_}}; }

  static const MethodTable& script_methods() {
    // Built once, on the first call, and shared by all counters. Being static, it keeps its
    // address until the program ends, which the derived table relies on when it takes a pointer to
    // it.
    static const MethodTable table = [] {
      MethodTable t;
      Bind<Counter>(t)
          .method<&Counter::Get>("Get")
          .method<&Counter::Add>("Add")
          .method<&Counter::Label>("Label")
          .method<&Counter::Check>("Check")
          .method<&Counter::Row>("Row")
          .fn("Twice", [](core::World&, Counter& c, int k) { return c.Get() * 2 + k; })
          .raw("Count", [](core::World&, Counter&, core::Args a) { return core::Value(static_cast<int>(a.size())); });
      return t;
    }();
    return table;
  }
  // script_methods is static and so not virtual; a derived class has to override this too, or
  // calls on it would go to the base's table.
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override {
    return script_methods().call(w, *this, name, args, found);
  }

 private:
  int n_ = 0;
};

// A derived class adds one operation and replaces one; the rest come from the base.
class LoudCounter : public Counter {
 public:
  static const MethodTable& script_methods() {
    static const MethodTable table = [] {
      // Asking for the base table here also makes sure it is built before this one.
      MethodTable t(&Counter::script_methods());
      // Inside these lambdas c.Get() is the C++ member, not the replaced script entry, so a count
      // of 2 gives "COUNT 2" from Shout and 200 from Get.
      Bind<LoudCounter>(t)
          .fn("Shout", [](core::World&, LoudCounter& c) { return "COUNT " + std::to_string(c.Get()); })
          .fn("Get", [](core::World&, LoudCounter& c) { return c.Get() * 100; });
      return t;
    }();
    return table;
  }
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override {
    return script_methods().call(w, *this, name, args, found);
  }
};

class StandinBinding : public ::testing::Test {
 protected:
  StandinBinding() : w(standin::make_world()) { w->set_echo(false); }
  // Calls go through the world by name, so lookup, argument conversion and result conversion are
  // all exercised.
  core::Value call(const core::Value& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w->method(self, name, args);
  }
  std::unique_ptr<core::World> w;
};

// The checks share one counter: Add leaves it at 3, and the later results follow from that, such
// as Twice with 1 giving 3 * 2 + 1 = 7.
TEST_F(StandinBinding, MembersAndLambdasAreCalledWithConvertedArguments) {
  core::Ref<Counter> c = core::make<Counter>();
  core::Value v(c);
  EXPECT_TRUE(call(v, "Add", {3}).is_nil());
  EXPECT_EQ(call(v, "Get"), core::Value(3));
  EXPECT_EQ(call(v, "Label", {"n="}), core::Value("n=3"));
  EXPECT_EQ(call(v, "Label", {"n=", 8}), core::Value("n=3/8"));
  EXPECT_EQ(call(v, "Twice", {1}), core::Value(7));
  EXPECT_EQ(call(v, "Count", {1, 2, 3}), core::Value(3));
  EXPECT_EQ(call(v, "Check", {5}), core::Value(true));
  EXPECT_EQ(call(v, "Check", {1}), core::Value(false));
  EXPECT_EQ(w->log_lines().back(), "over the limit");
  core::Value row = call(v, "Row");
  ASSERT_NE(row.as<PointList>(), nullptr);
  EXPECT_EQ(row.as<PointList>()->index(2), Point(1, 3));
}

// Add returns nil when it succeeds as well, so the log line and the unchanged count are what show
// that the call was skipped.
TEST_F(StandinBinding, BadArgumentsLogAndSkipTheCall) {
  core::Ref<Counter> c = core::make<Counter>();
  EXPECT_TRUE(call(core::Value(c), "Add", {"three"}).is_nil());
  EXPECT_EQ(w->log_lines().back(), "bad argument #1 (number expected, got string)");
  EXPECT_EQ(c->Get(), 0);
}

TEST_F(StandinBinding, UnknownNamesAreNotFound) {
  core::Ref<Counter> c = core::make<Counter>();
  // The flag starts at the opposite of what is expected, here and before the second call, so the
  // test passes only if call writes it both times.
  bool found = true;
  EXPECT_TRUE(c->call(*w, core::Str::intern("Nothing"), {}, found).is_nil());
  EXPECT_FALSE(found);
  found = false;
  c->call(*w, core::Str::intern("Get"), {}, found);
  EXPECT_TRUE(found);
}

// The names come out with the derived entries first, in the order they were bound, then the
// base's. Get is listed once, in its derived place, and the base table does not gain Shout.
TEST_F(StandinBinding, ADerivedTableFallsBackToItsBaseAndMayReplaceEntries) {
  core::Ref<LoudCounter> c = core::make<LoudCounter>();
  core::Value v(c);
  call(v, "Add", {2});
  EXPECT_EQ(call(v, "Get"), core::Value(200));
  EXPECT_EQ(call(v, "Shout"), core::Value("COUNT 2"));
  std::vector<std::string> names = LoudCounter::script_methods().names();
  std::vector<std::string> want = {"Shout", "Get", "Add", "Label", "Check", "Row", "Twice", "Count"};
  EXPECT_EQ(names, want);
  EXPECT_TRUE(LoudCounter::script_methods().has("Label"));
  EXPECT_FALSE(Counter::script_methods().has("Shout"));
}

}  // namespace
}  // namespace host
