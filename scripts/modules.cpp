/*
 * Holds the one ordered list of script modules and runs it. Each row pairs a path with a load
 * function, or with null when there is nothing here to run. load_modules walks the rows from top
 * to bottom, hands the world to each function and sorts every path into one of three groups in its
 * report. The same rows answer lookups by path and supply the GetScripts entry point, so a module
 * is added or moved by changing the list alone. The two host paths are the exception, being named
 * again in is_host_module.
 */
#include "scripts/modules.h"

#include <string>

namespace rules {

namespace {

// The module list in load order. A null entry is a module not written yet
// (or, for the last two, one that belongs to the host).
const ModuleEntry kModules[] = {
    {"scripts/global", &load_global},
    {"scripts/emitters", &load_emitters},
    {"scripts/text_weapons", &load_text_weapons},
    {"scripts/text_achievements", &load_text_achievements},
    {"scripts/text_tooltips", &load_text_tooltips},
    {"scripts/text_missions", &load_text_missions},
    {"scripts/text_pawns", &load_text_pawns},
    {"scripts/text_population", &load_text_population},
    {"scripts/text", &load_text},
    {"scripts/color_map", &load_color_map},
    {"scripts/animations", &load_animations},
    {"scripts/images", &load_images},
    {"scripts/fonts", &load_fonts},
    {"scripts/game", &load_game},
    {"scripts/quests", &load_quests},
    {"scripts/rumble", &load_rumble},
    {"scripts/weapons_base", &load_weapons_base},
    {"scripts/weapons_enemy", &load_weapons_enemy},
    {"scripts/weapons_prime", &load_weapons_prime},
    {"scripts/weapons_ranged", &load_weapons_ranged},
    {"scripts/weapons_brute", &load_weapons_brute},
    {"scripts/weapons_science", &load_weapons_science},
    {"scripts/weapons_deploy", &load_weapons_deploy},
    {"scripts/weapons_support", &load_weapons_support},
    {"scripts/weapons_snow", &load_weapons_snow},
    {"scripts/weapons_passive", &load_weapons_passive},
    {"scripts/weapons_technovek", &load_weapons_technovek},
    {"scripts/personalities/csv", &load_personalities_csv},
    {"scripts/personalities/personalities", &load_personalities_personalities},
    {"scripts/personalities/dialogs", &load_personalities_dialogs},
    {"scripts/corporations", &load_corporations},
    {"scripts/pawns", &load_pawns},
    {"scripts/squad", &load_squad},
    {"scripts/events", &load_events},
    {"scripts/missions/missions", &load_missions_missions},
    {"scripts/pilots", &load_pilots},
    {"scripts/islands", &load_islands},
    {"scripts/drops", &load_drops},
    {"scripts/spawner_backend", &load_spawner_backend},
    {"scripts/spawner", &load_spawner},
    {"scripts/structures", &load_structures},
    {"scripts/environments", &load_environments},
    {"scripts/items", &load_items},
    {"scripts/missions/mission_critical", &load_missions_mission_critical},
    {"scripts/missions/mission_train", &load_missions_mission_train},
    {"scripts/missions/mission_volatile", &load_missions_mission_volatile},
    {"scripts/missions/mission_minebase", &load_missions_mission_minebase},
    {"scripts/missions/mission_tutorial", &load_missions_mission_tutorial},
    {"scripts/missions/acid/mission_belt", &load_missions_acid_mission_belt},
    {"scripts/missions/acid/mission_barrels", &load_missions_acid_mission_barrels},
    {"scripts/missions/acid/mission_acid", &load_missions_acid_mission_acid},
    {"scripts/missions/acid/mission_piston", &load_missions_acid_mission_piston},
    {"scripts/missions/acid/mission_laser", &load_missions_acid_mission_laser},
    {"scripts/missions/acid/mission_fence", &load_missions_acid_mission_fence},
    {"scripts/missions/acid/mission_teleport", &load_missions_acid_mission_teleport},
    {"scripts/missions/acid/mission_disposal", &load_missions_acid_mission_disposal},
    {"scripts/missions/acid/mission_acidtank", &load_missions_acid_mission_acidtank},
    {"scripts/missions/acid/mission_respawn", &load_missions_acid_mission_respawn},
    {"scripts/missions/sand/mission_holes", &load_missions_sand_mission_holes},
    {"scripts/missions/sand/mission_lightning", &load_missions_sand_mission_lightning},
    {"scripts/missions/sand/mission_force", &load_missions_sand_mission_force},
    {"scripts/missions/sand/mission_terraform", &load_missions_sand_mission_terraform},
    {"scripts/missions/sand/mission_sandstorm", &load_missions_sand_mission_sandstorm},
    {"scripts/missions/sand/mission_crack", &load_missions_sand_mission_crack},
    {"scripts/missions/sand/mission_cataclysm", &load_missions_sand_mission_cataclysm},
    {"scripts/missions/sand/mission_filler", &load_missions_sand_mission_filler},
    {"scripts/missions/sand/mission_bomb", &load_missions_sand_mission_bomb},
    {"scripts/missions/snow/snow_helper", &load_missions_snow_snow_helper},
    {"scripts/missions/snow/mission_snowbattle", &load_missions_snow_mission_snowbattle},
    {"scripts/missions/snow/mission_factory", &load_missions_snow_mission_factory},
    {"scripts/missions/snow/mission_stasis", &load_missions_snow_mission_stasis},
    {"scripts/missions/snow/mission_reactivation", &load_missions_snow_mission_reactivation},
    {"scripts/missions/snow/mission_botdefense", &load_missions_snow_mission_botdefense},
    {"scripts/missions/snow/mission_freezemines", &load_missions_snow_mission_freezemines},
    {"scripts/missions/snow/mission_freezebldg", &load_missions_snow_mission_freezebldg},
    {"scripts/missions/snow/mission_freezebots", &load_missions_snow_mission_freezebots},
    {"scripts/missions/snow/mission_snowstorm", &load_missions_snow_mission_snowstorm},
    {"scripts/missions/grass/mission_satellites", &load_missions_grass_mission_satellites},
    {"scripts/missions/grass/mission_artillery", &load_missions_grass_mission_artillery},
    {"scripts/missions/grass/mission_airstrike", &load_missions_grass_mission_airstrike},
    {"scripts/missions/grass/mission_tanks", &load_missions_grass_mission_tanks},
    {"scripts/missions/grass/mission_mines", &load_missions_grass_mission_mines},
    {"scripts/missions/grass/mission_dam", &load_missions_grass_mission_dam},
    {"scripts/missions/grass/mission_tides", &load_missions_grass_mission_tides},
    {"scripts/missions/bosses/boss", &load_missions_bosses_boss},
    {"scripts/missions/bosses/spider", &load_missions_bosses_spider},
    {"scripts/missions/bosses/bot", &load_missions_bosses_bot},
    {"scripts/missions/bosses/goo", &load_missions_bosses_goo},
    {"scripts/missions/bosses/firefly", &load_missions_bosses_firefly},
    {"scripts/missions/bosses/beetle", &load_missions_bosses_beetle},
    {"scripts/missions/bosses/hornet", &load_missions_bosses_hornet},
    {"scripts/missions/bosses/scorpion", &load_missions_bosses_scorpion},
    {"scripts/missions/bosses/slug", nullptr},
    {"scripts/missions/bosses/psion", &load_missions_bosses_psion},
    {"scripts/missions/final/env_volcano", &load_missions_final_env_volcano},
    {"scripts/missions/final/mission_final", &load_missions_final_mission_final},
    {"scripts/missions/final/env_final", &load_missions_final_env_final},
    {"scripts/missions/final/mission_final_two", &load_missions_final_mission_final_two},
    {"scripts/varnel/vn_global", &load_varnel_vn_global},
    {"scripts/varnel/vn_images", &load_varnel_vn_images},
    {"scripts/varnel/vn_animations", &load_varnel_vn_animations},
    {"scripts/varnel/vn_game", nullptr},
    {"scripts/varnel/vn_weapons_base", &load_varnel_vn_weapons_base},
    {"scripts/varnel/vn_weapons_enemy", &load_varnel_vn_weapons_enemy},
    {"scripts/varnel/vn_weapons", &load_varnel_vn_weapons},
    {"scripts/varnel/vn_spawner_backend", &load_varnel_vn_spawner_backend},
    {"scripts/varnel/vn_corporations", &load_varnel_vn_corporations},
    {"scripts/varnel/vn_pawns", &load_varnel_vn_pawns},
    {"scripts/varnel/vn_text", &load_varnel_vn_text},
    {"scripts/varnel/bosses/starfish", &load_varnel_bosses_starfish},
    {"scripts/varnel/bosses/burnbug", &load_varnel_bosses_burnbug},
    {"scripts/varnel/bosses/centipede", &load_varnel_bosses_centipede},
    {"scripts/varnel/bosses/digger", &load_varnel_bosses_digger},
    {"scripts/varnel/bosses/scarab", &load_varnel_bosses_scarab},
    {"scripts/varnel/bosses/blobber", &load_varnel_bosses_blobber},
    {"scripts/varnel/bosses/leaper", &load_varnel_bosses_leaper},
    {"scripts/varnel/bosses/crab", &load_varnel_bosses_crab},
    {"scripts/varnel/bosses/dung", &load_varnel_bosses_dung},
    {"scripts/varnel/bosses/bouncer", &load_varnel_bosses_bouncer},
    {"scripts/varnel/bosses/shaman", &load_varnel_bosses_shaman},
    {"scripts/varnel/bosses/mosquito", &load_varnel_bosses_mosquito},
    {"scripts/varnel/missions/grass/mission_armored_train", &load_varnel_missions_grass_mission_armored_train},
    {"scripts/varnel/missions/grass/mission_fires", &load_varnel_missions_grass_mission_fires},
    {"scripts/varnel/missions/grass/mission_repair", &load_varnel_missions_grass_mission_repair},
    {"scripts/varnel/missions/sand/mission_trapped", &load_varnel_missions_sand_mission_trapped},
    {"scripts/varnel/missions/sand/mission_wind", &load_varnel_missions_sand_mission_wind},
    {"scripts/varnel/missions/sand/mission_terratide", &load_varnel_missions_sand_mission_terratide},
    {"scripts/varnel/missions/snow/mission_boombots", &load_varnel_missions_snow_mission_boombots},
    {"scripts/varnel/missions/snow/mission_hacking", &load_varnel_missions_snow_mission_hacking},
    {"scripts/varnel/missions/snow/mission_shields", &load_varnel_missions_snow_mission_shields},
    {"scripts/varnel/missions/acid/mission_civilians", &load_varnel_missions_acid_mission_civilians},
    {"scripts/varnel/missions/acid/mission_acidstorm", &load_varnel_missions_acid_mission_acidstorm},
    {"scripts/varnel/missions/acid/mission_nanostorm", &load_varnel_missions_acid_mission_nanostorm},
    {"scripts/varnel/missions/acid/mission_missiles", &load_varnel_missions_acid_mission_missiles},
    {"scripts/varnel/vn_pilots", &load_varnel_vn_pilots},
    {"user/missionData", nullptr},  // the host's own
    {"scripts/modloader", nullptr},  // the host's own
};

}  // namespace

// A view of the static array, not a copy: it stays valid for the whole run and costs nothing to
// pass on. It includes the rows with a null function, so a caller has to test load before calling
// it.
std::span<const ModuleEntry> module_list() { return kModules; }

// Tells a null row that is expected from one that is a gap. The two paths repeat the last two rows
// of the list and are compared whole, so a renamed row must be renamed here too; otherwise
// load_modules would log it and report it as missing.
bool is_host_module(std::string_view path) { return path == "user/missionData" || path == "scripts/modloader"; }

// Null has two meanings here: the path is not in the list, or it is listed without a function.
// "scripts/missions/bosses/slug" and a misspelt path give the same answer, so a caller who needs
// to know which it was has to search module_list.
LoadFn find_module(std::string_view path) {
  for (const ModuleEntry& m : kModules)
    if (m.path == path) return m.load;
  return nullptr;
}

// Only defines GetScripts and loads nothing, so it does not depend on load_modules having run.
void install_entry_points(core::World& w) {
  w.def("GetScripts", [](core::World&) {
    // Built anew on each call, so a script that changes the table it received does not alter what
    // the next caller gets, nor the list itself.
    core::TableRef paths = core::new_table();
    // Pushes every path in load order, including those with no function here. The result names
    // what belongs to the game's script set, not what was loaded; the report of load_modules tells
    // that.
    for (const ModuleEntry& m : kModules) paths->push(core::Value(m.path));
    return paths;
  });
}

// Runs every available module once per call and keeps no record between calls, so a second call on
// the same world runs all the load functions again. Each path ends up in exactly one of loaded,
// host_own and missing, and their sizes add up to the length of the list.
LoadReport load_modules(core::World& w) {
  LoadReport report;
  for (const ModuleEntry& m : kModules) {
    // The function is tested before the path, so a host path that was given a function would be
    // run and reported as loaded like any other.
    if (m.load) {
      // Order matters because modules build on records by name: Mission_Factory derives from
      // Mission_Critical, and the list keeps scripts/missions/mission_critical ahead of
      // scripts/missions/snow/mission_factory. A new row belongs below the modules whose records
      // it uses.
      m.load(w);
      // Noted only once the function has returned. Should one throw, the exception leaves
      // load_modules, the later rows are not run and the caller gets no report.
      report.loaded.emplace_back(m.path);
    } else if (is_host_module(m.path)) {
      // Nothing is logged for these, since a null function is the normal state for a path the host
      // handles itself.
      report.host_own.emplace_back(m.path);
    } else {
      // A gap does not stop the run; the rows after it are still loaded. With the list as it
      // stands, this branch takes scripts/missions/bosses/slug and scripts/varnel/vn_game.
      w.log("module " + std::string(m.path) + " is not available, passed over");
      report.missing.emplace_back(m.path);
    }
  }
  // There is no overall success flag. A caller that needs the full set has to check that missing
  // is empty.
  return report;
}

}  // namespace rules
