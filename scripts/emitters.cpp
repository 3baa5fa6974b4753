// `scripts/emitters`: the particle emitter presets the host draws. Each preset
// is a record derived from `Emitter` or from another preset, holding only what
// differs; `image` and `fade_in` are not defaults, so they have no getters and
// the host reads them from the preset itself.
#include "host/constants.h"
#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

using Fields = std::initializer_list<std::pair<Key, Value>>;

// Publishes the base emitter and a table of named variations on it as globals. The rows are plain
// data, and load_emitters turns them into records in one pass, finding each row's base by name
// among the globals set so far. A value that a row leaves out is looked up along its chain of
// bases: Emitter_Confuse2 goes through Emitter_Confuse1, Emitter_Burst_Heal and Emitter_Burst
// before it reaches Emitter. A change to a row in the middle of such a chain therefore also
// reaches the rows built on it, except where they state the field themselves.
const double kFront = host::LAYER_FRONT, kBack = host::LAYER_BACK;

// One row of the table below. It refers to its base by name because no record exists yet when the
// array is initialized; the link is made in load_emitters.
struct Preset {
  // The global under which the record is published, and the name by which later rows can use it as
  // their base. It has to be unique, since a second row of the same name would take the place of
  // the first for the rows after it.
  const char* name;
  // Either "Emitter" or the name of an earlier row. If Emitter_Wind_1 stood above Emitter_Wind_0,
  // the lookup would come before its base is set.
  const char* base;
  // Only the values that differ from the base. Emitter_Wind_1 states x, y and angle, and takes its
  // speed of 12 and burst_count of 100 from Emitter_Wind_0. An initializer_list merely refers to
  // its elements; they last as long as kPresets because the rows are braced aggregates in a static
  // array. Giving Preset a constructor that takes the list would leave it pointing at elements
  // that are gone.
  Fields fields;
};

