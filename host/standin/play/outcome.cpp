/*
 * Works out what a hit, a terrain or a whole damage entry would do to a unit, without changing the
 * unit or the board. Hits are judged against a HitState copied from the unit, and entry_kills
 * passes one such state through all the steps of an entry.
 */
#include "host/standin/play/outcome.h"

#include <algorithm>

namespace host::standin {

namespace {

const core::Key kArmor("Armor");
const core::Key kDamage("Damage");

// A tile's terrain (lava and acid water are water, board.h) or one an entry lays.
bool is_liquid(int terrain) { return terrain == TERRAIN_WATER || terrain == TERRAIN_ACID || terrain == TERRAIN_LAVA; }

bool armored(const Unit& u) { return u.record && u.record->get(kArmor.str()).truthy(); }

}  // namespace

// Changes `s` but never the unit. With 3 health, a hit of 2 on an acid unit counts as 4, takes the
// 3 that are left and kills.
HitOutcome judge_hit(const Unit& u, int amount, HitState& s) {
  HitOutcome out;
  if (amount <= 0) return out;
  if (s.shield) {
    out.shield_breaks = true;
    s.shield = false;
    return out;
  }
  if (s.frozen) {
    out.ice_breaks = true;
    s.frozen = false;
    return out;
  }
  int n = amount;
  if (damage_kills(amount))
    n = s.health;
  else if (s.acid)
    n *= 2;
  else if (armored(u))
    n = std::max(0, n - 1);
  out.lost = std::min(n, s.health);
  // The test for n > 0 keeps a hit that armor lowers from 1 to 0 from counting as a kill.
  out.dies = n > 0 && s.health - n <= 0;
  s.health -= out.lost;
  return out;
}

HitOutcome judge_hit(const Unit& u, int amount) {
  HitState s(u);
  return judge_hit(u, amount, s);
}

bool terrain_kills(const Unit& u, int terrain) {
  if (u.flying) return false;
  if (terrain == TERRAIN_HOLE) return true;
  return is_liquid(terrain) && !u.massive;
}

const SpaceDamageFields* item_entry(core::World& w, const std::string& item) {
  if (item.empty()) return nullptr;
  const core::Table* record = w.global(item).table();
  return record ? entry_fields(record->get(kDamage.str())) : nullptr;
}

bool entry_kills(core::World& w, const Board& b, const SpaceDamageFields& d) {
  const Tile* t = b.tile(d.loc);
  if (!t) return false;
  Unit* u = b.unit_at(d.loc);
  if (!u || u->dead) return false;
  HitState s(*u);
  // Both hits share one state: a unit with 2 health that takes 1 and is then pushed into a
  // mountain takes 1 more and dies, while a shield spent on the first hit no longer stops the
  // second.
  auto hit = [&](int amount) { return judge_hit(*u, amount, s).dies; };
  if (!damage_heals(d.iDamage) && d.iDamage != DAMAGE_ZERO && hit(d.iDamage)) return true;
  // Statuses the entry sets come before its push.
  auto status = [](int change, bool& flag) {
    if (change > 0) flag = true;
    if (change == EFFECT_REMOVE) flag = false;
  };
  status(d.iShield, s.shield);
  status(d.iFrozen, s.frozen);
  status(d.iAcid, s.acid);
  Point at = d.loc;
  if (d.iPush >= DIR_UP && d.iPush <= DIR_LEFT && u->pushable) {
    Point to = at + direction_vector(d.iPush);
    const Tile* dest = b.tile(to);
    if (dest && b.wall_between(at, to, u->GetPathProf())) {
      // A wall stops the push as the board's edge does.
    } else if (dest) {
      Unit* other = b.unit_at(to);
      bool structure = dest->terrain == TERRAIN_BUILDING || dest->terrain == TERRAIN_MOUNTAIN;
      if ((other && other != u) || structure) return hit(1);
      at = to;
      int terrain = dest->terrain;
      Point pad = b.GetTeleportPair(to);
      if (pad != kNoTile && !b.unit_at(pad)) terrain = b.GetTerrain(pad);
      if (terrain_kills(*u, terrain)) return true;
      if (!u->flying)
        if (const SpaceDamageFields* item = item_entry(w, dest->item))
          if (!damage_heals(item->iDamage) && item->iDamage != DAMAGE_ZERO && hit(item->iDamage)) return true;
    }
  }
  // Counts only for a unit still on its tile; one that was pushed away has left the changed
  // ground.
  if (at == d.loc && d.iTerrain != kTerrainKeep && terrain_kills(*u, d.iTerrain)) return true;
  return false;
}

}  // namespace host::standin
