// The stand-in runner's turn order, end and determinism, played on whole
// missions of a started campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/standin/effect_player.h"
#include "host/standin/pawn_factory.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/script_reader.h"
#include "host/standin/runner/map_data.h"
#include "host/standin/runner/phases.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"
#include "scripts/global/pawn.h"
#include "scripts/global/skill.h"

namespace rules::testing {
namespace {

using core::Value;

class RunnerTurns : public ::testing::Test {
 protected:
  void start(uint64_t seed = 1) {
    started_ = host::standin::start_rules(seed);
    w_ = started_.world.get();
    battle_ = std::make_unique<host::standin::Battle>(*w_);
    battle_->begin();
    w_->call(w_->global("startNewGame"), {});
  }
  // A new mission of the class; `quiet` leaves it without Vek at the start.
  core::Table& mission(const std::string& cls, bool quiet) {
    mission_ = w_->call(w_->global("CreateMission"), {Value(cls)});
    EXPECT_TRUE(mission_.is_table());
    if (quiet) mission_.table()->set("SpawnStart", Value(0));
    return *mission_.table();
  }
  // A Battle without Vek at the start, in a newly started campaign.
  core::Table& quiet_battle() {
    start();
    return mission("Mission_Battle", true);
  }
  // A quiet Battle whose end stays blocked, so it plays to its turn limit.
  core::Table& blocked_battle() {
    core::Table& m = quiet_battle();
    def_hook(m, "IsEndBlocked", [](core::World&, core::Table&) { return true; });
    return m;
  }
  // A runner of the mission whose log goes to `out`.
  host::standin::MissionRunner new_runner() {
    return host::standin::MissionRunner(*w_, *battle_, mission_, "", [this](const std::string& l) { out.push_back(l); });
  }
  host::standin::MissionResult play() { return new_runner().play(); }
  // The mission started with the mechs standing, and a Vek set down on the
  // free tile nearest a mech that has aimed in the enemy's turn 0; null when
  // there is no mech.
  host::standin::Unit* start_with_a_vek_aimed_beside_a_mech(host::standin::MissionRunner& runner,
                                                            const std::string& type = "Scorpion1") {
    runner.options.player = false;
    runner.start();
    host::standin::Board& b = battle_->board();
    host::standin::Unit* vek = nullptr;
    for (const auto& u : b.units())
      if (u->mech && u->placed()) {
        vek = battle_->add(type, b.nearest_free(u->space, host::PATH_GROUND), host::TEAM_ENEMY);
        break;
      }
    if (!vek) return nullptr;
    runner.update();
    runner.enemy_phase(0);
    return vek;
  }
  int count(std::string_view part) const {
    return static_cast<int>(
        std::count_if(out.begin(), out.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
  }

  host::standin::Started started_;
  core::World* w_ = nullptr;
  std::unique_ptr<host::standin::Battle> battle_;
  Value mission_;
  std::vector<std::string> out;
};

TEST_F(RunnerTurns, WithNoEnemyLeftTheBattleEndsEarly) {
  quiet_battle();
  host::standin::MissionResult r = play();
  EXPECT_TRUE(r.ended_early);
  EXPECT_EQ(r.turns, 1);
  EXPECT_EQ(count("the battle ends early"), 1);
}

// The end says at which turn of how many it came, and only before the last.
TEST_F(RunnerTurns, ABattleThatEndsAtItsTurnLimitDoesNotEndEarly) {
  start();
  mission("Mission_Battle", true).set("TurnLimit", Value(1));
  host::standin::MissionResult r = play();
  EXPECT_FALSE(r.ended_early);
  EXPECT_EQ(r.turns, 1);
  EXPECT_EQ(count("ends early"), 0);

  out.clear();
  mission("Mission_Battle", true).set("TurnLimit", Value(2));
  r = play();
  EXPECT_TRUE(r.ended_early);
  EXPECT_EQ(count("no enemy is left after turn 1 of 2: the battle ends early"), 1);
}

// Every battle closes with one result line; a closing status is a word of
// the mission's, not a win.
TEST_F(RunnerTurns, EveryBattleClosesWithOneResultLine) {
  struct Case {
    const char* status;  // what GetCompletedStatus answers; null: the base's
    const char* result;
  };
  for (const Case& c : {Case{nullptr, "result: won"}, Case{"Partial", "result: not won: Partial"},
                        Case{"Dead", "result: not won: Dead"}}) {
    SCOPED_TRACE(c.result);
    out.clear();
    core::Table& m = quiet_battle();
    if (c.status) {
      std::string status = c.status;
      def_hook(m, "GetCompletedStatus", [status](core::World&, core::Table&) { return Value(status); });
    }
    host::standin::MissionResult r = play();
    EXPECT_EQ("result: " + r.result, c.result);
    EXPECT_EQ(count("result: "), 1);
    EXPECT_EQ(count(std::string("  closing status: ") + (c.status ? c.status : "Success")), 1);
    EXPECT_EQ(std::find(out.begin(), out.end(), c.result) != out.end(), true);
  }
}

// With the grid down the game is lost: the mission does not close as if it
// went on, and no phase follows.
TEST_F(RunnerTurns, AFallenGridEndsTheGameWithoutAMissionEndOrANextPhase) {
  core::Table& m = blocked_battle();
  m.set("NextPhase", Value("Mission_Battle"));
  def_hook(m, "UpdateMission", [](core::World& w, core::Table&) {
    if (w.game()->GetTurnCount() == 2 && w.game()->GetTeamTurn() == host::TEAM_PLAYER) w.game()->ModifyPowerGrid(-99);
  });
  core::TableRef missions = core::new_table();
  missions->set(0, mission_);
  w_->global_table("GAME")->set("Missions", Value(missions));
  host::standin::PhaseSetup setup;
  auto results = host::standin::play_phases(*w_, battle_, "Mission0", setup, [this](const std::string& l) { out.push_back(l); });
  ASSERT_EQ(results.size(), 1u);
  const host::standin::MissionResult& r = results[0];
  EXPECT_TRUE(r.grid_down);
  EXPECT_FALSE(r.next_phase);
  EXPECT_TRUE(r.status.empty());
  EXPECT_EQ(r.turns, 2);
  EXPECT_EQ(count("turn 2, enemy"), 0);
  EXPECT_EQ(count("the grid is down: the game is lost"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "result: lost: the grid is down"), 1);
  for (const char* absent : {"closing status", "CEO:", "next phase", "MissionEnd", "pop event"})
    EXPECT_EQ(count(absent), 0) << absent;
  EXPECT_EQ(std::count(out.begin(), out.end(), "end"), 0);
}

TEST_F(RunnerTurns, EndBlockedHoldsOffOnlyTheEarlyEndAndIsSaidOnce) {
  blocked_battle();
  host::standin::MissionResult r = play();
  EXPECT_FALSE(r.ended_early);
  EXPECT_EQ(r.turns, 4);
  EXPECT_EQ(count("still blocks its end"), 1);
  EXPECT_EQ(count("turn 5"), 0);
}

TEST_F(RunnerTurns, TheTurnLimitIsReadAgainEveryTurn) {
  core::Table& m = blocked_battle();
  // Raised by 2 once, in the second turn, as a mission does when it loses
  // something it guards.
  def_hook(m, "UpdateMission", [](core::World& w, core::Table& self) {
    if (w.game()->GetTurnCount() == 2 && !self.get("Raised").truthy()) {
      self.set("Raised", Value(true));
      self.set("TurnLimit", Value(self.get("TurnLimit").number() + 2));
    }
  });
  host::standin::MissionResult r = play();
  EXPECT_EQ(r.turns, 6);
  EXPECT_EQ(count("TurnLimit 4 -> 6"), 1);
  EXPECT_EQ(count("turn 6, enemy"), 1);
}

TEST_F(RunnerTurns, AHazardStrikesWhatItPlannedBeforeItPlansAgainFromTurnZero) {
  core::Table& m = blocked_battle();
  m.set("Calls", Value(core::new_table()));
  auto note = [](core::World& w, core::Table& self, const char* what) {
    self.get("Calls").table()->push(Value(std::string(what) + " " + std::to_string(w.game()->GetTurnCount())));
  };
  def_hook(m, "IsEnvironmentEffect", [](core::World&, core::Table&) { return true; });
  def_hook(m, "ApplyEnvironmentEffect", [note](core::World& w, core::Table& self) {
    note(w, self, "apply");
    return false;
  });
  def_hook(m, "PlanEnvironment", [note](core::World& w, core::Table& self) {
    note(w, self, "plan");
    return false;
  });
  play();
  std::vector<std::string> calls;
  for (const Value& v : m.get("Calls").table()->list()) calls.emplace_back(v.text());
  EXPECT_EQ(calls, (std::vector<std::string>{"apply 0", "plan 0", "apply 1", "plan 1", "apply 2", "plan 2", "apply 3",
                                             "plan 3", "apply 4"}));
}

TEST_F(RunnerTurns, TheSquadDeploysOnTheMapsDeploymentZone) {
  core::Table& m = quiet_battle();
  m.set("MapTags", Value("final_cave"));
  auto runner = new_runner();
  runner.start();
  std::vector<host::Point> zone = battle_->board().GetZone("deployment");
  ASSERT_GE(zone.size(), 4u);
  for (int id = 0; id < 3; ++id) {
    host::standin::Unit* u = battle_->board().unit(id);
    ASSERT_NE(u, nullptr);
    EXPECT_NE(std::find(zone.begin(), zone.end(), u->space), zone.end()) << u->space.GetString();
  }
}

TEST_F(RunnerTurns, TheSameSeedPlaysTheSameBattle) {
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    out.clear();
    start(11);
    mission("Mission_Survive", false);
    play();
    if (run == 0) first = out;
  }
  EXPECT_EQ(out, first);
  EXPECT_GT(count(" fires "), 0);
}

// Two phases, as the final island plays them: the second on its own map,
// with the squad carried over at the health it ended with.
TEST_F(RunnerTurns, ANextPhaseIsANewBattleWithTheSquadCarriedOver) {
  start();
  auto derive = [&](const char* name, std::initializer_list<std::pair<core::Key, Value>> fields) {
    core::TableRef cls = core::make<core::Table>(fields);
    cls->set_base(w_->global_table("Mission_Battle"));
    w_->set_global(name, Value(cls));
    return cls;
  };
  core::TableRef one = derive("Test_PhaseOne", {{"NextPhase", "Test_PhaseTwo"}, {"MapTags", "final_island"}, {"SpawnStart", 0}});
  derive("Test_PhaseTwo", {{"MapTags", "final_cave"}, {"SpawnStart", 0}});
  def_hook(*one, "IsEndBlocked", [](core::World&, core::Table&) { return true; });
  // The second mech is hurt in phase one.
  def_hook(*one, "UpdateMission", [](core::World& w, core::Table&) {
    if (w.game()->GetTurnCount() == 2)
      if (host::Unit* u = w.board()->GetPawn(1)) static_cast<host::standin::Unit*>(u)->health = 1;
  });
  Value made = w_->call(w_->global("CreateMission"), {Value("Test_PhaseOne")});
  core::TableRef missions = core::new_table();
  missions->set(0, made);
  w_->global_table("GAME")->set("Missions", Value(missions));

  host::standin::PhaseSetup setup;
  auto results = host::standin::play_phases(*w_, battle_, "Mission0", setup, [this](const std::string& l) { out.push_back(l); });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(std::string(host::standin::find_map(results[0].map)->tag), "final_island");
  EXPECT_EQ(std::string(host::standin::find_map(results[1].map)->tag), "final_cave");
  EXPECT_EQ(results[0].turns, 4);
  EXPECT_EQ(results[0].squad_health[1], 1);
  EXPECT_EQ(results[1].squad_health, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(std::count(out.begin(), out.end(), "next phase"), 1);
  EXPECT_EQ(w_->method(w_->global("GAME"), "GetMission", {Value("Mission0")}).table()->get("ID").to_string(),
            "Test_PhaseTwo");
}

// A battle of phases says how it went once, in the log's last line; each
// phase before closes with its own line. A phase whose next is not played
// (here a mission that names itself, past the phases played) still ends in
// the one result line.
TEST_F(RunnerTurns, ABattleOfPhasesHasOneResultLineAndItIsTheLast) {
  struct Case {
    const char* next;  // phase one's NextPhase
    int max_phases;
    int phase_results;
  };
  for (const Case& c : {Case{"Test_PhaseTwo", 4, 1}, Case{"Test_PhaseOne", 2, 2}}) {
    SCOPED_TRACE(c.next);
    out.clear();
    start();
    for (const char* name : {"Test_PhaseOne", "Test_PhaseTwo"}) {
      core::TableRef cls = core::make<core::Table>(std::initializer_list<std::pair<core::Key, Value>>{{"SpawnStart", 0}});
      cls->set_base(w_->global_table("Mission_Battle"));
      w_->set_global(name, Value(cls));
    }
    w_->global_table("Test_PhaseOne")->set("NextPhase", Value(c.next));
    core::TableRef missions = core::new_table();
    missions->set(0, w_->call(w_->global("CreateMission"), {Value("Test_PhaseOne")}));
    w_->global_table("GAME")->set("Missions", Value(missions));
    host::standin::PhaseSetup setup;
    setup.max_phases = c.max_phases;
    auto results = host::standin::play_phases(*w_, battle_, "Mission0", setup, [this](const std::string& l) { out.push_back(l); });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(std::count(out.begin(), out.end(), "phase result: won"), c.phase_results);
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.starts_with("result: "); }), 1);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), "result: won");
    EXPECT_EQ(count("phases are played"), c.phase_results == 2 ? 1 : 0);
  }
}

