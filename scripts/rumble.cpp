// `scripts/rumble`: the gamepad rumble presets, asked for by name at fixed
// moments of the game (drops, the hangar, pods, the board arriving...).
#include <map>
#include <string>

#include "core/function.h"
#include "host/content_values.h"
#include "scripts/modules.h"

namespace rules {

namespace {

struct RumbleRow {
  const char* name;
  double magnitude;  // 0..1
  double length;     // milliseconds
};

const RumbleRow kRumbles[] = {
    {"dropper", 0.8, 300},        {"start_hangar", 0.1, 4000},    {"single_hangar", 0.75, 400},
    {"pod_opens", 0.8, 500},      {"board_dropin", 0.2, 2000},    {"board_floatout", 0.2, 1000},
    {"crawlout", 0.2, 900},       {"mech_timetravel", 0.8, 300},  {"gameover", 0.15, 6000},
    {"install_core", 0.5, 250},   {"install_weapon", 0.35, 250},  {"install_pilot", 0.35, 250},
    {"power_something", 0.35, 250}, {"pawn_lands", 0.35, 250},    {"webbed", 0.35, 250},
    {"final_explosion", 1, 900},  {"reward", 0.35, 250},          {"shield_down", 0.5, 250},
    {"region_secured", 0.7, 250}, {"region_found", 0.35, 250},
};

}  // namespace

void load_rumble(core::World& w) {
  // Private to the hook: the host only ever asks by name.
  std::map<std::string, const RumbleRow*, std::less<>> presets;
  for (const RumbleRow& r : kRumbles) presets[r.name] = &r;
  w.def("GetRumble", [presets = std::move(presets)](core::World&, std::string name) {
    auto it = presets.find(name);
    if (it == presets.end()) return core::make<host::JoyRumble>(0, 0);
    return core::make<host::JoyRumble>(it->second->magnitude, it->second->length);
  });
}

}  // namespace rules
