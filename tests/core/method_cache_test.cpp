// The world's method cache gives the answer a plain lookup gives, whatever
// changed in the registry or on the record's base chain since.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/function.h"
#include "core/table.h"
#include "core/world.h"
#include "tests/core/quiet_host.h"

namespace core {
namespace {

// Wraps a number in a function, so the result of a call tells which table's "Ask" was found.
Value answer(double n) {
  return Value(fn([n](World&, Table&) { return n; }));
}

class MethodCache : public ::testing::Test {
 protected:
  MethodCache() : w(std::make_unique<QuietHost>()) {
    base = new_table();
    mid = new_table();
    rec = new_table();
    mid->set_base(base);
    rec->set_base(mid);
    base->set("Ask", answer(1));
    w.set_global("Rec", Value(rec));
  }

  // What find_method gives, called twice so that the second is a cache hit.
  double ask() {
    double got[2];
    for (double& g : got) {
      Table* t = nullptr;
      const Value* f = w.find_method(Str::intern("Rec"), Str::intern("Ask"), t);
      // -1 stands for nothing found or something that is no function; no stored answer uses it.
      g = f && f->is_function() ? w.call(*f, {Value(t)}).number() : -1;
    }
    EXPECT_EQ(got[0], got[1]);
    return got[1];
  }

  World w;
  TableRef base, mid, rec;
};

// The steps build on each other, so their order matters: removing the record's own value gives 3
// only because an earlier step put 3 in the middle. Each ask() also fills the cache that the next
// change has to outdate.
TEST_F(MethodCache, SeesEveryChangeThatAltersTheAnswer) {
  struct Step {
    const char* what;
    std::function<void()> change;
    double want;
  };
  TableRef other_base = new_table();
  other_base->set("Ask", answer(7));
  const Step steps[] = {
      {"from the base", [] {}, 1},
      {"base's value replaced", [&] { base->set("Ask", answer(2)); }, 2},
      {"shadowed in the middle", [&] { mid->set("Ask", answer(3)); }, 3},
      {"shadowed on the record", [&] { rec->set("Ask", answer(4)); }, 4},
      {"record's own removed", [&] { rec->set("Ask", Value()); }, 3},
      {"middle's base changed", [&] {
         // The middle's own value has to go first, or it would keep hiding the 7 of the new base.
         mid->set("Ask", Value());
         mid->set_base(other_base);
       }, 7},
      {"not a function", [&] { other_base->set("Ask", Value(5)); }, -1},
      {"record replaced in the registry", [&] {
         // The fixture still holds the old record, whose chain now ends in a non-function. A stale
         // cache entry would therefore show as -1 instead of 8.
         TableRef fresh = new_table();
         fresh->set("Ask", answer(8));
         w.set_global("Rec", Value(fresh));
       }, 8},
      {"record removed from the registry", [&] { w.set_global("Rec", Value()); }, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(ask(), s.want);
  }
}

}  // namespace
}  // namespace core
