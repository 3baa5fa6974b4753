// `scripts/missions/sand/mission_lightning`: a lightning storm strikes one
// tile in each quarter of the inner board every turn, killing what stands
// there.
#include "scripts/missions/island_support.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kCombatIcon("CombatIcon");

// Draws one random tile per quarter. A quarter with no tiles is skipped, so the result can be
// shorter than the number of quarters, and an answer that is no table gives an empty list.
TableRef select_spaces(World& w, Table& self) {
  TableRef out = core::new_table();
  Value quarters = call(w, self, kGetQuarters);
  if (const Table* lists = quarters.table())
    for (const Value& q : lists->list())
      if (const Table* quarter = q.table(); quarter && quarter->length() > 0) out->push(random_element(w, *quarter));
  return out;
}

core::Ref<host::SkillEffect> strike(World& w, Point tile) {
  auto fx = core::make<host::SkillEffect>();
  // The position sent is one less than the tile on both axes: a strike on (3, 4) passes (2, 3), so
  // the two-by-two patch of rain ends on the struck tile. As a script line it runs when the effect
  // plays, not while it is built.
  fx->AddScript("Board:SetWeather(3," + std::to_string(host::RAIN_NORMAL) + "," + (tile - Point(1, 1)).GetString() +
                ",Point(2,2),2)");
  fx->AddSound("/props/lightning_strike");
  fx->AddDelay(1);
  host::SpaceDamageFields bolt;
  bolt.loc = tile;
  bolt.iDamage = host::DAMAGE_DEATH;
  // `random_int(2)` gives 0 or 1, which picks between two animation names.
  bolt.sAnimation = "LightningBolt" + std::to_string(w.host().random_int(2));
  fx->AddDamage(bolt);
  return fx;
}

}  // namespace

void load_missions_sand_mission_lightning(World& w) {
  TableRef env = derive_class(w, "Env_Lightning", "Env_Attack",
                              {{"Image", "env_lightning"},
                               {"Name", "Lightning Storm"},
                               {"Text", "Lightning will strike four spaces every turn, killing any unit on the marked tiles."},
                               {"StratText", "LIGHTNING STORM"},
                               {"CombatIcon", "combat/tile_icon/tile_lightning.png"},
                               {"CombatName", "LIGHTNING"}});
  def(*env, Key("SelectSpaces"), [](World& w, Table& self) { return select_spaces(w, self); });
  def(*env, Key("GetAttackEffect"), [](World& w, Table&, Point tile) { return strike(w, tile); });
  // The deadly flag goes with the description on every chosen tile; an active one is then marked
  // again in the striking colour.
  def(*env, Key("MarkSpace"), [](World& w, Table& self, Point tile, bool active) {
    host::Board* b = board(w, "Env_Lightning:MarkSpace");
    if (!b) return;
    std::string icon = text_field(self, kCombatIcon);
    b->MarkSpaceImage(tile, icon, planned_color());
    b->MarkSpaceDesc(tile, "lightning", host::EFFECT_DEADLY);
    if (active) b->MarkSpaceImage(tile, icon, striking_color());
  });

  TableRef m = derive_class(w, "Mission_Lightning", "Mission_Auto",
                            {{"Environment", "Env_Lightning"}, {"UseBonus", true}});
  // Replaces the inherited StartMission without calling it, and stops any weather already on the
  // board before the storm's own rain.
  def(*m, kStartMission, [](World& w, Table&) {
    if (host::Board* b = board(w, "Mission_Lightning:StartMission")) b->StopWeather();
  });
}

}  // namespace rules
