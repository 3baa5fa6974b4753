// `scripts/text_missions`: English texts of structures, corporations, bonus
// objectives, mission objectives and hazards. A "_Large" row is its base row
// broken into more lines for the large font; "$1" and "$2" take the counts
// and names a mission passes.
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Supplies the English mission wording as one flat list of id and text, which load_text_missions
// puts into the global Mission_Texts. The rows carry no logic: variants of an objective, such as
// before, during and after battle, are separate ids, and the choice between them is not made here.
// What a placeholder means belongs to its row: $1 is the current damage in Bonus_Grid but the goal
// in Bonus_Kill_Five, where $2 is the count so far. Fixed thresholds are part of the wording, so
// changing the 3 blocked spawns touches Bonus_Block, Bonus_Block_Large and Bonus_Simple_Vek.
const std::pair<const char*, const char*> kRows[] = {
    // Structures, named by the asset objective and the asset tile.
    {"Str_Research_Name", "Research Facility"},
    {"Str_Robotics_Name", "Robotics Factory"},
    {"Str_Bar_Name", "Emergency Bar"},
    {"Str_Tower_Name", "Radio Tower"},
    {"Str_Power_Name", "Power Generator"},
    {"Str_Clinic_Name", "Clinic"},
    {"Str_Shield_Name", "Shield Generator"},
    {"Str_Nimbus_Name", "Nimbus Array"},
    {"Str_Battery_Name", "Battery Depot"},
    {"Str_Combat_Name", "Airfield"},
    // Corporations: the CEO, the corporation, the island's climate.
    {"Corp_Grass_CEO_Name", "Dewi Harlan"},
    {"Corp_Grass_Name", "Archive, Inc."},
    {"Corp_Grass_Environment", "Temperate"},
    {"Corp_Desert_CEO_Name", "Brannoc Vale"},
    {"Corp_Desert_Name", "R.S.T. Corporation"},
    {"Corp_Desert_Environment", "Desert"},
    {"Corp_Snow_CEO_Name", "Cortex Aurel"},
    {"Corp_Snow_Name", "Pinnacle Robotics"},
    {"Corp_Snow_Environment", "Frozen"},
    {"Corp_Factory_CEO_Name", "Ilsa Morrow"},
    {"Corp_Factory_Name", "Detritus Disposal"},
    {"Corp_Factory_Environment", "Industrial"},
    // Bonus objectives in battle; the numbers are the objectives' thresholds.
    {"Bonus_Kill", "Kill all enemies before \nthey retreat"},
    {"Bonus_Grid", "Less than 3 Grid Damage \n(Current Damage: $1)"},
    {"Bonus_Mechs", "End with less than 4 Mech Damage (Current: $1)"},
    {"Bonus_Block", "Block Vek Spawning 3 times\n(Current: $1)"},
    {"Bonus_Block_Large", "Block Vek Spawning\n3 times \n(Current: $1)"},
    {"Bonus_Kill_Five", "Kill at least $1 Enemies \n(Current: $2)"},
    {"Bonus_Asset", "Protect the $1"},
    // The same at mission end.
    {"Bonus_Simple_Kill", "Kill all enemies before they retreat"},
    {"Bonus_Simple_Grid", "Take less than 3 Grid Damage"},
    {"Bonus_Simple_Mechs", "End battle with less than 4 Mech Damage"},
    {"Bonus_Simple_Vek", "Block Vek Spawning 3 times"},
    {"Bonus_Simple_Kill_Five", "Kill at least $1 Enemies"},
    {"Bonus_Simple_Asset", "Protect the $1"},
    {"Asset_Tile_Tip_Present", "Keep this structure safe to earn its reward at the end of the mission."},
    {"Asset_Tile_Tip_Past", "The fate of this structure has been decided."},
    {"Mission_Obj_Failed", " (Failed)"},
    // Special missions.
    {"Mission_Volatile_PreGame", "Do not kill the Volatile Vek"},
    {"Mission_Volatile_InGame", "Do not kill the\nVolatile Vek"},
    {"Mission_Solar_Objective", "Protect the Solar Farms"},
    {"Mission_Solar_Objective_InGame", "Protect the\nSolar Farms"},
    {"Mission_Solar_Name", "Solar Farm"},
    {"Mission_Wind_Objective", "Protect the Wind Farms"},
    {"Mission_Wind_Objective_InGame", "Protect the\nWind Farms"},
    {"Mission_Power_Objective", "Protect the Power Plants"},
    {"Mission_Critical_Tip_Present", "A critical building. Protect it to complete the mission objective."},
    {"Mission_Critical_Tip_Past", "This critical building's fate has been decided."},
    {"Mission_Critical_Damaged", "$1\n(1 building damaged)"},
    {"Mission_Critical_InGame", "$1\n($2 of 2 undamaged)"},
    {"Mission_Train_Obj", "Protect the Supply Train"},
    {"Mission_Train_Obj_Damaged", "Protect the Supply Train\n(Damaged)"},
    {"Mission_Train_Obj_PostDamaged", "Protect the Supply Train (Damaged)"},
    {"Train_Move_Name", "Full Steam"},
    {"Train_Move_Description", "Moves forward 2 tiles along the tracks, destroying anything in its way."},
    // Grass island.
    {"Env_Airstrike_Name", "Air Strike"},
    {"Env_Airstrike_Text", "Bombers will strike the marked tiles at the start of the enemy turn."},
    {"Env_Airstrike_StratText", "AIR STRIKE"},
    {"Env_Airstrike_CombatName", "AIR STRIKE"},
    {"Mission_Artillery_Obj", "Defend the Artillery Support"},
    {"Mission_Dam_Obj", "Destroy the Dam"},
    {"Mission_Satellite_Obj", "Protect the Satellite Launches"},
    {"Mission_Satellite_Obj_Damaged", "Protect the Satellite Launches\n(1 rocket lost)"},
    {"Mission_Satellite_Obj_First", "First launch"},
    {"Mission_Satellite_Obj_First_Large", "First\nlaunch"},
    {"Mission_Satellite_Obj_Second", "Second launch"},
    {"Mission_Satellite_Obj_Second_Large", "Second\nlaunch"},
    {"Mission_Tanks_Obj", "Protect the Relic Tanks"},
    {"Mission_Tanks_Obj_Damaged", "Protect the Relic Tanks\n(1 tank lost)"},
    {"Mission_Tanks_Obj_InGame", "Protect the Tanks\n($1 of 2 undamaged)"},
    {"Env_Tides_Name", "Tidal Waves"},
    {"Env_Tides_Text", "Marked tiles will be flooded by water at the start of the enemy turn."},
    {"Env_Tides_StratText", "TIDAL WAVES"},
    {"Env_Tides_CombatName", "TIDAL WAVES"},
    // Acid island.
    {"Mission_AcidTank_Obj", "Kill 4 enemies coated in A.C.I.D."},
    {"Mission_AcidTank_Obj_PostGame", "Kill 4 enemies coated in A.C.I.D. ($1 kills)"},
    {"Mission_AcidTank_Obj_InGame", "Kill enemies coated\nin A.C.I.D. ($1 of 4)"},
    {"Mission_Barrels_Obj", "Destroy the A.C.I.D. Vats"},
    {"Mission_Barrels_Obj_PostGame", "Destroy the A.C.I.D. Vats (1 left standing)"},
    {"Env_Belt_Name", "Conveyor Belts"},
    {"Env_Belt_Text", "Units on the belts will be moved one tile at the start of the enemy turn."},
    {"Env_Belt_StratText", "CONVEYOR BELTS"},
    {"Env_Belt_CombatName", "CONVEYORS"},
    {"Mission_Disposal_Obj_Unit", "Defend the Disposal Unit"},
    {"Mission_Disposal_Obj_Mnt", "Clear the mountains with the Disposal Unit"},
    // Sand island.
    {"Mission_Bomb_Obj", "Defend the Fission Bombs"},
    {"Mission_Bomb_Obj_Failed", "Defend the Fission Bombs (1 bomb lost)"},
    {"Mission_Bomb_Obj_InGame", "Defend the Bombs\n($1 of 2 undamaged)"},
    {"Env_Cataclysm_Name", "Cataclysm"},
    {"Env_Cataclysm_Text", "The ground on the marked tiles will fall away into a chasm at the start of the enemy turn."},
    {"Env_Cataclysm_StratText", "CATACLYSM"},
    {"Env_Cataclysm_CombatName", "CATACLYSM"},
    {"Env_Seismic_Name", "Seismic Activity"},
    {"Env_Seismic_Text", "Marked tiles will collapse into chasms at the start of the enemy turn."},
    {"Env_Seismic_StratText", "SEISMIC ACTIVITY"},
    {"Env_Seismic_CombatName", "SEISMIC"},
    {"Mission_Filler_Obj", "Defend the Earth Mover"},
    {"Mission_Force_Obj", "Destroy 2 Mountains"},
    {"Mission_Force_Obj_InGame", "Destroy 2 Mountains\n(Current: $1)"},
    {"Env_Lightning_Name", "Lightning Storm"},
    {"Env_Lightning_Text", "Lightning will strike the marked tiles at the start of the enemy turn."},
    {"Env_Lightning_StratText", "LIGHTNING STORM"},
    {"Env_Lightning_CombatName", "LIGHTNING"},
    {"Env_Sandstorm_Name", "Sandstorm"},
    {"Env_Sandstorm_Text", "All DUNES will turn to SMOKE, all SMOKE will be removed."},
    {"Mission_Terraform_Obj_Terra", "Defend the Terraformer"},
    {"Mission_Terraform_Obj_Desert", "Terraform the grassland into desert"},
    // Snow island.
    {"Mission_BotDefense_Obj", "Protect the friendly Trap-Bots"},
    {"Mission_BotDefense_Obj_Post_Fail", "Protect the friendly Trap-Bots (1 Bot lost)"},
    {"Mission_BotDefense_Obj_InGame_Fail", "Protect the friendly\nTrap-Bots (1 lost)"},
    {"Mission_Factory_Objective", "Protect the Robot Factories"},
    {"Mission_Factory_Objective_InGame", "Protect the\nRobot Factories"},
    {"Mission_Factory_Name", "Robot Factory"},
    {"Mission_FreezeBldg_Obj", "Free 5 frozen buildings"},
    {"Mission_FreezeBldg_Obj_InGame", "Free 5 frozen buildings\n(Freed: $1)"},
    {"Mission_FreezeBldg_Obj_InGame_Large", "Free 5 frozen\nbuildings\n(Freed: $1)"},
    {"Mission_FreezeBots_Obj", "Freeze both Bots and keep them alive"},
    {"Mission_FreezeBots_Obj_Post_Failed", "Freeze both Bots and keep them alive (1 frozen)"},
    {"Mission_FreezeBots_Obj_InGame_Both", "Freeze both Bots\nand keep them alive"},
    {"Mission_FreezeBots_Obj_InGame_Remain", "Keep the last Bot\nalive and frozen"},
    {"Env_SnowStorm_Name", "Ice Storm"},
    {"Env_SnowStorm_Text", "Units in the marked tiles will be Frozen at the start of the enemy turn."},
    {"Env_SnowStorm_StratText", "ICE STORM"},
    {"Env_SnowStorm_CombatName", "ICE STORM"},
    {"Pinnacle_FreezeTank_Name", "Freeze Cannon"},
    {"Pinnacle_FreezeTank_Description", "Fires a projectile that Freezes its target."},
    // The final battle.
    {"Env_Final_Name", "Caverns"},
    {"Env_Final_Text",
     "The cave trembles. Marked tiles will be hit by falling rocks or torn open by lava tentacles at the start of the "
     "enemy turn."},
    {"Env_Final_StratText", ""},
    {"Env_FinalCombatName", "CAVE-IN"},
    {"Env_Volcano_Name", "Volcanic Eruption"},
    {"Env_Volcano_Text",
     "The volcano is erupting. Marked tiles will be hit by fireballs or flooded by lava at the start of the enemy "
     "turn."},
    {"Env_Volcano_StratText", ""},
    {"Env_Volcano_CombatName", "ERUPTION"},
    {"Mission_Final_Obj", "Hold out against the Vek on the volcano"},
    {"Mission_Final_Two_Obj", "Protect the Fission Bomb until it is armed"},
    // Bosses.
    {"Mission_BeetleBoss_Obj", "Kill the Beetle Queen"},
    {"Mission_BotBoss_Obj", "Destroy the Bot Overseer"},
    {"Misison_FireflyBoss_Obj", "Kill the Firefly Queen"},
    {"Mission_BlobBoss_Obj", "Kill the Great Goo and every piece of it"},
    {"Mission_BlobBoss_Obj_InGame", "Kill the Great Goo\n(Goos killed: $1)"},
    {"Mission_HornetBoss_Obj", "Kill the Hornet Queen"},
    {"Mission_JellyBoss_Obj", "Kill the Psion Colossus"},
    {"Mission_ScorpionBoss_Obj", "Kill the Scorpion Queen"},
    {"Mission_SpiderBoss_Obj", "Kill the Spider Queen"},
    // Written twice in the table; the later one stands.
    {"Str_Research_Name", "Research Facility"},
};

}  // namespace

