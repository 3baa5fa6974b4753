// `rules_host weapon NAME --board ROW... --user X,Y --target X,Y [--second X,Y]`:
// lays out a board from text rows, places the user with the weapon, prints
// the target area and the effect (for a two-click weapon the second area
// and the final effect, or its error id), plays the effect and prints the
// board after.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `args` are the words after "weapon". Gives the process exit code.
int run_weapon_command(uint64_t seed, const std::vector<std::string>& args);

extern const char* const kWeaponCommandHelp;
