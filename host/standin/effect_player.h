// The stand-in host's effect player: plays what hooks hand over (effects,
// single entries) on the stand-in board, and the emergence of Vek. A plain
// model, good enough to play a mission headless. Its rules:
//
// Order and ownership
// - Events play in the order added, instant list first. Delays only add to
//   the effect's play time; nothing else waits.
// - The queued list of an effect whose owner is a unit (`iOwner` >= 0, or
//   the owner given to `play`) is that unit's telegraphed attack: it is kept
//   (replacing an older one) and plays at the unit's next attack
//   (`play_queued`). It moves with the unit: its tiles are shifted by how far
//   the unit moved since. A dead or vanished owner's attack is dropped, and
//   so is a frozen one's: freezing a unit calls its attack off for good. So
//   is the attack of a unit that stands in smoke when it would fire (smoke
//   stops attacks, `smoke_stops`). The tiles it aims at carry the board's
//   "targeted" mark while it waits.
//   An effect without a unit owner plays its queued list right after its
//   instant list.
// - While an effect plays, or effects wait on the board, `IsBusy` is true.
//
// One entry (a damage event, a shot, a melee strike, a dropped object, or
// `DamageSpace`) at its tile. An entry off the board changes nothing, its
// script included; an entry with no tile (loc Point(-1,-1), the default)
// runs only its script. No content places an entry at (-1,-1) as an
// off-board tile (straight runs past an edge never reach it), so the two
// share that value. In order:
// 1. Damage. DAMAGE_ZERO and 0 deal none. A heal (below 0) restores health
//    up to the maximum and cures infection; the health regained is traced. Otherwise a unit on the tile
//    takes it: a shield absorbs the hit and breaks, ice absorbs it and
//    melts; DAMAGE_DEATH takes all health; acid doubles other damage, armor
//    (the pawn type's `Armor`) lowers it by 1. At 0 health the unit dies (a
//    dead unit without a corpse frees its tile). Without a unit, a standing
//    building loses that much health (a shield or ice absorbs it as for
//    units) and the grid power falls by the health lost; a mountain loses 1
//    (all for DAMAGE_DEATH) and becomes road at 0; each is traced. A damaged structure stays
//    damaged (`IsDamaged`). An entry that turns its tile into a building or
//    a mountain hits only the unit there: the structure it replaces takes
//    nothing, so a pylon dropped twice is raised once and never destroyed.
//    A forest tile that the entry damages (above 0, whether a unit stands
//    there or not) catches fire, and so does the living unit on it.
//    A sand tile that the entry damages (above 0, whether a unit stands
//    there or not) turns into smoke: it gets smoke and becomes road.
//    A cracked tile that the entry damages (above 0) breaks: it becomes a
//    hole (cracked ice becomes water) and the unit on it meets the new tile.
// 2. Statuses, on the unit when there is one, else on the tile: fire (also
//    on the tile; never on water), smoke (tile only), acid, shield (a tile's
//    shield is its building's), frozen (a structure's ice; water freezes to
//    ice), crack (tile only, where IsCrackable). EFFECT_CREATE or 1 sets,
//    EFFECT_REMOVE clears. A shield gained or taken away is traced, and so
//    are a unit frozen and smoke placed or cleared. Hits are judged by host/standin/play/outcome.h.
// 3. Push: a living pushable unit moves one tile (traced, so a log shows
//    what belts and shoves carried). Into a unit, a building or
//    a mountain it bumps instead: it and what it hit each take 1 damage.
//    Toward the board's edge or a wall nothing happens. A two-tile unit
//    bumps when any tile it would cover is taken. DIR_FLIP mirrors the
//    unit's queued attack through the tile it was queued from.
// 4. Terrain change; a tile that becomes water is traced as flooded.
// 5. Tile item.
// 6. A unit of `sPawn` is made and placed, when the tile is free for it. On
//    the tile of the unit whose effect plays (its owner, or the attacker of
//    a queued attack) that unit gives way first: it leaves the board without
//    a death, as an egg hatching.
// 7. Evacuation: the living unit on the tile flies away; the board forgets
//    it.
// 8. The entry's effect script runs.
// A unit that comes onto a tile (push, move, terrain change under it) meets
// every tile it covers: a hole kills a unit that does not fly; water, acid
// water and lava kill a unit that neither flies nor is massive (a massive
// one in lava catches fire, in acid water gets acid, in other water its
// fire goes out); acid on firm ground (not on ice) coats a unit that does
// not fly and dries up; a burning tile sets it on fire; an item goes off (the item record's `Damage` entry
// applies at the tile) and is gone; an item that heals counts one
// EVENT_REPAIR_PICKUP. A teleporter pad (Board:AddTeleport) reached by a
// push or a movement other than a teleport sends the unit to the other pad;
// a unit standing there comes to this pad instead (an exchange); arrivals
// set no pad off again.
// Movements, by the end tile (every tile a two-tile unit would cover):
// - move, burrow: the last tile, when it is free for the unit's profile;
// - leap, teleport: the last tile, when no other unit and no building or
//   mountain stands there; water and holes are entered and met;
// - charge (pulls are charges too): runs along the path to the tile before
//   the first one holding another unit or a structure, and meets it.
// A unit held by a web does not move by its own move, leap, charge or
// burrow. A teleport from A to B followed at once by one from B to A, with
// a unit on each tile, plays as one exchange of the two units.
// Webs: a grapple in mode "hold" holds the unit on its tile (IsGrappled)
// while it and its holder stay where they were and live; a push, a
// teleport, the holder's death or move lets go. Other grapple modes draw.
// Deaths, whatever causes them (a hit, a tile, Kill, SetHealth 0): the unit
// is dead (a corpse stays on its tiles, else they are free); then the
// death effect of a type with `IsDeathEffect` (`GetDeathEffect` of the tile
// where it died, with `Pawn` the dead unit) plays at once; then a type that
// `Explodes` deals 1 damage to each of the four neighbouring tiles (up,
// right, down, left), which may kill and explode further units. Scripts run
// through the stand-in's effect-script reader. Voices, pop events and what
// changed are written to the board's play trace (`BattleFlow::trace`).
// Bounces, animations, emitters, sounds and planes change nothing.
//
// Fire: a unit catches fire on a burning tile (as it comes onto it, emerges
// or is placed there, or when its tile catches fire), from an entry's fire,
// from a damaged forest and from lava. At the start of its side's turn
// (`burn`) a burning living unit takes 1 damage, which neither armor nor
// acid changes (a shield or ice takes it as any hit), unless its type
// ignores fire (`IgnoreFire`); units of no team burn with the enemy side.
// Each catching, going out and burning is traced.
//
// Counters: an enemy unit that dies while an effect plays counts one
// EVENT_ENEMY_KILLED, and one EVENT_ACID_DESTROYED too when it was coated
// in acid; health a mech loses counts toward GetMechDamage; a destroyed
// mountain counts EVENT_MOUNTAIN_DESTROYED. Units taken off without a death
// (removed, evacuated, hatched) count nothing.
//
// Emergence (`emerge`): each waiting Vek comes out on its tile in the order
// it was spawned. A unit standing there blocks it: the Vek does not emerge,
// the unit takes 1 damage and EVENT_SPAWNBLOCKED counts one. A tile that
// has become impassable (building, mountain, liquid, hole) swallows the Vek,
// except that a Vek spawned on water or acid water climbs out of the pool
// and stands on it while the tile is still such a pool. A waiting mech (a
// scripted arrival) whose tile is taken or impassable to it comes out on the
// nearest tile free for it instead (Manhattan distance, ties in board scan
// order); with none free it stays out.
// Then the "spawning" marks and the BLOCKED_TEMP blocks are lifted.
// Where a Vek emerges when the host picks: a random tile that is free for
// ground units, holds no pod and no item, is not blocked for spawning and is
// not taken by another waiting Vek.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "host/skill_effect.h"
#include "host/standin/board.h"
#include "host/standin/game.h"

