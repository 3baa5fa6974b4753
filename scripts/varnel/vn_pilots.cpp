// `scripts/varnel/vn_pilots`: the edition's four pilots, appended to the
// droppable list after every other pilot, and `New_PilotList`, which the
// pilot deck leaves out when the edition's equipment is switched off.
#include "host/constants.h"
#include "scripts/modules.h"
#include "scripts/pilots.h"

namespace rules {

namespace {

// No voice folder of their own; their display names are the host's localized texts.
constexpr PilotRow kEditionPilots[] = {
    {.id = "Pilot_Arrogant", .personality = "Arrogant", .name = "Pilot_Arrogant_Name", .sex = host::SEX_FEMALE,
     .skill = "Arrogant_Boost"},
    {.id = "Pilot_Caretaker", .personality = "Caretaker", .name = "Pilot_Caretaker_Name", .sex = host::SEX_FEMALE,
     .skill = "Adjacent_Heal"},
    {.id = "Pilot_Chemical", .personality = "Chemical", .name = "Pilot_Chemical_Name", .sex = host::SEX_FEMALE,
     .skill = "KO_Boost"},
    {.id = "Pilot_Delusional", .personality = "Delusional", .name = "Pilot_Delusional_Name",
     .sex = host::SEX_FEMALE, .skill = "Reset_Bonus"},
};

}  // namespace

void load_varnel_vn_pilots(core::World& w) {
  add_pilots(w, kEditionPilots);
  core::TableRef ids = core::new_table();
  for (const PilotRow& p : kEditionPilots) ids->push(core::Value(p.id));
  w.set_global("New_PilotList", core::Value(ids));
}

}  // namespace rules
