// Units in smoke cannot attack: a waiting attack whose unit stands in smoke
// when it would fire is dropped, the Vek do not aim from smoke and the squad
// does not fire from it, unless the unit or its weapon ignores smoke. Each
// case is played and the board read after.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/foresight.h"
#include "host/standin/runner/player.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using host::standin::EffectPlayer;
using host::standin::EnemyAction;
using host::standin::EnemyAi;
using host::standin::Player;
using host::standin::PlayerAction;

class Smoke : public BoardTest {
 protected:
  Smoke() {
    // A scorpion that ignores smoke, and one whose weapon does.
    derive_pawn(w, "Test_SmokeProofScorpion", "Scorpion1", {{"IgnoreSmoke", true}});
    derive_skill(w, "Test_SmokeProofAtk", "ScorpionAtk1", {{"IgnoreSmoke", true}});
    derive_pawn(w, "Test_SmokeProofAtkScorpion", "Scorpion1",
                {{"SkillList", core::Value(core::make<core::Table>(std::initializer_list<core::Value>{
                                   core::Value("Test_SmokeProofAtk")}))}});
  }
  void put_smoke(Point p) {
    host::SpaceDamageFields d;
    d.loc = p;
    d.iSmoke = 1;
    EffectPlayer(w, board()).apply(d);
  }
  std::string dropped(const host::standin::Unit& u) const {
    return "the attack of #" + std::to_string(u.id) + " is dropped: the unit is in smoke";
  }
};

struct VekCase {
  const char* label;
  const char* type;
  bool smoked;  // smoke on the Vek's tile when its attack would fire
  bool fires;
};
void PrintTo(const VekCase& c, std::ostream* os) { *os << c.label; }

class SmokeQueued : public Smoke, public ::testing::WithParamInterface<VekCase> {};

