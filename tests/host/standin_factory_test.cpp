/*
 * Follows a pawn type name on its way to a unit on the board: a record lookup, field reads along
 * the record's base chain, an id, then placement. The fixture defines the shared records as
 * globals, and cases that need another type define it before asking the factory. A created unit
 * already has its id but has no tile until the board accepts it. Refusals come back as an empty
 * Ref, a null pointer or kNoTile, and the log says why.
 */
#include "core/function.h"
#include "host/pawn_factory.h"
#include "tests/host/standin_fixture.h"

namespace host::standin::testing {
namespace {

using StandinFactory = StandinTest;

TEST_F(StandinFactory, ReadsTheTypeRecordAndItsBaseChain) {
  PawnFactory* f = pawn_factory(*w);
  ASSERT_NE(f, nullptr);
  core::Ref<Unit> flyer = f->create(*w, "Flyer");
  ASSERT_TRUE(flyer);
  EXPECT_EQ(flyer->GetType(), "Flyer");
  EXPECT_EQ(flyer->GetHealth(), 2);
  EXPECT_EQ(flyer->GetMaxHealth(), 2);
  EXPECT_EQ(flyer->GetMoveSpeed(), 3);  // from the base
  EXPECT_TRUE(flyer->IsFlying());
  EXPECT_EQ(flyer->GetPathProf(), PATH_FLYER);
  EXPECT_EQ(flyer->GetTeam(), TEAM_ENEMY);
  EXPECT_FALSE(flyer->IsGuarding());
  core::Ref<Unit> rock = f->create(*w, "Rock");
  EXPECT_TRUE(rock->IsGuarding());
  EXPECT_EQ(rock->GetPathProf(), PATH_GROUND);
  // Compares addresses: the unit must hold the very table the global names, not a copy.
  EXPECT_EQ(rock->record.get(), global("Rock").table());
}

TEST_F(StandinFactory, AGetterOnTheRecordWinsOverTheField) {
  core::TableRef fast = define("Fast", {{"MoveSpeed", 1}}, base);
  // The field says 1 and the base says 3, so 5 can only come from the getter.
  fast->set("GetMoveSpeed", core::Value(core::fn([](core::World&, core::Table&) { return 5; })));
  core::Ref<Unit> u = pawn_factory(*w)->create(*w, "Fast");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->GetMoveSpeed(), 5);
}

TEST_F(StandinFactory, MissingFieldsKeepTheDefaults) {
  define("Bare", {});
  core::Ref<Unit> u = pawn_factory(*w)->create(*w, "Bare");
  ASSERT_TRUE(u);
  // Bare has no base, so this 3 is the unit's own default, not TestPawnBase's equal Health.
  EXPECT_EQ(u->GetHealth(), 3);
  EXPECT_EQ(u->GetMoveSpeed(), 0);
  EXPECT_EQ(u->GetTeam(), TEAM_NONE);
  EXPECT_FALSE(u->IsFlying());
  EXPECT_FALSE(u->IsGuarding());
}

TEST_F(StandinFactory, UnknownTypeLogsAndGivesNoUnit) {
  const char* bad[] = {"NoSuchPawn", "", "GetDifficulty"};  // the last is a global, but no record
  for (const char* type : bad) {
    SCOPED_TRACE(type);
    // Emptied each round so that a line from an earlier name cannot satisfy the check.
    w->clear_log();
    EXPECT_FALSE(pawn_factory(*w)->CreatePawn(*w, type));
    EXPECT_TRUE(logged("CreatePawn: unknown pawn type \"" + std::string(type) + "\""));
  }
}

TEST_F(StandinFactory, IdsAreValidBeforePlacementAndMechsTakeZeroToTwo) {
  PawnFactory* f = pawn_factory(*w);
  core::Ref<host::Unit> a = f->CreatePawn(*w, "Walker");
  core::Ref<host::Unit> b = f->CreatePawn(*w, "Walker");
  ASSERT_TRUE(a && b);
  EXPECT_GE(a->GetId(), PawnFactory::kFirstUnitId);
  EXPECT_EQ(b->GetId(), a->GetId() + 1);
  EXPECT_EQ(a->GetSpace(), kNoTile);
  // Not on the board yet; once placed, its id finds it.
  EXPECT_EQ(board.GetPawn(a->GetId()), nullptr);
  EXPECT_EQ(board.AddPawn(*w, *a, {3, 3}), Point(3, 3));
  EXPECT_EQ(board.GetPawn(a->GetId()), a.get());
  EXPECT_EQ(a->GetSpace(), Point(3, 3));

  for (int slot = 0; slot < 3; ++slot) {
    Unit* m = battle.add_mech("Mech", {slot, 7});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetId(), slot);
    EXPECT_TRUE(m->IsMech());
    EXPECT_EQ(m->GetTeam(), TEAM_PLAYER);
  }
  EXPECT_EQ(battle.add_mech("Mech", {4, 7}), nullptr);
  EXPECT_TRUE(logged("three mechs"));
}

TEST_F(StandinFactory, AUnitWithATakenIdIsNotPlaced) {
  core::Ref<Unit> a = pawn_factory(*w)->create(*w, "Walker", 7);
  core::Ref<Unit> b = pawn_factory(*w)->create(*w, "Walker", 7);
  EXPECT_EQ(board.AddPawn(*w, *a, {1, 1}), Point(1, 1));
  // (2,2) is free, so only the id can be the cause.
  EXPECT_EQ(board.AddPawn(*w, *b, {2, 2}), kNoTile);
  EXPECT_TRUE(logged("id 7 is taken"));
  EXPECT_EQ(board.GetPawn(7), a.get());
}

}  // namespace
}  // namespace host::standin::testing