// In order of definition: a preset's base is always defined before it.
const Preset kPresets[] = {
    {"Emitter_Repair", "Emitter",
     {{"image", "combat/particle_repair.png"}, {"variance", 35}, {"y", 15}, {"angle", -90}, {"rot_speed", 0},
      {"angle_variance", 0}, {"lifespan", 1.2}, {"birth_rate", 2}, {"speed", 0.5}, {"seed", 4}, {"gravity", false},
      {"layer", kFront}}},
    // Derived from Emitter, not from Emitter_Repair: it repeats Repair's own values.
    {"Emitter_Boost2", "Emitter",
     {{"image", "combat/particle_boost.png"}, {"variance", 35}, {"y", 15}, {"angle", -90}, {"rot_speed", 0},
      {"angle_variance", 0}, {"lifespan", 1.2}, {"birth_rate", 2}, {"speed", 0.5}, {"seed", 4}, {"gravity", false},
      {"layer", kFront}, {"random_rot", false}}},
    {"Emitter_Pod_Crashed", "Emitter",
     {{"image", "ui/combat/pod_smoke"}, {"image_count", 5}, {"x", 295}, {"y", 85}, {"lifespan", 15},
      {"speed", 1.75}, {"birth_rate", 20}, {"variance", 30}, {"angle", 255}, {"min_alpha", 1}}},
    {"Emitter_Pod", "Emitter",
     {{"image", "combat/pod/pod_smoke.png"}, {"speed", 1.25}, {"birth_rate", 0.9}, {"lifespan", 1}}},
    {"Emitter_Pod_Burst", "Emitter_Pod",
     {{"burst_count", 10}, {"lifespan", 2.2}, {"speed", 1.75}, {"variance", 30}, {"angle", 255}}},
    {"Emitter_Missile", "Emitter_Pod",
     {{"image", "effects/smoke/art_smoke.png"}, {"birth_rate", 0.3}, {"max_particles", 64}, {"variance", 6},
      {"max_alpha", 0.5}}},
    {"Emitter_Fireball", "Emitter_Pod",
     {{"image", "effects/smoke/fireball_smoke.png"}, {"birth_rate", 0.2}, {"max_particles", 64}}},
    {"Emitter_Acid", "Emitter_Pod",
     {{"image", "effects/smoke/acid_smoke.png"}, {"birth_rate", 0.15}, {"gravity", true}, {"speed", 0},
      {"max_particles", 64}}},
    {"Emitter_Fire", "Emitter",
     {{"image", "combat/pod/pod_smoke.png"}, {"angle", 255}, {"lifespan", 6}, {"speed", 0.5}, {"max_alpha", 0.25},
      {"birth_rate", 6}, {"x", 5}, {"y", 20}, {"variance", 20}, {"fade_in", true}, {"layer", kFront},
      {"max_particles", 16}}},
    {"Emitter_AcidSmoke", "Emitter_Fire",
     {{"image", "effects/smoke/acid_smoke.png"}, {"variance", 15}, {"x", 5}, {"y", 25}, {"lifespan", 4}}},
    {"Emitter_FireOut", "Emitter_Fire",
     {{"burst_count", 30}, {"max_particles", 30}, {"birth_rate", 0}, {"lifespan", 3}, {"variance", 20}, {"y", 5}}},
    {"Emitter_Boost", "Emitter",
     {{"image", "combat/pod/pod_smoke.png"}, {"angle", -60}, {"angle_variance", 75}, {"lifespan", 2.5},
      {"speed", 0.45}, {"birth_rate", 0.1}, {"x", 0}, {"y", 0}, {"variance", 0}, {"fade_in", true},
      {"layer", kFront}, {"max_particles", 4}}},
    {"Emitter_Dust", "Emitter",
     {{"image", "combat/tiles_grass/dust.png"}, {"x", 0}, {"y", 10}, {"max_alpha", 0.25}, {"angle", 270},
      {"variance", 12}, {"lifespan", 0.4}, {"burst_count", 15}, {"speed", 0.75}, {"birth_rate", 0},
      {"gravity", false}, {"layer", kFront}}},
    {"Emitter_tiles_grass", "Emitter_Dust", {{"image", "combat/tiles_grass/dust.png"}}},
    {"Emitter_tiles_snow", "Emitter_Dust",
     {{"image", "combat/tiles_snow/dust.png"}, {"gravity", true}, {"max_alpha", 0.5}}},
    {"Emitter_tiles_acid", "Emitter_Dust", {{"image", "combat/tiles_acid/dust.png"}}},
    {"Emitter_tiles_sand", "Emitter_Dust", {{"image", "combat/tiles_sand/dust.png"}}},
    {"Emitter_Burst", "Emitter",
     {{"image", "combat/tiles_grass/dust.png"}, {"x", 0}, {"y", 20}, {"max_alpha", 0.2}, {"angle", 270},
      {"variance_x", 30}, {"variance_y", 15}, {"lifespan", 1.5}, {"burst_count", 40}, {"speed", 1},
      {"birth_rate", 0}, {"gravity", false}, {"layer", kFront}}},
    {"Emitter_Burst_tiles_grass", "Emitter_Burst", {{"image", "combat/tiles_grass/dust.png"}}},
    {"Emitter_Burst_tiles_snow", "Emitter_Burst",
     {{"image", "combat/tiles_snow/dust.png"}, {"gravity", true}, {"speed", 1}, {"lifespan", 1},
      {"max_alpha", 0.5}}},
    {"Emitter_Burst_tiles_acid", "Emitter_Burst", {{"image", "combat/tiles_acid/dust.png"}}},
    {"Emitter_Burst_tiles_sand", "Emitter_Burst", {{"image", "combat/tiles_sand/dust.png"}}},
    // Laid out for the slanted board: the angles run along its up, right, down
    // and left as drawn.
    {"Emitter_Wind_0", "Emitter",
     {{"image", "combat/tiles_grass/particle.png"}, {"x", -60}, {"y", 40}, {"max_alpha", 0.2}, {"angle", -20},
      {"variance_x", 400}, {"variance_y", 280}, {"lifespan", 1}, {"burst_count", 100}, {"birth_rate", 0.001},
      {"timer", 2}, {"max_particles", 300}, {"speed", 12}, {"gravity", false}, {"layer", kBack}}},
    {"Emitter_Wind_1", "Emitter_Wind_0", {{"x", -60}, {"y", 0}, {"angle", 40}}},
    {"Emitter_Wind_2", "Emitter_Wind_0", {{"x", 60}, {"y", 0}, {"angle", 160}}},
    {"Emitter_Wind_3", "Emitter_Wind_0", {{"x", 60}, {"y", 40}, {"angle", 220}}},
    // The edition's presets, defined whatever its switches say.
    {"Emitter_Burst_Heal", "Emitter_Burst",
     {{"image", "combat/particle_repair.png"}, {"max_alpha", 0.5}, {"burst_count", 10}}},
    {"Emitter_Confuse1", "Emitter_Burst_Heal",
     {{"image", "varnel/effects/confuse.png"}, {"max_alpha", 0.5}, {"lifespan", 0.5}, {"burst_count", 20},
      {"variance_x", 100}, {"variance_y", 70}}},
    {"Emitter_Confuse2", "Emitter_Confuse1", {{"burst_count", 50}, {"variance_x", 200}, {"variance_y", 140}}},
    {"Emitter_Crack_Start", "Emitter_Burst",
     {{"image", "varnel/effects/crack_dirt.png"}, {"x", 0}, {"y", 20}, {"max_alpha", 0.3}, {"angle", 300},
      {"angle_variance", 60}, {"variance_x", 35}, {"variance_y", 18}, {"lifespan", 0.5}, {"timer", -1},
      {"speed", 2}, {"birth_rate", 1}, {"burst_count", 20}, {"max_particles", 50}, {"gravity", true},
      {"random_rot", true}, {"layer", kBack}}},
    {"Emitter_Crack_Start2", "Emitter_Crack_Start", {{"max_alpha", 0.5}, {"burst_count", 50}}},
    {"Emitter_Lightning", "Emitter_Crack_Start",
     {{"image", "effects/laser_elec_hit.png"}, {"variance_x", 0}, {"variance_y", 20}, {"burst_count", 8},
      {"lifespan", 0.3}, {"max_alpha", 0.2}, {"x", 0}, {"y", 10}, {"speed", 6}}},
    {"Emitter_Infected", "Emitter_Burst",
     {{"image", "varnel/effects/infected_burst.png"}, {"x", 0}, {"y", 20}, {"max_alpha", 1}, {"angle", 300},
      {"angle_variance", 80}, {"variance_x", 25}, {"variance_y", 12}, {"lifespan", 1.5}, {"timer", -1},
      {"speed", 3}, {"burst_count", 20}, {"max_particles", 4}, {"rot_speed", 120}, {"random_rot", true},
      {"gravity", true}, {"layer", kFront}}},
};

}  // namespace

