// `scripts/images`: the seven layout registries' lookups, the record of keys
// asked for, the shift-speed curve, the two image-path patterns and the fill
// `InitializeImageList`: the screens (scripts/layouts) around the fixed
// entries written here, the xp anchors and the draw offsets of the board art.
#include "scripts/images.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "host/ui_values.h"
#include "scripts/layouts/screen_layouts.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

using Off = Point;

// Global names, resolved through `w.global_table` at the moment of use, so a table that replaces
// another under the same name is the one read or written from then on. Seven are layout
// registries; `kRetrieved` is the shared record of the keys that were asked for.
const Key kLocation("Location"), kButtons("Buttons"), kTexts("Texts"), kBoxes("Boxes"), kLines("Lines"),
    kValues("Values"), kColors("Colors"), kRetrieved("RetrievedThings");

// --- the board art ----------------------------------------------------------

// Terrain: every tileset folder holds the same names.
const char* const kTilesets[] = {"tiles_grass", "tiles_volcano", "tiles_acid", "tiles_lava", "tiles_sand", "tiles_snow"};
// Names that share one offset, written without folder or extension; `fill_board_art` adds both.
struct TerrainGroup {
  Off offset;
  std::initializer_list<const char*> names;
};
// Each name is stored once per folder of `kTilesets`: "forest_0" becomes
// "combat/tiles_grass/forest_0.png" and five more keys, all at {-25, 5}. The 24 names here thus
// make 144 entries, and a name added to a group gets its six keys without any other change.
const TerrainGroup kTerrain[] = {
    // The water level.
    {{-28, 1},
     {"ice", "ice_1", "ice_1_crack", "ice_2", "ice_2_crack", "water", "water_0", "water_1", "water_2", "water_3",
      "sand_0", "sand_1", "sand_0_front", "sand_1_front"}},
    {{-28, -15}, {"building_1_tile", "building_2_tile", "building_3_tile"}},
    {{-28, -21}, {"mountain", "mountain_0", "mountain_0_broken", "mountain_1", "mountain_2"}},
    {{-25, 5}, {"forest_0", "forest_0_front"}},
};

// One building kind; the offset holds for every state in `kStructureStates`.
struct Structure {
  const char* kind;
  Off offset;
};
// Crossed with the four states, so "bar1" gives "combat/structures/str_bar1_holo.png",
// "..._on.png", "..._off.png" and "..._broken.png", all at {-18, 0}. A kind whose states needed
// different offsets could not be written in this table.
const Structure kStructures[] = {
    {"research1", {-20, 0}},  {"factory1", {-21, -1}},  {"radar1", {-13, -7}},    {"timelab1", {-18, -9}},
    {"shield1", {-27, -15}},  {"tower1", {-15, -28}},   {"bar1", {-18, 0}},       {"power1", {-22, -13}},
    {"hospital1", {-24, -5}}, {"airfield1", {-24, -14}}, {"solar1", {-24, 0}},    {"wind1", {-21, -23}},
    {"energy1", {-26, -16}},  {"battery1", {-21, -10}}, {"recycle1", {-18, -2}},
};
const char* const kStructureStates[] = {"holo", "on", "off", "broken"};

// Each kind is joined to each piece by an underscore, as in "effects/laser_fire_hit.png". The 7
// kinds and 8 pieces make 56 keys, all at `kLaser`.
const char* const kLaserKinds[] = {"laser1", "laser_fire", "laser_freeze", "laser_elec", "laser_push", "laser2",
                                   "laserbend"};
const char* const kLaserPieces[] = {"U", "U1", "U2", "R", "R1", "R2", "hit", "start"};
constexpr Off kLaser{-12, 3};

// Push arrows: the plain arrow and three kinds, one offset per direction.
struct ArrowDir {
  // Goes last in the file name, after the kind.
  const char* dir;
  Off offset;
};
// The offset depends on the direction alone: "combat/arrow_left.png" and
// "combat/arrow_guard_left.png" both get {-44, -11}.
const ArrowDir kArrowDirs[] = {{"left", {-44, -11}}, {"down", {-42, 14}}, {"up", {-11, -10}}, {"right", {-10, 14}}};
// The empty kind is the plain arrow. The others carry their own trailing underscore because the
// fill joins kind and direction without a separator.
const char* const kArrowKinds[] = {"", "guard_", "off_", "hit_"};

