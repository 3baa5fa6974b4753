// Objective lines as the stand-in shows them: a parameter that is a text id
// is resolved, a count stays a count, and a played battle shows no id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/standin/game.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace rules::testing {
namespace {

using core::Value;

host::ObjectiveLine line(const char* id, const char* p1, const char* p2) {
  host::ObjectiveLine l;
  l.id = id;
  l.param1 = p1;
  l.param2 = p2;
  l.has_params = true;
  return l;
}

TEST(ObjectiveText, ParametersThatAreTextIdsAreResolvedAndCountsStay) {
  auto started = host::standin::start_rules(1);
  core::World& w = *started.world;
  struct Case {
    host::ObjectiveLine line;
    const char* shown;
  };
  const Case cases[] = {
      {line("Mission_Critical_InGame", "Mission_Solar_Objective_InGame", "2"),
       "Protect the Solar Farms (2 of 2 undamaged)"},
      {line("Mission_Critical_InGame", "Mission_Power_Objective_InGame", "1"),
       "Protect the Power Plants (1 of 2 undamaged)"},
      {line("Mission_Critical_InGame", "Mission_Factory_Objective_InGame", "0"),
       "Protect the Robot Factories (0 of 2 undamaged)"},
      {line("Bonus_Asset", "Str_Power_Name", ""), "Protect the Power Generator"},
      {line("Mission_Critical_Damaged", "Mission_Solar_Objective", ""), "Protect the Solar Farms (1 building damaged)"},
      // A count is never looked up, a negative one neither.
      {line("Bonus_Grid", "-1", ""), "Less than 3 Grid Damage (Current Damage: -1)"},
      // An id that resolves to nothing is shown as it came.
      {line("Mission_Critical_InGame", "No_Such_Text_Id", "2"), "No_Such_Text_Id (2 of 2 undamaged)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::standin::objective_line_text(w, c.line), c.shown) << c.line.id << " " << c.line.param1;
}

// Every objective line written over a whole battle of each critical-building
// mission shows English only: a text id holds an underscore, no text does.
TEST(ObjectiveText, APlayedCriticalBattleShowsNoTextId) {
  for (const char* cls : {"Mission_Solar", "Mission_Power", "Mission_Factory", "Mission_Critical"}) {
    auto started = host::standin::start_rules(1);
    core::World& w = *started.world;
    host::standin::Battle battle(w);
    battle.begin();
    w.call(w.global("startNewGame"), {});
    Value mission = w.call(w.global("CreateMission"), {Value(cls)});
    ASSERT_TRUE(mission.is_table()) << cls;
    std::vector<std::string> out;
    host::standin::MissionRunner runner(w, battle, mission, "", [&](const std::string& l) { out.push_back(l); });
    runner.play();
    int lines = 0;
    for (const std::string& l : out) {
      if (l.find("objectives:") == std::string::npos) continue;
      ++lines;
      // The shown texts stand between quotes, after the ids.
      for (size_t open = l.find('"'); open != std::string::npos; open = l.find('"', open + 1)) {
        size_t close = l.find('"', open + 1);
        ASSERT_NE(close, std::string::npos) << l;
        std::string shown = l.substr(open + 1, close - open - 1);
        EXPECT_EQ(shown.find('_'), std::string::npos) << cls << ": " << shown;
        EXPECT_FALSE(shown.empty()) << cls << ": " << l;
        open = close;
      }
    }
    EXPECT_GT(lines, 0) << cls;
    battle.end();
  }
}

}  // namespace
}  // namespace rules::testing
