// Decks and drops: lists, refills, rarity and the removal of drawn names.
#include "scripts/drops.h"

#include <set>

#include "tests/scripts/campaign_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::TableRef;
using core::Value;

// A campaign over a small pool: five weapons with power costs from 0 to 2 and three pilots, one of
// them new. Names in the shipped lists without a record here cannot be drawn.
class DropsTest : public CampaignTest {
 protected:
  // The records and pilot lists go in before startNewGame, so they are there when the campaign
  // state is made. The log is cleared again after it.
  DropsTest() {
    weapon("Prime_Punchmech", "Prime", 0);
    weapon("Prime_Areablast", "Prime", 2);
    weapon("Brute_Grapple", "Brute", 1);
    weapon("Support_Smoke", "", 0);
    weapon("Prime_WayTooBig", "Prime", 1);  // the edition's, pod deck too
    pilots({"Pilot_Original", "Pilot_Soldier", "Pilot_Arrogant"}, {"Pilot_Arrogant"});
    call("startNewGame");
    w_.clear_log();
  }
  std::vector<std::string> deck(std::string_view name) { return texts_of(game_table()->get(name)); }
  bool in_deck(std::string_view deck_name, std::string_view name) {
    auto d = deck(deck_name);
    return std::find(d.begin(), d.end(), name) != d.end();
  }
  // Puts a new table in the campaign state and leaves the old one untouched. An empty list is how
  // a test brings about a refill.
  void set_deck(std::string_view name, std::initializer_list<std::string_view> items) {
    TableRef t = core::new_table();
    for (auto i : items) t->push(Value(i));
    game_table()->set(name, Value(t));
  }
};

TEST_F(DropsTest, ListsAndTheirSizes) {
  EXPECT_EQ(w_.global_table("weapon_list")->length(), 81);
  EXPECT_EQ(w_.global_table("pod_list")->length(), 51);
  EXPECT_EQ(w_.global_table("vn_weapon_list")->length(), 39);
  EXPECT_EQ(w_.global_table("vn_pod_list")->length(), 23);
  auto pods = texts_of(w_.global("pod_list"));
  EXPECT_EQ(pods.front(), "Prime_Areablast");
  EXPECT_EQ(std::count(pods.begin(), pods.end(), "Brute_Grapple"), 1);
  EXPECT_EQ(std::count(pods.begin(), pods.end(), "Science_Confuse"), 0);
  EXPECT_EQ(texts_of(w_.global("vn_pod_list")).front(), "Prime_WayTooBig");
  // getWeaponList joins both lists whatever the switch says, 81 + 39 = 120; only refills leave the
  // edition out.
  for (bool equipment : {true, false}) {
    host_->settings.new_equipment = equipment;
    auto all = texts_of(call("getWeaponList"));
    EXPECT_EQ(all.size(), 120u);
    EXPECT_EQ(all.back(), "Passive_VoidShock");
  }
}

TEST_F(DropsTest, RefillSizesFollowTheEquipmentSwitch) {
  struct Case {
    bool equipment;
    size_t weapons, pods;
  } cases[] = {{true, 120, 74}, {false, 81, 51}};
  // With the switch on the decks get 81 + 39 = 120 and 51 + 23 = 74 names, and the message appears
  // once for each deck. The log is cleared per case so the counts do not add up.
  for (const Case& c : cases) {
    host_->settings.new_equipment = c.equipment;
    set_deck("WeaponDeck", {});
    set_deck("PodWeaponDeck", {});
    w_.clear_log();
    call("checkWeaponDeck");
    EXPECT_EQ(deck("WeaponDeck").size(), c.weapons);
    EXPECT_EQ(deck("PodWeaponDeck").size(), c.pods);
    EXPECT_EQ(logged_count("Including new weapons!\n"), c.equipment ? 2 : 0);
  }
  // Decks that still hold names are left alone.
  set_deck("WeaponDeck", {"Prime_Punchmech"});
  call("checkWeaponDeck");
  EXPECT_EQ(deck("WeaponDeck"), std::vector<std::string>{"Prime_Punchmech"});
}

