// The engine host's named numbers. One list below gives both the C++
// constants and the globals that scripts and effect scripts see, so the two
// can never disagree. Values are distinct within each family; a family's
// range markers (DIR_START, DIR_END) alias members on purpose.
#pragma once

#include <cstdint>

#include <span>
#include <string_view>

#include "host/point.h"

namespace core {
class World;
}

namespace host {

// X(family, name, value). The family is the prefix the values are told
// apart within; tests check distinctness per family.
#define HOST_INT_CONSTANTS(X)                                                      \
  /* Teams; the last three are query filters, never a unit's own team. */       \
  X(TEAM, TEAM_NONE, 0)                                                            \
  X(TEAM, TEAM_PLAYER, 1)                                                          \
  X(TEAM, TEAM_ENEMY, 2)                                                           \
  X(TEAM, TEAM_MECH, 3)                                                            \
  X(TEAM, TEAM_ANY, 4)                                                             \
  X(TEAM, TEAM_ENEMY_MAJOR, 5)                                                     \
  /* Directions: the four quarter turns 0..3 in clock order, then markers. */     \
  X(DIR, DIR_UP, 0)                                                                \
  X(DIR, DIR_RIGHT, 1)                                                             \
  X(DIR, DIR_DOWN, 2)                                                              \
  X(DIR, DIR_LEFT, 3)                                                              \
  X(DIR, DIR_NONE, 4)                                                              \
  X(DIR, DIR_FLIP, 5)                                                              \
  X(DIR, DIR_ANY, 6)                                                               \
  X(DIR_RANGE, DIR_START, 0)                                                       \
  X(DIR_RANGE, DIR_END, 3)                                                         \
  /* Terrain kinds; -1 in an entry's iTerrain means "leave the terrain". */       \
  X(TERRAIN, TERRAIN_ROAD, 0)                                                      \
  X(TERRAIN, TERRAIN_BUILDING, 1)                                                  \
  X(TERRAIN, TERRAIN_MOUNTAIN, 2)                                                  \
  X(TERRAIN, TERRAIN_WATER, 3)                                                     \
  X(TERRAIN, TERRAIN_FOREST, 4)                                                    \
  X(TERRAIN, TERRAIN_SAND, 5)                                                      \
  X(TERRAIN, TERRAIN_ICE, 6)                                                       \
  X(TERRAIN, TERRAIN_HOLE, 7)                                                      \
  X(TERRAIN, TERRAIN_LAVA, 8)                                                      \
  X(TERRAIN, TERRAIN_ACID, 9)                                                      \
  X(TERRAIN, TERRAIN_GROUND, 10)                                                   \
  /* Hit materials. */                                                             \
  X(IMPACT, IMPACT_NULL, 0)                                                        \
  X(IMPACT, IMPACT_METAL, 1)                                                       \
  X(IMPACT, IMPACT_INSECT, 2)                                                      \
  X(IMPACT, IMPACT_FLESH, 3)                                                       \
  X(IMPACT, IMPACT_BLOB, 4)                                                        \
  X(IMPACT, IMPACT_ROCK, 5)                                                        \
  /* Path profiles. */                                                             \
  X(PATH, PATH_GROUND, 0)                                                          \
  X(PATH, PATH_FLYER, 1)                                                           \
  X(PATH, PATH_PROJECTILE, 2)                                                      \
  X(PATH, PATH_PHASING, 3)                                                         \
  X(PATH, PATH_ROADRUNNER, 4)                                                      \
  /* Objective states. */                                                          \
  X(OBJ, OBJ_STANDARD, 0)                                                          \
  X(OBJ, OBJ_COMPLETE, 1)                                                          \
  X(OBJ, OBJ_FAILED, 2)                                                            \
  /* Reward kinds. */                                                              \
  X(REWARD, REWARD_REP, 0)                                                         \
  X(REWARD, REWARD_POWER, 1)                                                       \
  X(REWARD, REWARD_TECH, 2)                                                        \
  /* Target-zone grouping. */                                                      \
  X(ZONE, ZONE_NONE, 0)                                                            \
  X(ZONE, ZONE_DIR, 1)                                                             \
  X(ZONE, ZONE_ALL, 2)                                                             \
  X(ZONE, ZONE_CUSTOM, 3)                                                          \
  /* Unit tiers. */                                                                \
  X(TIER, TIER_NORMAL, 0)                                                          \
  X(TIER, TIER_ALPHA, 1)                                                           \
  X(TIER, TIER_BOSS, 2)                                                            \
  /* Status changes of an entry (0 leaves the status), and the deadly flag of  */ \
  /* a tile description.                                                       */ \
  X(EFFECT, EFFECT_REMOVE, -1)                                                     \
  X(EFFECT, EFFECT_CREATE, 1)                                                      \
  X(EFFECT, EFFECT_DEADLY, 2)                                                      \
  /* Draw layers, back to front. */                                                \
  X(LAYER, LAYER_FLOOR, 0)                                                         \
  X(LAYER, LAYER_BACK, 1)                                                          \
  X(LAYER, LAYER_LESS_BACK, 2)                                                     \
  X(LAYER, LAYER_FRONT, 3)                                                         \
  X(LAYER, LAYER_SKY, 4)                                                           \
  /* Difficulty levels, and a mission's difficulty modifier. */                   \
  X(DIFF, DIFF_EASY, 0)                                                            \
  X(DIFF, DIFF_NORMAL, 1)                                                          \
  X(DIFF, DIFF_HARD, 2)                                                            \
  X(DIFF, DIFF_UNFAIR, 3)                                                          \
  X(DIFF_MOD, DIFF_MOD_NONE, 0)                                                    \
  X(DIFF_MOD, DIFF_MOD_EASY, 1)                                                    \
  X(DIFF_MOD, DIFF_MOD_HARD, 2)                                                    \
  /* Damage sentinels: DEATH compares as damage above 0; ZERO is negative but */  \
  /* far below any heal, so a player tests it before treating < 0 as a heal.  */  \
  X(DAMAGE, DAMAGE_DEATH, 9999)                                                    \
  X(DAMAGE, DAMAGE_ZERO, -9999)                                                    \
  /* Pilot voices. */                                                              \
  X(SEX, SEX_MALE, 0)                                                              \
  X(SEX, SEX_FEMALE, 1)                                                            \
  X(SEX, SEX_AI, 2)                                                                \
  X(SEX, SEX_VEK, 3)                                                               \
  /* Unit factions. */                                                             \
  X(FACTION, FACTION_DEFAULT, 0)                                                   \
  X(FACTION, FACTION_BOTS, 1)                                                      \
  /* Spawn blocks (0 = not blocked). */                                            \
  X(BLOCKED, BLOCKED_TEMP, 1)                                                      \
  X(BLOCKED, BLOCKED_PERM, 2)                                                      \
  /* Psion effects. */                                                             \
  X(LEADER, LEADER_NONE, 0)                                                        \
  X(LEADER, LEADER_HEALTH, 1)                                                      \
  X(LEADER, LEADER_ARMOR, 2)                                                       \
  X(LEADER, LEADER_REGEN, 3)                                                       \
  X(LEADER, LEADER_EXPLODE, 4)                                                     \
  X(LEADER, LEADER_TENTACLE, 5)                                                    \
  X(LEADER, LEADER_SPIDER, 6)                                                      \
  X(LEADER, LEADER_FIRE, 7)                                                        \
  X(LEADER, LEADER_BOOSTED, 8)                                                     \
  X(LEADER, LEADER_NECRO, 9)                                                       \
  X(LEADER, LEADER_VINES, 10)                                                      \
  X(LEADER, LEADER_BOSS, 11)                                                       \
  /* Island quests. */                                                             \
  X(QUEST, QUEST_REPUTATION, 0)                                                    \
  X(QUEST, QUEST_BUILDINGS, 1)                                                     \
  X(QUEST, QUEST_MECH, 2)                                                          \
  X(QUEST, QUEST_OBJECTIVES, 3)                                                    \
  X(QUEST, QUEST_POWER, 4)                                                         \
  /* Starting squads; the edition's squads follow the base ones. */               \
  X(SQUAD, SQUAD_ARCHIVE_A, 0)                                                     \
  X(SQUAD, SQUAD_RUST_A, 1)                                                        \
  X(SQUAD, SQUAD_PINNACLE_A, 2)                                                    \
  X(SQUAD, SQUAD_DETRITUS_A, 3)                                                    \
  X(SQUAD, SQUAD_ARCHIVE_B, 4)                                                     \
  X(SQUAD, SQUAD_RUST_B, 5)                                                        \
  X(SQUAD, SQUAD_PINNACLE_B, 6)                                                    \
  X(SQUAD, SQUAD_DETRITUS_B, 7)                                                    \
  X(SQUAD, SQUAD_SECRET, 8)                                                        \
  X(SQUAD, VARNEL_SQUAD_1, 9)                                                      \
  X(SQUAD, VARNEL_SQUAD_2, 10)                                                     \
  X(SQUAD, VARNEL_SQUAD_3, 11)                                                     \
  X(SQUAD, VARNEL_SQUAD_4, 12)                                                     \
  X(SQUAD, VARNEL_SQUAD_5, 13)                                                     \
  X(SQUAD, VARNEL_SQUAD_6, 14)                                                     \
  X(SQUAD, VARNEL_SQUAD_7, 15)                                                     \
  /* Game event counters. */                                                       \
  X(EVENT, EVENT_ENEMY_KILLED, 0)                                                  \
  X(EVENT, EVENT_SPAWNBLOCKED, 1)                                                  \
  X(EVENT, EVENT_ACID_DESTROYED, 2)                                                \
  X(EVENT, EVENT_MOUNTAIN_DESTROYED, 3)                                            \
  X(EVENT, EVENT_REPAIR_PICKUP, 4)                                                 \
  X(EVENT, EVENT_REPAIR_UNDO, 5)                                                   \
  /* Pilot name forms. */                                                          \
  X(NAME, NAME_NORMAL, 0)                                                          \
  X(NAME, NAME_FIRST, 1)                                                           \
  X(NAME, NAME_SECOND, 2)                                                          \
  X(NAME, NAME_REVERSE, 3)                                                         \
  /* Text alignment. */                                                            \
  X(ALIGN, ALIGN_LEFT, 0)                                                          \
  X(ALIGN, ALIGN_CENTER, 1)                                                        \
  X(ALIGN, ALIGN_CENTER_ALL, 2)                                                    \
  /* Font modes the host passes (0 is the plain mode). */                          \
  X(FONT_MODE, FONT_MODE_LARGE, 1)                                                 \
  X(FONT_MODE, FONT_MODE_PHONE, 2)                                                 \
  /* Weather kinds. */                                                             \
  X(RAIN, RAIN_NORMAL, 0)                                                          \
  X(RAIN, RAIN_SNOW, 1)                                                            \
  X(RAIN, RAIN_ACID, 2)                                                            \
  /* Animation flags: bits, so effect scripts may add them. */                    \
  X(ANIM, ANIM_DELAY, 1)                                                           \
  X(ANIM, ANIM_NO_DELAY, 2)                                                        \
  X(ANIM, ANIM_REVERSE, 4)                                                         \
  /* Board cracking events. */                                                     \
  X(CRACK, CRACK_TENTACLE, 0)                                                      \
  X(CRACK, CRACK_LAVA, 1)                                                          \
  /* Speakers that are not units; -1 is "no unit" and ids are 0 and up. */        \
  X(PAWN_ID, PAWN_ID_CEO, -2)                                                      \
  X(PAWN_ID, PAWN_ID_MECH, -3)                                                     \
  /* An effect's owner mark for hazards; kept clear of pawn ids and -1. */        \
  X(ENV, ENV_EFFECT, -10)                                                          \
  /* Event timing: NO_DELAY starts the next event at once, FULL_DELAY waits  */   \
  /* for this one; any other number is seconds.                              */   \
  X(DELAY, NO_DELAY, 0)                                                            \
  X(DELAY, FULL_DELAY, -1)                                                         \
  X(POWER, SERIOUSLY_JUST_ONE, 1)                                                 \
  /* Plain tile mark colours. */                                                   \
  X(COLOR, COLOR_YELLOW, 0)

#define HOST_DECLARE_CONSTANT(family, name, value) inline constexpr int name = value;
HOST_INT_CONSTANTS(HOST_DECLARE_CONSTANT)
#undef HOST_DECLARE_CONSTANT

// Timing "none given": the next event waits for this one's impact. Not a
// script constant; it is what an adder records when no timing is passed and
// what a new entry's fDelay holds.
inline constexpr double kDelayNone = -2;

// iTerrain of an entry that leaves the terrain alone.
inline constexpr int kTerrainKeep = -1;

// The off-board tile of events without a place (pauses, sounds, scripts):
// the board ignores them and the enemy AI skips them.
inline constexpr Point kNoTile{-1, -1};

// What an entry's iDamage means for a player of effects.
constexpr bool damage_kills(int d) { return d == DAMAGE_DEATH; }
constexpr bool damage_heals(int d) { return d < 0 && d != DAMAGE_ZERO; }
// Points of damage dealt (0 for heals and DAMAGE_ZERO; DEATH is its own test).
constexpr int damage_dealt(int d) { return d > 0 ? d : 0; }

// The direction of a vector. Straight vectors give their direction; for a
// slanted one the longer axis decides, and a tie goes to the horizontal axis
// (so (1,1) is DIR_RIGHT and (-2,2) DIR_LEFT). The zero vector gives DIR_NONE.
constexpr int GetDirection(Point v) {
  // In 64 bits: the size of INT_MIN is no int.
  const int64_t ax = v.x < 0 ? -int64_t{v.x} : v.x;
  const int64_t ay = v.y < 0 ? -int64_t{v.y} : v.y;
  if (ax == 0 && ay == 0) return DIR_NONE;
  if (ax >= ay) return v.x > 0 ? DIR_RIGHT : DIR_LEFT;
  return v.y > 0 ? DIR_DOWN : DIR_UP;
}

// The unit vector of a quarter-turn direction; the zero point for others.
constexpr Point direction_vector(int dir) {
  switch (dir) {
    case DIR_UP: return VEC_UP;
    case DIR_RIGHT: return VEC_RIGHT;
    case DIR_DOWN: return VEC_DOWN;
    case DIR_LEFT: return VEC_LEFT;
    default: return {};
  }
}

struct NamedConstant {
  std::string_view family;
  std::string_view name;
  int value;
};

// Every constant of the list above, in its order.
std::span<const NamedConstant> named_constants();

// Registers every constant as a global, with INT_MAX and the four VEC_
// points.
void install_constants(core::World& w);

}  // namespace host
