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

// A tip on screen. A dismissable one (AddTip, AddTutorial, a temporary
// interface tip) is read and dismissed by the headless player at the end of
// the phase it was shown in; a permanent one stays until ClearTips.
struct Tip {
  std::string kind;  // "tutorial", "tip", "perma", "interface", "vertical"
  std::string id;
  Point tile = kNoTile;
  bool permanent = false;
  int turn = 0;       // the phase it was shown in
  int team_turn = 0;
};

// An objective line as the player reads it, on one line: its text with each
// parameter that is a text id resolved (a count stays as it is), and the
// text's line breaks, with the blanks around them, as one blank.
std::string objective_line_text(core::World& w, const ObjectiveLine& line);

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
  std::vector<Tip> tips;              // on screen, in the order shown
  std::vector<std::string> log;       // tips, tutorials and voice popups shown, in order
  bool turn_blocked = false;          // BlockNextTurn in the current update
  std::vector<std::string> popups;    // voice popup texts of the current update
  std::string saved_corp;             // bark name of the corporation saved, empty when none

  void count_event(int event, int n = 1) { events[event] += n; }
  // A new update: objective lines and event counts start afresh.
  void begin_update() {
    objectives.clear();
    events.clear();
    turn_blocked = false;
    popups.clear();
  }
  // Tips of an earlier phase that the player has dismissed go.
  void dismiss_tips();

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

  void AddTutorial(const std::string& id, Point tile) override { show("tutorial", id, tile, false); }
  void AddTip(const std::string& id, Point tile) override { show("tip", id, tile, false); }
  void AddPermaTip(const std::string& id, Point tile) override { show("perma", id, tile, true); }
  void AddInterfaceTip(const std::string& id, Point tile, bool permanent) override {
    show("interface", id, tile, permanent);
  }
  void AddVerticalInterfaceTip(const std::string& id, Point tile, bool permanent) override {
    show("vertical", id, tile, permanent);
  }
  void ClearTips() override { tips.clear(); }
  bool IsTip() const override;
  void BlockNextTurn() override { turn_blocked = true; }
  void ModifyPowerGrid(int amount) override;
  host::Unit* GetPawn(core::World& w, int id) const override;
  host::Unit* GetRandomVoice(core::World& w) override;
  int GetAnotherVoice(core::World& w, int main, int target) override;
  bool IsVoicePopup() const override { return !popups.empty(); }
  void AddVoicePopup(core::World& w, const core::Value& popup) override;
  std::string GetSavedCorp() const override { return saved_corp; }

 private:
  void show(const char* kind, const std::string& id, Point tile, bool permanent);
};

}  // namespace host::standin
