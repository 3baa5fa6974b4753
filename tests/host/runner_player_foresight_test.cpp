// The player's look-ahead: a decision is played on the board and the board
// read after; whole missions are played and their logs read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/pawn_factory.h"
#include "host/standin/runner/foresight.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/runner/player.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using core::Value;
using host::standin::EffectPlayer;
using host::standin::Player;
using host::standin::PlayerAction;

class PlayerForesight : public BoardTest {
 protected:
  Player player{w, board()};
  // The Vek telegraphs a hit of `damage` on the tile.
  void telegraph(host::standin::Unit& vek, Point at, int damage = 1) {
    host::SkillEffect fx;
    fx.AddQueuedDamage(host::SpaceDamage(at, damage));
    EffectPlayer(w, board()).play(fx, vek.id);
  }
  void enemy_attacks() {
    EffectPlayer p(w, board());
    for (int id : p.queued_owners()) p.play_queued(id);
    p.emerge();
  }
  void wait_to_emerge(const std::string& type, Point tile) {
    auto vek = host::standin::pawn_factory(w)->create(w, type);
    board().flow().pending.push_back({vek, tile});
    board().set_spawning(tile);
  }
};

TEST_F(PlayerForesight, PushesAVekOffTheBuildingItAimedAt) {
  building({3, 2});
  auto* vek = unit("Scorpion1", {3, 3});
  auto* mech_unit = mech("PunchMech", {1, 3});
  telegraph(*vek, {3, 2});
  ASSERT_TRUE(board().IsTargeted({3, 2}));
  const int power = game().power->GetValue();
  PlayerAction a = player.act(*mech_unit);
  ASSERT_TRUE(a.attacks()) << a.describe();
  EXPECT_NE(vek->space, Point(3, 3)) << a.describe();
  enemy_attacks();
  EXPECT_TRUE(board().IsBuilding({3, 2}));
  EXPECT_EQ(game().power->GetValue(), power);
}

// A mech on the tile where a Vek emerges blocks it and takes 1 damage:
// worth it for a mech that lives through it, not for one it would destroy.
TEST_F(PlayerForesight, BlocksAnEmergingVekWhenThatSavesMoreThanItCosts) {
  struct Case {
    int health;
    bool blocks;
  };
  for (Case c : {Case{3, true}, Case{1, false}}) {
    auto* mech_unit = mech("PunchMech", {2, 2});
    mech_unit->health = c.health;
    wait_to_emerge("Scorpion1", {3, 2});
    PlayerAction a = player.act(*mech_unit);
    EXPECT_EQ(mech_unit->space == Point(3, 2), c.blocks) << "health " << c.health << ": " << a.describe();
    const int enemies = board().GetEnemyCount();
    enemy_attacks();
    EXPECT_EQ(board().GetEnemyCount() == enemies, c.blocks) << "health " << c.health;
    EXPECT_FALSE(mech_unit->dead) << "health " << c.health;
    board().kill_unit(*mech_unit, false);
    for (const auto& u : board().units()) u->dead = true;
    board().flow().pending.clear();
  }
}

TEST_F(PlayerForesight, NeverKillsAUnitTheMissionNeedsAlive) {
  auto* needed = unit("Scorpion1", {3, 3});
  needed->health = 1;
  needed->mission_critical = true;
  auto* mech_unit = mech("PunchMech", {2, 3});
  mech_unit->move_speed = 0;
  PlayerAction a = player.act(*mech_unit);
  EXPECT_FALSE(needed->dead) << a.describe();
}

