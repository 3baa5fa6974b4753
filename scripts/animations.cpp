// `scripts/animations`: the animation registry `ANIMS`. Entries are records
// derived from `Animation` or from an entry defined before them, holding only
// what differs; unit families and effect families are built from tables.
#include "scripts/animations.h"

#include <string>

#include "host/constants.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

using Fields = std::initializer_list<std::pair<Key, Value>>;

// Held as double, the form in which the rows below store a layer. They stand above kFixed because
// its rows copy them.
const double kBack = host::LAYER_BACK, kFront = host::LAYER_FRONT, kFloor = host::LAYER_FLOOR;


// In order of definition.
const AnimRow kFixed[] = {
    {"SingleImage", "Animation", {{"Loop", true}}},
    {"Pilot_Look", "Animation",
     {{"Image", "portraits/pilots/Pilot_Original_glare.png"}, {"NumFrames", 6}, {"Loop", false}, {"PosX", 0},
      {"PosY", 0}}},
    {"Pilot_Grimace", "Animation",
     {{"Image", "portraits/pilots/Pilot_Original_glare.png"}, {"NumFrames", 6}, {"Loop", false}, {"PosX", 0},
      {"PosY", 0}}},
    {"Pilot_Blink", "Animation",
     {{"Image", "portraits/pilots/Pilot_Original_blink.png"}, {"NumFrames", 4}, {"Loop", false}, {"PosX", 0},
      {"PosY", 0}}},
    {"Pilot_TimeTravel", "Animation",
     {{"Image", "effects/timetravel_portrait.png"}, {"NumFrames", 10}, {"Time", 0.08}, {"Loop", false}, {"PosX", 0},
      {"PosY", 0}}},
    {"Pilot_TimeTravelDamaged", "Pilot_TimeTravel", {{"Image", "effects/timetravel_portrait2.png"}}},
    {"FireBack", "Animation",
     {{"Image", "combat/fire_strip4.png"}, {"NumFrames", 4}, {"Time", 0.19}, {"Loop", true}, {"PosX", -31},
      {"PosY", -6}}},
    {"FireForest", "FireBack", {{"Image", "combat/fire_forest_strip4.png"}}},
    {"FireFront", "FireBack", {{"Image", "combat/firefront_strip4.png"}}},
    {"FireBack_cb", "FireBack", {{"Image", "combat/fire_strip4_cb.png"}}},
    {"FireForest_cb", "FireForest", {{"Image", "combat/fire_forest_strip4_cb.png"}}},
    {"FireFront_cb", "FireFront", {{"Image", "combat/firefront_strip4_cb.png"}}},
    {"Mech_TimeTravel", "Animation",
     {{"Image", "effects/timetravel.png"}, {"NumFrames", 19}, {"Time", 0.1}, {"Loop", false}, {"PosX", -32},
      {"PosY", -145}}},
    // The gamepad cursor: each direction is a row of its own, with the slanted
    // board's corner image for that direction.
    {"Selected_Back", "Animation",
     {{"Image", "gamepad/selectedtile_back.png"}, {"NumFrames", 7}, {"Time", 0.1}, {"Loop", true}, {"PosX", -29},
      {"PosY", -6}}},
    {"Selected_Front", "Animation",
     {{"Image", "gamepad/selectedtile_front.png"}, {"NumFrames", 7}, {"Time", 0.1}, {"Loop", true}, {"PosX", -29},
      {"PosY", -6}}},
    {"Selected_Left", "Animation",
     {{"Image", "gamepad/selectedtile_back_left.png"}, {"NumFrames", 7}, {"Time", 0.1}, {"Loop", true}, {"PosX", -29},
      {"PosY", -6}}},
    {"Selected_Up", "Animation",
     {{"Image", "gamepad/selectedtile_back_right.png"}, {"NumFrames", 7}, {"Time", 0.1}, {"Loop", true}, {"PosX", -29},
      {"PosY", -6}}},
    {"Selected_Down", "Animation",
     {{"Image", "gamepad/selectedtile_front_left.png"}, {"NumFrames", 7}, {"Time", 0.1}, {"Loop", true}, {"PosX", -29},
      {"PosY", -6}}},
    {"Selected_Right", "Animation",
     {{"Image", "gamepad/selectedtile_front_right.png"}, {"NumFrames", 7}, {"Time", 0.1}, {"Loop", true}, {"PosX", -29},
      {"PosY", -6}}},
    {"PsionAttack_Back", "Animation",
     {{"Image", "effects/psionattack_back.png"}, {"NumFrames", 9}, {"Loop", false}, {"Layer", kBack}, {"PosX", -32},
      {"PosY", -8}}},
    {"PsionAttack_Front", "PsionAttack_Back",
     {{"Image", "effects/psionattack_front.png"}, {"Layer", kFront}, {"PosX", -23}, {"PosY", -8}}},
    {"Waterfall", "Animation", {{"NumFrames", 3}, {"Time", 0.19}, {"Loop", true}}},
    // Each shows the image named for the opposite side.
    {"Waterfall_D", "Waterfall", {{"Image", "combat/tiles_grass/waterfall_U.png"}, {"PosX", -28}, {"PosY", 25}}},
    {"Waterfall_L", "Waterfall", {{"Image", "combat/tiles_grass/waterfall_R.png"}, {"PosX", -27}, {"PosY", 7}}},
    {"Waterfall_U", "Waterfall", {{"Image", "combat/tiles_grass/waterfall_D.png"}, {"PosX", -11}, {"PosY", 7}}},
    {"Waterfall_R", "Waterfall", {{"Image", "combat/tiles_grass/waterfall_L.png"}, {"PosX", -10}, {"PosY", 25}}},
    {"IceBlock_Emerge", "Animation",
     {{"Image", "combat/iceblock_emerge.png"}, {"NumFrames", 11}, {"Time", 0.05}, {"Loop", false}, {"PosX", -27},
      {"PosY", -14}}},
    {"IceBlock_Death", "Animation",
     {{"Image", "combat/iceblock_death.png"}, {"NumFrames", 13}, {"Time", 0.09}, {"Loop", false}, {"PosX", -47},
      {"PosY", -19}}},
    {"Tentacle_Grab", "Animation",
     {{"Image", "effects/tentaclegrab.png"}, {"NumFrames", 20}, {"Time", 0.09}, {"Loop", false}, {"Layer", kBack},
      {"PosX", -29}, {"PosY", -8}}},
    {"Tentacle_Grab_Front", "Tentacle_Grab", {{"Image", "effects/tentaclegrab_front.png"}, {"Layer", kFront}}},
    {"Shadow_Falling", "Animation", {{"Image", "combat/fall_shadow.png"}, {"NumFrames", 6}}},
    {"Shield_Emerge", "Animation",
     {{"Image", "combat/shield_front_turnon.png"}, {"NumFrames", 7}, {"Time", 0.05}, {"Loop", false}, {"PosX", -23},
      {"PosY", -4}}},
    {"Shield_Death", "Shield_Emerge", {{"Image", "combat/shield_front_turnoff.png"}}},
    {"Shield_Emerge2", "Shield_Emerge", {{"Image", "combat/shield2_front_turnon.png"}, {"PosX", -26}, {"PosY", -15}}},
    {"Shield_Death2", "Shield_Emerge2", {{"Image", "combat/shield2_front_turnoff.png"}}},
    // The templates the unit families and the edition derive from.
    {"BaseUnit", "Animation", {{"Image", "units/aliens/unit.png"}, {"Loop", true}, {"Layer", kFront}, {"PosX", -23},
                               {"PosY", -5}}},
    {"MechUnit", "Animation", {{"Image", "units/player/mech.png"}, {"Loop", true}, {"Layer", kFront}, {"PosX", -20},
                               {"PosY", -8}}},
    {"MechIcon", "Animation", {{"Image", "units/player/mech_ns.png"}, {"Loop", false}, {"Layer", kFront}}},
    {"LightningBolt_Animated", "Animation",
     {{"Image", "effects/lightning_bolt1a.png"}, {"NumFrames", 8}, {"Time", 0.05}, {"Loop", false},
      {"PosX", -24}, {"PosY", -420}}},
    {"LightningBolt0", "LightningBolt_Animated", {{"Image", "effects/lightning_bolt0.png"}}},
    {"LightningBolt1", "LightningBolt_Animated", {{"Image", "effects/lightning_bolt1.png"}}},
};