// Numbered images that share one offset: prefix, number, suffix.
struct Run {
  const char* prefix;
  const char* suffix;
  // Both ends are included: 5 to 8 writes four keys.
  int first, last;
  Off offset;
};
// The melee run starts at 5 because numbers 0 to 3 of the same prefix have an offset each in
// `kIndexed`. The acid tiles are listed for the grass folder alone, unlike the names in
// `kTerrain`.
const Run kRuns[] = {
    {"combat/projectile_arrow_", ".png", 0, 3, {-27, 0}},
    {"combat/icons/damage_", ".png", 1, 4, {-9, 9}},
    {"combat/icons/icon_arrow_", "_glow.png", 0, 3, {-18, 7}},  // conveyor belts
    {"combat/icons/movearrow_corner", ".png", 1, 4, {-27, 0}},
    {"effects/acid_pool", ".png", 0, 3, {-22, 7}},
    {"combat/tiles_grass/acid_", ".png", 0, 3, {-28, 1}},
    {"combat/melee_", ".png", 5, 8, {-36, -10}},
};

// Numbered images and anchors with an offset each, numbered from 0; a
// direction number where the name ends in one.
struct Indexed {
  const char* prefix;
  const char* suffix;
  // The position in the list is the number in the key, so inserting an offset anywhere but at the
  // end renumbers those after it.
  std::initializer_list<Off> offsets;
};
// The suffix is empty for names that are stored without an extension. For example "building_3_"
// writes "building_3_0" at {-13, -17}, "building_3_1" at {-27, -8} and "building_3_2" at {-10,
// -3}.
const Indexed kIndexed[] = {
    {"combat_crash_", "", {{-5, -5}, {-5, 13}, {-31, 15}, {-31, -6}}},
    {"combat/artillery_icon_up_", "", {{5, -10}, {5, 12}, {-22, 11}, {-22, -11}}},
    {"combat/artillery_icon_down_", "", {{-22, 11}, {-22, -11}, {4, -10}, {4, 10}}},
    // Building I of a tile that shows N buildings.
    {"building_4_", "", {{-14, -16}, {-26, -8}, {-2, -8}, {-14, 0}}},
    {"building_3_", "", {{-13, -17}, {-27, -8}, {-10, -3}}},
    {"building_2_", "", {{-25, -10}, {-4, -7}}},
    {"building_1_", "", {{-25, -7}}},
    // A strike's four facings; the number 4 is not drawn.
    {"combat/melee_", ".png", {{3, 2}, {3, 25}, {-20, 25}, {-20, 2}}},
    {"effects/hold_", ".png", {{-7, 2}, {-7, 22}, {-34, 22}, {-31, -1}}},
    {"effects/fence_", ".png", {{-28, 4}, {-1, 5}}},
};

// The turn bar's circles and the second turn icon sit at fixed steps from
// the first image.
constexpr Off kTurnBar{-30, -3}, kTurnIcon1{-13, -14};

