// The host objects as scripts reach them: every operation by name through
// World::method (Object::call), and the host's globals.
#include "host/point_list.h"
#include "host/standin/script_reader.h"
#include "tests/host/standin_fixture.h"

namespace host::standin::testing {
namespace {

// Adds the script's side to the fixture. Calls go by name, and a failed one does not stop the
// test: it answers nil and leaves a log line, which is why many cases check the log as well as the
// value.
class StandinScript : public StandinTest {
 protected:
  core::Value call(const core::Value& self, std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w->method(self, name, args);
  }
  // Host globals are plain functions: the value is looked up by name and called with the arguments
  // alone, with no object in front.
  core::Value global_call(std::string_view name, std::initializer_list<core::Value> args = {}) {
    return w->call(global(name), args);
  }
  // These two take the objects from the battle itself and work without begin(). Tests that go
  // through the global names Board and Game call begin() first.
  core::Value board_value() { return core::Value(battle.board_ref()); }
  core::Value game_value() { return core::Value(battle.game_ref()); }
};

TEST_F(StandinScript, BeginSetsTheHandlesAndEndClearsThem) {
  // The fixture has already built the battle, so construction alone must not set the handle.
  EXPECT_EQ(w->board(), nullptr);
  battle.begin();
  EXPECT_EQ(w->board(), &board);
  EXPECT_EQ(w->game(), &battle.game());
  // The battle and its board live on after this; what goes is the world's way to reach them.
  battle.end();
  EXPECT_EQ(w->board(), nullptr);
  EXPECT_EQ(w->game(), nullptr);
}

TEST_F(StandinScript, ChainedCallsReachUnitsThroughTheBoard) {
  Unit* u = battle.add("Walker", {2, 1});
  ASSERT_NE(u, nullptr);
  battle.begin();
  // Board:GetPawn(Point(2,1)):AddMoveBonus(1), as an effect script runs it.
  core::Value pawn = call(global("Board"), "GetPawn", {Point(2, 1)});
  call(pawn, "AddMoveBonus", {1});
  // Walker takes a speed of 3 from TestPawnBase and the bonus adds 1. Reading it through u shows
  // that the script changed the placed unit and not a copy.
  EXPECT_EQ(u->GetMoveSpeed(), 4);
  // GetPawn takes a pawn id as well as a tile; the same name serves both.
  EXPECT_EQ(call(call(board_value(), "GetPawn", {u->id}), "GetType"), core::Value("Walker"));
  EXPECT_EQ(call(pawn, "GetSpace"), core::Value(Point(2, 1)));
  // Extra arguments are the host's own and ignored.
  EXPECT_EQ(call(board_value(), "GetPawn", {Point(2, 1), false}).object(), u);
  EXPECT_TRUE(call(board_value(), "GetPawn", {Point(5, 5)}).is_nil());
}

TEST_F(StandinScript, EffectScriptTextRunsThroughTheHostObjects) {
  Unit* u = battle.add("Walker", {2, 2});
  battle.begin();
  // Two statements with nothing but a space between them. Both have to run for the speed to go
  // from 3 to 5; a reader that stopped after the first would leave it at 4.
  EXPECT_TRUE(run_effect_script(*w, "Board:GetPawn(Point(2,2)):AddMoveBonus(1) Board:GetPawn(Point(2,2)):AddMoveBonus(1)"));
  EXPECT_TRUE(w->log_lines().empty());
  EXPECT_EQ(u->GetMoveSpeed(), 5);
}

// The expected answer is held as a Value so that numbers, flags, points and strings fit in one
// table.
struct UnitCall {
  const char* name;
  core::Value want;
};

TEST_F(StandinScript, EveryUnitOperationAnswersByName) {
  Unit* u = battle.add("Flyer", {3, 4});
  ASSERT_NE(u, nullptr);
  // Fire and shield are set while acid and frozen stay untouched, so an operation wired to the
  // wrong flag gives the wrong answer.
  u->fire = true;
  u->shield = true;
  core::Value pawn(static_cast<core::Object*>(u));
  const UnitCall cases[] = {
      {"GetId", u->id},           {"GetSpace", Point(3, 4)},     {"GetTeam", TEAM_ENEMY},
      {"GetType", "Flyer"},       {"GetPathProf", PATH_FLYER},   {"IsGuarding", false},
      {"IsFlying", true},         {"IsJumper", false},           {"IsTeleporter", false},
      {"IsMech", false},          {"IsFire", true},              {"IsDead", false},
      {"GetHealth", 2},           {"GetMaxHealth", 2},           {"IsShield", true},
      {"IsAcid", false},          {"IsFrozen", false},           {"GetMoveSpeed", 3},
  };
  // The numbers come from different places: health 2 is Flyer's own field, while speed 3 is
  // inherited from TestPawnBase.
  for (const UnitCall& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(call(pawn, c.name), c.want);
  }
  call(pawn, "SetSpace", {Point(5, 5)});
  EXPECT_EQ(u->GetSpace(), Point(5, 5));
  // The result of SetSpace is not looked at and a missing operation would only log, so an empty
  // log is part of the proof.
  EXPECT_TRUE(w->log_lines().empty());
}

TEST_F(StandinScript, BoardQueriesAnswerByName) {
  // Puts a building on (1,0) and water on (3,0); the checks and path lengths below depend on both.
  battle.layout({".B.W"});
  Unit* u = battle.add("Walker", {0, 1});
  board.SetItem({2, 2}, "Item_Mine");
  board.set_zone("satellite", {{6, 6}});
  core::Value b = board_value();
  EXPECT_EQ(call(b, "IsValid", {Point(7, 7)}), core::Value(true));
  // The same water tile is asked about twice: it blocks a ground unit but not a flyer, so the path
  // profile must reach the board.
  EXPECT_EQ(call(b, "IsBlocked", {Point(3, 0), PATH_GROUND}), core::Value(true));
  EXPECT_EQ(call(b, "IsBlocked", {Point(3, 0), PATH_FLYER}), core::Value(false));
  EXPECT_EQ(call(b, "GetTerrain", {Point(3, 0)}), core::Value(TERRAIN_WATER));
  EXPECT_EQ(call(b, "IsTerrain", {Point(3, 0), TERRAIN_WATER}), core::Value(true));
  EXPECT_EQ(call(b, "IsBuilding", {Point(1, 0)}), core::Value(true));
  EXPECT_EQ(call(b, "IsPawnSpace", {Point(0, 1)}), core::Value(true));
  EXPECT_EQ(call(b, "GetPawnTeam", {Point(0, 1)}), core::Value(TEAM_ENEMY));
  EXPECT_EQ(call(b, "IsPawnTeam", {Point(0, 1), TEAM_ENEMY}), core::Value(true));
  EXPECT_EQ(call(b, "IsPawnAlive", {u->id}), core::Value(true));
  // An id that no unit has is a plain false, not a bad argument.
  EXPECT_EQ(call(b, "IsPawnAlive", {-1}), core::Value(false));
  EXPECT_EQ(call(b, "GetItem", {Point(2, 2)}), core::Value("Item_Mine"));
  EXPECT_EQ(call(b, "GetSize"), core::Value(Point(8, 8)));
  call(b, "SetTerrain", {Point(5, 5), TERRAIN_HOLE});
  EXPECT_TRUE(board.IsTerrain({5, 5}, TERRAIN_HOLE));

  // Tile lists come back as point lists, id lists as plain lists.
  auto points = [&](std::string_view name, std::initializer_list<core::Value> args) {
    // Kept in a variable because list points into the object that v holds; v has to live until the
    // points are copied out.
    core::Value v = call(b, name, args);
    auto* list = v.as<PointList>();
    // If the answer is no point list, a single tile far off the board takes its place. That fails
    // every use below, whether it expects no tiles, several tiles or the one zone tile.
    return list ? list->points() : std::vector<Point>{Point(-9, -9)};
  };
  // The building at (1,0) blocks flyers and (0,1) holds a unit; phasing passes.
  EXPECT_TRUE(points("GetPath", {Point(0, 0), Point(2, 0), PATH_FLYER}).empty());
  // A path counts both ends: (0,0), (1,0) and (2,0) make 3.
  EXPECT_EQ(points("GetPath", {Point(0, 0), Point(2, 0), PATH_PHASING}).size(), 3u);
  EXPECT_EQ(points("GetZone", {"satellite"}), (std::vector<Point>{{6, 6}}));
  // The corner has just two neighbours, so a count of 2 means that the starting tile is left out.
  EXPECT_EQ(points("GetReachable", {Point(7, 7), 1, PATH_GROUND}).size(), 2u);
  // Both neighbours of (0,0) are occupied, (1,0) by the building and (0,1) by the Walker, and both
  // still count: the simple search takes no notice of what stands on a tile.
  EXPECT_EQ(points("GetSimpleReachable", {Point(0, 0), 1, false}).size(), 2u);
  // Three steps and the start make 4 tiles, straight through the Walker on (0,1).
  EXPECT_EQ(points("GetSimplePath", {Point(0, 0), Point(0, 3)}).size(), 4u);
  core::Value ids = call(b, "GetPawns", {TEAM_ENEMY});
  ASSERT_TRUE(ids.is_table());
  EXPECT_EQ(ids.table()->length(), 1);
  // Script lists count from 1, so this is the first entry.
  EXPECT_EQ(ids.table()->get(1), core::Value(u->id));
  EXPECT_TRUE(w->log_lines().empty());
}

TEST_F(StandinScript, AddPawnTakesATypeNameOrAUnit) {
  core::Value b = board_value();
  EXPECT_EQ(call(b, "AddPawn", {"Walker", Point(1, 1)}), core::Value(Point(1, 1)));
  core::Value made = call(global("PAWN_FACTORY"), "CreatePawn", {"Flyer"});
  ASSERT_TRUE(made.is_object());
  // Read before placement and used afterwards to find the unit, which shows that joining the board
  // does not change the id.
  int id = call(made, "GetId").integer();
  EXPECT_EQ(call(b, "AddPawn", {made, Point(2, 2)}), core::Value(Point(2, 2)));
  EXPECT_EQ(board.GetPawn(id)->GetSpace(), Point(2, 2));
  // Refusals are logged and answer nil.
  EXPECT_TRUE(call(b, "AddPawn", {"Walker", Point(1, 1)}).is_nil());
  // This unit already stands on (2,2), so it must be refused even though no tile is named and free
  // ones remain.
  EXPECT_TRUE(call(b, "AddPawn", {made}).is_nil());
  EXPECT_TRUE(logged("is already on the board"));
  // Without a tile the host picks a free one.
  core::Value fresh = call(global("PAWN_FACTORY"), "CreatePawn", {"Walker"});
  core::Value at = call(b, "AddPawn", {fresh});
  // Has to stop the test on failure, because the next line reads the point out of the value.
  ASSERT_TRUE(at.is_point());
  EXPECT_EQ(board.GetPawn(at.point()), fresh.as<host::Unit>());
  // (3,3) is free, so the refusal can only come from the first argument, which is neither a unit
  // nor a name.
  EXPECT_TRUE(call(b, "AddPawn", {5, Point(3, 3)}).is_nil());
  EXPECT_TRUE(logged("a unit or a pawn type name expected"));
}

TEST_F(StandinScript, AddEffectTakesOnlyAnEffect) {
  core::Value b = board_value();
  // The effect is put in a queue and stays pending, so the length of the queue tells whether it
  // was accepted.
  call(b, "AddEffect", {core::Value(core::make<SkillEffect>())});
  EXPECT_EQ(board.pending_effects().size(), 1u);
  call(b, "AddEffect", {"not an effect"});
  EXPECT_EQ(board.pending_effects().size(), 1u);
  EXPECT_TRUE(logged("SkillEffect expected"));
}

TEST_F(StandinScript, BadArgumentsAndMissingOperationsLogAndGiveNil) {
  core::Value b = board_value();
  // A wrong argument type ends the call with nil. The message counts arguments from 1, leaving out
  // the object, and names both the expected and the given type.
  EXPECT_TRUE(call(b, "IsBlocked", {"here", PATH_GROUND}).is_nil());
  EXPECT_TRUE(logged("bad argument #1 (Point expected, got string)"));
  EXPECT_TRUE(call(b, "GetPawn", {"x"}).is_nil());
  EXPECT_TRUE(logged("Board:GetPawn: a tile or a pawn id expected"));
  EXPECT_TRUE(call(b, "NoSuchOperation").is_nil());
  EXPECT_TRUE(logged("Board::NoSuchOperation does not exist"));
  // A failed creation reaches the script as nil, not as a value that holds an empty unit.
  EXPECT_TRUE(call(global("PAWN_FACTORY"), "CreatePawn", {"Nobody"}).is_nil());
  EXPECT_TRUE(logged("unknown pawn type \"Nobody\""));
}

TEST_F(StandinScript, GameAnswersByName) {
  Game& g = battle.game();
  g.sector = 2;
  g.turn = 3;
  g.team_turn = TEAM_ENEMY;
  g.squad = "Rift Walkers";
  g.corp = {"Corp_Grass_Bark", "Dewey Alms", "CEO_Grass"};
  g.power->SetValue(5);
  // Counts two events in one call; the query further down must give the sum, not the number of
  // calls.
  g.count_event(EVENT_ACID_DESTROYED, 2);
  battle.begin();
  core::Value game = global("Game");
  EXPECT_EQ(call(game, "GetSector"), core::Value(2));
  EXPECT_EQ(call(game, "GetTurnCount"), core::Value(3));
  EXPECT_EQ(call(game, "GetTeamTurn"), core::Value(TEAM_ENEMY));
  EXPECT_EQ(call(game, "GetSquad"), core::Value("Rift Walkers"));
  // GetPower gives an object, not a number, so the value takes a second call.
  EXPECT_EQ(call(call(game, "GetPower"), "GetValue"), core::Value(5));
  // Keeps the table alive while corp, a bare pointer into it, is used.
  core::Value corp_value = call(game, "GetCorp");
  core::Table* corp = corp_value.table();
  ASSERT_NE(corp, nullptr);
  EXPECT_EQ(corp->get("bark_name"), core::Value("Corp_Grass_Bark"));
  EXPECT_EQ(corp->get("ceo_name"), core::Value("Dewey Alms"));
  EXPECT_EQ(corp->get("ceo_personality"), core::Value("CEO_Grass"));
  EXPECT_EQ(call(game, "GetEventCount", {EVENT_ACID_DESTROYED}), core::Value(2));
  // An event that was not counted gives 0, not nil, so scripts can compare the answer directly.
  EXPECT_EQ(call(game, "GetEventCount", {EVENT_REPAIR_UNDO}), core::Value(0));
  // Event counts last for one update: starting the next one brings the 2 back to 0.
  g.begin_update();
  EXPECT_EQ(call(game, "GetEventCount", {EVENT_ACID_DESTROYED}), core::Value(0));
}

// The forms are id and status; the same with category and value; and a long one with two texts
// between id and status, and a lost value at the end.
TEST_F(StandinScript, AddObjectiveReadsItsThreeForms) {
  core::Value game = game_value();
  call(game, "AddObjective", {"Obj_Simple", OBJ_STANDARD});
  call(game, "AddObjective", {"Obj_Value", OBJ_FAILED, REWARD_POWER, 2});
  call(game, "AddObjective", {"Obj_Params", "3", "Bldg_Name", OBJ_STANDARD, REWARD_REP, 1, 1});
  // A number is no text id, so nothing is added; the list must still hold 3 entries below.
  call(game, "AddObjective", {5});
  const auto& lines = battle.game().objectives;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].id, "Obj_Simple");
  EXPECT_FALSE(lines[0].has_params);
  // -1 marks an objective that was given no category.
  EXPECT_EQ(lines[0].category, -1);
  EXPECT_EQ(lines[1].status, OBJ_FAILED);
  EXPECT_EQ(lines[1].category, REWARD_POWER);
  EXPECT_EQ(lines[1].value, 2);
  EXPECT_TRUE(lines[2].has_params);
  EXPECT_EQ(lines[2].param1, "3");
  EXPECT_EQ(lines[2].param2, "Bldg_Name");
  EXPECT_EQ(lines[2].category, REWARD_REP);
  EXPECT_EQ(lines[2].value, 1);
  EXPECT_EQ(lines[2].lost, 1);
  EXPECT_TRUE(logged("Game:AddObjective: the first argument must be an objective text id"));
}

