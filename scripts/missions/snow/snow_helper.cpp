/*
 * Gives the snow missions their common steps: placing pawns, reading the state of units by id, and
 * turning a count of survivors into a result. Missions hold ids, and each helper looks the unit up
 * again on the current board, so a unit that has gone simply stops counting. Placement runs from
 * the spawner's type name through the pawn factory to the board, and gives back an id or kNoUnit.
 * The result helpers all start from the mission's own Objectives field.
 */
#include "scripts/missions/snow/snow_helper.h"

#include "host/pawn_factory.h"
#include "host/services.h"
#include "host/ui_values.h"
#include "scripts/modules.h"

namespace rules {

namespace missions {

namespace {

const Key kPawnFactory("PAWN_FACTORY");

}  // namespace

std::vector<int> id_list(const Table& self, const Key& key) {
  std::vector<int> out;
  // An entry that is not a number becomes kNoUnit instead of being dropped, so the result keeps
  // the length and order of the stored list.
  for (const Value& v : entries(self, key)) out.push_back(v.is_number() ? v.integer() : host::kNoUnit);
  return out;
}

int alive_count(World& w, const std::vector<int>& ids) {
  host::Board* b = w.board();
  int n = 0;
  for (int id : ids)
    if (b && id != host::kNoUnit && b->IsPawnAlive(id)) ++n;
  return n;
}

host::Unit* unit_of(World& w, int id) {
  host::Board* b = w.board();
  return b && id != host::kNoUnit ? b->GetPawn(id) : nullptr;
}

int frozen_count(World& w, const std::vector<int>& ids) {
  host::Board* b = w.board();
  int n = 0;
  for (int id : ids) {
    if (!b || id == host::kNoUnit || !b->IsPawnAlive(id)) continue;
    if (host::Unit* u = b->GetPawn(id); u && u->IsFrozen()) ++n;
  }
  return n;
}

void set_powered(World& w, int id, bool on) {
  if (host::Unit* u = unit_of(w, id)) u->SetPowered(on);
}

bool power_on(World& w, int id, const std::string& sound) {
  host::Board* b = w.board();
  // A dead unit gives false with no sound; the sound is played only after the unit has been
  // switched on.
  if (!b || !b->IsPawnAlive(id)) return false;
  set_powered(w, id, true);
  if (host::Game* g = w.game()) g->TriggerSound(sound);
  return true;
}

int place_pawn(World& w, const std::string& type, std::optional<Point> tile, bool frozen) {
  host::Board* b = board(w, "place " + type);
  auto* factory = w.global(kPawnFactory).as<host::PawnFactory>();
  if (!b || !factory) {
    if (!factory) say(w, "place " + type + ": no PAWN_FACTORY");
    return host::kNoUnit;
  }
  core::Ref<host::Unit> unit = factory->CreatePawn(w, type);
  if (!unit) return host::kNoUnit;
  // Frozen before it is added to the board, so the unit is never on the board unfrozen.
  if (frozen) unit->SetFrozen(true);
  Point at = tile ? b->AddPawn(w, *unit, *tile) : b->AddPawn(w, *unit);
  // The unit already exists at this point but has no place, so its id is withheld and callers see
  // the same kNoUnit as for any other failure.
  if (at == host::kNoTile) {
    say(w, "no tile for " + type + "; it is not placed");
    return host::kNoUnit;
  }
  return unit->GetId();
}

int place_robot(World& w, Table& self, std::optional<Point> tile, bool frozen) {
  Value type = call(w, self, kNextRobot, {Value(true)});
  if (!type.is_text()) {
    say(w, "the spawner gave no robot");
    return host::kNoUnit;
  }
  return place_pawn(w, std::string(type.text()), tile, frozen);
}

TableRef free_tiles(World& w, int x0, int x1, int y0, int y1) {
  TableRef out = core::new_table();
  host::Board* b = w.board();
  if (!b) return out;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (!b->IsBlocked({x, y}, host::PATH_GROUND)) out->push(Value(Point(x, y)));
  return out;
}

host::Objective* mission_objective(World& w, const Table& self) {
  Value v = self.get(kObjectives.str());
  // Lists count from 1, so this is the first objective; a field that holds a single objective is
  // used as it is.
  if (const Table* list = v.table()) v = list->get(1);
  auto* o = v.as<host::Objective>();
  if (!o) say(w, "the mission has no objective of its own");
  return o;
}

Value objective_done(World& w, const Table& self) {
  host::Objective* o = mission_objective(w, self);
  // With no objective, the result is an empty table, so the caller still gets a table and not nil.
  return o ? Value(o) : Value(core::new_table());
}

Value objective_failed(World& w, const Table& self) {
  host::Objective* o = mission_objective(w, self);
  return o ? Value(o->Failed()) : Value(core::new_table());
}

Value result_of_two(World& w, const Table& self, int kept, const std::string& half_id) {
  // The middle case builds a new objective worth 1 of 2 from half_id. Anything below 1, negative
  // counts included, ends as failed.
  if (kept >= 2) return objective_done(w, self);
  if (kept == 1) return objective(half_id, 1, 2);
  return objective_failed(w, self);
}

std::string objective_id(World& w, const Table& self) {
  host::Objective* o = mission_objective(w, self);
  return o ? o->text : std::string();
}

std::string sized(World& w, const std::string& id) { return w.host().is_large_font() ? id + "_Large" : id; }

Value storm_color() { return Value(core::make<host::GL_Color>(255, 180, 0, 0.75)); }

void voice(World& w, const std::string& event) { call_hook(w, "PrepareVoiceEvent", {Value(event)}); }

int replace_building(World& w, Table& self, const std::string& type) {
  Value choices = call(w, self, Key("GetReplaceableBuildings"));
  const Table* list = choices.table();
  // Without a list, or with an empty one, the tile stays an empty Value, and the is_point test
  // below sends it to the fallback.
  Value tile = list && list->length() > 0 ? random_element(w, *list) : Value();
  host::Board* b = w.board();
  if (!tile.is_point() || !b) {
    say(w, "no building to replace with " + type + "; the host places it");
    return place_pawn(w, type);
  }
  // The building has to go before the pawn is placed on its tile.
  b->ClearSpace(tile.point());
  return place_pawn(w, type, tile.point());
}

}  // namespace missions

// Its pieces are the C++ helpers above, which the island missions link;
// the module adds no record of its own.
void load_missions_snow_snow_helper(World&) {}

}  // namespace rules
