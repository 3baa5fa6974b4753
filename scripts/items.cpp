// `scripts/items`: the tile items. Each lies on a tile; when it goes off the
// host applies its `Damage` entry at that tile.
#include <string>

#include "core/table.h"
#include "host/constants.h"
#include "host/space_damage.h"
#include "scripts/modules.h"

namespace rules {

namespace {

struct ItemRow {
  const char* name;
  const char* image;
  int damage;
  int frozen;
  const char* sound;
  const char* animation;
  const char* tooltip;
  const char* icon;  // null: the item has no Icon field at all
  const char* used_image;
};

const ItemRow kItems[] = {
    {"Item_Mine", "combat/mine.png", host::DAMAGE_DEATH, 0, "/props/exploding_mine", "ExploAir2", "old_earth_mine",
     "combat/icons/icon_mine_glow.png", ""},
    {"Item_Repair_Mine", "varnel/combat/healtile_on.png", -10, 0, "/ui/map/repair_mines", "HealingTile",
     "repair_mine", "", "varnel/combat/healtile_off.png"},
    {"Freeze_Mine", "combat/freeze_mine.png", 0, host::EFFECT_CREATE, "/props/freezing_mine", "", "freeze_mine",
     "combat/icons/icon_frozenmine_glow.png", ""},
    {"Supply_Drop", "combat/pod/crashed_pod.png", 0, 0, "", "", "supply_drop", nullptr, ""},
};

}  // namespace

void load_items(core::World& w) {
  for (const ItemRow& i : kItems) {
    // No tile: the host applies the entry wherever the item lies.
    core::Ref<host::SpaceDamage> damage = core::make<host::SpaceDamage>(i.damage);
    damage->iFrozen = i.frozen;
    damage->sSound = i.sound;
    damage->sAnimation = i.animation;
    core::TableRef item(new core::Table{{"Image", core::Value(i.image)},
                                        {"Damage", core::Value(damage)},
                                        {"Tooltip", core::Value(i.tooltip)}});
    if (i.icon) item->set("Icon", core::Value(i.icon));
    item->set("UsedImage", core::Value(i.used_image));
    w.set_global(std::string_view(i.name), core::Value(item));
  }
}

}  // namespace rules
