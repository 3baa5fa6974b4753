// Pilots: the class and its defaults, every record, the lists, CreatePilot's
// listing rule, and the random names drawn from pools without repetition.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/constants.h"
#include "scripts/pilots.h"
#include "tests/scripts/full_load_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using S = std::vector<std::string>;

// The helpers work on the fixture's own world w_. A test that needs another world has to call
// GetRandomName itself, as the last test does.
class PilotsTest : public FullLoadTest {
 protected:
  // The default is an empty Value, which stands for a call that gives no sex.
  std::string name(const Value& sex = {}) { return GetRandomName(w_, sex); }
  // Cuts at the first space only, so "A B C" gives "A" and "B C". A name without a space comes
  // back whole with an empty second half, and so an empty check on that half is enough to show
  // that a surname is there.
  static std::pair<std::string, std::string> split(const std::string& full) {
    size_t at = full.find(' ');
    if (at == std::string::npos) return {full, ""};
    return {full.substr(0, at), full.substr(at + 1)};
  }
  // A value that holds no table gives an empty vector. A missing bonus list therefore fails the
  // comparison with {0, 0} instead of dereferencing null.
  std::vector<double> numbers(const Value& list) {
    std::vector<double> out;
    if (core::Table* t = list.table())
      for (const Value& v : t->list()) out.push_back(v.number());
    return out;
  }
};

TEST_F(PilotsTest, ClassDefaultsHaveGetters) {
  EXPECT_EQ(numbers(get("Pilot", "HealthBonus")), (std::vector<double>{0, 0}));
  EXPECT_EQ(numbers(get("Pilot", "MoveBonus")), (std::vector<double>{0, 0}));
  // The default holds two empty strings, which is not the same as a list with no entries.
  EXPECT_EQ(texts(get("Pilot", "Skills")), (S{"", ""}));
  EXPECT_EQ(get("Pilot", "Personality"), Value("Standard"));
  EXPECT_EQ(get("Pilot", "Sex"), Value(host::SEX_MALE));
  EXPECT_EQ(get("Pilot", "Rarity"), Value(1));
  EXPECT_EQ(get("Pilot", "PowerCost"), Value(0));
  EXPECT_EQ(get("Pilot", "Cost"), Value(1));
  for (const char* text : {"Name", "Skill", "Portrait", "Voice", "Language"}) EXPECT_EQ(get("Pilot", text), Value(""));
  EXPECT_EQ(texts(get("Pilot", "Blacklist")), S{});
}

