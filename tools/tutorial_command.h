// `rules_host tutorial [--wrong-move] [--gamepad]`: plays the tutorial
// headless with a scripted player who follows each tip: it reads and
// dismisses the passing tips, selects the mech a tip points at or the one
// that has just arrived, moves where the move tip says, arms and fires where
// the weapon tips say, and once the lessons are done fights with every mech
// that has not acted. The log shows each tip as it appears and is cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host::standin {
class Battle;
}

struct TutorialOptions {
  bool wrong_move = false;
  bool gamepad = false;
};
using TutorialOut = std::function<void(const std::string&)>;
// Sees the battle after each phase: turn 0's enemy phase, then each turn's
// player phase and enemy phase.
using TutorialWatch = std::function<void(int turn, int team, host::standin::Battle&)>;

// Plays the tutorial, writing each line of the log to `out`. Gives the exit
// code: 0 when the result line says "won".
int play_tutorial(uint64_t seed, const TutorialOptions& options, const TutorialOut& out,
                  const TutorialWatch& watch = {});

// `args` are the words after "tutorial". Gives the process exit code.
int run_tutorial_command(uint64_t seed, const std::vector<std::string>& args);

// The command's help lines.
extern const char* const kTutorialCommandHelp;
