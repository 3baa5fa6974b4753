#include "tools/mission_command.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/standin/mission_runner.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

const char* const kMissionCommandHelp =
    "  mission [--island I] [--index K]\n"
    "                start a campaign, generate island I's missions (1-4,\n"
    "                default 1) and play mission K (1-8, default 1) headless for\n"
    "                its whole turn limit, with a turn-by-turn log\n";

namespace {

const char* const kCorporations[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};
constexpr int kMaxPhases = 4;

bool parse_int(const std::vector<std::string>& args, size_t& i, int& out) {
  if (i + 1 >= args.size()) return false;
  char* end = nullptr;
  long v = std::strtol(args[++i].c_str(), &end, 10);
  if (!end || *end) return false;
  out = static_cast<int>(v);
  return true;
}

// Prints the world's new log lines, then the runner's line.
class Printer {
 public:
  explicit Printer(core::World& w) : w_(w) {}
  void flush() {
    const auto& lines = w_.log_lines();
    for (; seen_ < lines.size(); ++seen_) std::printf("    log: %s\n", lines[seen_].c_str());
  }
  void operator()(const std::string& line) {
    flush();
    std::printf("%s\n", line.c_str());
  }

 private:
  core::World& w_;
  size_t seen_ = 0;
};

core::Value game_method(core::World& w, const char* name, std::initializer_list<core::Value> args) {
  core::Value game = w.global(std::string_view("GAME"));
  if (!w.has_method(game, core::Str::intern(name))) {
    w.log(std::string("GAME:") + name + " does not exist");
    return {};
  }
  return w.method(game, core::Str::intern(name), args);
}

void list_missions(core::World& w, Printer& print) {
  core::Value game = w.global(std::string_view("GAME"));
  const core::Table* g = game.table();
  const core::Table* missions = g ? g->get("Missions").table() : nullptr;
  if (!missions) return;
  print("island missions:");
  missions->each([&](const core::Value& k, const core::Value& m) {
    const core::Table* t = m.table();
    if (!t) return;
    std::string bonus;
    if (const core::Table* b = t->get("BonusObjs").table())
      for (const core::Value& v : b->list()) bonus += (bonus.empty() ? "" : ",") + v.to_string();
    print("  " + k.to_string() + ": " + t->get("ID").to_string() + "  bonus {" + bonus + "}  asset \"" +
          t->get("AssetId").to_string() + "\"  diffmod " + t->get("DiffMod").to_string() + "  hazard " +
          t->get("Environment").to_string());
  });
}

}  // namespace

int run_mission_command(uint64_t seed, const std::vector<std::string>& args) {
  int island = 1, index = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    bool ok = true;
    if (args[i] == "--island")
      ok = parse_int(args, i, island);
    else if (args[i] == "--index")
      ok = parse_int(args, i, index);
    else
      ok = false;
    if (!ok) {
      std::fprintf(stderr, "mission: bad argument %s\n", args[i].c_str());
      return 2;
    }
  }
  if (island < 1 || island > 4 || index < 1 || index > 8) {
    std::fprintf(stderr, "mission: --island takes 1 to 4 and --index 1 to 8\n");
    return 2;
  }

  auto started = host::standin::start_rules(seed);
  core::World& w = *started.world;
  w.clear_log();
  Printer print(w);
  auto battle = std::make_unique<host::standin::Battle>(w);
  battle->begin();
  print("seed " + std::to_string(seed) + ", island " + std::to_string(island) + ", mission " + std::to_string(index));

  core::Value start = w.global(std::string_view("startNewGame"));
  if (start.is_function())
    w.call(start, {});
  else
    w.log("startNewGame does not exist");
  const char* corp = kCorporations[island - 1];
  core::Value incidents = w.global(std::string_view("createIncidents"));
  if (incidents.is_function())
    w.call(incidents, {core::Value(corp), core::Value(island - 1)});
  else
    w.log("createIncidents does not exist");
  list_missions(w, print);

  std::string name = "Mission" + std::to_string(index);
  core::Value mission = game_method(w, "GetMission", {core::Value(name)});
  if (!mission.is_table()) {
    w.log(name + " is not on the island; playing a Mission_Survive");
    core::Value create = w.global(std::string_view("CreateMission"));
    mission = create.is_function() ? w.call(create, {core::Value("Mission_Survive")}) : core::Value();
    name.clear();
  }
  if (!mission.is_table()) {
    print("no mission to play");
    return 1;
  }

  for (int phase = 1; phase <= kMaxPhases; ++phase) {
    host::standin::Game& g = battle->game();
    if (const core::Table* c = w.global_table(corp)) {
      g.corp.ceo_personality = c->get("CEO_Personality").to_string();
      g.corp.bark_name = c->get("Bark_Name").to_string();
    }
    host::standin::lay_out_battle(w, *battle);
    host::standin::MissionRunner runner(w, *battle, mission, name, std::ref(print));
    host::standin::MissionResult r = runner.play();
    if (!r.next_phase || name.empty() || r.grid_down) break;
    game_method(w, "CreateNextPhase", {core::Value(name)});
    mission = game_method(w, "GetMission", {core::Value(name)});
    if (!mission.is_table()) break;
    // The next phase is a new battle.
    battle->end();
    battle = std::make_unique<host::standin::Battle>(w);
    battle->begin();
    print("next phase");
  }
  print.flush();
  return 0;
}