// The closing objectives are judged on the board as the battle ended: a
// Vek that retreats at the end is alive, and its retreat turns no line.
TEST_F(RunnerTurns, AVolatileVekThatRetreatsAtTheEndWasNotKilled) {
  start(2);
  core::Table& m = mission("Mission_Volatile", true);
  def_hook(m, "UpdateSpawning", [](core::World&, core::Table&) {});
  auto runner = new_runner();
  runner.options.player = false;
  host::standin::MissionResult r = runner.play();
  ASSERT_FALSE(r.grid_down);
  int target = m.get("Target").integer();
  EXPECT_EQ(count("GlowingScorpion #" + std::to_string(target) + " leaves the board"), 1);
  EXPECT_TRUE(battle_->board().IsPawnAlive(target));
  EXPECT_EQ(r.objectives, (std::vector<std::string>{"Mission_Volatile_PreGame: 1 of 1"}));
  EXPECT_EQ(r.status, "Success");
  EXPECT_EQ(count("\"Do not kill the Volatile Vek\" failed"), 0);
}

// One robot dead, the other frozen to the end: the frozen one leaves with
// the retreat, after the end has been judged.
TEST_F(RunnerTurns, FreezeBotsWithOneRobotDeadAndOneFrozenClosesAsDead) {
  start(13);
  core::Table& m = mission("Mission_FreezeBots", true);
  def_hook(m, "UpdateSpawning", [](core::World&, core::Table&) {});
  auto runner = new_runner();
  runner.options.player = false;
  runner.start();
  const core::Table* bots = m.get("Bots").table();
  ASSERT_NE(bots, nullptr);
  host::standin::Board& b = battle_->board();
  host::standin::Unit* dead = b.unit(bots->get(1).integer());
  host::standin::Unit* frozen = b.unit(bots->get(2).integer());
  ASSERT_TRUE(dead && frozen);
  b.kill_unit(*dead, false);
  frozen->frozen = true;
  runner.update();
  runner.enemy_phase(0);
  for (int t = 1; t <= runner.turn_limit(); ++t) {
    runner.player_phase(t);
    runner.enemy_phase(t);
  }
  ASSERT_TRUE(frozen->frozen);
  // The retreat removes the unit: name it before the end.
  const std::string frozen_name = who(*frozen);
  host::standin::MissionResult r = runner.finish();
  EXPECT_EQ(r.objectives, (std::vector<std::string>{"Mission_FreezeBots_Obj_Post_Failed: 1 of 2"}));
  EXPECT_EQ(r.status, "Dead");
  EXPECT_EQ(r.result, "not won: Dead");
  EXPECT_EQ(count(frozen_name + " leaves the board"), 1);
}