// A turn further: the train has not aimed yet, but on the Vek's next turn it
// charges up its tracks and crashes on what stands there. A mech beside a
// building it guards (its best tile by position) steps off them.
TEST_F(PlayerForesight, StepsOffTheTracksBeforeTheTrainAimsAtIt) {
  building({5, 4});
  auto* train = unit("Train_Pawn", {4, 5});
  auto* mech_unit = mech("PunchMech", {4, 4});
  mech_unit->move_speed = 1;
  PlayerAction a = player.act(*mech_unit);
  EXPECT_NE(mech_unit->space.x, 4) << a.describe();
  host::standin::EnemyAi(w, board()).act_all();
  enemy_attacks();
  EXPECT_FALSE(mech_unit->dead);
  EXPECT_EQ(train->health, 1);
  EXPECT_EQ(train->space, Point(4, 3));
}

// The train will run down a mech on its tracks in the Vek's next turn, unless
// that turn is past the mission's end: then the mech stays on the tracks to
// make its kill.
TEST_F(PlayerForesight, OnTheLastTurnNoNextEnemyTurnIsFeared) {
  for (int limit : {3, 1}) {
    SCOPED_TRACE(limit);
    Value m = w.call(w.global("CreateMission"), {Value("Mission_Battle")});
    ASSERT_TRUE(m.is_table());
    m.table()->set("TurnLimit", Value(limit));
    dynamic_cast<host::standin::Game*>(w.game())->turn = 1;
    Player p(w, board());
    p.mission = [m] { return m; };
    building({5, 4});
    auto* train = unit("Train_Pawn", {4, 5});
    auto* vek = unit("Scorpion1", {4, 3});
    vek->health = 1;
    auto* mech_unit = mech("PunchMech", {4, 4});
    mech_unit->move_speed = 1;
    PlayerAction a = p.act(*mech_unit);
    EXPECT_EQ(mech_unit->space.x == 4, limit == 1) << a.describe();
    EXPECT_EQ(vek->dead, limit == 1) << a.describe();
    for (auto* u : {train, vek, mech_unit}) board().remove_unit(u->id);
  }
}

// A freeze mine on the only tile beside the Vek: the mech that steps on it
// is frozen where it stops and cannot fire, so the look-ahead does not count
// on that punch, and a mech frozen is one that loses its next turn.
TEST_F(PlayerForesight, DoesNotStepOnAFreezeMineToFireFromIt) {
  building({3, 2});
  auto* vek = unit("Scorpion1", {3, 3});
  auto* mech_unit = mech("PunchMech", {1, 3});
  mech_unit->move_speed = 1;
  board().SetItem({2, 3}, "Freeze_Mine");
  telegraph(*vek, {3, 2});
  const PlayerAction planned = player.decide(*mech_unit);
  EXPECT_FALSE(planned.to == Point(2, 3) && planned.attacks()) << planned.describe();
  PlayerAction a = player.perform(*mech_unit, planned);
  EXPECT_FALSE(mech_unit->frozen) << a.describe();
  EXPECT_EQ(a.attacks(), planned.attacks()) << planned.describe() << " / " << a.describe();
}

// The building in the corner has one free tile beside it, the one the Vek
// would strike it from. A mech set down there keeps the Vek off it; one set
// down anywhere else changes nothing, so the drawn tile stands when nothing
// can be saved.
TEST_F(PlayerForesight, DeploysWhereTheVeksFirstAimCostsTheFewestBuildings) {
  building({0, 0});
  mountain({0, 1});
  auto* vek = unit("Scorpion1", {3, 0});
  const std::vector<Point> zone{{6, 6}, {1, 0}, {5, 5}};
  auto place = [&](Point at) { return battle().add_mech("PunchMech", at); };
  EXPECT_EQ(player.deployment(zone, {6, 6}, place), Point(1, 0));
  EXPECT_EQ(board().unit_at({1, 0}), nullptr);  // the look left the board as it was
  auto* mech_unit = place({1, 0});
  ASSERT_NE(mech_unit, nullptr);
  host::standin::EnemyAi(w, board()).act_all();
  EXPECT_FALSE(board().IsTargeted({0, 0}));
  enemy_attacks();
  EXPECT_TRUE(board().IsBuilding({0, 0}));

  board().remove_unit(mech_unit->id);
  vek->move_speed = 0;  // it cannot reach the building at all
  EXPECT_EQ(player.deployment(zone, {6, 6}, place), Point(6, 6));
}

