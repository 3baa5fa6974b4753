// The stand-in host's game state: plain fields that the command line, the
// mission runner and tests set, plus the objective list and the event
// counters of the current update.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/constants.h"
#include "host/game.h"

namespace host::standin {

class Game : public host::Game {
 public:
  Game() : power(core::make<Power>(7, 7)) {}

  int sector = 1;
  int turn = 0;
  int team_turn = TEAM_PLAYER;
  std::string squad;
  Corp corp;
  core::Ref<Power> power;
  std::vector<ObjectiveLine> objectives;
  std::map<int, int> events;  // event kind -> count since the previous update
  std::vector<std::string> sounds;  // TriggerSound, in order
  std::vector<std::string> mech_classes{"Prime", "Brute", "Ranged"};  // the squad's mechs
  std::vector<int> unlocked_islands;  // 0-based indices the player has unlocked

  void count_event(int event, int n = 1) { events[event] += n; }
  // A new update: objective lines and event counts start afresh.
  void begin_update() {
    objectives.clear();
    events.clear();
  }

  int GetSector() const override { return sector; }
  int GetTurnCount() const override { return turn; }
  int GetTeamTurn() const override { return team_turn; }
  Power* GetPower() override { return power.get(); }
  std::string GetSquad() const override { return squad; }
  Corp GetCorp() const override { return corp; }
  void AddObjective(const ObjectiveLine& line) override { objectives.push_back(line); }
  void TriggerSound(const std::string& path) override { sounds.push_back(path); }
  bool IsMechClass(const std::string& mech_class) const override {
    return std::find(mech_classes.begin(), mech_classes.end(), mech_class) != mech_classes.end();
  }
  bool IsIslandUnlocked(int index) const override {
    return std::find(unlocked_islands.begin(), unlocked_islands.end(), index) != unlocked_islands.end();
  }
  int GetEventCount(int event) const override {
    auto it = events.find(event);
    return it == events.end() ? 0 : it->second;
  }
};

}  // namespace host::standin