// The Vek aims at the building by its own turn, then smoke comes onto its
// tile; its attack fires only when no smoke is there or smoke does not stop it.
TEST_P(SmokeQueued, AWaitingAttackFiresUnlessItsUnitStandsInSmoke) {
  const VekCase& c = GetParam();
  building({3, 2});
  auto* vek = unit(c.type, {3, 4});
  ASSERT_NE(vek, nullptr);
  EnemyAction aim = EnemyAi(w, board()).act(*vek);
  ASSERT_TRUE(aim.attacks()) << aim.describe();
  ASSERT_EQ(aim.target, Point(3, 2)) << aim.describe();
  if (c.smoked) put_smoke(vek->space);
  ASSERT_EQ(board().IsSmoke(vek->space), c.smoked);
  const int power = game().power->GetValue();
  board().flow().trace.clear();
  EXPECT_EQ(EffectPlayer(w, board()).play_queued(vek->id), c.fires);
  EXPECT_EQ(board().IsBuilding({3, 2}), !c.fires);
  EXPECT_EQ(game().power->GetValue(), c.fires ? power - 1 : power);
  EXPECT_EQ(traced(dropped(*vek)), !c.fires);
  EXPECT_EQ(traced(" attacks"), c.fires);
  EXPECT_FALSE(board().IsTargeted({3, 2}));
  EXPECT_TRUE(board().flow().queued.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SmokeQueued,
                         ::testing::Values(VekCase{"NoSmoke", "Scorpion1", false, true},
                                           VekCase{"InSmoke", "Scorpion1", true, false},
                                           VekCase{"UnitIgnoresSmoke", "Test_SmokeProofScorpion", true, true},
                                           VekCase{"WeaponIgnoresSmoke", "Test_SmokeProofAtkScorpion", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Smoke that a mech's shell lays on the Vek after it aimed calls the attack
// off; smoke gone by then (blown off) lets it fire.
TEST_F(Smoke, AVekSmokedByAWeaponAfterItAimedDoesNotFire) {
  building({3, 2});
  auto* vek = unit("Scorpion1", {3, 3});
  auto* tank = mech("TankMech", {3, 6});
  ASSERT_TRUE(EnemyAi(w, board()).act(*vek).attacks());
  ASSERT_TRUE(board().IsTargeted({3, 2}));
  core::Value fx = hook("Ranged_SmokeBlast", "GetSkillEffect", tank, {core::Value(tank->space), core::Value(vek->space)});
  ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
  EffectPlayer(w, board()).play(*fx.as<host::SkillEffect>(), tank->id, "Ranged_SmokeBlast");
  ASSERT_TRUE(board().IsSmoke(vek->space));
  EXPECT_TRUE(board().IsTargeted({3, 2})) << "it still aims while it waits";
  const int power = game().power->GetValue();
  EXPECT_FALSE(EffectPlayer(w, board()).play_queued(vek->id));
  EXPECT_TRUE(traced(dropped(*vek)));
  EXPECT_TRUE(board().IsBuilding({3, 2}));
  EXPECT_EQ(game().power->GetValue(), power);
}

// The look-ahead plays the same effect player: it foresees the drop, and
// what it tried is gone afterwards.
TEST_F(Smoke, TheLookAheadSeesTheDropAndLeavesTheAttackWaiting) {
  building({3, 2});
  auto* vek = unit("Scorpion1", {3, 3});
  ASSERT_TRUE(EnemyAi(w, board()).act(*vek).attacks());
  put_smoke(vek->space);
  {
    host::standin::Foresight f(w, board(), core::Value());
    f.play_enemy_attacks();
    EXPECT_TRUE(board().IsBuilding({3, 2}));
    EXPECT_TRUE(board().flow().queued.empty());
  }
  EXPECT_TRUE(board().flow().queued.count(vek->id));
  EXPECT_TRUE(board().IsSmoke(vek->space));
  EXPECT_TRUE(board().IsTargeted({3, 2}));
}

// A mech that can only save the building by smoking the Vek aimed at it
// (the Vek stands fast, pushed or not) does so: its look-ahead saw the
// attack dropped.
TEST_F(Smoke, TheSquadSmokesAVekToSaveABuilding) {
  derive_pawn(w, "Test_RootedScorpion", "Scorpion1", {{"Pushable", false}, {"MoveSpeed", 0}, {"Health", 9}});
  building({3, 2});
  auto* vek = unit("Test_RootedScorpion", {3, 3});
  auto* tank = mech("TankMech", {1, 6});
  Player::arm(*tank, {"Ranged_SmokeBlast"});
  ASSERT_TRUE(EnemyAi(w, board()).act(*vek).attacks());
  ASSERT_TRUE(board().IsTargeted({3, 2}));
  PlayerAction a = Player(w, board()).act(*tank);
  ASSERT_TRUE(a.attacks()) << a.describe();
  EXPECT_EQ(a.target, vek->space) << a.describe();
  EXPECT_TRUE(board().IsSmoke(vek->space));
  EXPECT_FALSE(EffectPlayer(w, board()).play_queued(vek->id));
  EXPECT_TRUE(traced(dropped(*vek)));
  EXPECT_TRUE(board().IsBuilding({3, 2}));
}

struct AimCase {
  const char* label;
  const char* type;
  bool webbed;  // held on its smoked tile
  bool attacks;
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.label; }

class SmokeAim : public Smoke, public ::testing::WithParamInterface<AimCase> {};

// In its own turn a Vek standing in smoke after its move does not aim,
// unless smoke does not stop it; one free to move steps out and aims.
TEST_P(SmokeAim, AVekInSmokeAfterItsMoveDoesNotAim) {
  const AimCase& c = GetParam();
  building({3, 2});
  smoke({3, 3});
  auto* vek = unit(c.type, {3, 3});
  ASSERT_NE(vek, nullptr);
  vek->grappled = c.webbed;
  EnemyAction a = EnemyAi(w, board()).act(*vek);
  EXPECT_EQ(a.attacks(), c.attacks) << a.describe();
  EXPECT_EQ(board().IsTargeted({3, 2}), c.attacks) << a.describe();
  EXPECT_EQ(board().flow().queued.count(vek->id), c.attacks ? 1u : 0u);
  if (!c.attacks) {
    EXPECT_EQ(a.reason, "in smoke");
  }
  if (!c.webbed) {
    EXPECT_FALSE(board().IsSmoke(vek->space)) << a.describe();
  }
  EffectPlayer(w, board()).play_queued(vek->id);
  EXPECT_EQ(board().IsBuilding({3, 2}), !c.attacks);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmokeAim,
                         ::testing::Values(AimCase{"HeldInSmoke", "Scorpion1", true, false},
                                           AimCase{"HeldUnitIgnoresSmoke", "Test_SmokeProofScorpion", true, true},
                                           AimCase{"HeldWeaponIgnoresSmoke", "Test_SmokeProofAtkScorpion", true, true},
                                           AimCase{"FreeToStepOut", "Scorpion1", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct MechCase {
  const char* label;
  const char* weapon;
  bool webbed;
  bool fires;
};
void PrintTo(const MechCase& c, std::ostream* os) { *os << c.label; }

class SmokeSquad : public Smoke, public ::testing::WithParamInterface<MechCase> {};

// The squad fires from no smoke tile: a mech steps out to fire, one held in
// smoke does not fire, unless its weapon ignores smoke.
TEST_P(SmokeSquad, AMechInSmokeStepsOutToFireOrDoesNotFire) {
  const MechCase& c = GetParam();
  derive_skill(w, "Test_SmokeProofPunch", "Prime_Punchmech", {{"IgnoreSmoke", true}});
  smoke({3, 4});
  auto* punch = mech("PunchMech", {3, 4});
  Player::arm(*punch, {c.weapon});
  auto* vek = unit("Scorpion1", {3, 3});
  punch->grappled = c.webbed;
  PlayerAction a = Player(w, board()).act(*punch);
  EXPECT_EQ(a.attacks(), c.fires) << a.describe();
  EXPECT_EQ(vek->health < vek->max_health || vek->dead, c.fires) << a.describe();
  if (!c.fires) {
    EXPECT_EQ(a.reason, "in smoke");
  }
  if (!c.webbed) {
    EXPECT_FALSE(board().IsSmoke(punch->space)) << a.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SmokeSquad,
                         ::testing::Values(MechCase{"FreeToStepOut", "Prime_Punchmech", false, true},
                                           MechCase{"HeldInSmoke", "Prime_Punchmech", true, false},
                                           MechCase{"HeldWeaponIgnoresSmoke", "Test_SmokeProofPunch", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// An action decided elsewhere that fires from smoke is refused when played.
TEST_F(Smoke, PerformRefusesAnAttackFromSmoke) {
  smoke({3, 4});
  auto* punch = mech("PunchMech", {3, 4});
  auto* vek = unit("Scorpion1", {3, 3});
  PlayerAction a;
  a.id = punch->id;
  a.type = punch->type;
  a.from = a.to = punch->space;
  a.weapon = "Prime_Punchmech";
  a.target = vek->space;
  PlayerAction done = Player(w, board()).perform(*punch, a);
  EXPECT_FALSE(done.attacks());
  EXPECT_EQ(done.reason, "in smoke");
  EXPECT_EQ(done.describe(), "PunchMech #0 stays at Point(3,4), no attack: in smoke");
  EXPECT_EQ(vek->health, vek->max_health);
  EXPECT_EQ(vek->space, Point(3, 3));
}

}  // namespace
}  // namespace rules::testing
