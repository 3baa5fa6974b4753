// `scripts/environments`: the hazard bases. A mission names its hazard class
// by string; the class's record is made at the battle's start and driven by
// the mission's wrappers: start, marks on every update, planning and
// striking, the last two spread over repeated calls that answer true while
// more remains. Hazards keep only plain values (lists of points, numbers,
// booleans): they are saved with their mission.
#include <algorithm>
#include <string>
#include <vector>

#include "core/function.h"
#include "scripts/prelude.h"
#include "core/table.h"
#include "core/world.h"
#include "host/board.h"
#include "host/constants.h"
#include "host/game.h"
#include "host/point_list.h"
#include "host/services.h"
#include "host/skill_effect.h"
#include "host/space_damage.h"
#include "scripts/global.h"
#include "scripts/modules.h"

namespace rules {

namespace {

// Defines a base hazard that does nothing and the families built on it: one that strikes chosen
// tiles, and one that switches the terrain of a zone. The C++ functions hold the sequence, but
// they reach the separate steps by name through the record, so a derived hazard can replace a
// single step and keep the rest. In Env_Attack, Plan moves tiles from Planned to Locations one
// call at a time, and ApplyEffect uses Locations up again. Env_LandChange instead keeps its
// Locations and flips EnvFlag at each strike. What must last between calls is kept in fields of
// the record.
const Key kEnvironment("Environment"), kEnvNull("Env_Null"), kEnvAttack("Env_Attack");
const Key kEnvLandChange("Env_LandChange"), kEnvFlooding("Env_Flooding");
const Key kLocations("Locations"), kPlanned("Planned"), kCurrentAttack("CurrentAttack");
const Key kOrdered("Ordered"), kWaterTarget("WaterTarget"), kInstant("Instant");
const Key kStartEffect("StartEffect"), kEndEffect("EndEffect"), kEnvFlag("EnvFlag"), kZone("Zone");
const Key kStart("Start"), kMarkBoard("MarkBoard"), kPlan("Plan"), kIsEffect("IsEffect");
const Key kApplyEffect("ApplyEffect"), kIsValidTarget("IsValidTarget"), kSelectSpaces("SelectSpaces");
const Key kGetAttackEffect("GetAttackEffect"), kMarkSpace("MarkSpace"), kApplyStart("ApplyStart");
const Key kApplyEnd("ApplyEnd"), kBlockSpawn("BlockSpawn"), kGetTerrain("GetTerrain");
const Key kGetCustomTile("GetCustomTile"), kSetupLocations("SetupLocations"), kFindEndpoints("FindEndpoints");
const Key kGetQuarters("GetQuarters"), kGetCrossingPath("GetCrossingPath"), kGetCrossPath("GetCrossPath");
const Key kSize("size"), kIndex("index");

// New endpoints for a crossing path are drawn at most this often.
constexpr int kCrossingTries = 20;

void say(World& w, const std::string& line) { LOG(w, {Value(line)}); }

template <class F>
void def(Table& record, const Key& name, F f) {
  record.set(name, Value(core::fn(std::move(f), std::string(name.view()))));
}

// Looks the step up on the record, so a derived hazard's version wins. Calling the C++ function
// directly would bypass such an override.
Value call(World& w, Table& self, const Key& name, std::initializer_list<Value> args) {
  return w.method(Value(&self), name.str(), args);
}

// The result can be null, which is logged under the caller's name. Callers must test it before
// use.
host::Board* board(World& w, std::string_view op) {
  host::Board* b = w.board();
  if (!b) say(w, std::string(op) + ": no board");
  return b;
}

// A list of tiles as a table: a table is taken as it is, a host point list
// is copied; anything else is logged and gives an empty list.
TableRef tile_list(World& w, const Value& v, std::string_view what) {
  // No copy is made here, so the caller then shares the table with whoever returned it.
  if (Table* t = v.table()) return TableRef(t);
  if (v.is_object() && v.as<host::PointList>()) return extract_table(w, v);
  if (!v.is_nil()) say(w, std::string(what) + ": a list of tiles expected, got " + std::string(core::type_name(v.type())));
  return core::new_table();
}

// The record's own list under the key, made when it has none.
TableRef own_list(Table& self, const Key& key) {
  // rawget passes over a list inherited from the class; pushing to that one would change it for
  // the other hazards that read it.
  if (Table* t = self.rawget(Value(key.str())).table()) return TableRef(t);
  TableRef t = core::new_table();
  self.set(key, Value(t));
  return t;
}

TableRef points_table(const std::vector<Point>& points) {
  TableRef t = core::new_table();
  for (Point p : points) t->push(Value(p));
  return t;
}

// Anything that is not a table counts as 0, so IsEffect answers false on a hazard that has no
// Locations yet.
int list_size(const Value& v) {
  const Table* t = v.table();
  return t ? t->length() : 0;
}

// The path and quarter searches test tiles through this, so overriding IsValidTarget also changes
// where they may go.
bool is_target(World& w, Table& self, Point p) { return call(w, self, kIsValidTarget, {Value(p)}).truthy(); }

// ---- Environment ----------------------------------------------------------

bool is_valid_target(World& w, Table& self, Point p) {
  host::Board* b = board(w, "IsValidTarget");
  if (!b || !b->IsValid(p) || b->IsPod(p) || b->IsBuilding(p)) return false;
  // Water is refused unless the hazard sets WaterTarget.
  return !b->IsTerrain(p, host::TERRAIN_WATER) || self.get(kWaterTarget.str()).truthy();
}

// Sorts the tiles with x and y from 1 to 6 into four blocks of three by three; the corner {4, 1}
// covers x 4 to 6 and y 1 to 3. Invalid tiles are left out, so a block may be empty, but the
// result has four lists in any case.
TableRef get_quarters(World& w, Table& self) {
  static const Point kCorners[4] = {{1, 1}, {1, 4}, {4, 1}, {4, 4}};
  TableRef out = core::new_table();
  for (Point c : kCorners) {
    TableRef quarter = core::new_table();
    for (int x = c.x; x < c.x + 3; ++x)
      for (int y = c.y; y < c.y + 3; ++y)
        if (is_target(w, self, {x, y})) quarter->push(Value(Point(x, y)));
    out->push(Value(quarter));
  }
  return out;
}

// Two tiles on facing edges, start first, as a list of two.
TableRef find_endpoints(World& w, Table& self, const Value& orientation) {
  // Nil marks the first attempt, which picks a direction at random. A given orientation means that
  // this is the second attempt or that the caller chose.
  bool first_attempt = orientation.is_nil();
  bool horizontal = first_attempt ? w.host().random_bool(2) : orientation.truthy();
  // The first failure retries once in the other direction. That call passes an orientation, so a
  // failure there ends with the fixed pair, which is returned without testing its tiles.
  auto fallback = [&]() -> TableRef {
    if (first_attempt) return find_endpoints(w, self, Value(!horizontal));
    return core::make<Table>(std::initializer_list<Value>{Value(Point(4, 7)), Value(Point(3, 0))});
  };
  TableRef firsts = core::new_table();
  for (int i = 2; i <= 5; ++i) {
    Point p = horizontal ? Point(7, i) : Point(i, 7);
    if (is_target(w, self, p)) firsts->push(Value(p));
  }
  if (firsts->length() == 0) return fallback();
  Point start = random_removal(w, *firsts).point();
  TableRef seconds = core::new_table();
  for (int i = 2; i <= 5; ++i) {
    Point p = horizontal ? Point(0, i) : Point(i, 0);
    // Keeps a vertical pair from sharing a column: a start at (3, 7) rules out (3, 0). For a
    // horizontal pair the test has no effect, as x is 7 at one end and 0 at the other.
    if (p.x != start.x && is_target(w, self, p)) seconds->push(Value(p));
  }
  if (seconds->length() == 0) return fallback();
  Point end = random_removal(w, *seconds).point();
  // Only a vertical pair may be turned round; a horizontal one runs from x = 7 to x = 0.
  if (w.host().random_bool(2) && !horizontal) std::swap(start, end);
  return core::make<Table>(std::initializer_list<Value>{Value(start), Value(end)});
}

// The two endpoints that FindEndpoints (possibly overridden) gives.
bool endpoints(World& w, Table& self, Point& start, Point& end) {
  Value ends = call(w, self, kFindEndpoints, {});
  const Table* t = ends.table();
  // An override may return anything, so both entries are checked before use. On failure `start`
  // and `end` are left as they were.
  if (!t || !t->get(1).is_point() || !t->get(2).is_point()) {
    say(w, "FindEndpoints: two tiles expected, got " + ends.to_string());
    return false;
  }
  start = t->get(1).point();
  end = t->get(2).point();
  return true;
}

// Asks for new endpoints on each try, so a pair without a route between them is usually followed
// by a different one. The result is empty if there is no board, no usable endpoints or no path.
TableRef get_crossing_path(World& w, Table& self) {
  host::Board* b = board(w, "GetCrossingPath");
  if (!b) return core::new_table();
  std::vector<Point> path;
  // A map may have no way between any pair of endpoints (the last-resort
  // pair never changes): give up after a few tries.
  for (int tries = 0; tries < kCrossingTries && path.empty(); ++tries) {
    Point start, end;
    if (!endpoints(w, self, start, end)) return core::new_table();
    path = b->GetPath(start, end, host::PATH_ROADRUNNER);
  }
  if (path.empty()) {
    say(w, "GetCrossingPath: no path between the endpoints after " + std::to_string(kCrossingTries) + " tries");
    return core::new_table();
  }
  while (path.size() > 2 && b->IsEdge(path[1])) path.erase(path.begin());
  while (path.size() > 2 && b->IsEdge(path[path.size() - 2])) path.pop_back();
  // By now a run along the rim at either end is cut to its last edge tile: a path beginning (7,
  // 2), (7, 3), (6, 3) starts at (7, 3). The size test in both loops stops the trimming at two
  // tiles.
  return points_table(path);
}

// Walks from start to goal one tile at a time, choosing at random among the neighbours that cost
// least. A visited tile is not entered again, so the walk must end. It may end without reaching
// the goal, and the result is then the tiles walked so far.
TableRef get_cross_path(World& w, Table& self) {
  Point start, goal;
  if (!endpoints(w, self, start, goal)) return core::new_table();
  std::vector<Point> path{start};
  std::vector<Point> visited{start};
  std::vector<Point> dead;
  auto contains = [](const std::vector<Point>& v, Point p) { return std::find(v.begin(), v.end(), p) != v.end(); };
  Point current = start;
  while (current != goal) {
    std::vector<Point> candidates;
    for (int dir = host::DIR_UP; dir <= host::DIR_LEFT; ++dir) {
      // Tiles off the board need no test of their own here, because the default IsValidTarget
      // refuses them. The goal has to pass the same test to be entered.
      Point n = current + host::direction_vector(dir);
      if (!contains(visited, n) && is_target(w, self, n)) candidates.push_back(n);
    }
    if (!candidates.empty()) {
      // Neighbours of one tile differ in distance by 0 or 2, so the extra half only breaks ties.
      // From (2, 1) to a goal at (3, 0), both (3, 1) and (2, 0) are one step away, but (2, 0)
      // costs 1.5 and the walk takes (3, 1). The goal itself is exempt, as it may lie on that
      // edge.
      auto cost = [&](Point p) { return p.Manhattan(goal) + ((p.y == 0 || p.y == 7) && p != goal ? 0.5 : 0.0); };
      double least = cost(candidates[0]);
      for (Point p : candidates) least = std::min(least, cost(p));
      // Costs are whole or half numbers, which a double holds exactly, so comparing them for
      // equality finds all the ties.
      TableRef best = core::new_table();
      for (Point p : candidates)
        if (cost(p) == least) best->push(Value(p));
      current = random_element(w, *best).point();
      visited.push_back(current);
      path.push_back(current);
      continue;
    }
    // A dead end: step back along the path, unless there is nothing to go
    // back to.
    dead.push_back(current);
    auto at = std::find(path.begin(), path.end(), current);
    // Gives up when there is no earlier tile or the earlier one is already a dead end. The test
    // against the beginning must come before `at - 1` is read.
    if (current == start || at == path.begin() || contains(dead, *(at - 1))) break;
    current = *(at - 1);
  }
  return points_table(path);
}

// ---- Env_Attack -----------------------------------------------------------

bool attack_plan(World& w, Table& self) {
  // Both flags are set again on each planning call, so that the strike that follows runs
  // ApplyStart and ApplyEnd once each and not once per tile.
  self.set(kEndEffect, Value(true));
  self.set(kStartEffect, Value(true));
  TableRef locations = own_list(self, kLocations);
  TableRef planned = own_list(self, kPlanned);
  // Everything planned has been revealed. With three tiles, three calls answer true as Locations
  // grows to 3, and the fourth stops here with false.
  if (locations->length() == planned->length() && locations->length() > 0) return false;
  // Empty Locations mean a new round, either the first or one after a strike used them up, so the
  // old plan is replaced.
  if (locations->length() == 0) {
    planned = tile_list(w, call(w, self, kSelectSpaces, {}), "SelectSpaces");
    self.set(kPlanned, Value(planned));
    // Spawning is blocked on all the chosen tiles at once, before the first of them is revealed.
    for (const Value& tile : planned->list()) call(w, self, kBlockSpawn, {tile});
  }
  if (planned->length() == 0) return false;
  if (host::Game* g = w.game()) g->TriggerSound("/props/square_lightup");
  if (self.get(kInstant.str()).truthy()) {
    // Reveals all tiles in this one call. Locations gets a copy so that it and Planned remain
    // separate lists.
    self.set(kLocations, shallow_copy(Value(planned)));
    return false;
  }
  // Lists count from 1: with two tiles revealed, the next one is at 3. The table is the record's
  // own, so the push is enough to store it.
  locations->push(planned->get(locations->length() + 1));
  return true;
}

// Sets the owner on the effect itself before the board receives it. A value that is not an effect
// is logged and dropped, and the strike goes on with its next tile.
void hand_over(World& w, const Value& effect, std::string_view from) {
  auto* fx = effect.as<host::SkillEffect>();
  if (!fx) {
    say(w, std::string(from) + ": GetAttackEffect gave no effect");
    return;
  }
  fx->iOwner = host::ENV_EFFECT;
  if (host::Board* b = board(w, from)) b->AddEffect(*fx);
}

// Strikes one tile per call, or all of them for an Instant hazard, and answers whether more
// remain. Three ordinary tiles give true, true, false.
bool attack_apply(World& w, Table& self) {
  if (self.get(kStartEffect.str()).truthy()) {
    call(w, self, kApplyStart, {});
    self.set(kStartEffect, Value(false));
  }
  TableRef locations = own_list(self, kLocations);
  if (self.get(kInstant.str()).truthy()) {
    // One effect is passed from tile to tile, and GetAttackEffect adds to it or returns another.
    // An answer that is not an effect leaves the one gathered so far in place.
    Value effect(core::make<host::SkillEffect>());
    for (const Value& tile : locations->list()) {
      Value next = call(w, self, kGetAttackEffect, {tile, effect});
      if (next.as<host::SkillEffect>()) effect = next;
    }
    hand_over(w, effect, "Env_Attack:ApplyEffect");
    self.set(kCurrentAttack, Value(locations));
    // Locations must get a new table here and not be emptied, because CurrentAttack now holds the
    // old one.
    self.set(kLocations, Value(core::new_table()));
  } else if (locations->length() > 0) {
    // Ordered hazards strike in the order of planning, others at random. Either way the tile
    // leaves Locations before its effect is built.
    Value tile = self.get(kOrdered.str()).truthy() ? locations->remove(1) : random_removal(w, *locations);
    self.set(kCurrentAttack, tile);
    hand_over(w, call(w, self, kGetAttackEffect, {tile}), "Env_Attack:ApplyEffect");
  }
  // Asked after the tile was removed, so the call that strikes the last one also runs ApplyEnd.
  bool left = call(w, self, kIsEffect, {}).truthy();
  if (!left && self.get(kEndEffect.str()).truthy()) {
    call(w, self, kApplyEnd, {});
    self.set(kEndEffect, Value(false));
  }
  return left;
}

void attack_mark(World& w, Table& self) {
  host::Board* b = board(w, "Env_Attack:MarkBoard");
  if (!b) return;
  // CurrentAttack is kept until no strike is left and the board has finished playing the last one.
  if (!call(w, self, kIsEffect, {}).truthy() && !b->IsBusy()) self.set(kCurrentAttack, Value());
  const Table* locations = self.get(kLocations.str()).table();
  if (!locations) return;
  bool instant = self.get(kInstant.str()).truthy();
  for (const Value& tile : locations->list()) {
    Value current = self.get(kCurrentAttack.str());
    bool focused = (instant && !current.is_nil()) || tile == current;
    call(w, self, kMarkSpace, {tile, Value(focused)});
  }
}

// ---- Env_LandChange -------------------------------------------------------

std::string unquoted(std::string s) {
  // GetCustomTile answers with quotes for use in script text, while SetCustomTile is called here
  // with the bare name, so "flood_0.png" loses its quotes. The length test leaves a lone quote
  // character alone.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

void land_setup(World& w, Table& self) {
  host::Board* b = board(w, "Env_LandChange:SetupLocations");
  std::vector<Point> zone;
  if (b) zone = b->GetZone(std::string(self.get(kZone.str()).text()));
  // Set even without a board, so that Locations is then an empty list and not a missing one.
  self.set(kLocations, Value(points_table(zone)));
}

void land_start(World& w, Table& self) {
  // Goes through the record so that a derived hazard can choose its tiles differently; the loop
  // below then needs Locations to be filled.
  call(w, self, kSetupLocations, {});
  host::Board* b = board(w, "Env_LandChange:Start");
  const Table* locations = self.get(kLocations.str()).table();
  if (!b || !locations) return;
  for (const Value& tile : locations->list()) {
    if (!tile.is_point()) continue;
    // At the start the terrain is set directly, with no effect to play, using the flag as it
    // stands.
    b->SetTerrain(tile.point(), call(w, self, kGetTerrain, {}).integer());
    b->SetCustomTile(tile.point(), unquoted(call(w, self, kGetCustomTile, {}).to_string()));
  }
}

bool land_apply(World& w, Table& self) {
  // Must come before the GetTerrain and GetCustomTile calls below, whose answers may depend on the
  // flag, as those of Env_Flooding do.
  self.set(kEnvFlag, Value(self.get(kEnvFlag.str()).integer() == 0 ? 1 : 0));
  auto fx = core::make<host::SkillEffect>();
  // random_removal empties the list it draws from, so it works on a copy. Locations itself has to
  // stay complete for the next strike.
  TableRef order = TableRef(shallow_copy(self.get(kLocations.str())).table());
  if (!order) order = core::new_table();
  while (order->length() > 0) {
    Value tile = random_removal(w, *order);
    if (!tile.is_point()) continue;
    host::SpaceDamageFields d;
    d.loc = tile.point();
    d.iTerrain = call(w, self, kGetTerrain, {}).integer();
    // The tile name is put into the script text as it comes, which is why GetCustomTile has to
    // supply its own quotes.
    d.sScript = "Board:SetCustomTile(" + tile.point().GetString() + "," +
                call(w, self, kGetCustomTile, {}).to_string() + ")";
    d.fDelay = 0.2;
    fx->AddDamage(d);
  }
  if (host::Board* b = board(w, "Env_LandChange:ApplyEffect")) b->AddEffect(*fx);
  // All tiles went into a single effect, so one call completes the strike.
  return false;
}

}  // namespace

// Builds from the base outwards, since each New needs its parent record. Functions added after
// set_global still reach scripts, because the global and the local name are the same table.
void load_environments(World& w) {
  TableRef env = core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
      {"Image", ""}, {"Text", ""}, {"Name", ""}, {"StratText", ""}, {"CombatIcon", ""},
      {"CombatName", "ENVIRONMENT"}, {"InQueue", true}});
  w.set_global(kEnvironment, Value(env));
  def(*env, kStart, [](World&, Table&) {});
  def(*env, kMarkBoard, [](World&, Table&) {});
  def(*env, kPlan, [](World&, Table&) { return false; });
  def(*env, kIsEffect, [](World&, Table&) { return false; });
  def(*env, kApplyEffect, [](World&, Table&) { return false; });
  def(*env, kIsValidTarget, [](World& w, Table& self, Point p) { return is_valid_target(w, self, p); });
  CreateClass(w, *env);
  // The board operations come after the class: no getters for them.
  def(*env, kGetQuarters, [](World& w, Table& self) { return get_quarters(w, self); });
  def(*env, kFindEndpoints, [](World& w, Table& self, Value o) { return find_endpoints(w, self, o); });
  def(*env, kGetCrossingPath, [](World& w, Table& self) { return get_crossing_path(w, self); });
  def(*env, kGetCrossPath, [](World& w, Table& self) { return get_cross_path(w, self); });