// Step lists, set on their entries once made: tables are made per world.
struct Steps {
  // Must match a name in kFixed. An entry that can't be found is passed over when the steps are
  // applied, without a log line.
  const char* entry;
  // A frame may come up more than once, so the number of steps is not tied to the number of frames
  // in the strip.
  std::initializer_list<double> frames;  // empty: the strip in order
  // Seconds per step. Pilot_Look shows frame 0 for 0.1, frame 2 for 0.2, frame 0 for 0.05, frame 1
  // for 0.25 and frame 0 for 1.2, which makes 1.8 in all.
  std::initializer_list<double> lengths;
};
// Plain numbers, so the rows can be shared by all worlds; load_animations turns them into new
// script tables for each one.
const Steps kSteps[] = {
    {"Pilot_Look", {0, 2, 0, 1, 0}, {0.1, 0.2, 0.05, 0.25, 1.2}},
    {"Pilot_Grimace", {0, 3, 4, 5, 3}, {1.2, 0.04, 0.04, 1, 0.02}},
    {"Pilot_Blink", {}, {1, 0.04, 0.1, 0.04}},
    {"PsionAttack_Back", {}, {0.04, 0.04, 0.04, 0.04, 0.2, 0.12, 0.12, 0.09, 0.08, 0.07}},
    {"Tentacle_Grab", {}, {0.04, 0.04, 0.04, 0.04, 0.09, 0.09, 0.09, 0.04, 0.04, 0.04, 0.09, 0.09, 0.09, 0.09, 0.09,
                           0.09, 0.09, 0.09, 0.09, 0.5}},
};

