// `scripts/structures`: the asset buildings that missions place as bonus
// objectives. Plain records; the display name is the text id of the record's
// name followed by "_Name".
#include "core/table.h"
#include "host/constants.h"
#include "scripts/modules.h"

namespace rules {

namespace {

struct StructureRow {
  const char* name;
  const char* image;  // image base name, placed through Board:AddUniqueBuilding
  int reward;         // what keeping the building earns
};

const StructureRow kStructures[] = {
    {"Str_Robotics", "str_factory1", host::REWARD_TECH}, {"Str_Bar", "str_bar1", host::REWARD_REP},
    {"Str_Tower", "str_tower1", host::REWARD_REP},       {"Str_Research", "str_research1", host::REWARD_TECH},
    {"Str_Power", "str_power1", host::REWARD_POWER},     {"Str_Clinic", "str_hospital1", host::REWARD_REP},
    {"Str_Shield", "str_energy1", host::REWARD_TECH},    {"Str_Nimbus", "str_recycle1", host::REWARD_POWER},
    {"Str_Battery", "str_battery1", host::REWARD_POWER}, {"Str_Combat", "str_airfield1", host::REWARD_TECH},
};

}  // namespace

void load_structures(core::World& w) {
  for (const StructureRow& s : kStructures)
    w.set_global(std::string_view(s.name), core::Value(core::TableRef(
                             new core::Table{{"Image", core::Value(s.image)}, {"Reward", core::Value(s.reward)}})));
}

}  // namespace rules
