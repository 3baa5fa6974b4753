// `scripts/varnel/vn_weapons`: the edition's player weapons, passives and the
// units its weapons deploy. Each weapon class is a file of its own in
// scripts/varnel/vn_weapons/, all on the conventions of edition.h; loading
// only defines records.
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace vn_weapons {
void load_passives(World& w);
void load_prime(World& w);
void load_brute(World& w);
void load_ranged(World& w);
void load_science(World& w);
void load_support(World& w);
}  // namespace vn_weapons

void load_varnel_vn_weapons(World& w) {
  vn_weapons::load_passives(w);
  vn_weapons::load_prime(w);
  vn_weapons::load_brute(w);
  vn_weapons::load_ranged(w);
  vn_weapons::load_science(w);
  vn_weapons::load_support(w);
}

}  // namespace rules
