// The starting squads: each squad constant's name and its three mechs, in
// the layout the host reads (name at 1, mechs at 3, 6 and 9).
#include <array>
#include <string_view>

#include "host/constants.h"
#include "scripts/prelude.h"
#include "scripts/islands.h"
#include "scripts/modules.h"

namespace rules {

namespace {

// One squad: the host constant it is looked up by, the text placed at index 1, and the pawn types
// of its three mechs in slot order.
struct SquadRow {
  int squad;
  std::string_view name;
  std::array<std::string_view, 3> mechs;
};

// Rows are found by their constant, not by position, so their order is free. The two placeholder
// rows differ in nothing but that constant.
constexpr SquadRow kSquads[] = {
    {host::SQUAD_ARCHIVE_A, "Squad_Archive_A", {"PunchMech", "TankMech", "ArtiMech"}},
    {host::SQUAD_RUST_A, "Squad_Rust_A", {"JetMech", "RocketMech", "PulseMech"}},
    {host::SQUAD_PINNACLE_A, "Squad_Pinnacle_A", {"LaserMech", "ChargeMech", "ScienceMech"}},
    {host::SQUAD_DETRITUS_A, "Squad_Detritus_A", {"ElectricMech", "WallMech", "RockartMech"}},
    {host::SQUAD_ARCHIVE_B, "Squad_Archive_B", {"JudoMech", "DStrikeMech", "GravMech"}},
    {host::SQUAD_RUST_B, "Squad_Rust_B", {"FlameMech", "IgniteMech", "TeleMech"}},
    {host::SQUAD_PINNACLE_B, "Squad_Pinnacle_B", {"GuardMech", "MirrorMech", "IceMech"}},
    {host::SQUAD_DETRITUS_B, "Squad_Detritus_B", {"LeapMech", "UnstableTank", "NanoMech"}},
    {host::SQUAD_SECRET, "Squad_Secret", {"BeetleMech", "HornetMech", "ScarabMech"}},
    {host::VARNEL_SQUAD_1, "Squad_Bomber", {"PierceMech", "BomblingMech", "ExchangeMech"}},
    {host::VARNEL_SQUAD_2, "Squad_Spiders", {"BulkMech", "ScorpioMech", "FourwayMech"}},
    {host::VARNEL_SQUAD_3, "Squad_Mist", {"NeedleMech", "SmokeMech", "SupermanMech"}},
    {host::VARNEL_SQUAD_4, "Squad_Heat", {"InfernoMech", "DoubletankMech", "NapalmMech"}},
    {host::VARNEL_SQUAD_5, "Squad_Cataclysm", {"BottlecapMech", "TrimissileMech", "HydrantMech"}},
    // Two empty slots of the squad screen.
    {host::VARNEL_SQUAD_6, "Placeholder Slot", {"WallMech", "WallMech", "WallMech"}},
    {host::VARNEL_SQUAD_7, "Placeholder Slot", {"WallMech", "WallMech", "WallMech"}},
};

}  // namespace

// Scans the rows and builds a new table for each call, so a caller may change the result without
// touching the squad data.
TableRef getStartingSquad(int squad) {
  TableRef out = core::new_table();
  for (const SquadRow& r : kSquads) {
    if (r.squad != squad) continue;
    out->set(1, Value(r.name));
    // k = 0, 1, 2 gives the indices 3, 6 and 9; the ones in between stay unset.
    for (int k = 0; k < 3; ++k) out->set(3 + k * 3, Value(r.mechs[static_cast<size_t>(k)]));
    return out;
  }
  // An unknown squad still gives a table, with an empty name and no mechs, so the caller can index
  // the result without a nil check.
  out->set(1, Value(""));
  return out;
}

// The argument is taken as a plain Value so that wrong types reach the check. 2.5 differs from its
// integer part and is looked up as -1, as are nil and texts.
void load_squad(World& w) {
  w.def("getStartingSquad", [](World&, core::Value squad) {
    // A constant that is no whole number names no squad.
    return getStartingSquad(squad.is_number() && squad.number() == squad.integer() ? squad.integer() : -1);
  });
}

}  // namespace rules
