// `scripts/varnel/vn_text`: the edition's rows, merged into copies of the
// base tables. Readers look tables up by global name, so rows written later
// (missions add tile tooltips at run time) go into the copies.
#include <span>

#include "scripts/global.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

struct Tip {
  const char* id;
  const char* title;
  const char* text;
};

const Tip kStatusTips[] = {
    {"boosted_psion", "Enraged", "Raging Psion effect: All Vek do +1 damage."},
    {"fire_psion", "Inflamed", "Burning Psion effect: All Vek are immune to Fire and all Vek create Fire on death."},
    {"spider_psion", "Infested", "Arachnid Psion effect: All Vek leave spiderling eggs behind on death."},
    {"burning", "Burning Inside", "This unit leaves a Fire tile when it dies."},
    {"boosted", "Boosted", "The next weapon effect of this unit deals 1 more damage."},
    {"injured", "Injured", "This unit takes 1 damage whenever it is moved, for any reason."},
};

const Tip kTileTips[] = {
    {"cracked", "Cracked", "A cracked tile becomes a Chasm when damaged."},
    {"spikes", "Spikes", "Spikes injure a unit standing here. An injured unit takes damage whenever it moves."},
};

TableRef tip_rows(std::span<const Tip> tips) {
  TableRef rows = core::new_table();
  for (const Tip& t : tips) rows->set(t.id, Value(TableRef(new Table{Value(t.title), Value(t.text)})));
  return rows;
}

void merge(World& w, std::string_view name, const Table& rows) {
  w.set_global(name, Value(add_tables(w, w.global_table(name), rows)));
}

}  // namespace

void load_varnel_vn_text(World& w) {
  merge(w, "Weapon_Texts", Table());
  merge(w, "STATUS_TOOLTIPS", *tip_rows(kStatusTips));
  merge(w, "TILE_TOOLTIPS", *tip_rows(kTileTips));
  merge(w, "Global_Texts", Table{{"Toggle_Basic", "Standard Loadout"}, {"Toggle_Bonus", "Bonus Loadout"}});
}

}  // namespace rules
