/*
 * Tests the object model's building blocks: tables with their base chains and list part, value
 * equality, typed functions, and the freeing of records that refer to each other. The table tests
 * need no world; those that call functions or use the registry make one with QuietHost. The last
 * two tests watch lifetimes through Canary, an object that raises a flag when it is destroyed.
 */
#include "core/table.h"

#include <gtest/gtest.h>

#include "core/function.h"
#include "core/world.h"
#include "tests/core/quiet_host.h"

namespace core {
namespace {

TEST(Table, ReadsFallThroughTheBaseChainAndWritesAreOwn) {
  TableRef a = new_table(), b = new_table(), c = new_table();
  a->set("Damage", 1);
  a->set("Name", "base");
  b->set_base(a);
  c->set_base(b);
  EXPECT_EQ(c->get("Damage"), Value(1));
  c->set("Damage", 5);
  EXPECT_EQ(c->get("Damage"), Value(5));
  EXPECT_EQ(b->get("Damage"), Value(1));
  c->set("Damage", Value());  // removing the own value shows the base again
  EXPECT_EQ(c->get("Damage"), Value(1));
  EXPECT_TRUE(c->rawget(Value("Damage")).is_nil());
  // holder names the table on the chain that has the key, here two steps up from `c`.
  EXPECT_EQ(c->holder(Str::intern("Name")), a.get());
}

TEST(Table, ListLengthRunsToTheFirstGap) {
  Table t{1, 2, 3, 4};
  EXPECT_EQ(t.length(), 4);
  // Key 4 is still stored behind the gap, so the length drops to 2 and is 4 again once key 3 is
  // refilled.
  t.set(3, Value());
  EXPECT_EQ(t.length(), 2);
  t.set(3, 9);
  EXPECT_EQ(t.length(), 4);
  t.set(4, Value());
  EXPECT_EQ(t.length(), 3);
  Table sparse;
  sparse.set(2, "b");
  EXPECT_EQ(sparse.length(), 0);
  sparse.set(1, "a");  // key 2 moves into the list part
  EXPECT_EQ(sparse.length(), 2);
  EXPECT_EQ(sparse.get(2), Value("b"));
}

TEST(Table, InsertAndRemoveShiftEntries) {
  Table t{"a", "b", "c"};
  // The list becomes a, x, b, c; removing entry 1 then returns "a" and moves the rest down.
  // Removing past the end gives nil and changes nothing.
  t.insert(2, "x");
  EXPECT_EQ(t.get(2), Value("x"));
  EXPECT_EQ(t.length(), 4);
  EXPECT_EQ(t.remove(1), Value("a"));
  EXPECT_EQ(t.get(1), Value("x"));
  EXPECT_EQ(t.length(), 3);
  EXPECT_TRUE(t.remove(9).is_nil());
}

TEST(Table, KeyedEntriesKeepInsertionOrderPastTheIndexThreshold) {
  Table t;
  for (int i = 0; i < 40; ++i) t.set("k" + std::to_string(i), i);
  // Leaves twenty holes among the keyed entries. The walk must then give 1, 3, ... 39 and 40 to
  // 59, and lookups by key must still find the entries that moved.
  for (int i = 0; i < 40; i += 2) t.set("k" + std::to_string(i), Value());
  for (int i = 40; i < 60; ++i) t.set("k" + std::to_string(i), i);  // forces compaction
  std::vector<int> seen;
  t.each([&](const Value&, const Value& v) { seen.push_back(v.integer()); });
  std::vector<int> want;
  for (int i = 1; i < 40; i += 2) want.push_back(i);
  for (int i = 40; i < 60; ++i) want.push_back(i);
  EXPECT_EQ(seen, want);
  for (int i = 1; i < 40; i += 2) EXPECT_EQ(t.get("k" + std::to_string(i)), Value(i));
  EXPECT_TRUE(t.get("k0").is_nil());
}

TEST(Table, NextWalksEveryOwnEntryOnce) {
  Table t{10, 20};
  t.set("x", 1);
  t.set(2.5, "half");
  // A nil key starts the walk. `k` then serves as both the previous key and the next one, and the
  // count is two list entries plus two keyed ones.
  Value k, v;
  int n = 0;
  while (t.next(k, k, v)) ++n;
  EXPECT_EQ(n, 4);
}

TEST(Table, ListsAreSharedByReference) {
  TableRef base = new_table();
  TableRef list = make<Table>(std::initializer_list<Value>{"a"});
  base->set("SkillList", list);
  TableRef d1 = new_table(), d2 = new_table();
  d1->set_base(base);
  d2->set_base(base);
  // The read falls through to the base's list and push changes that very list, so the sibling sees
  // two entries. A record that needs its own list has to be given a new one.
  d1->get("SkillList").table()->push("b");
  EXPECT_EQ(d2->get("SkillList").table()->length(), 2);
}

TEST(Value, EqualityFollowsKind) {
  EXPECT_EQ(Value("aaa"), Value(std::string(200, 'a').substr(0, 3)));
  std::string longer(300, 'z');
  EXPECT_EQ(Value(longer), Value(longer));  // counted, not interned, still equal by text
  EXPECT_EQ(Value(Point(1, 2)), Value(Point(1, 2)));
  // Tables are equal only to themselves, so two empty ones differ.
  EXPECT_NE(Value(new_table()), Value(new_table()));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_EQ(Value(3).to_string(), "3");
  EXPECT_EQ(Value(0.5).to_string(), "0.5");
  EXPECT_EQ(Value(1e15).to_string(), "1e+15");
}

TEST(Function, TypedLambdaConvertsArgumentsAndRefusesBadOnes) {
  World w(std::make_unique<QuietHost>());
  w.set_echo(false);
  auto f = fn([](World&, Point p, int n, const std::string& s) { return s + std::to_string(p.x * n); });
  EXPECT_EQ(w.call(f, {Point(2, 0), 3, "x"}), Value("x6"));
  // A number where a Point is expected: the call gives nil and logs why.
  EXPECT_TRUE(w.call(f, {1, 3, "x"}).is_nil());
  ASSERT_FALSE(w.log_lines().empty());
  EXPECT_EQ(w.log_lines().back(), "bad argument #1 (Point expected, got number)");
  // A missing optional argument arrives empty, so the first call gives 1 + 100 and the second 1 +
  // 2.
  auto m = fn([](World&, Table& self, std::optional<int> n) { return self.get("v").number() + n.value_or(100); });
  TableRef t = new_table();
  t->set("v", 1);
  t->set("m", m);
  EXPECT_EQ(w.method(t, Str::intern("m"), {}), Value(101));
  EXPECT_EQ(w.method(t, Str::intern("m"), {Value(2)}), Value(3));
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// Holds a reference to the caller's flag, so the flag must be declared outside the scope that
// destroys the object.
class Canary : public Object {
 public:
  explicit Canary(bool& gone) : gone_(gone) {}
  ~Canary() override { gone_ = true; }
  std::string_view class_name() const override { return "Canary"; }

 private:
  bool& gone_;
};

TEST(World, FreesRecordsThatHoldEachOtherInCycles) {
  bool gone = false;
  {
    // Declared before the handles, so it is destroyed after them. By then the records are held by
    // the registry and by each other, and counting alone would never free the cycle.
    World w(std::make_unique<QuietHost>());
    TableRef a = new_table(), b = new_table();
    a->set("Self", a);
    a->set("Other", b);
    b->set("Back", a);
    b->set_base(a);
    b->set("Canary", Value(make<Canary>(gone)));
    w.set_global("Probe", a);
  }
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// A table that holds itself is freed once nothing but itself holds it, under
// every key and value form, and not while anything else still does.
TEST(Table, ATableThatHoldsItselfIsFreedWhenDropped) {
  struct Case {
    const char* what;
    void (*tie)(Table& t, const TableRef& self);
  };
  const Case cases[] = {
      {"a field", [](Table& t, const TableRef& self) { t.set("Me", self); }},
      {"a list entry", [](Table& t, const TableRef& self) { t.push(Value(self)); }},
      {"a key", [](Table& t, const TableRef& self) { t.set(Value(self), Value(1)); }},
      {"twice", [](Table& t, const TableRef& self) {
         // Two references to itself, one from a field and one from the list part, so both have to
         // be counted as its own.
         t.set("A", self);
         t.insert(1, Value(self));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool gone = false;
    // The one handle outside the table once the inner scope ends. No world takes part, so letting
    // go of it must be enough to free the table.
    TableRef keeper;
    {
      TableRef t = new_table();
      t->set("Canary", Value(make<Canary>(gone)));
      c.tie(*t, t);
      keeper = t;
    }
    EXPECT_FALSE(gone) << "still held from outside";
    keeper = nullptr;
    EXPECT_TRUE(gone);
  }
}

}  // namespace
}  // namespace core
