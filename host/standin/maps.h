// A handful of map records for tests, registered as the map files would.
#pragma once

#include "core/world.h"

namespace host::standin {

// Defines the records "any1" ... "any5", "brenk" and "colvane" and calls
// AddMap for each (loading the map registry first when it is not there).
void install_test_maps(core::World& w);

}  // namespace host::standin
