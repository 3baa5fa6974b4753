// `scripts/missions/bosses/spider`: the spider leader, which throws eggs after
// each spawn phase (two, then three and two in turn), its eggs that hatch
// into spiderlings, and `Mission_SpiderBoss`.
#include <string>

#include "scripts/global/pawn.h"
#include "scripts/missions/bosses/boss.h"
#include "scripts/missions/missions/mission_internal.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kBossID("BossID"), kEggCount("EggCount"), kEggInfo("EggInfo"), kSpiderType("SpiderType");
const Key kSpawnSpiderlings("SpawnSpiderlings"), kFlyingSpawns("FlyingSpawns");
constexpr const char* kEgg = "SpiderlingEgg1";

// The eggs' flight: image, launch and landing sounds, as FlyingSpawns reads them.
TableRef egg_info() {
  return core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
      {"image", "effects/shotup_spider.png"},
      {"launch", "/enemy/spider_boss_1/attack_egg_launch"},
      {"impact", "/enemy/spider_boss_1/attack_egg_land"}});
}

// Throws one batch of eggs from the boss's tile. A dead or frozen boss returns before EggCount is
// written, so the alternation later resumes where it stopped.
void spawn_spiderlings(World& w, Table& self) {
  host::Board* b = board(w, "SpawnSpiderlings");
  if (!b) return;
  int id = int_field(self, kBossID);
  // The unit is fetched only once the id is known to be alive, so a dead boss takes the same null
  // path as a missing one.
  host::Unit* boss = b->IsPawnAlive(id) ? b->GetPawn(id) : nullptr;
  if (!boss || boss->IsFrozen()) return;
  int last = int_field(self, kEggCount);
  // All three tests joined by "or" choose 2, and anything else gives 3. Starting from -1 the
  // counts run 2, 3, 2, 3; on easy they stay at 2.
  int count = last == -1 || difficulty(w) == host::DIFF_EASY || last == 3 ? 2 : 3;
  self.set(kEggCount, Value(count));
  // The throw goes through the mission table by key, so a mission that replaces FlyingSpawns or
  // EggInfo changes it without touching this function.
  call(w, self, kFlyingSpawns, {Value(boss->GetSpace()), Value(count), Value(kEgg), self.get(kEggInfo.str())});
}

void load_spider_pawns(World& w) {
  bosses::boss_pawn(w, "SpiderBoss",
                    {{"Health", 6},
                     {"MoveSpeed", 2},
                     {"Image", "spider"},
                     {"ImageOffset", 2},
                     {"SkillList", list_of({})},
                     {"Portrait", "enemy/SpiderB"},
                     {"Ranged", 1},
                     {"VoidShockImmune", true},
                     {"Jumper", true},
                     {"IgnoreSmoke", true},
                     {"ImpactMaterial", host::IMPACT_FLESH},
                     {"SoundLocation", "/enemy/spider_boss_1/"},
                     {"Tooltip", "SpiderBoss_Tooltip"},
                     {"Tier", host::TIER_BOSS}});
  // The egg cannot move, and its one skill is the hatching, so its turn is spent becoming a
  // spiderling unless it is destroyed first.
  AddPawn(w, kEgg,
          {{"Health", 1},
           {"MoveSpeed", 0},
           {"Image", "spiderling_egg1"},
           {"SkillList", list_of({"SpiderlingHatch1"})},
           {"VoidShockImmune", true},
           {"Minor", true},
           {"IgnoreSmoke", true},
           {"IsPortrait", false},
           {"DefaultTeam", host::TEAM_ENEMY},
           {"SoundLocation", "/enemy/spiderling_egg/"},
           {"ImpactMaterial", host::IMPACT_FLESH}});
}

void load_spider_skills(World& w) {
  // SpiderBoss has an empty SkillList, so this skill exists for its Tooltip entry to name, giving
  // the preview something to play.
  TableRef tip = derive_skill(w, "SpiderBoss_Tooltip", "SelfTarget",
                              {{"Class", "Enemy"},
                               {"TipImage", scene({{"Unit", Point(2, 2)},
                                                   {"Target", Point(2, 2)},
                                                   {"CustomPawn", "SpiderBoss"},
                                                   {"Length", 6}})}});
  // The script finds the mission and its EggInfo by global name, as text. Renaming either would
  // break the preview without any compile error.
  effect_hook(*tip, [](World&, Table&, Point, Point) {
    auto fx = new_effect();
    fx->AddScript(std::string("Mission_SpiderBoss:FlyingSpawns(Point(2,2),3,\"") + kEgg +
                  "\",Mission_SpiderBoss.EggInfo)");
    return fx;
  });

  TableRef hatch = derive_skill(w, "SpiderlingHatch1", "SelfTarget",
                                {{"Class", "Enemy"},
                                 {"SpiderType", "Spiderling1"},
                                 {"TipImage", scene({{"Unit", Point(2, 2)},
                                                     {"Target", Point(2, 2)},
                                                     {"CustomPawn", kEgg}})}});
  // The order matters: the egg is removed first, so the tile is free when the zero-damage hit that
  // carries the new pawn lands.
  effect_hook(*hatch, [](World&, Table& self, Point p1, Point) {
    auto fx = new_effect();
    // The egg leaves without a death, and its spiderling takes the tile.
    fx->AddScript("Board:RemovePawn(" + p1.GetString() + ")");
    host::SpaceDamage spiderling(p1, 0);
    // The pawn type comes from the skill's SpiderType, so a derived hatch skill can bring out
    // another unit by overriding that one field.
    spiderling.sPawn = field_text(self, kSpiderType);
    spiderling.sSound = "/enemy/spiderling_egg/hatch";
    fx->AddDamage(spiderling);
    return fx;
  });
  // The score is the same 10 for any tile, as the skill can only be aimed at the egg itself.
  def_hook(*hatch, "GetTargetScore", [](World&, Table&, Point, Point) { return 10; });
}

}  // namespace

void load_missions_bosses_spider(World& w) {
  load_spider_pawns(w);
  load_spider_skills(w);
  // An EggCount of -1 means that no batch has been thrown yet, which makes the first one two eggs.
  TableRef m = bosses::boss_mission(w, "Mission_SpiderBoss",
                                    {{"BossPawn", "SpiderBoss"},
                                     {"BossText", "Mission_SpiderBoss_Obj"},
                                     {"GlobalSpawnMod", -2},
                                     {"EggCount", -1},
                                     {"EggInfo", Value(egg_info())}});
  if (!m) return;
  // The two eggs placed at the start do not touch EggCount, so the first thrown batch is still
  // two. An egg that finds no tile is logged and the mission carries on.
  def(*m, kStartMission, [](World& w, Table& self) {
    bosses::start_boss(w, self);
    bosses::block_pawns(w, self, {"Blobber", "Spider", "Jelly_Spider", "Shaman"});
    if (host::Board* b = board(w, "Mission_SpiderBoss:StartMission"))
      for (int i = 0; i < 2; ++i)
        if (b->AddPawn(w, kEgg) == host::kNoTile) say(w, "Mission_SpiderBoss: the host could not place an egg");
  });
  // The ordinary spawns are made first and the eggs follow, so the eggs come on top of the count
  // that GetSpawnCount gives.
  def(*m, Key("UpdateSpawning"), [](World& w, Table& self) {
    call(w, self, kSpawnPawns, {call(w, self, kGetSpawnCount)});
    call(w, self, kSpawnSpiderlings);
  });
  def(*m, kSpawnSpiderlings, [](World& w, Table& self) { spawn_spiderlings(w, self); });
}

}  // namespace rules
