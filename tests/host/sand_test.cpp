// A sand tile that is damaged turns into smoke and is road after; smoke put
// down or cleared is told once per change. Each case is played through the
// effect player and the board read after.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "scripts/global/pawn.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using host::standin::EffectPlayer;
using host::standin::EnemyAction;
using host::standin::EnemyAi;

class Sand : public BoardTest {
 protected:
  void play(const host::SpaceDamageFields& d) {
    host::SkillEffect fx;
    fx.AddDamage(d);
    EffectPlayer(w, board()).play(fx);
  }
  static host::SpaceDamageFields entry(Point p, int damage) {
    host::SpaceDamageFields d;
    d.loc = p;
    d.iDamage = damage;
    return d;
  }
};

struct SandCase {
  const char* label;
  int damage;
  bool unit_on;  // a Vek stands on the sand
  int smoke;     // the entry's iSmoke
  int terrain;   // the entry's iTerrain
  bool smoked;   // smoke on the tile after
  int after;     // terrain after
};
void PrintTo(const SandCase& c, std::ostream* os) { *os << c.label; }

class SandHit : public Sand, public ::testing::WithParamInterface<SandCase> {};

// Damage above 0 turns the sand into smoke, as it sets a forest on fire;
// nothing, DAMAGE_ZERO or a heal leave it. What the entry does after its
// damage (clear smoke, lay terrain) comes after the sand has turned.
TEST_P(SandHit, DamagedSandTurnsIntoSmokeAndRoad) {
  const SandCase& c = GetParam();
  const Point p{3, 3};
  terrain(p, host::TERRAIN_SAND);
  auto* vek = c.unit_on ? unit("Scorpion1", p) : nullptr;
  host::SpaceDamageFields d = entry(p, c.damage);
  d.iSmoke = c.smoke;
  d.iTerrain = c.terrain;
  play(d);
  EXPECT_EQ(board().IsSmoke(p), c.smoked);
  EXPECT_EQ(board().GetTerrain(p), c.after);
  const bool turns = host::damage_dealt(c.damage) > 0;
  EXPECT_EQ(told("the sand at Point(3,3) turns into smoke"), turns ? 1 : 0);
  if (vek) {
    EXPECT_EQ(vek->space, p);
  }
  // Road is no sand: a second hit changes nothing more.
  board().flow().trace.clear();
  if (c.after == host::TERRAIN_ROAD) {
    play(entry(p, 1));
    EXPECT_EQ(told("the sand at Point(3,3) turns into smoke"), 0);
    EXPECT_EQ(board().IsSmoke(p), c.smoked);
  }
}

constexpr int kKeep = host::kTerrainKeep;
INSTANTIATE_TEST_SUITE_P(
    Cases, SandHit,
    ::testing::Values(SandCase{"Damage", 1, false, 0, kKeep, true, host::TERRAIN_ROAD},
                      SandCase{"Death", host::DAMAGE_DEATH, false, 0, kKeep, true, host::TERRAIN_ROAD},
                      SandCase{"UnderAUnit", 1, true, 0, kKeep, true, host::TERRAIN_ROAD},
                      SandCase{"ZeroDamage", 0, false, 0, kKeep, false, host::TERRAIN_SAND},
                      SandCase{"DamageZero", host::DAMAGE_ZERO, true, 0, kKeep, false, host::TERRAIN_SAND},
                      SandCase{"Heal", -1, true, 0, kKeep, false, host::TERRAIN_SAND},
                      SandCase{"HitThenCleared", 1, false, host::EFFECT_REMOVE, kKeep, false, host::TERRAIN_ROAD},
                      SandCase{"HitThenSandAgain", host::DAMAGE_DEATH, false, host::EFFECT_REMOVE,
                               host::TERRAIN_SAND, false, host::TERRAIN_SAND}),
    [](const auto& info) { return std::string(info.param.label); });

