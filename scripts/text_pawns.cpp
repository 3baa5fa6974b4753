// `scripts/text_pawns`: pilots' names, squads' names and the display names of
// the base pawn types, keyed by the type's own name. A tier-2 Vek is its
// tier-1 name with "Alpha " in front; a bot's two tiers are its kind word
// with "-Bot" and "-Mech".
#include <string>

#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

using Row = std::pair<const char*, const char*>;

// Builds the global Pawn_Texts, a single flat table from a pilot, squad or pawn type id to its
// English name. Pilots, squads and one-off types are stored as their rows read, whereas two-tier
// Vek and bots have one row per family, which load_text_pawns expands into two ids ending in 1 and
// 2. All five lists share the one table, so an id has to be unique across them: with a repeat, the
// list loaded later would win.
const Row kPilots[] = {
    {"Pilot_Original_Name", "Marlo Venn"},      {"Pilot_Artificial_Name", "Unit A-7"},
    {"Pilot_Soldier_Name", "Tamsin Roe"},       {"Pilot_Youth_Name", "Pip Calloway"},
    {"Pilot_Warrior_Name", "Brakka Dunmore"},   {"Pilot_Aquatic_Name", "Nereo"},
    {"Pilot_Medic_Name", "Ines Halvorsen"},     {"Pilot_Hotshot_Name", "\"Ace\" Varga"},
    {"Pilot_Genius_Name", "Yuna Saltmarsh"},    {"Pilot_Miner_Name", "Greta Stonefield"},
    {"Pilot_Recycler_Name", "Scrap"},           {"Pilot_Assassin_Name", "Kade Silvane"},
    {"Pilot_Leader_Name", "Odile Marsh"},       {"Pilot_Repairman_Name", "Wrench Oduya"},
    {"Pilot_Thrane_Name", "Korr Thal"},         {"Pilot_Graul_Name", "Vessa Graul"},
    {"Pilot_Velari_Name", "Ilun Ve"},
};

// The Squad_ prefix on these ids keeps them apart from the pilots and pawn types in the shared
// table.
const Row kSquads[] = {
    {"Squad_Archive_A", "Vanguard Pact"},     {"Squad_Archive_B", "Iron Wardens"},
    {"Squad_Rust_A", "Rustbelt Rollers"},     {"Squad_Rust_B", "Dune Breakers"},
    {"Squad_Pinnacle_A", "Summit Guard"},     {"Squad_Pinnacle_B", "Glacier Line"},
    {"Squad_Detritus_A", "Scrapfire Unit"},   {"Squad_Detritus_B", "Hazard Crew"},
    {"Squad_Secret", "Hive Hunters"},
};

// Mechs, support units, mission units, bosses and single-tier Vek.
const Row kNames[] = {
    {"PunchMech", "Combat Mech"},        {"TankMech", "Bastion Mech"},      {"ArtiMech", "Mortar Mech"},
    {"JudoMech", "Grappler Mech"},       {"DStrikeMech", "Barrage Mech"},   {"GravMech", "Tether Mech"},
    {"RocketMech", "Salvo Mech"},        {"JetMech", "Skyhook Mech"},       {"PulseMech", "Wave Mech"},
    {"FlameMech", "Torch Mech"},         {"IgniteMech", "Cinder Mech"},     {"TeleMech", "Blink Mech"},
    {"LaserMech", "Beam Mech"},          {"ChargeMech", "Ram Mech"},        {"ScienceMech", "Lab Mech"},
    {"GuardMech", "Warden Mech"},        {"MirrorMech", "Twin Mech"},       {"IceMech", "Frost Mech"},
    {"ElectricMech", "Arc Mech"},        {"WallMech", "Rampart Mech"},      {"RockartMech", "Quarry Mech"},
    {"LeapMech", "Pounce Mech"},         {"UnstableTank", "Volatile Tank"}, {"NanoMech", "Swarm Mech"},
    {"BeetleMech", "Beetle Mech"},       {"HornetMech", "Hornet Mech"},     {"ScarabMech", "Scarab Mech"},
    {"RockMech", "Boulder Mech"},
    {"SupportDrone", "Repair Drone"},    {"CivilianTruck", "Supply Truck"}, {"CivilianTank", "Militia Tank"},
    {"CivilianArt", "Field Artillery"},  {"Wall", "Rock"},                  {"RockThrown", "Rock"},
    {"Turret", "Defense Turret"},        {"Generator", "Shield Generator"},
    {"Jelly_Health1", "Vigor Psion"},    {"Jelly_Armor1", "Carapace Psion"}, {"Jelly_Regen1", "Mending Psion"},
    {"Jelly_Explode1", "Volatile Psion"}, {"Jelly_Lava1", "Molten Psion"},
    {"WebbEgg1", "Spider Egg"},          {"SpiderlingEgg1", "Spider Egg"},
    {"Train_Pawn", "Supply Train"},      {"Train_Damaged", "Damaged Train"}, {"ArchiveArtillery", "Artillery Support"},
    {"Dam_Pawn", "Dam"},                 {"SatelliteRocket", "Satellite Rocket"}, {"Archive_Tank", "Relic Tank"},
    {"Acid_Tank", "A.C.I.D. Tank"},      {"Disposal_Unit", "Disposal Unit"}, {"Filler_Pawn", "Earth Mover"},
    {"Terraformer", "Terraformer"},      {"Freeze_Tank", "Freeze Tank"},    {"BigBomb", "Fission Bomb"},
    {"ProtoBomb", "Prototype Bomb"},     {"Acid_Vat", "Acid Vat"},
    {"BeetleBoss", "Beetle Queen"},      {"BotBoss", "Bot Overseer"},       {"FireflyBoss", "Firefly Queen"},
    {"BlobBoss", "Great Goo"},           {"BlobBossMed", "Goo"},            {"BlobBossSmall", "Small Goo"},
    {"Jelly_Boss", "Psion Colossus"},    {"HornetBoss", "Hornet Queen"},    {"ScorpionBoss", "Scorpion Queen"},
    {"SpiderBoss", "Spider Queen"},      {"GlowingScorpion", "Glowing Scorpion"},
    // Types the list above leaves out but the pawn types name: the deployed
    // tanks' name ids, the vine Psion, the necro Psion and the slugs.
    {"Support_Tank", "Light Tank"},      {"Shield_Tank", "Shield Tank"},    {"ACID_Tank", "A.C.I.D. Tank"},
    {"Support_IceTank", "Freeze Tank"},  {"Pull_Tank", "Pull Tank"},        {"Garden1", "Vine Psion"},
    {"Jelly_Necro1", "Grave Psion"},
};

