/*
 * Checks the shared script helpers that load_global puts into a world: class records with
 * generated getters, method calls by name, and list, random, number and board helpers. GlobalTest
 * gives each test a fresh world and calls helpers by global name with script values, or directly
 * from C++. CallMethodTest adds records that reveal which lookup route answered, and
 * GlobalOnHostTest repeats some checks against a running battle instead of hand-made tables. The
 * fixtures run load_global before a helper is looked up, while the module list test needs only
 * install_entry_points. List positions count from 1, but the queued random draws count from 0.
 */
#include "scripts/global.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "host/constants.h"
#include "host/point_list.h"
#include "host/skill_effect.h"
#include "host/standin/services.h"
#include "host/standin/world.h"
#include "scripts/modules.h"

namespace rules {
namespace {

using core::Args;
using core::Table;
using core::TableRef;
using core::Value;
using core::World;

class GlobalTest : public ::testing::Test {
 protected:
  // The world takes ownership of the services through the unique_ptr, so services_ is only a
  // borrowed pointer, valid as long as w_ lives. It is declared before w_ because w_'s initializer
  // reads it.
  GlobalTest() : services_(new host::standin::Services()), w_(std::unique_ptr<host::Services>(services_)) {
    w_.set_echo(false);
    load_global(w_);
  }

  // Looks the function up on each call, so a test goes through the registered global and its
  // argument conversion, not straight to the C++ function.
  Value call(std::string_view name, std::initializer_list<Value> args) { return w_.call(w_.global(name), args); }
  // The receiver reaches the function as its first argument, which is why bodies made with op read
  // a[0] as the record and a[1] as the first real argument.
  Value method(const Value& self, std::string_view name, std::initializer_list<Value> args = {}) {
    return w_.method(self, name, args);
  }
  // A record made by a function value with a body.
  static Value op(std::function<Value(World&, Args)> body) { return Value(core::raw_fn(std::move(body))); }
  static std::vector<Value> items(const Table& t) { return t.list(); }
  // Gives an empty string when nothing was logged, since back() on an empty log would be
  // undefined.
  std::string last_log() const { return w_.log_lines().empty() ? std::string() : w_.log_lines().back(); }