TEST_F(PilotsTest, EveryRecordMatchesItsRow) {
  // Rows are filled by position, so the order of these fields is part of the table below. Swapping
  // two neighbours of the same type, such as rarity and cost, still compiles but checks the wrong
  // values.
  struct Row {
    std::string id, personality, name;
    int sex;
    std::string skill, voice;
    int rarity, cost, power_cost;
    std::string portrait;
    std::vector<double> health_bonus, move_bonus;
    S blacklist;
    // Tells whether the id must appear in PilotList. It goes with rarity throughout the table: the
    // 17 rows with rarity 1 are listed and the 11 with rarity 0 are not.
    bool listed;
  };
  const int M = host::SEX_MALE, F = host::SEX_FEMALE;
  // Equal to the class default for both bonuses. Of the rows here only Pilot_Original has its own
  // values, {2, 0} and {0, 1}.
  const std::vector<double> none{0, 0};
  const std::vector<Row> rows = {
      {"Pilot_Original", "Original", "Pilot_Original_Name", M, "Extra_XP", "/voice/ralph", 1, 1, 0, "", {2, 0},
       {0, 1}, {}, true},
      {"Pilot_Rust", "Rust", "", F, "", "/voice/rust", 0, 1, 0, "npcs/sand1", none, none, {}, false},
      {"Pilot_Archive", "Archive", "", F, "", "/voice/archive", 0, 1, 0, "npcs/grass1", none, none, {}, false},
      {"Pilot_Detritus", "Detritus", "", F, "", "/voice/detritus", 0, 1, 0, "npcs/acid1", none, none, {}, false},
      {"Pilot_Pinnacle", "Pinnacle", "", host::SEX_AI, "", "/voice/pinnacle", 0, 1, 0, "npcs/ice1", none, none, {},
       false},
      {"Pilot_Artificial", "Artificial", "Pilot_Artificial_Name", M, "", "/voice/ai", 0, 1, 0, "", none, none, {},
       false},
      {"Pilot_BeetleMech", "Vek", "", host::SEX_VEK, "Survive_Death", "", 0, 1, 0, "", none, none,
       {"Invulnerable", "Popular"}, false},
      {"Pilot_HornetMech", "Vek", "", host::SEX_VEK, "Survive_Death", "", 0, 1, 0, "", none, none,
       {"Invulnerable", "Popular"}, false},
      {"Pilot_ScarabMech", "Vek", "", host::SEX_VEK, "Survive_Death", "", 0, 1, 0, "", none, none,
       {"Invulnerable", "Popular"}, false},
      {"Pilot_Soldier", "Soldier", "Pilot_Soldier_Name", F, "Disable_Immunity", "/voice/camila", 1, 1, 0, "", none,
       none, {}, true},
      {"Pilot_Youth", "Youth", "Pilot_Youth_Name", F, "Youth_Move", "/voice/lily", 1, 1, 0, "", none, none, {},
       true},
      {"Pilot_Warrior", "Warrior", "Pilot_Warrior_Name", F, "Deploy_Anywhere", "/voice/gana", 1, 1, 1, "", none,
       none, {}, true},
      {"Pilot_Aquatic", "Aquatic", "Pilot_Aquatic_Name", M, "Post_Move", "/voice/archimedes", 1, 1, 1, "", none,
       none, {}, true},
      {"Pilot_Medic", "Medic", "Pilot_Medic_Name", M, "TimeTravel", "/voice/isaac", 1, 1, 0, "", none, none, {},
       true},
      {"Pilot_Hotshot", "Hotshot", "Pilot_Hotshot_Name", M, "Road_Runner", "/voice/henry", 1, 1, 0, "", none, none,
       {}, true},
      {"Pilot_Genius", "Genius", "Pilot_Genius_Name", F, "Self_Shield", "/voice/bethany", 1, 1, 0, "", none, none,
       {}, true},
      {"Pilot_Miner", "Miner", "Pilot_Miner_Name", F, "Double_Shot", "/voice/silica", 1, 1, 2, "", none, none, {},
       true},
      {"Pilot_Recycler", "Recycler", "Pilot_Recycler_Name", M, "Flying", "/voice/prospero", 1, 1, 1, "", none,
       none, {}, true},
      {"Pilot_Assassin", "Assassin", "Pilot_Assassin_Name", M, "Armored", "/voice/abe", 1, 1, 0, "", none, none,
       {}, true},
      {"Pilot_Leader", "Leader", "Pilot_Leader_Name", F, "Shifty", "/voice/chen", 1, 1, 0, "", none, none, {},
       true},
      {"Pilot_Repairman", "Repairman", "Pilot_Repairman_Name", M, "Power_Repair", "/voice/harold", 1, 1, 0, "",
       none, none, {}, true},
      {"Pilot_Thrane", "Thrane", "Pilot_Thrane_Name", M, "Thrane_Skill", "/voice/trivvelkash", 0, 1, 0, "", none,
       none, {}, false},
      {"Pilot_Graul", "Graul", "Pilot_Graul_Name", F, "Graul_Skill", "/voice/sombrae", 0, 1, 0, "", none, none,
       {"Health", "Skilled"}, false},
      {"Pilot_Velari", "Velari", "Pilot_Velari_Name", F, "Velari_Skill", "/voice/ulnor", 0, 1, 0, "", none, none,
       {"Pain", "Skilled", "Regen", "Health"}, false},
      {"Pilot_Arrogant", "Arrogant", "Pilot_Arrogant_Name", F, "Arrogant_Boost", "", 1, 1, 0, "", none, none, {},
       true},
      {"Pilot_Caretaker", "Caretaker", "Pilot_Caretaker_Name", F, "Adjacent_Heal", "", 1, 1, 0, "", none, none, {},
       true},
      {"Pilot_Chemical", "Chemical", "Pilot_Chemical_Name", F, "KO_Boost", "", 1, 1, 0, "", none, none, {}, true},
      {"Pilot_Delusional", "Delusional", "Pilot_Delusional_Name", F, "Reset_Bonus", "", 1, 1, 0, "", none, none,
       {}, true},
  };
  const S list = global_texts("PilotList");
  for (const Row& r : rows) {
    // One loop body checks all rows, so the id has to be added to the failure message to show
    // which row broke.
    SCOPED_TRACE(r.id);
    // Has to be an ASSERT: the next two checks dereference the record, and a missing one must end
    // the test first.
    ASSERT_NE(record(r.id), nullptr);
    // Compares pointers, so the base must be the very Pilot record whose defaults the previous
    // test reads, not a table with equal contents.
    EXPECT_EQ(record(r.id)->base(), record("Pilot"));
    EXPECT_EQ(record(r.id)->rawget(Value("Id")), Value(r.id));
    EXPECT_EQ(get(r.id, "Personality"), Value(r.personality));
    EXPECT_EQ(get(r.id, "Name"), Value(r.name));
    EXPECT_EQ(get(r.id, "Sex"), Value(r.sex));
    EXPECT_EQ(get(r.id, "Skill"), Value(r.skill));
    EXPECT_EQ(get(r.id, "Voice"), Value(r.voice));
    EXPECT_EQ(get(r.id, "Rarity"), Value(r.rarity));
    EXPECT_EQ(get(r.id, "Cost"), Value(r.cost));
    EXPECT_EQ(get(r.id, "PowerCost"), Value(r.power_cost));
    EXPECT_EQ(get(r.id, "Portrait"), Value(r.portrait));
    EXPECT_EQ(numbers(get(r.id, "HealthBonus")), r.health_bonus);
    EXPECT_EQ(numbers(get(r.id, "MoveBonus")), r.move_bonus);
    EXPECT_EQ(texts(get(r.id, "Blacklist")), r.blacklist);
    // Compares two booleans, so it catches both directions: a listed pilot that is absent, and one
    // like Pilot_Thrane that turns up in the list.
    EXPECT_EQ(std::find(list.begin(), list.end(), r.id) != list.end(), r.listed);
  }
}