// Makes a new table on each call, with the numbers in the order given, so no two entries share a
// list that a script could change.
Value list_of(std::initializer_list<double> v) {
  TableRef t(new Table);
  for (double d : v) t->push(Value(d));
  return Value(t);
}

// A unit family: which states its art has, where its strip sits.
enum Kind { kMech, kVek, kUnit, kObject };
// One row stands for several entries: add_family makes one per state of the kind, and an icon as
// well for a mech. A kMech row gives six entries, a kVek or kUnit row five, a kObject row four.
struct Family {
  // Both the start of each entry's name and the stem of its image file, so the spelling, case
  // included, has to match the art.
  const char* base;
  // Decides the template and the list of states. It is independent of the folder: Arachnoid is
  // kVek with its art under player, and the snow units are kVek too.
  Kind kind;
  // Used for the states' strips; a mech's icon has its folder written out in add_family.
  const char* folder;  // under units/
  // Offset of the standing entry. The other states use the same x, and the same y plus their own
  // dy.
  int x, y;
};

// The rows may stand in any order, as their entries derive from the templates in kFixed and not
// from each other. Pick the kind by the art that exists: each state of the kind becomes an entry
// naming an image file, and nothing here checks that the file is there.
const Family kFamilies[] = {
    {"MechAcidnoid", kMech, "player", -21, -6}, {"MechArt", kMech, "player", -20, -4},
    {"MechBeetle", kMech, "player", -22, -6},   {"MechBottlecap", kMech, "player", -19, -7},
    {"MechBulk", kMech, "player", -24, -8},     {"MechCharge", kMech, "player", -22, -5},
    {"MechDStrike", kMech, "player", -21, -9},  {"MechElec", kMech, "player", -19, -6},
    {"MechFirefighter", kMech, "player", -20, -7}, {"MechFlame", kMech, "player", -21, -5},
    {"MechFourway", kMech, "player", -20, -6},  {"MechGrav", kMech, "player", -22, -11},
    {"MechGuard", kMech, "player", -20, -8},    {"MechHornet", kMech, "player", -19, -12},
    {"MechHydrant", kMech, "player", -20, -6},  {"MechIce", kMech, "player", -21, -7},
    {"MechIgnite", kMech, "player", -20, -5},   {"MechJet", kMech, "player", -18, -12},
    {"MechJudo", kMech, "player", -20, -8},     {"MechLaser", kMech, "player", -19, -7},
    {"MechLeap", kMech, "player", -21, -9},     {"MechMiner", kMech, "player", -22, -5},
    {"MechMirror", kMech, "player", -22, -6},   {"MechNano", kMech, "player", -20, -10},
    {"MechNeedle", kMech, "player", -19, -8},   {"MechPierce", kMech, "player", -21, -6},
    {"MechPulse", kMech, "player", -20, -9},    {"MechPunch", kMech, "player", -21, -7},
    {"MechRedtube", kMech, "player", -19, -6},  {"MechRockart", kMech, "player", -22, -5},
    {"MechRocket", kMech, "player", -20, -6},   {"MechScarab", kMech, "player", -23, -6},
    {"MechScience", kMech, "player", -18, -11}, {"MechSmoke", kMech, "player", -20, -5},
    {"MechSocket", kMech, "player", -21, -7},   {"MechTank", kMech, "player", -23, -3},
    {"MechTele", kMech, "player", -19, -9},     {"MechTrimissile", kMech, "player", -22, -7},
    {"MechUnstable", kMech, "player", -23, -4}, {"MechWall", kMech, "player", -24, -6},
    {"MechSuperman", kMech, "player", -19, -12},
    {"beetle", kVek, "aliens", -26, -2},        {"blob", kVek, "aliens", -17, 0},
    {"blobber", kVek, "aliens", -25, -4},       {"bouncer", kVek, "aliens", -24, -6},
    {"burnbug", kVek, "aliens", -23, -3},       {"burrower", kVek, "aliens", -24, -2},
    {"centipede", kVek, "aliens", -27, -3},     {"crab", kVek, "aliens", -25, -4},
    {"digger", kVek, "aliens", -24, -3},        {"dungbeetle", kVek, "aliens", -25, -4},
    {"firefly", kVek, "aliens", -22, -10},      {"hornet", kVek, "aliens", -20, -14},
    {"jelly", kVek, "aliens", -21, -12},        {"vnjelly", kVek, "aliens", -21, -12},
    {"leaper", kVek, "aliens", -24, -4},        {"mosquito", kVek, "aliens", -21, -15},
    {"moth", kVek, "aliens", -23, -14},         {"scarab", kVek, "aliens", -24, -3},
    {"scorpion", kVek, "aliens", -26, -4},      {"shaman", kVek, "aliens", -21, -9},
    {"slimeb", kVek, "aliens", -25, -5},        {"slimeb2", kVek, "aliens", -20, -2},
    {"slimeb3", kVek, "aliens", -16, 1},        {"slug1", kVek, "aliens", -24, -1},
    {"slug2", kVek, "aliens", -24, -1},         {"slugb", kVek, "aliens", -29, -6},
    {"sluglingb", kVek, "aliens", -18, 0},      {"spider", kVek, "aliens", -25, -3},
    {"spiderling", kVek, "aliens", -16, 2},     {"spiderling_egg1", kVek, "aliens", -14, 4},
    {"starfish", kVek, "aliens", -22, -2},      {"totem", kVek, "aliens", -18, -16},
    {"webling_egg1", kVek, "aliens", -14, 4},
    {"snow_boss", kVek, "snow", -30, -12},      {"snowart1", kVek, "snow", -22, -6},
    {"snowart2", kVek, "snow", -22, -6},        {"snowlaser1", kVek, "snow", -21, -8},
    {"snowlaser2", kVek, "snow", -21, -8},      {"snowmine1", kVek, "snow", -20, -10},
    {"snowmine2", kVek, "snow", -20, -10},      {"snowtank1", kVek, "snow", -23, -4},
    {"snowtank2", kVek, "snow", -23, -4},       {"bombart1", kVek, "snow", -22, -6},
    {"bomblaser1", kVek, "snow", -21, -8},      {"bombtank1", kVek, "snow", -23, -4},
    {"Arachnoid", kVek, "player", -20, -3},     {"Bombling", kUnit, "player", -15, 2},
    {"PullTank1", kUnit, "player", -18, -2},    {"PullTank2", kUnit, "player", -18, -2},
    {"ShieldTank1", kUnit, "player", -18, -2},  {"SmallTank1", kUnit, "player", -18, -2},
    {"TankAcid1", kUnit, "player", -18, -2},    {"TankAcid2", kUnit, "player", -18, -2},
    {"TankIce1", kUnit, "player", -18, -2},     {"ArtSupport1", kUnit, "player", -19, -4},
    {"DroneSupport1", kUnit, "player", -16, -14}, {"turretR1", kUnit, "player", -17, -6},
    {"rockthrown", kUnit, "mission", -18, 0},   {"rock1", kUnit, "mission", -18, 0},
    {"rock2", kUnit, "mission", -18, 0},
    {"acidstorm", kObject, "mission", -28, -30}, {"barrel1", kObject, "mission", -14, -4},
    {"bomb1", kObject, "mission", -16, -6},     {"Civilian1", kUnit, "mission", -12, -6},
    {"dam_dual", kObject, "mission", -60, -20}, {"garden1", kObject, "mission", -22, -8},
    {"generator1", kObject, "mission", -20, -14}, {"generator3", kObject, "mission", -20, -14},
    {"hackbuilding", kObject, "mission", -28, -24}, {"missile", kObject, "mission", -12, -20},
    {"missilebuilding", kObject, "mission", -28, -24}, {"piston_u", kObject, "mission", -20, -10},
    {"piston_r", kObject, "mission", -20, -10}, {"piston_d", kObject, "mission", -20, -10},
    {"piston_l", kObject, "mission", -20, -10}, {"shieldbuilding", kObject, "mission", -28, -24},
    {"terraformer2", kObject, "mission", -26, -20}, {"terraformer3", kObject, "mission", -26, -20},
    {"train_armored", kObject, "mission", -51, 3}, {"train_armored_damaged", kObject, "mission", -51, 3},
    {"train_dual", kObject, "mission", -51, 3}, {"train_dual_damaged", kObject, "mission", -51, 3},
    {"trapped_bldg", kObject, "mission", -28, -24},
};