// Vek of two tiers: the family, its tier-1 name.
const Row kVek[] = {
    {"Blobber", "Blobber"},   {"Blob", "Blob"},         {"Scorpion", "Scorpion"},   {"Firefly", "Firefly"},
    {"Leaper", "Leaper"},     {"Beetle", "Beetle"},     {"Scarab", "Scarab"},       {"Crab", "Crab"},
    {"Centipede", "Centipede"}, {"Digger", "Digger"},   {"Hornet", "Hornet"},       {"Spider", "Spider"},
    {"Spiderling", "Spiderling"}, {"Burrower", "Burrower"}, {"Slug", "Slug"},
};

// Bots: the family, its kind word.
const Row kBots[] = {
    {"Snowtank", "Gun"}, {"Snowart", "Mortar"}, {"Snowlaser", "Beam"}, {"Snowmine", "Trap"},
};

}  // namespace

// Which list a new unit belongs in depends on its tiers. A row in kVek or kBots creates both ids
// at once, while a single-tier type needs its full id in kNames, digit included, as Jelly_Health1
// has. A Jelly_Health row in kVek would also create Jelly_Health2, named "Alpha Vigor Psion".
void load_text_pawns(World& w) {
  TableRef texts = core::new_table();
  // Names are stored character for character; the quotation marks around Ace in Pilot_Hotshot_Name
  // are part of the name.
  for (const auto& [id, text] : kPilots) texts->set(id, Value(text));
  for (const auto& [id, text] : kSquads) texts->set(id, Value(text));
  // Different ids may share a name, as Wall and RockThrown both read "Rock", so a display name
  // can't be turned back into an id.
  for (const auto& [id, text] : kNames) texts->set(id, Value(text));
  for (const auto& [family, name] : kVek) {
    // The family is a plain character pointer and must become a std::string before the digit can
    // be appended. Scorpion gives Scorpion1, which keeps the name unchanged.
    texts->set(std::string(family) + "1", Value(name));
    // Scorpion2 becomes "Alpha Scorpion". The prefix goes before the display name, not the family,
    // so the two columns of a row are free to differ.
    texts->set(std::string(family) + "2", Value("Alpha " + std::string(name)));
  }
  // The kind word is never stored on its own, only with a suffix: the row of Snowtank and "Gun"
  // gives Snowtank1 as "Gun-Bot" and Snowtank2 as "Gun-Mech".
  for (const auto& [family, kind] : kBots) {
    texts->set(std::string(family) + "1", Value(std::string(kind) + "-Bot"));
    texts->set(std::string(family) + "2", Value(std::string(kind) + "-Mech"));
  }
  // Set after all five loops, so the global name is bound to the finished table.
  w.set_global(std::string_view("Pawn_Texts"), Value(texts));
}

}  // namespace rules
