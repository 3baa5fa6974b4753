// `scripts/missions/missions`: the mission framework. `Mission` is the base
// of every mission; the engine host calls its wrappers by name and they call
// the subclass hooks that concrete missions override. The class is made
// once the lifecycle, bonus and spawning operations stand, and a few
// operations come after it, so that `GetMaxEnemy` replaces the getter of
// `MaxEnemy` and the later ones get no getters of their own.
#include "scripts/global/skill.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

TableRef fields(std::initializer_list<std::pair<Key, Value>> f) { return core::make<Table>(f); }

}  // namespace

void load_missions_missions(World& w) {
  define_bonus_globals(w);

  TableRef mission = fields({
      {"Name", "Mission"},
      {"MapList", list_of({})},
      {"InfiniteSpawn", false},
      {"BlockCracks", false},
      {"Objectives", list_of({})},
      {"BonusObjs", list_of({})},
      {"BonusPool", list_of({BONUS_KILL_FIVE, BONUS_GRID, BONUS_MECHS, BONUS_DEBRIS, BONUS_PACIFIST, BONUS_SELFDAMAGE})},
      {"UseBonus", true},
      {"BossMission", false},
      {"RetreatEndingMessage", true},
      {"Environment", "Env_Null"},
      {"TurnLimit", 4},
      {"SpawnStart", 5},
      {"SpawnStart_Easy", list_of({4, 5})},
      {"SpawnStart_Unfair", 5},
      {"GlobalSpawnMod", 0},
      {"SpawnStartMod", 0},
      {"SpawnMod", 0},
      {"MapTags", "generic"},
      {"MapVetoes", list_of({})},
      {"VoiceEvents", list_of({})},
      {"PowerStart", 0},
      {"AssetId", ""},
      {"Ambience", ""},
      {"AssetPassive", ""},
      {"DebrisId", list_of({})},
      {"MaxEnemy", 6},
      {"MaxEnemy_Easy", 6},
      {"DiffMod", host::DIFF_MOD_NONE},
      {"BlockedSpawns", 0},
      {"KilledVek", 0},
      {"BlockEasy", false},
      {"CustomTile", ""},
      {"NextPhase", ""},
      {"PhaseCount", 1},
      {"BlockSecret", false},
      {"ID", ""},
  });
  w.set_global(kMission, Value(mission));
  define_lifecycle(w, *mission);
  define_bonus(w, *mission);
  define_spawning(w, *mission);
  CreateClass(w, *mission);
  define_spawning_after(w, *mission);
  define_lifecycle_after(w, *mission);
  define_mission_hooks(w);

  TableRef infinite = New(w, mission,
                          fields({{"InfiniteSpawn", true},
                                  {"SpawnsPerTurn", list_of({2, 3})},
                                  {"SpawnsPerTurn_Easy", list_of({2, 1})},
                                  {"SpawnsPerTurn_Unfair", list_of({5, 5})},
                                  {"SpawnStart", list_of({3, 3, 4, 4})},
                                  {"SpawnStart_Easy", list_of({2, 2, 3, 3})},
                                  {"SpawnStart_Unfair", list_of({5, 5, 5, 5})},
                                  {"BonusPool", list_of({BONUS_GRID, BONUS_MECHS, BONUS_BLOCK, BONUS_KILL_FIVE,
                                                         BONUS_DEBRIS, BONUS_PACIFIST, BONUS_SELFDAMAGE})}}));
  w.set_global("Mission_Infinite", Value(infinite));
  TableRef automatic = New(w, infinite);
  // Its own Initialize, which does what the base's does.
  def(*automatic, kInitialize, [](World& w, Table& self, Value list) { call(w, self, kPrepBonus, {list}); });
  w.set_global("Mission_Auto", Value(automatic));
  w.set_global("Mission_Survive", Value(New(w, infinite)));
  w.set_global("Mission_Battle", Value(New(w, mission)));
  w.set_global("Mission_Test", Value(New(w, mission)));
}

}  // namespace rules
