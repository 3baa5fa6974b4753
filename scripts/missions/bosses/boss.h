// The boss missions' shared pieces: `Mission_Boss`, the base of every boss
// mission (`scripts/missions/bosses/boss`), and the helpers the boss modules
// of both games write their records with.
//
//   boss_pawn(w, "BeetleBoss", {{"Health", 6}, {"SkillList", list_of({"BeetleAtkB"})}});
//   boss_mission(w, "Mission_BeetleBoss", {{"BossPawn", "BeetleBoss"}, {"GlobalSpawnMod", -1}});
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/world.h"
#include "scripts/global/skill.h"

namespace rules::bosses {

// A boss pawn type registered with AddPawn: TEAM_ENEMY and Massive, then
// `fields` (which may say otherwise).
core::TableRef boss_pawn(core::World& w, std::string_view name, Fields fields);
// A boss mission derived from `Mission_Boss` with the fields that differ.
core::TableRef boss_mission(core::World& w, std::string_view name, Fields fields);
// `self:StartBoss()`, for the missions whose start does more.
void start_boss(core::World& w, core::Table& self);
// Bars the families or kinds from the mission's spawner (`BlockPawns`).
void block_pawns(core::World& w, core::Table& self, const std::vector<const char*>& kinds);
// Defines the mission's StartMission: the boss, then the kinds barred.
void start_then_block(core::Table& mission, std::initializer_list<const char*> kinds);
// The unit died on the board: the host knows it and reports it not alive
// (false for -1, for an id never placed and for a unit that flew away).
bool killed(core::World& w, int id);
// The boss pawn's tile; kNoTile when it is not on the board.
host::Point boss_tile(core::World& w, const core::Table& self);

}  // namespace rules::bosses