// Stores the texts with their placeholders untouched; filling them is left to the lookup, in the
// way GetText takes r1 to r3. For Mission_Critical_InGame, r1 "Protect the\nSolar Farms" and r2
// "1" give three lines, the last being "(1 of 2 undamaged)". Swapped arguments would put the
// number where the objective belongs, so a reworded row must keep the numbering its callers rely
// on. A nil or empty argument leaves the bare "$1" in the displayed text.
void load_text_missions(World& w) {
  // Each call starts from a new table, so running the loader again builds the texts from kRows
  // alone and carries over no entry that was set in an earlier table.
  TableRef texts = core::new_table();
  // Rows are stored from top to bottom and a later set on the same id replaces the text, so for a
  // repeated id the row nearest the end decides. Nothing reports the repeat, and editing only the
  // upper row of such a pair has no effect. Spaces and line breaks are kept exactly as written:
  // the leading space of Mission_Obj_Failed lets it follow an objective directly, as in "Protect
  // the Supply Train (Failed)". A text split over two source lines, such as Env_Final_Text, is
  // still one string without a line break, so the space at the split has to stay.
  for (const auto& [id, text] : kRows) texts->set(id, Value(text));
  // Comes after the loop, so the name is bound to a table that is already complete. Readers find
  // these texts through this global name, so it can't be changed here alone.
  w.set_global(std::string_view("Mission_Texts"), Value(texts));
}

}  // namespace rules
