// The mission framework's pieces, shared by the files of one module
// (`scripts/missions/missions`): the lifecycle, the bonus objectives and the
// spawning. Each file adds its operations to the `Mission` record; the
// module's load function runs them in the order the class needs.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/function.h"
#include "scripts/prelude.h"
#include "core/table.h"
#include "core/world.h"
#include "host/board.h"
#include "host/constants.h"
#include "host/game.h"
#include "host/point.h"
#include "host/skill_effect.h"
#include "host/space_damage.h"
#include "host/unit.h"
#include "scripts/global.h"

namespace rules::missions {


// Bonus objective ids.
inline constexpr int BONUS_ASSET = 1;
inline constexpr int BONUS_KILL = 2;
inline constexpr int BONUS_GRID = 3;
inline constexpr int BONUS_MECHS = 4;
inline constexpr int BONUS_BLOCK = 5;
inline constexpr int BONUS_KILL_FIVE = 6;
inline constexpr int BONUS_DEBRIS = 7;
inline constexpr int BONUS_SELFDAMAGE = 8;
inline constexpr int BONUS_PACIFIST = 9;

// Fields and operations by name.
inline const Key kMission("Mission");
inline const Key kEnvironmentClass("Environment");
inline const Key kID("ID"), kName("Name"), kMapList("MapList"), kMapTags("MapTags");
inline const Key kInfiniteSpawn("InfiniteSpawn"), kBlockCracks("BlockCracks"), kSpawner("Spawner");
inline const Key kObjectives("Objectives"), kBonusObjs("BonusObjs"), kBonusPool("BonusPool"), kUseBonus("UseBonus");
inline const Key kBossMission("BossMission"), kBossGeneric("BossGeneric");
inline const Key kRetreatEndingMessage("RetreatEndingMessage"), kEnvironment("Environment");
inline const Key kLiveEnvironment("LiveEnvironment"), kTurnLimit("TurnLimit");
inline const Key kSpawnStart("SpawnStart"), kSpawnStartEasy("SpawnStart_Easy"), kSpawnStartUnfair("SpawnStart_Unfair");
inline const Key kGlobalSpawnMod("GlobalSpawnMod"), kSpawnStartMod("SpawnStartMod"), kSpawnMod("SpawnMod");
inline const Key kSpawnsPerTurn("SpawnsPerTurn"), kSpawnsPerTurnEasy("SpawnsPerTurn_Easy");
inline const Key kSpawnsPerTurnUnfair("SpawnsPerTurn_Unfair");
inline const Key kVoiceEvents("VoiceEvents"), kPowerStart("PowerStart"), kAssetId("AssetId"), kAssetLoc("AssetLoc");
inline const Key kDebrisId("DebrisId"), kMaxEnemy("MaxEnemy"), kMaxEnemyEasy("MaxEnemy_Easy"), kDiffMod("DiffMod");
inline const Key kBlockedSpawns("BlockedSpawns"), kKilledVek("KilledVek"), kNextPhase("NextPhase"), kCount("Count");
inline const Key kImage("Image"), kReward("Reward");

inline const Key kStartMission("StartMission"), kStartDeployment("StartDeployment"), kNextTurn("NextTurn");
inline const Key kUpdateMission("UpdateMission"), kUpdateObjectives("UpdateObjectives"), kInitialize("Initialize");
inline const Key kPrepBonus("PrepBonus"), kIsUnlocked("IsUnlocked"), kSetupDiffMod("SetupDiffMod");
inline const Key kAddDebris("AddDebris"), kGetDebrisDestroyed("GetDebrisDestroyed"), kGetDamage("GetDamage");
inline const Key kGetKillBonus("GetKillBonus"), kGetPacifistCount("GetPacifistCount");
inline const Key kGetBonusStatus("GetBonusStatus"), kGetBonusObjective("GetBonusObjective");
inline const Key kGetBonusList("GetBonusList"), kGetBonusCompleted("GetBonusCompleted");
inline const Key kGetObjectives("GetObjectives"), kGetObjectiveList("GetObjectiveList");
inline const Key kGetRewardCount("GetRewardCount"), kGetCompletedObjectives("GetCompletedObjectives");
inline const Key kGetCompletedStatus("GetCompletedStatus"), kGetBonusInfo("GetBonusInfo");
inline const Key kGetStartingPawns("GetStartingPawns"), kGetSpawnsPerTurn("GetSpawnsPerTurn");
inline const Key kGetMaxEnemy("GetMaxEnemy"), kGetSpawnCount("GetSpawnCount"), kIsFinalTurn("IsFinalTurn");
inline const Key kCreateSpawner("CreateSpawner"), kGetSpawner("GetSpawner"), kNextPawn("NextPawn");
inline const Key kNextRobot("NextRobot"), kSpawnPawns("SpawnPawns"), kModifyCount("ModifyCount");
inline const Key kStart("Start"), kMarkBoard("MarkBoard"), kPlan("Plan"), kIsEffect("IsEffect");
inline const Key kApplyEffect("ApplyEffect");

// `record.name = function(self, ...)` from a typed lambda.
template <class F>
void def(Table& record, const Key& name, F f) {
  record.set(name, Value(core::fn(std::move(f), std::string(name.view()))));
}

// `self:name(args)`, through the receiver's chain (a missing one logs).
inline Value call(World& w, Table& self, const Key& name, std::initializer_list<Value> args = {}) {
  return w.method(Value(&self), name.str(), args);
}
inline Value call(World& w, const Value& self, const Key& name, std::initializer_list<Value> args = {}) {
  return w.method(self, name.str(), args);
}

// A global hook that a later module provides; a missing one logs and gives nil.
Value call_hook(World& w, std::string_view name, std::initializer_list<Value> args);

inline void say(World& w, const std::string& line) { LOG(w, {Value(line)}); }

// The board, or null with a log line naming the operation.
host::Board* board(World& w, std::string_view op);
host::Game* game(World& w, std::string_view op);

int difficulty(World& w);
int turn_count(World& w);
int int_field(const Table& self, const Key& key);
std::string text_field(const Table& self, const Key& key);

// The record's own list under the key: an inherited (shared) list is copied
// into the record first, so changing it never changes the class.
TableRef own_list(Table& self, const Key& key);
// The entries of a list field (empty when absent).
std::vector<Value> entries(const Table& self, const Key& key);
bool has_bonus(const Table& self, int bonus);

// A list of tiles from a table or a host point list; anything else is
// logged and gives an empty list.
TableRef tile_list(World& w, const Value& v, std::string_view what);

// Whether the value is a record of the class's family: the class itself or
// one derived from it.
bool derives_from(const Value& record, const Table* cls);

// The parts of `Mission`, in the order the module loads them.
void define_lifecycle(World& w, Table& mission);    // before the class
void define_bonus(World& w, Table& mission);        // before the class
void define_spawning(World& w, Table& mission);     // before the class
void define_lifecycle_after(World& w, Table& mission);  // after the class
void define_spawning_after(World& w, Table& mission);   // after the class
void define_bonus_globals(World& w);                // ids, PowerObjective
void define_mission_hooks(World& w);                // CreateMission, CreateTutorial, ReloadMissions

}  // namespace rules::missions
