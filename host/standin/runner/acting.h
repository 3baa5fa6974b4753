// While a policy weighs a unit's options, the hooks see that unit as `Pawn`
// and may find it on tiles it only tries; this puts both back afterwards.
#pragma once

#include "core/world.h"
#include "host/standin/unit.h"

namespace host::standin {

class Acting {
 public:
  Acting(core::World& w, Unit& u) : w_(w), u_(u), old_pawn_(w.global(key())), space_(u.space) {
    w_.set_global(key(), core::Value(&u));
  }
  ~Acting() { w_.set_global(key(), old_pawn_); }
  Acting(const Acting&) = delete;
  Acting& operator=(const Acting&) = delete;
  void restore_space() { u_.SetSpace(space_); }

 private:
  static const core::Key& key() {
    static const core::Key k("Pawn");
    return k;
  }
  core::World& w_;
  Unit& u_;
  core::Value old_pawn_;
  Point space_;
};

}  // namespace host::standin