// A Vek killed after it aimed never fires: the log drops its attack and
// does not say that it fires.
TEST_F(RunnerTurns, AnAttackOfAVekKilledSinceItAimedIsDroppedNotFired) {
  quiet_battle();
  auto runner = new_runner();
  host::standin::Board& b = battle_->board();
  host::standin::Unit* vek = start_with_a_vek_aimed_beside_a_mech(runner);
  ASSERT_NE(vek, nullptr);
  ASSERT_TRUE(b.flow().queued.count(vek->id));
  const std::string name = who(*vek);
  const int id = vek->id;
  b.kill_unit(*vek, false);
  runner.enemy_phase(1);
  EXPECT_EQ(count("queued attack fires: " + name), 0);
  EXPECT_EQ(count("the attack of #" + std::to_string(id) + " is dropped: the unit is gone"), 1);
}

// A unit set down outside any effect (a mission's own placement, a wreck in
// place of what it was) is told once, where it stands; those of the start
// are told by the start's own lines.
TEST_F(RunnerTurns, AUnitSetDownOutsideAnEffectIsTold) {
  quiet_battle();
  auto runner = new_runner();
  runner.options.player = false;
  runner.start();
  EXPECT_EQ(count(" placed at "), 0);
  host::standin::Board& b = battle_->board();
  const host::Point tile = b.nearest_free({4, 4}, host::PATH_GROUND);
  host::standin::Unit* vek = battle_->add("Scorpion1", tile, host::TEAM_ENEMY);
  ASSERT_NE(vek, nullptr);
  runner.update();
  const std::string line = "Scorpion1 #" + std::to_string(vek->id) + " placed at " + tile.GetString();
  EXPECT_EQ(count(line), 1);
  runner.update();
  EXPECT_EQ(count(line), 1);
  EXPECT_EQ(count(" placed at "), 1);
}