// Builds the base first and then the rows in order. As an example of the result, Emitter_AcidSmoke
// has its own lifespan of 4, takes birth_rate 6 and max_particles 16 from Emitter_Fire, and gets
// rot_speed 20 from the defaults here.
void load_emitters(World& w) {
  // The 21 defaults; CreateClass gives each its getter, spelt as the field.
  TableRef emitter(new Table{
      {"x", 0},           {"y", 0},           {"variance", 0},       {"variance_x", 0},  {"variance_y", 0},
      {"max_alpha", 0.5}, {"min_alpha", 0},   {"angle", 0},          {"timer", -1},      {"angle_variance", 25},
      {"lifespan", 0.5},  {"birth_rate", 0.01}, {"speed", 0.25},     {"rot_speed", 20},  {"gravity", false},
      {"burst_count", 0}, {"max_particles", 32}, {"image_count", 1}, {"random_rot", true}, {"layer", kBack},
      {"seed", 0},
  });
  // Comes after the defaults are filled in, because the getters are made from the fields the
  // record holds at this moment. A default added to the record later would have none.
  CreateClass(w, *emitter);
  // Must be set before the loop, where the rows based on "Emitter" look it up by this name.
  w.set_global(std::string_view("Emitter"), Value(emitter));
  for (const Preset& p : kPresets) {
    TableRef base(w.global_table(p.base));
    // Published inside the loop and not collected for later, since the very next row may need it:
    // Emitter_Pod_Burst follows Emitter_Pod and derives from it. Each record gets a new table made
    // from the row's fields, so changing a record at run time leaves the rows alone.
    w.set_global(p.name, Value(New(w, base, TableRef(new Table(p.fields)))));
  }
}

}  // namespace rules
