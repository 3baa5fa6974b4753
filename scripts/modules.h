// The module list: every content module of the rules layer in load order,
// each with the function that adds its records to a world. A module's source
// file sits at its path (scripts/missions/acid/mission_belt.cpp) and defines
// `void load_<path without "scripts/", '/' as '_'>(core::World&)` below.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace rules {

using LoadFn = void (*)(core::World&);

struct ModuleEntry {
  std::string_view path;
  LoadFn load;  // null: not written yet, or the host's own
};

std::span<const ModuleEntry> module_list();
LoadFn find_module(std::string_view path);
// The two closing entries belong to the host's own setting.
bool is_host_module(std::string_view path);

struct LoadReport {
  std::vector<std::string> loaded;
  std::vector<std::string> missing;
  std::vector<std::string> host_own;  // the host's own entries, not part of this layer
};
// Runs the list in order; a path without a module is passed over with a log line.
LoadReport load_modules(core::World& w);

// Hooks the host calls before any module runs: `GetScripts`, the module
// list as a list of texts in load order.
void install_entry_points(core::World& w);

// Load functions of the written modules, in list order.
void load_global(core::World&);
void load_emitters(core::World&);
void load_text_weapons(core::World&);
void load_text_achievements(core::World&);
void load_text_tooltips(core::World&);
void load_text_missions(core::World&);
void load_text_pawns(core::World&);
void load_text_population(core::World&);
void load_text(core::World&);
void load_color_map(core::World&);
void load_animations(core::World&);
void load_varnel_vn_animations(core::World&);
// The layout registries and their lookups; the edition's offsets.
void load_images(core::World&);
void load_varnel_vn_images(core::World&);
void load_fonts(core::World&);
void load_quests(core::World&);
void load_rumble(core::World&);
void load_weapons_base(core::World&);
void load_weapons_prime(core::World&);
void load_weapons_ranged(core::World&);
void load_weapons_brute(core::World&);
void load_weapons_science(core::World&);
void load_weapons_enemy(core::World&);
void load_weapons_deploy(core::World&);
void load_weapons_snow(core::World&);
void load_weapons_support(core::World&);
void load_weapons_passive(core::World&);
void load_weapons_technovek(core::World&);
void load_pawns(core::World&);
void load_events(core::World&);
void load_pilots(core::World&);
void load_personalities_csv(core::World&);
void load_personalities_personalities(core::World&);
void load_personalities_dialogs(core::World&);
void load_structures(core::World&);
void load_items(core::World&);
// The special missions.
void load_missions_mission_critical(core::World&);
void load_missions_mission_train(core::World&);
void load_missions_mission_volatile(core::World&);
void load_missions_mission_minebase(core::World&);
void load_missions_mission_tutorial(core::World&);
void load_missions_missions(core::World&);
void load_environments(core::World&);
// The snow and grass island missions.
void load_missions_snow_snow_helper(core::World&);
void load_missions_snow_mission_snowbattle(core::World&);
void load_missions_snow_mission_factory(core::World&);
void load_missions_snow_mission_stasis(core::World&);
void load_missions_snow_mission_reactivation(core::World&);
void load_missions_snow_mission_botdefense(core::World&);
void load_missions_snow_mission_freezemines(core::World&);
void load_missions_snow_mission_freezebldg(core::World&);
void load_missions_snow_mission_freezebots(core::World&);
void load_missions_snow_mission_snowstorm(core::World&);
void load_missions_grass_mission_satellites(core::World&);
void load_missions_grass_mission_artillery(core::World&);
void load_missions_grass_mission_airstrike(core::World&);
void load_missions_grass_mission_tanks(core::World&);
void load_missions_grass_mission_mines(core::World&);
void load_missions_grass_mission_dam(core::World&);
void load_missions_grass_mission_tides(core::World&);
// The final battle.
void load_missions_final_env_volcano(core::World&);
void load_missions_final_mission_final(core::World&);
void load_missions_final_env_final(core::World&);
void load_missions_final_mission_final_two(core::World&);
// Acid and sand island missions.
void load_missions_acid_mission_belt(core::World&);
void load_missions_acid_mission_barrels(core::World&);
void load_missions_acid_mission_acid(core::World&);
void load_missions_acid_mission_piston(core::World&);
void load_missions_acid_mission_laser(core::World&);
void load_missions_acid_mission_fence(core::World&);
void load_missions_acid_mission_teleport(core::World&);
void load_missions_acid_mission_disposal(core::World&);
void load_missions_acid_mission_acidtank(core::World&);
void load_missions_acid_mission_respawn(core::World&);
void load_missions_sand_mission_holes(core::World&);
void load_missions_sand_mission_lightning(core::World&);
void load_missions_sand_mission_force(core::World&);
void load_missions_sand_mission_terraform(core::World&);
void load_missions_sand_mission_sandstorm(core::World&);
void load_missions_sand_mission_crack(core::World&);
void load_missions_sand_mission_cataclysm(core::World&);
void load_missions_sand_mission_filler(core::World&);
void load_missions_sand_mission_bomb(core::World&);
// Campaign: state, corporations, squads, islands, decks, spawner.
void load_game(core::World&);
void load_corporations(core::World&);
void load_squad(core::World&);
void load_islands(core::World&);
void load_drops(core::World&);
void load_spawner_backend(core::World&);
void load_spawner(core::World&);

