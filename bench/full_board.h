// Eight Vek of the first islands' families around three mechs, with
// buildings, mountains and water between them: the board that the enemy
// turn and player phase benchmarks play on.
#pragma once

#include <memory>

#include "core/world.h"
#include "host/standin/startup.h"
#include "host/standin/world.h"

namespace bench {

struct FullBoard {
  host::standin::Started started = host::standin::start_rules(3);
  core::World& w = *started.world;
  std::unique_ptr<host::standin::Battle> battle;

  void lay_out() {
    if (battle) battle->end();
    battle = std::make_unique<host::standin::Battle>(w);
    battle->layout({"..B..B..",
                    ".M....W.",
                    "...B....",
                    "B.....B.",
                    "..W.M...",
                    ".B....B.",
                    "...B....",
                    "B.....M."});
    battle->add_mech("PunchMech", {2, 4});
    battle->add_mech("TankMech", {5, 3});
    battle->add_mech("ArtiMech", {3, 6});
    const char* vek[] = {"Scorpion1", "Firefly1", "Hornet1", "Leaper1", "Beetle1", "Scarab1", "Spider1", "Scorpion2"};
    const host::Point tiles[] = {{0, 1}, {7, 0}, {6, 6}, {1, 6}, {4, 0}, {7, 4}, {0, 5}, {4, 7}};
    for (int i = 0; i < 8; ++i) battle->add(vek[i], tiles[i]);
    battle->begin();
  }
};

}  // namespace bench
