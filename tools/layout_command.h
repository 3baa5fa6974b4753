// `rules_host layout [KEY...]`: loads the rules layer on a screen of the
// given size and scales and prints the layout registries' entries under the
// keys asked for (all of them when none is), then, for each key that no
// registry holds, what each lookup gives back instead and the line it logs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/standin/services.h"

// The screen options every command takes: `--screen WxH`, `--board-scale S`,
// `--ui-scale S` (the default scale). `arg` is the option, `value` the word
// after it. Gives 1 when `arg` is one of them and was taken, 0 when it is
// not one of them, -1 (after a message) when its value is bad.
int parse_screen_option(const std::string& arg, const char* value, host::standin::Settings& settings);

// `args` are the words after "layout". Gives the process exit code.
int run_layout_command(uint64_t seed, const host::standin::Settings& settings, const std::vector<std::string>& args);

extern const char* const kLayoutCommandHelp;
extern const char* const kScreenOptionsHelp;
