// `scripts/pawns`: the base game's pawn types. Mechs of the first nine squads
// and RockMech, the allied and object units, the Vek of both tiers, the
// minor units, Psion leaders, A.C.I.D. forms and snow bots. The order of
// registration is the order of PawnList, which the host reads.
#include "scripts/pawns.h"
#include "scripts/prelude.h"

#include <cctype>
#include <string>

#include "core/table.h"
#include "scripts/global.h"
#include "scripts/global/pawn.h"
#include "scripts/modules.h"

namespace rules {

namespace {


// Field names of pawn records.
namespace field {
const Key Name("Name"), Class("Class"), Health("Health"), MoveSpeed("MoveSpeed"), Image("Image");
const Key ImageOffset("ImageOffset"), SkillList("SkillList"), SoundLocation("SoundLocation");
const Key DefaultTeam("DefaultTeam"), DefaultFaction("DefaultFaction"), ImpactMaterial("ImpactMaterial");
const Key Massive("Massive"), Flying("Flying"), Armor("Armor"), Ranged("Ranged"), Jumper("Jumper");
const Key LargeShield("LargeShield"), VoidShockImmune("VoidShockImmune"), Burrows("Burrows");
const Key Pushable("Pushable"), Minor("Minor"), IgnoreSmoke("IgnoreSmoke"), IsPortrait("IsPortrait");
const Key Neutral("Neutral"), AvoidingMines("AvoidingMines"), SpawnLimit("SpawnLimit"), Tier("Tier");
const Key Leader("Leader"), Tooltip("Tooltip"), Portrait("Portrait"), Upgrades("Upgrades"), Move("Move");
}  // namespace field

// The mechs of both modules. Squads in the order of their text ids' table;
// within a squad, the order the squad's mechs are registered in.
constexpr MechRow kMechRows[] = {
    // squad, type, class, health, move, image, palette, skills, flags, listed, sound bank
    {"Squad_Archive_A", "PunchMech", "Prime", 3, 3, "MechPunch", 0, {"Prime_Punchmech"}, 0, true, "/mech/prime/punch_mech/"},
    {"Squad_Archive_A", "TankMech", "Brute", 3, 3, "MechTank", 0, {"Brute_Tankmech"}, 0, true, "/mech/brute/tank/"},
    {"Squad_Archive_A", "ArtiMech", "Ranged", 2, 3, "MechArt", 0, {"Ranged_Artillerymech"}, 0, true, "/mech/distance/artillery/"},
    {"Squad_Rust_A", "RocketMech", "Ranged", 3, 3, "MechRocket", 1, {"Ranged_Rocket", "Passive_Electric"}, 0, true, "/mech/prime/rock_mech/"},
    {"Squad_Rust_A", "JetMech", "Brute", 2, 4, "MechJet", 1, {"Brute_Jetmech"}, kFlying, true, "/mech/flying/jet_mech/"},
    {"Squad_Rust_A", "PulseMech", "Science", 3, 4, "MechPulse", 1, {"Science_Repulse"}, 0, true, "/mech/science/pulse_mech/"},
    {"Squad_Pinnacle_A", "LaserMech", "Prime", 3, 3, "MechLaser", 2, {"Prime_Lasermech"}, 0, true, "/mech/prime/laser_mech/"},
    {"Squad_Pinnacle_A", "ChargeMech", "Brute", 3, 3, "MechCharge", 2, {"Brute_Beetle"}, 0, true, "/mech/brute/charge_mech/"},
    {"Squad_Pinnacle_A", "ScienceMech", "Science", 2, 4, "MechScience", 2, {"Science_Pullmech", "Science_Shield"}, kFlying, true, "/mech/science/science_mech/"},
    {"Squad_Detritus_A", "ElectricMech", "Prime", 3, 3, "MechElec", 3, {"Prime_Lightning"}, 0, true, "/mech/prime/punch_mech/"},
    {"Squad_Detritus_A", "WallMech", "Brute", 3, 3, "MechWall", 3, {"Brute_Grapple"}, kArmor, true, "/mech/prime/rock_mech/"},
    {"Squad_Detritus_A", "RockartMech", "Ranged", 2, 3, "MechRockart", 3, {"Ranged_Rockthrow"}, 0, true, "/mech/distance/artillery/"},
    {"Squad_Archive_B", "JudoMech", "Prime", 3, 4, "MechJudo", 4, {"Prime_Shift"}, kArmor, false, "/mech/prime/rock_mech/"},
    {"Squad_Archive_B", "DStrikeMech", "Ranged", 2, 3, "MechDStrike", 4, {"Ranged_Defensestrike"}, 0, false, "/mech/distance/dstrike_mech/"},
    {"Squad_Archive_B", "GravMech", "Science", 3, 4, "MechGrav", 4, {"Science_Gravwell", "Passive_FriendlyFire"}, 0, false, "/mech/science/pulse_mech/"},
    {"Squad_Rust_B", "FlameMech", "Prime", 3, 3, "MechFlame", 5, {"Prime_Flamethrower", "Passive_FlameImmune"}, 0, true, "/mech/prime/punch_mech/"},
    {"Squad_Rust_B", "IgniteMech", "Ranged", 3, 3, "MechIgnite", 5, {"Ranged_Ignite"}, 0, true, "/mech/distance/artillery/"},
    {"Squad_Rust_B", "TeleMech", "Science", 2, 4, "MechTele", 5, {"Science_Swap"}, kFlying, true, "/mech/science/science_mech/"},
    {"Squad_Pinnacle_B", "GuardMech", "Prime", 3, 4, "MechGuard", 6, {"Prime_ShieldBash"}, 0, false, "/mech/prime/punch_mech/"},
    {"Squad_Pinnacle_B", "MirrorMech", "Brute", 3, 3, "MechMirror", 6, {"Brute_Mirrorshot"}, 0, false, "/mech/brute/tank/"},
    {"Squad_Pinnacle_B", "IceMech", "Ranged", 2, 3, "MechIce", 6, {"Ranged_Ice"}, kFlying, false, "/mech/science/science_mech/"},
    {"Squad_Detritus_B", "LeapMech", "Prime", 3, 4, "MechLeap", 7, {"Prime_Leap"}, 0, false, "/mech/prime/punch_mech/"},
    {"Squad_Detritus_B", "UnstableTank", "Brute", 3, 3, "MechUnstable", 7, {"Brute_Unstable"}, 0, false, "/mech/brute/tank/"},
    {"Squad_Detritus_B", "NanoMech", "Science", 2, 4, "MechNano", 7, {"Science_AcidShot", "Passive_Leech"}, kFlying, false, "/mech/science/science_mech/"},
    {"Squad_Secret", "BeetleMech", "TechnoVek", 3, 3, "MechBeetle", 8, {"Vek_Beetle"}, 0, false, "/enemy/beetle_1/"},
    {"Squad_Secret", "HornetMech", "TechnoVek", 2, 4, "MechHornet", 8, {"Vek_Hornet"}, kFlying, false, "/enemy/hornet_1/"},
    {"Squad_Secret", "ScarabMech", "TechnoVek", 2, 3, "MechScarab", 8, {"Vek_Scarab"}, 0, false, "/enemy/scarab_1/"},
    {"Squad_Bomber", "PierceMech", "Brute", 3, 4, "MechPierce", 9, {"Brute_PierceShot"}, 0, true, "/mech/brute/pierce_mech/"},
    {"Squad_Bomber", "BomblingMech", "Ranged", 3, 3, "MechMiner", 9, {"Ranged_DeployBomb"}, 0, true, "/mech/distance/bombling_mech/"},
    {"Squad_Bomber", "ExchangeMech", "Science", 2, 3, "MechSocket", 9, {"Science_TC_SwapOther"}, 0, true, "/mech/science/exchange_mech/"},
    {"Squad_Spiders", "BulkMech", "Brute", 3, 3, "MechBulk", 10, {"Brute_TC_Ricochet"}, 0, true, "/mech/brute/bulk_mech/"},
    {"Squad_Spiders", "ScorpioMech", "Ranged", 3, 3, "MechAcidnoid", 10, {"Ranged_Arachnoid"}, 0, true, "/mech/distance/scorpio_mech/"},
    {"Squad_Spiders", "FourwayMech", "Science", 2, 4, "MechFourway", 10, {"Science_MassShift"}, 0, true, "/mech/science/fourway_mech/"},
    {"Squad_Mist", "NeedleMech", "Brute", 3, 4, "MechNeedle", 11, {"Brute_KickBack"}, kFlying, true, "/mech/brute/needle_mech/"},
    {"Squad_Mist", "SmokeMech", "Ranged", 3, 3, "MechSmoke", 11, {"Ranged_SmokeFire", "Passive_HealingSmoke"}, 0, true, "/mech/prime/smoke_mech/"},
    {"Squad_Mist", "SupermanMech", "Science", 2, 4, "MechSuperman", 11, {"Science_TC_Control"}, kFlying, true, "/mech/science/superman_mech/"},
    {"Squad_Heat", "InfernoMech", "Prime", 3, 3, "MechFirefighter", 12, {"Prime_Flamespreader"}, 0, true, "/mech/prime/inferno_mech/"},
    {"Squad_Heat", "DoubletankMech", "Brute", 2, 4, "MechRocketcrab", 12, {"Brute_TC_DoubleShot"}, 0, true, "/mech/brute/doubletank_mech/"},
    {"Squad_Heat", "NapalmMech", "Science", 2, 4, "MechRedtube", 12, {"Science_RainingFire", "Passive_FireBoost"}, 0, true, "/mech/science/napalm_mech/"},
    {"Squad_Cataclysm", "BottlecapMech", "Prime", 4, 4, "MechBottlecap", 13, {"Prime_TC_Punt"}, 0, true, "/mech/prime/bottlecap_mech/"},
    {"Squad_Cataclysm", "TrimissileMech", "Ranged", 2, 3, "MechTrimissile", 13, {"Ranged_Crack"}, 0, true, "/mech/distance/trimissile_mech/"},
    {"Squad_Cataclysm", "HydrantMech", "Science", 3, 4, "MechHydrant", 13, {"Science_KO_Crack"}, kFlying, true, "/mech/science/hydrant_mech/"},
    // In no squad; it shares JudoMech's image.
    {"", "RockMech", "Prime", 3, 3, "MechJudo", 0, {"Prime_Rockmech"}, 0, true, "/mech/prime/rock_mech/"},
};

// Squads of the base module in the order they are registered.
constexpr std::string_view kBaseSquads[] = {
    "Squad_Archive_A", "Squad_Rust_A",    "Squad_Rust_B",     "Squad_Pinnacle_A", "Squad_Detritus_A",
    "",                "Squad_Archive_B", "Squad_Pinnacle_B", "Squad_Detritus_B", "Squad_Secret",
};

constexpr UnitRow kBaseUnits[] = {
    {.type = "SupportDrone", .team = host::TEAM_PLAYER, .health = 2, .move = 4, .image = "DroneSupport1",
     .flags = kFlying, .material = host::IMPACT_METAL, .skills = {"Drone_Primary"}, .sound = "/support/support_drone/"},
    {.type = "CivilianTruck", .team = host::TEAM_PLAYER, .health = 1, .image = "Civilian1", .flags = kNeutral,
     .material = host::IMPACT_METAL, .sound = "/support/civilian_truck/"},
    {.type = "CivilianTank", .team = host::TEAM_PLAYER, .health = 1, .image = "SmallTank1", .flags = kNeutral,
     .material = host::IMPACT_METAL, .sound = "/support/civilian_tank/"},
    {.type = "CivilianArt", .team = host::TEAM_PLAYER, .health = 1, .image = "ArtSupport1", .flags = kNeutral,
     .material = host::IMPACT_METAL, .sound = "/support/civiliant_artillery/"},
    {.type = "Wall", .team = host::TEAM_NONE, .health = 1, .image = "rock1", .flags = kNeutral | kNoPortrait,
     .material = host::IMPACT_ROCK, .sound = "/support/rock/"},
    {.type = "RockThrown", .team = host::TEAM_NONE, .health = 1, .image = "rockthrown", .flags = kNeutral | kNoPortrait,
     .material = host::IMPACT_ROCK, .sound = "/support/rock/"},
    {.type = "Turret", .team = host::TEAM_PLAYER, .health = 3, .image = "turretR1", .name = "Defense Turret",
     .material = host::IMPACT_METAL, .skills = {"Turret_Base"},
     .upgrades = {{{"Turret_2_Heavy", "Turret_2_Pierce"}, {"Turret_3_Heavy"}, {"Turret_3_Pierce"}}}},
    {.type = "Generator", .team = host::TEAM_PLAYER, .health = 5, .image = "generator1",
     .material = host::IMPACT_METAL, .skills = {"Generator_Base"},
     .upgrades = {{{"Generator_T2_Push", "Generator_T2_Wide"}, {"Generator_T3_Push"}, {"Generator_T3_Wide"}}}},
};

// Vek, minor units and the registered Psion, in registration order.
constexpr EnemyRow kBaseVek[] = {
    {.family = "Blobber", .health = 3, .alpha_health = 4, .move = 2, .image = "blobber",
     .flags = kRanged | kVoidShockImmune, .sound = "blobber", .material = host::IMPACT_BLOB},
    {.family = "Blob", .health = 1, .alpha_health = 1, .move = 0, .image = "blob", .flags = kMinor, .sound = "blob",
     .material = host::IMPACT_BLOB},
    {.family = "Scorpion", .health = 3, .alpha_health = 5, .move = 3, .image = "scorpion",
     .sound = "scorpion_soldier", .material = host::IMPACT_INSECT},
    {.family = "Firefly", .health = 3, .alpha_health = 5, .move = 2, .image = "firefly", .flags = kRanged,
     .sound = "firefly_soldier", .material = host::IMPACT_INSECT},
    {.family = "Leaper", .health = 1, .alpha_health = 3, .move = 4, .image = "leaper", .flags = kJumper,
     .sound = "leaper", .material = host::IMPACT_FLESH},
    {.family = "Beetle", .health = 4, .alpha_health = 5, .move = 2, .image = "beetle", .flags = kRanged,
     .sound = "beetle", .material = host::IMPACT_INSECT},
    {.family = "Scarab", .health = 2, .alpha_health = 4, .move = 3, .image = "scarab", .flags = kRanged,
     .sound = "scarab", .material = host::IMPACT_INSECT},
    {.family = "Crab", .health = 3, .alpha_health = 5, .move = 3, .image = "crab", .flags = kRanged, .sound = "crab",
     .material = host::IMPACT_INSECT},
    {.family = "Centipede", .health = 3, .alpha_health = 5, .move = 2, .image = "centipede", .flags = kRanged,
     .sound = "centipede", .material = host::IMPACT_INSECT},
    {.family = "Digger", .health = 2, .alpha_health = 4, .move = 3, .image = "digger", .sound = "digger",
     .material = host::IMPACT_INSECT},
    {.family = "Hornet", .health = 2, .alpha_health = 4, .move = 5, .image = "hornet", .flags = kFlying | kLargeShield,
     .sound = "hornet", .material = host::IMPACT_FLESH},
    {.family = "Garden", .tiers = 1, .health = 2, .move = 2, .image = "garden1", .flags = kFlying,
     .attack = "Garden_Atk", .material = host::IMPACT_BLOB, .leader = host::LEADER_VINES, .legacy_move = 2},
    {.family = "Jelly_Health", .tiers = 1, .health = 2, .move = 2, .image = "jelly", .image_offset = 4,
     .flags = kFlying | kLargeShield | kVoidShockImmune, .no_skills = true, .sound = "/enemy/jelly/",
     .material = host::IMPACT_BLOB, .leader = host::LEADER_HEALTH, .tooltip = "Jelly_Health_Tooltip"},
    {.family = "Spider", .health = 2, .alpha_health = 4, .move = 2, .image = "spider",
     .flags = kRanged | kVoidShockImmune, .sound = "spider_soldier", .material = host::IMPACT_FLESH},
    {.family = "WebbEgg", .tiers = 1, .health = 1, .move = 0, .image = "webling_egg1",
     .flags = kMinor | kIgnoreSmoke | kNoPortrait | kVoidShockImmune, .attack = "WebeggHatch1",
     .sound = "/enemy/spiderling_egg/", .material = host::IMPACT_FLESH},
    {.family = "Spiderling", .health = 1, .alpha_health = 1, .move = 3, .image = "spiderling",
     .flags = kMinor | kNoSpawnLimit1, .sound = "spiderling", .material = host::IMPACT_FLESH,
     .portrait = "enemy/Spider1"},
    {.family = "Burrower", .health = 3, .alpha_health = 5, .move = 4, .image = "burrower",
     .flags = kBurrows | kUnpushable, .attack = "Burrower_Atk", .alpha_attack = "Burrower_Atk2", .sound = "burrower",
     .material = host::IMPACT_INSECT, .make = Make::kNewThenAddPawn},
};

// The other leaders of the base game; derived from Jelly_Health1, not listed.
constexpr PsionRow kBasePsions[] = {
    {"Jelly_Armor1", "jelly", 2, host::LEADER_ARMOR, "Jelly_Armor_Tooltip"},
    {"Jelly_Regen1", "jelly", 3, host::LEADER_REGEN, "Jelly_Regen_Tooltip"},
    {"Jelly_Explode1", "jelly", 0, host::LEADER_EXPLODE, "Jelly_Explode_Tooltip"},
    {"Jelly_Lava1", "jelly", 6, host::LEADER_TENTACLE, "Jelly_Lava_Tooltip"},
    {"Jelly_Necro1", "jelly", 6, host::LEADER_NECRO, ""},
};

// A.C.I.D. forms: the family's tier-1 type with one more health, its own
// image offset and the family's "Atk_Acid" attack.
struct AcidRow {
  std::string_view family;
  int image_offset;
};
constexpr AcidRow kAcidForms[] = {{"Scorpion", 4}, {"Hornet", 3}, {"Firefly", 3}};

// Snow bots and slugs: one image per tier, no image offset.
constexpr EnemyRow kBaseBots[] = {
    {.family = "Snowtank", .health = 1, .alpha_health = 1, .move = 3, .sound = "snowtank",
     .material = host::IMPACT_METAL, .faction = host::FACTION_BOTS},
    {.family = "Snowart", .health = 1, .alpha_health = 1, .move = 3, .sound = "snowart",
     .material = host::IMPACT_METAL, .faction = host::FACTION_BOTS},
    {.family = "Snowlaser", .health = 1, .alpha_health = 1, .move = 3, .sound = "snowlaser",
     .material = host::IMPACT_METAL, .faction = host::FACTION_BOTS},
    // Both mine tiers lay the same mine.
    {.family = "Snowmine", .health = 1, .alpha_health = 1, .move = 0, .flags = kIgnoreSmoke | kNeutral | kAvoidingMines,
     .alpha_attack = "SnowmineAtk1", .sound = "snowmine", .material = host::IMPACT_METAL,
     .faction = host::FACTION_BOTS},
    {.family = "Slug", .health = 2, .alpha_health = 4, .move = 2, .no_skills = true, .material = host::IMPACT_BLOB,
     .leader = host::LEADER_HEALTH, .legacy_move = 2},
};

// A record under construction. It holds only what differs from its base:
// a value equal to the base's is left out, lists are always its own.
class Record {
 public:
  explicit Record(const Table* base) : rec_(core::new_table()), base_(base) {}
  void put(const Key& key, Value v) {
    if (base_ && !v.is_table() && base_->get(key.str()) == v) return;
    rec_->set(key, std::move(v));
  }
  void put_flags(unsigned flags, int tier) {
    if (flags & kFlying) put(field::Flying, true);
    if (flags & kArmor) put(field::Armor, true);
    if (flags & kRanged) put(field::Ranged, 1);
    if (flags & kJumper) put(field::Jumper, true);
    if (flags & kLargeShield) put(field::LargeShield, true);
    if (flags & kVoidShockImmune) put(field::VoidShockImmune, true);
    if (flags & kBurrows) put(field::Burrows, true);
    if (flags & kUnpushable) put(field::Pushable, false);
    if (flags & kMinor) put(field::Minor, true);
    if (flags & kIgnoreSmoke) put(field::IgnoreSmoke, true);
    if (flags & kNoPortrait) put(field::IsPortrait, false);
    if (flags & kNeutral) put(field::Neutral, true);
    if (flags & kAvoidingMines) put(field::AvoidingMines, true);
    if ((flags & kNoSpawnLimit1) && tier == 1) put(field::SpawnLimit, false);
  }
  const TableRef& table() const { return rec_; }

