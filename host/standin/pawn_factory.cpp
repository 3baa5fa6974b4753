/*
 * Builds units from pawn type records, the global tables named after each type. The factory finds
 * the record, makes a unit with an id and lets read_pawn_record overwrite the unit's defaults with
 * what the record provides. Only the overload without an id touches the counter that numbers new
 * units.
 */
#include "host/standin/pawn_factory.h"

namespace host::standin {

namespace {

const core::Key kHealth("Health"), kGetHealth("GetHealth");
const core::Key kMoveSpeed("MoveSpeed"), kGetMoveSpeed("GetMoveSpeed");
const core::Key kFlying("Flying"), kGetFlying("GetFlying");
const core::Key kJumper("Jumper"), kGetJumper("GetJumper");
const core::Key kTeleporter("Teleporter"), kGetTeleporter("GetTeleporter");
const core::Key kPushable("Pushable"), kGetPushable("GetPushable");
const core::Key kMassive("Massive"), kGetMassive("GetMassive");
const core::Key kMinor("Minor"), kGetMinor("GetMinor");
const core::Key kCorpse("Corpse"), kGetCorpse("GetCorpse");
const core::Key kDefaultTeam("DefaultTeam"), kGetDefaultTeam("GetDefaultTeam");
const core::Key kExtraSpaces("ExtraSpaces"), kGetExtraSpaces("GetExtraSpaces");
const core::Key kRanged("Ranged"), kGetRanged("GetRanged");
const core::Key kTempUnit("TempUnit"), kGetTempUnit("GetTempUnit");
const core::Key kNonGrid("NonGrid"), kGetNonGrid("GetNonGrid");
const core::Key kAvoidingMines("AvoidingMines"), kGetAvoidingMines("GetAvoidingMines");
const core::Key kScoreDanger("ScoreDanger"), kGetScoreDanger("GetScoreDanger");
const core::Key kNeutral("Neutral"), kGetNeutral("GetNeutral");
const core::Key kBurrows("Burrows"), kGetBurrows("GetBurrows");
const core::Key kName("Name"), kGetName("GetName");

// The getter is handed the record being read, so one shared by several types can answer for this
// one. Its answer is final: when it returns nil, the plain field is not tried.
core::Value read_field(core::World& w, core::Table& record, const core::Key& field, const core::Key& getter) {
  core::Value g = record.get(getter.str());
  if (g.is_function()) return w.call(g, {core::Value(&record)});
  return record.get(field.str());
}

// Leaves `out` alone unless the value is a number, which is how a unit's default survives.
void read_int(core::World& w, core::Table& r, const core::Key& f, const core::Key& g, int& out) {
  core::Value v = read_field(w, r, f, g);
  if (v.is_number()) out = v.integer();
}

// Only nil keeps the default; a value of another kind is taken by its truthiness.
void read_bool(core::World& w, core::Table& r, const core::Key& f, const core::Key& g, bool& out) {
  core::Value v = read_field(w, r, f, g);
  if (!v.is_nil()) out = v.truthy();
}

}  // namespace

void read_pawn_record(core::World& w, core::Table& record, Unit& unit) {
  read_int(w, record, kHealth, kGetHealth, unit.max_health);
  // Must follow the read of max_health, so that a new unit starts at the full health of its type.
  unit.health = unit.max_health;
  read_int(w, record, kMoveSpeed, kGetMoveSpeed, unit.move_speed);
  read_int(w, record, kDefaultTeam, kGetDefaultTeam, unit.team);
  read_bool(w, record, kFlying, kGetFlying, unit.flying);
  read_bool(w, record, kJumper, kGetJumper, unit.jumper);
  read_bool(w, record, kTeleporter, kGetTeleporter, unit.teleporter);
  read_bool(w, record, kPushable, kGetPushable, unit.pushable);
  read_bool(w, record, kMassive, kGetMassive, unit.massive);
  read_bool(w, record, kMinor, kGetMinor, unit.minor);
  read_bool(w, record, kCorpse, kGetCorpse, unit.corpse);
  // `Ranged` is written 0 or 1.
  core::Value ranged = read_field(w, record, kRanged, kGetRanged);
  // A number is compared with 0 here instead of being left to truthy(), so a written 0 means not
  // ranged.
  if (!ranged.is_nil()) unit.ranged = ranged.is_number() ? ranged.number() != 0 : ranged.truthy();
  read_bool(w, record, kTempUnit, kGetTempUnit, unit.temp_unit);
  read_bool(w, record, kNonGrid, kGetNonGrid, unit.non_grid);
  read_bool(w, record, kAvoidingMines, kGetAvoidingMines, unit.avoiding_mines);
  core::Value danger = read_field(w, record, kScoreDanger, kGetScoreDanger);
  if (danger.is_number()) unit.danger_score = danger.number();
  read_bool(w, record, kNeutral, kGetNeutral, unit.neutral);
  read_bool(w, record, kBurrows, kGetBurrows, unit.burrower);
  core::Value name = read_field(w, record, kName, kGetName);
  if (name.is_text()) unit.mech_name = std::string(name.text());
  // Cleared first, so reading a record into the same unit again does not pile up spaces, and a
  // type without the field ends with none. List entries that are not points are skipped.
  unit.extra_spaces.clear();
  if (core::Table* extra = read_field(w, record, kExtraSpaces, kGetExtraSpaces).table()) {
    for (const core::Value& p : extra->list())
      if (p.is_point()) unit.extra_spaces.push_back(p.point());
  }
}

core::Ref<host::Unit> PawnFactory::CreatePawn(core::World& w, const std::string& type) { return create(w, type); }

// The counter moves only when a unit was made, so an unknown type uses up no id: after a failure
// at 3, the next unit made is still 3.
core::Ref<Unit> PawnFactory::create(core::World& w, const std::string& type) {
  core::Ref<Unit> u = create(w, type, next_id_);
  if (u) ++next_id_;
  return u;
}

// Uses the given id as it is, without checking whether another unit has it. An empty or unknown
// type is logged and gives null, so callers must test the result.
core::Ref<Unit> PawnFactory::create(core::World& w, const std::string& type, int id) {
  core::Table* record = type.empty() ? nullptr : w.global(type).table();
  if (!record) {
    w.log("CreatePawn: unknown pawn type \"" + type + "\"");
    return nullptr;
  }
  core::Ref<Unit> u = core::make<Unit>(id, type);
  // The unit keeps its record, since some traits, such as armor in play/outcome.cpp, are read from
  // it later and have no field of their own.
  u->record = record;
  read_pawn_record(w, *record, *u);
  return u;
}

}  // namespace host::standin
