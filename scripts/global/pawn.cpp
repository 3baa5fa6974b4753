/*
 * Sets up the base record for pawn types, registers types in a list, and rates a tile as a place
 * for a unit to stand. Loading stores the defaults under `Pawn`, turns them into a class and then
 * lays three hooks over it. AddPawn hangs a record below that class and lists its name,
 * derive_pawn hangs one below a named record without listing it. The registry and its count are
 * globals that change together, so types are added after loading. Scoring stands apart: it needs a
 * board and a unit, not the registry.
 */
#include "scripts/global/pawn.h"
#include "scripts/prelude.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/constants.h"
#include "host/skill_effect.h"
#include "scripts/global.h"

namespace rules {

namespace {

const Key kPawn("Pawn");
const Key kPawnList("PawnList");
const Key kPawnCount("PawnCount");
const Key kReactorCosts("ReactorCosts");
const Key kUpgrades("Upgrades");

// The number a reactor slot past the cost table costs.
constexpr int kReactorCostPast = 5;

// Appends to PawnList and keeps PawnCount equal to its length. A PawnList
// that is not a list any more is started afresh, with a log line.
void list_pawn(World& w, std::string_view name) {
  // Names are appended without a search, so adding one type twice lists it twice and raises the
  // count by two.
  Table* list = w.global_table(kPawnList);
  if (!list) {
    w.log("AddPawn: PawnList is not a list; a new one is started for " + std::string(name));
    // Names listed before are not carried over: after this call the new list holds one name and
    // PawnCount is 1.
    TableRef fresh = core::new_table();
    w.set_global(kPawnList, Value(fresh));
    list = fresh.get();
  }
  list->push(Value(name));
  w.set_global(kPawnCount, Value(list->length()));
}

// The returned handle and the global refer to the same table, so a caller can go on filling the
// record once it is stored.
TableRef store(World& w, std::string_view name, TableRef rec) {
  w.set_global(name, Value(rec));
  return rec;
}

// Board corners and edges are the fixed coordinates 0 and 7 whatever the
// board's size, as the content assumes an 8 by 8 board.
constexpr bool on_edge_line(int c) { return c == 0 || c == 7; }

}  // namespace

TableRef pawn_base_class(World& w, std::string_view who) {
  Table* pawn = w.global_table(kPawn);
  if (!pawn) w.log(std::string(who) + ": Pawn is not the pawn base class (pawn types are made while modules load)");
  return TableRef(pawn);
}

TableRef AddPawn(World& w, std::string_view name) {
  // The class is checked first, so a call that fails here leaves both the global and the registry
  // as they were.
  TableRef base = pawn_base_class(w, "AddPawn");
  if (!base) return {};
  Value old = w.global(name);
  // A record already stored under the name keeps its fields and is given the base in place. Any
  // other value yields a null handle, for which New makes a new table.
  TableRef rec(old.table());
  if (!rec && !old.is_nil())
    w.log("AddPawn: " + std::string(name) + " holds a " + std::string(core::type_name(old.type())) +
          ", not a record; a new record replaces it");
  rec = store(w, name, New(w, base, rec));
  list_pawn(w, name);
  return rec;
}

TableRef AddPawn(World& w, std::string_view name, Fields fields) {
  // Replaces whatever the name held, where the overload without fields keeps an existing record.
  // The store comes before the class check, so without a pawn class the record stays under its
  // name with no base.
  w.set_global(name, Value(core::make<Table>(fields)));
  return AddPawn(w, name);
}

void AddPawnName(World& w, std::string_view name) { list_pawn(w, name); }

// The base is looked up at the time of the call, so it has to be stored first. Fields given here
// hide those of the base; the others are read through it.
TableRef derive_pawn(World& w, std::string_view name, std::string_view base, Fields fields) {
  TableRef rec = core::make<Table>(fields);
  if (Table* b = w.global_table(base))
    rec = New(w, TableRef(b), rec);
  else
    w.log("derive_pawn: base record " + std::string(base) + " of " + std::string(name) + " does not exist");
  return store(w, name, rec);
}

// With the default costs, slots 1 to 5 cost 1, slots 6 to 10 cost 2, and slots 0 and 11 fall
// outside the list and cost 5. A type that sets its own ReactorCosts replaces the whole list, not
// single entries.
int pawn_reactor_cost(const Table& self, int n) {
  const Table* costs = self.get(kReactorCosts.str()).table();
  if (!costs || n < 1 || n > costs->length()) return kReactorCostPast;
  return costs->rawget(Value(n)).integer();
}

// `Upgrades` has two shapes, told apart by the first entry. A plain list is returned for whatever
// tier is asked. A list of lists goes by tier: with two inner lists, tier 2 gives the first, tier
// 3 the second, tiers 1 and 4 an empty list. A list found this way is the record's own table, so
// changing it changes the type.
TableRef pawn_upgrades(const Table& self, int tier) {
  Value upgrades = self.get(kUpgrades.str());
  Table* list = upgrades.table();
  if (!list || list->length() == 0) return core::new_table();
  if (!list->rawget(Value(1)).is_table()) return TableRef(list);
  // One list per tier from tier 2 on. Tier 1 or less has no list of its
  // own; it gets an empty one, like a tier past the end.
  const int at = tier - 1;
  if (at < 1 || at > list->length()) return core::new_table();
  return TableRef(list->rawget(Value(at)).table());
}

// The first test that matches decides, so the order is part of the result: a burning tile under
// attack gives the unit's danger score, and a burning tile in smoke gives -2, not -10.
double score_positioning(host::Board& board, World& w, Point tile, host::Unit& unit) {
  if (board.IsPod(tile)) return -100;
  const int terrain = board.GetTerrain(tile);
  if (terrain == host::TERRAIN_HOLE && !unit.IsFlying()) return -10;
  if (board.IsTargeted(tile)) return unit.GetDangerScore();
  if (board.IsSmoke(tile)) return -2;
  if (board.IsFire(tile) && !unit.IsFire()) return -10;
  if (board.IsSpawning(tile)) return -10;
  if (board.IsDangerous(tile)) return -10;
  if (board.IsDangerousItem(w, tile) && unit.IsAvoidingMines()) return -10;
  if (terrain == host::TERRAIN_WATER && !unit.IsFlying()) return -5;
  // Zero stands for no opinion and lets the general rules below decide. Since the hazards were
  // tested above, a custom score cannot outweigh them.
  const double custom = unit.GetCustomPositionScore(w, tile);
  if (custom != 0) return custom;
  const bool edge_x = on_edge_line(tile.x), edge_y = on_edge_line(tile.y);
  if (edge_x && edge_y) return -2;
  if (edge_x || edge_y) return 0;
  // Any team but the player's has the player as its opponent, TEAM_NONE included.
  const int opposing = unit.GetTeam() == host::TEAM_PLAYER ? host::TEAM_ENEMY : host::TEAM_PLAYER;
  if (!unit.IsRanged()) {
    // Edge tiles have returned by now, so the neighbours of a tile on an 8 by 8 board are on the
    // board too.
    for (int dir = host::DIR_START; dir <= host::DIR_END; ++dir) {
      const Point next = tile + host::direction_vector(dir);
      if (board.GetPawnTeam(next) == opposing || board.IsBuilding(next)) return 5;
    }
    // The nearer of opponent and building counts: distance 2 gives 4, distance 5 gives 2.5, and 10
    // or more gives 0. From distance 2 on, the result stays below the 5 of an adjacent tile.
    const int d = std::min(board.GetDistanceToPawn(tile, opposing), board.GetDistanceToBuilding(tile));
    return std::max(0.0, (10.0 - d) / 2.0);
  }
  return 5;
}

double ScorePositioning(World& w, Point tile, host::Unit& unit) {
  host::Board* board = w.board();
  if (!board) {
    w.log("ScorePositioning: no Board is set");
    return 0;
  }
  return score_positioning(*board, w, tile, unit);
}

void load_global_pawn(World& w) {
  // The defaults, in the order the host's getters are listed in.
  TableRef pawn = core::make<Table>(Fields{
      {"Name", "Unnamed Pawn"},
      {"Class", ""},
      {"Health", 3},
      {"Image", ""},
      {"MoveSpeed", 0},
      {"Weapon", 1},
      {"SkillList", Value(core::new_table())},
      {"Neutral", false},
      {"NonGrid", false},
      {"LargeShield", false},
      {"Massive", false},
      {"Corpse", false},
      {"Ranged", 0},
      {"Flying", false},
      {"Teleporter", false},
      {"ImageOffset", 0},
      {"TempUnit", false},
      {"Jumper", false},
      {"IgnoreSmoke", false},
      {"IgnoreFlip", false},
      {"SelfHeal", false},
      {"IgnoreFire", false},
      {"Pushable", true},
      {"Minor", false},
      {"VoidShockImmune", false},
      {"Mission", false},
      {"Leader", host::LEADER_NONE},
      {"Tier", host::TIER_NORMAL},
      {"Upgrades", Value(core::new_table())},
      {"Armor", false},
      {"Energy", 0},
      {"SoundLocation", ""},
      {"ScoreDanger", -10},
      {"DefaultTeam", host::TEAM_NONE},
      {"DefaultFaction", host::FACTION_DEFAULT},
      {"ReactorCosts", Value(core::make<Table>(std::initializer_list<Value>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2}))},
      {"ExtraSpaces", Value(core::new_table())},
      {"Portrait", ""},
      {"ImpactMaterial", host::IMPACT_NULL},
      {"SpaceColor", true},
      {"PositionScore", 0},
      {"Corporate", false},
      {"IsPortrait", true},
      {"AiPortrait", false},
      {"AvoidingMines", false},
      {"Burrows", false},
      {"Explodes", false},
      {"SpawnLimit", true},
      {"Tooltip", ""},
      {"IsDeathEffect", false},
      {"PilotDesc", ""},
  });
  // Table defaults such as SkillList are shared by the types that set none of their own, so
  // filling one in place would show in all of those.
  w.set_global(kPawn, Value(pawn));
  CreateClass(w, *pawn);