// A passive is carried, never fired: its skill hooks only stage a tooltip
// demo, which played on the board would strike fixed tiles.
TEST_F(PlayerForesight, NeverFiresAPassive) {
  for (const char* passive : {"Passive_Leech", "Passive_Electric", "Passive_FriendlyFire", "Passive_FireBoost",
                              "Passive_HealingSmoke", "Passive_FlameImmune"}) {
    SCOPED_TRACE(passive);
    auto* vek = unit("Firefly1", {2, 3});
    auto* mech_unit = mech("PunchMech", {5, 5});
    Player::arm(*mech_unit, {passive});
    PlayerAction a = player.act(*mech_unit);
    EXPECT_FALSE(a.attacks()) << a.describe();
    EXPECT_EQ(vek->health, vek->max_health);
    EXPECT_FALSE(vek->dead);
    board().remove_unit(mech_unit->id);
    board().remove_unit(vek->id);
  }
}

// A burning unit takes 1 damage as its side's turn opens: a mech with 1
// health left does not stand in the fire to make a kill.
TEST_F(PlayerForesight, DoesNotStandInFireItWouldNotLiveThrough) {
  auto* vek = unit("Scorpion1", {3, 3});
  vek->health = 1;
  for (Point p : {Point(2, 3), Point(4, 3), Point(3, 2), Point(3, 4)}) fire(p);
  auto* mech_unit = mech("PunchMech", {1, 3});
  mech_unit->health = 1;
  PlayerAction a = player.act(*mech_unit);
  EXPECT_FALSE(mech_unit->fire) << a.describe();
  EffectPlayer(w, board()).burn(host::TEAM_PLAYER);
  EXPECT_FALSE(mech_unit->dead);
}

// The squad's order matters: the tank can only push the first Vek off its
// building, and the punch mech can kill either. Whoever acts first by its
// own best gain, the punch mech takes the first Vek and the second building
// falls; the searched order has the tank push and the mech kill the other.
TEST_F(PlayerForesight, TheSquadsOrderIsSearchedSoEachBuildingIsSaved) {
  building({2, 1});
  building({4, 3});
  auto* first = unit("Scorpion1", {2, 2});
  auto* second = unit("Scorpion1", {3, 3});
  first->health = second->health = 2;
  telegraph(*first, {2, 1});
  telegraph(*second, {4, 3});
  auto* punch = mech("PunchMech", {2, 3});
  auto* tank = mech("TankMech", {0, 2});
  punch->move_speed = tank->move_speed = 0;
  std::vector<std::string> acted;
  player.act_all([&](const PlayerAction& a) { acted.push_back(a.describe()); });
  enemy_attacks();
  EXPECT_TRUE(board().IsBuilding({2, 1})) << ::testing::PrintToString(acted);
  EXPECT_TRUE(board().IsBuilding({4, 3})) << ::testing::PrintToString(acted);
}

// Alone, each mech would kill the weak Vek and save one building, whoever acts
// first; the strong one aims at two and falls only to both. So the first of an
// order tries its runner-up too: the punch's hit on the strong one, which the
// tank's shot then finishes.
TEST_F(PlayerForesight, TheFirstToActTriesItsRunnerUpSoBothFinishTheStrongerVek) {
  building({0, 0});
  building({6, 6});
  building({6, 7});
  auto* strong = unit("Scorpion1", {3, 3});
  auto* weak = unit("Scorpion1", {2, 4});
  strong->health = 3;
  weak->health = 1;
  strong->pushable = weak->pushable = false;
  host::SkillEffect two;
  two.AddQueuedDamage(host::SpaceDamage({6, 6}, 1));
  two.AddQueuedDamage(host::SpaceDamage({6, 7}, 1));
  EffectPlayer(w, board()).play(two, strong->id);
  telegraph(*weak, {0, 0});
  auto* punch = mech("PunchMech", {2, 3});
  auto* tank = mech("TankMech", {3, 4});
  punch->move_speed = tank->move_speed = 0;
  std::vector<std::string> acted;
  player.act_all([&](const PlayerAction& a) { acted.push_back(a.describe()); });
  enemy_attacks();
  EXPECT_TRUE(strong->dead) << ::testing::PrintToString(acted);
  EXPECT_TRUE(board().IsBuilding({6, 6})) << ::testing::PrintToString(acted);
  EXPECT_TRUE(board().IsBuilding({6, 7})) << ::testing::PrintToString(acted);
  EXPECT_FALSE(board().IsBuilding({0, 0}));
}