// Full keys that follow no numbering or naming scheme, grouped by offset. Keys without ".png",
// such as "fence_pole_down", are anchors that are looked up in `Location` just like the images. To
// move one key alone, take it out of its row and give it a row of its own.
const OffsetRow kGroups[] = {
    // Status glows.
    {0, 8,
     {"combat/icons/icon_ps4_glow.png", "combat/icons/icon_shifty_glow.png", "combat/icons/icon_kickoff_glow.png",
      "combat/icons/icon_hp_glow.png", "combat/icons/icon_armor_glow.png", "combat/icons/icon_regen_glow.png",
      "combat/icons/icon_explode_glow.png", "combat/icons/icon_explode_leader_glow.png",
      "combat/icons/icon_psionboss_glow.png", "combat/icons/icon_tentacle_glow.png",
      "combat/icons/icon_armor_leader_glow.png", "combat/icons/icon_armor_degraded_glow.png",
      "combat/icons/icon_boss_glow.png", "combat/icons/icon_purple_glow.png"}},
    {-5, 40, {"combat/icons/icon_xbox_glow.png", "combat/icons/icon_switch_glow.png"}},
    // Hazard tile icons.
    {-27, 2,
     {"combat/tile_icon/tile_lightning.png", "combat/tile_icon/tile_snowstorm.png", "combat/tile_icon/tile_crack.png",
      "combat/tile_icon/tile_hightide.png", "combat/tile_icon/tile_airstrike.png",
      "combat/tile_icon/tile_fireball.png", "combat/tile_icon/tile_lava.png", "combat/tile_icon/tile_rock.png",
      "combat/tile_icon/tile_tentacle.png"}},
    // Warnings.
    {0, -32,
     {"combat/icons/warn_blocked.png", "combat/icons/warn_fire.png", "combat/icons/warn_unit_healed.png",
      "combat/icons/warning_actionavailable.png", "combat/icons/warn_pod_destroyed.png",
      "combat/icons/warn_pod_secured.png", "combat/icons/warn_pilot_effect.png",
      "combat/icons/warn_not_attacking.png", "combat/icons/warning_levelup.png"}},
    {1, -32, {"combat/icons/warn_acid.png", "combat/icons/warn_electric.png"}},
    {-5, -32, {"combat/icons/warn_spawn_warning.png", "combat/icons/warn_pod_incoming.png"}},
    {0, -17, {"combat/icons/warn_asset_effect.png"}},
    {0, -25, {"combat/icons/warn_plus2_move.png"}},
    {-5, -20, {"combat/icons/warn_threatened.png"}},
    {-26, 1, {"combat/icons/warn_spawn_tilewhite.png"}},
    {-38, -22, {"combat/icons/warning_power_damage.png", "combat/icons/warning_power_resist.png"}},
    {-18, -20, {"combat/icons/text_fire.png", "combat/icons/text_acid.png"}},
    {-28, -20, {"combat/icons/text_blocked.png"}},
    {-10, 16, {"combat/icons/icon_emerge.png", "combat/icons/icon_emerge_cb.png"}},
    {-13, 13,
     {"combat/icons/icon_emerge_glow.png", "combat/icons/icon_emerge_cb_glow.png", "combat/icons/icon_mine_glow.png",
      "combat/icons/icon_frozenmine_glow.png", "combat/icons/icon_repair_mine_glow.png"}},
    {-14, -4, {"combat/mine.png", "combat/repair_mine.png", "combat/freeze_mine.png"}},
    {-28, 1, {"combat/tiles_grass/lava_0.png", "strategy/city/warning_1.png"}},
    {-58, -58, {"combat/tiles_grass/supervolcano.png"}},
    {-28, -58, {"combat/tiles_grass/supervolcano_M.png"}},
    {-30, -37, {"combat/tiles_grass/supervolcano_L.png"}},
    {0, -37, {"combat/tiles_grass/supervolcano_R.png"}},
    // The back and front of one shield share one offset.
    {-23, -4, {"combat/shield_back.png", "combat/shield_front.png"}},
    {-26, -15, {"combat/shield2_back.png", "combat/shield2_front.png"}},
    {-51, -6, {"combat/shieldtrain_back.png", "combat/shieldtrain_front.png"}},
    {-25, -8, {"combat/shielddam_back.png", "combat/shielddam_front.png"}},
    {-23, -33, {"combat/shieldhq_back.png", "combat/shieldhq_front.png"}},
    {-17, 12, {"effects/hold_back.png", "effects/hold_front.png"}},
    // Fence poles and close projectiles: anchors.
    {-5, 29, {"fence_pole_down"}},
    {-33, 8, {"fence_pole_left"}},
    {23, 8, {"fence_pole_right"}},
    {12, -5, {"proj_close_down1"}},
    {2, 3, {"proj_close_down2"}},
    {-27, -5, {"proj_close_left1"}},
    {-17, 3, {"proj_close_left2"}},
    {-11, -35, {"combat/artillery_arrow.png", "combat/artillery_arrow_down.png"}},
    {kTurnBar.x, kTurnBar.y, {"combat/icons/icon_turnbar.png"}},
    {kTurnIcon1.x, kTurnIcon1.y, {"combat/turn_icon_1.png"}},
    // Deployment; the anchor is where the mech's own image goes.
    {-13, 15, {"combat/deployment_arrow.png"}},
    {-16, 35, {"combat/deployment_swap.png"}},
    {-13, 35, {"combat/deployment_x.png"}},
    {0, 20, {"deployment_icon"}},
    {-21, 10, {"combat/pod/crashed_pod.png", "combat/pod/crashed_pod_ombrel.png", "combat/pod/crashed_pod_empty.png"}},
    {-29, 0, {"effects/poweron_back.png", "effects/poweron_front.png"}},
    // The strategy map.
    {0, -33,
     {"ui/strategy/warning_coresavailable.png", "ui/strategy/warning_regionlost.png",
      "ui/strategy/warning_regionsecured.png"}},
    {0, 0, {"ui/strategy/warning_reactoravailable.png"}},
    {-11, -8, {"ui/strategy/people.png"}},
    {-13, 7, {"ui/strategy/repairing.png"}},
    {-27, -24, {"strategy/city/infection_tower_1.png"}},
    // Single images.
    {-19, -2, {"units/mission/bomb_lights.png"}},
    {30, 65, {"combat/map_shadow.png", "combat/map_shadow_final.png"}},
    {-17, -10, {"combat/icons/radio.png"}},
    {-23, 6, {"combat/emerge_crack.png"}},
    {-21, 0, {"combat/icons/icon_supply_board.png"}},
    {-27, -14, {"combat/iceblock.png"}},
    {-3, -5, {"combat/arrow_hit.png"}},
    {-20, 10, {"units/aliens/scorpion_1d.png"}},
    {-18, 6, {"units/aliens/bones_1.png"}},
    {-25, -22, {"combat/infection_tower_1.png"}},
    {5, 20, {"units/guard.png"}},
    {-23, -36, {"combat/rift.png"}},
    {-15, -12, {"combat/icons/icon_healthbar_shadow.png"}},
    {0, -12, {"population_popup"}},
};

