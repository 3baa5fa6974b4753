/*
 * Parses the mission command's words, starts the rules with the resulting settings, and checks the
 * named classes, squad and weapons against the loaded world before a battle is made. It then
 * begins the battle, sets up the mission and hands both to play_phases. Output goes through one
 * Printer, which places the world's new log lines ahead of each line it is given. Bad words give
 * exit code 2, and a class or mission that cannot be played gives 1.
 */
#include "tools/mission_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>

#include "host/standin/runner/mission_runner.h"
#include "host/standin/runner/phases.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"
#include "tools/number_arg.h"
#include "tools/record_kind.h"

const char* const kMissionCommandHelp =
    "  mission [--island I] [--index K] [--name CLASS] [--difficulty D]\n"
    "          [--sector K] [--new-enemies on|off] [--new-missions on|off]\n"
    "          [--new-equipment on|off] [--player default|none]\n"
    "          [--weapons A,B,C] [--squad N]\n"
    "                start a campaign and play one mission headless to its\n"
    "                end, with a turn-by-turn log: mission K (1-8,\n"
    "                default 1) of island I (1-4, default 1); with --name, a\n"
    "                new mission of that class (on island I's corporation);\n"
    "                --island 5 plays the final battle, both phases.\n"
    "                D is easy, normal (default), hard or unfair; K the sector\n"
    "                (default 1). The player moves and fires the mechs unless\n"
    "                --player none; --weapons arms mechs 0, 1, 2 with those\n"
    "                weapon records (an empty slot, as in A,,C, keeps that\n"
    "                mech's own); --squad takes starting squad N's mechs\n";

namespace {

// The defaults are what a bare `mission` plays. A squad of -1 means none was asked for, and an
// empty name means the mission is chosen by index.
struct MissionArgs {
  int island = 1, index = 1, sector = 1, squad = -1;
  std::string name;
  bool player = true;
  host::standin::Settings settings;
  std::vector<std::string> weapons;
};

// The options that take a whole number, with the numbers they take.
struct NumberOption {
  const char* name;
  int lo, hi;
  // A pointer to member lets parse store any of these numbers with one statement instead of a
  // branch for each option.
  int MissionArgs::*field;
};
constexpr NumberOption kNumberOptions[] = {
    {"--island", 1, 5, &MissionArgs::island},
    {"--index", 1, 8, &MissionArgs::index},
    {"--sector", 1, 4, &MissionArgs::sector},
    {"--squad", 0, std::numeric_limits<int>::max(), &MissionArgs::squad},
};

// The comma expressions assign and then return true. Any other word returns false and leaves `out`
// alone.
bool parse_switch(const std::string& text, bool& out) {
  if (text == "on") return out = true, true;
  if (text == "off") return out = false, true;
  return false;
}

// The pieces between commas, empty ones kept: an empty slot of --weapons
// leaves that mech its own weapon.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  // The bound is <= so that a trailing comma still yields its empty last piece. "A,,C" runs with i
  // = 0, 2, 3 and gives "A", "" and "C"; then i = 5 passes the size of 4 and the loop ends. An
  // empty text gives one empty piece.
  while (i <= text.size()) {
    size_t j = text.find(',', i);
    if (j == std::string::npos) j = text.size();
    out.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// Fills `a`; gives an error text, empty when the words are good.
std::string parse(const std::vector<std::string>& args, MissionArgs& a) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    // An option listed here also needs its branch in the chain below. Without one its value would
    // be accepted and dropped, because `ok` starts as true.
    static constexpr const char* kOther[] = {"--name", "--new-enemies", "--new-missions", "--new-equipment",
                                             "--weapons", "--player", "--difficulty"};
    const NumberOption* number = nullptr;
    for (const NumberOption& o : kNumberOptions)
      if (k == o.name) number = &o;
    if (!number && std::find(std::begin(kOther), std::end(kOther), k) == std::end(kOther))
      return "unknown option " + k;
    // The next word is taken as the value whatever it looks like, even when it begins with dashes.
    if (i + 1 >= args.size()) return k + " needs a value";
    const std::string& v = args[++i];
    bool ok = true;
    if (number) {
      auto n = tools::number_arg<int>(v, number->lo, number->hi);
      if (!n) return k + " takes a whole number " + tools::range_text(number->lo, number->hi) + ", got '" + v + "'";
      a.*number->field = *n;
    } else if (k == "--name") a.name = v;
    else if (k == "--new-enemies") ok = parse_switch(v, a.settings.new_enemies);
    else if (k == "--new-missions") ok = parse_switch(v, a.settings.new_missions);
    else if (k == "--new-equipment") ok = parse_switch(v, a.settings.new_equipment);
    else if (k == "--weapons") a.weapons = split(v);
    else if (k == "--player") {
      ok = v == "default" || v == "none";
      a.player = v == "default";
    } else if (k == "--difficulty") {
      static const char* const kLevels[] = {"easy", "normal", "hard", "unfair"};
      // Stays false unless one of the level names matches; the position of the name in the list is
      // the difficulty.
      ok = false;
      for (int d = 0; d < 4; ++d)
        if (v == kLevels[d]) a.settings.difficulty = d, ok = true;
    }
    if (!ok) return "bad value for " + k + ": " + v;
  }
  // Empty slots count too, so "A,B,C," has four pieces and is refused.
  if (a.weapons.size() > 3) return "--weapons takes at most three weapons, one per mech";
  return {};
}