// The states each kind's art has: a suffix, its strip, and how it plays.
struct State {
  // Added to the base for the entry's name and for its image file alike; the standing entry has
  // none and bears the bare base name.
  const char* suffix;
  // 1 is the root's default and is left out of the entry.
  int frames;
  // 1.0 is the root's default and is left out of the entry.
  double time;
  // True is what both unit templates hold, so only false is written to the entry.
  bool loop;
  int dy;  // drawn this much lower than the standing entry
};
// Each state is one object that the lists below point to, so a change here reaches each kind that
// lists it. A longer death strip, for example, has to fit the art of all kVek, kUnit and kObject
// families at once.
const State kStanding{"", 1, 1.0, true, 0}, kIdle{"a", 4, 0.15, true, 0}, kDeath{"d", 8, 0.14, false, 0},
    kEmerge{"e", 10, 0.1, false, 0}, kWater{"w", 1, 1.0, true, 11}, kBroken{"_broken", 1, 1.0, true, 0},
    kWaterBroken{"w_broken", 1, 1.0, true, 11};
// Mechs have no death or emerge strip; they have a broken form instead, on land and in water.
const State* const kMechStates[] = {&kStanding, &kIdle, &kWater, &kBroken, &kWaterBroken};
// The one kind with an emerge strip, and the one without a broken form.
const State* const kVekStates[] = {&kStanding, &kIdle, &kDeath, &kEmerge, &kWater};
// Like the vek list, with the broken form in place of the emerge strip.
const State* const kUnitStates[] = {&kStanding, &kIdle, &kDeath, &kWater, &kBroken};
// No water form: barrel1 gets barrel1, barrel1a, barrel1d and barrel1_broken, but no barrel1w.
const State* const kObjectStates[] = {&kStanding, &kIdle, &kDeath, &kBroken};