// A key placed relative to another image: the stored offset is `from` plus `step`.
struct Derived {
  const char* key;
  Off from, step;
};
// Moving `kTurnBar` or `kTurnIcon1` moves these along with the image in `kGroups`. The sums are
// {-23, 4} and {-23, 15} for the circles and {-5, -11} for the second turn icon.
const Derived kDerived[] = {
    {"turnbar_circle1", kTurnBar, {7, 7}},
    {"turnbar_circle2", kTurnBar, {7, 18}},
    {"combat/turn_icon_2.png", kTurnIcon1, {8, 3}},
};

// An entry already under the key is replaced, so of two writes to one key the later counts.
void put(Table& location, const std::string& key, Off p) { location.set(key, Value(p)); }

// Expands the tables above into single `Location` entries. No table checks for keys of another, so
// a key added to two of them takes the offset of the table expanded later.
void fill_board_art(Table& loc) {
  for (const char* set : kTilesets)
    for (const TerrainGroup& g : kTerrain)
      for (const char* name : g.names) put(loc, "combat/" + std::string(set) + "/" + name + ".png", g.offset);
  for (const Structure& s : kStructures)
    for (const char* state : kStructureStates)
      put(loc, "combat/structures/str_" + std::string(s.kind) + "_" + state + ".png", s.offset);
  for (const char* kind : kLaserKinds)
    for (const char* piece : kLaserPieces) put(loc, "effects/" + std::string(kind) + "_" + piece + ".png", kLaser);
  for (const char* kind : kArrowKinds)
    for (const ArrowDir& d : kArrowDirs) put(loc, "combat/arrow_" + std::string(kind) + d.dir + ".png", d.offset);
  for (const Run& r : kRuns)
    for (int n = r.first; n <= r.last; ++n) put(loc, r.prefix + std::to_string(n) + r.suffix, r.offset);
  for (const Indexed& r : kIndexed) {
    // Restarts for each row; the number follows the order of the offsets.
    int n = 0;
    for (Off p : r.offsets) put(loc, r.prefix + std::to_string(n++) + r.suffix, p);
  }
  add_offsets(loc, kGroups);
  for (const Derived& d : kDerived) put(loc, d.key, d.from + d.step);
}

