// The campaign commands of the stand-in host's command line.
#include "tools/campaign_commands.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/bounded_file.h"
#include "core/save_text.h"
#include "core/world.h"
#include "host/constants.h"
#include "host/objective.h"
#include "host/standin/game.h"
#include "host/standin/script_reader.h"
#include "host/standin/startup.h"
#include "tools/number_arg.h"

namespace tools {

// Runs three campaign commands, each of which starts its own rules world from the seed, clears the
// start-up log and drives the rules through global script functions looked up by name. Results go
// to stdout, while the world's log and the error messages go to stderr, so the printed save text
// can be compared with a file. The log is printed only after the script calls, because they are
// what fill it. Exit status 2 means bad arguments, 1 means the input could not be used or the run
// gave no result, and 0 means success.
const char* const kCampaignHelp =
    "  new-game      start a campaign and print its save text\n"
    "  load FILE     read a save text back as data, call LoadGame and print\n"
    "                the save text again (compare it with the file)\n"
    "  island N [--sector K]\n"
    "                start a campaign and generate island N's missions (1 to 4\n"
    "                by corporation, 5 the final island) in sector K (default 1);\n"
    "                list each with its objectives, rewards and hazard\n";

namespace {

using core::Table;
using core::Value;
using core::World;

// The whole text, NUL bytes included (a C-string print would stop at one).
void print_text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void print_log(const World& w) {
  for (const std::string& line : w.log_lines()) std::fprintf(stderr, "log: %s\n", line.c_str());
}

// A missing global is not fatal: it leaves a log line and returns nil, so callers carry on and
// must judge success by the result.
Value call(World& w, const char* name, std::initializer_list<Value> args = {}) {
  Value f = w.global(name);
  if (!f.is_function()) {
    w.log(std::string(name) + " is not available");
    return {};
  }
  return w.call(f, args);
}

// A game handle for the sector, as the host sets one before its hooks.
void set_game(World& w, int sector) {
  auto game = core::make<host::standin::Game>();
  game->sector = sector;
  call(w, "SetGame", {Value(game)});
}

// Nil and an empty table both come out as "-"; any other value that is not a table is shown as its
// own text.
std::string list_text(const Value& v) {
  const Table* t = v.table();
  if (!t) return v.is_nil() ? "-" : v.to_string();
  std::string out;
  for (const Value& e : t->list()) out += (out.empty() ? "" : ", ") + e.to_string();
  return out.empty() ? "-" : out;
}

// Bonus objective kinds by their names.
std::string bonus_text(const Value& v) {
  // Slot 0 is a filler so that a kind indexes the array directly: 3 gives "grid". The array ends
  // at 9, so a new kind needs both a name here and a wider range check below.
  static const char* const kNames[] = {"?",     "asset",     "kill",   "grid",        "mechs",
                                       "block", "kill five", "debris", "self damage", "pacifist"};
  const Table* t = v.table();
  std::string out;
  for (const Value& b : t ? t->list() : std::vector<Value>{}) {
    int k = b.integer();
    // A kind outside 1 to 9 prints as its raw value, so 12 shows as "12". The pointer into the
    // temporary text is copied into a std::string before that temporary dies.
    out += (out.empty() ? "" : ", ") + std::string(k >= 1 && k <= 9 ? kNames[k] : b.to_string().c_str());
  }
  return out.empty() ? "-" : out;
}

std::string objective_text(const Value& v) {
  if (const auto* o = v.as<host::Objective>()) {
    std::string s = o->text;
    // One non-empty parameter is enough to print both, so "a" with an empty second one gives " (a,
    // )".
    if (!o->param1.empty() || !o->param2.empty()) s += " (" + o->param1 + ", " + o->param2 + ")";
    return s + " worth " + std::to_string(o->potential);
  }
  return v.to_string();
}

void print_mission(World& w, const Value& index, const Value& m) {
  const Table* t = m.table();
  if (!t) return;
  std::printf("Mission%s  %s\n", index.to_string().c_str(), std::string(t->get("ID").text()).c_str());
  static const core::Key kGetObjectives("GetObjectives"), kGetRewardCount("GetRewardCount");
  if (w.has_method(m, kGetObjectives.str())) {
    Value objs = w.method(m, kGetObjectives.str(), {});
    std::string line;
    // GetObjectives may return a list or a single objective; nil leaves the line empty and prints
    // "-".
    if (const Table* list = objs.table()) {
      for (const Value& o : list->list()) line += (line.empty() ? "" : "; ") + objective_text(o);
    } else if (!objs.is_nil()) {
      line = objective_text(objs);
    }
    std::printf("  objectives: %s\n", line.empty() ? "-" : line.c_str());
  }
  std::printf("  bonus: %s", bonus_text(t->get("BonusObjs")).c_str());
  std::string asset(t->get("AssetId").text());
  if (!asset.empty()) std::printf("  asset: %s", asset.c_str());
  std::printf("\n");
  if (w.has_method(m, kGetRewardCount.str())) {
    // The hook is asked once per reward kind, with the kind as its argument.
    auto count = [&](int c) { return w.method(m, kGetRewardCount.str(), {Value(c)}).to_string(); };
    std::printf("  rewards: reputation %s, power %s, cores %s\n", count(host::REWARD_REP).c_str(),
                count(host::REWARD_POWER).c_str(), count(host::REWARD_TECH).c_str());
  }
  int mod = t->get("DiffMod").integer();
  std::printf("  hazard: %s  difficulty: %s\n", t->get("Environment").to_string().c_str(),
              mod == host::DIFF_MOD_HARD   ? "hard"
              : mod == host::DIFF_MOD_EASY ? "easy"
                                           : "normal");
}

}  // namespace

int cmd_new_game(uint64_t seed, const std::vector<std::string>&) {
  auto started = host::standin::start_rules(seed);
  World& w = *started.world;
  w.clear_log();
  call(w, "startNewGame");
  Value text = call(w, "SaveGame");
  print_log(w);
  print_text(text.text());
  // When SaveGame is missing or returns empty text, the log is still printed but the status is 1.
  return text.is_text() && !text.text().empty() ? 0 : 1;
}

int cmd_load(uint64_t seed, const std::vector<std::string>& args) {
  // The command name is args[0], so the file needs a second word.
  if (args.size() < 2) {
    std::fprintf(stderr, "load needs a save text file\n");
    return 2;
  }
  std::string error;
  // Read with a size limit and before a world is started, so an unreadable file fails early.
  std::optional<std::string> text_in = core::read_bounded_file(args[1], host::standin::kMaxSaveTextBytes, error);
  if (!text_in) {
    std::fprintf(stderr, "cannot read %s: %s\n", args[1].c_str(), error.c_str());
    return 1;
  }
  auto started = host::standin::start_rules(seed);
  World& w = *started.world;
  w.clear_log();
  // The saved data has to be in the world before LoadGame is called; text that is refused stops
  // here, and LoadGame never runs.
  if (!host::standin::load_save_text(w, *text_in)) {
    print_log(w);
    std::fprintf(stderr, "%s is not a save text\n", args[1].c_str());
    return 1;
  }
  call(w, "LoadGame");
  Value text = call(w, "SaveGame");
  print_log(w);
  print_text(text.text());
  return text.is_text() && !text.text().empty() ? 0 : 1;
}

int cmd_island(uint64_t seed, const std::vector<std::string>& args) {
  // A missing number and one outside 1 to 5 both end as nullopt and share one message.
  std::optional<int> chosen = args.size() < 2 ? std::nullopt : number_arg(args[1], 1, 5);
  if (!chosen) {
    std::fprintf(stderr, "island needs a number from 1 to 4 (5: the final island)\n");
    return 2;
  }
  const int island = *chosen;
  int sector = 1;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--sector") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "island: --sector needs a value\n");
        return 2;
      }
      // The increment consumes the value, so the loop's own step moves on to the next word, and
      // args[i] in the error below is the rejected value. If the option is repeated, the last one
      // wins.
      auto n = number_arg(args[++i], 1, 4);
      if (!n) {
        std::fprintf(stderr, "island: --sector takes a whole number %s, got '%s'\n", range_text(1, 4).c_str(),
                     args[i].c_str());
        return 2;
      }
      sector = *n;
      continue;
    }
    std::fprintf(stderr, "unknown argument to island: %s\n", args[i].c_str());
    return 2;
  }
  // Indexed by island - 1, so island 2 is Corp_Desert with index 1. Island 5 has no entry, and
  // both uses must stay behind the island == 5 checks.
  static constexpr const char* kCorps[] = {"Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory"};
  auto started = host::standin::start_rules(seed);
  World& w = *started.world;
  w.clear_log();
  set_game(w, sector);
  call(w, "startNewGame");
  if (island == 5)
    call(w, "createFinalMission");
  else
    call(w, "createIncidents", {Value(kCorps[island - 1]), Value(island - 1)});
  // Printed before the missions are checked, so the log is visible even when none were made.
  print_log(w);
  const Table* game = w.global_table("GAME");
  const Table* missions = game ? game->get("Missions").table() : nullptr;
  if (!missions) {
    std::fprintf(stderr, "no missions were made\n");
    return 1;
  }
  if (island == 5) {
    std::printf("Final island, sector %d\n", sector);
  } else {
    // A non-null missions table implies a non-null game, so this needs no check of its own. The
    // cast is there because the table pointer is const.
    Value enemies = w.method(Value(const_cast<Table*>(game)), "GetSpawnList", {});
    std::printf("Island %d (%s), sector %d\n  enemies: %s\n", island, kCorps[island - 1], sector,
                list_text(enemies).c_str());
  }
  int made = 0;
  missions->each([&](const Value& k, const Value& m) {
    print_mission(w, k, m);
    ++made;
  });
  // An empty missions table still returns 0, unlike a missing one, which returned 1 above.
  if (made == 0) std::printf("  no missions (see the log)\n");
  return 0;
}

}  // namespace tools
