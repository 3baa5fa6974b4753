/*
 * Offers unit creation to scripts through a static method table, built on the first call and
 * shared by every factory object afterwards.
 */
#include "host/pawn_factory.h"

#include "host/object_binding.h"

namespace host {

const MethodTable& PawnFactory::script_methods() {
  static const MethodTable table = [] {
    MethodTable t;
    Bind<PawnFactory>(t).method<&PawnFactory::CreatePawn>("CreatePawn");
    return t;
  }();
  return table;
}

core::Value PawnFactory::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  return script_methods().call(w, *this, name, args, found);
}

}  // namespace host
