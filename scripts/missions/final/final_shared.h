// Pieces both phases of the final battle and both of its hazards use: the
// pylon drops, the boss drawn from a mission's list, the hazard tile marks,
// and the units' emergence by pawn type name.
#pragma once

#include <string>

#include "host/services.h"
#include "host/skill_effect.h"
#include "scripts/global/skill.h"
#include "scripts/missions/missions/mission_internal.h"

namespace rules::final_battle {

using namespace missions;

// Hazard modes.
inline constexpr int ENV_ROCKS = 1;
inline constexpr int ENV_LAVA = 2;

inline const Key kBossList("BossList"), kMode("Mode"), kPhase("Phase"), kInstant("Instant");
inline const Key kWaterTarget("WaterTarget"), kRockIcon("RockIcon"), kLavaIcon("LavaIcon");
inline const Key kSelectSpaces("SelectSpaces"), kMarkSpace("MarkSpace"), kGetAttackEffect("GetAttackEffect");
inline const Key kApplyStart("ApplyStart"), kApplyEnd("ApplyEnd"), kGetQuarters("GetQuarters");
inline const Key kGetCrossingPath("GetCrossingPath"), kFastVersion("FAST_VERSION");

// True in a development build (the host's IsRelease false): the pauses and
// lines marked for release builds are left out. Read once per module load.
void read_fast_version(World& w);
bool fast_version(World& w);

// A unit of the pawn type made to emerge with the coming Vek, on the tile or
// on one the host picks; its id, or kNoUnit (logged) when none could be made.
int spawn_by_name(World& w, const std::string& type, std::optional<Point> tile, std::string_view who);
// One boss pawn type drawn at random from the mission's BossList, made to emerge.
void spawn_boss(World& w, Table& self, std::string_view who);

// The pylons fall on the tiles in random order: each entry raises a building
// (killing a unit that stands there when the effect is built), dropped twice;
// half a second after each in release builds. `block` also closes each tile
// to spawning for the rest of the battle.
void drop_pylons(World& w, host::SkillEffect& fx, TableRef tiles, bool block);

// The hazards' tile mark: the icon in the planned colour (the lava colour on
// lava), once more in the striking colour when active, and the tooltip.
void mark_hazard_tile(World& w, Point tile, const std::string& icon, const std::string& tooltip, bool deadly,
                      bool active);

// The battle's one objective line: standard, reputation, worth 0.
void add_final_objective(World& w, const std::string& id);

// The tiles of a named zone of the map, as a list.
TableRef zone_tiles(World& w, const std::string& zone);

// The hazard's mode flipped and its phase counted 1 to 4; gives the phase.
int next_phase(Table& self);

}  // namespace rules::final_battle