  // Hooks come after the class is made: GetUpgrades replaces the getter of
  // `Upgrades`.
  pawn->set("GetDeathEffect", Value(core::fn([](World&, Table&, Value) { return host::SkillEffect::make(); },
                                             "Pawn.GetDeathEffect")));
  pawn->set("GetReactorCost", Value(core::fn(
                                  [](World&, Table& self, double n) {
                                    // Only whole slot numbers name an entry.
                                    if (n != std::floor(n) || n < 1 || n > 1e9) return kReactorCostPast;
                                    // The 1e9 bound keeps the cast within int. NaN never equals
                                    // its own floor, so it has already left with the past-the-end
                                    // cost, as has 2.5.
                                    return pawn_reactor_cost(self, static_cast<int>(n));
                                  },
                                  "Pawn.GetReactorCost")));
  pawn->set("GetUpgrades", Value(core::fn(
                               [](World& w, Table& self, Value tier) {
                                 // A missing tier matters only when the upgrades are split by
                                 // tier. For a plain or empty list pawn_upgrades ignores the
                                 // number, so the call goes through without a log line.
                                 if (!tier.is_number()) {
                                   const Table* list = self.get(kUpgrades.str()).table();
                                   if (list && list->rawget(Value(1)).is_table()) {
                                     w.log("Pawn:GetUpgrades: a tier number expected, got " + tier.to_string());
                                     return core::new_table();
                                   }
                                 }
                                 return pawn_upgrades(self, tier.integer());
                               },
                               "Pawn.GetUpgrades")));