// A frozen unit cannot attack: freezing a Vek that has aimed calls its attack
// off, and breaking the ice before its attack phase does not bring it back.
TEST_F(RunnerTurns, AVekFrozenSinceItAimedDoesNotAttack) {
  for (bool ice_broken : {false, true}) {
    SCOPED_TRACE(ice_broken ? "ice broken before the enemy phase" : "still frozen");
    out.clear();
    quiet_battle();
    auto runner = new_runner();
    host::standin::Board& b = battle_->board();
    host::standin::Unit* vek = start_with_a_vek_aimed_beside_a_mech(runner);
    ASSERT_NE(vek, nullptr);
    ASSERT_TRUE(b.flow().queued.count(vek->id));
    const std::vector<host::Point> aimed = b.flow().queue_marks;
    ASSERT_FALSE(aimed.empty());
    // The freeze tank beside it fires its one shot at it.
    host::Point beside = host::kNoTile;
    for (host::Point d : {host::Point{0, -1}, host::Point{1, 0}, host::Point{0, 1}, host::Point{-1, 0}})
      if (b.IsValid(vek->space + d) && !b.IsBlocked(vek->space + d, host::PATH_GROUND)) beside = vek->space + d;
    ASSERT_NE(beside, host::kNoTile);
    host::standin::Unit* tank = battle_->add("Freeze_Tank", beside, host::TEAM_PLAYER);
    ASSERT_NE(tank, nullptr);
    ASSERT_TRUE(tank->FireWeapon(*w_, vek->space, 1));
    runner.update();
    ASSERT_TRUE(vek->IsFrozen());
    const std::string name = who(*vek);
    EXPECT_EQ(count(name + " is frozen at " + vek->space.GetString()), 1);
    EXPECT_EQ(count("the attack of #" + std::to_string(vek->id) + " is dropped: the unit is frozen"), 1);
    for (host::Point p : aimed) EXPECT_FALSE(b.IsTargeted(p)) << p.GetString();
    if (ice_broken) {
      host::SkillEffect hit;
      host::SpaceDamageFields d;
      d.loc = vek->space;
      d.iDamage = 1;
      hit.AddDamage(d);
      host::standin::EffectPlayer(*w_, b).play(hit, host::kNoUnit);
      ASSERT_FALSE(vek->IsFrozen());
      EXPECT_EQ(vek->health, vek->max_health) << "the ice took the hit";
    }
    const size_t buildings = b.GetBuildings().size();
    std::vector<std::pair<int, int>> health;
    for (const auto& u : b.units())
      if (u->id != vek->id) health.emplace_back(u->id, u->health);
    runner.enemy_phase(1);
    EXPECT_EQ(count("queued attack fires: " + name), 0);
    EXPECT_EQ(count(name + " attacks"), 0);
    EXPECT_EQ(b.GetBuildings().size(), buildings);
    for (auto [id, hp] : health) EXPECT_EQ(b.unit(id)->health, hp) << "#" << id;
  }
}

