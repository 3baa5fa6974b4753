// `scripts/varnel/vn_pawns`: the edition's pawn types, made whatever its
// switches say. Its Vek and minor units, its Psion leaders, the mechs of its
// five squads, the debris of the debris bonus, and a bonus loadout for each
// mech of the eight corporation squads.
#include <array>
#include <string>
#include <string_view>

#include "core/table.h"
#include "scripts/prelude.h"
#include "scripts/global.h"
#include "scripts/global/pawn.h"
#include "scripts/modules.h"
#include "scripts/pawns.h"

namespace rules {

namespace {


// Every edition Vek carries a literal Name; its Alpha's is "Alpha " + it.
constexpr EnemyRow kEditionVek[] = {
    {.family = "Starfish", .name = "Starfish", .health = 2, .alpha_health = 4, .move = 3, .image = "starfish",
     .sound = "starfish", .material = host::IMPACT_INSECT},
    {.family = "Bouncer", .name = "Bouncer", .health = 3, .alpha_health = 4, .move = 3, .image = "bouncer",
     .sound = "bouncer", .material = host::IMPACT_INSECT},
    // The one Alpha that moves farther than its tier 1; it is not listed.
    {.family = "Burnbug", .name = "Burnbug", .health = 3, .alpha_health = 4, .move = 2, .alpha_move = 3,
     .image = "burnbug", .sound = "burnbug", .material = host::IMPACT_INSECT, .make = Make::kAlphaDerived},
    // Not a flyer (the base's Flying false).
    {.family = "Dung", .name = "Dung Beetle", .health = 3, .alpha_health = 5, .move = 3, .image = "dungbeetle",
     .sound = "dung", .material = host::IMPACT_INSECT},
    {.family = "Mosquito", .name = "Mosquito", .health = 2, .alpha_health = 4, .move = 4, .image = "mosquito",
     .flags = kFlying | kLargeShield, .sound = "mosquito", .material = host::IMPACT_FLESH},
    {.family = "Moth", .name = "Moth", .health = 3, .alpha_health = 5, .move = 3, .image = "moth",
     .flags = kFlying | kLargeShield, .sound = "moth", .material = host::IMPACT_FLESH},
    {.family = "Shaman", .name = "Shaman", .health = 3, .alpha_health = 5, .move = 2, .image = "shaman",
     .flags = kRanged | kVoidShockImmune, .sound = "shaman", .material = host::IMPACT_BLOB},
    // Placed by the Shaman's attacks.
    {.family = "Totem", .name = "Totem", .health = 1, .alpha_health = 1, .move = 0, .image = "totem",
     .flags = kMinor, .sound = "totem", .material = host::IMPACT_BLOB},
};

constexpr PsionRow kEditionPsions[] = {
    {"Jelly_Spider1", "vnjelly", 9, host::LEADER_SPIDER, "Jelly_Spider_Tooltip"},
    {"Jelly_Fire1", "vnjelly", 8, host::LEADER_FIRE, "Jelly_Fire_Tooltip"},
    {"Jelly_Boost1", "vnjelly", 7, host::LEADER_BOOSTED, "Jelly_Boost_Tooltip"},
};

// Two pieces of it start a mission with the debris bonus objective.
constexpr UnitRow kDebris[] = {
    {.type = "BonusDebris", .team = host::TEAM_ENEMY, .health = 1, .image = "debris1", .flags = kMinor | kNoPortrait,
     .material = host::IMPACT_ROCK, .sound = "/support/vek_egg/"},
};

// Squads whose mechs get a bonus loadout.
constexpr std::string_view kLoadoutSquads[] = {
    "Squad_Archive_A", "Squad_Rust_A", "Squad_Pinnacle_A", "Squad_Detritus_A",
    "Squad_Archive_B", "Squad_Rust_B", "Squad_Pinnacle_B", "Squad_Detritus_B",
};

// The loadouts that carry weapons; every other loadout carries none.
struct LoadoutRow {
  std::string_view mech;
  std::array<std::string_view, 2> skills;
};
constexpr LoadoutRow kArmedLoadouts[] = {
    {"PunchMech", {"Prime_Crack"}},
    {"TankMech", {"Brute_Spear"}},
    {"ArtiMech", {"Ranged_Crack"}},
    {"RocketMech", {"Ranged_SmokeFire", "Passive_HealingSmoke"}},
    {"JetMech", {"Brute_KickBack"}},
    {"PulseMech", {"Science_MassShift"}},
};

void add_bonus_loadouts(World& w) {
  static const Key kSkillList("SkillList");
  for (std::string_view squad : kLoadoutSquads) {
    for (const MechRow& m : mech_rows()) {
      if (m.squad != squad) continue;
      TableRef base(w.global_table(m.type));
      if (!base) {
        w.log("vn_pawns: " + std::string(m.type) + " is not defined; its bonus loadout is passed over");
        continue;
      }
      TableRef skills = core::new_table();
      for (const LoadoutRow& l : kArmedLoadouts)
        if (l.mech == m.type)
          for (std::string_view s : l.skills)
            if (!s.empty()) skills->push(Value(s));
      // An own list even when empty, so the mech's weapons do not show through.
      TableRef rec = core::new_table();
      rec->set(kSkillList, Value(skills));
      w.set_global(std::string(m.type) + "_Bonus", Value(New(w, base, rec)));
    }
  }
}

}  // namespace

void load_varnel_vn_pawns(World& w) {
  add_enemies(w, kEditionVek);
  add_psions(w, kEditionPsions);
  for (std::string_view squad : {"Squad_Bomber", "Squad_Spiders", "Squad_Mist", "Squad_Heat"}) add_mechs(w, squad);
  add_units(w, kDebris);
  add_mechs(w, "Squad_Cataclysm");
  add_bonus_loadouts(w);
}

}  // namespace rules
