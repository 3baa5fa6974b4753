/*
 * Checks the mission framework from single operations up to whole played missions. The first half
 * works on one small battle: a test makes a mission record through CreateMission, overrides fields
 * or operations on that record, calls script methods by name, and then looks at the board, the
 * game, the log or the pending effects. Random choices are pinned by queueing the next draws or by
 * reseeding. The second half loads the modules, starts a campaign, generates an island and lets a
 * runner play missions phase by phase, including a save and load in mid-mission whose continuation
 * must match an uninterrupted run.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/objective.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/script_reader.h"
#include "tests/scripts/mission_fixture.h"

namespace rules::testing {
namespace {

using core::Table;
using core::TableRef;
using core::Value;
using core::World;
using host::Point;

// Bonus ids repeated as plain numbers, since the scripts hold them as globals. They must match the
// script numbering; the subclass test compares BONUS_PACIFIST with 9 directly.
constexpr int kAsset = 1, kKill = 2, kGrid = 3, kMechs = 4, kBlock = 5, kKillFive = 6, kDebris = 7, kSelfDamage = 8,
              kPacifist = 9;

// GoogleTest builds a new object for each test, so each one starts with its own world, battle and
// empty log, and changes to class tables do not leak into the next test.
class MissionBase : public MissionTest {
 public:
  // A mission of the class with exactly the given bonus ids.
  TableRef with_bonus(std::initializer_list<int> bonus, std::string_view cls = "Mission") {
    // CreateMission may choose a bonus by itself, so the list is replaced afterwards. Setting it
    // on the record leaves the class's list alone.
    TableRef m = make(cls);
    TableRef list = core::new_table();
    for (int b : bonus) list->push(Value(b));
    m->set("BonusObjs", Value(list));
    return m;
  }
  // The same facts can give two answers: with at_end false an undecided bonus is still standard,
  // with true it must be complete or failed.
  int status(const TableRef& m, int bonus, bool at_end) {
    return method(m, "GetBonusStatus", {Value(bonus), Value(at_end)}).integer();
  }
  // The events of the one effect the board holds, as dump lines.
  std::vector<std::string> effect_lines() {
    // Reading leaves the effects pending, so collect the lines before play(). If several effects
    // are pending, their events are joined in order, and a test that ends a second mission first
    // has to clear the earlier effect.
    std::vector<std::string> out;
    for (const auto& fx : board().pending_effects())
      for (const auto& e : fx->effect) out.push_back(e.dump());
    return out;
  }
  static bool has(const std::vector<std::string>& lines, std::string_view part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Counts lines, not occurrences: a line holding the text twice adds one.
  static int count(const std::vector<std::string>& lines, std::string_view part) {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
};

// ---- The class ------------------------------------------------------------

TEST_F(MissionBase, TheClassHasGettersForItsFieldsAndTheLaterOperationsStayAsWritten) {
  // Checks how definition order shapes the class. Making the class generates a getter for each
  // field it has by then, so an operation defined earlier gains one too (GetBaseStart), while one
  // defined later does not (GetPlanEnvironment is nil). Moving a definition across that point
  // changes which names scripts can call.
  Table* m = w_.global_table("Mission");
  // The class table itself serves as self here, so the defaults are read without making a mission.
  EXPECT_EQ(method(Value(m), "GetTurnLimit").integer(), 4);
  EXPECT_EQ(method(Value(m), "GetMapTags").to_string(), "generic");
  EXPECT_EQ(method(Value(m), "GetCustomTile").to_string(), "");
  // Operations defined before the class under a field's getter name became getters.
  EXPECT_NE(m->get("GetObjectives").function()->getter_field(), nullptr);
  EXPECT_NE(m->get("GetDiffMod").function()->getter_field(), nullptr);
  // Defined after it: GetMaxEnemy replaced the getter; the later ones got none.
  EXPECT_EQ(m->get("GetMaxEnemy").function()->getter_field(), nullptr);
  EXPECT_TRUE(m->get("GetBaseStart").is_function());
  EXPECT_TRUE(m->get("GetPlanEnvironment").is_nil());
  EXPECT_TRUE(m->get("GetMissionEnd").is_nil());
  EXPECT_TRUE(m->get("GetSpawner").is_function());
  EXPECT_TRUE(m->get("GetLiveEnvironment").is_nil());
  // On easy, MaxEnemy_Easy takes the place of MaxEnemy: 4 gives 4. The value -1 means there is no
  // easy figure, and the result returns to the general 6.
  host_->settings.difficulty = host::DIFF_EASY;
  TableRef easy = make("Mission");
  easy->set("MaxEnemy_Easy", Value(4));
  EXPECT_EQ(method(easy, "GetMaxEnemy").integer(), 4);
  easy->set("MaxEnemy_Easy", Value(-1));
  EXPECT_EQ(method(easy, "GetMaxEnemy").integer(), 6);
}

// Separates the subclasses that keep spawning, with 2 and 3 Vek on alternating turns, from those
// that sit directly on Mission and do not.
TEST_F(MissionBase, TheGenericSubclasses) {
  for (const char* name : {"Mission_Infinite", "Mission_Auto", "Mission_Survive"}) {
    SCOPED_TRACE(name);
    Table* cls = w_.global_table(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->get("InfiniteSpawn").truthy());
    EXPECT_EQ(ints(cls->get("SpawnsPerTurn")), std::vector<int>({2, 3}));
  }
  // rawget looks at the table without its base, so this proves that Mission_Auto has an Initialize
  // of its own.
  EXPECT_TRUE(w_.global_table("Mission_Auto")->rawget(Value("Initialize")).is_function());
  for (const char* name : {"Mission_Battle", "Mission_Test"}) {
    EXPECT_EQ(w_.global_table(name)->base(), w_.global_table("Mission"));
    EXPECT_FALSE(w_.global_table(name)->get("InfiniteSpawn").truthy());
  }
  // Order counts as well as content, since a queued draw picks an entry by position. The asset and
  // kill-all ids are not in this pool.
  EXPECT_EQ(ints(w_.global_table("Mission_Infinite")->get("BonusPool")),
            std::vector<int>({kGrid, kMechs, kBlock, kKillFive, kDebris, kPacifist, kSelfDamage}));
  EXPECT_EQ(w_.global("BONUS_PACIFIST"), Value(9));
}

// A usable name gives a record based on that class. Otherwise the base is Mission, but ID keeps
// the name that was asked for, so later text lookups still use it.
TEST_F(MissionBase, CreateMissionMakesARecordOfTheClassOrFallsBackToTheBase) {
  TableRef m = make("Mission_Survive");
  EXPECT_EQ(m->base(), w_.global_table("Mission_Survive"));
  EXPECT_EQ(m->get("ID").to_string(), "Mission_Survive");
  // rawget makes sure the chosen bonus is stored on the record and not read from the class.
  EXPECT_EQ(ints(m->rawget(Value("BonusObjs"))).size(), 1u);

  // "Environment" does exist as a class, but of hazards. It covers the case where the name
  // resolves and is still no mission class.
  for (const char* missing : {"Mission_Nowhere", "Environment"}) {
    SCOPED_TRACE(missing);
    w_.clear_log();
    TableRef f = make(missing);
    EXPECT_EQ(f->base(), w_.global_table("Mission"));
    EXPECT_EQ(f->get("ID").to_string(), missing);
    EXPECT_TRUE(logged("names no mission class; using Mission"));
  }
}

// The first call runs before Mission_Tutorial exists and must fall back with a log line; the
// second finds the class defined in between.
TEST_F(MissionBase, CreateTutorialMakesTheActiveTutorialWithoutABonus) {
  call("CreateTutorial");
  EXPECT_TRUE(logged("\"Mission_Tutorial\" names no mission class"));
  TableRef tutorial = New(w_, TableRef(w_.global_table("Mission")));
  tutorial->set("UseBonus", Value(false));
  w_.set_global("Mission_Tutorial", Value(tutorial));
  call("CreateTutorial");
  Table* active = w_.global_table("Mission_ActiveTutorial");
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->base(), tutorial.get());
  // Unlike a mission made by CreateMission, the active tutorial does not get the class name as its
  // ID.
  EXPECT_EQ(active->get("ID").to_string(), "");
  EXPECT_TRUE(ints(active->get("BonusObjs")).empty());
}

// ---- Bonus objectives -----------------------------------------------------

TEST_F(MissionBase, TheBonusPrefersTheIslandsListAndTakesItsChoiceFromIt) {
  // With the edition's missions off, the choice must stay within these four ids, even though the
  // class's pool also holds debris, pacifist and self-damage.
  host_->settings.new_missions = false;
  std::set<int> four{kGrid, kMechs, kBlock, kKillFive};
  for (int seed = 1; seed <= 20; ++seed) {
    // A new seed per round varies the draw while keeping a failing round repeatable.
    host_->reseed(static_cast<uint64_t>(seed));
    Value island = list({kGrid, kMechs, kBlock, kKillFive});
    TableRef m = make("Mission_Infinite", island);
    std::vector<int> bonus = ints(m->get("BonusObjs"));
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_TRUE(four.count(bonus[0]));
    // The chosen id is taken out of the caller's list, so four entries leave three and the next
    // mission of the island gets another bonus.
    std::vector<int> left = ints(island);
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(std::count(left.begin(), left.end(), bonus[0]), 0);
    // With the list used up, any unlocked entry of the pool.
    TableRef any = make("Mission_Infinite", list({}));
    EXPECT_TRUE(four.count(ints(any->get("BonusObjs")).at(0)));
  }
  // The edition's bonuses come only with its missions on.
  host_->settings.new_missions = true;
  // The queued zeros settle the coming draws, so the result does not hang on the seed left by the
  // loop.
  host_->queue_int(0);
  host_->queue_int(0);
  EXPECT_EQ(ints(make("Mission_Infinite", list({kDebris}))->get("BonusObjs")), std::vector<int>({kDebris}));
  // The class's list is never changed.
  EXPECT_TRUE(ints(w_.global_table("Mission")->get("BonusObjs")).empty());
}

// Two separate ways to have no bonus: UseBonus false wins even when the island offers kGrid, and
// an empty pool without an island list leaves nothing to choose from.
TEST_F(MissionBase, NoBonusWhenTheClassSaysSo) {
  TableRef cls = New(w_, TableRef(w_.global_table("Mission")));
  cls->set("UseBonus", Value(false));
  w_.set_global("Mission_NoBonus", Value(cls));
  TableRef m = make("Mission_NoBonus", list({kGrid}));
  EXPECT_TRUE(ints(m->get("BonusObjs")).empty());
  // With no bonus there is also no objective line.
  method(m, "BaseObjectives");
  EXPECT_TRUE(game().objectives.empty());
  // The class is changed in place, so the mission made next sees UseBonus true and fails to get a
  // bonus only because of the empty pool.
  cls->set("UseBonus", Value(true));
  cls->set("BonusPool", list({}));
  EXPECT_TRUE(ints(make("Mission_NoBonus")->get("BonusObjs")).empty());
}

// AddAsset does two things, it sets AssetId and appends the asset bonus. RemoveBonus must undo
// both when its draw hits the asset, or BaseStart would still place a building nobody is rewarded
// for.
TEST_F(MissionBase, RemoveBonusMayTakeTheAssetAndItsBuilding) {
  TableRef m = with_bonus({kGrid});
  method(m, "AddAsset", {Value("Str_Bar")});
  EXPECT_EQ(ints(m->get("BonusObjs")), std::vector<int>({kGrid, kAsset}));
  // Position 1 of {kGrid, kAsset} is the asset.
  host_->queue_int(1);
  method(m, "RemoveBonus");
  EXPECT_EQ(ints(m->get("BonusObjs")), std::vector<int>({kGrid}));
  EXPECT_EQ(m->get("AssetId").to_string(), "");
  method(m, "BaseStart");
  EXPECT_TRUE(board().GetBuildings().empty());
  EXPECT_TRUE(m->get("AssetLoc").is_nil());

  TableRef keep = with_bonus({kGrid});
  method(keep, "AddAsset", {Value("Str_Bar")});
  // Position 0 is the grid bonus, so the asset and its building survive.
  host_->queue_int(0);
  method(keep, "RemoveBonus");
  EXPECT_EQ(keep->get("AssetId").to_string(), "Str_Bar");
  method(keep, "BaseStart");
  ASSERT_TRUE(keep->get("AssetLoc").is_point());
  EXPECT_TRUE(board().IsBuilding(keep->get("AssetLoc").point()));

  // A class with an empty pool keeps everything.
  TableRef none = with_bonus({kGrid});
  // An empty pool makes RemoveBonus return without removing anything, so a class can protect its
  // given bonuses.
  none->set("BonusPool", list({}));
  method(none, "RemoveBonus");
  EXPECT_EQ(ints(none->get("BonusObjs")), std::vector<int>({kGrid}));
}

// One battle situation and the two statuses expected from it. The setup gets the fixture and the
// mission record, because some bonuses read the board or the game and others read fields of the
// mission.
struct StatusCase {
  const char* what;
  int difficulty;
  int bonus;
  std::function<void(MissionBase&, Table&)> setup;
  int during;
  int at_end;
};

// Bonuses that cannot be recovered fail at once: three grid damage is failed during the battle and
// after it. Those still open stay standard until the end, such as two blocked spawns, which only
// then count as failed. Reaching a target, like the third block, completes the bonus immediately.
TEST_F(MissionBase, BonusStatusesDuringTheBattleAndAtItsEnd) {
  const int S = host::OBJ_STANDARD, C = host::OBJ_COMPLETE, F = host::OBJ_FAILED;
  // Grid damage is PowerStart minus the current power: damage(3) leaves 4 of 7. Two points are
  // still within the bonus, three are not.
  auto damage = [](int n) {
    return [n](MissionBase& t, Table& m) {
      m.set("PowerStart", Value(7));
      t.game().power->SetValue(7 - n);
    };
  };
  // The same kill count serves two bonuses with opposite aims. On easy, 5 kills complete kill-five
  // but fail pacifist; on hard kill-five needs 7, and on unfair pacifist still holds at 6.
  auto kills = [](int n) { return [n](MissionBase&, Table& m) { m.set("KilledVek", Value(n)); }; };
  auto blocked = [](int n) { return [n](MissionBase&, Table& m) { m.set("BlockedSpawns", Value(n)); }; };
  auto nothing = [](MissionBase&, Table&) {};
  const StatusCase cases[] = {
      {"grid 2", host::DIFF_NORMAL, kGrid, damage(2), S, C},
      {"grid 3", host::DIFF_NORMAL, kGrid, damage(3), F, F},
      {"kill five, easy, 4", host::DIFF_EASY, kKillFive, kills(4), S, F},
      {"kill five, easy, 5", host::DIFF_EASY, kKillFive, kills(5), C, C},
      {"kill five, hard, 6", host::DIFF_HARD, kKillFive, kills(6), S, F},
      {"kill five, hard, 7", host::DIFF_HARD, kKillFive, kills(7), C, C},
      {"pacifist, unfair, 6", host::DIFF_UNFAIR, kPacifist, kills(6), S, C},
      {"pacifist, unfair, 7", host::DIFF_UNFAIR, kPacifist, kills(7), F, F},
      {"pacifist, easy, 4", host::DIFF_EASY, kPacifist, kills(4), S, C},
      {"pacifist, easy, 5", host::DIFF_EASY, kPacifist, kills(5), F, F},
      {"pacifist, normal, 6", host::DIFF_NORMAL, kPacifist, kills(6), F, F},
      {"block 2", host::DIFF_NORMAL, kBlock, blocked(2), S, F},
      {"block 3", host::DIFF_NORMAL, kBlock, blocked(3), C, C},
      {"kill all, none left", host::DIFF_NORMAL, kKill, nothing, C, C},
      {"kill all, one left", host::DIFF_NORMAL, kKill,
       [](MissionBase& t, Table&) { t.battle().add("Scorpion1", {4, 4}); }, S, F},
      {"mechs 3", host::DIFF_NORMAL, kMechs, [](MissionBase& t, Table&) { t.board().flow().mech_damage = 3; }, S, C},
      {"mechs 4", host::DIFF_NORMAL, kMechs, [](MissionBase& t, Table&) { t.board().flow().mech_damage = 4; }, F, F},
      {"infected", host::DIFF_NORMAL, kSelfDamage,
       [](MissionBase& t, Table&) { t.battle().add_mech("PunchMech", {1, 1})->infected = true; }, S, F},
      {"cured", host::DIFF_NORMAL, kSelfDamage, nothing, C, C},
      {"debris, both gone", host::DIFF_NORMAL, kDebris, [](MissionBase&, Table& m) { m.set("DebrisId", list({40, 41})); },
       C, C},
      {"debris, one left", host::DIFF_NORMAL, kDebris,
       [](MissionBase& t, Table& m) { m.set("DebrisId", list({t.battle().add("BonusDebris", {2, 2})->id, 41})); }, S, F},
      {"asset standing", host::DIFF_NORMAL, kAsset,
       [](MissionBase& t, Table& m) {
         t.board().set_building({3, 3});
         m.set("AssetLoc", Value(Point(3, 3)));
       },
       S, C},
      {"asset damaged", host::DIFF_NORMAL, kAsset,
       [](MissionBase& t, Table& m) {
         // The building is set up with 2 and hit for 1. Any damage fails the asset bonus at once;
         // the building need not be destroyed.
         t.board().set_building({3, 3}, 2);
         m.set("AssetLoc", Value(Point(3, 3)));
         t.board().DamageSpace(t.w_, host::SpaceDamage(Point(3, 3), 1));
       },
       F, F},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Units, mech damage and power live in the battle, so each row needs a new one before its
    // setup runs. Otherwise the Scorpion of the kill-all row would count in later rows.
    new_battle();
    host_->settings.difficulty = c.difficulty;
    TableRef m = with_bonus({c.bonus});
    c.setup(*this, *m);
    EXPECT_EQ(status(m, c.bonus, false), c.during);
    EXPECT_EQ(status(m, c.bonus, true), c.at_end);
  }
  // An id that no bonus has gives nil, not one of the three statuses.
  EXPECT_TRUE(method(with_bonus({}), "GetBonusStatus", {Value(42), Value(true)}).is_nil());
}

struct LineCase {
  int bonus;
  const char* id;
  const char* p1;
  const char* p2;
  bool params;
};

// The lines come in the order of BonusObjs, so the wanted table must list its rows in the order of
// the ids given here.
TEST_F(MissionBase, ObjectiveLinesNameTheirTextIdsAndParameters) {
  TableRef m = with_bonus({kKill, kGrid, kMechs, kDebris, kPacifist, kSelfDamage, kBlock, kKillFive, kAsset});
  m->set("AssetId", Value("Str_Power"));
  m->set("PowerStart", Value(7));
  // Power 5 against a start of 7 is what puts "2" into the grid line. The two kills appear as the
  // second parameter of both kill lines, after the goal 7 and the limit 5.
  game().power->SetValue(5);
  m->set("KilledVek", Value(2));
  m->set("BlockedSpawns", Value(1));
  board().flow().mech_damage = 1;
  method(m, "BaseObjectives");
  const LineCase want[] = {
      {kKill, "Bonus_Kill", "", "", false},
      {kGrid, "Bonus_Grid", "2", "", true},
      {kMechs, "Bonus_Mechs", "1", "", true},
      {kDebris, "Bonus_Debris", "0", "", true},
      {kPacifist, "Bonus_Pacifist", "5", "2", true},
      {kSelfDamage, "Bonus_SelfDamage", "0", "", true},
      {kBlock, "Bonus_Block", "1", "", true},
      {kKillFive, "Bonus_Kill_Five", "7", "2", true},
      {kAsset, "Bonus_Asset", "Str_Power_Name", "", true},
  };
  // Must stop here on a mismatch, as the loop indexes both lists with the same counter.
  ASSERT_EQ(game().objectives.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(want[i].id);
    const host::ObjectiveLine& l = game().objectives[i];
    EXPECT_EQ(l.id, want[i].id);
    EXPECT_EQ(l.param1, want[i].p1);
    EXPECT_EQ(l.param2, want[i].p2);
    EXPECT_EQ(l.has_params, want[i].params);
  }
  // The asset id was given last, so its line is at the back. It alone has a reward category, taken
  // from Str_Power; the grid line checked below carries -1.
  const host::ObjectiveLine& asset = game().objectives.back();
  EXPECT_EQ(asset.category, host::REWARD_POWER);
  EXPECT_EQ(asset.value, 1);
  EXPECT_EQ(game().objectives[1].category, -1);

  // With the large font the text id gains the ending "_Large".
  host_->settings.large_font = true;
  game().objectives.clear();
  method(with_bonus({kBlock}), "BaseObjectives");
  EXPECT_EQ(game().objectives.at(0).id, "Bonus_Block_Large");
}

// At the end each bonus becomes an Objective with the reputation earned and the potential. Three
// kills miss the goal of 7, which gives 0 of 1.
TEST_F(MissionBase, BonusObjectivesAtTheEndAndTheRewardCounts) {
  TableRef m = with_bonus({kKillFive, kAsset});
  m->set("AssetId", Value("Str_Robotics"));
  m->set("KilledVek", Value(3));
  Value bonus = method(m, "GetBonusCompleted");
  ASSERT_EQ(bonus.table()->length(), 2);
  auto* kill = bonus.table()->get(1).as<host::Objective>();
  auto* asset = bonus.table()->get(2).as<host::Objective>();
  ASSERT_TRUE(kill && asset);
  EXPECT_EQ(kill->text, "Bonus_Simple_Kill_Five");
  EXPECT_EQ(kill->param1, "7");
  EXPECT_EQ(kill->rep, 0);  // failed at the end
  EXPECT_EQ(kill->potential, 1);
  EXPECT_EQ(asset->text, "Bonus_Simple_Asset");
  EXPECT_EQ(asset->param1, "Str_Robotics_Name");
  // No BaseStart has run, so AssetLoc is unset, and the asset still counts as kept.
  EXPECT_EQ(asset->rep, 1);
  EXPECT_EQ(asset->category, host::REWARD_TECH);

  // The main objective is worth 2 and each bonus 1, so the total is 4, for -1 as for no argument.
  // By category, technology has the asset's 1 and reputation the other 3.
  m->set("Objectives", Value(core::make<host::Objective>("Mission_Main", 2)));
  EXPECT_EQ(method(m, "GetRewardCount", {Value(-1)}).integer(), 4);
  EXPECT_EQ(method(m, "GetRewardCount").integer(), 4);
  EXPECT_EQ(method(m, "GetRewardCount", {Value(host::REWARD_TECH)}).integer(), 1);
  EXPECT_EQ(method(m, "GetRewardCount", {Value(host::REWARD_REP)}).integer(), 3);
  EXPECT_EQ(method(m, "GetRewardCount", {Value(-1), Value(true)}).integer(), 2);
  Value power = call("PowerObjective", {Value("Mission_Power"), Value(1)});
  EXPECT_EQ(power.as<host::Objective>()->category, host::REWARD_POWER);
  EXPECT_EQ(power.as<host::Objective>()->potential, 1);
}

// The single flag covers missions whose GetCompletedObjectives returns one Objective instead of a
// list; both forms must be accepted.
struct CompletedCase {
  const char* what;
  std::vector<std::pair<int, int>> objectives;  // rep, potential
  bool single;
  const char* status;
};

// Earned reputation is weighed against potential: 1 of 2 is partial, 0 of 2 a failure. An empty
// list has nothing to miss and counts as a success.
TEST_F(MissionBase, TheCompletedStatusWeighsOnlyThePrimaryObjectives) {
  const CompletedCase cases[] = {
      {"one of two", {{1, 2}}, false, "Partial"},
      {"none of two", {{0, 2}}, false, "Failure"},
      {"no objective", {}, false, "Success"},
      {"all", {{1, 1}, {2, 2}}, false, "Success"},
      {"a single objective", {{0, 1}}, true, "Failure"},
  };
  for (const CompletedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TableRef m = with_bonus({kKill});
    // A living Scorpion fails the kill-all bonus in each row, yet the rows with all primary
    // objectives met must still read "Success".
    battle().add("Scorpion1", {1, 1});  // the bonus fails: no part in the status
    TableRef objs = core::new_table();
    for (auto [rep, potential] : c.objectives) objs->push(Value(core::make<host::Objective>("Obj", rep, potential)));
    Value done = c.single ? objs->get(1) : Value(objs);
    // An operation set on the record hides the one of the class for this mission alone. The result
    // is captured by value, so the lambda holds its own reference to it.
    m->set("GetCompletedObjectives", Value(core::fn([done](World&, Table&) { return done; })));
    EXPECT_EQ(method(m, "GetCompletedStatus").to_string(), c.status);
    // The combined list holds the primary objectives followed or joined by the one bonus, hence
    // the extra 1.
    EXPECT_EQ(method(m, "BaseCompletedObjectives").table()->length(), static_cast<int>(c.objectives.size()) + 1);
  }
}

// The asset is skipped and the first other bonus answers: kBlock here, although kGrid comes later
// in the list. An asset alone gives nil.
TEST_F(MissionBase, TheBonusInfoOfTheFirstBonusThatIsNoAsset) {
  EXPECT_TRUE(method(with_bonus({kAsset}), "GetBonusInfo", {Value(false)}).is_nil());
  TableRef m = with_bonus({kAsset, kBlock, kGrid});
  Value before = method(m, "GetBonusInfo", {Value(false)});
  EXPECT_EQ(before.table()->get("text_id").to_string(), "Mission_Block_Briefing");
  // Before the mission there is no verdict, so success is missing. Afterwards it is present or
  // falsy, and with nothing blocked the failure text is chosen.
  EXPECT_TRUE(before.table()->get("success").is_nil());
  Value after = method(m, "GetBonusInfo", {Value(true)});
  EXPECT_EQ(after.table()->get("text_id").to_string(), "Mission_Block_Failure");
  EXPECT_FALSE(after.table()->get("success").truthy());
  // The text ids do not follow the bonus names everywhere: kill-five uses the KillAll texts.
  EXPECT_EQ(method(with_bonus({kKillFive}), "GetBonusInfo", {Value(false)}).table()->get("text_id").to_string(),
            "Mission_KillAll_Briefing");
}

// Dialog lines exist for all three candidates, so the answer "CEO:f" shows a choice and not a mere
// lack of alternatives.
TEST_F(MissionBase, TheClosingOfAFullSuccessWithAFailedBonusOffersOnlyTheBonusLine) {
  fixture_voice();
  lines = {{"Mission_Generic_Success", "g"}, {"Mission_GridHealth_Failure", "f"}, {"Mission_Test_Success", "m"}};
  TableRef m = with_bonus({kGrid});
  m->set("ID", Value("Mission_Test"));
  m->set("PowerStart", Value(7));
  game().power->SetValue(4);  // 3 damage: the bonus fails, no extreme damage
  // One earned of one possible makes the primary part a full success, which leaves the failed grid
  // bonus as the only thing to remark on.
  m->set("GetCompletedObjectives",
         Value(core::fn([](World&, Table&) { return Value(core::make<host::Objective>("Obj", 1)); })));
  EXPECT_EQ(method(m, "GetCeoClosing", {Value("CEO")}).to_string(), "CEO:f");
  // The hook records each event it is asked for, so this also proves that the generic and the
  // mission's own line were not even looked up.
  EXPECT_EQ(asked, std::vector<std::string>({"Mission_GridHealth_Failure"}));
}

// With a potential of 2 and no dialog lines defined, the mission's own and the boss event are
// tried, then a built-in message is returned. The bonus line is left out.
TEST_F(MissionBase, TheClosingOfAMissionWorthTwoOffersOnlyItsOwnLines) {
  fixture_voice();
  TableRef m = with_bonus({kGrid});
  m->set("ID", Value("Mission_Test"));
  m->set("BossMission", Value(true));
  m->set("Objectives", Value(core::make<host::Objective>("Obj", 2)));
  // rfind with start 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(method(m, "GetCeoClosing", {Value("CEO")}).to_string().rfind("This is a CEO mission closing message.", 0), 0u);
  // A multiset compares which events were asked and how often, without demanding an order between
  // them.
  std::multiset<std::string> got(asked.begin(), asked.end());
  EXPECT_EQ(got, (std::multiset<std::string>{"Mission_Test_Success", "Mission_BossGeneric_Success"}));

  asked.clear();
  lines = {{"Mission_ExtremeDamage", "x"}};
  m->set("PowerStart", Value(7));
  // Power 3 of 7 means 4 damage, which switches the closing to the extreme-damage line. The 3
  // damage of the previous test is still below that.
  game().power->SetValue(3);
  EXPECT_EQ(method(m, "GetCeoClosing", {Value("CEO")}).to_string(), "CEO:x");
}

// A line written for the mission itself is preferred. When it is missing, the generic and bonus
// events are tried in a drawn order until one has text.
TEST_F(MissionBase, TheBriefingFallsBackToGenericAndBonusLines) {
  fixture_voice();
  TableRef m = with_bonus({kBlock});
  m->set("ID", Value("Mission_Test"));
  lines = {{"Mission_Test_Briefing", "own"}};
  EXPECT_EQ(method(m, "GetCeoBriefing", {Value("CEO")}).to_string(), "CEO:own");
  lines = {{"Mission_Block_Briefing", "block"}};
  host_->queue_int(0);  // the generic line first: none
  EXPECT_EQ(method(m, "GetCeoBriefing", {Value("CEO")}).to_string(), "CEO:block");
  asked.clear();
  lines.clear();
  // A boss mission with BossGeneric asks the boss event in place of the ordinary generic one. As
  // no event has a line, the search runs through all its candidates and ends in the built-in
  // message.
  m->set("BossMission", Value(true));
  m->set("BossGeneric", Value(true));
  EXPECT_EQ(method(m, "GetCeoBriefing", {Value("CEO")}).to_string().rfind("This is a CEO mission briefing message.", 0), 0u);
  std::multiset<std::string> got(asked.begin(), asked.end());
  EXPECT_EQ(got, (std::multiset<std::string>{"Mission_Test_Briefing", "Mission_BossGeneric_Briefing",
                                             "Mission_Block_Briefing", "Mission_Block_Briefing"}));
}

// No voice fixture is installed here, so both global hooks are absent. A missing hook is logged,
// the closing still gets a text, and the calls return normally.
TEST_F(MissionBase, MissingDialogAndVoiceHooksLogAndGoOn) {
  TableRef m = with_bonus({kGrid});
  EXPECT_FALSE(method(m, "GetCeoClosing", {Value("CEO")}).to_string().empty());
  EXPECT_TRUE(logged("GetPilotDialog does not exist"));
  method(m, "BaseStart");
  method(m, "TriggerMissionEvent", {Value("Start")});
  EXPECT_TRUE(logged("PrepareVoiceEvent does not exist"));
}

// ---- Lifecycle ------------------------------------------------------------

TEST_F(MissionBase, BaseStartRunsItsStepsInOrder) {
  // Each stage is replaced by a recorder, so only the order is tested, not what the real stages
  // do.
  fixture_spawner();
  std::vector<std::string> order;
  TableRef env = New(w_, TableRef(w_.global_table("Env_Null")));
  env->set("Start", Value(core::fn([&order](World&, Table&) { order.push_back("hazard"); })));
  w_.set_global("Env_Order", Value(env));
  // Both ids are needed: debris so that AddDebris is called, the asset so that a building is
  // placed before StartMission.
  TableRef m = with_bonus({kDebris, kAsset});
  m->set("AssetId", Value("Str_Tower"));
  m->set("Environment", Value("Env_Order"));
  // Records whether the asset's tile is already known. Mission code may rely on AssetLoc in
  // StartMission, so placing the building later would break it.
  m->set("StartMission", Value(core::fn([&order](World&, Table& self) {
    order.push_back(self.get("AssetLoc").is_point() ? "mission after asset" : "mission");
  })));
  m->set("SetupDiffMod", Value(core::fn([&order](World&, Table&) { order.push_back("diffmod"); })));
  m->set("AddDebris", Value(core::fn([&order](World&, Table&) { order.push_back("debris"); })));
  // A leftover entry from an earlier start, which BaseStart must clear so that voice events can be
  // heard again.
  m->set("VoiceEvents", list({Value("old")}));
  method(m, "BaseStart");
  EXPECT_EQ(order, std::vector<std::string>({"hazard", "mission after asset", "diffmod", "debris"}));
  EXPECT_EQ(m->get("LiveEnvironment").table()->base(), env.get());
  EXPECT_TRUE(ints(m->get("VoiceEvents")).empty());
  // The spawner is used last in effect: five units wait to emerge, and the first has the first
  // name in the fixture's list.
  EXPECT_EQ(board().flow().pending.size(), 5u);  // Mission's SpawnStart
  EXPECT_EQ(board().flow().pending[0].unit->type, "Scorpion1");
}

// DebrisId holds the ids of the placed units. Both coordinates must lie from 1 to 6, which keeps
// the eggs off the outer ring of the 8 by 8 board.
TEST_F(MissionBase, TheDebrisBonusPlacesTwoEggs) {
  TableRef m = with_bonus({kDebris});
  method(m, "BaseStart");
  std::vector<int> ids = ints(m->get("DebrisId"));
  ASSERT_EQ(ids.size(), 2u);
  for (int id : ids) {
    host::Unit* egg = board().GetPawn(id);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->GetType(), "BonusDebris");
    Point p = egg->GetSpace();
    EXPECT_TRUE(p.x >= 1 && p.x <= 6 && p.y >= 1 && p.y <= 6);
  }
  EXPECT_EQ(method(m, "GetDebrisDestroyed").integer(), 0);
  // Destruction is found by looking up the stored ids, so killing one egg raises the count from 0
  // to 1.
  board().DamageSpace(w_, host::SpaceDamage(board().GetPawn(ids[0])->GetSpace(), host::DAMAGE_DEATH));
  EXPECT_EQ(method(m, "GetDebrisDestroyed").integer(), 1);
}

// The event is sent to the voice hook as mission ID plus name, "Mission_Survive_Shoot", and
// remembered in VoiceEvents. A repeat is silent until BaseStart empties that list.
TEST_F(MissionBase, TriggerMissionEventSpeaksOncePerNameAndStart) {
  fixture_voice();
  TableRef m = make("Mission_Survive");
  method(m, "BaseStart");
  method(m, "TriggerMissionEvent", {Value("Shoot")});
  method(m, "TriggerMissionEvent", {Value("Shoot")});
  EXPECT_EQ(voices, std::vector<std::string>({"Mission_Survive_Shoot"}));
  method(m, "BaseStart");
  method(m, "TriggerMissionEvent", {Value("Shoot")});
  EXPECT_EQ(voices.size(), 2u);
  // The memory must be kept on the record. Written into the class's list, it would silence the
  // event for other missions as well.
  EXPECT_TRUE(ints(w_.global_table("Mission")->get("VoiceEvents")).empty());
}

// Covers both sides of the limit: five buildings give three shields, two buildings give two.
TEST_F(MissionBase, TheEasyModifierShieldsAtMostThreeBuildings) {
  for (int buildings : {5, 2}) {
    SCOPED_TRACE(buildings);
    new_battle();
    for (int i = 0; i < buildings; ++i) board().set_building({i, 0});
    TableRef m = with_bonus({});
    m->set("DiffMod", Value(host::DIFF_MOD_EASY));
    method(m, "SetupDiffMod");
    int shielded = 0;
    for (uint8_t s : board().flow().shielded) shielded += s;
    EXPECT_EQ(shielded, std::min(buildings, 3));
  }
}

// The Alpha is found by adding "2" to the family name. The fixture defines Jelly_Health1 but no
// second form, so that family has to be rejected and another drawn.
TEST_F(MissionBase, TheHardModifierAddsAnAlphaOfAFamilyThatHasOne) {
  fixture_spawner();
  fixture_game({"Jelly_Health", "Scorpion"});
  TableRef m = with_bonus({});
  m->set("DiffMod", Value(host::DIFF_MOD_HARD));
  host_->queue_int(0);  // Jelly_Health: no Alpha form, drawn again
  host_->queue_int(1);
  method(m, "SetupDiffMod");
  EXPECT_EQ(board().GetPawns(host::TEAM_ENEMY).size(), 1u);
  EXPECT_EQ(board().unit(board().GetPawns(host::TEAM_ENEMY)[0])->type, "Scorpion2");
  // The extra unit is reported to the spawner through ModifyCount, so it counts as one of its
  // family.
  EXPECT_EQ(m->get("Spawner").table()->get("pawn_counts").table()->get("Scorpion"), Value(1));

  // A list without an Alpha form would be drawn from forever: it is not.
  fixture_game({"Jelly_Health", "Jelly_Health"});
  TableRef n = with_bonus({});
  n->set("DiffMod", Value(host::DIFF_MOD_HARD));
  // Comparing the number of draws shows that the list is checked before any draw is made.
  uint64_t draws = host_->draws();
  method(n, "SetupDiffMod");
  EXPECT_EQ(host_->draws(), draws);
  EXPECT_TRUE(logged("no family with an Alpha form"));
  // Still the one Scorpion2 from the first half, as both missions share this battle.
  EXPECT_EQ(board().GetPawns(host::TEAM_ENEMY).size(), 1u);
}

// PowerStart is the reference for later grid damage, so it must be read at deployment, here 6.
// Infection is added only when the self-damage bonus is present.
TEST_F(MissionBase, DeploymentRecordsThePowerAndInfectsTheMechsForTheSelfDamageBonus) {
  host::standin::Unit* mech = battle().add_mech("PunchMech", {1, 1});
  game().power->SetValue(6);
  TableRef plain = with_bonus({kGrid});
  method(plain, "BaseDeployment");
  EXPECT_EQ(plain->get("PowerStart"), Value(6));
  EXPECT_FALSE(mech->infected);
  TableRef m = with_bonus({kSelfDamage});
  method(m, "BaseDeployment");
  EXPECT_TRUE(mech->infected);
  EXPECT_EQ(board().GetInfectedCount(), 1);
}

TEST_F(MissionBase, TheBlockReminderComesOnTheSecondPlayerTurnWhenNothingWasBlocked) {
  fixture_voice();
  TableRef m = with_bonus({kBlock});
  std::vector<int> next;
  // NextTurn is the mission's own hook. It must run on each call, for both teams, whether or not a
  // reminder is given.
  m->set("NextTurn", Value(core::fn([&next](World& w, Table&) { next.push_back(w.game()->GetTurnCount()); })));
  // Three steps: player turn 1 is too early, enemy turn 2 is the wrong team, and player turn 2
  // triggers the reminder. The first entry is written out as a pair so that the type of the list
  // can be deduced.
  for (auto [turn, team] : {std::pair{1, host::TEAM_PLAYER}, {2, host::TEAM_ENEMY}, {2, host::TEAM_PLAYER}}) {
    game().turn = turn;
    game().team_turn = team;
    method(m, "BaseNextTurn");
  }
  EXPECT_EQ(voices, std::vector<std::string>({"Mission_Block_Reminder"}));
  EXPECT_EQ(next, std::vector<int>({1, 2, 2}));
  m->set("BlockedSpawns", Value(1));
  method(m, "BaseNextTurn");
  EXPECT_EQ(voices.size(), 1u);
}

// Kills are added up because kill-five is present, while the blocked spawn is dropped because no
// block bonus asks for it. A missing hazard is replaced by Env_Null.
TEST_F(MissionBase, BaseUpdateMarksTheHazardAndCountsOnlyForItsBonuses) {
  TableRef m = with_bonus({kKillFive, kAsset});
  m->set("AssetId", Value("Str_Bar"));
  m->set("AssetLoc", Value(Point(2, 2)));
  board().set_building({2, 2});
  game().count_event(host::EVENT_ENEMY_KILLED, 2);
  game().count_event(host::EVENT_SPAWNBLOCKED, 1);
  method(m, "BaseUpdate");
  EXPECT_EQ(m->get("LiveEnvironment").table()->base(), w_.global_table("Env_Null"));
  EXPECT_EQ(m->get("KilledVek"), Value(2));
  EXPECT_EQ(m->get("BlockedSpawns"), Value(0));
  EXPECT_EQ(board().flow().marks.at({2, 2}).tooltip, "Str_Bar");
  // The tooltip shown for the marked tile is looked up under the asset id: entry 1 is the name,
  // entry 2 the tip.
  Table* row = w_.global_table("TILE_TOOLTIPS")->get("Str_Bar").table();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->get(1).to_string(), "Str_Bar_Name");
  EXPECT_EQ(row->get(2).to_string(), "Asset_Tile_Tip_Present");
  // One point of damage changes the tip from present to past at the next update, since BaseUpdate
  // rewrites the row each time.
  board().DamageSpace(w_, host::SpaceDamage(Point(2, 2), 1));
  method(m, "BaseUpdate");
  EXPECT_EQ(w_.global_table("TILE_TOOLTIPS")->get("Str_Bar").table()->get(2).to_string(), "Asset_Tile_Tip_Past");
  EXPECT_EQ(m->get("KilledVek"), Value(4));  // the host's counts were not cleared here
}

// The mission's operations pass the call on to LiveEnvironment and answer false while there is
// none.
TEST_F(MissionBase, HazardCallsGoToTheLiveHazardButNotOnTheLastTurn) {
  TableRef env = New(w_, TableRef(w_.global_table("Env_Null")));
  int plans = 0;
  env->set("Plan", Value(core::fn([&plans](World&, Table&) {
    ++plans;
    return true;
  })));
  env->set("IsEffect", Value(core::fn([](World&, Table&) { return true; })));
  env->set("ApplyEffect", Value(core::fn([](World&, Table&) { return true; })));
  TableRef m = with_bonus({});
  EXPECT_FALSE(method(m, "PlanEnvironment").truthy());  // no hazard yet
  EXPECT_FALSE(method(m, "IsEnvironmentEffect").truthy());
  m->set("LiveEnvironment", Value(New(w_, env)));
  // The turn limit is 4. On turn 3 the hazard may still plan for the next turn; on turn 4 nothing
  // would follow, so Plan is not even called and the counter stays at 1. The effect queries are
  // passed on regardless.
  game().turn = 3;
  EXPECT_TRUE(method(m, "PlanEnvironment").truthy());
  game().turn = 4;
  EXPECT_FALSE(method(m, "PlanEnvironment").truthy());
  EXPECT_EQ(plans, 1);
  EXPECT_TRUE(method(m, "IsEnvironmentEffect").truthy());
  EXPECT_TRUE(method(m, "ApplyEnvironmentEffect").truthy());
}

// An empty map list gives nil. MapTags may be a plain string, returned as it is, or a list from
// which one entry is drawn.
TEST_F(MissionBase, SmallWrappers) {
  TableRef m = with_bonus({});
  EXPECT_TRUE(method(m, "GetMap").is_nil());
  m->set("MapList", list({Value("a"), Value("b")}));
  host_->queue_int(1);
  EXPECT_EQ(method(m, "GetMap").to_string(), "b");
  EXPECT_EQ(method(m, "GetMapTag").to_string(), "generic");
  m->set("MapTags", list({Value("x"), Value("y")}));
  host_->queue_int(0);
  EXPECT_EQ(method(m, "GetMapTag").to_string(), "x");
  EXPECT_FALSE(method(m, "IsNextPhase").truthy());
  m->set("NextPhase", Value("Mission_Two"));
  EXPECT_TRUE(method(m, "IsNextPhase").truthy());
  EXPECT_TRUE(method(m, "IsCracksAllowed").truthy());
  m->set("BlockCracks", Value(true));
  EXPECT_FALSE(method(m, "IsCracksAllowed").truthy());
  EXPECT_FALSE(method(m, "IsEndBlocked").truthy());
  m->set("DiffMod", Value(host::DIFF_MOD_HARD));
  EXPECT_EQ(method(m, "GetDiffMod"), Value(host::DIFF_MOD_HARD));
  // Power has grown from 3 to 7. The damage is held at 0 and does not become -4.
  m->set("PowerStart", Value(3));
  game().power->SetValue(7);
  EXPECT_EQ(method(m, "GetDamage"), Value(0));
  // With a limit of 4, turn 3 already counts as final: this is the last turn whose spawns could
  // still matter, and the spawn count test relies on the same turn.
  game().turn = 3;
  EXPECT_TRUE(method(m, "IsFinalTurn").truthy());
}

// MissionEnd only queues an effect, whose events are inspected as text first and then played.
// Without enemies nobody evacuates and the closing pause has its full 4 seconds.
TEST_F(MissionBase, TheEndWithNoEnemyAndNoDamage) {
  TableRef m = with_bonus({});
  m->set("PowerStart", Value(7));
  method(m, "MissionEnd");
  std::vector<std::string> l = effect_lines();
  EXPECT_TRUE(has(l, "MissionEnd_Dead"));
  EXPECT_TRUE(has(l, "Closing_Perfect"));
  EXPECT_EQ(count(l, "bEvacuate"), 0);
  EXPECT_EQ(l.back(), "delay seconds=4");
  play();
  EXPECT_EQ(board().flow().pop_events, std::vector<std::string>({"Closing_Perfect"}));
}

TEST_F(MissionBase, TheEndWithVekAndHeavyDamage) {
  TableRef m = with_bonus({});
  m->set("PowerStart", Value(7));
  // Power 3 of 7 is 4 damage, enough for the bad closing.
  game().power->SetValue(3);
  battle().add("Scorpion1", {5, 1});
  battle().add("Scorpion1", {2, 6});
  method(m, "MissionEnd");
  std::vector<std::string> l = effect_lines();
  EXPECT_TRUE(has(l, "MissionEnd_Retreat"));
  EXPECT_TRUE(has(l, "Closing_Bad"));
  EXPECT_EQ(count(l, "bEvacuate"), 2);
  // Swept column by column.
  EXPECT_NE(l[2].find("(2,6)"), std::string::npos);
  // Two retreats shorten the pause from 4 to 3 seconds, half a second each.
  EXPECT_EQ(l.back(), "delay seconds=3");
  play();
  EXPECT_EQ(board().GetEnemyCount(), 0);

  // Damage is now 4 - 3 = 1, between the perfect and the bad closing, so the plain "Closing" event
  // is expected.
  TableRef quiet = with_bonus({});
  quiet->set("RetreatEndingMessage", Value(false));
  quiet->set("PowerStart", Value(4));
  // Removes what is still pending, so that effect_lines sees only the second mission's end.
  board().take_effects();
  battle().add("Scorpion1", {5, 1});
  method(quiet, "MissionEnd");
  l = effect_lines();
  EXPECT_FALSE(has(l, "voice"));
  // Searches for the word together with the escaped quote that ends it in the dumped script, so
  // Closing_Perfect and Closing_Bad cannot match.
  EXPECT_TRUE(has(l, "Closing\\\")"));
}

// Eight retreats at half a second each use up the whole 4 seconds. The last delay event is still
// there, with 0.
TEST_F(MissionBase, EightRetreatsLeaveNoClosingPause) {
  TableRef m = with_bonus({});
  for (int x = 0; x < 8; ++x) battle().add("Scorpion1", {x, 3});
  method(m, "MissionEnd");
  EXPECT_EQ(effect_lines().back(), "delay seconds=0");
}

// The living egg is killed, one Vek is put on its tile, and two evacuations are ordered there.
// Both count for the pause, hence 3 seconds.
TEST_F(MissionBase, ALiveDebrisEggHatchesAndCountsTwoRetreats) {
  TableRef m = with_bonus({kDebris});
  host::standin::Unit* egg = battle().add("BonusDebris", {4, 4});
  // Id 99 belongs to no unit and has to be passed over.
  m->set("DebrisId", list({egg->id, 99}));
  method(m, "MissionEnd");
  std::vector<std::string> l = effect_lines();
  EXPECT_TRUE(has(l, "Board:GetPawn(" + std::to_string(egg->id) + "):Kill(false)"));
  EXPECT_EQ(count(l, "damage (4,4) sPawn="), 1);
  EXPECT_EQ(count(l, "damage (4,4) bEvacuate=true"), 2);
  EXPECT_EQ(l.back(), "delay seconds=3");
  play();
  EXPECT_TRUE(egg->dead);
  EXPECT_EQ(board().GetEnemyCount(), 0);  // the hatched Vek left with the others
}

// A save keeps fields but not the link to a class, so each table must be given its base again: the
// mission by ID, the hazard by Environment, the spawner from SectorSpawners. The saved values must
// stay on top of those bases.
TEST_F(MissionBase, ReloadMissionsGivesBackClassesSpawnersAndHazards) {
  fixture_spawner();
  TableRef env = New(w_, TableRef(w_.global_table("Env_Attack")));
  w_.set_global("Env_Saved", Value(env));
  // As the save text reads back: plain tables.
  TableRef final_mission = core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{
      {"ID", "Mission_Survive"},
      {"Environment", "Env_Saved"},
      {"Spawner", Value(core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{{"num_spawns", 4}}))},
      {"LiveEnvironment", Value(core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{
                              {"Locations", list({Value(Point(1, 2))})}}))}});
  TableRef stray = core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{
      {"ID", "Mission_Gone"}, {"Environment", "Env_Gone"}});
  TableRef missions = core::new_table();
  // The keys 0 and 3 leave gaps on purpose; both entries have to be visited even though they do
  // not form a list starting at 1.
  missions->set(0, Value(final_mission));
  missions->set(3, Value(stray));
  call("ReloadMissions", {Value(missions)});

  EXPECT_EQ(final_mission->base(), w_.global_table("Mission_Survive"));
  Table* spawner = final_mission->get("Spawner").table();
  ASSERT_NE(spawner, nullptr);
  // The saved counter 4 is kept, while sector is not in the save and comes from the class
  // regained.
  EXPECT_EQ(spawner->get("num_spawns"), Value(4));
  EXPECT_EQ(spawner->get("sector"), Value(1));  // from SectorSpawners
  Table* live = final_mission->get("LiveEnvironment").table();
  EXPECT_EQ(live->base(), env.get());
  // The saved Locations list is not empty, so the hazard knows again that it has something to do.
  EXPECT_TRUE(method(Value(live), "IsEffect").truthy());
  // The counter goes on from 4, and 4 modulo the three fixture names is 1, the second name.
  EXPECT_EQ(method(final_mission, "NextPawn", {Value(), Value(true)}).to_string(), "Firefly1");

  // Unknown names are logged and replaced by the general classes, so the mission remains usable.
  EXPECT_EQ(stray->base(), w_.global_table("Mission"));
  EXPECT_TRUE(logged("\"Mission_Gone\" names no mission class"));
  EXPECT_TRUE(logged("\"Env_Gone\" names no hazard class"));
  EXPECT_EQ(stray->get("LiveEnvironment").table()->base(), w_.global_table("Environment"));

  w_.clear_log();
  // Called without missions, there is nothing to restore and nothing to log.
  call("ReloadMissions");
  EXPECT_TRUE(w_.log_lines().empty());
}

// ---- Spawning -------------------------------------------------------------

struct StartCase {
  const char* cls;
  int difficulty;
  int sector;
  int count;
};

// Mission_Infinite on normal grows from 3 to 4 starting Vek at sector 3 and stays there. Easy
// lowers its sector 1 figure to 2, unfair raises it to 5.
TEST_F(MissionBase, StartingVekBySectorAndDifficulty) {
  const StartCase cases[] = {
      {"Mission_Infinite", host::DIFF_NORMAL, 1, 3}, {"Mission_Infinite", host::DIFF_NORMAL, 2, 3},
      {"Mission_Infinite", host::DIFF_NORMAL, 3, 4}, {"Mission_Infinite", host::DIFF_NORMAL, 4, 4},
      {"Mission_Infinite", host::DIFF_NORMAL, 6, 4}, {"Mission_Infinite", host::DIFF_EASY, 1, 2},
      {"Mission_Infinite", host::DIFF_UNFAIR, 1, 5}, {"Mission", host::DIFF_EASY, 1, 4},
      {"Mission", host::DIFF_EASY, 2, 5},             {"Mission", host::DIFF_EASY, 4, 5},
      {"Mission", host::DIFF_HARD, 1, 5},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " sector " + std::to_string(c.sector));
    host_->settings.difficulty = c.difficulty;
    game().sector = c.sector;
    EXPECT_EQ(method(make(c.cls), "GetStartingPawns").integer(), c.count);
  }
  TableRef m = make("Mission_Infinite");
  // Modifiers may push the sum below zero; the count is then 0.
  m->set("SpawnStartMod", Value(-10));
  EXPECT_EQ(method(m, "GetStartingPawns").integer(), 0);
  // Both modifiers add up: 3 for normal in sector 1, plus 1, plus 1, gives 5.
  m->set("SpawnStartMod", Value(1));
  m->set("GlobalSpawnMod", Value(1));
  game().sector = 1;
  host_->settings.difficulty = host::DIFF_NORMAL;
  EXPECT_EQ(method(m, "GetStartingPawns").integer(), 5);
}

struct PerTurnCase {
  int difficulty;
  std::vector<int> list;  // empty: the class's
  int mod;
  std::vector<int> want;
};

// A modifier is spread one step at a time. Raising lifts the smaller entry, so {2, 3} becomes {3,
// 3} and then {3, 4}. Lowering takes from the larger, giving {2, 2} and then {2, 1}, and {1, 1} is
// not lowered further.
TEST_F(MissionBase, PerTurnCountsAfterTheModifiers) {
  const PerTurnCase cases[] = {
      {host::DIFF_NORMAL, {}, 1, {3, 3}},  {host::DIFF_NORMAL, {}, 2, {3, 4}},  {host::DIFF_NORMAL, {}, -1, {2, 2}},
      {host::DIFF_NORMAL, {}, -2, {2, 1}}, {host::DIFF_NORMAL, {1, 1}, -1, {1, 1}}, {host::DIFF_EASY, {}, 1, {2, 2}},
      {host::DIFF_UNFAIR, {}, 2, {6, 6}},  {host::DIFF_NORMAL, {}, 0, {2, 3}},
  };
  for (const PerTurnCase& c : cases) {
    SCOPED_TRACE(c.mod);
    host_->settings.difficulty = c.difficulty;
    TableRef m = make("Mission_Infinite");
    if (!c.list.empty()) {
      TableRef l = core::new_table();
      for (int n : c.list) l->push(Value(n));
      m->set("SpawnsPerTurn", Value(l));
    }
    m->set("SpawnMod", Value(c.mod));
    EXPECT_EQ(ints(method(m, "GetSpawnsPerTurn")), c.want);
  }
  // The modifiers must work on a copy, or each call would change the class for later missions.
  EXPECT_EQ(ints(w_.global_table("Mission_Infinite")->get("SpawnsPerTurn")), std::vector<int>({2, 3}));
  TableRef n = make("Mission_Infinite");
  // A single number stands for both turns of the alternation.
  n->set("SpawnsPerTurn", Value(4));
  EXPECT_EQ(ints(method(n, "GetSpawnsPerTurn")), std::vector<int>({4, 4}));
}

// In the save text, data sits under names that belong to operations, such as BaseStart = 3. Laid
// over the class, it would hide the function and break the next call, so it is dropped and logged.
// Ordinary fields like TurnLimit are kept.
TEST_F(MissionBase, ASavedMissionKeepsItsOperations) {
  auto saved = host::standin::read_save_text(
      w_, "GAME = {[\"ID\"] = \"Mission_Infinite\", [\"BaseStart\"] = 3, [\"TurnLimit\"] = 2,"
          " [\"Spawner\"] = {[\"NextPawn\"] = 1}, [\"LiveEnvironment\"] = {[\"Plan\"] = true}}");
  ASSERT_TRUE(saved);
  TableRef list = core::new_table();
  list->push(*saved);
  call("ReloadMissions", {Value(list)});
  Table& m = *saved->table();
  EXPECT_TRUE(m.get("BaseStart").is_function());
  EXPECT_EQ(m.get("TurnLimit"), Value(2));
  EXPECT_TRUE(m.get("LiveEnvironment").table()->get("Plan").is_function());
  EXPECT_TRUE(logged("ReloadMissions: the saved field BaseStart is the name of an operation and is ignored"));
}

// Numbers a save can hold at any size: each count is held to a board's 64
// tiles (logged), and sums at the ends of the int range do not overflow.
TEST_F(MissionBase, SpawnCountsFromASaveAreHeldToTheBoard) {
  // Normal difficulty and sector 1 make the other parts of the sum known and small, so the extreme
  // numbers alone decide the result.
  host_->settings.difficulty = host::DIFF_NORMAL;
  game().sector = 1;
  TableRef m = make("Mission_Infinite");
  m->set("SpawnStart", Value(1e12));
  // The largest int twice on top of a huge start: a plain int sum would overflow, but the answer
  // must be 64.
  m->set("GlobalSpawnMod", Value(2147483647));
  m->set("SpawnStartMod", Value(2147483647));
  EXPECT_EQ(method(m, "GetStartingPawns").integer(), 64);
  EXPECT_TRUE(logged("taken as 64"));
  m->set("SpawnStart", Value(-1e12));
  // The smallest int, computed as a double. With it the sum runs far below zero and is held at 0.
  m->set("GlobalSpawnMod", Value(-2147483647.0 - 1));
  EXPECT_EQ(method(m, "GetStartingPawns").integer(), 0);

  TableRef n = make("Mission_Infinite");
  n->set("SpawnMod", Value(2147483647));
  n->set("GlobalSpawnMod", Value(2147483647));
  std::vector<int> counts = ints(method(n, "GetSpawnsPerTurn"));
  ASSERT_EQ(counts.size(), 2u);
  // Only the upper bound is asked for, as the exact share of each turn does not matter here.
  for (int c : counts) EXPECT_LE(c, 64);
  n->set("MaxEnemy", Value(1e15));
  EXPECT_EQ(method(n, "GetMaxEnemy").integer(), 64);
}

// Major units count toward the enemy limit, minor ones only toward the number present. A row sets
// how many of each stand on the board.
struct CountCase {
  const char* what;
  int difficulty;
  int per_turn;
  int major, minor;
  int turn;
  int want;
};

// With three or fewer enemies in all, a planned 2 is raised to 3, except on easy. The limit of 6
// major units then caps it: five standing leave room for 1, six for none.
TEST_F(MissionBase, TheTurnsSpawnCount) {
  const CountCase cases[] = {
      {"two major, three in all: 2 becomes 3", host::DIFF_NORMAL, 2, 2, 1, 0, 3},
      {"3 stays 3", host::DIFF_NORMAL, 3, 2, 1, 0, 3},
      {"on easy 2 stays 2", host::DIFF_EASY, 2, 2, 1, 0, 2},
      {"four in all: no raise", host::DIFF_NORMAL, 2, 2, 2, 0, 2},
      {"six major: none", host::DIFF_NORMAL, 3, 6, 0, 0, 0},
      {"five major: at most one", host::DIFF_NORMAL, 3, 5, 0, 0, 1},
      {"the final turn: none", host::DIFF_NORMAL, 3, 0, 0, 3, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    new_battle();
    host_->settings.difficulty = c.difficulty;
    game().turn = c.turn;
    for (int i = 0; i < c.major; ++i) battle().add("Scorpion1", {i, 0});
    for (int i = 0; i < c.minor; ++i) {
      host::standin::Unit* u = battle().add("Scorpion1", {i, 1});
      // Marking the unit after placing it lets one pawn type serve for both kinds.
      u->minor = true;
    }
    TableRef m = make("Mission_Infinite");
    // Equal entries make the result independent of which turn of the alternation applies, and -1
    // below switches the separate easy list off.
    m->set("SpawnsPerTurn", list({c.per_turn, c.per_turn}));
    m->set("SpawnsPerTurn_Easy", Value(-1));
    EXPECT_EQ(method(m, "GetSpawnCount").integer(), c.want);
  }
  // The log is not cleared between rows, so these lines may come from any of them.
  EXPECT_TRUE(logged("2 or less enemies present. Increasing spawn count"));
  EXPECT_TRUE(logged("Final spawn = 3"));
  // Plain Mission does not spawn endlessly, so its count per turn is 0.
  EXPECT_EQ(method(make("Mission"), "GetSpawnCount").integer(), 0);
}

// The spawner is made on first use and then kept on the mission: the second GetSpawner call
// returns the same one. Sectors beyond the table use the last entry, so 5 is read as 4 and logged.
TEST_F(MissionBase, TheSpawnerIsMadeFromTheSettingsOfDifficultyAndSector) {
  EXPECT_TRUE(method(make("Mission"), "GetSpawner").table() != nullptr);  // kept as a plain record
  EXPECT_TRUE(logged("CreateSpawner: no SectorSpawners"));
  fixture_spawner();
  game().sector = 3;
  TableRef m = make("Mission");
  Value s = method(m, "GetSpawner");
  EXPECT_EQ(s.table()->get("sector"), Value(3));
  EXPECT_EQ(method(m, "GetSpawner"), s);
  game().sector = 5;
  w_.clear_log();
  EXPECT_EQ(method(make("Mission"), "GetSpawner").table()->get("sector"), Value(4));
  EXPECT_TRUE(logged("sector 5 taken as 4"));

  // With true as second argument only the type name comes back; without it a unit is made. All
  // variants advance the same counter, so the names follow the fixture's order: Scorpion1,
  // Firefly1, Hornet1.
  EXPECT_EQ(method(m, "NextPawn", {Value(), Value(true)}).to_string(), "Scorpion1");
  Value unit = method(m, "NextPawn");
  ASSERT_NE(unit.as<host::Unit>(), nullptr);
  EXPECT_EQ(unit.as<host::Unit>()->GetType(), "Firefly1");
  EXPECT_EQ(method(m, "NextRobotName").to_string(), "Hornet1");
  method(m, "SpawnPawns", {Value(2)});
  method(m, "SpawnPawn", {Value(Point(6, 6))});
  // Two from SpawnPawns and one from SpawnPawn. The unit made by NextPawn above was not queued.
  ASSERT_EQ(board().flow().pending.size(), 3u);
  EXPECT_EQ(board().flow().pending[2].tile, Point(6, 6));
}

TEST_F(MissionBase, DefendedUnitsNeedTwoTilesApart) {
  TableRef m = make("Mission");
  m->set("Count", Value(2));
  // A two by two block: whichever tile the first unit takes, the others are too close for a second
  // one.
  board().set_zone("satellite", {{2, 2}, {3, 2}, {2, 3}, {3, 3}});
  // The first unit stands, and its id is given back alone.
  Value one = method(m, "AddDefended", {Value("Satellite")});
  EXPECT_TRUE(logged("DEFEND MISSION: ERROR NO VALID SECOND SPACE"));
  ASSERT_EQ(board().GetPawns(host::TEAM_PLAYER).size(), 1u);
  EXPECT_EQ(ints(one), std::vector<int>{board().GetPawns(host::TEAM_PLAYER)[0]});

  // Five units cannot fit into four tiles. This is noticed before placing any, so the list is
  // empty and the board still has the one earlier unit.
  m->set("Count", Value(5));
  w_.clear_log();
  EXPECT_TRUE(ints(method(m, "AddDefended", {Value("Satellite")})).empty());
  EXPECT_TRUE(logged("DEFEND MISSION: ERROR NO VALID SPACE"));
  EXPECT_EQ(board().GetPawns(host::TEAM_PLAYER).size(), 1u);

  m->set("Count", Value(2));
  board().set_zone("far", {{0, 0}, {7, 7}});
  // One tile of the far pair starts as forest, to show that the ground under a defended unit is
  // turned into road.
  board().SetTerrain({7, 7}, host::TERRAIN_FOREST);
  Value ids = method(m, "AddDefended", {Value("Satellite"), Value("far")});
  ASSERT_EQ(ints(ids).size(), 2u);
  for (int id : ints(ids)) EXPECT_TRUE(board().IsTerrain(board().GetPawn(id)->GetSpace(), host::TERRAIN_ROAD));
}

TEST_F(MissionBase, FlyingSpawnsDropOnlyWhereItIsSafe) {
  // Defines the target function by hand with four chosen tiles, one for each reason to accept or
  // refuse: free, free, occupied and excluded.
  w_.def("general_DiamondTarget", [](World&, Point c, int) {
    return core::make<host::PointList>(std::initializer_list<Point>{c + Point(1, 0), c + Point(0, 1), c + Point(0, -1),
                                                                     c + Point(3, 0)});
  });
  battle().add("Scorpion1", {3, 4});
  Value shells = core::make<Table>(std::initializer_list<std::pair<core::Key, Value>>{
      {"image", "shell.png"}, {"launch", "/launch"}, {"impact", "/impact"}});
  // From (3,3): (4,3) and (3,2) are free; (3,4) holds a unit; (6,3) is free too; none on the edge.
  Value excluded = list({Value(Point(6, 3))});
  Value tiles = method(Value(w_.global_table("Mission")), "FlyingSpawns",
                 {Value(Point(3, 3)), Value(3), Value("Scorpion1"), shells, excluded});
  std::vector<Point> got = points(tiles);
  ASSERT_EQ(got.size(), 2u);
  using Tiles = std::set<std::pair<int, int>>;
  Tiles want{{4, 3}, {3, 2}};
  // Compared as a set, so the order in which the tiles were picked does not matter.
  EXPECT_EQ(Tiles({{got[0].x, got[0].y}, {got[1].x, got[1].y}}), want);
  ASSERT_EQ(board().pending_effects().size(), 1u);
  // A reference into the pending list, so the effect has to be examined before play() is called.
  const auto& fx = board().pending_effects()[0];
  EXPECT_EQ(fx->piOrigin, Point(3, 3));
  EXPECT_EQ(fx->impact_sound, "/impact");
  int shots = 0, sounds = 0;
  for (const auto& e : fx->effect) {
    if (e.kind == host::EventKind::Artillery) {
      ++shots;
      EXPECT_EQ(e.damage.sPawn, "Scorpion1");
      EXPECT_EQ(e.image, "shell.png");
    }
    if (e.damage.sSound == "/launch") ++sounds;
  }
  EXPECT_EQ(shots, 2);
  EXPECT_EQ(sounds, 2);
  play();
  // The Scorpion that was already there plus the two that landed.
  EXPECT_EQ(board().GetPawnCount(host::TEAM_ENEMY), 3);
}

TEST_F(MissionBase, ReplaceableBuildingsHaveRoomAroundThem) {
  // Each string is a row and each character a column, so the lone building is at (3,3). The one at
  // (0,0) has the corner and mountains around it and is offered only when no better building is
  // left.
  battle().layout({"BM......", "M.......", "........", "...B...."});
  TableRef m = make("Mission");
  EXPECT_EQ(points(method(m, "GetReplaceableBuildings")), std::vector<Point>({{3, 3}}));
  // Without the asset's tile only the enclosed one is left, as a backup.
  m->set("AssetLoc", Value(Point(3, 3)));
  EXPECT_EQ(points(method(m, "GetReplaceableBuildings")), std::vector<Point>({{0, 0}}));
}

// Results run through one column after the other, and a point is column first: the W at the end of
// the second row is (7,1).
TEST_F(MissionBase, TileListsOfTheWholeBoard) {
  battle().layout({"W.......", ".......W"});
  Value mission(w_.global_table("Mission"));
  EXPECT_EQ(points(method(mission, "GetTerrainList", {Value(host::TERRAIN_WATER)})),
            std::vector<Point>({{0, 0}, {7, 1}}));
  Value pred(core::fn([](World&, Point p) { return p.x == 7 && p.y < 2; }));
  EXPECT_EQ(points(method(mission, "GetBoardList", {pred})), std::vector<Point>({{7, 0}, {7, 1}}));
}

}  // namespace
}  // namespace rules::testing

// ---- Whole missions on a campaign ------------------------------------------

namespace rules::testing {
namespace {

// Every written module, a campaign started and an island generated; the
// mission is played on the stand-in host's turn structure.
class CampaignMission : public ::testing::Test {
 public:
  // The order matters: the modules define the globals that startNewGame and createIncidents call,
  // and the battle has to be running before the campaign starts. Islands are counted from 1 here,
  // while the array and the script argument start at 0.
  void start(uint64_t seed, int island) {
    world_ = host::standin::make_world(seed);
    w_ = world_.get();
    w_->set_echo(false);
    install_entry_points(*w_);
    load_modules(*w_);
    battle_ = std::make_unique<host::standin::Battle>(*w_);
    battle_->begin();
    w_->call(w_->global("startNewGame"), {});
    static const char* const kCorps[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};
    w_->call(w_->global("createIncidents"), {Value(kCorps[island - 1]), Value(island - 1)});
    host::standin::lay_out_battle(*w_, *battle_);
  }
  // Looks the mission up in GAME each time, so after a load or a change of phase the current
  // record is returned and not an old one.
  Value mission(const std::string& name) {
    return w_->method(w_->global("GAME"), "GetMission", {Value(name)});
  }
  std::unique_ptr<host::standin::MissionRunner> runner(const std::string& name, std::vector<std::string>* out) {
    // The callback keeps the pointer, so the caller's vector must outlive the runner. With a null
    // pointer the lines are dropped.
    return std::make_unique<host::standin::MissionRunner>(*w_, *battle_, mission(name), name,
                                                          [out](const std::string& l) {
                                                            if (out) out->push_back(l);
                                                          });
  }
  std::string save() { return w_->call(w_->global("SaveGame"), {}).to_string(); }
  static std::vector<int> ints_of(const Value& v) { return MissionTest::ints(v); }
  // The save form of the mission being played.
  std::string played() { return w_->call(w_->global("save_table"), {mission("Mission1")}).to_string(); }

  // Declared before battle_, and members are destroyed in reverse order, so the battle goes first
  // while its world still exists.
  std::unique_ptr<core::World> world_;
  World* w_ = nullptr;
  std::unique_ptr<host::standin::Battle> battle_;
};

// Twelve seeds on four islands give 48 battles. The mission number is seed modulo 8 plus 1, so it
// stays within 1 to 8: seed 7 plays Mission8 and seed 8 plays Mission1.
TEST_F(CampaignMission, MissionsOfManySeedsPlayToTheirEnd) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    for (int island = 1; island <= 4; ++island) {
      int index = static_cast<int>(seed % 8) + 1;
      SCOPED_TRACE("seed " + std::to_string(seed) + " island " + std::to_string(island) + " mission " +
                   std::to_string(index));
      start(seed, island);
      std::string name = "Mission" + std::to_string(index);
      ASSERT_TRUE(mission(name).is_table());
      host::standin::MissionResult r = runner(name, nullptr)->play();
      // A lost grid is a regular outcome, not an error. Such a battle skips the mission's end, so
      // the checks below do not apply to it.
      if (r.grid_down) {
        // The game is lost: no mission end, no retreat.
        EXPECT_EQ(r.result, "lost: the grid is down");
        EXPECT_TRUE(r.status.empty());
        EXPECT_TRUE(r.pop_events.empty());
        continue;
      }
      EXPECT_FALSE(r.status.empty());
      EXPECT_FALSE(r.closing.empty());
      EXPECT_EQ(r.pop_events.size(), 1u);
      if (!r.grid_down && !r.ended_early) {
        // Unless the battle ended early, the number of turns played must equal the mission's own
        // limit.
        EXPECT_EQ(r.turns, w_->method(mission(name), "GetTurnLimit", {}).integer());
      }
      // Every Vek left at the end.
      EXPECT_EQ(battle_->board().GetEnemyCount(), 0);
    }
  }
}

TEST_F(CampaignMission, ASurviveMissionSpawnsEveryTurnButTheLast) {
  start(5, 1);
  Table* missions = w_->global_table("GAME")->get("Missions").table();
  // Replaces the first generated mission, so that "Mission1" is a survive mission whatever the
  // seed produced.
  missions->set(1, w_->call(w_->global("CreateMission"), {Value("Mission_Survive")}));
  std::vector<std::string> out;
  runner("Mission1", &out)->play();
  int spawned = 0;
  for (const auto& l : out)
    if (l.find("will emerge") != std::string::npos) ++spawned;
  EXPECT_GE(spawned, 4);  // the starting Vek and more
  // The Vek act: each one's move or stay is written.
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.find(" moves Point(") != l.npos || l.find(" stays at Point(") != l.npos;
  }));
}

// CallMethod takes a mission's name and an operation, which lets the host work without holding the
// record.
TEST_F(CampaignMission, TheHostReachesMissionsByNameAndReplacesAFinishedOneByItsNextPhase) {
  start(2, 1);
  Value call_method = w_->global("CallMethod");
  EXPECT_EQ(w_->call(call_method, {Value("Mission2"), Value("GetTurnLimit")}), Value(4));
  Table* m = mission("Mission2").table();
  m->set("NextPhase", Value("Mission_Battle"));
  host::standin::MissionResult r = runner("Mission2", nullptr)->play();
  // A lost game has no next phase; this seed's battle keeps its grid.
  ASSERT_FALSE(r.grid_down);
  EXPECT_TRUE(r.next_phase);
  // The same slot is filled again, so the name "Mission2" now leads to a new record of the class
  // named in NextPhase.
  w_->method(w_->global("GAME"), "CreateNextPhase", {Value("Mission2")});
  Table* next = mission("Mission2").table();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->base(), w_->global_table("Mission_Battle"));
  EXPECT_TRUE(ints_of(next->get("BonusObjs")).size() <= 1);
}

// An attack hazard for the mission: it strikes two tiles a turn.
void define_strike_hazard(World& w) {
  TableRef h = New(w, TableRef(w.global_table("Env_Attack")));
  // Picks one random tile from each of the first two quarters and passes over an empty quarter.
  // The draws use the world's generator, so two worlds with the same seed choose the same tiles.
  h->set("SelectSpaces", Value(core::fn([](World& w, Table& self) {
    TableRef quarters(w.method(Value(&self), "GetQuarters", {}).table());
    TableRef out = core::new_table();
    for (int i = 1; i <= 2; ++i)
      if (Table* q = quarters->get(i).table(); q && q->length() > 0) out->push(random_element(w, *q));
    return out;
  })));
  h->set("GetAttackEffect", Value(core::fn([](World&, Table&, Point tile) {
    auto fx = core::make<host::SkillEffect>();
    fx->AddDamage(host::SpaceDamage(tile, 1));
    return fx;
  })));
  h->set("MarkSpace", Value(core::fn([](World& w, Table&, Point tile, bool focused) {
    w.board()->MarkSpaceImage(tile, focused ? "strike_on.png" : "strike.png", Value("yellow"));
    w.board()->MarkSpaceDesc(tile, "strike");
  })));
  // Missions name their hazard by string and a load finds the class by that name, so it has to be
  // a global.
  w.set_global("Env_TestStrike", Value(h));
}

TEST_F(CampaignMission, SavingAndLoadingInTheMiddleKeepsTheMissionSpawnerAndHazard) {
  // Two worlds of one seed play the same mission; one saves and loads in
  // the middle. What follows must be the same line for line.
  std::vector<std::string> logs[2];
  std::string texts[2][2];
  // Both runs build the same world and both write the save texts; only the second loads them. Any
  // difference in the logs must therefore come from loading.
  for (int run = 0; run < 2; ++run) {
    start(11, 2);
    // Each start makes a new world, so the hazard has to be defined again before the mission
    // refers to it.
    define_strike_hazard(*w_);
    Table* missions = w_->global_table("GAME")->get("Missions").table();
    Value survive = w_->call(w_->global("CreateMission"), {Value("Mission_Survive")});
    survive.table()->set("Environment", Value("Env_TestStrike"));
    missions->set(1, survive);
    auto r = runner("Mission1", &logs[run]);
    r->start();
    // The enemy phase numbered 0 comes before the first player turn. After that each turn is the
    // player's phase followed by the enemy's.
    r->enemy_phase(0);
    r->player_phase(1);
    r->enemy_phase(1);
    r->player_phase(2);
    texts[run][0] = save();
    texts[run][1] = played();
    if (run == 1) {
      ASSERT_TRUE(host::standin::load_save_text(*w_, texts[run][0]));
      w_->call(w_->global("LoadGame"), {});
      // The mission in play must read back to the very same text, before the rest of the campaign
      // is considered.
      EXPECT_EQ(played(), texts[run][1]);
      // The missions not yet played now hold an empty spawner and hazard;
      // from there a round trip changes nothing.
      std::string once = save();
      ASSERT_TRUE(host::standin::load_save_text(*w_, once));
      w_->call(w_->global("LoadGame"), {});
      EXPECT_EQ(save(), once);
      Table* m = mission("Mission1").table();
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->base(), w_->global_table("Mission_Survive"));
      // Comparing texts cannot show lost class links, so the bases of mission, spawner and hazard
      // are checked on their own.
      EXPECT_NE(m->get("Spawner").table()->base(), nullptr);
      EXPECT_EQ(m->get("LiveEnvironment").table()->base(), w_->global_table("Env_TestStrike"));
      EXPECT_TRUE(w_->method(m->get("LiveEnvironment"), "IsEffect", {}).truthy());
    }
    logs[run].push_back("--- saved ---");
    // The player's second turn was finished before the save, so play resumes with the enemy's half
    // of turn 2.
    r->enemy_phase(2);
    for (int t = 3; t <= r->turn_limit(); ++t) {
      r->player_phase(t);
      r->enemy_phase(t);
    }
    r->finish();
  }
  // The texts show that both runs were equal when saved, and the logs that they stayed equal
  // afterwards.
  EXPECT_EQ(texts[0][0], texts[1][0]);
  EXPECT_EQ(texts[0][1], texts[1][1]);
  EXPECT_EQ(logs[0], logs[1]);
  auto strikes = std::count_if(logs[0].begin(), logs[0].end(),
                               [](const std::string& l) { return l.find("the hazard strikes") != l.npos; });
  // Guards against an empty success: equal logs would prove little about the hazard if it had not
  // struck at all.
  EXPECT_GE(strikes, 2);
  EXPECT_TRUE(std::any_of(logs[0].begin(), logs[0].end(),
                          [](const std::string& l) { return l.find("strike.png") != l.npos; }));
}

}  // namespace
}  // namespace rules::testing
