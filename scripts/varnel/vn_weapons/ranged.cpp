// The edition's Ranged weapons.
#include "scripts/varnel/vn_weapons/edition.h"

namespace rules::vn_weapons {

void load_ranged(World&) {}

}  // namespace rules::vn_weapons
