// The names that the edition's drop lists, pod list and mech skill lists
// give the weapons of this module resolve to records of the right class.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/scripts/vn_weapons_fixture.h"

namespace rules::testing {
namespace {

using core::Value;

class VnWeaponListsTest : public EditionWeaponTest {
 protected:
  // The class a name's prefix gives, or null for names another module builds.
  static const char* class_of(std::string_view name) {
    for (const char* cls : {"Prime", "Brute", "Ranged"})
      if (name.substr(0, std::string_view(cls).size() + 1) == std::string(cls) + "_") return cls;
    if (name.substr(0, 8) == "Passive_") return "";
    return nullptr;
  }
  bool is_skill(const core::Table* t) {
    const core::Table* skill = w.global_table("Skill");
    for (; t; t = t->base())
      if (t == skill) return true;
    return false;
  }
};

TEST_F(VnWeaponListsTest, DropAndPodListsNameRecordsOfTheirClass) {
  for (const char* list : {"vn_weapon_list", "vn_pod_list"}) {
    const core::Table* names = w.global_table(list);
    ASSERT_NE(names, nullptr) << list;
    for (const Value& v : names->list()) {
      const std::string name(v.text());
      const char* cls = class_of(name);
      if (!cls) continue;  // Science and Support come from elsewhere
      const core::Table* rec = w.global_table(name);
      ASSERT_NE(rec, nullptr) << list << ": " << name;
      EXPECT_TRUE(is_skill(rec)) << name;
      EXPECT_EQ(rec->get("Class"), Value(cls)) << name;
      // Weapons come with their upgrade variants, passives with none.
      const bool passive = std::string_view(cls).empty();
      EXPECT_EQ(w.global_table(name + "_A") != nullptr, !passive) << name;
    }
  }
}

TEST_F(VnWeaponListsTest, TheMechsSkillListsNameTheseRecords) {
  std::vector<std::string> named;
  w.globals().each([&](const Value&, const Value& v) {
    const core::Table* rec = v.table();
    const core::Table* skills = rec ? rec->get("SkillList").table() : nullptr;
    if (!skills) return;
    for (const Value& s : skills->list())
      if (s.is_text()) named.emplace_back(s.text());
  });
  for (const char* name : {"Brute_KickBack", "Brute_PierceShot", "Brute_TC_DoubleShot", "Brute_TC_Ricochet",
                           "Passive_FireBoost", "Passive_HealingSmoke", "Prime_Flamespreader", "Prime_TC_Punt",
                           "Ranged_Arachnoid", "Ranged_Crack", "Ranged_DeployBomb", "Ranged_SmokeFire"}) {
    EXPECT_NE(std::find(named.begin(), named.end(), name), named.end()) << name << " is in no SkillList";
    EXPECT_TRUE(is_skill(w.global_table(name))) << name;
  }
}

}  // namespace
}  // namespace rules::testing