TEST_F(StandinScript, HostGlobalsAnswerFromTheServices) {
  // The settings are changed after the world was built, so these globals must read them at each
  // call and not keep what they saw at the start.
  Services* s = services(*w);
  ASSERT_NE(s, nullptr);
  s->settings.difficulty = DIFF_HARD;
  s->settings.passives = {"Passive_Boosters_A"};
  s->settings.screen_x = 1920;
  s->localized["Mission_Name"] = "Defend";
  s->languages["English"]["Greeting"] = "Hello";
  EXPECT_EQ(global_call("GetDifficulty"), core::Value(DIFF_HARD));
  // The list holds the name with _A at its end, yet the name without that ending matches.
  EXPECT_EQ(global_call("IsPassiveSkill", {"Passive_Boosters"}), core::Value(true));
  EXPECT_EQ(global_call("IsPassiveSkill", {"Passive_Other"}), core::Value(false));
  EXPECT_EQ(global_call("ScreenSizeX"), core::Value(1920));
  EXPECT_EQ(global_call("IsNewEnemies"), core::Value(true));
  EXPECT_EQ(global_call("IsPhoneUI"), core::Value(false));
  EXPECT_EQ(global_call("GetBoardScale"), core::Value(1.0));
  EXPECT_EQ(global_call("GetWorkingDir"), core::Value(host::standin::default_game_dir()));
  EXPECT_EQ(global_call("IsLocalizedText", {"Mission_Name"}), core::Value(true));
  EXPECT_EQ(global_call("GetLocalizedText", {"Mission_Name"}), core::Value("Defend"));
  // An unknown text id gives an empty string, so a script can go on joining strings without a nil
  // check.
  EXPECT_EQ(global_call("GetLocalizedText", {"Nothing"}), core::Value(""));
  EXPECT_EQ(global_call("GetNativeText", {"Mission_Name", 2}), core::Value("Defend"));
  EXPECT_EQ(global_call("IsLanguageText", {"English", "Greeting"}), core::Value(true));
  EXPECT_EQ(global_call("GetLanguageText", {"English", "Greeting"}), core::Value("Hello"));
  global_call("ConsolePrint", {"hello host"});
  EXPECT_EQ(s->console.back(), "hello host");
  // A bound of zero or less gives 0. The draw count is still 0 at the end of the test, so such
  // calls do not move the random sequence on either.
  EXPECT_EQ(global_call("random_int", {0}), core::Value(0));
  EXPECT_EQ(global_call("random_int", {-3}), core::Value(0));
  // A queued answer is handed out in place of a random one, which lets a test fix what the next
  // call returns.
  s->queue_int(4);
  s->queue_bool(true);
  EXPECT_EQ(global_call("random_int", {10}), core::Value(4));
  EXPECT_EQ(global_call("random_bool", {3}), core::Value(true));
  EXPECT_EQ(s->draws(), 0u);  // queued answers, no draws
}