// A shield costs a hit that deals no damage: breaking it is worth the turn,
// since the next hit then tells.
TEST_F(PlayerForesight, BreaksAShieldThatWouldTakeTheNextHit) {
  auto* vek = unit("Scorpion1", {3, 3});
  vek->shield = true;
  auto* mech_unit = mech("PunchMech", {2, 3});
  mech_unit->move_speed = 0;
  PlayerAction a = player.act(*mech_unit);
  EXPECT_TRUE(a.attacks()) << a.describe();
  EXPECT_FALSE(vek->shield);
  EXPECT_EQ(vek->health, 3);
}

// A look-ahead leaves nothing behind: the board, the grid, the logs and the
// random stream are as they were.
TEST_F(PlayerForesight, ALookAheadPutsEverythingBack) {
  building({3, 2});
  auto* vek = unit("Scorpion1", {3, 3});
  auto* mech_unit = mech("PunchMech", {2, 3});
  telegraph(*vek, {3, 2});
  auto* services = host::standin::services(w);
  const uint64_t draws = services->draws();
  const size_t log = w.log_lines().size(), trace = board().flow().trace.size(), units = board().units().size();
  {
    host::standin::Foresight f(w, board(), Value());
    EffectPlayer p(w, board());
    p.play_queued(vek->id);
    board().kill_unit(*mech_unit, true);
    wait_to_emerge("Scorpion2", {5, 5});
    p.emerge();
    w.host().random_int(10);
    w.log("a line of the look-ahead");
    EXPECT_FALSE(board().IsBuilding({3, 2}));
  }
  EXPECT_TRUE(board().IsBuilding({3, 2}));
  EXPECT_EQ(game().power->GetValue(), 7);
  EXPECT_FALSE(mech_unit->dead);
  EXPECT_EQ(mech_unit->space, Point(2, 3));
  EXPECT_EQ(board().flow().queued.count(vek->id), 1u);
  EXPECT_EQ(services->draws(), draws);
  EXPECT_EQ(w.log_lines().size(), log);
  EXPECT_EQ(board().flow().trace.size(), trace);
  EXPECT_EQ(board().units().size(), units);
  EXPECT_TRUE(board().flow().pending.empty());
}

// What a mission or its hazard keeps in a table of its own (planned tiles,
// a list of units) is put back too, however deep.
TEST_F(PlayerForesight, ALookAheadPutsBackTheTablesAMissionHolds) {
  core::TableRef mission = core::new_table();
  core::TableRef planned = core::new_table();
  planned->push(Value(Point(1, 1)));
  core::TableRef hazard = core::new_table();
  core::TableRef strikes = core::new_table();
  strikes->set("next", Value(2));
  hazard->set("Strikes", Value(strikes));
  mission->set("Planned", Value(planned));
  mission->set("LiveEnvironment", Value(hazard));
  {
    host::standin::Foresight f(w, board(), Value(mission));
    planned->push(Value(Point(2, 2)));
    planned->set(1, Value(Point(3, 3)));
    strikes->set("next", Value(5));
    strikes->set("added", Value(true));
    mission->set("Planned", Value());
  }
  ASSERT_TRUE(mission->get("Planned").table());
  EXPECT_EQ(mission->get("Planned").table(), planned.get());
  EXPECT_EQ(planned->list(), (std::vector<Value>{Value(Point(1, 1))}));
  EXPECT_EQ(strikes->get("next"), Value(2));
  EXPECT_TRUE(strikes->get("added").is_nil());
}

