// The edition's Brute weapons.
#include "scripts/varnel/vn_weapons/edition.h"

namespace rules::vn_weapons {

void load_brute(World&) {}

}  // namespace rules::vn_weapons
