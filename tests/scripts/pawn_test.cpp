// The pawn base: its defaults and getters, the registry, the base hooks, and
// the enemy AI's tile score rule by rule.
#include <string>
#include <vector>

#include "core/table.h"
#include "host/constants.h"
#include "host/skill_effect.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::Value;

// ---- Defaults, getters, registry -------------------------------------------

class PawnBaseTest : public BoardTest {
 protected:
  // Checks the base pawn record and the AI's tile score through the globals that scripts use. The
  // first part reads the Pawn record and its getters, then registers types through AddPawn and
  // AddPawnName and watches the shared PawnList and PawnCount grow. It then calls the base hooks
  // for death effect, reactor cost and upgrades. The second part runs ScorePositioning over a
  // table of cases: each one lays out a board, places marks and units, and scores one tile, with
  // the earliest rule that applies deciding. Tests compare PawnList with its length at their
  // start, because the list may already hold entries.
  Table& pawn() { return *w.global_table("Pawn"); }
  // Calls the getter with the named record as its receiver, so a derived type is asked about
  // itself: get("Alpha", "Health") calls GetHealth on Alpha.
  Value get(std::string_view record, std::string_view field) {
    return w.method(w.global(record), "Get" + std::string(field), {});
  }
  // Copies the names out in registration order, repeats included, so that a test can compare a
  // slice of the list.
  std::vector<std::string> pawn_list() {
    std::vector<std::string> out;
    for (const Value& v : w.global_table("PawnList")->list()) out.emplace_back(v.text());
    return out;
  }
};

