// Where the host puts units: no two on one tile, deployment off what the
// mission's effects will take, and a structure raised twice destroyed never.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "host/standin/runner/map_data.h"
#include "host/standin/runner/mission_runner.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

class RunnerPlacement : public BoardTest {
 protected:
  void play_script(const std::string& script) {
    host::SkillEffect fx;
    fx.AddScript(script);
    host::standin::EffectPlayer(w, board()).play(fx);
  }
};

// A scripted arrival onto a taken tile, or one where a Vek is about to
// emerge, comes to the nearest tile that nothing takes or will take.
TEST_F(RunnerPlacement, AUnitSentOntoATakenTileComesToTheNearestFreeOne) {
  auto* m = mech("PunchMech", {0, 0});
  unit("Scorpion1", {2, 4});
  play_script("Board:GetPawn(0):SetSpace(Point(2,4))");
  // Distance 1 in scan order: (1,4) first.
  EXPECT_EQ(m->space, Point(1, 4));
  EXPECT_EQ(board().GetPawn(Point(2, 4))->GetType(), "Scorpion1");

  // Kept off tiles the playing effects will take and one a Vek emerges on.
  play_script("Board:GetPawn(0):SetSpace(Point(0,0))");
  board().reserved = {{1, 4}, {2, 3}};
  spawning({2, 5});
  play_script("Board:GetPawn(0):SetSpace(Point(2,4))");
  EXPECT_EQ(m->space, Point(3, 4));

  // Arriving where a Vek is about to emerge sends it aside too.
  spawning({5, 5});
  play_script("Board:GetPawn(0):SetSpace(Point(5,5)) Board:GetPawn(0):SpawnAnimation()");
  EXPECT_EQ(m->space, Point(4, 5));
}

// A pylon dropped twice onto a unit: the unit dies, the pylon rises once
// and is not destroyed by its second drop, and the grid loses nothing.
TEST_F(RunnerPlacement, AStructureDroppedTwiceIsRaisedOnceAndNotDestroyed) {
  auto* vek = unit("Scorpion1", {3, 0});
  int power = game().power->GetValue();
  host::SpaceDamageFields d;
  d.loc = {3, 0};
  d.iTerrain = host::TERRAIN_BUILDING;
  d.iDamage = host::DAMAGE_DEATH;
  host::SkillEffect fx;
  fx.AddDropper(d, "combat/tiles_grass/building_fall.png");
  fx.AddDropper(d, "combat/tiles_grass/building_fall.png");
  host::standin::EffectPlayer(w, board()).play(fx);
  EXPECT_TRUE(vek->dead);
  EXPECT_TRUE(board().IsBuilding({3, 0}));
  EXPECT_FALSE(board().IsDamaged({3, 0}));
  EXPECT_EQ(game().power->GetValue(), power);
  for (const std::string& l : board().flow().trace) EXPECT_EQ(l.find("destroyed"), std::string::npos) << l;
}

// The final battle over many seeds: no mech is deployed where a pylon will
// fall, in either phase, nor where the bomb or a rock will land; each mech
// stands alive, alone on its tile, when the player first moves.
TEST_F(RunnerPlacement, TheFinalBattleDeploysNoMechWhereItsEffectsWillLand) {
  host::standin::install_maps(w);
  for (const char* cls : {"Mission_Final", "Mission_Final_Cave"})
    for (int seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(cls) + ", seed " + std::to_string(seed));
      host_->reseed(static_cast<uint64_t>(seed));
      w.call(w.global("startNewGame"), {});
      core::Value mission = w.call(w.global("CreateMission"), {core::Value(cls)});
      host::standin::Battle b(w);
      b.begin();
      std::vector<std::string> out;
      host::standin::MissionRunner runner(w, b, mission, "", [&](const std::string& l) { out.push_back(l); });
      runner.start();
      std::vector<Point> pylons = b.board().GetZone("pylons");
      runner.enemy_phase(0);
      for (int id = 0; id < 3; ++id) {
        host::standin::Unit* u = b.board().unit(id);
        ASSERT_NE(u, nullptr);
        EXPECT_FALSE(u->dead) << "mech #" << id;
        EXPECT_EQ(std::find(pylons.begin(), pylons.end(), u->space), pylons.end()) << u->space.GetString();
        for (const auto& other : b.board().units())
          if (other.get() != u && !other->dead && other->placed()) {
            EXPECT_NE(other->space, u->space) << other->type << " shares " << u->space.GetString();
          }
      }
      for (const std::string& l : out) {
        EXPECT_EQ(l.find("cannot be placed"), std::string::npos) << l;
        EXPECT_FALSE(l.find("the building at") != std::string::npos && l.find("destroyed") != std::string::npos) << l;
      }
      b.end();
    }
  battle().begin();
}

}  // namespace
}  // namespace rules::testing
