// The stand-in host's command line: loads the rules layer and drives it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/save_text.h"
#include "host/standin/script_reader.h"
#include "host/standin/startup.h"
#include "tools/campaign_commands.h"
#include "tools/layout_command.h"
#include "tools/mission_command.h"
#include "tools/number_arg.h"
#include "tools/tutorial_command.h"
#include "tools/weapon_command.h"

namespace {

// Used as a printf format: the first five %s take the commands' help texts and the last one the
// screen options. A literal percent sign added here would have to be doubled.
const char* kHelp =
    "usage: rules_host [--seed N] COMMAND [ARGS]\n"
    "\n"
    "Runs the rules layer on the stand-in engine host.\n"
    "\n"
    "commands:\n"
    "  modules       load the whole module list; print each path as loaded or\n"
    "                missing, then the lines the modules logged\n"
    "  eval EXPR     load everything, evaluate one effect-script expression and\n"
    "                print its value in save-text form, e.g.\n"
    "                  rules_host eval 'GetTurnString(3)'   prints \"3 turns\"\n"
    "%s"
    "%s"
    "%s"
    "%s"
    "%s"
    "\n"
    "options:\n"
    "  --seed N      seed of the host's random generator (default 1)\n"
    "%s"
    "                (the screen options serve modules, eval and layout)\n"
    "  --help        this text\n";

// The arguments must stay in the order of the %s places in kHelp.
void print_help(FILE* to) {
  std::fprintf(to, kHelp, tools::kCampaignHelp, kMissionCommandHelp, kWeaponCommandHelp, kTutorialCommandHelp,
               kLayoutCommandHelp, kScreenOptionsHelp);
}

struct Options {
  uint64_t seed = 1;
  host::standin::Settings settings;  // the screen options
  // Set even when the values given equal the defaults, so main can refuse the options for commands
  // that do not use them.
  bool screen_given = false;
  // args[0] is the command, the rest are its words.
  std::vector<std::string> args;
};

void print_log(const core::World& w) {
  for (const std::string& line : w.log_lines()) std::printf("log: %s\n", line.c_str());
}

// The state of each line comes from the module list itself, while the totals come from the startup
// report.
int cmd_modules(const Options& o) {
  auto started = host::standin::start_rules(o.seed, false, &o.settings);
  const auto& r = started.report;
  for (const auto& m : rules::module_list()) {
    const char* state = m.load ? "loaded" : rules::is_host_module(m.path) ? "host" : "missing";
    // The path is printed by its length, so it needs no terminating zero.
    std::printf("%-8s %.*s\n", state, static_cast<int>(m.path.size()), m.path.data());
  }
  std::printf("\n%zu loaded, %zu missing, %zu the host's own\n", r.loaded.size(), r.missing.size(), r.host_own.size());
  print_log(*started.world);
  return 0;
}

int cmd_eval(const Options& o) {
  if (o.args.size() < 2) {
    std::fprintf(stderr, "eval needs an expression\n");
    return 2;
  }
  auto started = host::standin::start_rules(o.seed, false, &o.settings);
  core::World& w = *started.world;
  // Drops what loading logged, so only the expression's own lines are shown.
  w.clear_log();
  auto v = host::standin::eval_expression(w, o.args[1]);
  // Log lines go to stderr, which leaves stdout with nothing but the value.
  for (const std::string& line : w.log_lines()) std::fprintf(stderr, "log: %s\n", line.c_str());
  if (!v) return 1;
  std::printf("%s\n", core::value_form(*v).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      print_help(stdout);
      return 0;
    }
    // A null value tells the parser that the option was the last word. A result of 1 means the
    // next word was used up too, hence the extra step of `i`.
    if (int taken = parse_screen_option(a, i + 1 < argc ? argv[i + 1] : nullptr, o.settings)) {
      if (taken < 0) return 2;
      o.screen_given = true;
      ++i;
      continue;
    }
    if (a == "--seed") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "--seed needs a number\n");
        return 2;
      }
      // The unsigned type refuses "-1" instead of wrapping it to a huge seed.
      auto seed = tools::number_arg<uint64_t>(argv[++i]);
      if (!seed) {
        std::fprintf(stderr, "--seed needs a whole number %s, got '%s'\n",
                     tools::range_text<uint64_t>(0, UINT64_MAX).c_str(), argv[i]);
        return 2;
      }
      o.seed = *seed;
      continue;
    }
    // Words not taken above are kept in order, unknown options included, and are left for the
    // command to judge. Global options may therefore stand after the command: `layout --seed 3
    // KEY` leaves "layout" and "KEY".
    o.args.push_back(a);
  }
  if (o.args.empty()) {
    print_help(stdout);
    return 2;
  }
  const std::string& c = o.args[0];
  // The commands without options take their words and no more: a stray word
  // is refused as the other commands refuse an unknown one.
  for (auto [name, words] : {std::pair{"modules", 1}, {"eval", 2}, {"new-game", 1}, {"load", 2}})
    if (c == name && o.args.size() > static_cast<size_t>(words)) {
      // The count includes the command, so it is also the index of the first stray word: for
      // "modules x" it is 1, which names "x".
      std::fprintf(stderr, "unknown argument to %s: %s\n", name, o.args[static_cast<size_t>(words)].c_str());
      return 2;
    }
  if (c == "modules") return cmd_modules(o);
  if (c == "eval") return cmd_eval(o);
  if (c == "layout") return run_layout_command(o.seed, o.settings, {o.args.begin() + 1, o.args.end()});
  // Must come after the three commands that use the screen settings and before the ones that would
  // ignore them.
  if (o.screen_given) {
    std::fprintf(stderr, "--screen, --board-scale and --ui-scale serve modules, eval and layout, not %s\n", c.c_str());
    return 2;
  }
  // These three receive the command word as args[0]; the commands below get only the words after
  // it.
  if (c == "new-game") return tools::cmd_new_game(o.seed, o.args);
  if (c == "load") return tools::cmd_load(o.seed, o.args);
  if (c == "island") return tools::cmd_island(o.seed, o.args);
  if (c == "mission") return run_mission_command(o.seed, {o.args.begin() + 1, o.args.end()});
  if (c == "weapon") return run_weapon_command(o.seed, {o.args.begin() + 1, o.args.end()});
  if (c == "tutorial") return run_tutorial_command(o.seed, {o.args.begin() + 1, o.args.end()});
  std::fprintf(stderr, "unknown command: %s\n\n", c.c_str());
  print_help(stderr);
  return 2;
}