// In sector 1 costs 0, 1 and 2 give rarities 1, 2 and 3. Sector 2 holds cost 2 down to rarity 2,
// and in sectors 3 and 0 even cost 2 gives 1.
TEST_F(DropsTest, RarityBySectorAndPowerCost) {
  struct Case {
    int sector, cost, rarity;
  } cases[] = {{1, 0, 1}, {1, 1, 2}, {1, 2, 3}, {2, 0, 1}, {2, 1, 2}, {2, 2, 2}, {3, 2, 1}, {4, 0, 1}, {0, 2, 1}};
  for (const Case& c : cases) {
    game_->sector = c.sector;
    weapon("Test_Weapon", "Prime", c.cost);
    EXPECT_EQ(method(w_.global("Test_Weapon"), "GetRarity"), Value(c.rarity)) << c.sector << " " << c.cost;
  }
}

// The queued numbers are used in order: rolls for a rarity until one has an entry, then the pick
// within it. So 39 gives rarity 1 and 90 rarity 4, while 50, 75 and 89 match neither entry and are
// rolled again. Each case must use up its numbers, or the rest would shift the next one.
TEST_F(DropsTest, RarityDrawOdds) {
  std::vector<DropEntry> entries{{Value("common"), 1}, {Value("rare"), 4}};
  struct Case {
    std::vector<int> rolls;
    const char* name;
  } cases[] = {{{39, 0}, "common"}, {{95, 0}, "rare"}, {{50, 75, 10, 0}, "common"}, {{89, 90, 0}, "rare"}};
  for (const Case& c : cases) {
    for (int r : c.rolls) host_->queue_int(r);
    EXPECT_EQ(random_drop(w_, entries), Value(c.name));
  }
  // Only rarity 4: 101 rolls that all miss give nothing.
  for (int i = 0; i < 101; ++i) host_->queue_int(0);
  EXPECT_TRUE(random_drop(w_, {{Value("rare"), 4}}).is_nil());
  for (int i = 0; i < 100; ++i) host_->queue_int(0);
  host_->queue_int(99);
  EXPECT_EQ(random_drop(w_, {{Value("rare"), 4}}), Value("rare")) << "the 101st roll still counts";
}

// In sector 3 both real weapons have rarity 1. If the first draw takes Brute_Grapple, it leaves
// both decks and the pod draw can only give Prime_Punchmech, so just the name without a record
// remains.
TEST_F(DropsTest, DrawnWeaponLeavesBothDecks) {
  set_deck("WeaponDeck", {"Brute_Grapple", "Prime_Punchmech", "No_Such_Weapon"});
  set_deck("PodWeaponDeck", {"Prime_Punchmech", "Brute_Grapple"});
  game_->sector = 3;
  for (int pod = 0; pod < 2; ++pod) {
    Value name = call("getWeaponDrop", {Value(pod == 1)});
    ASSERT_TRUE(name.is_text());
    EXPECT_NE(name.text(), "No_Such_Weapon");
    EXPECT_FALSE(in_deck("WeaponDeck", name.text()));
    EXPECT_FALSE(in_deck("PodWeaponDeck", name.text()));
  }
  EXPECT_EQ(deck("WeaponDeck"), std::vector<std::string>{"No_Such_Weapon"});
}

// Sector 3 would make both weapons rarity 1, but a class no mech has counts as rarity 4. The deck
// is set again between the draws because the first removed a name from it.
TEST_F(DropsTest, OtherClassesAreRarest) {
  game_->classes = {"Brute"};
  game_->sector = 3;
  set_deck("WeaponDeck", {"Prime_Punchmech", "Brute_Grapple"});
  host_->queue_int(10);  // rarity 1: the Brute weapon
  host_->queue_int(0);
  EXPECT_EQ(call("getWeaponDrop", {Value(false)}), Value("Brute_Grapple"));
  set_deck("WeaponDeck", {"Prime_Punchmech", "Brute_Grapple"});
  host_->queue_int(95);  // rarity 4: the Prime weapon
  host_->queue_int(0);
  EXPECT_EQ(call("getWeaponDrop", {Value(false)}), Value("Prime_Punchmech"));
}

