// `rules_host tutorial [--wrong-move] [--gamepad]`: plays the tutorial
// headless with a scripted player who follows each tip: it reads and
// dismisses the passing tips, selects the mech a tip points at or the one
// that has just arrived, moves where the move tip says, arms and fires where
// the weapon tips say, and once the lessons are done fights with every mech
// that has not acted. The log shows each tip as it appears and is cleared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `args` are the words after "tutorial". Gives the process exit code.
int run_tutorial_command(uint64_t seed, const std::vector<std::string>& args);

// The command's help lines.
extern const char* const kTutorialCommandHelp;
