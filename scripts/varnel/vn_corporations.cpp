// The edition's place in the islands: its pool missions, allowed only while
// new missions are on, and its further bosses.
#include "host/services.h"
#include "scripts/prelude.h"
#include "scripts/campaign_support.h"
#include "scripts/global.h"
#include "scripts/islands.h"
#include "scripts/modules.h"

namespace rules {

namespace {
// Publishes the list of new missions as a global and answers from it whether a mission may be
// used, alongside a fixed list of boss missions. The list is read at each question, so a later
// change to the global takes effect.
const Key kNewCorpMissions("New_Corp_Missions");
}  // namespace

TableRef getNewBosses() {
  return campaign::names({"Mission_BlobberBoss", "Mission_BouncerBoss", "Mission_BurnbugBoss", "Mission_CentipedeBoss",
                          "Mission_CrabBoss", "Mission_DungBoss", "Mission_MosquitoBoss", "Mission_ScarabBoss",
                          "Mission_ShamanBoss", "Mission_StarfishBoss"});
}

// With new missions on, anything passes. With them off, Mission_Wind is refused because it is
// listed, while an unlisted name passes; if the global list is absent, nothing is refused.
bool isAllowed(World& w, const Value& mission) {
  if (w.host().is_new_missions()) return true;
  const Table* fresh = w.global_table(kNewCorpMissions);
  return !(fresh && list_contains(*fresh, mission));
}

void load_varnel_vn_corporations(World& w) {
  w.set_global(
      kNewCorpMissions,
      Value(campaign::names({"Mission_Armored_Train", "Mission_ForestFire", "Mission_Repair", "Mission_Terratide",
                             "Mission_Trapped", "Mission_Wind", "Mission_Hacking", "Mission_Shields",
                             "Mission_BoomBots", "Mission_Missiles", "Mission_AcidStorm", "Mission_Civilians"})));
  w.def("getNewBosses", [](World&) { return getNewBosses(); });
  w.def("isAllowed", [](World& w, Value mission) { return isAllowed(w, mission); });
}

}  // namespace rules