// Runs once while the module loads and can be run again by script. A further run writes the fixed
// entries again, over whatever was set under their keys in between.
void InitializeImageList(World& w) {
  layouts::fill_menu_screens(w);
  // Fetched after the menu screens are filled, so a table that stands under these names by then is
  // the one that receives the fixed entries.
  Table* loc = w.global_table(kLocation);
  Table* values = w.global_table(kValues);
  // Both registries are needed: with one missing, none of the fixed entries are written, not even
  // those for the registry that exists. The battle and other screens are filled in either case.
  if (!loc || !values) {
    log_text(w, "InitializeImageList: the Location and Values registries are not defined; the board art has no offsets");
  } else {
    // The xp anchors are points in `Location` and so are read through `GetImageLoc`, while the two
    // distances are plain numbers in `Values`, read through `GetValue`.
    put(*loc, "xp_start", {-12, -12});
    put(*loc, "xp_rand", {20, 20});
    values->set("xp_dist", Value(20));
    values->set("xp_gap", Value(15));
    fill_board_art(*loc);
  }
  layouts::fill_battle_screen(w);
  layouts::fill_other_screens(w);
}

// --- the lookups ------------------------------------------------------------

Value marker_point(World&) { return Value(Point(INT_MAX, INT_MAX)); }
// Like the other fallbacks, this builds a new object on each call, so a caller that changes what
// it got does not affect a later miss.
Value empty_button(World&) { return Value(core::make<host::Button>()); }
Value zero(World&) { return Value(0); }
Value null_text(World&) { return Value(core::make<host::Text>("NULL TEXT", host::ScreenPoint(0, 0), 12)); }
Value empty_box(World&) { return Value(core::make<host::Rect2D>(0, 0, 0, 0)); }
Value default_color(World&) { return Value(core::make<host::GL_Color>()); }
Value zero_line(World&) { return Value(TableRef(new Table{Value(Point(0, 0)), Value(Point(0, 0))})); }

// What sets one lookup function apart from the others; `look_up` does the shared work for all of
// them.
struct Lookup {
  const char* name;
  // Points to the registry's name and not to its table, which is fetched anew on each call.
  const Key* registry;
  // Whether the key is entered in `RetrievedThings`, found or not.
  bool marks;
  const char* missing;  // the log line's text when absent; null: silent
  Value (*fallback)(World&);
};
// `GetImageLoc` and `GetLine` miss silently, and `GetLine` also leaves no mark. A missing location
// is told apart by its value, a point with both coordinates at INT_MAX, where a missing line gives
// two points at {0, 0} that could also be real data.
const Lookup kLookups[] = {
    {"GetImageLoc", &kLocation, true, nullptr, &marker_point},
    {"GetButton", &kButtons, true, "Did not find script defined button:", &empty_button},
    {"GetValue", &kValues, true, "Did not find script defined value:", &zero},
    {"GetTextData", &kTexts, true, "Did not find script defined text:", &null_text},
    {"GetBox", &kBoxes, true, "Did not find script defined box:", &empty_box},
    {"GetColor", &kColors, true, "Did not find script defined color:", &default_color},
    {"GetLine", &kLines, false, nullptr, &zero_line},
};

// The host calls these every frame: a found key costs two table reads and
// gives the stored value itself.
Value look_up(World& w, const Lookup& l, Args a) {
  // Past this check the first argument is a text, which the `str()` call below relies on.
  if (a.empty() || !a[0].is_text()) {
    // Nothing to mark or match: said once per call, never stored.
    log_text(w, std::string(l.name) + ": the key must be a text, got " +
                    (a.empty() ? std::string("nothing") : std::string(core::type_name(a[0].type()))));
    return l.fallback(w);
  }
  Str* key = a[0].str();
  if (l.marks) {
    // Marked before the registry is read, so keys that turn out to be missing are recorded too.
    // The `rawfind` test limits the write to the first request for a key; later requests only
    // read. Without a `RetrievedThings` table the mark is skipped and the lookup goes on.
    if (Table* asked = w.global_table(kRetrieved); asked && !asked->rawfind(key)) asked->set(Value(key), Value(true));
  }
  // A missing registry is treated like a missing key. The fallback is not stored in the registry,
  // so an entry added later is found at once, and until then each request for a logged kind writes
  // its line again.
  if (Table* reg = w.global_table(*l.registry))
    if (const Value* v = reg->rawfind(key)) return *v;
  if (l.missing) log_text(w, std::string(l.missing) + " " + std::string(key->view()));
  return l.fallback(w);
}