 private:
  TableRef rec_;
  const Table* base_;
};

template <size_t N>
TableRef name_list(const std::array<std::string_view, N>& names) {
  TableRef list = core::new_table();
  for (std::string_view n : names)
    if (!n.empty()) list->push(Value(n));
  return list;
}

TableRef pawn_class(World& w) { return pawn_base_class(w, "pawn types"); }

// The three ways of making a type.
void store_registered(World& w, std::string_view name, const TableRef& rec) {
  w.set_global(name, Value(rec));
  AddPawn(w, name);
}
void store_derived(World& w, std::string_view name, const TableRef& base, const TableRef& rec) {
  w.set_global(name, Value(New(w, base, rec)));
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The fields of one tier of an enemy row, by the tier rules.
void put_enemy_tier(Record& r, const EnemyRow& row, int tier) {
  const bool alpha = tier == 2;
  const std::string type = type_name(row.family, tier);
  if (!row.name.empty()) r.put(field::Name, alpha ? "Alpha " + std::string(row.name) : std::string(row.name));
  r.put(field::Health, alpha ? row.alpha_health : row.health);
  r.put(field::MoveSpeed, alpha && row.alpha_move >= 0 ? row.alpha_move : row.move);
  if (row.image.empty()) {
    r.put(field::Image, lower(type));
  } else {
    r.put(field::Image, row.image);
    r.put(field::ImageOffset, alpha ? 1 : row.image_offset);
  }
  if (!row.no_skills) {
    std::string attack(alpha ? row.alpha_attack : row.attack);
    if (attack.empty()) attack = std::string(row.family) + (alpha ? "Atk2" : "Atk1");
    r.put(field::SkillList, Value(TableRef(new Table{Value(attack)})));
  }
  if (!row.sound.empty()) {
    r.put(field::SoundLocation, row.sound.front() == '/'
                                    ? std::string(row.sound)
                                    : "/enemy/" + std::string(row.sound) + "_" + std::to_string(tier) + "/");
  }
  r.put(field::DefaultTeam, host::TEAM_ENEMY);
  r.put(field::DefaultFaction, row.faction);
  r.put(field::ImpactMaterial, row.material);
  r.put_flags(row.flags, tier);
  if (alpha) r.put(field::Tier, host::TIER_ALPHA);
  r.put(field::Leader, row.leader);
  if (!row.tooltip.empty()) r.put(field::Tooltip, row.tooltip);
  if (!row.portrait.empty()) r.put(field::Portrait, row.portrait);
  if (row.legacy_move) r.put(field::Move, row.legacy_move);
}

void add_acid_forms(World& w) {
  for (const AcidRow& row : kAcidForms) {
    const std::string type = std::string(row.family) + "_Acid";
    const std::string base_name = type_name(row.family, 1);
    TableRef base(w.global_table(base_name));
    if (!base) {
      w.log("pawns: " + type + " needs " + base_name + ", which is not defined; passed over");
      continue;
    }
    Record r(base.get());
    r.put(field::Name, "A.C.I.D. " + std::string(row.family));
    // Read from the tier-1 type as it stands at load, so it follows that type.
    r.put(field::Health, base->get(field::Health.str()).number() + 1);
    r.put(field::ImageOffset, row.image_offset);
    r.put(field::SkillList, Value(TableRef(new Table{Value(std::string(row.family) + "Atk_Acid")})));
    store_derived(w, type, base, r.table());
    AddPawnName(w, type);
  }
}

}  // namespace

std::string type_name(std::string_view family, int tier) { return std::string(family) + std::to_string(tier); }

std::span<const MechRow> mech_rows() { return kMechRows; }

void add_mechs(World& w, std::string_view squad) {
  TableRef pawn = pawn_class(w);
  for (const MechRow& m : kMechRows) {
    if (m.squad != squad) continue;
    Record r(pawn.get());
    r.put(field::Class, m.cls);
    r.put(field::Health, m.health);
    r.put(field::MoveSpeed, m.move);
    r.put(field::Image, m.image);
    r.put(field::ImageOffset, m.palette);
    r.put(field::SkillList, Value(name_list(m.skills)));
    r.put(field::SoundLocation, m.sound);
    r.put(field::DefaultTeam, host::TEAM_PLAYER);
    r.put(field::Massive, true);
    r.put(field::ImpactMaterial, m.cls == "TechnoVek" ? host::IMPACT_INSECT : host::IMPACT_METAL);
    r.put_flags(m.flags, 1);
    if (m.listed)
      store_registered(w, m.type, r.table());
    else
      store_derived(w, m.type, pawn, r.table());
  }
}

void add_units(World& w, std::span<const UnitRow> rows) {
  TableRef pawn = pawn_class(w);
  for (const UnitRow& u : rows) {
    Record r(pawn.get());
    if (!u.name.empty()) r.put(field::Name, u.name);
    r.put(field::Health, u.health);
    r.put(field::MoveSpeed, u.move);
    r.put(field::Image, u.image);
    if (!u.skills[0].empty()) r.put(field::SkillList, Value(name_list(u.skills)));
    if (!u.upgrades[0][0].empty()) {
      TableRef tiers = core::new_table();
      for (const auto& tier : u.upgrades) tiers->push(Value(name_list(tier)));
      r.put(field::Upgrades, Value(tiers));
    }
    if (!u.sound.empty()) r.put(field::SoundLocation, u.sound);
    r.put(field::DefaultTeam, u.team);
    r.put(field::ImpactMaterial, u.material);
    r.put_flags(u.flags, 1);
    store_registered(w, u.type, r.table());
  }
}

void add_enemies(World& w, std::span<const EnemyRow> rows) {
  TableRef pawn = pawn_class(w);
  for (const EnemyRow& row : rows) {
    const std::string t1 = type_name(row.family, 1);
    {
      Record r(pawn.get());
      put_enemy_tier(r, row, 1);
      if (row.make == Make::kNewThenAddPawn) {
        store_derived(w, t1, pawn, r.table());
        AddPawn(w, t1);
      } else {
        store_registered(w, t1, r.table());
      }
    }
    if (row.tiers < 2) continue;
    const std::string t2 = type_name(row.family, 2);
    if (row.make == Make::kAlphaDerived) {
      TableRef base(w.global_table(t1));
      Record r(base.get());
      put_enemy_tier(r, row, 2);
      store_derived(w, t2, base, r.table());
    } else {
      Record r(pawn.get());
      put_enemy_tier(r, row, 2);
      if (row.make == Make::kNewThenAddPawn) {
        store_derived(w, t2, pawn, r.table());
        AddPawn(w, t2);
      } else {
        store_registered(w, t2, r.table());
      }
    }
  }
}

void add_psions(World& w, std::span<const PsionRow> rows) {
  static const Key kJellyHealth("Jelly_Health1");
  TableRef base(w.global_table(kJellyHealth));
  if (!base) {
    w.log("pawns: Jelly_Health1 is not defined; its leaders are passed over");
    return;
  }
  for (const PsionRow& p : rows) {
    // Written even where equal to Jelly_Health1's: these four are the leader's own.
    TableRef rec = core::new_table();
    rec->set(field::Image, Value(p.image));
    rec->set(field::ImageOffset, Value(p.image_offset));
    rec->set(field::Leader, Value(p.leader));
    rec->set(field::Tooltip, Value(p.tooltip));
    store_derived(w, p.type, base, rec);
  }
}

void load_pawns(World& w) {
  for (std::string_view squad : kBaseSquads) add_mechs(w, squad);
  add_units(w, kBaseUnits);
  add_enemies(w, kBaseVek);
  add_psions(w, kBasePsions);
  add_acid_forms(w);
  add_enemies(w, kBaseBots);
}

}  // namespace rules
