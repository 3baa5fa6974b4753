// What happens to a unit on a tile: the one place that decides it, so that
// kill prediction (Board:IsDeadly) and the effect player never disagree.
// - A hit of `amount` (above 0, or DAMAGE_DEATH): a shield absorbs it and
//   breaks; else ice absorbs it and melts; else DAMAGE_DEATH takes all
//   health, acid doubles other damage, armor (the pawn type's `Armor`)
//   lowers it by 1 (acid wins over armor). At 0 health the unit dies.
// - The tile: a hole kills a unit that does not fly; water, acid water and
//   lava kill one that neither flies nor is massive. A massive unit in lava
//   catches fire, in acid water gets acid.
// - An entry (Board:IsDeadly): its hit, then its push (into a unit or a
//   structure: 1 more damage, judged after the hit; onto a free tile: that
//   tile's terrain and item, or, on a teleporter pad, the other pad's
//   terrain), then its terrain change under the unit, in the order the
//   effect player applies them. The acting unit changes nothing here.
#pragma once

#include "host/space_damage.h"
#include "host/standin/board.h"
#include "host/standin/unit.h"

namespace host::standin {

struct HitOutcome {
  bool shield_breaks = false;
  bool ice_breaks = false;
  int lost = 0;  // health lost
  bool dies = false;
};

// The parts of a unit's state a hit reads, so a prediction can carry them
// from one hit of an entry to the next.
struct HitState {
  bool shield = false;
  bool frozen = false;
  bool acid = false;
  int health = 0;
  explicit HitState(const Unit& u) : shield(u.shield), frozen(u.frozen), acid(u.acid), health(u.health) {}
};

// A hit of `amount` on the unit (its armor from the pawn type, the rest from
// `state`, which the hit then changes).
HitOutcome judge_hit(const Unit& u, int amount, HitState& state);
// A hit on the unit as it stands.
HitOutcome judge_hit(const Unit& u, int amount);

// The terrain kind kills the unit standing on it.
bool terrain_kills(const Unit& u, int terrain);

// Whether the entry kills the living unit on its tile, judged on the board
// as it stands.
bool entry_kills(core::World& w, const Board& b, const SpaceDamageFields& d);
// The item on a tile hurts the unit that comes onto it: its record's entry.
const SpaceDamageFields* item_entry(core::World& w, const std::string& item);

}  // namespace host::standin
