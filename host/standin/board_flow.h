// The stand-in board's state of a battle's flow: Vek waiting to emerge and
// the spawn blocks, the marks of the current update, custom floor images,
// which structures took damage, shields on buildings, the queued attacks of
// units and what the effect player is doing. The rules that use it are told
// in host/standin/effect_player.h and board.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/value.h"
#include "host/point.h"
#include "host/skill_effect.h"

namespace host::standin {

class Unit;

// A Vek that emerges at the next emergence.
struct PendingSpawn {
  core::Ref<Unit> unit;
  Point tile;
  bool pool = false;  // spawned on water: it climbs out of the pool
};

// What a hook marked on a tile in the current update.
struct TileMark {
  std::string tooltip;  // MarkSpaceDesc
  int flag = 0;         // EFFECT_DEADLY or 0
  std::string image;    // MarkSpaceImage
  std::string color;    // the colour's text form
  int simple_color = -1;  // MarkSpaceSimpleColor (COLOR_...), -1 for none
};

// The weather over an area (SetWeather); level 0 is none.
struct Weather {
  int level = 0;
  int kind = 0;  // RAIN_...
  Point corner = kNoTile;
  Point size = {0, 0};
  int turns = 0;  // -1: the rest of the battle
};

// A web: the held unit stays while neither it nor its holder moves or dies.
struct Web {
  int by = -1;  // the holder's id; -1 for a web without one
  Point held_at = kNoTile;
  Point by_at = kNoTile;
};

// A unit's telegraphed attack: the queued list, where the unit stood when
// it was queued (the attack moves with the unit) and the weapon that made it
// (empty when not known).
struct QueuedAttack {
  EventList events;
  Point from = kNoTile;
  std::string weapon;
  bool turned = false;  // turned around (mirrored about `from`) an odd number of times
};

struct BattleFlow {
  std::vector<int> spawn_block;  // per tile: 0, BLOCKED_TEMP or BLOCKED_PERM
  std::vector<PendingSpawn> pending;
  std::map<std::pair<int, int>, TileMark> marks;  // by (x, y)
  std::vector<std::string> custom_tile;           // per tile; empty = its own
  std::vector<uint8_t> damaged;                   // per tile: the structure took damage
  std::vector<uint8_t> shielded;                  // per tile: the building is shielded
  std::vector<std::string> pop_events;            // in the order started
  std::map<int, QueuedAttack> queued;             // by owner id
  std::vector<Point> queue_marks;                 // tiles the waiting attacks mark "targeted"
  std::vector<std::pair<Point, Point>> teleports;  // linked pad pairs
  std::map<int, Web> webs;                         // by held unit id
  Weather weather;
  int slide_dir = -1;                             // Slide: the board slid that way
  bool mech_travel = false;                       // StartMechTravel: the mechs left
  std::vector<std::string> trace;                 // what was played, for logs; readers take it
  int playing = 0;                                // effects being played now (nested by scripts)
  int mech_damage = 0;

  // Sizes the per-tile lists for a board of that many tiles (keeps content).
  void fit(size_t tiles) {
    if (spawn_block.size() == tiles) return;
    spawn_block.resize(tiles, 0);
    custom_tile.resize(tiles);
    damaged.resize(tiles, 0);
    shielded.resize(tiles, 0);
  }
};

}  // namespace host::standin
