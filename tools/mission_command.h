// `rules_host mission --seed N [options]`: starts a campaign,
// generates island I's missions (1 to 4, default 1) and plays mission K (1 to
// 8, default 1) headless on the stand-in host, with a turn-by-turn log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `args` are the words after "mission" (the seed is parsed by main). Gives
// the process exit code.
int run_mission_command(uint64_t seed, const std::vector<std::string>& args);

// The command's help lines.
extern const char* const kMissionCommandHelp;
