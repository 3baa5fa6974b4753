// `scripts/missions/final/env_final`: `Env_Final`, the caverns' hazard, a
// cycle of four plannings (rocks on the quarters, tentacles under the mechs,
// rocks around a lava pool, tentacles across the board), and the global
// `IsBomb` that both it and the second phase ask.
#include <string>

#include "scripts/missions/final/final_shared.h"
#include "scripts/modules.h"

namespace rules {

using namespace final_battle;

namespace {

const Key kCombatIcon("CombatIcon"), kIsBomb("IsBomb");
constexpr const char* kRockImage = "effects/shotdown_rock.png";

// With a tile, only the unit on that tile is tested, whatever its team. Without one, the player's
// units are searched for any bomb. No board or no unit means false.
bool is_bomb(World& w, std::optional<Point> tile) {
  host::Board* b = w.board();
  if (!b) return false;
  auto bomb = [](const host::Unit* u) { return u && u->GetType() == "BigBomb"; };
  if (tile) return bomb(b->GetPawn(*tile));
  for (int id : b->GetPawns(host::TEAM_PLAYER))
    if (bomb(b->GetPawn(id))) return true;
  return false;
}

// Phase 3: a lava tile of the inner 4 by 4 (or (4,4)), its lava neighbours,
// then other neighbours without a building up to six tiles.
TableRef pool(World& w, host::Board& b) {
  TableRef lava = core::new_table();
  for (int x = 2; x <= 5; ++x)
    for (int y = 2; y <= 5; ++y)
      if (b.IsTerrain({x, y}, host::TERRAIN_LAVA)) lava->push(Value(Point(x, y)));
  // The list may be empty if no lava remains in the inner square, and then (4,4) serves as the
  // centre whatever its terrain.
  const Point centre = lava->length() > 0 ? random_element(w, *lava).point() : Point(4, 4);
  static constexpr Point kAround[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  TableRef out = core::new_table();
  out->push(Value(centre));
  TableRef fill = core::new_table();
  // Lava neighbours all join the pool, even past six: a centre ringed by lava gives nine tiles.
  // The limit of six governs only the random filling, so two lava neighbours leave room for three
  // others.
  for (Point d : kAround) {
    const Point p = centre + d;
    if (!b.IsValid(p)) continue;
    if (b.IsTerrain(p, host::TERRAIN_LAVA))
      out->push(Value(p));
    else if (!b.IsBuilding(p))
      fill->push(Value(p));
  }
  while (out->length() < 6 && fill->length() > 0) out->push(random_removal(w, *fill));
  return out;
}

TableRef select_spaces(World& w, Table& self) {
  // This call flips the mode as well as counting the phase, so it must come before the mode is
  // read. It also runs before the board check, so the cycle advances even without a board.
  const int phase = next_phase(self);
  const bool rocks = self.get(kMode.str()).integer() == ENV_ROCKS;
  self.set(kWaterTarget, Value(rocks));
  host::Board* b = board(w, "Env_Final:SelectSpaces");
  TableRef out = core::new_table();
  if (!b) return out;
  switch (phase) {
    case 1: {
      self.set(kInstant, Value(false));
      const Value held = call(w, self, kGetQuarters);
      // The pointer looks into the table that `held` keeps alive, so `held` must outlast the loop.
      if (const Table* quarters = held.table())
        for (const Value& q : quarters->list())
          if (const Table* tiles = q.table(); tiles && tiles->length() > 0) out->push(random_element(w, *tiles));
      break;
    }
    case 2:
      self.set(kInstant, Value(false));
      // The tiles are those the mechs occupy at planning time; a mech that moves away afterwards
      // leaves its mark behind.
      for (int id : b->GetPawns(host::TEAM_MECH)) out->push(Value(b->GetPawnSpace(id)));
      break;
    case 3:
      self.set(kInstant, Value(true));
      out = pool(w, *b);
      break;
    default:
      out = tile_list(w, call(w, self, kGetCrossingPath), "GetCrossingPath");
      break;
  }
  // The bomb's tile is never struck, and the enemy AI keeps off the rest.
  for (int i = 1; i <= out->length(); ++i)
    if (out->get(i).is_point() && is_bomb(w, out->get(i).point())) {
      // Removal shifts the later entries down, so the loop stops here instead of going on with a
      // stale index. One tile at most is taken out.
      out->remove(i);
      break;
    }
  // Marking waits until the bomb's tile is gone from the list, so that tile is not flagged as
  // dangerous.
  for (const Value& t : out->list())
    if (t.is_point()) b->SetDangerous(t.point());
  return out;
}

bool rocks(const Table& self) { return self.get(kMode.str()).integer() == ENV_ROCKS; }

void apply_start(World& w, Table& self) {
  auto fx = core::make<host::SkillEffect>();
  fx->AddScript("Board:Crack(CRACK_TENTACLE)");
  fx->AddScript("Board:Crack(CRACK_TENTACLE)");
  fx->AddScript("Board:Crack(CRACK_LAVA)");
  const int phase = self.get(kPhase.str()).integer();
  // Tentacles shake with 3, the first rockfall (phase 1) with 6, and the rocks around the pool
  // (phase 3) with 2.
  fx->AddBoardShake(!rocks(self) ? 3 : phase == 1 ? 6 : 2);
  if (host::Board* b = board(w, "Env_Final:ApplyStart")) b->AddEffect(*fx);
}

// Adds to the effect it is given, or to a new one if none came. Both kinds kill what stands on the
// tile but leave different ground: a rock turns even lava into road, while a tentacle turns the
// tile into lava.
Value attack_effect(World&, Table& self, Point tile, Value given) {
  core::Ref<host::SkillEffect> fx(given.as<host::SkillEffect>());
  if (!fx) fx = core::make<host::SkillEffect>();
  host::SpaceDamageFields d;
  d.loc = tile;
  d.iDamage = host::DAMAGE_DEATH;
  if (rocks(self)) {
    d.iTerrain = host::TERRAIN_ROAD;
    fx->AddDropper(d, kRockImage);
  } else {
    fx->AddSound("/props/ground_break_tile");
    d.sAnimation = "tentacles";
    d.sSound = "/props/tentacle";
    d.iTerrain = host::TERRAIN_LAVA;
    fx->AddDamage(d);
  }
  return Value(fx);
}

}  // namespace

void load_missions_final_env_final(World& w) {
  // The starting values are those before the first planning. next_phase flips the mode and raises
  // the phase before either is used, so lava and 0 here make the first planning phase 1 with
  // rocks.
  TableRef env = New(w, TableRef(w.global_table("Env_Attack")),
                     core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                         {"Image", Value("env_lightning")},
                         {kCombatIcon, Value("combat/tile_icon/tile_rock.png")},
                         {kRockIcon, Value("combat/tile_icon/tile_rock.png")},
                         {kLavaIcon, Value("combat/tile_icon/tile_tentacle.png")},
                         {"Ordered", Value(true)},
                         {kMode, Value(ENV_LAVA)},
                         {kPhase, Value(0)},
                     }));
  def(*env, kSelectSpaces, [](World& w, Table& self) { return select_spaces(w, self); });
  // Both hazards deal death damage, so the mark is flagged deadly in either mode; only the icon
  // and tooltip depend on it.
  def(*env, kMarkSpace, [](World& w, Table& self, Point tile, bool active) {
    const bool r = rocks(self);
    mark_hazard_tile(w, tile, std::string(self.get((r ? kRockIcon : kLavaIcon).str()).text()),
                     r ? "falling_rock" : "tentacle_lava", true, active);
  });
  def(*env, kApplyStart, [](World& w, Table& self) { apply_start(w, self); });
  // An empty body replaces whatever ApplyEnd would otherwise be inherited from Env_Attack.
  def(*env, kApplyEnd, [](World&, Table&) {});
  def(*env, kGetAttackEffect,
      [](World& w, Table& self, Point tile, Value given) { return attack_effect(w, self, tile, given); });
  w.set_global("Env_Final", Value(env));
  w.def("IsBomb", [](World& w, std::optional<Point> tile) { return is_bomb(w, tile); });
}

}  // namespace rules
