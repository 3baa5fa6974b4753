// The stand-in player: each decision is played on the board and the board
// is read after.
#include <gtest/gtest.h>

#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/runner/player.h"
#include "scripts/global/skill.h"
#include "tests/support/board_fixture.h"

namespace rules::testing {
namespace {

using host::standin::Player;
using host::standin::PlayerAction;

// Runs the player's decisions on the fixture's board and checks both the action it returns and the
// state it leaves. The player shares the fixture's world and board, so acting changes the very
// units a test holds pointers to, and health or position can be read straight afterwards. Weapons
// are swapped in by deriving a skill record and arming a mech with its name before it acts. The
// last test turns to the enemy planner, whose attacks are queued first and land only when played.
class RunnerPlayer : public BoardTest {
 protected:
  Player player{w, board()};
  // A record derived from `base` with the fields that differ.
  core::TableRef weapon(std::string_view name, std::string_view base, Fields fields) {
    return derive_skill(w, name, base, fields);
  }
};

TEST_F(RunnerPlayer, APunchMechHitsTheVekBesideItAndPushesIt) {
  auto* mech_unit = mech("PunchMech", {3, 4});
  auto* vek = unit("Scorpion1", {3, 3});
  PlayerAction a = player.act(*mech_unit);
  ASSERT_TRUE(a.attacks()) << a.describe();
  EXPECT_EQ(a.weapon, "Prime_Punchmech");
  EXPECT_LT(vek->health, vek->max_health);
  EXPECT_NE(vek->space, host::Point(3, 3));  // pushed away
}

TEST_F(RunnerPlayer, NeverSpendsAShotOnItsOwnBuildings) {
  auto* mech_unit = mech("PunchMech", {3, 4});
  // No Vek is placed here, so the tiles a punch could reach hold only buildings and a mountain,
  // and attacking has nothing to gain.
  building({3, 3});
  building({2, 4});
  mountain({4, 4});
  PlayerAction a = player.act(*mech_unit);
  EXPECT_FALSE(a.attacks()) << a.describe();
  EXPECT_TRUE(board().IsBuilding({3, 3}));
  EXPECT_TRUE(board().IsBuilding({2, 4}));
  EXPECT_EQ(game().power->GetValue(), 7);
}

TEST_F(RunnerPlayer, StepsOffATileMarkedDeadlyAndIntoNoOtherOne) {
  auto* mech_unit = mech("PunchMech", {0, 0});
  // Both neighbours of the corner carry a mark, (1,0) as deadly and (0,1) as dangerous, so a tile
  // with neither lies at least two steps away.
  board().MarkSpaceDesc({0, 0}, "flying_rock", host::EFFECT_DEADLY);
  board().MarkSpaceDesc({1, 0}, "flying_rock", host::EFFECT_DEADLY);
  board().set_dangerous({0, 1});
  PlayerAction a = player.act(*mech_unit);
  EXPECT_NE(mech_unit->space, host::Point(0, 0)) << a.describe();
  EXPECT_FALSE(player.deadly(mech_unit->space)) << a.describe();
}

TEST_F(RunnerPlayer, ALimitedWeaponFiresOnlyAsOftenAsItsUses) {
  weapon("Test_OncePunch", "Prime_Punchmech", {{"Limited", 1}});
  auto* mech_unit = mech("PunchMech", {3, 4});
  // Arming replaces what the mech carried instead of adding to it, which is why Prime_Punchmech
  // has 0 uses further down.
  Player::arm(*mech_unit, {"Test_OncePunch"});
  auto* vek = unit("Scorpion2", {3, 3});
  // Nine health lets the Vek outlast the first punch, so a target remains and only the spent use
  // can stop the second.
  vek->health = vek->max_health = 9;
  EXPECT_EQ(player.uses_left(*mech_unit, "Test_OncePunch"), 1);
  PlayerAction first = player.act(*mech_unit);
  ASSERT_TRUE(first.attacks()) << first.describe();
  EXPECT_EQ(player.uses_left(*mech_unit, "Test_OncePunch"), 0);
  // Read after the first hit, so the later comparison measures the second action alone.
  int health = vek->health;
  PlayerAction second = player.act(*mech_unit);
  EXPECT_FALSE(second.attacks()) << second.describe();
  EXPECT_EQ(vek->health, health);
  EXPECT_EQ(player.uses_left(*mech_unit, "Prime_Punchmech"), 0);  // not carried any more
  auto* other = mech("PunchMech", {6, 6});
  EXPECT_EQ(player.uses_left(*other, "Prime_Punchmech"), -1);  // unlimited
  EXPECT_EQ(mech_unit->GetShotsRemaining(w), 0);  // the unit's own count agrees
}

TEST_F(RunnerPlayer, ATwoClickWeaponTakesItsBestSecondClick) {
  // First click: any neighbour; second: the tiles beside it; the final
  // effect hits the second tile only.
  auto rec = weapon("Test_TwoClick", "Prime_Punchmech", {{"TwoClick", true}});
  def_hook(*rec, "GetSecondTargetArea", [](core::World&, core::Table&, Point, Point p2) {
    // With (2,1) as the first click this offers (2,0), (3,1), (2,2) and (1,1), the last being the
    // mech's own tile.
    auto area = new_points();
    for (Point d : {Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0)}) area->push_back(p2 + d);
    return area;
  });
  def_hook(*rec, "GetFinalEffect", [](core::World&, core::Table&, Point, Point, Point p3) {
    auto fx = new_effect();
    fx->AddDamage(host::SpaceDamage(p3, 2));
    return fx;
  });
  auto* mech_unit = mech("PunchMech", {1, 1});
  // Unable to walk, the mech at (1,1) can reach the Vek at (3,1) only by clicking (2,1) first and
  // (3,1) second.
  mech_unit->move_speed = 0;
  Player::arm(*mech_unit, {"Test_TwoClick"});
  auto* vek = unit("Scorpion1", {3, 1});
  PlayerAction a = player.act(*mech_unit);
  ASSERT_TRUE(a.attacks()) << a.describe();
  EXPECT_EQ(a.second, host::Point(3, 1));
  EXPECT_EQ(vek->health, vek->max_health - 2);
}

TEST_F(RunnerPlayer, AUnitWithAnEnemyClassSkillPlansWithTheVekNotWithThePlayer) {
  // Zero movement holds the bot on (4,4), so its later target has to be the Vek next to it.
  pawn_type("Test_Bot", {{"MoveSpeed", 0}, {"SkillList", list_of({"ScorpionAtk1"})},
                         {"DefaultTeam", host::TEAM_PLAYER}});
  auto* bot = unit("Test_Bot", {4, 4});
  auto* mech_unit = mech("PunchMech", {0, 0});
  pawn_type("Test_Gunner", {{"MoveSpeed", 2}, {"SkillList", list_of({"Prime_Punchmech"})},
                            {"DefaultTeam", host::TEAM_PLAYER}});
  auto* gunner = unit("Test_Gunner", {6, 6});
  // The bot is on the player's team as well, yet it is left out: the skill carried decides who
  // plans for a unit, not the team.
  EXPECT_EQ(player.actor_ids(), (std::vector<int>{mech_unit->id, gunner->id}));
  host::standin::EnemyAi ai(w, board());
  std::vector<int> with_vek = ai.acting_ids();
  EXPECT_NE(std::find(with_vek.begin(), with_vek.end(), bot->id), with_vek.end());
  EXPECT_EQ(std::find(with_vek.begin(), with_vek.end(), gunner->id), with_vek.end());

  // It telegraphs at the Vek beside it, and that attack waits for the next
  // attack phase.
  auto* vek = unit("Scorpion1", {4, 3});
  host::standin::EnemyAction a = ai.act(*bot);
  ASSERT_TRUE(a.attacks()) << a.describe();
  EXPECT_EQ(a.target, host::Point(4, 3));
  // Full health here shows that planning only queued the hit; the drop comes once the bot's queue
  // is played by its id.
  EXPECT_EQ(vek->health, vek->max_health);
  host::standin::EffectPlayer(w, board()).play_queued(bot->id);
  EXPECT_LT(vek->health, vek->max_health);
}

}  // namespace
}  // namespace rules::testing