  // Differs from the base only in InQueue; its steps are the base's, which do nothing.
  w.set_global(kEnvNull, Value(New(w, env, core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                                                {"InQueue", false}}))));

  TableRef attack = New(w, env, core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                                    {"Ordered", false},
                                    {"WaterTarget", false},
                                    {"Instant", false},
                                    {"StartEffect", false},
                                    {"EndEffect", false}}));
  w.set_global(kEnvAttack, Value(attack));
  // Gives each hazard its own lists at the start of a battle, so none is shared through the class.
  def(*attack, kStart, [](World&, Table& self) {
    self.set(kLocations, Value(core::new_table()));
    self.set(kPlanned, Value(core::new_table()));
  });
  // Struck tiles leave Locations, so this turns false by itself once the strike is over.
  def(*attack, kIsEffect, [](World&, Table& self) { return list_size(self.get(kLocations.str())) > 0; });
  def(*attack, kPlan, [](World& w, Table& self) { return attack_plan(w, self); });
  def(*attack, kApplyEffect, [](World& w, Table& self) { return attack_apply(w, self); });
  def(*attack, kMarkBoard, [](World& w, Table& self) { attack_mark(w, self); });
  def(*attack, kBlockSpawn, [](World& w, Table&, Point p) {
    if (host::Board* b = board(w, "Env_Attack:BlockSpawn")) b->BlockSpawn(p, host::BLOCKED_TEMP);
  });
  def(*attack, kApplyStart, [](World&, Table&) {});
  def(*attack, kApplyEnd, [](World&, Table&) {});

  TableRef land = New(w, env, core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                                  {"EnvFlag", 0}, {"Zone", ""}}));
  w.set_global(kEnvLandChange, Value(land));
  def(*land, kGetTerrain, [](World&, Table&) { return host::TERRAIN_GROUND; });
  def(*land, kGetCustomTile, [](World&, Table&) { return std::string("\"\""); });
  def(*land, kSetupLocations, [](World& w, Table& self) { land_setup(w, self); });
  def(*land, kStart, [](World& w, Table& self) { land_start(w, self); });
  // Strikes do not shorten Locations here, so a hazard with tiles in its zone keeps answering true
  // turn after turn.
  def(*land, kIsEffect, [](World&, Table& self) { return list_size(self.get(kLocations.str())) > 0; });
  def(*land, kApplyEffect, [](World& w, Table& self) { return land_apply(w, self); });

  TableRef flooding = New(w, land, core::make<Table>(std::initializer_list<std::pair<Key, Value>>{
                                       {"Zone", "flooding"}}));
  w.set_global(kEnvFlooding, Value(flooding));
  // The flag is 0 at the start, so the zone begins as water. The first strike sets it to 1 and
  // gives road with the flood_0.png tile, and the second sets it to 0 and brings the water back.
  def(*flooding, kGetTerrain, [](World&, Table& self) {
    return self.get(kEnvFlag.str()).integer() == 0 ? host::TERRAIN_WATER : host::TERRAIN_ROAD;
  });
  def(*flooding, kGetCustomTile, [](World&, Table& self) {
    return std::string(self.get(kEnvFlag.str()).integer() == 0 ? "\"\"" : "\"flood_0.png\"");
  });
}

}  // namespace rules