// The span points at the constant arrays above, so nothing is copied and it stays valid after the
// return.
std::span<const State* const> states_of(Kind k) {
  switch (k) {
    case kMech: return kMechStates;
    case kVek: return kVekStates;
    case kUnit: return kUnitStates;
    case kObject: return kObjectStates;
  }
  // Reached only by a value outside the enum; such a family would get no state entries.
  return {};
}

// Makes the entries of one family. Each holds its image and position, plus those of frames, time
// and loop that differ from what it inherits. MechUnit, BaseUnit and MechIcon must already be in
// anims, or add_anim logs and skips each entry.
void add_family(World& w, Table& anims, const Family& f) {
  // The two templates agree on Loop and Layer, and each state sets its own Image, PosX and PosY,
  // so the choice decides which template an entry descends from rather than how it looks.
  const char* tmpl = f.kind == kMech ? "MechUnit" : "BaseUnit";
  for (const State* s : states_of(f.kind)) {
    // MechArt with the suffix w gives the entry MechArtw and the image units/player/MechArtw.png.
    std::string name = std::string(f.base) + s->suffix;
    // A larger PosY is lower on the screen: MechArt stands at -4, and its water entry at -4 + 11 =
    // 7.
    TableRef fields(new Table{{"Image", Value("units/" + std::string(f.folder) + "/" + name + ".png")},
                              {"PosX", f.x},
                              {"PosY", f.y + s->dy}});
    // The values compared with here must stay equal to the defaults in load_animations. If the
    // root's NumFrames were changed to 2, a state with one frame would be left out here and
    // wrongly inherit 2.
    if (s->frames != 1) fields->set("NumFrames", Value(s->frames));
    // An exact comparison is sound, because the table's 1.0 and this 1.0 are the same double.
    if (s->time != 1.0) fields->set("Time", Value(s->time));
    // Loop comes from MechUnit or BaseUnit, where it is true, and not from the root, where it is
    // false.
    if (!s->loop) fields->set("Loop", Value(false));
    add_anim(w, anims, name, tmpl, std::move(fields));
  }
  if (f.kind == kMech) {
    // MechArt gives MechArt_ns. The icon sets no position, so it keeps the root's 0, 0 instead of
    // the unit's offset.
    std::string icon = std::string(f.base) + "_ns";
    add_anim(w, anims, icon, "MechIcon", TableRef(new Table{{"Image", Value("units/player/" + icon + ".png")}}));
  }
}

