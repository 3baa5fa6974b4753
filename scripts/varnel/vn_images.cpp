// `scripts/varnel/vn_images`: the edition's draw offsets in `Location`. Its
// own art lies under "varnel/"; a few base-game paths are the edition's marks.
#include "scripts/images.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// Groups image paths that share a draw offset, x then y, and adds them to the global Location
// table at load. One pair serves a whole group: both wind tiles sit at (-27, 2), so changing that
// row also moves the terratide and healing tiles. An image needing its own position must be taken
// out into a new row.
const OffsetRow kEdition[] = {
    {-26, -3, {"varnel/combat/spike_back.png", "varnel/combat/spike_front.png"}},
    {0, 8,
     {"varnel/combat/icons/icon_boosted_glow.png", "varnel/combat/icons/icon_fire_psion_glow.png",
      "varnel/combat/icons/icon_spider_psion_glow.png", "varnel/combat/icons/icon_injured_glow.png",
      "varnel/combat/icons/icon_infected_glow.png", "varnel/combat/icons/icon_timebonus_glow.png"}},
    {-26, 2, {"varnel/combat/groundcrack.png"}},
    {-27, 2,
     {"varnel/combat/tile_icon/tile_wind_down.png", "varnel/combat/tile_icon/tile_wind_up.png",
      "varnel/combat/tile_icon/tile_terratide.png", "varnel/combat/healtile_off.png",
      "varnel/combat/healtile_on.png"}},
    {-16, 7, {"combat/icons/icon_mind_glow.png"}},
    {-17, 7, {"combat/icons/icon_mind_off_glow.png"}},
    {-13, 8, {"varnel/combat/icons/icon_teleport_glow.png"}},
    {-13, 17, {"combat/icons/icon_swap_off_glow.png"}},
    {-12, 12, {"combat/icons/icon_water.png", "combat/icons/icon_water_off.png"}},
    {-13, 6,
     {"varnel/combat/throw_0.png", "varnel/combat/throw_1.png", "varnel/combat/throw_2.png",
      "varnel/combat/throw_3.png", "varnel/combat/throw_0_off.png", "varnel/combat/throw_1_off.png",
      "varnel/combat/throw_2_off.png", "varnel/combat/throw_3_off.png"}},
    {-12, 8, {"varnel/combat/icons/icon_throwblocked_glow.png", "combat/icons/icon_guard_glow.png"}},
    {-14, 8, {"varnel/combat/icons/icon_x_glow.png"}},
};

}  // namespace

void load_varnel_vn_images(World& w) {
  // Location must have been set up before this load. If it is absent, the offsets are skipped with
  // a log line, and nothing here tries again later.
  Table* location = w.global_table("Location");
  if (!location) {
    w.log("vn_images: Location is not defined; the edition's offsets are not added");
    return;
  }
  add_offsets(*location, kEdition);
}

}  // namespace rules