// With no classes the only weapon has rarity 4, which 101 rolls of 0 do not reach. The decks must
// then keep their names.
TEST_F(DropsTest, DropThatFindsNothingChangesNothing) {
  game_->classes = {};
  set_deck("WeaponDeck", {"Prime_Punchmech"});
  set_deck("PodWeaponDeck", {"Prime_Punchmech"});
  for (int i = 0; i < 101; ++i) host_->queue_int(0);
  EXPECT_TRUE(call("getWeaponDrop", {Value(false)}).is_nil());
  EXPECT_EQ(deck("WeaponDeck"), std::vector<std::string>{"Prime_Punchmech"});
  EXPECT_EQ(deck("PodWeaponDeck"), std::vector<std::string>{"Prime_Punchmech"});
}

TEST_F(DropsTest, HostWithoutMechClassesCountsEveryClass) {
  game_->answers = false;
  set_deck("WeaponDeck", {"Prime_Punchmech"});
  EXPECT_EQ(call("getWeaponDrop", {Value(false)}), Value("Prime_Punchmech"));
  EXPECT_TRUE(logged("IsMechClass is not available"));
}

// The decks start empty so that they refill with the switch off. Two pilots remain for twelve
// draws, so the pilot deck refills repeatedly. A weapon draw may find nothing, so only names are
// checked.
TEST_F(DropsTest, EditionStaysOutWithEquipmentOff) {
  host_->settings.new_equipment = false;
  set_deck("WeaponDeck", {});
  set_deck("PodWeaponDeck", {});
  set_deck("PilotDeck", {});
  w_.clear_log();
  std::set<std::string> edition;
  for (const auto& n : texts_of(w_.global("vn_weapon_list"))) edition.insert(n);
  for (int i = 0; i < 12; ++i) {
    Value weapon = call("getWeaponDrop", {Value(i % 2 == 0)});
    if (weapon.is_text()) { EXPECT_FALSE(edition.count(std::string(weapon.text()))) << weapon.text(); }
    Value pilot = call("getPilotDrop");
    EXPECT_NE(pilot, Value("Pilot_Arrogant"));
  }
  EXPECT_TRUE(logged("Removing new pilots!"));
}

// The first three draws empty the deck. The fourth refills it with three and takes one, leaving
// two, and SeenPilots keeps the repeat, in the order drawn.
TEST_F(DropsTest, PilotDeckRefillsAndSeenPilotsRepeat) {
  host_->settings.new_equipment = true;
  set_deck("PilotDeck", {});
  EXPECT_FALSE(call("isPilotSeen", {Value("Pilot_Original")}).as_bool());
  std::vector<std::string> drawn;
  for (int i = 0; i < 4; ++i) drawn.emplace_back(call("getPilotDrop").text());
  auto seen = deck("SeenPilots");
  EXPECT_EQ(seen, drawn);
  std::set<std::string> first_three(drawn.begin(), drawn.begin() + 3);
  EXPECT_EQ(first_three.size(), 3u) << "a deck is drawn without replacement";
  EXPECT_TRUE(first_three.count(drawn[3])) << "after a refill a pilot is seen twice";
  EXPECT_TRUE(call("isPilotSeen", {Value(drawn[0])}).as_bool());
  EXPECT_EQ(deck("PilotDeck").size(), 2u);
  // The class's shared default list was never written.
  EXPECT_EQ(w_.global_table("GameObject")->get("SeenPilots").table()->length(), 0);
}

TEST_F(DropsTest, NoCampaignStateGivesNothing) {
  // From here game_table() has no table to give, so the test relies on returned values and the
  // log, not on the deck helpers.
  w_.set_global("GAME", Value());
  EXPECT_TRUE(call("getWeaponDrop", {Value(true)}).is_nil());
  EXPECT_TRUE(call("getPilotDrop").is_nil());
  EXPECT_FALSE(call("isPilotSeen", {Value("Pilot_Original")}).as_bool());
  EXPECT_TRUE(logged("no campaign state"));
}

}  // namespace
}  // namespace rules::testing