// Single effects: strip, frames, timing, layer, offset.
struct Effect {
  // Key in ANIMS, matched by case: Splash and splash below are two effects with different strips.
  const char* name;
  // Full path with its extension, unlike the stem in Directional.
  const char* image;
  int frames;
  double time;
  // Given per row because a few effects lie on the floor or front layer; the directional families
  // all use kSky.
  double layer;
  int x, y;
};
// Also the root's default layer in load_animations.
const double kSky = host::LAYER_SKY;
// The rows derive straight from Animation and do not depend on each other's order. They have no
// loop column, since effect_fields makes each of them play once.
const Effect kEffects[] = {
    {"ExplIce1", "effects/explo_ice1.png", 9, 0.06, kSky, -33, -14},
    {"explo_fire1", "effects/explo_fire1.png", 10, 0.06, kSky, -32, -18},
    {"ExploAcid1", "effects/explo_acid1.png", 8, 0.07, kSky, -30, -12},
    {"ExploAir1", "effects/explo_air1.png", 8, 0.05, kSky, -26, -10},
    {"ExploAir2", "effects/explo_air2.png", 8, 0.05, kSky, -34, -16},
    {"ExploArt1", "effects/explo_artillery1.png", 10, 0.06, kSky, -24, -14},
    {"ExploArt2", "effects/explo_artillery2.png", 10, 0.06, kSky, -32, -20},
    {"ExploArt3", "effects/explo_artillery3.png", 10, 0.06, kSky, -40, -26},
    {"ExploArtCrab2", "effects/explo_artcrab2.png", 10, 0.06, kSky, -32, -20},
    {"explodrill", "effects/explo_drill.png", 8, 0.05, kSky, -28, -12},
    {"ExploFirefly1", "effects/explo_firefly1.png", 8, 0.06, kSky, -26, -12},
    {"ExploFirefly2", "effects/explo_firefly2.png", 8, 0.06, kSky, -30, -14},
    {"ExploFireflyB", "effects/explo_fireflyb.png", 8, 0.06, kSky, -34, -18},
    {"ExploRaining1", "effects/explo_raining1.png", 10, 0.06, kSky, -26, -40},
    {"ExploRaining2", "effects/explo_raining2.png", 10, 0.06, kSky, -30, -44},
    {"ExploRainingB", "effects/explo_rainingb.png", 10, 0.06, kSky, -34, -48},
    {"ExploRepulse1", "effects/explo_repulse1.png", 8, 0.05, kSky, -36, -16},
    {"ExploRepulse2", "effects/explo_repulse2.png", 8, 0.05, kSky, -40, -18},
    {"ExploRepulse3", "effects/explo_repulse3.png", 8, 0.05, kSky, -44, -20},
    {"ExploRepulseSmall", "effects/explo_repulse_small.png", 8, 0.05, kSky, -24, -10},
    {"ExploRepulseSmall2", "effects/explo_repulse_small2.png", 8, 0.05, kSky, -26, -12},
    {"HealingTile", "combat/heal_tile.png", 8, 0.08, kFloor, -28, 1},
    {"Lightning_Hit", "effects/lightning_hit.png", 6, 0.05, kSky, -24, -16},
    {"missile_flying", "units/mission/missile_flying.png", 4, 0.06, kSky, -12, -60},
    {"piston_u_push", "units/mission/piston_u_push.png", 6, 0.05, kFront, -20, -10},
    {"piston_r_push", "units/mission/piston_r_push.png", 6, 0.05, kFront, -20, -10},
    {"piston_d_push", "units/mission/piston_d_push.png", 6, 0.05, kFront, -20, -10},
    {"piston_l_push", "units/mission/piston_l_push.png", 6, 0.05, kFront, -20, -10},
    {"PulseBlast", "effects/pulse_blast.png", 8, 0.05, kSky, -44, -22},
    {"Splash", "combat/splash.png", 8, 0.06, kFront, -26, -8},
    {"splash", "combat/splash_small.png", 6, 0.06, kFront, -18, -4},
    {"SwipeClaw2", "effects/swipe_claw2.png", 6, 0.05, kSky, -24, -14},
    {"tentacles", "effects/tentacles.png", 12, 0.07, kFront, -29, -18},
};

// Directional families: prefix then 0 up, 1 right, 2 down, 3 left.
struct Directional {
  // Ends in its underscore, since the direction's number is added with nothing between.
  const char* prefix;
  const char* image;  // strip stem; the direction's number and ".png" follow
  int frames;
  double time;
  // One offset serves all directions of the family, so the strips must be drawn to fit it.
  int x, y;
  bool all_four;  // false: only 0 and 2 are asked for
};
// A row with all_four set gives four entries: airpush_ becomes airpush_0 to airpush_3, with images
// effects/airpush_0.png to effects/airpush_3.png.
const Directional kDirectional[] = {
    {"airpush_", "effects/airpush_", 8, 0.05, -26, -10, true},
    {"Conveyor_", "combat/conveyor_", 6, 0.12, -28, 1, true},
    {"explohornet_", "effects/explo_hornet_", 7, 0.05, -28, -14, true},
    {"explomosquito_", "effects/explo_mosquito_", 7, 0.05, -28, -14, true},
    {"exploout0_", "effects/explo_out0_", 8, 0.05, -30, -12, true},
    {"exploout1_", "effects/explo_out1_", 8, 0.05, -34, -14, true},
    {"exploout2_", "effects/explo_out2_", 8, 0.05, -38, -16, true},
    {"explopunch1_", "effects/explo_punch1_", 7, 0.05, -30, -12, true},
    {"explopush1_", "effects/explo_push1_", 8, 0.05, -28, -12, true},
    {"explopush2_", "effects/explo_push2_", 8, 0.05, -32, -14, true},
    {"explorocker_", "effects/explo_rocker_", 7, 0.05, -30, -12, true},
    {"explosmash_", "effects/explo_smash_", 8, 0.05, -32, -16, true},
    {"explostarfish_", "effects/explo_starfish_", 7, 0.05, -30, -12, true},
    {"explosword_", "effects/explo_sword_", 7, 0.05, -32, -14, true},
    {"Lightning_Attack_", "effects/lightning_attack_", 6, 0.05, -30, -20, true},
    {"windpush_", "effects/windpush_", 8, 0.06, -40, -20, false},
};

