#include "host/standin/startup.h"

#include "host/standin/runner/map_data.h"
#include "host/standin/world.h"
#include "maps/maphelper.h"

namespace host::standin {

Started start_rules(uint64_t seed, bool echo, const Settings* settings) {
  Started s;
  s.world = make_world(seed);
  core::World& w = *s.world;
  if (settings)
    if (Services* host = services(w)) host->settings = *settings;
  w.set_echo(echo);
  rules::install_entry_points(w);
  s.report = rules::load_modules(w);
  // The map registry and the map files load outside the module list.
  rules::load_maps_maphelper(w);
  install_maps(w);
  return s;
}

}  // namespace host::standin
