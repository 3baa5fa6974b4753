// The command line's campaign commands. Each takes the host's seed and the
// command's words (the command name first) and returns the exit status.
//
//   new-game             start a campaign and print its save text
//   load FILE            read a save text (data only), LoadGame, print it again
//   island N [--sector K]  start a campaign and generate island N's missions
//                        (1 to 4 by corporation, 5 the final island) in
//                        sector K (default 1); list each with its objectives,
//                        rewards and hazard
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

int cmd_new_game(uint64_t seed, const std::vector<std::string>& args);
int cmd_load(uint64_t seed, const std::vector<std::string>& args);
int cmd_island(uint64_t seed, const std::vector<std::string>& args);

// The help lines of the three commands, for the program's usage text.
extern const char* const kCampaignHelp;

}  // namespace tools
