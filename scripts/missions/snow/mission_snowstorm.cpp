// `scripts/missions/snow/mission_snowstorm`: each turn a 3 by 3 square of
// the inner board around one of four fixed centres freezes at once. The
// centres are used once each, in random order, before the cycle starts
// again. In acid mode (`Acid`, for a later hazard) the square burns with
// acid instead and spares the buildings around its centre.
#include <string>

#include "scripts/global/skill.h"
#include "scripts/missions/snow/snow_helper.h"
#include "scripts/modules.h"

namespace rules {

using namespace missions;

namespace {

const Key kOptions("Options"), kLastLoc("LastLoc"), kAcid("Acid"), kCombatIcon("CombatIcon");
const Key kLocations("Locations"), kCurrentAttack("CurrentAttack");
// Each centre lies in 2..5 on both axes, so its 3 by 3 square stays within 1..6 and no tile needs
// a bounds check.
const Point kCentres[] = {{3, 2}, {3, 5}, {2, 3}, {5, 3}};

TableRef select_spaces(World& w, Table& self) {
  TableRef options(self.get(kOptions.str()).table());
  // The centres not yet used are kept on the environment between turns. An absent or used-up list
  // is refilled with all four, so a centre can come twice in a row only across a refill.
  if (!options || options->length() == 0) {
    options = core::new_table();
    for (Point c : kCentres) options->push(Value(c));
    self.set(kOptions, Value(options));
  }
  Point c = random_removal(w, *options).point();
  // Remembered for apply, which places the weather over the same square that is chosen here.
  self.set(kLastLoc, Value(c));
  const bool acid = self.get(kAcid.str()).truthy();
  host::Board* b = w.board();
  // The centre goes in without the building test; only the eight tiles around it are filtered in
  // acid mode.
  TableRef out = core::make<Table>(std::initializer_list<Value>{Value(c)});
  auto add = [&](Point p) {
    if (!(acid && b && b->IsBuilding(p))) out->push(Value(p));
  };
  for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
    Point side = c + dir_step(dir);
    add(side);
    // One step to the side and one more in the next direction reaches the corner between them, so
    // four directions give four sides and four corners, each tile once. The modulo wraps the last
    // direction round to the first.
    add(side + dir_step((dir + 1) % 4));
  }
  return out;
}

void mark_space(World& w, Table& self, Point p, bool active) {
  host::Board* b = w.board();
  if (!b) return;
  const std::string icon = text_field(self, kCombatIcon);
  b->MarkSpaceImage(p, icon, storm_color());
  b->MarkSpaceDesc(p, "ice_storm");
  if (active) b->MarkSpaceImage(p, icon, storm_color());
}

bool apply(World& w, Table& self) {
  const bool acid = self.get(kAcid.str()).truthy();
  host::SpaceDamage hit(0);
  // Snow freezes and does no damage; acid mode applies acid with 1 damage and does not freeze.
  hit.iFrozen = acid ? 0 : 1;
  hit.iAcid = acid ? 1 : 0;
  hit.iDamage = acid ? 1 : 0;
  auto fx = new_effect();
  Value last = self.get(kLastLoc.str());
  // The weather takes the low corner of the square and its size: centre (3, 2) gives corner (2, 1)
  // and covers 3 by 3 tiles from there. Without a stored centre, (3, 3) stands in.
  Point corner = (last.is_point() ? last.point() : Point(3, 3)) - Point(1, 1);
  fx->AddScript("Board:SetWeather(5," + std::to_string(acid ? host::RAIN_ACID : host::RAIN_SNOW) + "," +
                corner.GetString() + ",Point(3,3),2)");
  fx->AddSound("/props/snow_storm");
  // The only delay comes before the hits. None is added between them, so the whole square is
  // struck together.
  fx->AddDelay(1);
  TableRef locations(self.get(kLocations.str()).table());
  if (!locations) locations = core::new_table();
  for (const Value& t : locations->list()) {
    if (!t.is_point()) continue;
    hit.loc = t.point();
    fx->AddDamage(hit);
  }
  fx->iOwner = host::ENV_EFFECT;
  if (host::Board* b = board(w, "Env_SnowStorm:ApplyEffect")) b->AddEffect(*fx);
  self.set(kCurrentAttack, Value(locations));
  // A new table is put in place instead of emptying the old one, which has just been stored as
  // CurrentAttack and must keep its tiles.
  self.set(kLocations, Value(core::new_table()));
  return false;
}

}  // namespace

void load_missions_snow_mission_snowstorm(World& w) {
  TableRef m = derive_class(w, "Mission_SnowStorm", "Mission_Infinite",
                            {{"SpawnStartMod", 1}, {"Environment", "Env_SnowStorm"}});
  def(*m, kStartMission, [](World& w, Table&) {
    if (host::Board* b = board(w, "Mission_SnowStorm:StartMission")) b->StopWeather();
  });

  TableRef env = derive_class(w, "Env_SnowStorm", "Env_Attack",
                              {{"CombatIcon", "combat/tile_icon/tile_snowstorm.png"}, {"Instant", true}, {"Acid", false}});
  def(*env, Key("SelectSpaces"), [](World& w, Table& self) { return select_spaces(w, self); });
  def(*env, Key("MarkSpace"), [](World& w, Table& self, Point p, bool active) { mark_space(w, self, p, active); });
  def(*env, kApplyEffect, [](World& w, Table& self) { return apply(w, self); });
}

}  // namespace rules
