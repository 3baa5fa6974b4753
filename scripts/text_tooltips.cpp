// `scripts/text_tooltips`: the fallback tooltip rows of tiles and statuses,
// each a title and a description. The host marks tiles with these ids;
// missions add rows of their own while a battle runs.
#include "core/table.h"
#include "scripts/modules.h"

namespace rules {

namespace {

// One row holds plain pointers to string literals, which last as long as the program, so nothing
// here is owned or freed. Rows are filled by position and all three members have the same type:
// swapped strings would still compile, and a row cut short would leave its last members null.
struct TooltipRow {
  // Key of the row in the finished table, matched as written. It need not resemble the title:
  // "powered" shows "Civilian Building" and "acid_water" shows "A.C.I.D. Tile".
  const char* id;
  // Goes first into the row's pair. Titles may repeat where ids may not: "ground" and "road" both
  // show "Ground Tile".
  const char* title;
  // Goes second into the pair, unchanged, so a line break such as the one in the "chasm" row is
  // part of the string itself.
  const char* text;
};

// An id may stand only once in this array, since it is the row's only key. A tile's changed state
// is a row of its own, not a computed text: "ice" and "damaged_ice", "mountain" and
// "damaged_mountain". Long texts are split into adjacent literals that the compiler joins, so a
// piece that is continued must end in its own space.
const TooltipRow kTileTooltips[] = {
    {"fire", "Fire Tile", "Lights units on Fire."},
    {"forest", "Forest Tile", "If damaged, lights on Fire."},
    {"forest_fire", "Forest Fire", "Lights units on Fire. This fire was started when a Forest Tile was damaged."},
    {"smoke", "Smoke Tile", "Units in Smoke cannot attack or repair."},
    {"electric_smoke", "Electric Smoke", "Units in Smoke cannot attack or repair. \nElectricity damages enemy units."},
    {"emerging", "Vek Emerging", "Enemy emerging next turn. Can be blocked."},
    {"critical", "Critical", "This building is important to mission objectives."},
    {"pylon", "Power Pylon",
     "Remote Power Pylons connect your Mechs to the Grid even underground. Not populated."},
    {"supervolcano", "Super Volcano", "Indestructible volcano that blocks movement and projectiles."},
    {"powered", "Civilian Building", "Your Power Grid is reduced when Grid Structures are damaged."},
    {"evacuated", "Evacuated Building", "No effect when damaged."},
    {"building_rubble", "Building Rubble", "No special effect."},
    {"mnt_rubble", "Mountain Rubble", "No special effect."},
    {"ice", "Ice Tile", "Turns into Water when destroyed. Must be hit twice."},
    {"acid_ice", "A.C.I.D. Ice", "Turns into an A.C.I.D. tile when destroyed, but currently safe to stand on."},
    {"lava_ice", "Frozen Lava", "Turns into a Lava tile when destroyed, but currently safe to stand on."},
    {"damaged_ice", "Damaged Ice Tile", "Turns into a Water tile when destroyed. One hit will destroy it."},
    {"chasm", "Chasm Tile", "Ground units pushed in will be \ndestroyed."},
    {"ground", "Ground Tile", "No special effect."},
    {"sand", "Sand Tile", "If damaged, turns into Smoke. \nUnits in Smoke cannot attack or repair."},
    {"mountain", "Mountain Tile", "Blocks movement and projectiles. Damage twice to destroy."},
    {"damaged_mountain", "Damaged Mountain", "Blocks movement and projectiles. One hit will destroy it."},
    {"water", "Water Tile", "Units cannot attack in Water. Most non-flying enemies die in Water."},
    {"acid_water", "A.C.I.D. Tile", "Behaves like Water, but inflicts A.C.I.D. on surviving units."},
    // Further tile kinds, and the tile items' tooltips.
    {"lava", "Lava Tile", "Behaves like Water, but also lights units on Fire."},
    {"acid", "A.C.I.D. Pool", "Inflicts A.C.I.D. on the unit that stands in it, then dries up."},
    {"road", "Ground Tile", "No special effect."},
    {"pod", "Time Pod", "Pick it up with a Mech to collect it. Destroyed if a Vek or a hit reaches it."},
    {"old_earth_mine", "Old Earth Mine", "Any unit that stops on this tile is destroyed."},
    {"freeze_mine", "Freeze Mine", "Any unit that stops on this tile is Frozen."},
    {"repair_mine", "Repair Tile", "The first unit that stops on this tile is healed by 10."},
    {"supply_drop", "Supply Drop", "A crashed supply pod. No special effect."},
    // What the missions' hazards and goals mark.
    {"air_strike", "Air Strike", "Bombers will destroy any unit on this tile at the start of the enemy turn."},
    {"high_tide", "High Tide", "The tide will flood this tile with Water at the start of the enemy turn."},
    {"seismic", "Seismic Activity", "This tile will collapse into a Chasm at the start of the enemy turn."},
    {"lightning", "Lightning Strike", "Lightning will destroy any unit on this tile at the start of the enemy turn."},
    {"ice_storm", "Storm Front",
     "The storm will hit this tile at the start of the enemy turn. An Ice Storm Freezes units; a Nanite Storm deals "
     "1 damage and coats them in A.C.I.D."},
    {"grassland", "Grassland", "Still green. The Terraformer must turn it into desert."},
    {"terraformed", "Terraformed", "This ground has been turned into desert."},
    {"flying_rock", "Volcanic Fireball",
     "A fireball will destroy any unit on this tile and set it on Fire at the start of the enemy turn."},
    {"volcano_lava", "Lava Flow", "Lava will flow onto this tile at the start of the enemy turn."},
    {"falling_rock", "Falling Rock",
     "A rock will fall from the cave roof at the start of the enemy turn, destroying any unit on this tile."},
    {"tentacle_lava", "Lava Tentacles",
     "Tentacles will burst through this tile at the start of the enemy turn, destroying any unit on it and leaving "
     "Lava behind."},
};

// Kept apart from the tile rows because "fire", "acid", "smoke" and "water" are ids in both arrays
// with different texts: "fire" is "Lights units on Fire." for a tile, but "Takes 1 damage at the
// start of each turn until put out." for a unit. The amounts are only words here, so a changed
// rule needs its text changed too.
const TooltipRow kStatusTooltips[] = {
    {"fire", "Fire", "Takes 1 damage at the start of each turn until put out."},
    {"acid", "A.C.I.D.", "Takes double damage from weapons."},
    {"frozen", "Frozen", "Cannot move or attack. The next hit breaks the ice instead of damaging the unit."},
    {"shield", "Shield", "The next hit is blocked, and with it every other effect of that hit."},
    {"smoke", "Smoke", "Cannot attack or repair while in Smoke."},
    {"webbed", "Webbed", "Cannot move, but can still attack."},
    {"water", "Submerged", "Cannot attack while in Water."},
    {"armor", "Armored", "Takes 1 less damage from weapons."},
    {"flying", "Flying", "Flies over tiles that would stop ground units."},
    {"massive", "Massive", "Does not drown in deep Water."},
    {"stable", "Stable", "Cannot be pushed."},
    {"burrow", "Burrower", "Burrows underground when damaged."},
    {"explode", "Explosive", "Explodes when killed, damaging adjacent tiles."},
};

// Turns an array of rows into a table from id to a title and text pair, for example "sand" to
// {"Sand Tile", "If damaged, turns into Smoke. ..."}. The span carries the array's length, so both
// arrays fit without a count to keep in step, and an empty span would give an empty table.
core::TableRef tooltip_table(std::span<const TooltipRow> rows) {
  core::TableRef table = core::new_table();
  // Each row gets an inner table of its own, handed to a TableRef as soon as it is made. The order
  // inside the braces is what readers of a pair depend on: title first, then text.
  for (const TooltipRow& r : rows)
    table->set(r.id, core::Value(core::TableRef(new core::Table{core::Value(r.title), core::Value(r.text)})));
  return table;
}

}  // namespace

// Each call builds both tables afresh from the constant arrays, so they start with just the rows
// above. Rows added at run time go into the tables and leave the arrays as they are.
void load_text_tooltips(core::World& w) {
  w.set_global(std::string_view("TILE_TOOLTIPS"), core::Value(tooltip_table(kTileTooltips)));
  // A second global rather than more rows in the first: in one shared table the four ids common to
  // both arrays would clash.
  w.set_global(std::string_view("STATUS_TOOLTIPS"), core::Value(tooltip_table(kStatusTooltips)));
}

}  // namespace rules