// Units in smoke cannot attack: smoke laid on a Vek that has aimed drops its
// attack when it would fire, and the log does not say it fires; a Vek that
// ignores smoke fires from it.
TEST_F(RunnerTurns, AVekInSmokeWhenItWouldFireDoesNotAttack) {
  for (bool ignores : {false, true}) {
    SCOPED_TRACE(ignores ? "it ignores smoke" : "smoke stops it");
    out.clear();
    quiet_battle();
    derive_pawn(*w_, "Test_SmokeProofScorpion", "Scorpion1", {{"IgnoreSmoke", true}});
    auto runner = new_runner();
    host::standin::Board& b = battle_->board();
    host::standin::Unit* vek =
        start_with_a_vek_aimed_beside_a_mech(runner, ignores ? "Test_SmokeProofScorpion" : "Scorpion1");
    ASSERT_NE(vek, nullptr);
    ASSERT_TRUE(b.flow().queued.count(vek->id));
    host::SpaceDamageFields puff;
    puff.loc = vek->space;
    puff.iSmoke = 1;
    host::standin::EffectPlayer(*w_, b).apply(puff);
    runner.update();
    ASSERT_TRUE(b.IsSmoke(vek->space));
    const size_t buildings = b.GetBuildings().size();
    int health = 0;
    for (const auto& u : b.units())
      if (u->id != vek->id) health += u->health;
    runner.enemy_phase(1);
    const std::string name = who(*vek);
    EXPECT_EQ(count("queued attack fires: " + name), ignores ? 1 : 0);
    EXPECT_EQ(count(name + " attacks"), ignores ? 1 : 0);
    EXPECT_EQ(count("the attack of #" + std::to_string(vek->id) + " is dropped: the unit is in smoke"), ignores ? 0 : 1);
    int after = 0;
    for (const auto& u : b.units())
      if (u->id != vek->id) after += u->health;
    EXPECT_EQ(b.GetBuildings().size() == buildings && after == health, !ignores) << "the attack hit nothing";
  }
}

