// The two-click protocol's translation as the stand-in drives it: the one
// function the console and the player call, and the player's ricochet,
// which turns where its shot stops.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/function.h"
#include "host/standin/runner/acting.h"
#include "host/standin/runner/player.h"
#include "host/standin/startup.h"
#include "host/standin/two_click.h"
#include "host/standin/world.h"
#include "scripts/global/pawn.h"

namespace rules::testing {
namespace {

using core::Value;
using host::Point;

class TwoClick : public ::testing::Test {
 protected:
  TwoClick() : started_(host::standin::start_rules(1)), w(*started_.world), battle(w) {
    battle.begin();
    w.clear_log();
  }
  ~TwoClick() override { battle.end(); }
  bool logged(std::string_view part) const {
    for (const std::string& l : w.log_lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  host::standin::Started started_;
  core::World& w;
  host::standin::Battle battle;
};

TEST_F(TwoClick, TheFirstClickIsWhatTheWeaponTranslatesItTo) {
  host::standin::Unit* m = battle.add_mech("PunchMech", {3, 7});
  battle.add("Scorpion1", {3, 5}, host::TEAM_ENEMY);
  host::standin::Acting acting(w, *m);
  // The ricochet's own translation: the first blocker on the line.
  EXPECT_EQ(host::standin::translate_first_click(w, w.global("Brute_TC_Ricochet"), {3, 7}, {3, 6}), Point(3, 5));
  // Skill's default keeps the click.
  EXPECT_EQ(host::standin::translate_first_click(w, w.global("Prime_TC_Punt"), {3, 7}, {3, 6}), Point(3, 6));
  // A hook that gives no point keeps the click, with a log line; so does a record without the hook.
  core::TableRef odd = core::make<core::Table>();
  odd->set("TranslateFirstClick", Value(core::fn([](core::World&, core::Table&, Point, Point) { return 7; },
                                                 "Odd.TranslateFirstClick")));
  EXPECT_EQ(host::standin::translate_first_click(w, Value(odd), {3, 7}, {3, 6}), Point(3, 6));
  EXPECT_TRUE(logged("TranslateFirstClick gave 7, not a point"));
  EXPECT_EQ(host::standin::translate_first_click(w, Value(core::make<core::Table>()), {3, 7}, {3, 6}), Point(3, 6));
}

// Whatever the player chooses with the ricochet, its first click is the
// tile where the shot stops. From (0,7), standing still, no line of its
// holds the Vek at (2,5): turning on the empty (0,5) would reach it, and a
// first click that stands for the end of its line cannot.
TEST_F(TwoClick, ThePlayersRicochetTurnsWhereItsShotStops) {
  derive_pawn(w, "StillMech", "PunchMech", {{"MoveSpeed", 0}});
  host::standin::Unit* m = battle.add_mech("StillMech", {0, 7});
  ASSERT_NE(m, nullptr);
  host::standin::Player::arm(*m, {"Brute_TC_Ricochet"});
  host::standin::Unit* vek = battle.add("Scorpion1", {2, 5}, host::TEAM_ENEMY);
  ASSERT_NE(vek, nullptr);
  host::standin::Player player(w, battle.board());
  host::standin::PlayerAction a = player.decide(*m);
  ASSERT_EQ(a.to, Point(0, 7)) << a.describe();
  if (a.attacks()) {
    host::standin::Acting acting(w, *m);
    EXPECT_EQ(host::standin::translate_first_click(w, w.global("Brute_TC_Ricochet"), a.to, a.target), a.target)
        << a.describe();
  }
  player.act(*m);
  EXPECT_EQ(vek->health, vek->max_health);
  EXPECT_EQ(vek->space, Point(2, 5));
}

}  // namespace
}  // namespace rules::testing
