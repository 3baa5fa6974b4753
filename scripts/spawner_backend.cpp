// The enemy tables: the categories rosters are composed from, the island
// locks, the groups of families that may not share an island, the flying
// and weak sets and the boss forms a spawner may hand out.
#include <array>
#include <string_view>

#include "scripts/campaign_support.h"
#include "scripts/prelude.h"
#include "scripts/modules.h"
#include "scripts/spawner.h"

namespace rules {

using campaign::name_set;
using campaign::names;

namespace {

// Two names of one group exclude each other; kept in the module, as no one
// else reads the groups.
constexpr std::array<std::array<std::string_view, 3>, 5> kExclusiveGroups{{
    {"Leaper", "Scorpion", ""},
    {"Spider", "Shaman", "Blobber"},
    {"Jelly_Spider", "Spider", ""},
    {"Burrower", "Jelly_Explode", "Mission_Acid"},
    {"Moth", "Crab", "Scarab"},
}};

// Groups of two are padded with "" to fill the array; skipping it keeps an empty name from
// matching such a group.
bool in_group(const std::array<std::string_view, 3>& g, std::string_view name) {
  for (std::string_view n : g)
    if (!n.empty() && n == name) return true;
  return false;
}

// Ties an enemy family or a boss mission to the number of one island.
struct Lock {
  std::string_view name;
  int island;
};
constexpr Lock kIslandLocks[] = {
    {"Firefly", 1},
    {"Hornet", 1},
    {"Scorpion", 1},
    {"Leaper", 3},
    {"Scarab", 2},
    {"Crab", 1},
    {"Beetle", 2},
    {"Digger", 3},
    {"Jelly_Health", 1},
    {"Jelly_Explode", 2},
    {"Jelly_Regen", 4},
    {"Jelly_Armor", 3},
    {"Jelly_Lava", 1},
    {"Mission_ScorpionBoss", 2},
    {"Mission_BlobBoss", 2},
    {"Mission_BotBoss", 3},
    {"Mission_JellyBoss", 3},
    {"Blobber", 1},
    {"Spider", 4},
    {"Burrower", 4},
    {"Centipede", 3},
    {"Mission_FireflyBoss", 1},
    {"Mission_BeetleBoss", 2},
    {"Mission_SpiderBoss", 4},
    {"Mission_HornetBoss", 1},
};

}  // namespace

// The relation does not carry over between groups: Spider excludes both Shaman and Jelly_Spider,
// but those two stand in different groups and do not exclude each other.
bool checkExclusiveList(std::string_view a, std::string_view b) {
  for (const auto& g : kExclusiveGroups)
    if (in_group(g, a) && in_group(g, b)) return true;
  return false;
}

// Publishes the tables as globals. The spawner looks up WeakPawns and BossesList by name at each
// draw, so a change to either takes effect on the next pawn.
void load_spawner_backend(World& w) {
  TableRef lists = core::new_table();
  lists->set("Leaders", Value(names({"Jelly_Health", "Jelly_Regen", "Jelly_Armor", "Jelly_Explode"})));
  lists->set("Core", Value(names({"Firefly", "Hornet", "Scarab", "Scorpion", "Leaper"})));
  lists->set("Unique", Value(names({"Crab", "Beetle", "Digger", "Spider", "Blobber", "Burrower", "Centipede"})));
  w.set_global("EnemyLists", Value(lists));

  TableRef locks = core::new_table();
  // Keyed by name, so a name listed twice would keep the later island.
  for (const Lock& l : kIslandLocks) locks->set(Value(l.name), Value(l.island));
  w.set_global("IslandLocks", Value(locks));

  w.set_global("FlyingEnemies", Value(name_set({"Hornet"})));
  // Decides which side of the weak deck a family belongs to. Any name left out, such as Beetle,
  // counts as strong.
  w.set_global("WeakPawns",
               Value(name_set({"Jelly_Health", "Jelly_Regen", "Jelly_Armor", "Jelly_Explode", "Jelly_Lava", "Scorpion",
                               "Firefly", "Hornet", "Leaper", "Scarab", "Snowmine", "Snowlaser", "Snowtank"})));
  // The spawner looks for family + "Boss" here, so the spelling must match the family name
  // exactly. Digger has no entry, and a Digger that rolls an upgrade stays "Digger2".
  w.set_global("BossesList",
               Value(name_set({"BlobberBoss", "SpiderBoss", "BeetleBoss", "HornetBoss", "FireflyBoss", "ScorpionBoss",
                               "JellyBoss", "BouncerBoss", "BurnbugBoss", "CentipedeBoss", "CrabBoss", "DungBoss",
                               "MosquitoBoss", "ScarabBoss", "ShamanBoss", "StarfishBoss"})));

  w.def("checkExclusiveList",
        [](World&, const std::string& a, const std::string& b) { return checkExclusiveList(a, b); });
}

}  // namespace rules
