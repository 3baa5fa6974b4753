// Pawn types after a full load: PawnList as the pawn modules fill it, and
// every mech, unit and enemy type against its row, read through getters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/constants.h"
#include "host/standin/pawn_factory.h"
#include "tests/scripts/full_load_fixture.h"

namespace rules::testing {
namespace {

using core::Value;

// Flags of an expected row; a flag not given means the base's value.
enum : unsigned {
  // One bit per flag, so a row can join several with | and EveryRowMatchesItsRecord can test them
  // one by one with &. A new flag takes the next shift, 1u << 15, and also needs its own expect
  // line in that test; without one a row could set it and nothing would be compared.
  FLY = 1u << 0,
  ARM = 1u << 1,
  RNG = 1u << 2,
  JMP = 1u << 3,
  LSH = 1u << 4,
  VSI = 1u << 5,
  BUR = 1u << 6,
  // Stated the other way round: the test expects Pushable to be true unless this bit is set. A row
  // with flags 0 therefore claims a pushable pawn. NOPORT and NOSL work the same way for
  // IsPortrait and SpawnLimit.
  NOPUSH = 1u << 7,
  MIN = 1u << 8,
  ISM = 1u << 9,
  NOPORT = 1u << 10,
  NEU = 1u << 11,
  AVM = 1u << 12,
  NOSL = 1u << 13,
  // Added by mech() to each mech row and set in no unit or enemy row, so for those the test
  // expects Massive to be false.
  MAS = 1u << 14,
};

// An aggregate filled by position, so the field order is part of the contract with mech(), vek()
// and the braced unit rows. Health and move are neighbouring ints: swapping them still compiles
// and shows up as a failed comparison. The fields from tier on have defaults, so a row may stop
// after flags.
struct Row {
  std::string type;
  std::string base;  // "Pawn" for registered types
  // Independent of base: Scorpion_Acid derives from Scorpion1 and is listed, while Burnbug2
  // derives from Burnbug1 and is not.
  bool listed;
  int team;
  std::string cls;
  int health;
  int move;
  std::string image;
  int offset;
  // Compared as an ordered list. RocketMech must give Ranged_Rocket first and Passive_Electric
  // second; the same two skills in the other order fail.
  std::vector<std::string> skills;
  std::string sound;
  int material;
  unsigned flags;
  int tier = host::TIER_NORMAL;
  int leader = host::LEADER_NONE;
  std::string tooltip = "";
  std::string portrait = "";
  // A default here is an expectation too. A row that gives no name claims that the getter answers
  // "Unnamed Pawn"; it does not switch the check off.
  std::string name = "Unnamed Pawn";
  int faction = host::FACTION_DEFAULT;
};

// Builds a mech row from what differs between mechs. Team, material and MAS are filled in here,
// palette lands in offset, and tier, leader, tooltip, portrait, name and faction keep Row's
// defaults.
Row mech(std::string type, std::string cls, int health, int move, std::string image, int palette,
         std::vector<std::string> skills, unsigned flags, bool listed, std::string sound) {
  // Derived from the class, so rows don't state it: BeetleMech is "TechnoVek" and gets
  // IMPACT_INSECT, while PunchMech is "Prime" and gets IMPACT_METAL.
  int material = cls == "TechnoVek" ? host::IMPACT_INSECT : host::IMPACT_METAL;
  // MAS is joined to the caller's flags, not put in their place. WallMech passes ARM, which is 2,
  // and ends with 2 | 16384 = 16386, so both Armor and Massive are expected to be true.
  return Row{type, "Pawn", listed, host::TEAM_PLAYER, cls, health, move, image, palette, skills, sound, material,
             flags | MAS};
}

// An enemy type: team TEAM_ENEMY, no class.
Row vek(std::string type, std::string base, bool listed, int health, int move, std::string image, int offset,
        std::vector<std::string> skills, std::string sound, int material, unsigned flags = 0,
        int tier = host::TIER_NORMAL) {
  // The list ends at tier, so leader, tooltip, portrait, name and faction stay at their defaults.
  // The wrappers alpha(), named(), bot and with change those on a copy of the row.
  return Row{type, base, listed, host::TEAM_ENEMY, "", health, move, image, offset, skills, sound, material, flags,
             tier};
}
// Takes the row by value and returns it, so calls can be nested, as in named(alpha(vek(...)),
// "Alpha Moth"). It changes the tier and nothing else: the higher health and the other palette of
// an alpha must be written in the row.
Row alpha(Row r) {
  r.tier = host::TIER_ALPHA;
  return r;
}
Row named(Row r, std::string name) {
  r.name = std::move(name);
  return r;
}

// The table is a function static, built on the first call and returned by reference. The row test
// keeps pointers to its elements, so the vector must not change after it is built.
const std::vector<Row>& mech_rows() {
  using S = std::vector<std::string>;
  // Row order has no effect on the test, as records are looked up by type. The listed argument
  // must agree with the two name lists further down: 31 of these 43 mechs are listed. Adding or
  // removing a row also means changing the 43 asserted in EveryRowMatchesItsRecord.
  static const std::vector<Row> rows = {
      mech("PunchMech", "Prime", 3, 3, "MechPunch", 0, S{"Prime_Punchmech"}, 0, true, "/mech/prime/punch_mech/"),
      mech("TankMech", "Brute", 3, 3, "MechTank", 0, S{"Brute_Tankmech"}, 0, true, "/mech/brute/tank/"),
      mech("ArtiMech", "Ranged", 2, 3, "MechArt", 0, S{"Ranged_Artillerymech"}, 0, true, "/mech/distance/artillery/"),
      mech("JetMech", "Brute", 2, 4, "MechJet", 1, S{"Brute_Jetmech"}, FLY, true, "/mech/flying/jet_mech/"),
      mech("RocketMech", "Ranged", 3, 3, "MechRocket", 1, S{"Ranged_Rocket", "Passive_Electric"}, 0, true,
           "/mech/prime/rock_mech/"),
      mech("PulseMech", "Science", 3, 4, "MechPulse", 1, S{"Science_Repulse"}, 0, true, "/mech/science/pulse_mech/"),
      mech("LaserMech", "Prime", 3, 3, "MechLaser", 2, S{"Prime_Lasermech"}, 0, true, "/mech/prime/laser_mech/"),
      mech("ChargeMech", "Brute", 3, 3, "MechCharge", 2, S{"Brute_Beetle"}, 0, true, "/mech/brute/charge_mech/"),
      mech("ScienceMech", "Science", 2, 4, "MechScience", 2, S{"Science_Pullmech", "Science_Shield"}, FLY, true,
           "/mech/science/science_mech/"),
      mech("ElectricMech", "Prime", 3, 3, "MechElec", 3, S{"Prime_Lightning"}, 0, true, "/mech/prime/punch_mech/"),
      mech("WallMech", "Brute", 3, 3, "MechWall", 3, S{"Brute_Grapple"}, ARM, true, "/mech/prime/rock_mech/"),
      mech("RockartMech", "Ranged", 2, 3, "MechRockart", 3, S{"Ranged_Rockthrow"}, 0, true,
           "/mech/distance/artillery/"),
      mech("JudoMech", "Prime", 3, 4, "MechJudo", 4, S{"Prime_Shift"}, ARM, false, "/mech/prime/rock_mech/"),
      mech("DStrikeMech", "Ranged", 2, 3, "MechDStrike", 4, S{"Ranged_Defensestrike"}, 0, false,
           "/mech/distance/dstrike_mech/"),
      mech("GravMech", "Science", 3, 4, "MechGrav", 4, S{"Science_Gravwell", "Passive_FriendlyFire"}, 0, false,
           "/mech/science/pulse_mech/"),
      mech("FlameMech", "Prime", 3, 3, "MechFlame", 5, S{"Prime_Flamethrower", "Passive_FlameImmune"}, 0, true,
           "/mech/prime/punch_mech/"),
      mech("IgniteMech", "Ranged", 3, 3, "MechIgnite", 5, S{"Ranged_Ignite"}, 0, true, "/mech/distance/artillery/"),
      mech("TeleMech", "Science", 2, 4, "MechTele", 5, S{"Science_Swap"}, FLY, true, "/mech/science/science_mech/"),
      mech("GuardMech", "Prime", 3, 4, "MechGuard", 6, S{"Prime_ShieldBash"}, 0, false, "/mech/prime/punch_mech/"),
      mech("MirrorMech", "Brute", 3, 3, "MechMirror", 6, S{"Brute_Mirrorshot"}, 0, false, "/mech/brute/tank/"),
      mech("IceMech", "Ranged", 2, 3, "MechIce", 6, S{"Ranged_Ice"}, FLY, false, "/mech/science/science_mech/"),
      mech("LeapMech", "Prime", 3, 4, "MechLeap", 7, S{"Prime_Leap"}, 0, false, "/mech/prime/punch_mech/"),
      mech("UnstableTank", "Brute", 3, 3, "MechUnstable", 7, S{"Brute_Unstable"}, 0, false, "/mech/brute/tank/"),
      mech("NanoMech", "Science", 2, 4, "MechNano", 7, S{"Science_AcidShot", "Passive_Leech"}, FLY, false,
           "/mech/science/science_mech/"),
      mech("BeetleMech", "TechnoVek", 3, 3, "MechBeetle", 8, S{"Vek_Beetle"}, 0, false, "/enemy/beetle_1/"),
      mech("HornetMech", "TechnoVek", 2, 4, "MechHornet", 8, S{"Vek_Hornet"}, FLY, false, "/enemy/hornet_1/"),
      mech("ScarabMech", "TechnoVek", 2, 3, "MechScarab", 8, S{"Vek_Scarab"}, 0, false, "/enemy/scarab_1/"),
      mech("PierceMech", "Brute", 3, 4, "MechPierce", 9, S{"Brute_PierceShot"}, 0, true, "/mech/brute/pierce_mech/"),
      mech("BomblingMech", "Ranged", 3, 3, "MechMiner", 9, S{"Ranged_DeployBomb"}, 0, true,
           "/mech/distance/bombling_mech/"),
      mech("ExchangeMech", "Science", 2, 3, "MechSocket", 9, S{"Science_TC_SwapOther"}, 0, true,
           "/mech/science/exchange_mech/"),
      mech("BulkMech", "Brute", 3, 3, "MechBulk", 10, S{"Brute_TC_Ricochet"}, 0, true, "/mech/brute/bulk_mech/"),
      mech("ScorpioMech", "Ranged", 3, 3, "MechAcidnoid", 10, S{"Ranged_Arachnoid"}, 0, true,
           "/mech/distance/scorpio_mech/"),
      mech("FourwayMech", "Science", 2, 4, "MechFourway", 10, S{"Science_MassShift"}, 0, true,
           "/mech/science/fourway_mech/"),
      mech("NeedleMech", "Brute", 3, 4, "MechNeedle", 11, S{"Brute_KickBack"}, FLY, true, "/mech/brute/needle_mech/"),
      mech("SmokeMech", "Ranged", 3, 3, "MechSmoke", 11, S{"Ranged_SmokeFire", "Passive_HealingSmoke"}, 0, true,
           "/mech/prime/smoke_mech/"),
      mech("SupermanMech", "Science", 2, 4, "MechSuperman", 11, S{"Science_TC_Control"}, FLY, true,
           "/mech/science/superman_mech/"),
      mech("InfernoMech", "Prime", 3, 3, "MechFirefighter", 12, S{"Prime_Flamespreader"}, 0, true,
           "/mech/prime/inferno_mech/"),
      mech("DoubletankMech", "Brute", 2, 4, "MechRocketcrab", 12, S{"Brute_TC_DoubleShot"}, 0, true,
           "/mech/brute/doubletank_mech/"),
      mech("NapalmMech", "Science", 2, 4, "MechRedtube", 12, S{"Science_RainingFire", "Passive_FireBoost"}, 0, true,
           "/mech/science/napalm_mech/"),
      mech("BottlecapMech", "Prime", 4, 4, "MechBottlecap", 13, S{"Prime_TC_Punt"}, 0, true,
           "/mech/prime/bottlecap_mech/"),
      mech("TrimissileMech", "Ranged", 2, 3, "MechTrimissile", 13, S{"Ranged_Crack"}, 0, true,
           "/mech/distance/trimissile_mech/"),
      mech("HydrantMech", "Science", 3, 4, "MechHydrant", 13, S{"Science_KO_Crack"}, FLY, true,
           "/mech/science/hydrant_mech/"),
      mech("RockMech", "Prime", 3, 3, "MechJudo", 0, S{"Prime_Rockmech"}, 0, true, "/mech/prime/rock_mech/"),
  };
  return rows;
}

// These rows are braced by hand because neither builder fits: mech() would add MAS and a class,
// vek() would force TEAM_ENEMY, and here the team is none, enemy or player depending on the row.
const std::vector<Row>& unit_rows() {
  using S = std::vector<std::string>;
  // After the empty class come health and move, then the image and its offset. Wall reads as
  // health 1, move 0, image "rock1", offset 0, with NEU | NOPORT, that is 2048 + 1024 = 3072.
  // Turret alone goes through named(); the others expect the default name.
  static const std::vector<Row> rows = {
      {"Wall", "Pawn", true, host::TEAM_NONE, "", 1, 0, "rock1", 0, S{}, "/support/rock/", host::IMPACT_ROCK,
       NEU | NOPORT},
      {"RockThrown", "Pawn", true, host::TEAM_NONE, "", 1, 0, "rockthrown", 0, S{}, "/support/rock/",
       host::IMPACT_ROCK, NEU | NOPORT},
      {"BonusDebris", "Pawn", true, host::TEAM_ENEMY, "", 1, 0, "debris1", 0, S{}, "/support/vek_egg/",
       host::IMPACT_ROCK, MIN | NOPORT},
      {"CivilianTruck", "Pawn", true, host::TEAM_PLAYER, "", 1, 0, "Civilian1", 0, S{}, "/support/civilian_truck/",
       host::IMPACT_METAL, NEU},
      {"CivilianTank", "Pawn", true, host::TEAM_PLAYER, "", 1, 0, "SmallTank1", 0, S{}, "/support/civilian_tank/",
       host::IMPACT_METAL, NEU},
      {"CivilianArt", "Pawn", true, host::TEAM_PLAYER, "", 1, 0, "ArtSupport1", 0, S{},
       "/support/civiliant_artillery/", host::IMPACT_METAL, NEU},
      {"SupportDrone", "Pawn", true, host::TEAM_PLAYER, "", 2, 4, "DroneSupport1", 0, S{"Drone_Primary"},
       "/support/support_drone/", host::IMPACT_METAL, FLY},
      named({"Turret", "Pawn", true, host::TEAM_PLAYER, "", 3, 0, "turretR1", 0, S{"Turret_Base"}, "",
             host::IMPACT_METAL, 0},
            "Defense Turret"),
      {"Generator", "Pawn", true, host::TEAM_PLAYER, "", 5, 0, "generator1", 0, S{"Generator_Base"}, "",
       host::IMPACT_METAL, 0},
  };
  return rows;
}

// Built once, by a lambda that starts from a braced list and then appends the psions, since those
// rows need fields that vek() cannot set.
const std::vector<Row>& enemy_rows() {
  using S = std::vector<std::string>;
  // Short names for the long constants below. The lambdas reach them by reference, which holds
  // because the static table is built during the first call, while these locals still exist.
  const int INSECT = host::IMPACT_INSECT, FLESH = host::IMPACT_FLESH, BLOB = host::IMPACT_BLOB,
            METAL = host::IMPACT_METAL;
  // A psion other than the health one: it derives from Jelly_Health1 and is not in PawnList. The
  // row still spells out health, move and flags in full, because the test reads them through
  // getters and an inherited value must show up just like an own one.
  auto psion = [&](std::string type, std::string image, int offset, int leader, std::string tooltip) {
    // The flags come to 1 + 16 + 32 = 49: flying, large shield and void shock immunity, the same
    // set as in the row of the base type.
    Row r = vek(type, "Jelly_Health1", false, 2, 2, image, offset, S{}, "/enemy/jelly/", BLOB, FLY | LSH | VSI);
    r.leader = leader;
    r.tooltip = tooltip;
    return r;
  };
  // Changes the faction only, so it can go around alpha() without losing the tier:
  // bot(alpha(vek(...))) ends with both TIER_ALPHA and FACTION_BOTS.
  auto bot = [&](Row r) {
    r.faction = host::FACTION_BOTS;
    return r;
  };
  // Writes both fields whatever the caller passes. Leaving portrait out sets it to "", and a
  // caller that wants just a portrait must pass LEADER_NONE, as the spiderling rows do. The
  // tooltip is not touched, so Garden1 and the slugs expect an empty one.
  auto with = [](Row r, int leader, std::string portrait = "") {
    r.leader = leader;
    r.portrait = portrait;
    return r;
  };
  // The lambda is called on the spot, so a table that takes several statements to fill can still
  // be const once built.
  static const std::vector<Row> rows = [&] {
    // Some rows break the pattern of their neighbours on purpose of the data they mirror. Most
    // alphas share the image and use offset 1, but the snow bots have an image of their own at
    // offset 0. Snowmine2 carries SnowmineAtk1, Spiderling1 has NOSL while Spiderling2 does not,
    // and Burnbug2 is the one alpha that derives from its first form. Making them uniform would
    // fail the test.
    std::vector<Row> v = {
        // Base families.
        vek("Blobber1", "Pawn", true, 3, 2, "blobber", 0, S{"BlobberAtk1"}, "/enemy/blobber_1/", BLOB, RNG | VSI),
        alpha(vek("Blobber2", "Pawn", true, 4, 2, "blobber", 1, S{"BlobberAtk2"}, "/enemy/blobber_2/", BLOB,
                  RNG | VSI)),
        vek("Scorpion1", "Pawn", true, 3, 3, "scorpion", 0, S{"ScorpionAtk1"}, "/enemy/scorpion_soldier_1/", INSECT),
        alpha(vek("Scorpion2", "Pawn", true, 5, 3, "scorpion", 1, S{"ScorpionAtk2"}, "/enemy/scorpion_soldier_2/",
                  INSECT)),
        vek("Firefly1", "Pawn", true, 3, 2, "firefly", 0, S{"FireflyAtk1"}, "/enemy/firefly_soldier_1/", INSECT,
            RNG),
        alpha(vek("Firefly2", "Pawn", true, 5, 2, "firefly", 1, S{"FireflyAtk2"}, "/enemy/firefly_soldier_2/",
                  INSECT, RNG)),
        vek("Leaper1", "Pawn", true, 1, 4, "leaper", 0, S{"LeaperAtk1"}, "/enemy/leaper_1/", FLESH, JMP),
        alpha(vek("Leaper2", "Pawn", true, 3, 4, "leaper", 1, S{"LeaperAtk2"}, "/enemy/leaper_2/", FLESH, JMP)),
        vek("Beetle1", "Pawn", true, 4, 2, "beetle", 0, S{"BeetleAtk1"}, "/enemy/beetle_1/", INSECT, RNG),
        alpha(vek("Beetle2", "Pawn", true, 5, 2, "beetle", 1, S{"BeetleAtk2"}, "/enemy/beetle_2/", INSECT, RNG)),
        vek("Scarab1", "Pawn", true, 2, 3, "scarab", 0, S{"ScarabAtk1"}, "/enemy/scarab_1/", INSECT, RNG),
        alpha(vek("Scarab2", "Pawn", true, 4, 3, "scarab", 1, S{"ScarabAtk2"}, "/enemy/scarab_2/", INSECT, RNG)),
        vek("Crab1", "Pawn", true, 3, 3, "crab", 0, S{"CrabAtk1"}, "/enemy/crab_1/", INSECT, RNG),
        alpha(vek("Crab2", "Pawn", true, 5, 3, "crab", 1, S{"CrabAtk2"}, "/enemy/crab_2/", INSECT, RNG)),
        vek("Centipede1", "Pawn", true, 3, 2, "centipede", 0, S{"CentipedeAtk1"}, "/enemy/centipede_1/", INSECT,
            RNG),
        alpha(vek("Centipede2", "Pawn", true, 5, 2, "centipede", 1, S{"CentipedeAtk2"}, "/enemy/centipede_2/",
                  INSECT, RNG)),
        vek("Digger1", "Pawn", true, 2, 3, "digger", 0, S{"DiggerAtk1"}, "/enemy/digger_1/", INSECT),
        alpha(vek("Digger2", "Pawn", true, 4, 3, "digger", 1, S{"DiggerAtk2"}, "/enemy/digger_2/", INSECT)),
        vek("Hornet1", "Pawn", true, 2, 5, "hornet", 0, S{"HornetAtk1"}, "/enemy/hornet_1/", FLESH, FLY | LSH),
        alpha(vek("Hornet2", "Pawn", true, 4, 5, "hornet", 1, S{"HornetAtk2"}, "/enemy/hornet_2/", FLESH,
                  FLY | LSH)),
        vek("Spider1", "Pawn", true, 2, 2, "spider", 0, S{"SpiderAtk1"}, "/enemy/spider_soldier_1/", FLESH,
            RNG | VSI),
        alpha(vek("Spider2", "Pawn", true, 4, 2, "spider", 1, S{"SpiderAtk2"}, "/enemy/spider_soldier_2/", FLESH,
                  RNG | VSI)),
        vek("Burrower1", "Pawn", true, 3, 4, "burrower", 0, S{"Burrower_Atk"}, "/enemy/burrower_1/", INSECT,
            BUR | NOPUSH),
        alpha(vek("Burrower2", "Pawn", true, 5, 4, "burrower", 1, S{"Burrower_Atk2"}, "/enemy/burrower_2/", INSECT,
                  BUR | NOPUSH)),
        // The edition's families.
        named(vek("Starfish1", "Pawn", true, 2, 3, "starfish", 0, S{"StarfishAtk1"}, "/enemy/starfish_1/", INSECT),
              "Starfish"),
        named(alpha(vek("Starfish2", "Pawn", true, 4, 3, "starfish", 1, S{"StarfishAtk2"}, "/enemy/starfish_2/",
                        INSECT)),
              "Alpha Starfish"),
        named(vek("Bouncer1", "Pawn", true, 3, 3, "bouncer", 0, S{"BouncerAtk1"}, "/enemy/bouncer_1/", INSECT),
              "Bouncer"),
        named(alpha(vek("Bouncer2", "Pawn", true, 4, 3, "bouncer", 1, S{"BouncerAtk2"}, "/enemy/bouncer_2/",
                        INSECT)),
              "Alpha Bouncer"),
        named(vek("Burnbug1", "Pawn", true, 3, 2, "burnbug", 0, S{"BurnbugAtk1"}, "/enemy/burnbug_1/", INSECT),
              "Burnbug"),
        named(alpha(vek("Burnbug2", "Burnbug1", false, 4, 3, "burnbug", 1, S{"BurnbugAtk2"}, "/enemy/burnbug_2/",
                        INSECT)),
              "Alpha Burnbug"),
        named(vek("Dung1", "Pawn", true, 3, 3, "dungbeetle", 0, S{"DungAtk1"}, "/enemy/dung_1/", INSECT),
              "Dung Beetle"),
        named(alpha(vek("Dung2", "Pawn", true, 5, 3, "dungbeetle", 1, S{"DungAtk2"}, "/enemy/dung_2/", INSECT)),
              "Alpha Dung Beetle"),
        named(vek("Mosquito1", "Pawn", true, 2, 4, "mosquito", 0, S{"MosquitoAtk1"}, "/enemy/mosquito_1/", FLESH,
                  FLY | LSH),
              "Mosquito"),
        named(alpha(vek("Mosquito2", "Pawn", true, 4, 4, "mosquito", 1, S{"MosquitoAtk2"}, "/enemy/mosquito_2/",
                        FLESH, FLY | LSH)),
              "Alpha Mosquito"),
        named(vek("Moth1", "Pawn", true, 3, 3, "moth", 0, S{"MothAtk1"}, "/enemy/moth_1/", FLESH, FLY | LSH), "Moth"),
        named(alpha(vek("Moth2", "Pawn", true, 5, 3, "moth", 1, S{"MothAtk2"}, "/enemy/moth_2/", FLESH, FLY | LSH)),
              "Alpha Moth"),
        named(vek("Shaman1", "Pawn", true, 3, 2, "shaman", 0, S{"ShamanAtk1"}, "/enemy/shaman_1/", BLOB, RNG | VSI),
              "Shaman"),
        named(alpha(vek("Shaman2", "Pawn", true, 5, 2, "shaman", 1, S{"ShamanAtk2"}, "/enemy/shaman_2/", BLOB,
                        RNG | VSI)),
              "Alpha Shaman"),
        // Minor units.
        vek("Blob1", "Pawn", true, 1, 0, "blob", 0, S{"BlobAtk1"}, "/enemy/blob_1/", BLOB, MIN),
        alpha(vek("Blob2", "Pawn", true, 1, 0, "blob", 1, S{"BlobAtk2"}, "/enemy/blob_2/", BLOB, MIN)),
        vek("WebbEgg1", "Pawn", true, 1, 0, "webling_egg1", 0, S{"WebeggHatch1"}, "/enemy/spiderling_egg/", FLESH,
            MIN | ISM | NOPORT | VSI),
        with(vek("Spiderling1", "Pawn", true, 1, 3, "spiderling", 0, S{"SpiderlingAtk1"}, "/enemy/spiderling_1/",
                 FLESH, MIN | NOSL),
             host::LEADER_NONE, "enemy/Spider1"),
        with(alpha(vek("Spiderling2", "Pawn", true, 1, 3, "spiderling", 1, S{"SpiderlingAtk2"},
                       "/enemy/spiderling_2/", FLESH, MIN)),
             host::LEADER_NONE, "enemy/Spider1"),
        named(vek("Totem1", "Pawn", true, 1, 0, "totem", 0, S{"TotemAtk1"}, "/enemy/totem_1/", BLOB, MIN), "Totem"),
        named(alpha(vek("Totem2", "Pawn", true, 1, 0, "totem", 1, S{"TotemAtk2"}, "/enemy/totem_2/", BLOB, MIN)),
              "Alpha Totem"),
        // A.C.I.D. forms.
        named(vek("Scorpion_Acid", "Scorpion1", true, 4, 3, "scorpion", 4, S{"ScorpionAtk_Acid"},
                  "/enemy/scorpion_soldier_1/", INSECT),
              "A.C.I.D. Scorpion"),
        named(vek("Hornet_Acid", "Hornet1", true, 3, 5, "hornet", 3, S{"HornetAtk_Acid"}, "/enemy/hornet_1/", FLESH,
                  FLY | LSH),
              "A.C.I.D. Hornet"),
        named(vek("Firefly_Acid", "Firefly1", true, 4, 2, "firefly", 3, S{"FireflyAtk_Acid"},
                  "/enemy/firefly_soldier_1/", INSECT, RNG),
              "A.C.I.D. Firefly"),
        // Snow bots.
        bot(vek("Snowtank1", "Pawn", true, 1, 3, "snowtank1", 0, S{"SnowtankAtk1"}, "/enemy/snowtank_1/", METAL)),
        bot(alpha(vek("Snowtank2", "Pawn", true, 1, 3, "snowtank2", 0, S{"SnowtankAtk2"}, "/enemy/snowtank_2/",
                      METAL))),
        bot(vek("Snowart1", "Pawn", true, 1, 3, "snowart1", 0, S{"SnowartAtk1"}, "/enemy/snowart_1/", METAL)),
        bot(alpha(vek("Snowart2", "Pawn", true, 1, 3, "snowart2", 0, S{"SnowartAtk2"}, "/enemy/snowart_2/",
                      METAL))),
        bot(vek("Snowlaser1", "Pawn", true, 1, 3, "snowlaser1", 0, S{"SnowlaserAtk1"}, "/enemy/snowlaser_1/",
                METAL)),
        bot(alpha(vek("Snowlaser2", "Pawn", true, 1, 3, "snowlaser2", 0, S{"SnowlaserAtk2"},
                      "/enemy/snowlaser_2/", METAL))),
        bot(vek("Snowmine1", "Pawn", true, 1, 0, "snowmine1", 0, S{"SnowmineAtk1"}, "/enemy/snowmine_1/", METAL,
                ISM | NEU | AVM)),
        bot(alpha(vek("Snowmine2", "Pawn", true, 1, 0, "snowmine2", 0, S{"SnowmineAtk1"}, "/enemy/snowmine_2/",
                      METAL, ISM | NEU | AVM))),
        // Other registered enemy types.
        with(vek("Garden1", "Pawn", true, 2, 2, "garden1", 0, S{"Garden_Atk"}, "", BLOB, FLY), host::LEADER_VINES),
        with(vek("Slug1", "Pawn", true, 2, 2, "slug1", 0, S{}, "", BLOB), host::LEADER_HEALTH),
        with(alpha(vek("Slug2", "Pawn", true, 4, 2, "slug2", 0, S{}, "", BLOB)), host::LEADER_HEALTH),
    };
    // Psion leaders.
    Row health = vek("Jelly_Health1", "Pawn", true, 2, 2, "jelly", 4, S{}, "/enemy/jelly/", BLOB, FLY | LSH | VSI);
    // This psion is assembled by hand because psion() would name Jelly_Health1 as its own base and
    // mark it unlisted. Here the base is "Pawn" and the type is in PawnList.
    health.leader = host::LEADER_HEALTH;
    health.tooltip = "Jelly_Health_Tooltip";
    v.push_back(health);
    v.push_back(psion("Jelly_Armor1", "jelly", 2, host::LEADER_ARMOR, "Jelly_Armor_Tooltip"));
    v.push_back(psion("Jelly_Regen1", "jelly", 3, host::LEADER_REGEN, "Jelly_Regen_Tooltip"));
    v.push_back(psion("Jelly_Explode1", "jelly", 0, host::LEADER_EXPLODE, "Jelly_Explode_Tooltip"));
    v.push_back(psion("Jelly_Lava1", "jelly", 6, host::LEADER_TENTACLE, "Jelly_Lava_Tooltip"));
    // The image changes along with the offset: "vnjelly" is used for the spider, fire and boost
    // psions, "jelly" for the others. An offset belongs to its image, so the two must be edited
    // together.
    v.push_back(psion("Jelly_Spider1", "vnjelly", 9, host::LEADER_SPIDER, "Jelly_Spider_Tooltip"));
    v.push_back(psion("Jelly_Fire1", "vnjelly", 8, host::LEADER_FIRE, "Jelly_Fire_Tooltip"));
    v.push_back(psion("Jelly_Boost1", "vnjelly", 7, host::LEADER_BOOSTED, "Jelly_Boost_Tooltip"));
    // The empty tooltip is a real expectation. The base has "Jelly_Health_Tooltip", which would
    // show through if this type set nothing, so the loaded record has to give an empty text of its
    // own.
    v.push_back(psion("Jelly_Necro1", "jelly", 6, host::LEADER_NECRO, ""));
    return v;
  }();
  return rows;
}

// The names each pawn module appends to PawnList, in order.
const std::vector<std::string> kBasePawnList = {
    "PunchMech",    "TankMech",     "ArtiMech",      "RocketMech",   "JetMech",     "PulseMech",   "FlameMech",
    "IgniteMech",   "TeleMech",     "LaserMech",     "ChargeMech",   "ScienceMech", "ElectricMech", "WallMech",
    "RockartMech",  "RockMech",     "SupportDrone",  "CivilianTruck", "CivilianTank", "CivilianArt", "Wall",
    "RockThrown",   "Turret",       "Generator",     "Blobber1",     "Blobber2",    "Blob1",       "Blob2",
    "Scorpion1",    "Scorpion2",    "Firefly1",      "Firefly2",     "Leaper1",     "Leaper2",     "Beetle1",
    "Beetle2",      "Scarab1",      "Scarab2",       "Crab1",        "Crab2",       "Centipede1",  "Centipede2",
    "Digger1",      "Digger2",      "Hornet1",       "Hornet2",      "Garden1",     "Jelly_Health1", "Spider1",
    "Spider2",      "WebbEgg1",     "Spiderling1",   "Spiderling2",  "Burrower1",   "Burrower2",   "Scorpion_Acid",
    "Hornet_Acid",  "Firefly_Acid", "Snowtank1",     "Snowtank2",    "Snowart1",    "Snowart2",    "Snowlaser1",
    "Snowlaser2",   "Snowmine1",    "Snowmine2",     "Slug1",        "Slug2",
};
// Compared name by name and in order. Burnbug2 is absent here, in step with its row, which says it
// is not listed. BonusDebris stands between the mechs because the order is that of appending, not
// of kind.
const std::vector<std::string> kEditionPawnList = {
    "Starfish1",   "Starfish2",    "Bouncer1",     "Bouncer2",      "Burnbug1",       "Dung1",
    "Dung2",       "Mosquito1",    "Mosquito2",    "Moth1",         "Moth2",          "Shaman1",
    "Shaman2",     "Totem1",       "Totem2",       "PierceMech",    "BomblingMech",   "ExchangeMech",
    "BulkMech",    "ScorpioMech",  "FourwayMech",  "NeedleMech",    "SmokeMech",      "SupermanMech",
    "InfernoMech", "DoubletankMech", "NapalmMech", "BonusDebris",   "BottlecapMech",  "TrimissileMech",
    "HydrantMech",
};

class PawnTypesTest : public FullLoadTest {
 protected:
  bool listed(const std::string& type) {
    // Kept in a local because begin() and end() must come from the same vector; two separate calls
    // to global_texts would give iterators into two different copies. The list is read again on
    // each call, so the answer is that of the moment.
    std::vector<std::string> list = global_texts("PawnList");
    return std::find(list.begin(), list.end(), type) != list.end();
  }
};

// PawnList as each pawn module appends to it, watched while the modules load
// in list order (later modules register pawn types of their own).
TEST(PawnListTest, EachPawnModuleAppendsItsNamesInOrder) {
  // The world is set up by hand and not by the full-load fixture, because the test has to look at
  // PawnList between one module and the next. After a full load it could no longer tell who
  // appended which name.
  auto world = host::standin::make_world();
  core::World& w = *world;
  w.set_echo(false);
  install_entry_points(w);
  std::vector<std::string> base, edition;
  // Looks the global up on each call and holds no pointer to the table, so a module that puts a
  // new table in PawnList is still seen.
  auto names = [&] { return list_texts(w.global("PawnList")); };
  for (const ModuleEntry& m : module_list()) {
    // An entry may have no load function; calling it would be a call through null, so it is passed
    // over.
    if (!m.load) continue;
    size_t before = names().size();
    m.load(w);
    std::vector<std::string> after = names();
    // The tail of the list after the module ran is what the module added: with 10 names before and
    // 13 after, the last 3. The min covers a module that leaves a shorter list, say 10 before and
    // 4 after: the range then starts at the end and is empty, where begin() + 10 would run past
    // it.
    std::vector<std::string> added(after.begin() + static_cast<long>(std::min(before, after.size())), after.end());
    // Matched by module path. If a module moves, its vector stays empty and the comparison below
    // fails, so a rename cannot pass unnoticed.
    if (m.path == "scripts/pawns") base = added;
    if (m.path == "scripts/varnel/vn_pawns") edition = added;
  }
  EXPECT_EQ(base, kBasePawnList);
  EXPECT_EQ(edition, kEditionPawnList);
  // Guards the two expected lists themselves: 68 base names plus 31 edition names. It catches an
  // entry dropped from or added to this file, independent of what the modules did.
  EXPECT_EQ(kBasePawnList.size() + kEditionPawnList.size(), 99u);
  core::Table* list = w.global_table("PawnList");
  ASSERT_NE(list, nullptr);
  // Checked against the length of the finished list and not against 99, since modules that load
  // later register names too. PawnCount must follow those as well.
  EXPECT_EQ(w.global("PawnCount"), Value(list->length()));
}

// Every mech, unit and enemy row against its loaded record, read through
// the getters the host uses.
TEST_F(PawnTypesTest, EveryRowMatchesItsRecord) {
  // Pointers avoid copying the rows and stay valid because the three tables are statics that are
  // not changed after they are built.
  std::vector<const Row*> rows;
  for (const auto* table : {&mech_rows(), &unit_rows(), &enemy_rows()})
    for (const Row& r : *table) rows.push_back(&r);
  // A row deleted by mistake would simply not be tested, and nothing else in this test would
  // notice. The count makes that visible for the mechs.
  ASSERT_EQ(mech_rows().size(), 43u);
  for (const Row* row : rows) {
    const Row& r = *row;
    SCOPED_TRACE(r.type);
    core::Table* rec = record(r.type);
    // An assertion, since rec is used on the next line. It ends the whole test at the first type
    // that has no record, so the rows after it are not compared in that run.
    ASSERT_NE(rec, nullptr);
    // Compares the records by address: the type must derive from the very table registered under
    // the base's name, not from one with equal contents.
    EXPECT_EQ(rec->base(), record(r.base)) << "base " << r.base;
    EXPECT_EQ(listed(r.type), r.listed);
    // Both sides pass through the same shown() before they are compared, and the field name is
    // added to the message. Being an EXPECT, one wrong field does not hide the other wrong fields
    // of the row.
    auto expect = [&](const char* field, const Value& want) {
      EXPECT_EQ(shown(get(r.type, field)), shown(want)) << field;
    };
    expect("DefaultTeam", Value(r.team));
    expect("Class", Value(r.cls));
    expect("Health", Value(r.health));
    expect("MoveSpeed", Value(r.move));
    expect("Image", Value(r.image));
    expect("ImageOffset", Value(r.offset));
    // SkillList is a table, so it is turned into texts and compared as a list, outside expect().
    EXPECT_EQ(texts(get(r.type, "SkillList")), r.skills);
    expect("SoundLocation", Value(r.sound));
    expect("ImpactMaterial", Value(r.material));
    expect("Tier", Value(r.tier));
    expect("Leader", Value(r.leader));
    expect("Tooltip", Value(r.tooltip));
    expect("Portrait", Value(r.portrait));
    expect("Name", Value(r.name));
    expect("DefaultFaction", Value(r.faction));
    // The cast matters: r.flags & ARM, for example, is the number 2, and without bool() the wanted
    // value would be a number where the getter gives true.
    expect("Flying", Value(bool(r.flags & FLY)));
    expect("Armor", Value(bool(r.flags & ARM)));
    // The one flag whose field holds a number, 1 or 0, and not a boolean; hence no bool() here.
    expect("Ranged", Value((r.flags & RNG) ? 1 : 0));
    expect("Jumper", Value(bool(r.flags & JMP)));
    expect("LargeShield", Value(bool(r.flags & LSH)));
    expect("VoidShockImmune", Value(bool(r.flags & VSI)));
    expect("Burrows", Value(bool(r.flags & BUR)));
    expect("Pushable", Value(!(r.flags & NOPUSH)));
    expect("Minor", Value(bool(r.flags & MIN)));
    expect("IgnoreSmoke", Value(bool(r.flags & ISM)));
    expect("IsPortrait", Value(!(r.flags & NOPORT)));
    expect("Neutral", Value(bool(r.flags & NEU)));
    expect("AvoidingMines", Value(bool(r.flags & AVM)));
    expect("SpawnLimit", Value(!(r.flags & NOSL)));
    expect("Massive", Value(bool(r.flags & MAS)));
  }
}

// PawnList decides whether a type is listed, not whether it exists: the factory must be able to
// create unlisted types from their name alone.
TEST_F(PawnTypesTest, UnlistedMechsResolveByName) {
  EXPECT_TRUE(listed("PunchMech"));
  EXPECT_FALSE(listed("JudoMech"));
  auto* factory = host::standin::pawn_factory(w_);
  ASSERT_NE(factory, nullptr);
  // Mixes the ways a type can come about: a listed mech, unlisted mechs, a bonus loadout, and
  // enemies that derive from another enemy and not from Pawn.
  for (const char* type : {"PunchMech", "JudoMech", "BeetleMech", "JetMech_Bonus", "Burnbug2", "Jelly_Armor1"}) {
    SCOPED_TRACE(type);
    auto unit = factory->create(w_, type);
    ASSERT_TRUE(unit);
  }
  // RockMech is listed though no squad names it; its palette is the base's.
  EXPECT_TRUE(listed("RockMech"));
  // rawget reads the record's own fields and skips its base. Nil here and 0 from the getter below
  // prove together that the 0 is inherited; the getter alone could not tell it from an own field
  // set to 0.
  EXPECT_EQ(record("RockMech")->rawget(Value("ImageOffset")), Value());
  EXPECT_EQ(get("RockMech", "ImageOffset"), Value(0));
}

TEST_F(PawnTypesTest, BonusLoadoutsSetOnlyTheirSkills) {
  // The mech is the name without "_Bonus". An empty skill list does not mean there is no loadout:
  // the record must exist and hold an empty list.
  struct Loadout {
    std::string mech;
    std::vector<std::string> skills;
  };
  // These are 24 of the 43 mechs: 43 less 3 insect mechs, 15 edition mechs and RockMech.
  const std::vector<Loadout> loadouts = {
      {"PunchMech", {"Prime_Crack"}},
      {"TankMech", {"Brute_Spear"}},
      {"ArtiMech", {"Ranged_Crack"}},
      {"RocketMech", {"Ranged_SmokeFire", "Passive_HealingSmoke"}},
      {"JetMech", {"Brute_KickBack"}},
      {"PulseMech", {"Science_MassShift"}},
      {"JudoMech", {}}, {"DStrikeMech", {}}, {"GravMech", {}}, {"FlameMech", {}}, {"IgniteMech", {}},
      {"TeleMech", {}}, {"LaserMech", {}}, {"ChargeMech", {}}, {"ScienceMech", {}}, {"GuardMech", {}},
      {"MirrorMech", {}}, {"IceMech", {}}, {"ElectricMech", {}}, {"WallMech", {}}, {"RockartMech", {}},
      {"LeapMech", {}}, {"UnstableTank", {}}, {"NanoMech", {}},
  };
  for (const Loadout& l : loadouts) {
    const std::string bonus = l.mech + "_Bonus";
    SCOPED_TRACE(bonus);
    core::Table* rec = record(bonus);
    ASSERT_NE(rec, nullptr);
    // Deriving from the mech itself is what lets a loadout hold a single field: health, speed,
    // image and the rest are read through this link.
    EXPECT_EQ(rec->base(), record(l.mech));
    EXPECT_FALSE(listed(bonus));
    EXPECT_EQ(texts(get(bonus, "SkillList")), l.skills);
    // SkillList is the loadout's own field and its only one.
    EXPECT_EQ(rec->own_count(), 1u);
    // With an own count of one, finding SkillList among the own fields shows that it is that one
    // field. It also shows that an empty list is stored as a table and not left as nil.
    EXPECT_TRUE(rec->rawget(Value("SkillList")).is_table());
  }
  // No loadout for the insect mechs, the edition's mechs or RockMech.
  for (const char* none : {"BeetleMech_Bonus", "PierceMech_Bonus", "RockMech_Bonus"}) EXPECT_EQ(record(none), nullptr);

  // Spot checks that values reach the loadout from the JetMech row: health 2, move 4, FLY and the
  // image "MechJet".
  EXPECT_EQ(get("JetMech_Bonus", "Health"), Value(2));
  EXPECT_EQ(get("JetMech_Bonus", "MoveSpeed"), Value(4));
  EXPECT_EQ(get("JetMech_Bonus", "Flying"), Value(true));
  EXPECT_EQ(get("JetMech_Bonus", "Image"), Value("MechJet"));
  // GravMech has two skills, Science_Gravwell and Passive_FriendlyFire. The loadout's own empty
  // table has to hide them; if it were nil, both would be inherited.
  EXPECT_TRUE(texts(get("GravMech_Bonus", "SkillList")).empty());
}

TEST_F(PawnTypesTest, TurretAndGeneratorUpgradesByTier) {
  using S = std::vector<std::string>;
  // Calls GetUpgrades as a method, with the type's record as the object, and turns the returned
  // list into texts so that it can be compared with S.
  auto upgrades = [&](const char* type, int tier) {
    return texts(w_.method(Value(record(type)), "GetUpgrades", {Value(tier)}));
  };
  // Tiers 1 and 5 lie just outside the range that has upgrades and give an empty list.
  EXPECT_EQ(upgrades("Turret", 1), S{});
  // The extra parentheses keep the list one macro argument, as the preprocessor splits at commas
  // inside braces. The lists of one name below need none.
  EXPECT_EQ(upgrades("Turret", 2), (S{"Turret_2_Heavy", "Turret_2_Pierce"}));
  // The number in the upgrade's name is not the tier asked for: tier 3 gives Turret_3_Heavy and
  // tier 4 gives Turret_3_Pierce. The generator follows the same scheme, with Push at 3 and Wide
  // at 4.
  EXPECT_EQ(upgrades("Turret", 3), S{"Turret_3_Heavy"});
  EXPECT_EQ(upgrades("Turret", 4), S{"Turret_3_Pierce"});
  EXPECT_EQ(upgrades("Turret", 5), S{});
  EXPECT_EQ(upgrades("Generator", 2), (S{"Generator_T2_Push", "Generator_T2_Wide"}));
  EXPECT_EQ(upgrades("Generator", 3), S{"Generator_T3_Push"});
  EXPECT_EQ(upgrades("Generator", 4), S{"Generator_T3_Wide"});
  // A mech has none.
  EXPECT_EQ(upgrades("PunchMech", 2), S{});
}

}  // namespace
}  // namespace rules::testing