namespace host::standin {

// Smoke on the unit's tile keeps it from attacking (and repairing), unless
// its pawn type or the weapon (empty: none named) has `IgnoreSmoke`. Electric
// smoke is smoke too.
bool smoke_stops(core::World& w, const Board& board, const Unit& unit, std::string_view weapon);
// Whether the pawn type or the weapon has `IgnoreSmoke`.
bool ignores_smoke(core::World& w, const Unit& unit, std::string_view weapon);

// What a log tells of a tile's ground: its terrain, whether its water is
// lava, whether a structure stands on it.
struct Ground {
  int terrain;
  bool lava;
  bool standing;
  bool operator==(const Ground&) const = default;
};
Ground ground(const Tile& t);
// The line that tells what the tile's ground has become.
std::string ground_told(const Tile& t, Point p);

class EffectPlayer {
 public:
  EffectPlayer(core::World& w, Board& board);

  // Plays one effect now. `owner` overrides the effect's iOwner when it is
  // not kNoUnit; `weapon` names the record that made it (its queued attack
  // keeps the name, for `IgnoreSmoke`).
  void play(const SkillEffect& effect, int owner = kNoUnit, std::string_view weapon = {});
  // The unit's own move (its Move skill), which the caller tells: its
  // movement events are not traced again.
  void play_own_move(const SkillEffect& effect, int owner);
  // Plays what hooks handed to Board:AddEffect, oldest first, until nothing
  // is left; gives how many effects played. A chain of effects that keeps
  // adding effects stops (logged) after kMaxChain.
  int play_pending();
  // The unit's telegraphed attack; false when it has none to play, or when
  // it is dropped (traced with drop_reason).
  bool play_queued(int owner);
  // Why the unit's waiting attack would be dropped if it fired now ("the
  // unit is gone", "... is frozen", "... is in smoke"); empty when it fires
  // or there is none.
  std::string drop_reason(int owner);
  // Ids of the units that have a telegraphed attack waiting, in id order.
  std::vector<int> queued_owners() const;
  // One entry at once (Board:DamageSpace).
  void apply(const SpaceDamageFields& entry);
  // The waiting Vek come out; gives how many emerged.
  int emerge();
  // The unit dies now (Kill, SetHealth 0), by the rules of a death in play.
  void die(Unit& u);
  // The start of a side's turn: its burning units take their fire damage;
  // gives how many burned.
  int burn(int team);