TEST_F(StandinScript, OneSeedGivesOneSequence) {
  // The two worlds draw in turn, so this also shows that each has its own generator: with a shared
  // one, they would split a single sequence between them and differ.
  auto a = make_world(42), b = make_world(42);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(a->call(a->global(std::string_view("random_int")), {100}),
              b->call(b->global(std::string_view("random_int")), {100}));
}

// Neighbouring seeds are games of their own, not one game a draw apart.
TEST_F(StandinScript, NeighbouringSeedsDoNotShareAStream) {
  // Each seed is compared with the one after it, as in 1 with 2 and 41 with 42.
  for (uint64_t seed : {1ull, 2ull, 41ull, 99ull}) {
    Services a(seed), b(seed + 1);
    std::vector<int> from_a, from_b;
    // Takes 12 numbers here and 11 below, so that dropping the first leaves lists of equal length;
    // lists of unequal length would differ whatever they held. The wide range, 1 << 30, makes a
    // match by chance practically impossible.
    for (int i = 0; i < 12; ++i) from_a.push_back(a.random_int(1 << 30));
    for (int i = 0; i < 11; ++i) from_b.push_back(b.random_int(1 << 30));
    EXPECT_NE(std::vector<int>(from_a.begin() + 1, from_a.end()), from_b) << "seed " << seed;
  }
}

}  // namespace
}  // namespace host::standin::testing
