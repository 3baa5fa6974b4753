// A table remembers the reads that fall through its base chain; whatever
// changes on the chain, a read gives what a fresh walk gives.
#include <gtest/gtest.h>

#include <functional>

#include "core/table.h"

namespace core {
namespace {

class ReadCache : public ::testing::Test {
 protected:
  ReadCache() {
    mid->set_base(base);
    rec->set_base(mid);
    base->set("Damage", 1);
    base->set("Fire", 0);
    other->set("Damage", 9);
  }

  // Read often enough for the table to remember it, then once more; every
  // read must agree.
  Value read(const char* key) {
    Str* k = Str::intern(key);
    Value first = rec->get(k);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rec->get(k), first) << key << " read " << i;
    return first;
  }

  TableRef base = new_table(), mid = new_table(), rec = new_table(), other = new_table();
};

TEST_F(ReadCache, SeesEveryChangeOnTheChain) {
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* key;
    Value want;
  };
  const Step steps[] = {
      {"from the base", [] {}, "Damage", Value(1)},
      {"absent everywhere", [] {}, "Freeze", Value()},
      {"base's value replaced in place", [&] { base->set("Damage", 2); }, "Damage", Value(2)},
      {"the absent key added to the base", [&] { base->set("Freeze", 1); }, "Freeze", Value(1)},
      {"shadowed in the middle", [&] { mid->set("Damage", 3); }, "Damage", Value(3)},
      {"shadowed on the record", [&] { rec->set("Damage", 4); }, "Damage", Value(4)},
      {"record's own value replaced", [&] { rec->set("Damage", 5); }, "Damage", Value(5)},
      {"record's own removed", [&] { rec->set("Damage", Value()); }, "Damage", Value(3)},
      {"middle's removed", [&] { mid->set("Damage", Value()); }, "Damage", Value(2)},
      {"base's removed", [&] { base->set("Freeze", Value()); }, "Freeze", Value()},
      {"middle's base changed", [&] { mid->set_base(other); }, "Damage", Value(9)},
      {"a key of the old base is gone", [] {}, "Fire", Value()},
      {"record's base changed", [&] { rec->set_base(base); }, "Fire", Value(0)},
      {"base cleared", [&] { base->clear(); }, "Damage", Value()},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(read(s.key), s.want);
  }
}

TEST_F(ReadCache, ManyKeysOfOneSetAllReadTrue) {
  // More keys than the remembered reads can hold: those pushed out are
  // walked again, never answered wrongly.
  for (int i = 0; i < 64; ++i) base->set("Key" + std::to_string(i), i);
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 64; ++i) ASSERT_EQ(rec->get("Key" + std::to_string(i)), Value(i)) << i;
}

TEST_F(ReadCache, AReadOfAnotherTableSharingTheBaseStaysItsOwn) {
  TableRef sibling = new_table();
  sibling->set_base(mid);
  sibling->set("Damage", 6);
  EXPECT_EQ(read("Damage"), Value(1));
  for (int i = 0; i < 8; ++i) ASSERT_EQ(sibling->get("Damage"), Value(6));
  sibling->set("Damage", Value());
  EXPECT_EQ(sibling->get("Damage"), Value(1));
  EXPECT_EQ(read("Damage"), Value(1));
}

}  // namespace
}  // namespace core