TEST_F(PilotsTest, ListsInCreationOrder) {
  // Whole vectors are compared, so order, extra entries and duplicates count as well as
  // membership. New pilots also join this list, which is why its last four entries are the whole
  // of New_PilotList.
  EXPECT_EQ(global_texts("PilotList"),
            (S{"Pilot_Original", "Pilot_Soldier", "Pilot_Youth", "Pilot_Warrior", "Pilot_Aquatic", "Pilot_Medic",
               "Pilot_Hotshot", "Pilot_Genius", "Pilot_Miner", "Pilot_Recycler", "Pilot_Assassin", "Pilot_Leader",
               "Pilot_Repairman", "Pilot_Arrogant", "Pilot_Caretaker", "Pilot_Chemical", "Pilot_Delusional"}));
  EXPECT_EQ(global_texts("New_PilotList"), (S{"Pilot_Arrogant", "Pilot_Caretaker", "Pilot_Chemical", "Pilot_Delusional"}));
  // These four have rarity 0 and are absent from PilotList. Their order differs from the rows
  // above, with Archive ahead of Rust.
  EXPECT_EQ(global_texts("Pilot_Recruits"), (S{"Pilot_Archive", "Pilot_Rust", "Pilot_Detritus", "Pilot_Pinnacle"}));
  // Both results are kept so that they can be compared with each other after the contents are
  // checked.
  Value a = w_.call(w_.global("GetOmbrelPilots"), {});
  Value b = w_.call(w_.global("GetOmbrelPilots"), {});
  EXPECT_EQ(texts(a), (S{"Pilot_Thrane", "Pilot_Graul", "Pilot_Velari"}));
  EXPECT_NE(a, b) << "a new list each call";
}

