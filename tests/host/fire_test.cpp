// Fire on the stand-in board: what sets a unit burning, what puts it out,
// the damage at the start of its side's turn, the traces and the drawn
// board; and the runner's phases burning each side at its turn's start.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using host::SkillEffect;
using host::SpaceDamageFields;
using host::standin::EffectPlayer;
using host::standin::Unit;
using namespace host;  // the constants

class Fire : public BoardTest {
 protected:
  Fire() {
    pawn_type("FireWalker", {{"Health", 3}, {"MoveSpeed", 3}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("FireArmored", {{"Health", 3}, {"Armor", true}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("FireProof", {{"Health", 3}, {"IgnoreFire", true}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("FireNeutral", {{"Health", 3}, {"DefaultTeam", TEAM_NONE}});
    pawn_type("FireFlyer", {{"Health", 3}, {"Flying", true}, {"DefaultTeam", TEAM_ENEMY}});
    pawn_type("FireHeavy", {{"Health", 3}, {"Massive", true}, {"DefaultTeam", TEAM_PLAYER}});
    pawn_type("FireAlly", {{"Health", 3}, {"DefaultTeam", TEAM_PLAYER}});
  }
  EffectPlayer player() { return EffectPlayer(w, board()); }
  void push(Point from, int dir) {
    SpaceDamageFields d;
    d.loc = from;
    d.iPush = dir;
    player().apply(d);
  }
};

// Who burns on which side's turn, and for how much.
TEST_F(Fire, ABurningUnitTakesOneDamageAtTheStartOfItsSidesTurn) {
  struct Case {
    const char* type;
    Point at;
    int health_after_enemy_turn, health_after_player_turn;
  };
  const Case cases[] = {
      {"FireWalker", {1, 1}, 2, 2},
      {"FireArmored", {2, 1}, 2, 2},  // armor does not lower fire
      {"FireProof", {3, 1}, 3, 3},    // its type ignores fire
      {"FireNeutral", {4, 1}, 2, 2},  // no team: burns with the enemy side
      {"FireAlly", {5, 1}, 3, 2},
  };
  std::vector<Unit*> units;
  for (const Case& c : cases) {
    units.push_back(unit(c.type, c.at));
    units.back()->fire = true;
  }
  Unit* coated = unit("FireWalker", {6, 1});
  coated->fire = coated->acid = true;  // acid does not double fire
  Unit* cold = unit("FireWalker", {7, 1});  // not burning

  EXPECT_EQ(player().burn(TEAM_ENEMY), 4);
  for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->health, cases[i].health_after_enemy_turn) << cases[i].type;
  EXPECT_EQ(coated->health, 2);
  EXPECT_EQ(cold->health, 3);
  EXPECT_TRUE(traced("FireWalker #" + std::to_string(units[0]->id) + " burns at Point(1,1)"));
  EXPECT_TRUE(traced("FireWalker #" + std::to_string(units[0]->id) + " takes 1 damage at Point(1,1)"));

  EXPECT_EQ(player().burn(TEAM_PLAYER), 1);
  for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->health, cases[i].health_after_player_turn) << cases[i].type;
}

TEST_F(Fire, FireKillsAndAShieldTakesItsDamage) {
  Unit* weak = unit("FireWalker", {1, 1});
  weak->health = 1;
  weak->fire = true;
  Unit* shielded = unit("FireWalker", {2, 1});
  shielded->fire = shielded->shield = true;
  player().burn(TEAM_ENEMY);
  EXPECT_TRUE(weak->dead);
  EXPECT_TRUE(traced(" dies"));
  EXPECT_EQ(shielded->health, 3);
  EXPECT_FALSE(shielded->shield);
  EXPECT_EQ(game().GetEventCount(EVENT_ENEMY_KILLED), 1);
}

TEST_F(Fire, AUnitEndingOnABurningTileCatchesFireAndWaterPutsItOut) {
  layout({"........", "...W....", "...W....", "........"});
  fire({2, 0});
  Unit* walker = unit("FireWalker", {1, 0});
  push({1, 0}, DIR_RIGHT);
  EXPECT_EQ(walker->space, Point(2, 0));
  EXPECT_TRUE(walker->fire);
  EXPECT_TRUE(traced("FireWalker #" + std::to_string(walker->id) + " catches fire at Point(2,0)"));

  // A move ending there catches fire too; one passing over does not.
  Unit* mover = unit("FireWalker", {2, 3});
  fire({1, 3});
  SkillEffect walk;
  walk.AddMove({{2, 3}, {1, 3}, {0, 3}});
  EffectPlayer(w, board()).play(walk);
  EXPECT_EQ(mover->space, Point(0, 3));
  EXPECT_FALSE(mover->fire);
  SkillEffect back;
  back.AddMove({{0, 3}, {1, 3}});
  EffectPlayer(w, board()).play(back);
  EXPECT_TRUE(mover->fire);

  // Water puts out a massive unit; a flyer above it burns on.
  Unit* heavy = unit("FireHeavy", {4, 1});
  heavy->fire = true;
  push({4, 1}, DIR_LEFT);
  EXPECT_EQ(heavy->space, Point(3, 1));
  EXPECT_FALSE(heavy->fire);
  EXPECT_TRUE(traced("FireHeavy #" + std::to_string(heavy->id) + "'s fire goes out in the water at Point(3,1)"));
  EXPECT_EQ(player().burn(TEAM_PLAYER), 0);
  EXPECT_EQ(heavy->health, 3);
  Unit* flyer = unit("FireFlyer", {4, 2});
  flyer->fire = true;
  push({4, 2}, DIR_LEFT);
  EXPECT_EQ(flyer->space, Point(3, 2));
  EXPECT_TRUE(flyer->fire);
}

TEST_F(Fire, AnEntrysFireIsTracedAndDrawnOnTheBoard) {
  Unit* target = unit("FireWalker", {5, 5});
  SpaceDamageFields d;
  d.iFire = EFFECT_CREATE;
  d.loc = {5, 5};
  player().apply(d);
  d.loc = {6, 5};
  player().apply(d);
  EXPECT_TRUE(target->fire);
  EXPECT_TRUE(traced("the tile at Point(6,5) catches fire"));
  EXPECT_TRUE(traced("FireWalker #" + std::to_string(target->id) + " catches fire at Point(5,5)"));
  EXPECT_EQ(host::standin::draw_board(board())[5], ".....v^.");
}

// A unit whose type ignores fire does not catch it, from an entry or from a
// burning tile it ends on, and is not told so; the tile burns all the same.
TEST_F(Fire, AUnitThatIgnoresFireDoesNotCatchIt) {
  Unit* proof = unit("FireProof", {2, 2});
  SpaceDamageFields d;
  d.iFire = EFFECT_CREATE;
  d.loc = {2, 2};
  player().apply(d);
  EXPECT_FALSE(proof->fire);
  EXPECT_TRUE(board().IsFire({2, 2}));
  EXPECT_FALSE(traced("FireProof #" + std::to_string(proof->id) + " catches fire"));
  d.loc = {3, 2};
  player().apply(d);
  push({2, 2}, DIR_RIGHT);
  EXPECT_EQ(proof->space, Point(3, 2));
  EXPECT_FALSE(proof->fire);
  EXPECT_EQ(player().burn(TEAM_ENEMY), 0);
  EXPECT_EQ(proof->health, 3);
}

// The runner's phases: the mechs burn as the player's turn starts, the Vek
// as the enemy's, and the log shows each.
TEST(FireInTheRunner, EachSideBurnsAtTheStartOfItsTurn) {
  host::standin::Started started = host::standin::start_rules(1);
  core::World& w = *started.world;
  auto battle = std::make_unique<host::standin::Battle>(w);
  battle->begin();
  w.call(w.global("startNewGame"), {});
  core::Value mission = w.call(w.global("CreateMission"), {core::Value("Mission_Battle")});
  ASSERT_TRUE(mission.is_table());
  mission.table()->set("SpawnStart", core::Value(0));
  std::vector<std::string> out;
  host::standin::MissionRunner runner(w, *battle, mission, "", [&](const std::string& l) { out.push_back(l); });
  runner.options.player = false;
  runner.start();
  host::standin::Board& b = battle->board();
  Unit* vek = battle->add("Scorpion1", {6, 6}, TEAM_ENEMY);
  ASSERT_NE(vek, nullptr);
  Unit* mech = nullptr;
  for (const auto& u : b.units())
    if (u->mech && !u->dead) mech = u.get();
  ASSERT_NE(mech, nullptr);
  vek->fire = mech->fire = true;
  const int vek_health = vek->health, mech_health = mech->health;
  auto said = [&](const std::string& part) {
    return std::any_of(out.begin(), out.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  };
  runner.player_phase(1);
  EXPECT_EQ(mech->health, mech_health - 1);
  EXPECT_EQ(vek->health, vek_health);
  EXPECT_TRUE(said(who(*mech) + " burns at"));
  runner.enemy_phase(1);
  EXPECT_EQ(vek->health, vek_health - 1);
  EXPECT_TRUE(said("Scorpion1 #" + std::to_string(vek->id) + " burns at"));
  battle->end();
}

}  // namespace
}  // namespace rules::testing