// A Vek whose attack was turned around since it aimed fires at the mirror
// of its aim, and the log names that tile, not the one it aimed at.
TEST_F(RunnerTurns, AnAttackTurnedAroundFiresAtTheMirrorOfItsAimAndIsToldSo) {
  quiet_battle();
  auto runner = new_runner();
  host::standin::Board& b = battle_->board();
  host::standin::Unit* vek = start_with_a_vek_aimed_beside_a_mech(runner);
  ASSERT_NE(vek, nullptr);
  ASSERT_EQ(b.flow().queue_marks.size(), 1u);
  const host::Point aimed = b.flow().queue_marks.front();
  const host::Point mirror = vek->space + (vek->space - aimed);
  host::SpaceDamageFields turn;
  turn.loc = vek->space;
  turn.iPush = host::DIR_FLIP;
  host::standin::EffectPlayer(*w_, b).apply(turn);
  runner.update();
  ASSERT_EQ(b.flow().queue_marks, std::vector<host::Point>{mirror});
  host::standin::Unit* mech = b.unit_at(aimed);
  const int mech_health = mech ? mech->health : 0;
  runner.enemy_phase(1);
  const std::string name = who(*vek);
  EXPECT_EQ(count("queued attack fires: " + name + " ScorpionAtk1 at " + mirror.GetString() + " (aimed at " +
                  aimed.GetString() + ", turned around)"),
            1);
  if (mech) {
    EXPECT_EQ(mech->health, mech_health) << "the tile it aimed at is spared";
  }
}