// The three records cover the cases of the rule: rarity left out, set to 0, and set to another
// value. Without its own rarity a pilot takes 1 from the class and is listed.
TEST_F(PilotsTest, CreatePilotListsUnlessItSetsRarityZero) {
  auto create = [&](core::Table* data) { w_.call(w_.global("CreatePilot"), {Value(data)}); };
  create(new core::Table{{"Id", "Pilot_TestPlain"}});
  create(new core::Table{{"Id", "Pilot_TestHidden"}, {"Rarity", 0}});
  create(new core::Table{{"Id", "Pilot_TestRare"}, {"Rarity", 2}, {"Skill", "Flying"}});
  S list = global_texts("PilotList");
  // Guards the next line, where end() - 2 would be invalid on a list with fewer than two entries.
  ASSERT_GE(list.size(), 3u);
  // Pilot_TestHidden was created between these two, so it would show up in the last two places if
  // it had been listed.
  EXPECT_EQ(S(list.end() - 2, list.end()), (S{"Pilot_TestPlain", "Pilot_TestRare"}));
  // Staying off the list does not stop creation: the hidden pilot must still exist and derive from
  // Pilot.
  ASSERT_NE(record("Pilot_TestHidden"), nullptr);
  EXPECT_EQ(record("Pilot_TestHidden")->base(), record("Pilot"));
  EXPECT_EQ(get("Pilot_TestPlain", "Rarity"), Value(1));
  EXPECT_EQ(get("Pilot_TestRare", "Skill"), Value("Flying"));

  // No Id, or no record at all: logged, nothing listed.
  size_t before = list.size();
  create(new core::Table{{"Skill", "Flying"}});
  // A plain number in place of a table, to cover an argument that is not a record.
  w_.call(w_.global("CreatePilot"), {Value(3)});
  EXPECT_EQ(global_texts("PilotList").size(), before);
  EXPECT_TRUE(logged("CreatePilot"));
}

// The loops in the tests below repeat these sizes as literals to drain a pool exactly. A change to
// a pool has to be carried over to them too.
TEST_F(PilotsTest, PoolSizesAreAsStated) {
  NamePoolSizes n = name_pool_sizes();
  EXPECT_EQ(n.surnames, 25);
  EXPECT_EQ(n.female, 26);
  EXPECT_EQ(n.male, 27);
  EXPECT_EQ(n.vek, 3);
  EXPECT_EQ(n.ai, 17);
}

TEST_F(PilotsTest, FemaleNamesDoNotRepeatUntilThePoolRefills) {
  std::set<std::string> given, surnames;
  std::vector<std::string> surname_order;
  // Twenty-six draws use up the female pool exactly and go one past the 25 surnames, so a single
  // loop shows one pool drained and the other refilled.
  for (int i = 0; i < 26; ++i) {
    auto [g, s] = split(name(Value(host::SEX_FEMALE)));
    given.insert(g);
    surnames.insert(s);
    // The set loses the order of the draws, and the check on the first 25 surnames needs it.
    surname_order.push_back(s);
  }
  EXPECT_EQ(given.size(), 26u);
  // Surnames ran out after 25 and the 26th came from a refilled pool.
  EXPECT_EQ(std::set<std::string>(surname_order.begin(), surname_order.begin() + 25).size(), 25u);
  // The 26th surname must repeat one of the first 25, whichever it is, so the set does not grow.
  EXPECT_EQ(surnames.size(), 25u);
  // The 27th call refills the given names first.
  auto [g27, s27] = split(name(Value(host::SEX_FEMALE)));
  // The first 26 draws gave the whole pool, so a name drawn after the refill has to be among them.
  EXPECT_EQ(given.count(g27), 1u);
  EXPECT_FALSE(s27.empty());
}