  // Kept so tests can queue random draws and read the console after the world has taken the
  // services over.
  host::standin::Services* services_;
  World w_;
};

// --- Records and classes -------------------------------------------------

TEST_F(GlobalTest, ClassAnswersAGetterPerFieldItHeldAtCreation) {
  TableRef cls(new Table{{"Health", 3}, {"Name", "Pawn"}});
  call("CreateClass", {Value(cls)});
  EXPECT_EQ(method(Value(cls), "GetHealth"), Value(3));
  EXPECT_EQ(method(Value(cls), "GetName"), Value("Pawn"));
  EXPECT_TRUE(cls->get("new").is_function());

  cls->set("Burns", true);  // added afterwards: no generated getter
  EXPECT_FALSE(cls->get("GetBurns").is_function());
  // The getters just added get none of their own.
  EXPECT_FALSE(cls->get("GetGetHealth").is_function());
}

TEST_F(GlobalTest, GetterReadsAtCallTimeThroughTheChainAndIgnoresExtraArguments) {
  TableRef cls(new Table{{"Health", 3}});
  CreateClass(w_, *cls);
  TableRef mid = New(w_, cls);
  TableRef leaf = New(w_, mid, TableRef(new Table{{"Name", "leaf"}}));
  // GetHealth was generated on cls only. The lookup climbs leaf, mid, cls to find it, then the
  // getter reads Health from the receiver, which climbs the same chain to 3.
  EXPECT_EQ(method(Value(leaf), "GetHealth", {Value("ignored")}), Value(3));
  cls->set("Health", 4);
  EXPECT_EQ(method(Value(leaf), "GetHealth"), Value(4));
  // A value on mid hides the one on cls for everything below mid: leaf now reads 7 while cls still
  // reads 4.
  mid->set("Health", 7);
  EXPECT_EQ(method(Value(leaf), "GetHealth"), Value(7));
  EXPECT_EQ(method(Value(cls), "GetHealth"), Value(4));
}

TEST_F(GlobalTest, OperationsBeforeCreationAreOverwrittenAndAfterCreationWin) {
  TableRef cls(new Table{{"Objectives", 2}, {"MaxEnemy", 5}});
  // This is set before CreateClass, so it counts as a plain field named GetObjectives. The getter
  // generated for Objectives takes its place, and the call gives 2 and not 99.
  cls->set("GetObjectives", op([](World&, Args) { return Value(99); }));
  Value act = op([](World&, Args) { return Value("acted"); });
  cls->set("Act", act);
  CreateClass(w_, *cls);
  EXPECT_EQ(method(Value(cls), "GetObjectives"), Value(2));  // the generated getter replaced it
  EXPECT_EQ(method(Value(cls), "GetAct"), act);             // operations are fields too
  EXPECT_TRUE(cls->get("GetGetObjectives").is_function());   // it was a field at creation

  // Assigned after CreateClass, so nothing overwrites it. It reads the raw field, 5, and doubles
  // it to 10.
  cls->set("GetMaxEnemy", op([](World&, Args a) { return Value(a[0].table()->get("MaxEnemy").number() * 2); }));
  EXPECT_EQ(method(Value(cls), "GetMaxEnemy"), Value(10));
}

TEST_F(GlobalTest, DerivedRecordsOwnValuesAndOwnGetters) {
  TableRef cls(new Table{{"Damage", 1}});
  CreateClass(w_, *cls);
  // The record passed to new holds its own Damage of 5, and b holds none, so the one getter on the
  // class gives 5 for a and 1 for b.
  Value a = method(Value(cls), "new", {Value(TableRef(new Table{{"Damage", 5}}))});
  Value b = method(Value(cls), "new");
  EXPECT_EQ(method(a, "GetDamage"), Value(5));
  EXPECT_EQ(method(b, "GetDamage"), Value(1));
  // Storing nil removes the record's own value, so the next read falls through to the class value
  // 1.
  a.table()->set("Damage", Value());
  EXPECT_EQ(method(a, "GetDamage"), Value(1));

  // A field only the record holds has no getter unless it writes one; its own wins.
  b.table()->set("Range", 3);
  // Getters are made for the fields the class held at creation. Range was put on b later, so
  // neither b nor its class answers GetRange.
  EXPECT_FALSE(b.table()->get("GetRange").is_function());
  // The override lives on b alone: b gives 8 while the class still gives 1.
  b.table()->set("GetDamage", op([](World&, Args) { return Value(8); }));
  EXPECT_EQ(method(b, "GetDamage"), Value(8));
  EXPECT_EQ(method(Value(cls), "GetDamage"), Value(1));
}

TEST_F(GlobalTest, NewReturnsTheGivenRecordWithTheBaseAndDerivesFromAnyRecord) {
  TableRef cls(new Table{{"Health", 2}});
  CreateClass(w_, *cls);
  TableRef fields(new Table{{"Name", "x"}});
  // new does not copy the record it is given. It sets the base on that same table and returns it,
  // so the caller's reference and the instance are one object.
  Value inst = method(Value(cls), "new", {Value(fields)});
  EXPECT_EQ(inst.table(), fields.get());
  EXPECT_EQ(fields->base(), cls.get());
  // Although new is found on cls, it derives from its receiver. The base of grand is therefore the
  // instance, and Name comes from there.
  Value grand = method(inst, "new");  // `new` reaches instances through the chain
  EXPECT_EQ(grand.table()->base(), fields.get());
  EXPECT_EQ(grand.table()->get("Name"), Value("x"));
}

TEST_F(GlobalTest, RecordsWithoutTheirOwnListShareTheClassList) {
  TableRef cls(new Table{{"SkillList", Value(TableRef(new Table{}))}});
  CreateClass(w_, *cls);
  TableRef a = New(w_, cls), b = New(w_, cls);
  EXPECT_EQ(a->get("SkillList").table(), b->get("SkillList").table());
  // Neither record owns a SkillList, so both reads end at the one table on the class, and a push
  // through a shows up through b. A record that needs a separate list must be given its own.
  a->get("SkillList").table()->push("Prime_Punchmech");
  EXPECT_EQ(method(Value(b), "GetSkillList").table()->length(), 1);
}

TEST_F(GlobalTest, NewRefusesARecordThatWouldDeriveFromItself) {
  TableRef cls(new Table{{"Health", 2}});
  CreateClass(w_, *cls);
  TableRef inst = New(w_, cls);
  // inst already has cls as its base. Making inst the base of cls would close the loop inst, cls,
  // inst, and a lookup of an absent field would have no end.
  Value r = method(Value(inst), "new", {Value(cls)});  // cls would sit under its own record
  EXPECT_EQ(r.table(), cls.get());
  // A refusal hands the given record back with its base unchanged and logs a line, so the existing
  // chain still works afterwards.
  EXPECT_EQ(cls->base(), nullptr);
  EXPECT_EQ(last_log(), "new: a record cannot derive from itself    ");
  EXPECT_EQ(inst->get("Health"), Value(2));
}

// --- Handles ---------------------------------------------------------------

TEST_F(GlobalTest, HandlesAreStoredAndReturned) {
  TableRef board = core::new_table(), unit = core::new_table(), game = core::new_table();
  call("SetBoard", {Value(board)});
  call("SetPawn", {Value(unit)});
  call("SetGame", {Value(game)});
  EXPECT_EQ(call("GetBoard", {}).table(), board.get());
  EXPECT_EQ(call("GetPawn", {}).table(), unit.get());
  EXPECT_EQ(call("GetGame", {}).table(), game.get());
  // The setters store into plain globals, so scripts that read Board or Pawn directly see the same
  // table as the getters return.
  EXPECT_EQ(w_.global(std::string_view("Board")).table(), board.get());
  EXPECT_EQ(w_.global(std::string_view("Pawn")).table(), unit.get());
}

TEST_F(GlobalTest, SectorComesFromTheGameOrIsOne) {
  // No game has been set yet, so the sector falls back to 1. The C++ overload is checked beside
  // the script function, as both must agree.
  EXPECT_EQ(call("GetSector", {}), Value(1));
  EXPECT_EQ(GetSector(w_), 1);
  TableRef game = core::new_table();
  game->set("GetSector", op([](World&, Args) { return Value(3); }));
  call("SetGame", {Value(game)});
  EXPECT_EQ(call("GetSector", {}), Value(3));
  EXPECT_EQ(GetSector(w_), 3);
}

// --- CallMethod --------------------------------------------------------------

class CallMethodTest : public GlobalTest {
 protected:
  // Both records share one echo function and differ only in Name, so the start of the result tells
  // which record was the receiver.
  CallMethodTest() {
    // A record whose method echoes its receiver's name and both arguments.
    auto echo = op([](World&, Args a) {
      // An absent argument is echoed as "nil", so a test can tell that it was passed on and not
      // dropped.
      return Value(a[0].table()->get("Name").to_string() + ":" + a[1].to_string() + ":" + a[2].to_string());
    });
    mission3_ = TableRef(new Table{{"Name", "live mission"}});
    mission3_->set("Act", echo);
    TableRef global_rec(new Table{{"Name", "global record"}});
    global_rec->set("Act", echo);
    w_.set_global(std::string_view("Thing"), Value(global_rec));
    w_.set_global(std::string_view("Mission_ActiveTutorial"), Value(global_rec));
  }
  // GAME whose GetMission answers entry 3 for "Mission3", nil otherwise.
  void set_game() {
    TableRef game = core::new_table();
    auto m3 = mission3_;
    // The lambda notes each name asked for before it answers, so a test can check that the
    // campaign state was consulted. It writes into the fixture, so it must not outlive it.
    game->set("GetMission", op([this, m3](World&, Args a) {
                asked_.push_back(a[1].to_string());
                return a[1].text() == "Mission3" ? Value(m3) : Value();
              }));
    w_.set_global(std::string_view("GAME"), Value(game));
  }
  // Reachable only through GAME's GetMission. It is never set as a global, so a result from it
  // proves that the campaign route was taken.
  TableRef mission3_;
  // Names passed to GetMission, in call order.
  std::vector<std::string> asked_;
};

TEST_F(CallMethodTest, CallsTheGlobalRecordsMethodWithReceiverAndBothArguments) {
  // Thing exists only as a global, and an empty log shows that the normal path writes nothing.
  EXPECT_EQ(call("CallMethod", {"Thing", "Act", 1, "b"}), Value("global record:1:b"));
  EXPECT_TRUE(w_.log_lines().empty());
}

TEST_F(CallMethodTest, MissingRecordOrMethodLogsAndGivesZero) {
  struct Case {
    const char* object;
    const char* method;
    const char* line;
  };
  const Case cases[] = {
      {"Nothing", "Act", "Nothing does not exist    "},
      {"Thing", "Fly", "Thing::Fly does not exist    "},
      {"Mission3", "Act", "Mission3 does not exist    "},  // no GAME, no global
  };
  for (const Case& c : cases) {
    // Cleared for each case so the size check below counts only the line from this call.
    w_.clear_log();
    // A failed call gives the number 0 and not nil. The log line tells a missing record apart from
    // a missing method, which is written as record::method.
    EXPECT_EQ(call("CallMethod", {c.object, c.method, Value(), Value()}), Value(0)) << c.object;
    ASSERT_EQ(w_.log_lines().size(), 1u) << c.object;
    EXPECT_EQ(w_.log_lines()[0], c.line);
  }
}

TEST_F(CallMethodTest, MissionNamesGoToTheCampaignStateFirst) {
  set_game();
  // The missing last argument still reaches the method, hence "nil" at the end of the result.
  EXPECT_EQ(call("CallMethod", {"Mission3", "Act", 2, Value()}), Value("live mission:2:nil"));
  EXPECT_EQ(asked_, std::vector<std::string>{"Mission3"});
  // No such mission: the global route, here the running tutorial.
  EXPECT_EQ(call("CallMethod", {"Mission_ActiveTutorial", "Act", 1, 2}), Value("global record:1:2"));
  w_.clear_log();
  // GetMission answers nil for this name and no global has it either, so both routes fail and the
  // call logs and gives 0.
  EXPECT_EQ(call("CallMethod", {"Mission4", "Act", 1, 2}), Value(0));
  EXPECT_EQ(last_log(), "Mission4 does not exist    ");
  // A name without "Mission" never asks the campaign state.
  asked_.clear();
  call("CallMethod", {"Thing", "Act", 1, 2});
  EXPECT_TRUE(asked_.empty());
}

TEST_F(CallMethodTest, MissionWithoutTheMethodLogsAndGivesZero) {
  set_game();
  EXPECT_EQ(call("CallMethod", {"Mission3", "Fly", 1, 2}), Value(0));
  // The line names the method and not just the record, which shows that the mission was found and
  // the search ended there.
  EXPECT_EQ(last_log(), "Mission3::Fly does not exist    ");
}

TEST_F(CallMethodTest, GameWithoutGetMissionTakesTheGlobalRoute) {
  // GAME is present but has no GetMission. That must count as having no mission, not as a failed
  // call, so the global record still answers.
  w_.set_global(std::string_view("GAME"), Value(core::new_table()));
  EXPECT_EQ(call("CallMethod", {"Mission_ActiveTutorial", "Act", 1, 2}), Value("global record:1:2"));
}

TEST_F(CallMethodTest, NonTextNamesAreRefused) {
  // A nil object name cannot be looked up, so the call gives 0 and leaves a line in the log.
  EXPECT_EQ(call("CallMethod", {Value(), "Act", 1, 2}), Value(0));
  EXPECT_FALSE(w_.log_lines().empty());
}

// --- LOG ---------------------------------------------------------------------

TEST_F(GlobalTest, LogWritesEachValueAndFourBlanksUpToTheFirstAbsentOne) {
  // The nil in third place ends the output, so "b" is not written. Each value is followed by four
  // blanks, the last one too, which is why the expected log lines in these tests end in blanks.
  call("LOG", {"a", 1, Value(), "b"});
  ASSERT_EQ(w_.log_lines().size(), 1u);
  EXPECT_EQ(w_.log_lines()[0], "a    1    ");
  ASSERT_FALSE(services_->console.empty());
  // The host's console gets the same text as the world's own log, even though the fixture turned
  // echo off.
  EXPECT_EQ(services_->console.back(), "a    1    ");
  LOG(w_, {host::Point(2, 3), true, 2.5});
  EXPECT_EQ(last_log(), "Point(2,3)    true    2.5    ");
}

// --- Random utilities --------------------------------------------------------

TEST_F(GlobalTest, RandomElementDrawsWithTheHostAndLeavesTheList) {
  Table list{10, 20, 30};
  // Fixes the next host draw. Draws count from 0 and list entries from 1, so a draw of 2 picks the
  // third entry, 30.
  services_->queue_int(2);
  EXPECT_EQ(random_element(w_, list), Value(30));
  EXPECT_EQ(list.length(), 3);
  Table empty;
  // An empty list gives nil, and the same holds for random_removal and pop_back.
  EXPECT_TRUE(random_element(w_, empty).is_nil());
}

TEST_F(GlobalTest, RandomRemovalTakesTheDrawnEntryAndShiftsTheRest) {
  TableRef list(new Table{10, 20, 30});
  // A draw of 1 takes the second entry, 20. The entry behind it moves down, so the list has no
  // gap.
  services_->queue_int(1);
  EXPECT_EQ(call("random_removal", {Value(list)}), Value(20));
  EXPECT_EQ(items(*list), (std::vector<Value>{10, 30}));
  Table empty;
  EXPECT_TRUE(random_removal(w_, empty).is_nil());
  EXPECT_EQ(empty.length(), 0);
}

TEST_F(GlobalTest, RandomizeMovesEveryEntryIntoANewListInDrawOrder) {
  TableRef list(new Table{1, 2, 3, 4, 5});
  // Each draw indexes what is left of the list. 4 takes 5 and leaves 1 2 3 4; 0 takes 1; 2 takes 4
  // from 2 3 4; the last two zeros take 2 and then 3. The result is 5 1 4 2 3.
  for (int a : {4, 0, 2, 0, 0}) services_->queue_int(a);
  Value out = call("randomize", {Value(list)});
  ASSERT_TRUE(out.is_table());
  EXPECT_EQ(items(*out.table()), (std::vector<Value>{5, 1, 4, 2, 3}));
  // The entries are moved, not copied, so the source ends up empty. A caller that still needs the
  // list must copy it first.
  EXPECT_EQ(list->length(), 0);

  TableRef seeded(new Table{1, 2, 3, 4, 5});
  // No draws are queued here, so the order is left open and only the counts are checked.
  EXPECT_EQ(randomize(w_, *seeded)->length(), 5);
  EXPECT_EQ(seeded->length(), 0);
}

// --- List utilities ----------------------------------------------------------

TEST_F(GlobalTest, ListEditsInPlace) {
  TableRef list(new Table{"a", "b", "a", "c"});
  // Only the first match goes: the "a" in third place stays. The list comes second here but first
  // in list_contains.
  call("remove_element", {"a", Value(list)});
  EXPECT_EQ(items(*list), (std::vector<Value>{"b", "a", "c"}));
  // Removing a value that is not in the list changes nothing.
  call("remove_element", {"zz", Value(list)});
  EXPECT_EQ(list->length(), 3);
  EXPECT_EQ(call("list_contains", {Value(list), "c"}), Value(true));
  EXPECT_EQ(call("list_contains", {Value(list), "zz"}), Value(false));
  EXPECT_EQ(call("pop_back", {Value(list)}), Value("c"));
  EXPECT_EQ(items(*list), (std::vector<Value>{"b", "a"}));
  // The reversed list is a new table, unlike the results of the edits above, which change the list
  // they are given.
  Value rev = call("reverse_table", {Value(list)});
  EXPECT_EQ(items(*rev.table()), (std::vector<Value>{"a", "b"}));
  EXPECT_NE(rev.table(), list.get());

  Table empty;
  EXPECT_TRUE(pop_back(empty).is_nil());
  EXPECT_EQ(empty.length(), 0);
}

TEST_F(GlobalTest, ShallowCopyIsOneLevelAndCopyTableGoesAllTheWayDown) {
  // Values that are not tables come back as they are from both copy functions.
  EXPECT_EQ(shallow_copy(Value(7)), Value(7));
  EXPECT_EQ(copy_table(Value("x")), Value("x"));

  TableRef inner(new Table{1, 2});
  TableRef base(new Table{{"Inherited", 1}});
  TableRef src(new Table{{"Inner", Value(inner)}, {"Name", "src"}});
  src->set_base(base);

  Value shallow = call("shallow_copy", {Value(src)});
  EXPECT_NE(shallow.table(), src.get());
  // One level only: the copy holds the same inner table, so a change made through either would
  // show in both.
  EXPECT_EQ(shallow.table()->get("Inner").table(), inner.get());
  EXPECT_EQ(shallow.table()->get("Name"), Value("src"));

  Value deep = call("copy_table", {Value(src)});
  Table* copied_inner = deep.table()->get("Inner").table();
  ASSERT_NE(copied_inner, nullptr);
  EXPECT_NE(copied_inner, inner.get());
  EXPECT_EQ(items(*copied_inner), (std::vector<Value>{1, 2}));
  // The deep copy takes only the table's own fields. The base is not carried over, so Inherited
  // reads as nil on the copy.
  EXPECT_EQ(deep.table()->base(), nullptr);
  EXPECT_TRUE(deep.table()->get("Inherited").is_nil());
}

TEST_F(GlobalTest, CopyTableKeepsATableThatHoldsItselfShared) {
  TableRef loop(new Table{{"Name", "loop"}});
  loop->set("Self", Value(loop));
  Value copy = call("copy_table", {Value(loop)});
  ASSERT_TRUE(copy.is_table());
  // The copy is a new table, but its Self still points at the original. Following the loop would
  // never end, so copying stops there and logs it.
  EXPECT_EQ(copy.table()->get("Self").table(), loop.get());
  EXPECT_EQ(last_log(), "copy_table: a table holds itself, kept shared    ");
  loop->set("Self", Value());  // break the cycle for the count
}

TEST_F(GlobalTest, AddArraysAppendsTheSecondListToACopyOfTheFirst) {
  TableRef shared(new Table{9});
  TableRef a(new Table{1, 2});
  TableRef b(new Table{3, Value(shared)});
  Value out = call("add_arrays", {Value(a), Value(b)});
  ASSERT_EQ(out.table()->length(), 4);
  // The second list follows on from the first: after 1 and 2, its entries land at positions 3 and
  // 4.
  EXPECT_EQ(out.table()->get(3), Value(3));
  EXPECT_EQ(out.table()->get(4).table(), shared.get());  // the second list's entries are not copied
  EXPECT_EQ(a->length(), 2);
  EXPECT_TRUE(w_.log_lines().empty());

  // A nil first list counts as empty. The result holds just the second list, and a line is logged.
  Value from_nothing = call("add_arrays", {Value(), Value(b)});
  EXPECT_EQ(from_nothing.table()->length(), 2);
  EXPECT_EQ(last_log(), "Concating empty list    ");
}

TEST_F(GlobalTest, AddTablesLetsTheSecondMapWin) {
  TableRef rows(new Table{{"Weapon_Name", "old"}, {"Keep", "kept"}});
  TableRef more(new Table{{"Weapon_Name", "new"}, {"Added", "added"}});
  Value out = call("add_tables", {Value(rows), Value(more)});
  EXPECT_EQ(out.table()->get("Weapon_Name"), Value("new"));
  EXPECT_EQ(out.table()->get("Keep"), Value("kept"));
  EXPECT_EQ(out.table()->get("Added"), Value("added"));
  // The merge goes into a new table, so the first map keeps its old value.
  EXPECT_EQ(rows->get("Weapon_Name"), Value("old"));

  Value from_nothing = call("add_tables", {Value(), Value(more)});
  EXPECT_EQ(from_nothing.table()->get("Added"), Value("added"));
  EXPECT_EQ(last_log(), "Concating empty list    ");
}

TEST_F(GlobalTest, ExtractTableReadsSizeAndIndexByName) {
  // Stands for a point list: size and index (from 1) are all it needs.
  TableRef points(new Table{{"pts", Value(TableRef(new Table{host::Point(1, 1), host::Point(2, 3)}))}});
  points->set("size", op([](World&, Args a) { return Value(a[0].table()->get("pts").table()->length()); }));
  // index takes a position from 1, so extract_table has to ask for 1 up to size and not start at
  // 0.
  points->set("index", op([](World&, Args a) { return a[0].table()->get("pts").table()->get(a[1]); }));
  Value out = call("extract_table", {Value(points)});
  EXPECT_EQ(items(*out.table()), (std::vector<Value>{host::Point(1, 1), host::Point(2, 3)}));

  // Nil input still gives a table, an empty one, so callers can loop over the result without a
  // check. The log records it.
  Value none = call("extract_table", {Value()});
  ASSERT_TRUE(none.is_table());
  EXPECT_EQ(none.table()->length(), 0);
  EXPECT_FALSE(w_.log_lines().empty());
}

TEST_F(GlobalTest, DialogListsValuesUpToTheFirstAbsentOne) {
  // The nil ends the list, so "late" is lost. An optional value in the middle of the arguments
  // cuts off all that follow it.
  Value out = call("Dialog", {"Mission_Start", "Pilot_Kill", Value(), "late"});
  EXPECT_EQ(items(*out.table()), (std::vector<Value>{"Mission_Start", "Pilot_Kill"}));
}

// --- Small number helpers ----------------------------------------------------

TEST_F(GlobalTest, TurnStrings) {
  // Only exactly 1 takes the singular. Zero and fractions take the plural, and 2.5 keeps its
  // fraction.
  const std::pair<Value, const char*> cases[] = {{1, "1 turn"}, {3, "3 turns"}, {0, "0 turns"}, {2.5, "2.5 turns"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(call("GetTurnString", {n}), Value(text)) << text;
  EXPECT_EQ(GetTurnString(1), "1 turn");
}

TEST_F(GlobalTest, BoolIntAndSubsign) {
  // Only nil and false give 0. The number 0 counts as true, as in Lua.
  const std::pair<Value, int> bools[] = {{true, 1}, {false, 0}, {Value(), 0}, {0, 1}, {"", 1}};
  for (const auto& [v, want] : bools) EXPECT_EQ(call("bool_int", {v}), Value(want)) << v.to_string();
  // There is no zero result: 0 gives -1 just as negative numbers do, and any positive value, even
  // 0.5, gives 1.
  const std::pair<double, int> signs[] = {{2, 1}, {0.5, 1}, {0, -1}, {-3, -1}};
  for (const auto& [n, want] : signs) EXPECT_EQ(call("subsign", {n}), Value(want)) << n;
}

TEST_F(GlobalTest, MinAndMaxIndexGiveTiesToTheLaterIndex) {
  struct Case {
    std::vector<double> list;
    int min, max;
  };
  // With {1, 3, 3} the highest value sits at 2 and 3, and the result is 3, so an equal value
  // replaces the one found earlier.
  const Case cases[] = {
      {{3, 1, 2}, 2, 1},
      {{2, 2}, 2, 2},
      {{1, 3, 3}, 1, 3},
      {{5}, 1, 1},
  };
  for (const Case& c : cases) {
    TableRef t = core::new_table();
    for (double d : c.list) t->push(d);
    EXPECT_EQ(call("getMinIndex", {Value(t)}), Value(c.min));
    EXPECT_EQ(call("getMaxIndex", {Value(t)}), Value(c.max));
  }
}

// --- DropTile ------------------------------------------------------------------

TEST_F(GlobalTest, DropTilePlaysOneHoleOnTheBoard) {
  // Stand-ins for the host's effect values, recording what they are given.
  w_.set_global(std::string_view("TERRAIN_HOLE"), Value(9));
  w_.def("SpaceDamage", [](World&, host::Point p) { return TableRef(new Table{{"loc", p}}); });
  w_.def("SkillEffect", [](World&) {
    TableRef e(new Table{{"effect", Value(TableRef(new Table{}))}});
    // A function made with core::fn takes its receiver as a Table&, so each AddDamage call pushes
    // onto the effect it was called on.
    e->set("AddDamage", Value(core::fn([](World&, Table& self, Value d) { self.get("effect").table()->push(d); })));
    return e;
  });
  TableRef board(new Table{{"played", Value(TableRef(new Table{}))}});
  board->set("AddEffect", Value(core::fn([](World&, Table& self, Value e) { self.get("played").table()->push(e); })));
  call("SetBoard", {Value(board)});

  // Expected path: a damage at the point gets its iTerrain set, is added to one new effect, and
  // that effect is handed to the board. The two length checks below catch a second effect or a
  // second damage.
  call("DropTile", {host::Point(3, 4)});
  Table* played = board->get("played").table();
  ASSERT_EQ(played->length(), 1);
  Table* entries = played->get(1).table()->get("effect").table();
  ASSERT_EQ(entries->length(), 1);
  Table* dmg = entries->get(1).table();
  EXPECT_EQ(dmg->get("loc"), Value(host::Point(3, 4)));
  // 9 is the value given to TERRAIN_HOLE above, so the terrain must have been read from that
  // global.
  EXPECT_EQ(dmg->get("iTerrain"), Value(9));
}

// --- On the stand-in host ------------------------------------------------------

class GlobalOnHostTest : public ::testing::Test {
 protected:
  // battle_ is built from *w_, so w_ has to be declared first; it is then also destroyed last. The
  // helpers are loaded before the battle begins.
  GlobalOnHostTest() : w_(host::standin::make_world()), battle_(*w_) {
    w_->set_echo(false);
    load_global(*w_);
    battle_.begin();
  }
  Value call(std::string_view name, std::initializer_list<Value> args) { return w_->call(w_->global(name), args); }
  std::unique_ptr<World> w_;
  host::standin::Battle battle_;
};

TEST_F(GlobalOnHostTest, DropTileQueuesOneHoleOnTheBoard) {
  call("DropTile", {host::Point(3, 4)});
  const auto& effects = battle_.board().pending_effects();
  ASSERT_EQ(effects.size(), 1u);
  const host::EventList& events = effects[0]->effect;
  ASSERT_EQ(events.size(), 1);
  // Event lists count from 1 like script lists, so index(1) is the only entry.
  EXPECT_EQ(events.index(1)->tile(), host::Point(3, 4));
  EXPECT_EQ(events.index(1)->damage.iTerrain, host::TERRAIN_HOLE);
  EXPECT_TRUE(w_->log_lines().empty());
}

TEST_F(GlobalOnHostTest, ExtractTableOfAPointListAndOfAnEffectsEntries) {
  // A point list is a host object and not a table, so this shows that extract_table works through
  // size and index alone.
  auto points = core::make<host::PointList>(std::initializer_list<host::Point>{{1, 2}, {3, 4}, {5, 6}});
  Value out = call("extract_table", {Value(points)});
  EXPECT_EQ(out.table()->list(), (std::vector<Value>{host::Point(1, 2), host::Point(3, 4), host::Point(5, 6)}));

  Value effect = call("SkillEffect", {});
  w_->method(effect, "AddDamage", {call("SpaceDamage", {host::Point(1, 1), 2})});
  w_->method(effect, "AddDamage", {call("SpaceDamage", {host::Point(2, 1), 1})});
  core::Object* fx = effect.object();
  ASSERT_NE(fx, nullptr);
  // Fields of host objects are read with an interned key and the world, not with the plain string
  // get that tables offer.
  Value entries = fx->get(*w_, core::Str::intern("effect"));
  Value listed = call("extract_table", {entries});
  ASSERT_EQ(listed.table()->length(), 2);
  core::Object* second = listed.table()->get(2).object();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->get(*w_, core::Str::intern("loc")), Value(host::Point(2, 1)));
  EXPECT_EQ(second->get(*w_, core::Str::intern("iDamage")), Value(1));
}

TEST_F(GlobalOnHostTest, SectorOfTheRunningGame) {
  EXPECT_EQ(call("GetSector", {}), Value(1));
  // Changing the running game changes the next answer, so the sector is read at each call and not
  // kept.
  battle_.game().sector = 3;
  EXPECT_EQ(call("GetSector", {}), Value(3));
  battle_.end();
  // Ending the battle brings back the fallback of 1, although the game's sector had been set to 3.
  EXPECT_EQ(call("GetSector", {}), Value(1));
}

// --- Shared tables -------------------------------------------------------------

TEST_F(GlobalTest, DirectionTables) {
  Table* vec = w_.global_table(std::string_view("DIR_VECTORS"));
  ASSERT_NE(vec, nullptr);
  // Indexed by direction 0 to 3. Two directions that differ by 2 are opposite: 0 is (0,-1) and 2
  // is (0,1).
  const host::Point steps[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(vec->get(d), Value(steps[d])) << d;
    // The animation tables use the same keys, so one direction number picks both the step and its
    // animation, such as airpush_2 for direction 2.
    EXPECT_EQ(w_.global_table(std::string_view("PUSH_ANIMS"))->get(d), Value("airpush_" + std::to_string(d)));
    EXPECT_EQ(w_.global_table(std::string_view("PUSHEXPLO1_ANIMS"))->get(d),
              Value("explopush1_" + std::to_string(d)));
    EXPECT_EQ(w_.global_table(std::string_view("PUSHEXPLO2_ANIMS"))->get(d),
              Value("explopush2_" + std::to_string(d)));
  }
  EXPECT_EQ(vec->length(), 3);  // direction 0 is not part of the list
}

TEST(GlobalLoad, ScreenCenterIsHalfTheHostScreenAndRegistriesStartEmpty) {
  auto services = std::make_unique<host::standin::Services>();
  // An odd width shows the rounding: half of 1921 is 960.5 and the centre uses 960. The settings
  // are filled in before load_global, which works the centre out from them.
  services->settings.screen_x = 1921;
  services->settings.screen_y = 1080;
  World w(std::move(services));
  w.set_echo(false);
  load_global(w);
  EXPECT_EQ(w.global(std::string_view("SCREEN_CENTER")), Value(host::Point(960, 540)));
  for (const char* name : {"Values", "Location", "Buttons", "Texts", "Boxes", "Colors", "Lines"}) {
    Table* t = w.global_table(std::string_view(name));
    ASSERT_NE(t, nullptr) << name;
    // The tables must exist but hold no entries of their own, so scripts can add to them without
    // creating them first.
    EXPECT_TRUE(t->empty_own()) << name;
  }
}

// --- Module list -----------------------------------------------------------------

TEST(ModuleList, GetScriptsReturnsTheListInLoadOrder) {
  World w(std::make_unique<host::standin::Services>());
  w.set_echo(false);
  // load_global is not run here: GetScripts has to answer before a script is loaded, since it says
  // what to load.
  install_entry_points(w);
  Value paths = w.call(w.global(std::string_view("GetScripts")), {});
  ASSERT_TRUE(paths.is_table());
  const Table& t = *paths.table();
  ASSERT_EQ(t.length(), 137);
  // Samples spread over the list. An entry added or removed moves all later positions, so the
  // total and these positions have to change together with the module list.
  const std::pair<int, const char*> spots[] = {
      {1, "scripts/global"},
      {9, "scripts/text"},
      {17, "scripts/weapons_base"},
      {28, "scripts/personalities/csv"},
      {35, "scripts/missions/missions"},
      {49, "scripts/missions/acid/mission_belt"},
      {68, "scripts/missions/snow/snow_helper"},
      {94, "scripts/missions/bosses/psion"},
      {98, "scripts/missions/final/mission_final_two"},
      {99, "scripts/varnel/vn_global"},
      {110, "scripts/varnel/bosses/starfish"},
      {134, "scripts/varnel/missions/acid/mission_missiles"},
      {135, "scripts/varnel/vn_pilots"},
      {136, "user/missionData"},
      {137, "scripts/modloader"},
  };
  for (const auto& [i, path] : spots) EXPECT_EQ(t.get(i), Value(path)) << i;
  // The same list the loader runs, and the core module is written.
  auto list = module_list();
  // The script table counts from 1 and the C++ list from 0, hence the i - 1.
  for (int i = 1; i <= 137; ++i) EXPECT_EQ(t.get(i).text(), list[static_cast<size_t>(i - 1)].path);
  EXPECT_EQ(find_module("scripts/global"), &load_global);
}

}  // namespace
}  // namespace rules