// An attack whose hit lands off the tile it fires at (a burnbug's line runs
// on to the first thing in it) names the tile it strikes.
TEST_F(RunnerTurns, AnAttackThatStrikesOffItsTargetNamesWhereItStrikes) {
  quiet_battle();
  auto runner = new_runner();
  host::standin::Board& b = battle_->board();
  host::standin::Unit* vek = start_with_a_vek_aimed_beside_a_mech(runner);
  ASSERT_NE(vek, nullptr);
  ASSERT_EQ(b.flow().queue_marks.size(), 1u);
  const host::Point aimed = b.flow().queue_marks.front();
  const host::Point further = aimed + (aimed - vek->space);
  ASSERT_TRUE(b.IsValid(further));
  host::standin::Unit* struck = b.unit_at(further);
  if (!struck) struck = battle_->add("Scorpion1", further, host::TEAM_ENEMY);
  ASSERT_NE(struck, nullptr);
  const int health = struck->health;
  host::standin::QueuedAttack& attack = b.flow().queued.at(vek->id);
  for (int i = 1; i <= attack.events.size(); ++i)
    if (host::EffectEvent* e = attack.events.index(i); e->damage.loc == aimed) e->damage.loc = further;
  runner.enemy_phase(1);
  EXPECT_EQ(count("queued attack fires: " + who(*vek) + " ScorpionAtk1 at " + aimed.GetString() + ", striking " +
                  further.GetString()),
            1);
  EXPECT_LT(struck->health, health);
}

// A unit deployed in a player phase acts from the next one.
TEST_F(RunnerTurns, AUnitDeployedThisPhaseActsInTheNext) {
  start();
  host::standin::Board& b = battle_->board();
  host::standin::Unit* m = battle_->add_mech("PunchMech", {1, 3});
  host::standin::Player::arm(*m, {"DeploySkill_Tank"});
  battle_->add("Scorpion2", {6, 3}, host::TEAM_ENEMY);
  host::standin::Player player(*w_, b);
  auto first = player.act_all([](const host::standin::PlayerAction&) {});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_TRUE(first[0].attacks()) << first[0].describe();
  int tanks = 0;
  for (const auto& u : b.units()) tanks += u->type == "Deploy_Tank";
  ASSERT_EQ(tanks, 1);
  auto second = player.act_all([](const host::standin::PlayerAction&) {});
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1].type, "Deploy_Tank");
}