TEST_F(PilotsTest, MaleAndFemalePoolsAreApartAndNoSexMeansFemale) {
  std::set<std::string> male, female;
  for (int i = 0; i < 27; ++i) male.insert(split(name(Value(host::SEX_MALE))).first);
  for (int i = 0; i < 26; ++i) female.insert(split(name(Value(host::SEX_FEMALE))).first);
  EXPECT_EQ(male.size(), 27u);
  EXPECT_EQ(female.size(), 26u);
  // Both pools were drained above, so this compares their full contents and not just a sample.
  for (const std::string& m : male) EXPECT_EQ(female.count(m), 0u) << m;
  for (int i = 0; i < 10; ++i) {
    auto [g, s] = split(name());
    // The female set is complete by now, so a draw from the female pool must be found in it, while
    // a male name would not be.
    EXPECT_EQ(female.count(g), 1u) << g;
    EXPECT_FALSE(s.empty());
  }
}

TEST_F(PilotsTest, VekAndAiNamesDrawFromTheirOwnPoolsOnly) {
  std::set<std::string> vek, ai;
  for (int i = 0; i < 3; ++i) vek.insert(name(Value(host::SEX_VEK)));
  for (int i = 0; i < 17; ++i) ai.insert(name(Value(host::SEX_AI)));
  EXPECT_EQ(vek.size(), 3u);
  EXPECT_EQ(ai.size(), 17u);
  // These names carry no surname, so a space in one would mean that a second part had been added.
  for (const std::set<std::string>* pool : {&vek, &ai})
    for (const std::string& n : *pool) EXPECT_EQ(n.find(' '), std::string::npos) << n;
  // A fourth Vek name comes from the refilled Vek pool.
  EXPECT_EQ(vek.count(name(Value(host::SEX_VEK))), 1u);

  // Twenty-five female names leave one in the pool; Vek and AI draws in
  // between do not touch it, so the next female name is the 26th distinct one.
  std::set<std::string> female;
  for (int i = 0; i < 25; ++i) female.insert(split(name(Value(host::SEX_FEMALE))).first);
  name(Value(host::SEX_VEK));
  name(Value(host::SEX_AI));
  std::string last = split(name(Value(host::SEX_FEMALE))).first;
  // The last name is not inserted into the set before this check. Had the Vek or AI draw taken the
  // remaining entry, the pool would have refilled and this draw could repeat an earlier name.
  EXPECT_EQ(female.count(last), 0u);
  EXPECT_EQ(female.size(), 25u);
}

// The pools are the world's: a second world starts with full pools.
TEST_F(PilotsTest, PoolsBelongToTheirWorld) {
  auto other = host::standin::make_world();
  other->set_echo(false);
  install_entry_points(*other);
  load_modules(*other);
  auto* other_host = host::standin::services(*other);
  // The last entry of a full pool, twice in this world, once in the other.
  for (int i = 0; i < 2; ++i) host_->queue_int(1000);
  // Each of the two draws uses one queued number. The first removes the last entry, so the same
  // number then picks the entry before it.
  std::string first = name(Value(host::SEX_VEK));
  std::string second = name(Value(host::SEX_VEK));
  other_host->queue_int(1000);
  // Called directly because name() is tied to w_.
  std::string other_first = GetRandomName(*other, Value(host::SEX_VEK));
  EXPECT_NE(first, second);
  // With a pool of three shared between the worlds, two entries would already be gone and this
  // draw could only give the third. Getting the first name again shows that the other world's pool
  // was still full.
  EXPECT_EQ(first, other_first);
}

}  // namespace
}  // namespace rules::testing
