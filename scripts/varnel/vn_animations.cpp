// `scripts/varnel/vn_animations`: the edition's entries in `ANIMS`, derived
// from the first module's templates. A later entry of the same name replaces
// the earlier one.
#include "scripts/animations.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Lists animation rows, each a name, a base to derive from and the fields that differ, and adds
// them to ANIMS in one call at load. Fields a row leaves out come from its base: debris1a sets
// image, frames and time but takes PosX -15 and PosY -2 from debris1. That is the one base defined
// in this table, so it must stay above debris1a; the other bases have to be in ANIMS already. Rows
// for one unit mostly derive from a shared template and not from each other, so moving a sprite
// means editing its offsets in several rows.
const AnimRow kEdition[] = {
    {"debris1", "BaseUnit", {{"Image", "varnel/units/mission/egg.png"}, {"PosX", -15}, {"PosY", -2}}},
    {"debris1a", "debris1", {{"Image", "varnel/units/mission/egga.png"}, {"NumFrames", 4}, {"Time", 0.5}}},
    // The egg breaks like a rock, not like an egg.
    {"debris1d", "rock1",
     {{"Image", "varnel/units/mission/egg_death.png"}, {"NumFrames", 8}, {"Time", 0.14}, {"Loop", false},
      {"PosX", -27}, {"PosY", -6}}},
    {"MechTinyhead", "MechUnit", {{"Image", "varnel/units/player/prime_tinyhead.png"}, {"PosX", -14}, {"PosY", -9}}},
    {"MechTinyheada", "MechUnit",
     {{"Image", "varnel/units/player/prime_tinyhead_a.png"}, {"NumFrames", 4}, {"PosX", -14}, {"PosY", -9}}},
    {"MechTinyheadw", "MechUnit", {{"Image", "varnel/units/player/prime_tinyhead_w.png"}, {"PosX", -12}, {"PosY", 4}}},
    {"MechTinyhead_broken", "MechUnit",
     {{"Image", "varnel/units/player/prime_tinyhead_broken.png"}, {"PosX", -15}, {"PosY", -4}}},
    {"MechTinyheadw_broken", "MechUnit",
     {{"Image", "varnel/units/player/prime_tinyhead_w_broken.png"}, {"PosX", -14}, {"PosY", 6}}},
    {"MechTinyhead_ns", "MechIcon", {{"Image", "varnel/units/player/prime_tinyhead_ns.png"}}},
    {"MechRocketcrab", "MechUnit",
     {{"Image", "varnel/units/player/brute_rocketcrab.png"}, {"PosX", -21}, {"PosY", -2}}},
    {"MechRocketcraba", "MechUnit",
     {{"Image", "varnel/units/player/brute_rocketcrab_a.png"}, {"NumFrames", 4}, {"PosX", -21}, {"PosY", -2}}},
    {"MechRocketcrabw", "MechUnit",
     {{"Image", "varnel/units/player/brute_rocketcrab_w.png"}, {"PosX", -21}, {"PosY", 8}}},
    // The rest of the crab's family, in the same art's voice.
    {"MechRocketcrab_broken", "MechUnit",
     {{"Image", "varnel/units/player/brute_rocketcrab_broken.png"}, {"PosX", -21}, {"PosY", -1}}},
    {"MechRocketcrabw_broken", "MechUnit",
     {{"Image", "varnel/units/player/brute_rocketcrab_w_broken.png"}, {"PosX", -21}, {"PosY", 9}}},
    {"MechRocketcrab_ns", "MechIcon", {{"Image", "varnel/units/player/brute_rocketcrab_ns.png"}}},
    {"trainarmored", "BaseUnit", {{"Image", "varnel/units/mission/train_armored.png"}, {"PosX", -51}, {"PosY", 3}}},
    {"trainarmored_broken", "BaseUnit",
     {{"Image", "varnel/units/mission/train_armored_broken.png"}, {"PosX", -51}, {"PosY", 3}}},
    {"trainarmored_damaged", "BaseUnit",
     {{"Image", "varnel/units/mission/train_armored_damaged.png"}, {"PosX", -51}, {"PosY", 3}}},
    {"trainarmored_damagedd", "BaseUnit",
     {{"Image", "varnel/units/mission/train_armored_damaged_death.png"}, {"NumFrames", 12}, {"Time", 0.14},
      {"Loop", false}, {"PosX", -51}, {"PosY", 3}}},
    {"trainarmored_damaged_broken", "BaseUnit",
     {{"Image", "varnel/units/mission/train_armored_damaged_broken.png"}, {"PosX", -51}, {"PosY", 3}}},
    {"LightningBolt_Animated2", "LightningBolt_Animated", {{"Image", "effects/lightning_bolt2a.png"}}},
};

}  // namespace

// Has to run after ANIMS and the template entries exist, because the rows build on them.
void load_varnel_vn_animations(World& w) {
  Table* anims = w.global_table("ANIMS");
  // With no table to add to, the load logs the fact and goes on without these entries instead of
  // stopping the program.
  if (!anims) {
    w.log("vn_animations: ANIMS is not defined; the edition's animations are not added");
    return;
  }
  // Rows are handed over in the order written, which lets debris1 be in place by the time debris1a
  // asks for it.
  add_anims(w, *anims, kEdition);
}

}  // namespace rules
