/*
 * Reads the screen options into the host settings and, for the layout command, starts the rules
 * with those settings and reads the result back out of global tables. Keys are first sought in the
 * registries by plain table access. The ones found nowhere are collected and only then passed to
 * the lookup functions, so the fallback values and their log lines come last in the output.
 */
#include "tools/layout_command.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "core/table.h"
#include "host/standin/startup.h"
#include "tools/number_arg.h"

const char* const kLayoutCommandHelp =
    "  layout [KEY...]\n"
    "                lay the screens out for the screen options below and print\n"
    "                each layout entry under the keys (all entries when none):\n"
    "                registry, key, value; then, for each key that no registry\n"
    "                holds, what each lookup gives instead and the line it logs\n";

const char* const kScreenOptionsHelp =
    "  --screen WxH  screen size in pixels (default 1280x720)\n"
    "  --board-scale S\n"
    "                the board's scale step, GetBoardScale (a whole number\n"
    "                from 1 to 5, default 1)\n"
    "  --ui-scale S  the default scale step, GetDefaultScale (the same)\n";

namespace {

// Each registry with the lookup that reads it.
struct Registry {
  const char* name;
  // Name of a global function, resolved at run time; `name` is the global table that is read
  // directly.
  const char* lookup;
};
constexpr Registry kRegistries[] = {
    {"Location", "GetImageLoc"}, {"Buttons", "GetButton"}, {"Texts", "GetTextData"}, {"Boxes", "GetBox"},
    {"Lines", "GetLine"},        {"Values", "GetValue"},   {"Colors", "GetColor"},
};

// A line's two points side by side; anything else as the log shows it.
std::string shown(const core::Value& v) {
  if (core::Table* t = v.table()) {
    std::string s;
    // The separator goes in only once `s` holds something, so a table with an empty list gives an
    // empty string.
    for (const core::Value& p : t->list()) s += (s.empty() ? "" : " ") + p.to_string();
    return s;
  }
  return v.to_string();
}

void print_entry(const char* registry, const core::Value& key, const core::Value& value) {
  std::printf("%-9s %-48s %s\n", registry, key.to_string().c_str(), shown(value).c_str());
}

constexpr int kMaxScreen = 100000;
// The steps a player can choose: the layouts know 2, 3 and 4, and 1 and 5
// keep the whole screen.
constexpr int kMinScale = 1, kMaxScale = 5;

}  // namespace

// `settings` is written only after the whole value has parsed, so a refused option leaves it as it
// was.
int parse_screen_option(const std::string& arg, const char* value, host::standin::Settings& settings) {
  if (arg != "--screen" && arg != "--board-scale" && arg != "--ui-scale") return 0;
  if (!value) {
    std::fprintf(stderr, "%s needs a value\n", arg.c_str());
    return -1;
  }
  if (arg == "--screen") {
    std::string_view text(value);
    // For "1280x720" the x is at 4, which leaves "1280" and "720". In "1280x720x2" the second
    // piece is "720x2", which number_arg refuses because it reads the whole word.
    size_t x = text.find_first_of("xX");
    std::optional<int> w, h;
    if (x != std::string_view::npos) {
      w = tools::number_arg<int>(text.substr(0, x), 1, kMaxScreen);
      h = tools::number_arg<int>(text.substr(x + 1), 1, kMaxScreen);
    }
    // Without an x neither number was read, so a missing separator and a bad number end in the
    // same message.
    if (!w || !h) {
      std::fprintf(stderr, "--screen needs WIDTHxHEIGHT in whole pixels %s, got %s\n",
                   tools::range_text(1, kMaxScreen).c_str(), value);
      return -1;
    }
    settings.screen_x = *w;
    settings.screen_y = *h;
    return 1;
  }
  std::optional<int> step = tools::number_arg<int>(value, kMinScale, kMaxScale);
  if (!step) {
    std::fprintf(stderr, "%s needs a whole scale step %s, got %s\n", arg.c_str(),
                 tools::range_text(kMinScale, kMaxScale).c_str(), value);
    return -1;
  }
  (arg == "--board-scale" ? settings.board_scale : settings.default_scale) = *step;
  return 1;
}

int run_layout_command(uint64_t seed, const host::standin::Settings& settings, const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    // Only the start of the word is tested. Screen options never get here, as main takes them out
    // first.
    if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "layout: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  // The image module lays the screens out as it loads, for these settings.
  auto started = host::standin::start_rules(seed, false, &settings);
  core::World& w = *started.world;
  std::printf("screen %dx%d, board scale %s, default scale %s\n", settings.screen_x, settings.screen_y,
              core::format_number(settings.board_scale).c_str(), core::format_number(settings.default_scale).c_str());

  std::vector<std::string> unknown;
  if (args.empty()) {
    for (const Registry& r : kRegistries)
      if (core::Table* t = w.global_table(r.name))
        t->each([&](const core::Value& k, const core::Value& v) { print_entry(r.name, k, v); });
  } else {
    for (const std::string& key : args) {
      bool found = false;
      for (const Registry& r : kRegistries) {
        core::Table* t = w.global_table(r.name);
        // An absent registry reads as nil, the same as a registry without the key.
        core::Value v = t ? t->get(key) : core::Value();
        if (v.is_nil()) continue;
        print_entry(r.name, core::Value(key), v);
        // The search goes on after a hit, since one key may stand in several registries and each
        // entry is printed.
        found = true;
      }
      if (!found) unknown.push_back(key);
    }
  }

  std::printf("fell back:%s\n", unknown.empty() ? " none" : "");
  for (const std::string& key : unknown) {
    for (const Registry& r : kRegistries) {
      // Emptied before each call, so the lines printed below belong to this one lookup.
      w.clear_log();
      core::Value lookup = w.global(r.lookup);
      // A lookup that is not a function is reported and passed over; the remaining ones still run.
      if (!lookup.is_function()) {
        std::printf("  %s is not defined\n", r.lookup);
        continue;
      }
      core::Value v = w.call(lookup, {core::Value(key)});
      std::printf("  %s(\"%s\") -> %s\n", r.lookup, key.c_str(), shown(v).c_str());
      for (const std::string& line : w.log_lines()) std::printf("    log: %s\n", line.c_str());
    }
  }
  // Keys that fell back are a normal result and do not change the exit code.
  return 0;
}