// The Value returned holds the table. Callers take its table() inside the same add_anim call,
// where the temporary is still alive; keeping that pointer in a variable past the statement would
// leave it without an owner.
Value effect_fields(World&, std::string image, int frames, double time, double layer, int x, int y) {
  // Each field but Sound is written out, so a change to the root's other defaults does not reach
  // entries made here.
  return Value(TableRef(new Table{{"Image", Value(image)}, {"NumFrames", frames}, {"Time", time},
                                  {"Loop", false}, {"Layer", layer}, {"PosX", x}, {"PosY", y}}));
}

// Adds the entries of both tables and then the families whose names are counted up. The lettered
// pushes derive from the numbered ones, so their loop has to come after the directional one.
void add_effects(World& w, Table& anims) {
  for (const Effect& e : kEffects)
    add_anim(w, anims, e.name, "Animation", effect_fields(w, e.image, e.frames, e.time, e.layer, e.x, e.y).table());
  for (const Directional& d : kDirectional)
    for (int dir = 0; dir < 4; ++dir) {
      // The remainder is 1 for directions 1 and 3, so windpush_ gets only windpush_0 and
      // windpush_2.
      if (!d.all_four && dir % 2) continue;
      std::string n = std::to_string(dir);
      add_anim(w, anims, d.prefix + n, "Animation",
               effect_fields(w, d.image + n + ".png", d.frames, d.time, kSky, d.x, d.y).table());
    }
  // The grenades name their pushes by letter; they play the numbered pushes.
  const char* const letters[] = {"U", "R", "D", "L"};
  // The letters stand in direction order, so airpush_U derives from airpush_0, R from 1, D from 2
  // and L from 3. The empty table leaves image, timing and position to the numbered entry.
  for (int dir = 0; dir < 4; ++dir)
    add_anim(w, anims, std::string("airpush_") + letters[dir], "airpush_" + std::to_string(dir), TableRef(new Table));
  // Flames by length, spears by reach: one strip per length and direction.
  for (int n = 1; n <= 4; ++n)
    for (int dir = 0; dir < 4; ++dir) {
      // The name doubles as the file stem: length 2 to the right is flamethrower2_1, from
      // effects/flamethrower2_1.png. Four lengths and four directions make 16 entries.
      std::string name = "flamethrower" + std::to_string(n) + "_" + std::to_string(dir);
      // The offset grows with the strip: length 1 sits at -44, -28 and length 4 at -86, -52,
      // whatever the direction.
      add_anim(w, anims, name, "Animation",
               effect_fields(w, "effects/" + name + ".png", 8, 0.06, kSky, -30 - 14 * n, -20 - 8 * n).table());
    }
  // Three reaches and four directions make 12 entries, explospear1_0 to explospear3_3.
  for (int n = 1; n <= 3; ++n)
    for (int dir = 0; dir < 4; ++dir) {
      std::string name = "explospear" + std::to_string(n) + "_" + std::to_string(dir);
      // Moves out by 14 and 8 per step of reach, as the flames do, but from a different y: reach 1
      // sits at -44, -24 and reach 3 at -72, -40.
      add_anim(w, anims, name, "Animation",
               effect_fields(w, "effects/" + name + ".png", 7, 0.05, kSky, -30 - 14 * n, -16 - 8 * n).table());
    }
  // Five numbered strips, a1 to a5, alike in timing and offset; only the image differs.
  for (int n = 1; n <= 5; ++n) {
    std::string name = "laser2_hit_a" + std::to_string(n);
    add_anim(w, anims, name, "Animation",
             effect_fields(w, "effects/laser2_hit_a" + std::to_string(n) + ".png", 6, 0.05, kSky, -24, -14).table());
  }
}

}  // namespace

