// `scripts/missions/final/env_volcano`: `Env_Volcano`, the hazard of the
// final battle's first phase: lava flows from the volcano's foot and
// fireballs from the crater in turn, one kind per planning.
#include <string>

#include "scripts/missions/final/final_shared.h"
#include "scripts/modules.h"

namespace rules {

using namespace final_battle;

namespace {

const Key kLavaStart("LavaStart"), kCombatIcon("CombatIcon");

// Existing lava, mountains, buildings and the board's edge all stop a flow.
bool flows_on(host::Board& b, Point p) {
  return b.IsValid(p) && !b.IsTerrain(p, host::TERRAIN_LAVA) && !b.IsTerrain(p, host::TERRAIN_MOUNTAIN) &&
         !b.IsBuilding(p);
}

// A flow from an unused start tile, spreading right or down up to three steps.
TableRef lava_flow(World& w, Table& self, host::Board& b) {
  // Each flow uses up one start tile for good. With the two default starts, the first and third
  // plannings each get a flow, and the fifth finds the list empty, logs it and plans nothing.
  TableRef flow = core::new_table();
  TableRef starts = own_list(self, kLavaStart);
  if (starts->length() == 0) {
    say(w, "Env_Volcano: no lava start tile is left; no flow is planned");
    return flow;
  }
  Value start = random_removal(w, *starts);
  if (!start.is_point()) return flow;
  flow->push(start);
  // The start tile plus three steps make four tiles at most. Steps go only right or down, so a
  // flow cannot cross itself, and it ends early once both ways are closed.
  for (int step = 0; step < 3; ++step) {
    const Point last = flow->get(flow->length()).point();
    TableRef next = core::new_table();
    for (Point p : {last + host::VEC_RIGHT, last + host::VEC_DOWN})
      if (flows_on(b, p)) next->push(Value(p));
    if (next->length() == 0) break;
    flow->push(random_element(w, *next));
  }
  return flow;
}

// One tile of each quarter, never the crater's foot (1,1).
TableRef fireballs(World& w, Table& self) {
  TableRef out = core::new_table();
  Value quarters = call(w, self, kGetQuarters);
  const Table* list = quarters.table();
  if (!list) return out;
  for (const Value& q : list->list()) {
    // The foot is filtered out before the draw, so its quarter still gets a fireball from its
    // other tiles. A quarter with nothing left gets none.
    TableRef choices = core::new_table();
    if (const Table* tiles = q.table())
      for (const Value& t : tiles->list())
        if (t.is_point() && t.point() != Point(1, 1)) choices->push(t);
    if (choices->length() > 0) out->push(random_element(w, *choices));
  }
  return out;
}

TableRef select_spaces(World& w, Table& self) {
  const int phase = next_phase(self);
  host::Board* b = board(w, "Env_Volcano:SelectSpaces");
  if (!b) return core::new_table();
  // The phase's parity picks the tiles here, while marking and striking go by the mode. The two
  // agree because next_phase changes both together: odd phases are lava and even ones rocks.
  return phase % 2 == 1 ? lava_flow(w, self, *b) : fireballs(w, self);
}

bool rocks(const Table& self) { return self.get(kMode.str()).integer() == ENV_ROCKS; }

// Fireballs deal death damage and set fire. Lava sets no damage of its own and only changes the
// terrain.
Value attack_effect(World&, Table& self, Point tile, Value given) {
  core::Ref<host::SkillEffect> fx(given.as<host::SkillEffect>());
  if (!fx) fx = core::make<host::SkillEffect>();
  host::SpaceDamageFields d;
  d.loc = tile;
  if (rocks(self)) {
    // The fireball's arc starts from (0,0), a corner of the volcano, and not from any unit.
    fx->piOrigin = Point(0, 0);
    fx->AddSound("/weapons/fireball");
    d.iDamage = host::DAMAGE_DEATH;
    d.iFire = 1;
    d.sAnimation = "explo_fire1";
    fx->AddArtillery(d, "effects/shotup_fireball.png");
  } else {
    fx->AddSound("/props/lava_tile");
    d.iTerrain = host::TERRAIN_LAVA;
    fx->AddDamage(d);
  }
  return Value(fx);
}

}  // namespace

void load_missions_final_env_volcano(World& w) {
  // Mode starts at rocks so that the first flip gives lava in phase 1. Changing Mode or Phase
  // alone would put the marks and strikes out of step with the chosen tiles.
  TableRef env = New(w, TableRef(w.global_table("Env_Attack")),
                     core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                         {"Image", Value("env_lightning")},
                         {kCombatIcon, Value("combat/tile_icon/tile_fireball.png")},
                         {kRockIcon, Value("combat/tile_icon/tile_fireball.png")},
                         {kLavaIcon, Value("combat/tile_icon/tile_lava.png")},
                         {"Ordered", Value(true)},
                         {kMode, Value(ENV_ROCKS)},
                         {kPhase, Value(0)},
                         {kWaterTarget, Value(false)},
                     }));
  // The base Start is captured at load and called from the override, so replacing it in Env_Attack
  // later has no effect here.
  Value base_start = w.global_table("Env_Attack")->get(kStart.str());
  def(*env, kStart, [base_start](World& w, Table& self) {
    w.call(base_start, {Value(&self)});
    // The raw lookup ignores inherited values, so each environment gets a list of its own.
    // lava_flow removes entries from it, and a shared list would stay drained for the next battle.
    // A list already present is kept.
    if (!self.rawget(Value(kLavaStart.str())).is_table())
      self.set(kLavaStart, Value(core::make<Table>(std::initializer_list<Value>{Value(Point(2, 1)), Value(Point(1, 2))})));
  });
  def(*env, kSelectSpaces, [](World& w, Table& self) { return select_spaces(w, self); });
  def(*env, kMarkSpace, [](World& w, Table& self, Point tile, bool active) {
    const bool r = rocks(self);
    // The deadly flag follows the mode: set for fireballs, clear for lava.
    mark_hazard_tile(w, tile, std::string(self.get((r ? kRockIcon : kLavaIcon).str()).text()),
                     r ? "flying_rock" : "volcano_lava", r, active);
  });
  def(*env, kGetAttackEffect,
      [](World& w, Table& self, Point tile, Value given) { return attack_effect(w, self, tile, given); });
  w.set_global("Env_Volcano", Value(env));
}

}  // namespace rules
