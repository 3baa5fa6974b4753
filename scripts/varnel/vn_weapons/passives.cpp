// The edition's passives. The host applies each by its `Passive` id; their
// effects only play the card's demo on its fixed board.
#include <string>

#include "scripts/varnel/vn_weapons/edition.h"

namespace rules::vn_weapons {

namespace {

using host::SpaceDamage;

// Hidden events stay out of the aiming preview and still play in the demo.
void hide_last(host::SkillEffect& fx) {
  // Reaches only the newest event, so it must be called directly after the add it is meant to
  // hide.
  if (host::EffectEvent* e = fx.effect.back()) e->damage.bHide = true;
}

// The demo unit walks onto the tile of smoke or fire.
void hidden_walk(World& w, host::SkillEffect& fx, Point p1, Point p2) {
  host::Board* board = board_for(w, "Passive demo");
  if (!board) return;
  // p1 and p2 are the hook's own points, so the walk follows the scene's Unit and Target; the
  // other demo events name their tiles outright.
  fx.AddMove(board->GetPath(p1, p2, host::PATH_GROUND), host::FULL_DELAY);
  hide_last(fx);
}

Value healing_smoke_demo(World& w, Table&, Point p1, Point p2) {
  auto fx = new_effect();
  // (2, 3) is where this passive's scene puts its Unit, so the unit is hurt for 2 before it walks
  // to (2, 1), the tile of both Target and Smoke1.
  SpaceDamage hurt(Point(2, 3), 2);
  hurt.bHide = true;
  fx->AddDamage(hurt);
  fx->AddDelay(1);
  hidden_walk(w, *fx, p1, p2);
  return Value(fx);
}

Value fire_boost_demo(World& w, Table&, Point p1, Point p2) {
  auto fx = new_effect();
  fx->AddDelay(1);
  hidden_walk(w, *fx, p1, p2);
  return Value(fx);
}

Value turn_shield_demo(World&, Table&, Point, Point) {
  auto fx = new_effect();
  fx->AddDelay(1);
  // Both tiles come from this passive's scene: Friendly on (2, 1) strikes Enemy1 on (2, 2). Moving
  // a unit in the scene means changing the points here as well.
  fx->AddMelee(Point(2, 1), SpaceDamage(Point(2, 2), 1, host::DIR_DOWN));
  hide_last(*fx);
  return Value(fx);
}

Value void_shock_demo(World&, Table&, Point, Point) {
  auto fx = new_effect();
  fx->AddMelee(Point(2, 2), SpaceDamage(Point(1, 2), 1));
  // The shock lands on (2, 2), the tile the blow above came from, so the striker is the one that
  // takes it.
  SpaceDamage shock = entry(Point(2, 2), 1, host::DIR_NONE, "LightningBolt_Animated");
  shock.bHide = true;
  fx->AddDamage(shock);
  fx->AddScript("Board:AddAlert(Point(2,2), \"Passive_VoidShock_Name\")");
  return Value(fx);
}

struct Passive {
  const char* name;
  int power_cost;
  Value (*demo)(World&, Table&, Point, Point);
};

}  // namespace

void load_passives(World& w) {
  const Passive passives[] = {
      {"Passive_HealingSmoke", 0, &healing_smoke_demo},
      {"Passive_FireBoost", 0, &fire_boost_demo},
      {"Passive_PlayerTurnShield", 2, &turn_shield_demo},
      {"Passive_VoidShock", 2, &void_shock_demo},
  };
  // Matched to `passives` by position. The loop counts only `passives` and reads both arrays with
  // one index, so a new passive needs its scene at the same place here.
  const Value scenes[] = {
      scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}, {"Smoke1", Point(2, 1)}}),
      scene({{"Unit", Point(2, 3)}, {"Target", Point(2, 1)}, {"Fire1", Point(2, 1)}}),
      scene({{"Unit", Point(2, 3)}, {"Friendly", Point(2, 1)}, {"Enemy1", Point(2, 2)}, {"Target", Point(2, 2)}}),
      scene({{"Unit", Point(1, 1)}, {"Enemy1", Point(2, 2)}, {"Target", Point(2, 2)}}),
  };
  for (size_t i = 0; i < std::size(passives); ++i) {
    const Passive& p = passives[i];
    TableRef rec = edition_weapon(w, p.name, "PassiveSkill", "",
                                  {{"Passive", p.name}, {"PowerCost", p.power_cost}, {"TipImage", scenes[i]}}, 0);
    effect_hook(*rec, p.demo);
  }
}

}  // namespace rules::vn_weapons