TEST_F(PawnBaseTest, DefaultsStandInTheirOrderEachWithAGetter) {
  struct Default {
    const char* field;
    Value value;  // nil: a list, checked apart
  };
  // The row order matters as much as the values, since it is compared with the order of the fields
  // in the record. A new default has to be added at the matching place in both.
  const Default defaults[] = {
      {"Name", "Unnamed Pawn"}, {"Class", ""}, {"Health", 3}, {"Image", ""}, {"MoveSpeed", 0}, {"Weapon", 1},
      {"SkillList", {}}, {"Neutral", false}, {"NonGrid", false}, {"LargeShield", false}, {"Massive", false},
      {"Corpse", false}, {"Ranged", 0}, {"Flying", false}, {"Teleporter", false}, {"ImageOffset", 0},
      {"TempUnit", false}, {"Jumper", false}, {"IgnoreSmoke", false}, {"IgnoreFlip", false},
      {"SelfHeal", false}, {"IgnoreFire", false}, {"Pushable", true}, {"Minor", false},
      {"VoidShockImmune", false}, {"Mission", false}, {"Leader", host::LEADER_NONE},
      {"Tier", host::TIER_NORMAL}, {"Upgrades", {}}, {"Armor", false}, {"Energy", 0}, {"SoundLocation", ""},
      {"ScoreDanger", -10}, {"DefaultTeam", host::TEAM_NONE}, {"DefaultFaction", host::FACTION_DEFAULT},
      {"ReactorCosts", {}}, {"ExtraSpaces", {}}, {"Portrait", ""}, {"ImpactMaterial", host::IMPACT_NULL},
      {"SpaceColor", true}, {"PositionScore", 0}, {"Corporate", false}, {"IsPortrait", true},
      {"AiPortrait", false}, {"AvoidingMines", false}, {"Burrows", false}, {"Explodes", false},
      {"SpawnLimit", true}, {"Tooltip", ""}, {"IsDeathEffect", false}, {"PilotDesc", ""},
  };
  // The fields lead the record in this order (later modules may add more
  // after them); getters and hooks are functions.
  std::vector<std::string> own;
  pawn().each([&](const Value& k, const Value& v) {
    if (!v.is_function()) own.emplace_back(k.text());
  });
  std::vector<std::string> expected;
  for (const Default& d : defaults) expected.emplace_back(d.field);
  // Must hold before the resize below: a shorter list would be padded with empty names and hide
  // how many fields are really there.
  ASSERT_GE(own.size(), expected.size());
  // Drops fields added after the defaults, so extra fields at the end do not break the comparison.
  own.resize(expected.size());
  EXPECT_EQ(own, expected);

  for (const Default& d : defaults) {
    SCOPED_TRACE(d.field);
    // GetUpgrades takes a tier and works the list out, so it is no plain getter; a later test
    // covers it.
    if (std::string_view(d.field) == "Upgrades") continue;  // its getter is the hook
    ASSERT_TRUE(pawn().get("Get" + std::string(d.field)).is_function());
    // For the list rows only the existence of the getter is checked here; their contents are
    // checked below.
    if (!d.value.is_nil()) {
      EXPECT_EQ(get("Pawn", d.field), d.value);
    }
  }
  for (const char* list : {"SkillList", "Upgrades", "ExtraSpaces"}) {
    SCOPED_TRACE(list);
    ASSERT_TRUE(pawn().get(list).is_table());
    EXPECT_EQ(pawn().get(list).table()->length(), 0);
  }
  std::vector<double> costs;
  for (const Value& v : pawn().get("ReactorCosts").table()->list()) costs.push_back(v.number());
  // Ten entries: slots 1 to 5 cost 1, slots 6 to 10 cost 2.
  EXPECT_EQ(costs, (std::vector<double>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
}

TEST_F(PawnBaseTest, ADerivedTypeReadsItsOwnValueThroughTheGetterAndSharesTheListDefaults) {
  pawn_type("Alpha", {{"Health", 5}});
  pawn_type("Beta");
  EXPECT_EQ(get("Alpha", "Health"), Value(5));
  EXPECT_EQ(get("Beta", "Health"), Value(3));
  // Neither type has a SkillList of its own, so both find the one on Pawn. Appending to it in
  // place through one type would therefore change it for the others; a type that needs different
  // skills must set its own list.
  EXPECT_EQ(w.global_table("Alpha")->get("SkillList"), w.global_table("Beta")->get("SkillList"));
  EXPECT_EQ(w.global_table("Alpha")->get("SkillList"), pawn().get("SkillList"));
}

TEST_F(PawnBaseTest, AddPawnDerivesTheNamedRecordAndListsItEachTime) {
  Table* list = w.global_table("PawnList");
  // Entries before this index were there already and are skipped in the comparison below.
  const int before = list->length();
  core::TableRef rec = core::make<Table>(Fields{{"Health", 7}});
  // The record is made global before AddPawn runs, because AddPawn gets only a name and looks the
  // record up by it.
  w.set_global("Walker", Value(rec));
  w.call(w.global("AddPawn"), {Value("Walker")});
  EXPECT_EQ(w.global_table("Walker"), rec.get()) << "the record itself becomes the pawn type";
  // Registering only links the record to Pawn. Its own Health 7 stays, and the missing Name is
  // found through the base.
  EXPECT_EQ(rec->base(), &pawn());
  EXPECT_EQ(get("Walker", "Health"), Value(7));
  EXPECT_EQ(get("Walker", "Name"), Value("Unnamed Pawn"));

  // A second registration is not filtered out: the name is listed again and counted again.
  w.call(w.global("AddPawn"), {Value("Walker")});
  w.call(w.global("AddPawn"), {Value("Nameless")});
  ASSERT_NE(w.global_table("Nameless"), nullptr) << "a name without a record gets an empty one";
  EXPECT_EQ(w.global_table("Nameless")->base(), &pawn());
  // Nothing is copied into the new record; its values come from Pawn through the base link.
  EXPECT_EQ(w.global_table("Nameless")->own_count(), 0u);

  const std::vector<std::string> all = pawn_list();
  std::vector<std::string> added(all.begin() + before, all.end());
  EXPECT_EQ(added, (std::vector<std::string>{"Walker", "Walker", "Nameless"}));
  // Three calls add three entries, the repeated name included, so the count stays equal to the
  // length of the list.
  EXPECT_EQ(w.global("PawnCount"), Value(before + 3));
}

TEST_F(PawnBaseTest, AddPawnNameListsATypeDerivedOtherwiseAndDerivesNothing) {
  pawn_type("Scorp1", {{"Health", 3}});
  derive_pawn(w, "Scorp2", "Scorp1", {{"Health", 5}});
  // Read after both types exist, so only the entry made by AddPawnName is counted.
  const int before = w.global_table("PawnList")->length();
  w.call(w.global("AddPawnName"), {Value("Scorp2")});
  // The base is still Scorp1. Linking to Pawn, as AddPawn does, would lose the Scorp1 values in
  // between.
  EXPECT_EQ(w.global_table("Scorp2")->base(), w.global_table("Scorp1"));
  EXPECT_EQ(pawn_list().back(), "Scorp2");
  EXPECT_EQ(w.global("PawnCount"), Value(before + 1));
}

TEST_F(PawnBaseTest, AddPawnWhileAHookRunsLogsAndChangesNothing) {
  pawn_type("Walker", {{"DefaultTeam", host::TEAM_ENEMY}});
  host::standin::Unit* u = unit("Walker", {3, 3});
  const int before = w.global_table("PawnList")->length();
  // While a hook runs, the global Pawn holds the acting unit instead of the base record, and this
  // line sets up that state. From here on pawn() no longer gives the base record.
  w.set_global("Pawn", Value(u));
  // Deriving from a unit would make a broken type, so the call returns false, logs, and leaves the
  // global Late unset.
  EXPECT_FALSE(AddPawn(w, "Late"));
  EXPECT_TRUE(logged("Pawn is not the pawn base class"));
  EXPECT_TRUE(w.global("Late").is_nil());
  // The missing name is reported even though Pawn is still the unit.
  w.call(w.global("AddPawn"), {Value()});
  EXPECT_TRUE(logged("AddPawn: a pawn type name expected"));
  EXPECT_EQ(w.global_table("PawnList")->length(), before);
}

TEST_F(PawnBaseTest, DeathEffectOfTheBaseIsEmpty) {
  Value fx = w.method(w.global("Pawn"), "GetDeathEffect", {Value(Point(2, 2))});
  // The base hook gives an effect object without steps, not nil, so a caller can read the result
  // without a special case. The check has to stop the test, since the next line uses the pointer.
  ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
  EXPECT_TRUE(fx.as<host::SkillEffect>()->empty());
}

TEST_F(PawnBaseTest, ReactorCostIsTheEntryInRangeElseFive) {
  // Its own two-entry list replaces the base list as a whole: slot 3 gives the fallback 5, not the
  // 1 that the base list has there.
  pawn_type("Cheap", {{"ReactorCosts", Value(core::make<Table>(std::initializer_list<Value>{3, 4}))}});
  struct Case {
    const char* type;
    // A double, so that a slot between two entries can be tried: 2.5 matches no entry and gives 5.
    double slot;
    double cost;
  };
  // Slots count from 1. On the base list 5 is the last slot costing 1 and 6 the first costing 2;
  // 0, -1 and 11 lie outside and give 5.
  const Case cases[] = {
      {"Pawn", 0, 5}, {"Pawn", -1, 5}, {"Pawn", 1, 1}, {"Pawn", 5, 1}, {"Pawn", 6, 2},
      {"Pawn", 10, 2}, {"Pawn", 11, 5}, {"Pawn", 2.5, 5}, {"Cheap", 2, 4}, {"Cheap", 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " slot " + core::format_number(c.slot));
    EXPECT_EQ(w.method(w.global(c.type), "GetReactorCost", {Value(c.slot)}), Value(c.cost));
  }
}

TEST_F(PawnBaseTest, UpgradesFlatForEveryTierPerTierFromTierTwoElseEmpty) {
  auto names = [](std::initializer_list<Value> v) { return Value(core::make<Table>(v)); };
  pawn_type("Flat", {{"Upgrades", names({"A", "B"})}});
  // A list of lists starts at tier 2, so the entry used is tier minus 1: tier 2 reads entry 1,
  // tier 3 reads entry 2, and tier 4 would need an entry 3 that does not exist.
  pawn_type("Tiered", {{"Upgrades", names({names({"T2a", "T2b"}), names({"T3"})})}});
  pawn_type("Plain");
  auto upgrades = [&](const char* type, Value tier) {
    std::vector<std::string> out;
    Value r = w.method(w.global(type), "GetUpgrades", {tier});
    // An ASSERT cannot be used in a lambda that returns a value, so a wrong result is noted here
    // and the check below keeps it from being read.
    EXPECT_TRUE(r.is_table()) << type << " gave " << r.to_string();
    if (Table* t = r.table())
      for (const Value& v : t->list()) out.emplace_back(v.text());
    return out;
  };
  using Names = std::vector<std::string>;
  struct Case {
    const char* type;
    // An empty Value passes nil as the tier; a flat list ignores the tier, so even that gives the
    // whole list.
    Value tier;
    Names expected;
  };
  const Case cases[] = {
      {"Plain", 2, {}},
      {"Flat", 1, {"A", "B"}},
      {"Flat", 4, {"A", "B"}},
      {"Flat", {}, {"A", "B"}},
      // Tier 1 or less has no list of its own: empty, like a tier past the end.
      {"Tiered", 1, {}},
      {"Tiered", 0, {}},
      {"Tiered", 2, {"T2a", "T2b"}},
      {"Tiered", 3, {"T3"}},
      {"Tiered", 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " tier " + c.tier.to_string());
    EXPECT_EQ(upgrades(c.type, c.tier), c.expected);
  }
  // The record's own table comes back, not a copy, so a caller that edits the result edits the
  // type.
  EXPECT_EQ(w.method(w.global("Flat"), "GetUpgrades", {Value(3)}), w.global_table("Flat")->get("Upgrades"))
      << "a flat list is given itself";
}

// ---- ScorePositioning ------------------------------------------------------

// One case: the board around the scored tile, the unit, the score.
struct PositionCase {
  // The cases name their fields, and C++ requires such initializers in declaration order, so
  // moving a member here breaks the cases that use it.
  const char* name;
  Point tile;
  double expected;
  const char* type = "Walker";  // after "Test": Walker, Flyer, Sniper, Miner, Brave, Picky, Mech, Loner
  // One string per row from y = 0, one character per column from x = 0; a short or empty row
  // leaves the rest plain. "...H" as the fourth row puts the hole on (3,3).
  std::vector<std::string_view> rows = {};
  std::vector<Point> pods = {}, targets = {}, smoke = {}, fire = {}, spawn = {}, danger = {};
  std::vector<std::pair<Point, const char*>> items = {};
  // Placed as TestMech, a player unit, and as TestWalker, an enemy unit.
  std::vector<Point> mechs = {}, veks = {};
  bool burning = false;
};

// Google Test finds this by argument lookup and prints the case name in failures; without it, it
// would dump the raw bytes of the struct.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

// Kept apart from the parameterized class so that a plain TEST_F can use the same types and
// helpers.
class PositionFixture : public BoardTest {
 protected:
  // Flyer and Brave have danger scores of -7 and -3, unlike the default -10, so a case shows
  // whether a result is the unit's own danger score or the fixed -10 of another rule.
  PositionFixture() {
    pawn_type("TestWalker", {{"DefaultTeam", host::TEAM_ENEMY}, {"MoveSpeed", 3}});
    pawn_type("TestFlyer", {{"DefaultTeam", host::TEAM_ENEMY}, {"Flying", true}, {"ScoreDanger", -7}});
    pawn_type("TestSniper", {{"DefaultTeam", host::TEAM_ENEMY}, {"Ranged", 1}});
    pawn_type("TestMiner", {{"DefaultTeam", host::TEAM_ENEMY}, {"AvoidingMines", true}});
    pawn_type("TestBrave", {{"DefaultTeam", host::TEAM_ENEMY}, {"ScoreDanger", -3}});
    pawn_type("TestMech", {{"DefaultTeam", host::TEAM_PLAYER}});
    pawn_type("TestLoner", {{"DefaultTeam", host::TEAM_NONE}});
    // Likes (3,3) and (0,0), dislikes (4,4); no opinion elsewhere.
    core::TableRef picky = pawn_type("TestPicky", {{"DefaultTeam", host::TEAM_ENEMY}});
    // Replaces the hook inherited from Pawn. Returning 0 means no opinion, and the later rules
    // then decide; any other value, even a negative one, is taken as the score.
    picky->set("GetPositionScore", Value(core::fn(
                                       [](core::World&, Table&, Point p) -> double {
                                         if (p == Point(3, 3) || p == Point(0, 0)) return 7;
                                         return p == Point(4, 4) ? -1 : 0;
                                       },
                                       "Picky.GetPositionScore")));
  }

  double score(const PositionCase& c) {
    layout(c.rows);
    for (Point p : c.pods) pod(p);
    for (Point p : c.targets) targeted(p);
    for (Point p : c.smoke) smoke(p);
    for (Point p : c.fire) fire(p);
    for (Point p : c.spawn) spawning(p);
    for (Point p : c.danger) dangerous(p);
    for (auto& [p, name] : c.items) item(p, name);
    for (Point p : c.mechs) unit("TestMech", p);
    for (Point p : c.veks) unit("TestWalker", p);
    // The scored unit stands apart; it is not on the scored tile.
    host::standin::Unit* me = unit("Test" + std::string(c.type), {7, 0});
    // Marks the unit itself as burning, which is separate from fire on the tile; a burning unit is
    // not put off by a fire tile.
    if (me) me->fire = c.burning;
    // No case expects -999, so a unit that could not be made shows up as a failed comparison
    // instead of a crash.
    return me ? w.call(w.global("ScorePositioning"), {Value(c.tile), Value(me)}).number() : -999;
  }
};

class ScorePositioningTest : public PositionFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ScorePositioningTest, FirstRuleThatAppliesGivesTheScore) {
  const PositionCase& c = GetParam();
  // The approach score of a melee unit is (10 - distance) / 2, with distance counted in steps
  // along rows and columns to the nearest target: 4 gives 3, 3 gives 3.5, 10 gives 0. Direct
  // contact gives 5, not the 4.5 of the formula. A ranged unit gets 5 at distance 4 and also with
  // nothing near.
  EXPECT_EQ(score(c), c.expected);
}

// The layouts put buildings, water and holes by letter; an empty board with
// nothing near scores 0 by the approach rule (nothing to approach).
const PositionCase kPositionCases[] = {
    // 1. pods
    {.name = "pod", .tile = {3, 3}, .expected = -100, .pods = {{3, 3}}},
    {.name = "pod beats a targeted tile", .tile = {3, 3}, .expected = -100, .pods = {{3, 3}}, .targets = {{3, 3}}},
    // 2. holes
    {.name = "hole for a walker", .tile = {3, 3}, .expected = -10, .rows = {"", "", "", "...H"}},
    {.name = "targeted hole for a walker", .tile = {3, 3}, .expected = -10, .type = "Brave",
     .rows = {"", "", "", "...H"}, .targets = {{3, 3}}},
    {.name = "targeted hole for a flyer is its danger score", .tile = {3, 3}, .expected = -7, .type = "Flyer",
     .rows = {"", "", "", "...H"}, .targets = {{3, 3}}},
    // 3. targeted
    {.name = "targeted: the default danger score", .tile = {3, 3}, .expected = -10, .targets = {{3, 3}}},
    {.name = "targeted beats smoke", .tile = {3, 3}, .expected = -3, .type = "Brave", .targets = {{3, 3}},
     .smoke = {{3, 3}}},
    // 4. smoke
    {.name = "smoke beats fire", .tile = {3, 3}, .expected = -2, .smoke = {{3, 3}}, .fire = {{3, 3}}},
    // 5. fire
    {.name = "fire", .tile = {3, 3}, .expected = -10, .fire = {{3, 3}}},
    {.name = "fire is nothing to a burning unit", .tile = {3, 3}, .expected = 0, .fire = {{3, 3}},
     .burning = true},
    // 6., 7. emerging Vek, mission marks
    {.name = "a Vek emerges there", .tile = {3, 3}, .expected = -10, .spawn = {{3, 3}}},
    {.name = "marked dangerous", .tile = {3, 3}, .expected = -10, .danger = {{3, 3}}},
    // 8. dangerous items
    {.name = "a mine for a unit that avoids mines", .tile = {3, 3}, .expected = -10, .type = "Miner",
     .items = {{{3, 3}, "Item_Mine"}}},
    {.name = "a freeze mine for a unit that avoids mines", .tile = {3, 3}, .expected = -10, .type = "Miner",
     .items = {{{3, 3}, "Freeze_Mine"}}},
    {.name = "a mine for a unit that does not avoid them", .tile = {3, 3}, .expected = 0,
     .items = {{{3, 3}, "Item_Mine"}}},
    {.name = "a repair tile is no danger", .tile = {3, 3}, .expected = 0, .type = "Miner",
     .items = {{{3, 3}, "Item_Repair_Mine"}}},
    // 9. water
    {.name = "water for a walker", .tile = {3, 3}, .expected = -5, .rows = {"", "", "", "...W"}},
    {.name = "water for a flyer", .tile = {3, 3}, .expected = 0, .type = "Flyer", .rows = {"", "", "", "...W"}},
    // 10. the unit's own score
    {.name = "own score wins over the approach rule", .tile = {3, 3}, .expected = 7, .type = "Picky",
     .mechs = {{3, 2}}},
    {.name = "own score wins over the corner rule", .tile = {0, 0}, .expected = 7, .type = "Picky"},
    {.name = "a negative own score counts", .tile = {4, 4}, .expected = -1, .type = "Picky", .mechs = {{4, 3}}},
    {.name = "an own score of 0 does not count", .tile = {2, 2}, .expected = 5, .type = "Picky",
     .mechs = {{2, 1}}},
    {.name = "own score comes after water", .tile = {3, 3}, .expected = -5, .type = "Picky",
     .rows = {"", "", "", "...W"}},
    // 11. corners and edges
    {.name = "corner beside an enemy", .tile = {0, 7}, .expected = -2, .mechs = {{1, 7}}},
    {.name = "edge beside an enemy", .tile = {0, 3}, .expected = 0, .mechs = {{1, 3}}},
    {.name = "edge for a ranged unit", .tile = {3, 7}, .expected = 0, .type = "Sniper"},
    // 12., 13. approach for a melee unit
    {.name = "beside an enemy", .tile = {3, 3}, .expected = 5, .mechs = {{4, 3}}},
    {.name = "beside a building", .tile = {3, 3}, .expected = 5, .rows = {"", "", "...B"}},
    {.name = "beside its own team only", .tile = {3, 3}, .expected = 0, .veks = {{3, 4}}},
    {.name = "distance 4 to an enemy, 6 to a building", .tile = {3, 3}, .expected = 3,
     .rows = {"", "", "", "", "", "", "......B"}, .mechs = {{3, 7}}},
    {.name = "an odd distance gives a fraction", .tile = {3, 3}, .expected = 3.5, .mechs = {{3, 6}}},
    {.name = "the nearer of unit and building counts", .tile = {2, 2}, .expected = 4,
     .rows = {"", "", "", "", "..B"}, .mechs = {{6, 6}}},
    {.name = "distance 10 gives 0", .tile = {1, 1}, .expected = 0, .mechs = {{6, 6}}},
    {.name = "nothing to approach gives 0", .tile = {3, 3}, .expected = 0},
    {.name = "a player unit approaches enemies", .tile = {3, 3}, .expected = 5, .type = "Mech",
     .veks = {{3, 2}}},
    {.name = "a player unit does not approach its own team", .tile = {3, 3}, .expected = 3, .type = "Mech",
     .mechs = {{3, 2}}, .veks = {{3, 7}}},
    {.name = "a unit of no team approaches the player's", .tile = {3, 3}, .expected = 5, .type = "Loner",
     .mechs = {{2, 3}}},
    // 14. ranged
    {.name = "ranged, distance 4 and 6", .tile = {3, 3}, .expected = 5, .type = "Sniper",
     .rows = {"", "", "", "", "", "", "......B"}, .mechs = {{3, 7}}},
    {.name = "ranged with nothing near", .tile = {3, 3}, .expected = 5, .type = "Sniper"},
};

// Makes one test per row. Google Test accepts no duplicate names within a suite, so the names that
// CaseName() gives must differ.
INSTANTIATE_TEST_SUITE_P(Rules, ScorePositioningTest, ::testing::ValuesIn(kPositionCases), CaseName());

TEST_F(PositionFixture, WithoutABoardOrWithBadArgumentsItLogsAndGivesZero) {
  host::standin::Unit* me = unit("TestWalker", {2, 2});
  EXPECT_EQ(w.call(w.global("ScorePositioning"), {Value(Point(3, 3))}), Value(0));
  EXPECT_TRUE(logged("ScorePositioning: a tile and a unit expected"));
  // Ending the battle takes the Board away, which is what the second call needs.
  battle().end();
  // Clearing the log makes sure that the message found next comes from the second call.
  w.clear_log();
  EXPECT_EQ(w.call(w.global("ScorePositioning"), {Value(Point(3, 3)), Value(me)}), Value(0));
  EXPECT_TRUE(logged("ScorePositioning: no Board is set"));
}

}  // namespace
}  // namespace rules::testing