  static constexpr int kMaxChain = 1000;

 private:
  struct Before {
    int id;
    bool alive;
    int health;
  };
  // Counters are read around the outermost play only, so nested plays (a
  // script that applies an entry) count once.
  std::vector<Before> snapshot() const;
  void count_changes(const std::vector<Before>& before);
  // While one lives an effect is playing (IsBusy); the outermost counts.
  class Playing {
   public:
    explicit Playing(EffectPlayer& p);
    ~Playing();
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

   private:
    EffectPlayer& p_;
    bool outer_;
    std::vector<Before> before_;
  };

  void play_list(const EventList& list, Point shift);
  void play_event(const EffectEvent& e, Point shift);
  // The host draws animations by their registry name; one the registry does
  // not hold is logged and passed over (when the registry is loaded).
  void check_animation(std::string_view name);
  void apply_entry(const SpaceDamageFields& d);
  void hurt_unit(Unit& u, int amount);
  // The unit is set on fire (traced when it was not burning).
  void ignite(Unit& u, Point at);
  void hurt_structure(Point p, int amount);
  void push(Unit& u, int dir);
  void flip(Unit& u);
  // The unit meets the tile it came onto (all it covers); `pads`: a
  // teleporter pad there sends it on.
  void land(Unit& u, bool pads);
  // The death pipeline: dead (a corpse stays), death effect, explosion.
  void kill(Unit& u);
  // How a unit may come onto a tile: walking (free for its path profile)
  // or entering (no other unit, no structure: liquids and holes allowed).
  enum class Entry { Walk, Enter };
  bool fits(const Unit& u, Point to, Entry how) const;
  // Where a movement event takes its unit; kNoTile for nowhere.
  Point movement_end(const Unit& u, const EffectEvent& e) const;
  // Two teleports that swap two units' tiles play as one exchange.
  bool exchange(const EffectEvent& first, const EffectEvent& second, Point shift);
  void grapple(const EffectEvent& e);
  // Webs whose holder or held unit moved or died let go.
  void refresh_webs();
  void set_status(Unit* u, Point p, int change, bool& unit_flag, bool Tile::*tile_flag);
  void run_script(const std::string& text);
  void keep_queued(int owner, const EventList& list, std::string_view weapon);
  void refresh_targeted();
  void trace(std::string line);
  Game* game() const;

  core::World& w_;
  Board& board_;
  int acting_ = kNoUnit;  // the unit whose effect or attack plays
  int told_move_ = kNoUnit;  // the unit whose own move plays
};

}  // namespace host::standin