  TableRef list = core::new_table();
  w.set_global(kPawnList, Value(list));
  w.set_global(kPawnCount, Value(0));
  // Scripts get nothing back from this call, unlike C++ callers, and reach the record through the
  // global of that name.
  w.def("AddPawn", [](World& w, std::string name) {
    if (name.empty())
      w.log("AddPawn: a pawn type name expected");
    else
      AddPawn(w, name);
  });
  w.def("AddPawnName", [](World& w, std::string name) {
    if (name.empty())
      w.log("AddPawnName: a pawn type name expected");
    else
      AddPawnName(w, name);
  });

  // Takes the arguments raw, so a wrong or missing one ends in a log line and a score of 0. An
  // absent tile is read as nil, which fails the point test.
  w.set_global("ScorePositioning", Value(core::raw_fn(
                                       [](World& w, core::Args a) -> Value {
                                         const Value& tile = a.size() > 0 ? a[0] : Value();
                                         host::Unit* unit = a.size() > 1 ? a[1].as<host::Unit>() : nullptr;
                                         if (!tile.is_point() || !unit) {
                                           w.log("ScorePositioning: a tile and a unit expected, got " +
                                                 tile.to_string() + " and " +
                                                 (a.size() > 1 ? a[1].to_string() : std::string("nothing")));
                                           return Value(0);
                                         }
                                         return Value(ScorePositioning(w, tile.point(), *unit));
                                       },
                                       "ScorePositioning")));
}

}  // namespace rules
