/*
 * Supplies the steps that the final battle's missions and hazards share, each working on the world
 * or table passed in. A mission's loader stores the build flag first, and drop_pylons later reads
 * it to decide on its pauses. Boss drawing ends in spawn_by_name, which reports its failures
 * through its return value. The two hazards keep their cycle in their own tables, and next_phase
 * moves it on once per planning.
 */
#include "scripts/missions/final/final_shared.h"

#include "host/pawn_factory.h"
#include "host/services.h"
#include "host/ui_values.h"

namespace rules::final_battle {

namespace {
const Key kPawnFactory("PAWN_FACTORY");
constexpr const char* kPylonImage = "combat/tiles_grass/building_fall.png";
}  // namespace

void read_fast_version(World& w) { w.set_global(kFastVersion, Value(!w.host().is_release())); }
bool fast_version(World& w) { return w.global(kFastVersion).truthy(); }

int spawn_by_name(World& w, const std::string& type, std::optional<Point> tile, std::string_view who) {
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  host::Board* b = board(w, who);
  if (!factory || !b) return host::kNoUnit;
  core::Ref<host::Unit> unit = factory->CreatePawn(w, type);
  if (!unit) {
    say(w, std::string(who) + ": no pawn type " + type);
    return host::kNoUnit;
  }
  int id = b->SpawnPawn(w, *unit, tile);
  if (id == host::kNoUnit) say(w, std::string(who) + ": " + type + " could not emerge");
  return id;
}

void spawn_boss(World& w, Table& self, std::string_view who) {
  const Table* bosses = self.get(kBossList.str()).table();
  // A missing list leaves an empty value, which fails the text test below just as an entry that is
  // not a name does.
  Value boss = bosses ? random_element(w, *bosses) : Value();
  if (!boss.is_text()) {
    say(w, std::string(who) + ": no BossList to draw from");
    return;
  }
  spawn_by_name(w, std::string(boss.text()), std::nullopt, who);
}

// The list is emptied as the tiles are drawn, so callers must pass one they no longer need.
void drop_pylons(World& w, host::SkillEffect& fx, TableRef tiles, bool block) {
  host::Board* b = board(w, "pylons");
  if (!b) return;
  const bool fast = fast_version(w);
  while (tiles->length() > 0) {
    Value tile = random_removal(w, *tiles);
    if (!tile.is_point()) continue;
    const Point p = tile.point();
    if (block) b->BlockSpawn(p, host::BLOCKED_PERM);
    host::SpaceDamageFields d;
    d.loc = p;
    d.iTerrain = host::TERRAIN_BUILDING;
    d.iDamage = b->IsPawnSpace(p) ? host::DAMAGE_DEATH : 0;
    fx.AddDropper(d, kPylonImage);
    fx.AddDropper(d, kPylonImage);
    // The pause follows every pylon, the last included, so four pylons add two seconds.
    if (!fast) fx.AddDelay(0.5);
  }
}

void mark_hazard_tile(World& w, Point tile, const std::string& icon, const std::string& tooltip, bool deadly,
                      bool active) {
  host::Board* b = board(w, "MarkSpace");
  if (!b) return;
  const bool lava = b->IsTerrain(tile, host::TERRAIN_LAVA);
  Value color = lava ? Value(core::make<host::GL_Color>(40, 40, 0)) : Value(core::make<host::GL_Color>(255, 226, 88, 0.75));
  b->MarkSpaceImage(tile, icon, color);
  // The active mark is laid over the planned one, so it has to come second.
  if (active) b->MarkSpaceImage(tile, icon, Value(core::make<host::GL_Color>(255, 150, 150, 0.75)));
  b->MarkSpaceDesc(tile, tooltip, deadly ? host::EFFECT_DEADLY : 0);
}

void add_final_objective(World& w, const std::string& id) {
  host::ObjectiveLine line;
  line.id = id;
  line.status = host::OBJ_STANDARD;
  line.category = host::REWARD_REP;
  line.value = 0;
  if (host::Game* g = game(w, id)) g->AddObjective(line);
}

// Without a board the list is empty, not null, so callers can loop over it directly.
TableRef zone_tiles(World& w, const std::string& zone) {
  TableRef out = core::new_table();
  if (host::Board* b = board(w, "GetZone"))
    for (Point p : b->GetZone(zone)) out->push(Value(p));
  return out;
}

int next_phase(Table& self) {
  // The remainder wraps the count: 0 gives 1, 3 gives 4, and 4 gives 1 again. Since four is even,
  // a given phase meets the same mode in every cycle.
  int phase = self.get(kPhase.str()).integer() % 4 + 1;
  self.set(kPhase, Value(phase));
  self.set(kMode, Value(self.get(kMode.str()).integer() == ENV_ROCKS ? ENV_LAVA : ENV_ROCKS));
  return phase;
}

}  // namespace rules::final_battle