// Boss missions, after the island missions.
void load_missions_bosses_boss(core::World&);
void load_missions_bosses_spider(core::World&);
void load_missions_bosses_bot(core::World&);
void load_missions_bosses_goo(core::World&);
void load_missions_bosses_firefly(core::World&);
void load_missions_bosses_beetle(core::World&);
void load_missions_bosses_hornet(core::World&);
void load_missions_bosses_scorpion(core::World&);
void load_missions_bosses_psion(core::World&);
void load_varnel_vn_spawner_backend(core::World&);
void load_varnel_vn_corporations(core::World&);
void load_varnel_vn_global(core::World&);
void load_varnel_vn_weapons_base(core::World&);
void load_varnel_vn_weapons_enemy(core::World&);
void load_varnel_vn_weapons(core::World&);
void load_varnel_vn_pawns(core::World&);
void load_varnel_vn_text(core::World&);
// The edition's bosses.
void load_varnel_bosses_starfish(core::World&);
void load_varnel_bosses_burnbug(core::World&);
void load_varnel_bosses_centipede(core::World&);
void load_varnel_bosses_digger(core::World&);
void load_varnel_bosses_scarab(core::World&);
void load_varnel_bosses_blobber(core::World&);
void load_varnel_bosses_leaper(core::World&);
void load_varnel_bosses_crab(core::World&);
void load_varnel_bosses_dung(core::World&);
void load_varnel_bosses_bouncer(core::World&);
void load_varnel_bosses_shaman(core::World&);
void load_varnel_bosses_mosquito(core::World&);
void load_varnel_missions_grass_mission_armored_train(core::World&);
void load_varnel_missions_grass_mission_fires(core::World&);
void load_varnel_missions_grass_mission_repair(core::World&);
void load_varnel_missions_snow_mission_boombots(core::World&);
void load_varnel_missions_snow_mission_hacking(core::World&);
void load_varnel_missions_snow_mission_shields(core::World&);
// The edition's acid and sand island missions.
void load_varnel_missions_sand_mission_trapped(core::World&);
void load_varnel_missions_sand_mission_wind(core::World&);
void load_varnel_missions_sand_mission_terratide(core::World&);
void load_varnel_missions_acid_mission_civilians(core::World&);
void load_varnel_missions_acid_mission_acidstorm(core::World&);
void load_varnel_missions_acid_mission_nanostorm(core::World&);
void load_varnel_missions_acid_mission_missiles(core::World&);
void load_varnel_vn_pilots(core::World&);

}  // namespace rules
