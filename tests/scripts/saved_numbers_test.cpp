// Numbers a changed mid-mission save hands back: a mission is played two
// turns, saved, one number of the save is changed, the save is read back
// and the mission goes on. Each number is held to what a battle can hold
// (logged), nothing overflows, and the battle still ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/standin/runner/mission_runner.h"
#include "host/standin/script_reader.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"
#include "scripts/battle_bounds.h"

namespace rules::testing {
namespace {

using core::Table;
using core::Value;
using core::World;

constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

class SavedNumbers : public ::testing::Test {
 public:
  // A campaign whose slot 1 holds a new mission of the class, played to the
  // second player turn.
  void start(const std::string& cls) {
    started_ = host::standin::start_rules(3);
    w_ = started_.world.get();
    battle_ = std::make_unique<host::standin::Battle>(*w_);
    battle_->begin();
    w_->call(w_->global("startNewGame"), {});
    w_->call(w_->global("createIncidents"), {Value("Corp_Grass"), Value(0)});
    Table* missions = w_->global_table("GAME")->get("Missions").table();
    missions->set(1, w_->call(w_->global("CreateMission"), {Value(cls)}));
    runner_ = std::make_unique<host::standin::MissionRunner>(*w_, *battle_, mission(), "Mission1",
                                                             [](const std::string&) {});
    runner_->start();
    runner_->enemy_phase(0);
    runner_->player_phase(1);
    runner_->enemy_phase(1);
  }
  Value mission() { return w_->method(w_->global("GAME"), "GetMission", {Value("Mission1")}); }
  // Saves, lets `change` edit the mission as the save text reads back, and
  // loads that.
  void save_and_load(const std::function<void(Table&)>& change) {
    std::string text = w_->call(w_->global("SaveGame"), {}).to_string();
    ASSERT_TRUE(host::standin::load_save_text(*w_, text));
    Table* saved = w_->global_table("GAME")->get("Missions").table()->get(1).table();
    ASSERT_NE(saved, nullptr);
    change(*saved);
    w_->clear_log();
    w_->call(w_->global("LoadGame"), {});
  }
  bool logged(const std::string& part) const {
    const auto& lines = w_->log_lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  // Plays on to the end, at most to turn `most`; gives the turns played.
  // `after_turn` runs after each.
  int play_on(int most, const std::function<void()>& after_turn = {}) {
    int t = 2;
    for (; t <= runner_->turn_limit() && t <= most; ++t) {
      runner_->player_phase(t);
      runner_->enemy_phase(t);
      if (after_turn) after_turn();
    }
    return t - 1;
  }

  host::standin::Started started_;
  World* w_ = nullptr;
  std::unique_ptr<host::standin::Battle> battle_;
  std::unique_ptr<host::standin::MissionRunner> runner_;
};

// One changed number: where it sits in the saved mission, what the mission
// then does, and the line that says the number was held.
struct SavedCase {
  const char* cls;
  const char* part;  // "" the mission itself, or the field holding the record
  const char* field;
  double value;
  const char* op;    // called on that record after the reload; "" none
  const char* line;  // logged
  int after;         // the field afterwards; -1 when it is only read
  int bonus = 0;     // a bonus objective the mission is given
};

const SavedCase kCases[] = {
    {"Mission_Survive", "", "TurnLimit", 1e9, "", "TurnLimit: 1000000000 taken as 64", kBattleTurns},
    {"Mission_Survive", "", "TurnLimit", kIntMin, "IsFinalTurn", "TurnLimit: -2147483648 taken as 1", 1},
    {"Mission_Survive", "", "TurnLimit", 1e300, "", "taken as 64", kBattleTurns},
    {"Mission_Survive", "Spawner", "num_spawns", kIntMax, "NextPawn", "num_spawns: 2147483647 taken as 4096",
     kBattleCount},
    {"Mission_Survive", "Spawner", "upgrade_streak", kIntMax, "NextPawn", "upgrade_streak: 2147483647 taken as 4096",
     -1},
    {"Mission_Survive", "Spawner", "used_bosses", kIntMax, "NextPawn", "used_bosses: 2147483647 taken as 4096", -1},
    {"Mission_Survive", "Spawner", "num_upgrades", kIntMin, "NextPawn", "num_upgrades: -2147483648 taken as 0", -1},
    {"Mission_Survive", "Spawner", "num_bosses", kIntMin, "NextPawn", "num_bosses: -2147483648 taken as 0", -1},
    {"Mission_Survive", "", "BlockedSpawns", kIntMax, "BaseUpdate", "BlockedSpawns: 2147483647 taken as 4096",
     kBattleCount, 5},
    {"Mission_Survive", "", "KilledVek", kIntMax, "BaseUpdate", "KilledVek: 2147483647 taken as 4096", kBattleCount,
     6},
    {"Mission_AcidTank", "", "AcidKills", kIntMax, "UpdateMission", "AcidKills: 2147483647 taken as 4096",
     kBattleCount},
    {"Mission_Repair", "", "RepairPickups", kIntMax, "UpdateMission", "RepairPickups: 2147483647 taken as 4096",
     kBattleCount},
    {"Mission_Tides", "LiveEnvironment", "Index", kIntMax, "Plan", "Index: 2147483647 taken as 4096", kBattleCount},
    {"Mission_Cataclysm", "LiveEnvironment", "Index", kIntMax, "Plan", "Index: 2147483647 taken as 4096",
     kBattleCount},
    {"Mission_Cataclysm", "LiveEnvironment", "Index", kIntMin, "MarkBoard", "Index: -2147483648 taken as 0", -1},
    // A count below 0 from the mission's own numbers is silent; a saved one
    // out of range is not.
    {"Mission_Survive", "", "SpawnStart", kIntMin, "GetStartingPawns", "SpawnStart: -2147483648 taken as -64", -1},
    {"Mission_Survive", "", "SpawnStart", 1e9, "GetStartingPawns", "SpawnStart: 1000000000 taken as 64", -1},
    {"Mission_Survive", "", "SpawnStartMod", kIntMin, "GetStartingPawns", "SpawnStartMod: -2147483648 taken as -64",
     -1},
};

TEST_F(SavedNumbers, EachIsHeldToWhatABattleHolds) {
  for (const SavedCase& c : kCases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.part + "." + c.field);
    start(c.cls);
    Table* record = nullptr;
    save_and_load([&](Table& saved) {
      record = *c.part ? saved.get(c.part).table() : &saved;
      ASSERT_NE(record, nullptr);
      record->set(c.field, Value(c.value));
      if (c.bonus) saved.set("BonusObjs", Value(core::make<Table>(std::initializer_list<Value>{Value(c.bonus)})));
    });
    ASSERT_NE(record, nullptr);
    // The reload keeps the record (it gains its class), so `record` is live.
    if (*c.op) {
      battle_->game().count_event(host::EVENT_SPAWNBLOCKED);
      battle_->game().count_event(host::EVENT_ENEMY_KILLED);
      battle_->game().count_event(host::EVENT_ACID_DESTROYED);
      battle_->game().count_event(host::EVENT_REPAIR_PICKUP);
      w_->method(Value(record), c.op, {});
    }
    EXPECT_TRUE(logged(c.line));
    if (c.after >= 0) {
      EXPECT_EQ(record->get(c.field), Value(c.after));
    }
    // The host reads the held turn limit, and the battle goes on.
    EXPECT_GE(runner_->turn_limit(), 1);
    EXPECT_LE(runner_->turn_limit(), kBattleTurns);
    play_on(3);
  }
}

// A board full of Vek (a saved enemy cap of 1e9) loses the bomb every turn,
// and each loss adds two turns: the limit stops growing where a battle ends.
TEST_F(SavedNumbers, TheFinalCaveThatLosesItsBombEveryTurnEnds) {
  start("Mission_Final_Cave");
  save_and_load([](Table& saved) { saved.set("MaxEnemy", Value(1e9)); });
  EXPECT_EQ(w_->method(mission(), "GetMaxEnemy", {}), Value(kBoardUnits));
  // The bomb is lost below by hand; the cap goes back so that the long
  // battle stays quick to play.
  mission().table()->set("MaxEnemy", Value(7));
  int lost = 0;
  int turns = play_on(kBattleTurns + 8, [&] {
    host::Board& b = battle_->board();
    for (int id : b.GetPawns(host::TEAM_PLAYER))
      if (host::Unit* u = b.GetPawn(id); u && u->GetType() == "BigBomb" && u->GetHealth() > 0) {
        u->Kill(false);
        ++lost;
      }
    runner_->update();
  });
  EXPECT_GT(lost, kBattleTurns / 2);
  EXPECT_EQ(runner_->turn_limit(), kBattleTurns);
  EXPECT_EQ(turns, kBattleTurns);
  EXPECT_TRUE(logged("TurnLimit: 66 taken as 64"));
  runner_->finish();
}


// A count past what the board holds makes no more than the board has tiles:
// the rest have nowhere to emerge.
TEST_F(SavedNumbers, SpawnPawnsMakesNoMoreThanTheBoardHolds) {
  start("Mission_Tides");
  host::Board& b = battle_->board();
  int before = b.GetPawnCount(host::TEAM_ENEMY);
  w_->clear_log();
  w_->method(mission(), "SpawnPawns", {Value(kIntMax)});
  EXPECT_TRUE(logged("SpawnPawns: 2147483647 taken as 64"));
  int emerged = b.SpawnQueued(*w_);
  EXPECT_GT(emerged, 0);
  EXPECT_EQ(b.GetPawnCount(host::TEAM_ENEMY), before + emerged);
  EXPECT_LE(b.GetPawnCount(host::TEAM_ENEMY), kBoardUnits);
  EXPECT_TRUE(logged("no tile left"));
  // The battle goes on with the full board.
  EXPECT_LE(play_on(kBattleTurns), kBattleTurns);
  runner_->finish();
}

// A tile from a script at the ends of the int range: the reach sums do not
// overflow and the farthest way is chosen.
TEST_F(SavedNumbers, LaserDirectionAtTheEndsOfTheIntRange) {
  start("Mission_Laser");
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  struct Case {
    host::Point p;
    int dir;
  };
  for (Case c : {Case{{lo, lo}, host::DIR_RIGHT}, Case{{hi, hi}, host::DIR_UP}, Case{{lo, hi}, host::DIR_RIGHT},
                 Case{{hi, lo}, host::DIR_DOWN}, Case{{1, 6}, host::DIR_UP}}) {
    SCOPED_TRACE(c.p.GetString());
    EXPECT_EQ(w_->method(w_->global("Mission_Laser"), "GetLaserDirection", {Value(c.p)}), Value(c.dir));
  }
}

}  // namespace
}  // namespace rules::testing