// Whole missions, as `rules_host mission --name CLASS` plays them.
class PlayerMissions : public ::testing::TestWithParam<uint64_t> {
 protected:
  std::vector<std::string> play(const std::string& cls) {
    auto started = host::standin::start_rules(GetParam());
    core::World& w = *started.world;
    w.set_echo(false);
    host::standin::Battle battle(w);
    battle.begin();
    w.call(w.global("startNewGame"), {});
    Value mission = w.call(w.global("CreateMission"), {Value(cls)});
    std::vector<std::string> out;
    host::standin::MissionRunner runner(w, battle, mission, "", [&](const std::string& l) { out.push_back(l); });
    runner.play();
    return out;
  }
  static bool has(const std::vector<std::string>& out, std::string_view part) {
    return std::any_of(out.begin(), out.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
};

TEST_P(PlayerMissions, TheMechsBringTheDamDown) {
  std::vector<std::string> out = play("Mission_Dam");
  ASSERT_TRUE(has(out, "Dam_Pawn")) << "no dam on this map";
  // A mech's attack is what hits it, and it falls.
  bool hit_by_mech = false;
  for (size_t i = 1; i < out.size(); ++i)
    if (out[i].find("Dam_Pawn #") != std::string::npos && out[i].find(" takes ") != std::string::npos)
      for (size_t j = i; j-- > 0;) {
        if (out[j].rfind("  ", 0) == 0 && out[j].find("Mech #") != std::string::npos && out[j].find(" fires ") != std::string::npos) {
          hit_by_mech = true;
          break;
        }
        if (out[j].find(" attacks") != std::string::npos || out[j].rfind("turn ", 0) == 0) break;
      }
  EXPECT_TRUE(hit_by_mech);
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.find("Dam_Pawn #") != l.npos && l.find(" dies") != l.npos;
  }));
}

// The river floods as the dam falls: what the mission's update hands over
// lands before the next unit acts, on the board that unit decides on.
TEST_P(PlayerMissions, TheDamsFloodComesBeforeTheNextUnitActs) {
  std::vector<std::string> out = play("Mission_Dam");
  auto fell = std::find_if(out.begin(), out.end(), [](const std::string& l) {
    return l.find("Dam_Pawn #") != l.npos && l.find(" dies") != l.npos;
  });
  ASSERT_NE(fell, out.end());
  auto flood = std::find_if(fell, out.end(), [](const std::string& l) { return l.find(" floods") != l.npos; });
  ASSERT_NE(flood, out.end());
  for (auto l = fell; l != flood; ++l)
    EXPECT_TRUE(l->find(" moves ") == l->npos && l->find(" stays at ") == l->npos) << *l;
}

TEST_P(PlayerMissions, TheVolatileVekLives) {
  std::vector<std::string> out = play("Mission_Volatile");
  ASSERT_TRUE(has(out, "GlowingScorpion #"));
  EXPECT_FALSE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.find("GlowingScorpion #") != l.npos && l.find(" dies") != l.npos;
  }));
}

// The battery's uses are what its objective counts: a look-ahead spends one
// as firing does, so a barrage shows as a step and it fires from turn one.
TEST_P(PlayerMissions, TheMissileBatteryFiresFromItsFirstTurn) {
  std::vector<std::string> out = play("Mission_Missiles");
  auto first = std::find_if(out.begin(), out.end(), [](const std::string& l) {
    return l.rfind("  Missile_Unit #", 0) == 0 && (l.find(" stays at ") != l.npos || l.find(" moves ") != l.npos);
  });
  ASSERT_NE(first, out.end());
  EXPECT_NE(first->find(" fires "), std::string::npos) << *first;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerMissions, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace rules::testing
