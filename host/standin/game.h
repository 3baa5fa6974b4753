// The stand-in host's game state: plain fields that the command line, the
// mission runner and tests set, plus the objective list and the event
// counters of the current update.
#pragma once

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
  int GetEventCount(int event) const override {
    auto it = events.find(event);
    return it == events.end() ? 0 : it->second;
  }
};

}  // namespace host::standin