// Derives a new entry from one that is already in anims and stores it under its name. Returns
// false, with a log line and anims unchanged, when the base is missing or is not a table. This is
// why the tables run from base to derived: if a base is skipped, the entries that build on it are
// skipped as well.
bool add_anim(World& w, Table& anims, std::string_view name, std::string_view base, TableRef fields) {
  Table* b = anims.get(base).table();
  if (!b) {
    w.log("animations: " + std::string(name) + " derives from " + std::string(base) +
          ", which is not defined yet; skipped");
    return false;
  }
  // An entry already stored under this name is replaced. The fields are moved from, so a caller
  // must not count on its own handle afterwards.
  anims.set(name, Value(New(w, TableRef(b), std::move(fields))));
  return true;
}

// Goes through the rows in order, so a row may build on one above it. The results are not looked
// at: a row that fails is logged and the rest are still added.
void add_anims(World& w, Table& anims, std::span<const AnimRow> rows) {
  // Copies the row's fields into a new table, so scripts that change an entry leave the constant
  // row as it was for the next world.
  for (const AnimRow& r : rows) add_anim(w, anims, r.name, r.base, TableRef(new Table(r.fields)));
}

// Builds ANIMS for one world. The order matters: first the root, then the fixed rows that hold the
// templates, then the step lists for those rows, and last the families and effects that derive
// from what is there.
void load_animations(World& w) {
  // The root gives a default to each field the tables here leave out, so an entry that names only
  // an image is a single frame on the sky layer at 0, 0 that does not loop. The states in
  // add_family rely on the 1 and 1.0 given here.
  TableRef animation(new Table{{"Image", "nullResource.png"}, {"NumFrames", 1}, {"Time", 1.0}, {"Loop", false},
                               {"Layer", kSky}, {"PosX", 0}, {"PosY", 0}, {"Sound", ""}});
  // Done before the first entry is derived from the root.
  CreateClass(w, *animation);
  TableRef anims(new Table);
  Value colors = w.global("GetMechColorsInTexture");
  // The function is called once, here, and its result is what ANIMS keeps. Without that global
  // nothing is called and the load goes on.
  anims->set("MechColors", colors.is_nil() ? Value() : w.call(colors, {}));
  // The rows find their base by looking in anims, so the root has to be there under its name
  // before the first of them is added.
  anims->set("Animation", Value(animation));
  // Puts the layer numbers beside the entries, where scripts can read them as ANIMS.LAYER_BACK and
  // so on. Code that walks ANIMS therefore also meets plain numbers and must not take each value
  // for an entry.
  for (auto [name, layer] : {std::pair{"LAYER_BACK", host::LAYER_BACK}, {"LAYER_FRONT", host::LAYER_FRONT},
                             {"LAYER_SKY", host::LAYER_SKY}, {"LAYER_FLOOR", host::LAYER_FLOOR},
                             {"LAYER_LESS_BACK", host::LAYER_LESS_BACK}})
    anims->set(name, Value(static_cast<double>(layer)));
  // The global and the local handle share one table, so the entries added below show up in ANIMS
  // as well.
  w.set_global("ANIMS", Value(anims));

  // Before the families and steps: it brings in BaseUnit, MechUnit and MechIcon as well as the
  // entries that kSteps names.
  add_anims(w, *anims, kFixed);
  for (const Steps& st : kSteps)
    if (Table* e = anims->get(st.entry).table()) {
      // With no list, Frames is not set on the entry, as for Pilot_Blink, which gets only its four
      // lengths.
      if (st.frames.size()) e->set("Frames", list_of(st.frames));
      e->set("Lengths", list_of(st.lengths));
    }
  // 4.5 seconds in all, most of it on the first frame.
  const int steps_n = 19;
  // Seconds for each frame after the first.
  const double step = 0.08;
  TableRef lengths(new Table);
  // The first frame takes what the others leave: 4.5 - 18 * 0.08 = 3.06 seconds. A changed step
  // keeps the total at 4.5, as long as 18 steps come to less than that.
  lengths->push(Value(4.5 - (steps_n - 1) * step));
  // Starts at 1 because the first length is already in, which makes 19 lengths for the 19 frames
  // of Mech_TimeTravel. The count here and NumFrames in kFixed have to change together.
  for (int i = 1; i < steps_n; ++i) lengths->push(Value(step));
  // Kept apart from kSteps because these lengths are worked out and not listed.
  if (Table* tt = anims->get("Mech_TimeTravel").table()) tt->set("Lengths", Value(lengths));

  // One call per row; each derives from templates that the fixed rows brought in.
  for (const Family& f : kFamilies) add_family(w, *anims, f);
  add_effects(w, *anims);
  // Sets only its image and frame count; time, loop, layer and position are the root's.
  add_anim(w, *anims, "Victory_4", "Animation",
           TableRef(new Table{{"Image", "ui/hangar/victory_4.png"}, {"NumFrames", 5}}));
}

}  // namespace rules