// Prints the world's new log lines, then the runner's line.
class Printer {
 public:
  explicit Printer(core::World& w) : w_(w) {}
  // Prints from where the last flush stopped. The world's log must not be cleared while a Printer
  // is in use, or `seen_` would point past the new lines and they would be skipped.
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
  // Number of log lines already printed.
  size_t seen_ = 0;
};

// A mission class is a record that the lifecycle wrappers reach.
bool is_mission_class(core::World& w, const std::string& name) {
  core::Value rec = w.global(name);
  return rec.is_table() && w.has_method(rec, core::Str::intern("BaseStart"));
}

// Prints nothing when GAME or its Missions table is absent, and passes over entries that are not
// tables.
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
    // Bonus objectives are joined with commas; a mission without the table shows empty braces.
    if (const core::Table* b = t->get("BonusObjs").table())
      for (const core::Value& v : b->list()) bonus += (bonus.empty() ? "" : ",") + v.to_string();
    print("  " + k.to_string() + ": " + t->get("ID").to_string() + "  bonus {" + bonus + "}  asset \"" +
          t->get("AssetId").to_string() + "\"  diffmod " + t->get("DiffMod").to_string() + "  hazard " +
          t->get("Environment").to_string());
  });
}

}  // namespace

int run_mission_command(uint64_t seed, const std::vector<std::string>& args) {
  using host::standin::game_method;
  MissionArgs a;
  std::string error = parse(args, a);
  if (!error.empty()) {
    std::fprintf(stderr, "mission: %s\n", error.c_str());
    return 2;
  }
  // Island 5 stands for the final battle, which has its own classes, so a class name beside it is
  // refused.
  const bool final_island = a.island == 5;
  if (final_island && !a.name.empty()) {
    std::fprintf(stderr, "mission: --island 5 plays the final battle; leave out --name\n");
    return 2;
  }

  auto started = host::standin::start_rules(seed, false, &a.settings);
  core::World& w = *started.world;
  // Has to happen before the Printer is made, since it counts log lines from zero.
  w.clear_log();
  Printer print(w);

  // Checked before anything is played, so a missing class is one line.
  for (const char* cls : {"Mission_Final", "Mission_Final_Cave"})
    if (final_island && !is_mission_class(w, cls)) {
      std::fprintf(stderr, "mission: the final battle's class %s is not built yet\n", cls);
      return 1;
    }
  if (!a.name.empty() && !is_mission_class(w, a.name)) {
    std::fprintf(stderr, "mission: %s is not a mission class of this build\n", a.name.c_str());
    return 1;
  }
  std::vector<std::string> squad;
  if (a.squad >= 0) {
    core::Value list = w.call(w.global(std::string_view("getStartingSquad")), {core::Value(a.squad)});
    if (const core::Table* t = list.table())
      for (int i : {3, 6, 9})
        if (t->get(i).is_text()) squad.emplace_back(t->get(i).text());
    // The squad's names are read from entries 3, 6 and 9, and entries that are not text are left
    // out. Fewer than three names means the number asked for has no usable squad.
    if (squad.size() != 3) {
      std::fprintf(stderr, "mission: there is no starting squad %d\n", a.squad);
      return 2;
    }
  }
  for (const std::string& weapon : a.weapons)
    if (!weapon.empty() && !tools::is_weapon_record(w, weapon)) {
      std::fprintf(stderr, "mission: %s is not a weapon record\n", weapon.c_str());
      return 2;
    }

  // Held by pointer because play_phases takes the pointer itself, not the Battle.
  auto battle = std::make_unique<host::standin::Battle>(w);
  battle->begin();
  // The island's missions are made in the sector they are played in: the
  // spawn list and the cores target of the reward balancing depend on it.
  battle->game().sector = a.sector;
  // Indexed by the difficulty, so the order must match the list in parse.
  static const char* const kLevels[] = {"easy", "normal", "hard", "unfair"};
  // With the defaults and seed 1 this reads "seed 1, island 1, mission 1, normal, sector 1". A
  // class name replaces the mission number, and the final battle shows neither.
  print("seed " + std::to_string(seed) + ", island " + std::to_string(a.island) +
        (a.name.empty() ? final_island ? "" : ", mission " + std::to_string(a.index) : ", mission class " + a.name) +
        ", " + kLevels[a.settings.difficulty] + ", sector " + std::to_string(a.sector));

  // The name given back is the key by which GetMission finds the mission below, and play_phases is
  // given the same one.
  std::string name = host::standin::set_up_mission(w, a.island, a.index, a.name);
  std::string corp = host::standin::island_corporation(a.island);
  if (!final_island) list_missions(w, print);
  core::Value mission = game_method(w, "GetMission", {core::Value(name)});
  if (!mission.is_table()) {
    print("no mission to play");
    print.flush();
    return 1;
  }

  host::standin::PhaseSetup setup;
  setup.options.player = a.player;
  setup.options.sector_tag = host::standin::island_sector_tag(a.island);
  // Only filled slots get an entry, so "A,,C" sets 0 and 2 and leaves mech 1 out of the map.
  for (size_t i = 0; i < a.weapons.size(); ++i)
    if (!a.weapons[i].empty()) setup.options.weapons[static_cast<int>(i)] = {a.weapons[i]};
  setup.squad = squad;
  setup.corporation = corp;
  setup.sector = a.sector;
  // Passed by reference so that the callback and this function share one count of printed lines. A
  // copy would count for itself, and the last flush would print old log lines again.
  host::standin::play_phases(w, battle, name, setup, std::ref(print));
  print.flush();
  // Reached whether the battle was won or lost; the outcome shows in the log, not in the exit
  // code.
  return 0;
}
