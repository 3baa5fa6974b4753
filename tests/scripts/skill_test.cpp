// The skill base: defaults and getters, the AI's scoring of effects, target
// zones, upgrade costs, tip readers and the two-click hooks.
#include <map>
#include <optional>

#include "tests/scripts/skill_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::Value;
using host::Point;

// ---- Defaults and getters ------------------------------------------------

class SkillBaseTest : public SkillTest {};

// Each getter is called by name on the Skill record itself, so the expected values are the ones a
// derived skill sees for a field it does not set. Changing a default here changes such skills too.
TEST_F(SkillBaseTest, DefaultsLaterPartsRelyOnAnswerThroughTheirGetters) {
  struct Case {
    const char* getter;
    Value expected;
  };
  // The unset path length is INT_MAX, so by default the board edge is what ends a target line; the
  // zone test further down sets PathSize to 1 to show the limit at work.
  const Case cases[] = {
      {"GetName", "Weapon Name"},   {"GetDescription", "Null"}, {"GetClass", ""},
      {"GetIcon", "weapons/skill_default.png"}, {"GetLaunchSound", "default"},
      {"GetImpactSound", ""},       {"GetExplosion", ""},       {"GetLimited", 0},
      {"GetPowerCost", 0},          {"GetUpgrades", 0},         {"GetPathSize", INT_MAX},
      {"GetCornersAllowed", false}, {"GetZoneTargeting", host::ZONE_NONE}, {"GetDamage", 0},
      {"GetRange", 0},              {"GetMinDamage", -1},       {"GetMaxDamage", -1},
      {"GetTipDamage", -1},         {"GetScoreEnemy", 5},       {"GetScoreFriendlyDamage", -2},
      {"GetScoreBuilding", 5},      {"GetScoreNothing", 0},     {"GetPassive", ""},
      {"GetOnKill", ""},            {"GetTipDamageCustom", ""}, {"GetCustomTipImage", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(call("Skill", c.getter, {Value(1)}), c.expected) << c.getter;
  EXPECT_EQ(record("Skill").get("Rarity"), Value(1));  // its getter is the drops' computed one
  EXPECT_EQ(w.global("RANGE_PROJECTILE"), Value(-2));
  EXPECT_EQ(w.global("RANGE_ARTILLERY"), Value(-3));
  EXPECT_TRUE(call("Skill", "GetDamageTooltip", {}).is_object());
}

// GetCost is computed instead of handing back the raw field: "low" gives 20, "high" gives 40, a
// number such as 25 passes through unchanged, and the base record answers 30.
TEST_F(SkillBaseTest, CostAndUpgradeCostReplaceTheirGetters) {
  EXPECT_EQ(call("Skill", "GetCost", {}), Value(30));
  struct Case {
    Value cost;
    Value price;
  };
  for (const Case& c : {Case{"low", 20}, Case{"high", 40}, Case{25, 25}}) {
    derive_skill(w, "PricedSkill", "Skill", {{"Cost", c.cost}});
    EXPECT_EQ(call("PricedSkill", "GetCost", {}), c.price) << c.cost.to_string();
  }
  // An unknown word is not priced by guesswork: the getter gives nil and logs the text it was
  // given, so a caller has to be ready for nil.
  derive_skill(w, "OddSkill", "Skill", {{"Cost", "cheap"}});
  EXPECT_TRUE(call("OddSkill", "GetCost", {}).is_nil());
  EXPECT_TRUE(logged("auto weapon cost request failed, parameters: amount = cheap"));

  // The index counts from 0, so 0 reads the 3 and 1 reads the 1. Index 2 lies past the two entries
  // and still answers 1 instead of nil.
  derive_skill(w, "Upgraded", "Skill", {{"UpgradeCost", list_of({3, 1})}});
  EXPECT_EQ(call("Upgraded", "GetUpgradeCost", {Value(0)}), Value(3));
  EXPECT_EQ(call("Upgraded", "GetUpgradeCost", {Value(1)}), Value(1));
  EXPECT_EQ(call("Upgraded", "GetUpgradeCost", {Value(2)}), Value(1));
  EXPECT_EQ(call("Skill", "GetUpgradeCost", {Value(0)}), Value(1));
}

// Getters belong to the fields present when the class was made. Overriding Damage in a derived
// record is seen through the inherited GetDamage, whereas a field first introduced by the derived
// record, such as OwnField, gets no getter.
TEST_F(SkillBaseTest, OnlyFieldsOfTheClassHaveGetters) {
  derive_skill(w, "Derived", "Skill", {{"Damage", 4}, {"OwnField", 7}});
  EXPECT_EQ(call("Derived", "GetDamage", {}), Value(4));
  EXPECT_FALSE(w.has_method(w.global("Derived"), core::Str::intern("GetOwnField")));
  // The tip readers were there when the class was made, so they have getters too.
  EXPECT_TRUE(w.has_method(w.global("Skill"), core::Str::intern("GetGetTipData")));
  // GetTargetArea is a hook of Skill too, but it has no doubled getter, unlike the tip reader
  // checked above.
  EXPECT_FALSE(w.has_method(w.global("Skill"), core::Str::intern("GetGetTargetArea")));
}

// TEAM_NONE is nobody's enemy, on either side of the comparison, and a team is not its own enemy.
// The C++ function and the script global are both checked on the same pairs, so they cannot drift
// apart for these cases.
TEST_F(SkillBaseTest, IsEnemyNeedsTwoDifferentRealTeams) {
  struct Case {
    int a, b;
    bool enemy;
  };
  const Case cases[] = {{host::TEAM_NONE, host::TEAM_ENEMY, false},
                        {host::TEAM_PLAYER, host::TEAM_PLAYER, false},
                        {host::TEAM_PLAYER, host::TEAM_ENEMY, true},
                        {host::TEAM_ENEMY, host::TEAM_NONE, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(isEnemy(c.a, c.b), c.enemy) << c.a << " " << c.b;
    EXPECT_EQ(w.call(w.global("isEnemy"), {Value(c.a), Value(c.b)}), Value(c.enemy));
  }
}

TEST_F(SkillBaseTest, TipReadersListPointsAndFallBack) {
  // The scene mixes value kinds on purpose: two points, a string and a number. The point lists
  // must leave out CustomPawn and Length.
  derive_skill(w, "Tipped", "Skill",
               {{"TipImage", scene({{"Unit", Point(2, 2)},
                                    {"CustomPawn", "PunchMech"},
                                    {"Target", Point(2, 1)},
                                    {"Length", 4}})}});
  // Argument 0 asks for the keys and 1 for the values. The two lists run in parallel and keep the
  // scene's order, so Unit pairs with (2,2) and Target with (2,1).
  const Value keys = call("Tipped", "GetTipData", {Value(0)});
  const Value values = call("Tipped", "GetTipData", {Value(1)});
  ASSERT_TRUE(keys.is_table() && values.is_table());
  EXPECT_EQ(keys.table()->list(), (std::vector<Value>{"Unit", "Target"}));
  EXPECT_EQ(values.table()->list(), (std::vector<Value>{Point(2, 2), Point(2, 1)}));
  EXPECT_EQ(call("Tipped", "GetTipString", {Value("CustomPawn")}), Value("PunchMech"));
  // A missing string field reads as "" and a missing number as -1, so callers get a value of the
  // expected type and not nil.
  EXPECT_EQ(call("Tipped", "GetTipString", {Value("CustomEnemy")}), Value(""));
  EXPECT_EQ(call("Tipped", "GetTipNum", {Value("Length")}), Value(4));
  EXPECT_EQ(call("Tipped", "GetTipNum", {Value("Rain")}), Value(-1));
  EXPECT_EQ(w.global_table("StandardTips")->get("Melee").table()->get("Target"), Value(Point(2, 1)));
}

// ---- Target area and zone ------------------------------------------------

TEST_F(SkillBaseTest, TargetZoneGroupsByTheRecordsSetting) {
  struct Case {
    int zone;
    std::vector<Point> expected;
  };
  // The origin is (3,3) and the chosen tile (3,1). ZONE_DIR keeps the whole arm through that tile,
  // ZONE_ALL the full area in the order up, right, down, left, and the last two settings just the
  // chosen tile. The comparison is of ordered lists, so the order of directions matters.
  const Case cases[] = {
      {host::ZONE_DIR, {{3, 2}, {3, 1}, {3, 0}}},
      {host::ZONE_ALL, {{3, 2}, {3, 1}, {3, 0}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7},
                        {2, 3}, {1, 3}, {0, 3}}},
      {host::ZONE_NONE, {{3, 1}}},
      {host::ZONE_CUSTOM, {{3, 1}}},
  };
  // The record is derived again under the same name on each pass, so the call that follows sees
  // the new ZoneTargeting.
  for (const Case& c : cases) {
    derive_skill(w, "Zoned", "Skill", {{"ZoneTargeting", c.zone}});
    EXPECT_EQ(points(call("Zoned", "GetTargetZone", {Value(Point(3, 3)), Value(Point(3, 1))})), c.expected)
        << c.zone;
  }
  // From the corner with a path of 1, the tiles above and to the left are off the board and drop
  // out, leaving right and then down.
  derive_skill(w, "Short", "Skill", {{"PathSize", 1}});
  EXPECT_EQ(points(call("Short", "GetTargetArea", {Value(Point(0, 0))})), (std::vector<Point>{{1, 0}, {0, 1}}));
}

// ---- Scoring -------------------------------------------------------------

// The scored skill gives whatever effect the test prepared; ScorePositioning
// is a stand-in that scores the tiles of `positions` (0 elsewhere, -15 off
// the board), so these tests see ScoreList alone.
class SkillScoreTest : public SkillTest {
 protected:
  // One line of a prepared effect. A non-empty `move` makes it a move along that path, and the
  // other three fields are then ignored; otherwise it is damage on `tile`, with `pawn` as the unit
  // to place there.
  struct Entry {
    Point tile;
    int damage = 0;
    const char* pawn = "";
    std::vector<Point> move = {};
  };

  // The acting unit is on TEAM_ENEMY, so the sides are reversed from the player's view: TestMech
  // units are its enemies and TestVek units its allies. The cases below depend on these exact
  // tiles.
  SkillScoreTest() {
    actor = unit("TestVek", {3, 3});
    unit("TestMech", {1, 1});
    unit("TestVek", {5, 5});
    unit("TestVek", {5, 6})->frozen = true;
    unit("TestVek", {6, 6})->frozen = true;
    board().set_targeted({6, 6});
    // The dead unit stays on its tile as a corpse, so the tile is occupied yet must not earn the
    // score for hitting an enemy.
    host::standin::Unit* dead = unit("TestMech", {2, 6});
    dead->dead = true;
    dead->corpse = true;
    unit("TestTemp", {6, 1});
    board().set_building({0, 4});
    board().set_pod({7, 7});

    // ScoreNothing is raised from its default 0 to 1 so that an entry judged to be nothing (1) can
    // be told from an entry that was skipped altogether (0).
    core::TableRef scored = derive_skill(w, "Scored", "Skill", {{"ScoreNothing", 1}});
    // The hook reads `prepared` when it is called, so each later prepare() takes effect without
    // defining the hook again. It ignores both points.
    def_hook(*scored, "GetSkillEffect", [this](core::World&, Table&, Point, Point) { return prepared; });
    w.def("ScorePositioning", [this](core::World&, Point tile, Value) -> double {
      // The bounds test has to come before the lookup: tile (-1,3) would give the key 3 * 8 - 1 =
      // 23, which is the key of (7,2).
      if (tile.x < 0 || tile.y < 0 || tile.x > 7 || tile.y > 7) return -15;
      auto it = positions.find(tile.y * 8 + tile.x);
      return it == positions.end() ? 0 : it->second;
    });
    // Keys are y * 8 + x, so these are the tiles (4,4), (4,5) and (4,6). The values -5 and -6 sit
    // on either side of the limit at which a position score starts to override the entries.
    positions = {{4 * 8 + 4, -100}, {5 * 8 + 4, -5}, {6 * 8 + 4, -6}};
  }

  // Starts from a fresh effect each time, so nothing carries over between cases, and fills the
  // instant list before the queued one.
  void prepare(const std::vector<Entry>& instant, const std::vector<Entry>& queued) {
    prepared = new_effect();
    for (bool q : {false, true})
      for (const Entry& e : q ? queued : instant) {
        if (!e.move.empty()) {
          q ? prepared->AddQueuedMove(e.move) : prepared->AddMove(e.move);
          continue;
        }
        host::SpaceDamage d(e.tile, e.damage);
        d.sPawn = e.pawn;
        q ? prepared->AddQueuedDamage(d) : prepared->AddDamage(d);
      }
  }
  // The first point is the acting unit's own tile (3,3). This goes the full way: the effect hook,
  // the scoring of both lists, then the veto on the instant score.
  double score() { return call("Scored", "GetTargetScore", {Value(Point(3, 3)), Value(Point(3, 2))}).number(); }
  // Calls ScoreList directly on the instant list, so sums below -20 show as they are and are not
  // turned into -100 by GetTargetScore.
  double instant_list_score() {
    Value list = Value(prepared).object()->get(w, core::Str::intern("effect"));
    return call("Scored", "ScoreList", {list, Value(false)}).number();
  }
  static std::vector<Entry> times(int n, Entry e) { return std::vector<Entry>(static_cast<size_t>(n), e); }

  core::Ref<host::SkillEffect> prepared = new_effect();
  std::map<int, double> positions;
};

// Each entry adds one score: 5 for an enemy or a building, -2 for harm to an ally, 1 for nothing.
// A building followed by a dead enemy therefore gives 5 + 1 = 6, in either order.
TEST_F(SkillScoreTest, EntriesScoreByTheFirstRuleThatFits) {
  struct Case {
    const char* name;
    std::vector<Entry> instant, queued;
    double expected;
  };
  const Point mech{1, 1}, ally{5, 5}, frozen{5, 6}, frozen_targeted{6, 6}, dead{2, 6}, temp{6, 1},
      building{0, 4}, pod{7, 7}, empty{4, 0};
  // The veto limit is strict: eleven hits on an ally make 11 * -2 = -22 and end at -100, while ten
  // make exactly -20 and stand. When the queued list has entries its score is the answer and is
  // not added to the instant one: 10 instant and -2 queued give -2.
  const Case cases[] = {
      {"hit on an enemy unit", {{mech, 2}}, {}, 5},
      {"an enemy unit counts without damage", {{mech, 0}}, {}, 5},
      {"no damage on an ally is nothing", {{ally, 0}}, {}, 1},
      {"damage on an ally", {{ally, 1}}, {}, -2},
      {"freeing a frozen ally", {{frozen, 1}}, {}, 5},
      {"a frozen ally on a targeted tile", {{frozen_targeted, 1}}, {}, -2},
      {"building, then a dead enemy", {{building, 1}, {dead, 1}}, {}, 6},
      {"dead enemy, then a building", {{dead, 1}, {building, 1}}, {}, 6},
      {"a temporary enemy unit is nothing", {{temp, 1}}, {}, 1},
      {"DAMAGE_DEATH hits a building", {{building, host::DAMAGE_DEATH}}, {}, 5},
      {"DAMAGE_ZERO does not", {{building, host::DAMAGE_ZERO}}, {}, 1},
      {"an empty tile", {{empty, 3}}, {}, 1},
      {"an instant hit on a pod vetoes", {{mech, 2}, {pod, 1}, {mech, 2}}, {}, -100},
      {"an instant unit placed on a pod vetoes", {{pod, 0, "Wall"}}, {}, -100},
      {"a queued hit on a pod is nothing", {}, {{pod, 1}}, 1},
      {"a harmless instant entry on a pod is nothing", {{pod, 0}}, {}, 1},
      {"the queued list decides", {{mech, 1}, {mech, 1}}, {{ally, 1}}, -2},
      {"an empty queued list leaves the instant score", {{mech, 1}, {mech, 1}}, {}, 10},
      {"instant below -20 vetoes the queued score", times(11, {ally, 1}), {{mech, 1}}, -100},
      {"instant of -20 does not", times(10, {ally, 1}), {}, -20},
      {"off-board entries are skipped", {{{-1, 3}, 2}, {{8, 0}, 2}}, {}, 0},
      {"nothing at all", {}, {}, 0},
  };
  for (const Case& c : cases) {
    prepare(c.instant, c.queued);
    EXPECT_EQ(score(), c.expected) << c.name;
  }
}

// Position scores are summed separately from entry scores. If their sum is below -5 it replaces
// the entry score; otherwise it is dropped, not added.
TEST_F(SkillScoreTest, MovesScoreTheirEndTileApart) {
  struct Case {
    const char* name;
    std::vector<Entry> instant;
    double expected;
  };
  const Point mech{1, 1};
  // With -5 and a hit worth 5 the result is 5, not 0. Two moves worth -5 each sum to -10, which
  // passes the limit and replaces the 5. An off-board end tile counts when the path starts at
  // (3,3), where the acting unit stands, but not when it starts at (2,2).
  const Case cases[] = {
      {"a move onto a pod vetoes the entry score", {{mech, 2}, {{}, 0, "", {{3, 3}, {4, 3}, {4, 4}}}}, -100},
      {"a position score of -5 does not veto", {{{}, 0, "", {{3, 3}, {4, 5}}}, {mech, 2}}, 5},
      {"a position score of -6 does", {{{}, 0, "", {{3, 3}, {4, 6}}}, {mech, 2}}, -6},
      {"two such moves", {{{}, 0, "", {{3, 3}, {-1, 3}}}, {{}, 0, "", {{3, 3}, {-1, 3}}}}, -30},
      {"positions add up", {{{}, 0, "", {{3, 3}, {4, 5}}}, {{}, 0, "", {{3, 3}, {4, 5}}}, {mech, 2}}, -10},
      {"a move off the board from the unit's tile counts", {{{}, 0, "", {{3, 3}, {-1, 3}}}}, -15},
      {"a move off the board from elsewhere is skipped", {{{}, 0, "", {{2, 2}, {-1, 2}}}}, 0},
  };
  for (const Case& c : cases) {
    prepare(c.instant, {});
    EXPECT_EQ(instant_list_score(), c.expected) << c.name;
  }
  // Through GetTargetScore an instant score below -20 becomes -100.
  prepare({{{}, 0, "", {{3, 3}, {-1, 3}}}, {{}, 0, "", {{3, 3}, {-1, 3}}}}, {});
  EXPECT_EQ(score(), -100);
}

// GetTargetScore looks ScoreList up on the record, so a skill can replace the scoring and keep the
// rest.
TEST_F(SkillScoreTest, ScoreListIsAskedOfTheRecord) {
  prepare({{{1, 1}, 2}}, {{{1, 1}, 2}});
  // Script-facing form on the lists of an effect.
  Value fx(prepared);
  Value instant = fx.object()->get(w, core::Str::intern("effect"));
  EXPECT_EQ(call("Scored", "ScoreList", {instant, Value(false)}), Value(5));
  // A value that is not an effect list scores 0 and leaves a log line instead of stopping the
  // script.
  EXPECT_EQ(call("Scored", "ScoreList", {Value(3), Value(false)}), Value(0));
  EXPECT_TRUE(logged("Skill:ScoreList: a list of an effect expected"));

  // Deriving from Scored brings the prepared effect along. Its queued list is not empty, so the 7
  // for the queued call is the answer and not the 3 for the instant one.
  core::TableRef own = derive_skill(w, "OwnScore", "Scored");
  def_hook(*own, "ScoreList", [](core::World&, Table&, Value list, bool queued) {
    EXPECT_TRUE(list.is_object());
    return queued ? 7 : 3;
  });
  EXPECT_EQ(call("OwnScore", "GetTargetScore", {Value(Point(3, 3)), Value(Point(3, 2))}), Value(7));
}

// The base effect is empty, so there is nothing to score. A hook that returns nil instead of an
// effect also ends at 0, but with a log line to tell the two apart.
TEST_F(SkillScoreTest, ASkillWithoutEffectHooksScoresZero) {
  EXPECT_EQ(dump(call("Skill", "GetSkillEffect", {Value(Point(3, 3)), Value(Point(1, 1))})), "");
  EXPECT_EQ(call("Skill", "GetTargetScore", {Value(Point(3, 3)), Value(Point(1, 1))}), Value(0));
  core::TableRef broken = derive_skill(w, "Broken", "Skill");
  def_hook(*broken, "GetSkillEffect", [](core::World&, Table&, Point, Point) { return Value(); });
  EXPECT_EQ(call("Broken", "GetTargetScore", {Value(Point(3, 3)), Value(Point(1, 1))}), Value(0));
  EXPECT_TRUE(logged("GetSkillEffect gave nil"));
}

TEST_F(SkillScoreTest, NoActingUnitScoresZeroWithALogLine) {
  // With an acting unit this hit on TestMech would score 5, so the 0 below can come from nothing
  // but the missing unit.
  prepare({{{1, 1}, 2}}, {});
  actor = nullptr;
  EXPECT_EQ(score(), 0);
  EXPECT_TRUE(logged("Skill:ScoreList: no acting unit"));
}

// ---- Two-click hooks -------------------------------------------------------

TEST_F(SkillBaseTest, TwoClickDefaultsAndTheFinalEffectHelper) {
  EXPECT_EQ(call("Skill", "GetTwoClick", {Value(1)}), Value(false));
  EXPECT_EQ(call("Skill", "GetTwoClickError", {}), Value(""));
  core::TableRef tc = derive_skill(w, "TwoStep", "Skill", {{"TwoClick", true}, {"TwoClickError", "TwoStep_Error"}});
  EXPECT_EQ(call("TwoStep", "GetTwoClick", {}), Value(true));
  EXPECT_EQ(call("TwoStep", "GetTwoClickError", {}), Value("TwoStep_Error"));

  const Value p1(Point(1, 1)), p2(Point(1, 3)), p3(Point(2, 3));
  // The defaults make the second click inert: no exception, the first click's target passed
  // through unchanged, and no second tiles to choose from.
  EXPECT_EQ(call("TwoStep", "IsTwoClickException", {p1, p2}), Value(false));
  EXPECT_EQ(call("TwoStep", "TranslateFirstClick", {p1, p2}), p2);
  EXPECT_TRUE(points(call("TwoStep", "GetSecondTargetArea", {p1, p2})).empty());
  // The script-facing forms take all three clicks in one list, in click order. The default second
  // zone is just the last point.
  Value three(core::make<host::PointList>(std::initializer_list<Point>{Point(1, 1), Point(1, 3), Point(2, 3)}));
  EXPECT_EQ(points(call("TwoStep", "GetSecondTargetZone", {three})), (std::vector<Point>{{2, 3}}));
  EXPECT_EQ(dump(call("TwoStep", "GetFinalEffect_Helper", {three})), "");

  // The helper gave an empty effect before this hook existed. Once it is defined on the same
  // record, the helper unpacks the list into three arguments; one damage entry per point makes a
  // swapped order visible in the dump.
  def_hook(*tc, "GetFinalEffect", [](core::World&, Table&, Point a, Point b, Point c) {
    auto fx = new_effect();
    for (Point p : {a, b, c}) fx->AddDamage(host::SpaceDamage(p, 1));
    return fx;
  });
  EXPECT_EQ(dump(call("TwoStep", "GetFinalEffect_Helper", {three})),
            "damage (1,1) iDamage=1\ndamage (1,3) iDamage=1\ndamage (2,3) iDamage=1\n");
  // A value that is not a list of three points gives an empty effect and a log line, even though
  // the record now has a final-effect hook.
  EXPECT_EQ(dump(call("TwoStep", "GetFinalEffect_Helper", {Value(3)})), "");
  EXPECT_TRUE(logged("GetFinalEffect_Helper: a PointList of three points expected"));
}

TEST_F(SkillBaseTest, EditionAdditionsReachRecordsMadeEarlier) {
  // Punch is made by the weapon base, long before the edition's modules.
  EXPECT_EQ(call("Punch", "GetTwoClick", {}), Value(false));
  EXPECT_TRUE(w.has_method(w.global("Punch"), core::Str::intern("RemoveForwards")));
  // The same holds for units: the field and its getter reach Pawn, a type made afterwards can set
  // it, and TestVek, which does not mention Burns, answers false.
  EXPECT_EQ(call("Pawn", "GetBurns", {}), Value(false));
  pawn_type("Burner", {{"Burns", true}});
  EXPECT_EQ(call("Burner", "GetBurns", {}), Value(true));
  EXPECT_EQ(call("TestVek", "GetBurns", {}), Value(false));
}

// Direction is taken from p1 towards p2, here upwards. Backwards is thus the arm from p2 down
// through p1, (3,4) to (3,7), and forwards is the arm (3,2) to (3,0).
TEST_F(SkillBaseTest, RemoveBackwardsAndForwardsEraseOneArmInPlace) {
  // The area along the four lines from p2 (3,3); p1 (3,5) lies below it.
  auto area = [&] { return Value(skill_default_area(w, record("Skill"), Point(3, 3))); };
  const Value p1(Point(3, 5)), p2(Point(3, 3));
  Value back = area();
  // The call returns nil and edits the list it was handed, so the result is read from `back`
  // itself. Of 14 tiles the four behind go and the rest keep their order.
  EXPECT_TRUE(call("Skill", "RemoveBackwards", {back, p1, p2}).is_nil());
  EXPECT_EQ(points(back), (std::vector<Point>{{3, 2}, {3, 1}, {3, 0}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {2, 3},
                                              {1, 3}, {0, 3}}));
  // A fresh area is needed because the first one has already lost an arm. Three tiles go this
  // time, leaving 11, with p1's own tile (3,5) among them.
  Value fwd = area();
  call("Skill", "RemoveForwards", {fwd, p1, p2});
  EXPECT_EQ(points(fwd), (std::vector<Point>{{4, 3}, {5, 3}, {6, 3}, {7, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7},
                                             {2, 3}, {1, 3}, {0, 3}}));
}

}  // namespace
}  // namespace rules::testing