// A straight line from 20 at distance 0 to 100 at distance 200, constant beyond. At 100 it gives 5
// * (20 - 16 * 0.5) = 60. The formula reaches 100 exactly at 200, so there is no jump where the
// limit takes over.
double GetShiftSpeed(double distance) {
  if (distance > 200) return 100;
  return 5 * (20 - 16 * (1 - distance / 200));
}

// Logs the names in `Boxes` that no marking lookup has asked for since the module was loaded. The
// other registries are not examined, but all marking lookups share one record, so a box also
// counts as asked for when its name was passed to, say, `GetButton`.
void CheckRetrieved(World& w) {
  Table* boxes = w.global_table(kBoxes);
  if (!boxes) return;
  Table* asked = w.global_table(kRetrieved);
  std::vector<std::string> unasked;
  boxes->each([&](const Value& key, const Value&) {
    // Without a record nothing can be shown to have been asked for, so every box is listed.
    if (!asked || asked->rawget(key).is_nil()) unasked.push_back(key.to_string());
  });
  // Sorted so that the log does not depend on the order in which the table is walked.
  std::sort(unasked.begin(), unasked.end());
  for (const std::string& key : unasked) log_text(w, key);
}

}  // namespace

// A key that is already present is replaced, and a key named in two rows keeps the offset of the
// later row.
void add_offsets(Table& location, std::span<const OffsetRow> rows) {
  // A point of its own under each key: nothing written through one key
  // reaches another.
  for (const OffsetRow& r : rows)
    for (const char* key : r.keys) location.set(key, Value(Point(r.x, r.y)));
}

void load_images(World& w) {
  // Each alternative begins and ends with ".*", so it fits a path wherever the fragment stands,
  // even if the whole path has to match. "combat/tiles_snow/mountain_1.png" fits the first.
  w.set_global("OUTLINE_PATTERN",
               Value("(.*combat.*mountain.*)|(.*units.*)|(.*combat.*structures.*)|(.*strategy.*structures.*)|"
                     "(.*islands/island.*)|(.*combat.*building_sheet.*)|(.*combat/icon.*icon.*)|"
                     "(.*combat/tile_icon.*)|(.*strategy/island.*)|(.*victory_.*)"));
  w.set_global("GRAY_PATTERN", Value("(.*achievements.*)"));
  InitializeImageList(w);
  // Set after the fill, and new on each load, so the record starts empty and holds only keys asked
  // for from here on.
  w.set_global(kRetrieved, Value(core::new_table()));
  w.def("InitializeImageList", [](World& w) { InitializeImageList(w); });
  // The lambda keeps a reference to its row and is called long after this loop ends. That works
  // because `kLookups` is a static array; with rows in a local container the reference would
  // dangle.
  for (const Lookup& l : kLookups)
    w.set_global(l.name, Value(core::raw_fn([&l](World& w, Args a) { return look_up(w, l, a); }, l.name)));
  w.set_global("GetShiftSpeed", Value(core::raw_fn(
                                    [](World& w, Args a) -> Value {
                                      // The raw function receives unchecked arguments, so it tests
                                      // them itself. A wrong argument is logged and answered with
                                      // the speed for distance 0, which is 20, so the caller still
                                      // gets a number.
                                      if (a.empty() || !a[0].is_number()) {
                                        log_text(w, "GetShiftSpeed: the distance must be a number, got " +
                                                        std::string(a.empty() ? "nothing" : core::type_name(a[0].type())) +
                                                        "; the speed of no distance");
                                        return Value(GetShiftSpeed(0));
                                      }
                                      return Value(GetShiftSpeed(a[0].number()));
                                    },
                                    "GetShiftSpeed")));
  // Runs only when called. Before the screens have asked for their boxes it would list nearly all
  // of them.
  w.def("CheckRetrieved", [](World& w) { CheckRetrieved(w); });
}

}  // namespace rules