// A bump hurts the units, not the tiles they stand on: sand under the unit
// pushed and under the one it hits stays sand without smoke.
TEST_F(Sand, ABumpLeavesTheSandUnderBothUnits) {
  terrain({3, 3}, host::TERRAIN_SAND);
  terrain({3, 4}, host::TERRAIN_SAND);
  terrain({4, 4}, host::TERRAIN_SAND);
  auto* hit = unit("Scorpion1", {3, 3});
  auto* pushed = unit("Scorpion1", {3, 4});
  mountain({5, 4});
  auto* against = unit("Scorpion1", {4, 4});
  host::SpaceDamageFields up = entry({3, 4}, 0);
  up.iPush = host::DIR_UP;
  play(up);
  host::SpaceDamageFields right = entry({4, 4}, 0);
  right.iPush = host::DIR_RIGHT;
  play(right);
  EXPECT_EQ(hit->health, hit->max_health - 1);
  EXPECT_EQ(pushed->health, pushed->max_health - 1);
  EXPECT_EQ(against->health, against->max_health - 1);
  for (Point p : {Point{3, 3}, Point{3, 4}, Point{4, 4}}) {
    EXPECT_TRUE(board().IsTerrain(p, host::TERRAIN_SAND)) << p.GetString();
    EXPECT_FALSE(board().IsSmoke(p)) << p.GetString();
  }
}

// The Vek aims at the building from sand; a shell on its tile turns the sand
// into smoke under it, and its attack is dropped.
TEST_F(Sand, AVekWhoseSandIsHitAfterItAimedDoesNotFire) {
  derive_pawn(w, "Test_RootedScorpion", "Scorpion1", {{"MoveSpeed", 0}});
  building({3, 2});
  terrain({3, 3}, host::TERRAIN_SAND);
  auto* vek = unit("Test_RootedScorpion", {3, 3});
  auto* arti = mech("ArtiMech", {0, 3});
  EnemyAction aim = EnemyAi(w, board()).act(*vek);
  ASSERT_TRUE(aim.attacks()) << aim.describe();
  ASSERT_EQ(aim.target, Point(3, 2)) << aim.describe();
  core::Value fx = hook("Ranged_Artillerymech", "GetSkillEffect", arti, {core::Value(arti->space), core::Value(vek->space)});
  ASSERT_NE(fx.as<host::SkillEffect>(), nullptr);
  EffectPlayer(w, board()).play(*fx.as<host::SkillEffect>(), arti->id, "Ranged_Artillerymech");
  ASSERT_EQ(vek->space, Point(3, 3));
  EXPECT_EQ(vek->health, vek->max_health - 1);
  EXPECT_TRUE(board().IsSmoke({3, 3}));
  EXPECT_TRUE(board().IsTerrain({3, 3}, host::TERRAIN_ROAD));
  const int power = game().power->GetValue();
  EXPECT_FALSE(EffectPlayer(w, board()).play_queued(vek->id));
  EXPECT_EQ(told("the attack of #" + std::to_string(vek->id) + " is dropped: the unit is in smoke"), 1);
  EXPECT_TRUE(board().IsBuilding({3, 2}));
  EXPECT_EQ(game().power->GetValue(), power);
}

// Smoke laid on smoke, or cleared where there is none, is no change and is
// not told again; a script's smoke is told as an entry's is.
TEST_F(Sand, SmokePutAndClearedIsToldOncePerChange) {
  const Point p{2, 5};
  host::SpaceDamageFields put = entry(p, 0);
  put.iSmoke = host::EFFECT_CREATE;
  host::SpaceDamageFields clear = entry(p, 0);
  clear.iSmoke = host::EFFECT_REMOVE;
  play(put);
  play(put);
  EXPECT_TRUE(board().IsSmoke(p));
  play(clear);
  play(clear);
  EXPECT_FALSE(board().IsSmoke(p));
  EXPECT_EQ(told("smoke covers Point(2,5)"), 1);
  EXPECT_EQ(told("the smoke at Point(2,5) clears"), 1);

  board().flow().trace.clear();
  host::SpaceDamageFields script = entry(host::kNoTile, 0);
  script.sScript = "Board:SetSmoke(Point(4,1),true)";
  play(script);
  play(script);
  EXPECT_TRUE(board().IsSmoke({4, 1}));
  EXPECT_EQ(told("smoke covers Point(4,1)"), 1);
}

}  // namespace
}  // namespace rules::testing
