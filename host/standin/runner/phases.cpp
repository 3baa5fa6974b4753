/*
 * Prepares a game so that a chosen mission can be found by name, then plays that mission phase by
 * phase. `set_up_mission` starts a new game through the scripts' global functions and returns the
 * name under which the mission is to be found. `play_phases` looks that name up through GAME at
 * each phase, runs a `MissionRunner` on it and carries the mechs' health into the next. The setup
 * must come first, since both steps share the script world's GAME table. A missing script function
 * is logged, not fatal.
 */
#include "host/standin/runner/phases.h"

namespace host::standin {

namespace {

const char* const kCorporations[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};
const char* const kSectorTags[] = {"grass", "sand", "snow", "acid", "volcano"};

void call_or_log(core::World& w, const char* name, std::initializer_list<core::Value> args) {
  core::Value f = w.global(std::string_view(name));
  if (f.is_function())
    w.call(f, args);
  else
    w.log(std::string(name) + " does not exist");
}

}  // namespace

// Islands count from 1, so 2 gives "Corp_Desert"; island 5 has a sector tag but no corporation,
// and gives an empty string here.
std::string island_corporation(int island) {
  return island >= 1 && island <= 4 ? kCorporations[island - 1] : "";
}

std::string island_sector_tag(int island) { return island >= 1 && island <= 5 ? kSectorTags[island - 1] : ""; }

// Island 5 returns early, so `index` and `cls` have no effect there.
std::string set_up_mission(core::World& w, int island, int index, const std::string& cls) {
  call_or_log(w, "startNewGame", {});
  if (island == 5) {
    call_or_log(w, "createFinalMission", {});
    return "Mission0";
  }
  // The script gets the island counted from 0: island 3 is passed as "Corp_Snow" and 2.
  call_or_log(w, "createIncidents", {core::Value(island_corporation(island)), core::Value(island - 1)});
  if (!cls.empty()) {
    // The new mission takes slot K of the island, where the host finds it.
    core::Value make = w.global(std::string_view("CreateMission"));
    core::Value made = make.is_function() ? w.call(make, {core::Value(cls)}) : core::Value();
    core::Table* game = w.global_table("GAME");
    core::Table* missions = game ? game->get("Missions").table() : nullptr;
    if (made.is_table() && missions) missions->set(core::Value(index), made);
  }
  return "Mission" + std::to_string(index);
}

// A missing method yields an empty value, which `play_phases` catches with its `is_table` test.
core::Value game_method(core::World& w, const char* name, std::initializer_list<core::Value> args) {
  core::Value game = w.global(std::string_view("GAME"));
  if (!w.has_method(game, core::Str::intern(name))) {
    w.log(std::string("GAME:") + name + " does not exist");
    return {};
  }
  return w.method(game, core::Str::intern(name), args);
}

// `battle` is the caller's pointer and is replaced for each later phase, so references taken from
// the old battle do not outlive it.
std::vector<MissionResult> play_phases(core::World& w, std::unique_ptr<Battle>& battle, const std::string& name,
                                       const PhaseSetup& setup, const MissionRunner::Out& out) {
  std::vector<MissionResult> results;
  std::vector<int> health = setup.options.squad_health;
  for (int phase = 1; phase <= setup.max_phases; ++phase) {
    core::Value mission = game_method(w, "GetMission", {core::Value(name)});
    if (!mission.is_table()) {
      out("no mission " + name + " to play");
      break;
    }
    if (phase > 1) {
      // The old battle ends explicitly first, because its object still exists while the new one is
      // constructed.
      battle->end();
      battle = std::make_unique<Battle>(w);
      battle->begin();
      out("next phase");
    }
    Game& g = battle->game();
    g.sector = setup.sector;
    if (const core::Table* c = setup.corporation.empty() ? nullptr : w.global_table(setup.corporation)) {
      g.corp.ceo_personality = c->get("CEO_Personality").to_string();
      g.corp.bark_name = c->get("Bark_Name").to_string();
    }
    MissionRunner runner(w, *battle, mission, name, out);
    runner.options = setup.options;
    // Overrides the copied options: from phase 2 on, this is the health the previous phase ended
    // with.
    runner.options.squad_health = health;
    if (!setup.squad.empty()) runner.squad = setup.squad;
    results.push_back(runner.play());
    const MissionResult& r = results.back();
    if (!r.next_phase || r.grid_down) break;
    // With `max_phases` 2, a second phase that asks for a third stops here, before
    // `CreateNextPhase` runs.
    if (phase == setup.max_phases) {
      out("no more than " + std::to_string(setup.max_phases) + " phases are played");
      break;
    }
    game_method(w, "CreateNextPhase", {core::Value(name)});
    health = r.squad_health;
  }
  // A battle whose next phase is not played still ends in one result line.
  if (!results.empty() && results.back().next_phase) out("result: " + results.back().result);
  return results;
}

}  // namespace host::standin
