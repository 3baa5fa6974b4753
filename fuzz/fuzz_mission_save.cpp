// Feeds arbitrary bytes as the saved record of a mission in the middle of
// its battle: a new mission of the saved class (when the record names one)
// is played to its first player turn, the game is saved, the fuzzed record
// takes the mission's place in the save, the save is loaded, and the battle
// plays on for a few turns and ends. Whatever the record holds, nothing may
// crash, overflow or hold a turn limit past what a battle can hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/world.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/script_reader.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"
#include "scripts/battle_bounds.h"

namespace {

using core::Table;
using core::Value;
using core::World;

// Turns played after the reload, at most.
constexpr int kTurnsOn = 3;

bool is_mission_class(World& w, const Value& name) {
  const Table* base = w.global_table(std::string_view("Mission"));
  const Table* t = name.is_text() ? w.global_table(name.text()) : nullptr;
  for (; t; t = t->base())
    if (t == base) return true;
  return false;
}

Table* missions(World& w) {
  Table* game = w.global_table(std::string_view("GAME"));
  return game ? game->get("Missions").table() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = "GAME = " + std::string(reinterpret_cast<const char*>(data), size);
  {
    // Most inputs do not read: a world without modules tells so quickly.
    auto bare = host::standin::make_world(1);
    bare->set_echo(false);
    auto read = host::standin::read_save_text(*bare, text);
    if (!read || !read->table()) return 0;
  }
  auto started = host::standin::start_rules(1);
  World& w = *started.world;
  auto saved = host::standin::read_save_text(w, text);
  if (!saved || !saved->table()) std::abort();  // what read once reads again

  host::standin::Battle battle(w);
  battle.begin();
  w.call(w.global(std::string_view("startNewGame")), {});
  w.call(w.global(std::string_view("createIncidents")), {Value("Corp_Grass"), Value(0)});
  Value id = saved->table()->get("ID");
  if (is_mission_class(w, id))
    missions(w)->set(1, w.call(w.global(std::string_view("CreateMission")), {id}));
  const char* name = "Mission1";
  Value mission = w.method(w.global(std::string_view("GAME")), "GetMission", {Value(name)});
  if (!mission.is_table()) std::abort();
  host::standin::MissionRunner runner(w, battle, mission, name, [](const std::string&) {});
  // The mechs stand: the saved record is what is under test, and the player's
  // look-ahead would spend most of each run.
  runner.options.player = false;
  runner.start();
  runner.enemy_phase(0);
  runner.player_phase(1);

  std::string game = w.call(w.global(std::string_view("SaveGame")), {}).to_string();
  if (!host::standin::load_save_text(w, game)) std::abort();
  missions(w)->set(1, *saved);
  w.call(w.global(std::string_view("LoadGame")), {});

  if (runner.turn_limit() > rules::kBattleTurns) std::abort();
  runner.enemy_phase(1);
  for (int t = 2; t <= std::min(runner.turn_limit(), 1 + kTurnsOn); ++t) {
    runner.player_phase(t);
    runner.enemy_phase(t);
  }
  runner.finish();
  return 0;
}