// What a mission hands over on the update after the Vek emerge lands before
// any of them acts, on the board the mission saw: the final battle's bomb,
// dropped again on a free tile, is not beaten to that tile by a Vek.
TEST_F(RunnerTurns, AnEffectHandedOverAsTheVekEmergeLandsBeforeTheyAct) {
  core::Table& m = blocked_battle();
  def_hook(m, "UpdateMission", [](core::World& w, core::Table& self) {
    host::Board* b = w.board();
    if (!b || b->GetEnemyCount() == 0 || self.get("Dropped").truthy()) return;
    self.set("Dropped", Value(true));
    auto fx = core::make<host::SkillEffect>();
    host::SpaceDamageFields rock;
    rock.loc = {7, 7};
    rock.iTerrain = host::TERRAIN_MOUNTAIN;
    fx->AddDropper(rock, "effects/shotdown_rock.png");
    b->AddEffect(*fx);
  });
  auto runner = new_runner();
  runner.options.player = false;
  runner.start();
  host::standin::Board& b = battle_->board();
  b.ClearSpace({7, 7});
  const host::Point tile = b.nearest_free({3, 3}, host::PATH_GROUND);
  auto vek = host::standin::pawn_factory(*w_)->create(*w_, "Scorpion1");
  ASSERT_EQ(b.SpawnPawn(*w_, *vek, tile), vek->id);
  runner.enemy_phase(1);
  auto line = [&](const std::string& part) {
    return std::find_if(out.begin(), out.end(), [&](const std::string& l) { return l.find(part) != l.npos; }) -
           out.begin();
  };
  const auto emerged = line(who(*vek) + " emerges at " + tile.GetString());
  const auto dropped = line("a mountain is raised at Point(7,7)");
  const auto acted = std::min(line(who(*vek) + " moves "), line(who(*vek) + " stays "));
  ASSERT_LT(emerged, static_cast<std::ptrdiff_t>(out.size()));
  ASSERT_LT(dropped, static_cast<std::ptrdiff_t>(out.size()));
  EXPECT_LT(emerged, dropped);
  EXPECT_LT(dropped, acted);
  EXPECT_EQ(b.GetTerrain({7, 7}), host::TERRAIN_MOUNTAIN);
}

// A unit the mission sets down frozen, shielded or coated before it stands
// there is named at the start with that state, so its first turn ("no
// attack: frozen") follows from the log: the stasis bots.
TEST_F(RunnerTurns, TheStartNamesAUnitWithTheStateItWasSetDownIn) {
  start();
  mission("Mission_Stasis", true);
  auto runner = new_runner();
  runner.options.player = false;
  runner.start();
  int frozen = 0;
  for (const auto& u : battle_->board().units()) {
    if (u->dead || !u->placed() || u->mech) continue;
    const std::string line = who(*u) + " stands at " + u->space.GetString();
    EXPECT_EQ(count(line + (u->frozen ? ", frozen" : "")), 1) << line;
    frozen += u->frozen;
  }
  EXPECT_GE(frozen, 1) << "the stasis mission sets down frozen bots";
}

// Ground a script changes outside any effect is told as the effect player
// tells its own: the supervolcano, destroyed and raised again by the
// mission's next update, and a chasm a script opens.
TEST_F(RunnerTurns, GroundAScriptChangesOutsideAnEffectIsTold) {
  start();
  mission("Mission_Final", true);
  auto runner = new_runner();
  runner.options.player = false;
  runner.start();
  host::standin::Board& b = battle_->board();
  ASSERT_TRUE(b.IsTerrain({1, 1}, host::TERRAIN_MOUNTAIN));
  host::SpaceDamageFields rock;
  rock.loc = {1, 1};
  rock.iDamage = host::DAMAGE_DEATH;
  host::standin::EffectPlayer(*w_, b).apply(rock);
  runner.update();
  EXPECT_TRUE(b.IsTerrain({1, 1}, host::TERRAIN_MOUNTAIN)) << "the supervolcano stands again";
  auto line = [&](const std::string& l) { return std::find(out.begin(), out.end(), "  " + l) - out.begin(); };
  const auto size = static_cast<std::ptrdiff_t>(out.size());
  EXPECT_LT(line("the mountain at Point(1,1) is destroyed"), line("a mountain is raised at Point(1,1)"));
  EXPECT_LT(line("a mountain is raised at Point(1,1)"), size);
  const host::Point open = b.nearest_free({5, 5}, host::PATH_GROUND);
  EXPECT_TRUE(host::standin::run_effect_script(*w_, "Board:SetTerrain(" + open.GetString() + ",TERRAIN_HOLE)"));
  runner.update();
  runner.update();
  EXPECT_EQ(count("the tile at " + open.GetString() + " turns into a chasm"), 1);
  EXPECT_EQ(count("a mountain is raised at Point(1,1)"), 1);
}

}  // namespace
}  // namespace rules::testing
