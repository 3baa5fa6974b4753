// The stand-in host's `PAWN_FACTORY`: units from pawn type records.
#pragma once

#include <string>

#include "core/world.h"
#include "host/pawn_factory.h"
#include "host/standin/unit.h"

namespace host::standin {

class PawnFactory : public host::PawnFactory {
 public:
  // Ids 0..2 belong to the squad's mechs; every other unit counts on from here.
  static constexpr int kFirstUnitId = 3;

  core::Ref<host::Unit> CreatePawn(core::World& w, const std::string& type) override;
  // The same, typed, with the next free id.
  core::Ref<Unit> create(core::World& w, const std::string& type);
  // The same with a given id (a squad mech's slot).
  core::Ref<Unit> create(core::World& w, const std::string& type, int id);

  int next_id() const { return next_id_; }

  friend class Foresight;  // a look-ahead gives back the ids it used

 private:
  int next_id_ = kFirstUnitId;
};

// Fills a unit from its pawn type's record. Each field is read through the
// record's getter `Get<Field>` when it has one (a type may compute a field),
// else from the field itself along the base chain; a field that is absent
// or of the wrong kind keeps the unit's default.
void read_pawn_record(core::World& w, core::Table& record, Unit& unit);

}  // namespace host::standin
