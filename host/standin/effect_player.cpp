/*
 * Plays skill effects on a board, turning lists of events into damage, statuses, movement, terrain
 * changes, deaths and new units, and writing a trace of what happened. Control runs from play or
 * play_queued through play_list to play_event. Hits go on to apply_entry, which pushes, lands and
 * kills units and is entered again by items and explosions. Queued attacks, webs, target marks and
 * the trace live in the board's flow, not in the player. A Playing guard brackets the outermost
 * call, so kills and mech damage are counted once, by comparing units before and after. Code that
 * moves a unit must then call land, or the new ground has no effect on it.
 */
#include "host/standin/effect_player.h"

#include <algorithm>

#include "host/pawn_factory.h"
#include "host/voice_values.h"
#include "host/standin/pawn_factory.h"
#include "host/standin/play/outcome.h"
#include "host/standin/script_reader.h"

namespace host::standin {

// The tile set the stand-in draws its boards with, for emitter names.
constexpr std::string_view kTileSet = "tiles_grass";

namespace {

const core::Key kPawn("Pawn");
// These pairs hold a field name and the getter that read_flag prefers over it.
const core::Key kIsDeathEffect("IsDeathEffect"), kGetIsDeathEffect("GetIsDeathEffect");
const core::Key kGetDeathEffect("GetDeathEffect");
const core::Key kExplodes("Explodes"), kGetExplodes("GetExplodes");
const core::Key kIgnoreFire("IgnoreFire"), kGetIgnoreFire("GetIgnoreFire");
const core::Key kIgnoreSmoke("IgnoreSmoke"), kGetIgnoreSmoke("GetIgnoreSmoke");

// A pawn type's or weapon's flag, through its getter when it has one.
bool read_flag(core::World& w, const core::Value& rec, const core::Key& field, const core::Key& getter) {
  // The getter's answer is final: a false from it is not checked against the field. The record
  // must hold a table, so callers rule out a null record first.
  if (w.has_method(rec, getter.str())) return w.method(rec, getter.str(), {}).truthy();
  return rec.table()->get(field.str()).truthy();
}

bool sets(int change) { return change > 0; }
// Only the exact removal value clears. Any other value that is not positive is neither a set nor a
// clear and leaves the status as it was.
bool clears(int change) { return change == EFFECT_REMOVE; }

// The tile nearest `from` that the profile may enter, scanning x then y;
// kNoTile when none.
Point nearest_free(const Board& b, Point from, int profile) {
  // The strict comparison lets the first tile scanned win a tie: seen from (3,3), a free (2,3)
  // beats a free (3,2), both at distance 1, because the scan finishes x = 2 first.
  Point best = kNoTile;
  int least = 0;
  Point size = b.GetSize();
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      Point p{x, y};
      if (b.IsBlocked(p, profile)) continue;
      int d = p.Manhattan(from);
      if (best == kNoTile || d < least) {
        best = p;
        least = d;
      }
    }
  return best;
}

// A tile's terrain (lava and acid water are water, board.h) or one an entry lays.
bool is_liquid(int terrain) { return terrain == TERRAIN_WATER || terrain == TERRAIN_ACID || terrain == TERRAIN_LAVA; }

const char* movement_verb(EventKind kind) {
  switch (kind) {
    case EventKind::Leap: return " leaps from ";
    case EventKind::Charge: return " charges from ";
    case EventKind::Burrow: return " burrows from ";
    case EventKind::Teleport: return " is teleported from ";
    // A plain Move ends up here.
    default: return " is moved from ";
  }
}

// The living unit on the tile, or null (a corpse takes no hits).
Unit* living_at(const Board& b, Point p) {
  Unit* u = b.unit_at(p);
  return u && !u->dead ? u : nullptr;
}

}  // namespace

// Health is reduced to standing or not, so that apply_entry, comparing the ground before and after
// a terrain change, does not take a mere loss of health for new ground.
Ground ground(const Tile& t) { return {t.terrain, t.lava, t.health > 0}; }

// Lava is a flag on water, not a terrain value of its own here, so only the water case looks at
// it.
std::string ground_told(const Tile& t, Point p) {
  const std::string at = p.GetString();
  switch (t.terrain) {
    case TERRAIN_BUILDING: return "a building is raised at " + at;
    case TERRAIN_MOUNTAIN: return "a mountain is raised at " + at;
    case TERRAIN_WATER: return t.lava ? "the tile at " + at + " turns into lava" : "the tile at " + at + " floods";
    case TERRAIN_HOLE: return "the tile at " + at + " turns into a chasm";
    case TERRAIN_FOREST: return "the tile at " + at + " turns into a forest";
    case TERRAIN_SAND: return "the tile at " + at + " turns into sand";
    case TERRAIN_ICE: return "the tile at " + at + " turns into ice";
    case TERRAIN_GROUND: return "the tile at " + at + " turns into ground";
    default: return "the tile at " + at + " turns into road";
  }
}

// The depth is read before it is raised, so only a guard opened at depth 0 takes the snapshot. A
// play started while another runs finds at least 1 and leaves the counting to the outer one.
EffectPlayer::Playing::Playing(EffectPlayer& p) : p_(p), outer_(p.board_.flow().playing == 0) {
  if (outer_) before_ = p_.snapshot();
  ++p_.board_.flow().playing;
}

EffectPlayer::Playing::~Playing() {
  --p_.board_.flow().playing;
  if (outer_) p_.count_changes(before_);
}

// The flow's per-tile data is fitted to the board up front, since hurt_structure indexes it by
// tile without checking the bounds.
EffectPlayer::EffectPlayer(core::World& w, Board& board) : w_(w), board_(board) {
  Point size = board_.GetSize();
  board_.flow().fit(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
}

// The result is null when the world's game is absent or of another type, so callers test it before
// counting an event.
Game* EffectPlayer::game() const { return dynamic_cast<Game*>(w_.game()); }

void EffectPlayer::trace(std::string line) { board_.flow().trace.push_back(std::move(line)); }

// Units are noted by id, not by pointer, so a unit that leaves the board during the play can be
// recognised later by a failed lookup.
std::vector<EffectPlayer::Before> EffectPlayer::snapshot() const {
  std::vector<Before> out;
  for (const auto& u : board_.units()) out.push_back({u->id, !u->dead && u->placed(), u->health});
  return out;
}

void EffectPlayer::count_changes(const std::vector<Before>& before) {
  Game* g = game();
  for (const Before& b : before) {
    Unit* u = board_.unit(b.id);
    if (!u) continue;
    // This is the net loss over the whole play: a mech that goes from 3 to 1 and is healed to 2
    // adds 1. Health below zero counts as zero, so overkill adds nothing.
    if (u->mech && u->health < b.health) board_.flow().mech_damage += b.health - std::max(0, u->health);
    // The unit must have been alive and placed in the snapshot, so a corpse from an earlier play
    // is not counted again.
    if (b.alive && u->dead && u->team == TEAM_ENEMY && g) {
      g->count_event(EVENT_ENEMY_KILLED);
      if (u->acid) g->count_event(EVENT_ACID_DESTROYED);
    }
  }
  // Units moved or died: the waiting attacks aim elsewhere now.
  if (!board_.flow().queued.empty() || !board_.flow().queue_marks.empty()) refresh_targeted();
}

// Either the unit's type or the weapon is enough to ignore smoke. An empty weapon name is not
// looked up, and a missing record or weapon table counts as not ignoring it.
bool ignores_smoke(core::World& w, const Unit& unit, std::string_view weapon) {
  auto ignores = [&](core::Table* rec) { return rec && read_flag(w, core::Value(rec), kIgnoreSmoke, kGetIgnoreSmoke); };
  return ignores(unit.record.get()) || (!weapon.empty() && ignores(w.global_table(weapon)));
}

bool smoke_stops(core::World& w, const Board& board, const Unit& unit, std::string_view weapon) {
  return board.IsSmoke(unit.space) && !ignores_smoke(w, unit, weapon);
}

void EffectPlayer::play(const SkillEffect& effect, int owner, std::string_view weapon) {
  // An owner passed in wins over the one stored in the effect. If neither leads to a unit, the
  // effect plays with nobody acting.
  int own = owner != kNoUnit ? owner : effect.iOwner;
  Unit* ou = own >= 0 ? board_.unit(own) : nullptr;
  Playing playing(*this);
  int was_acting = acting_;
  acting_ = ou ? own : kNoUnit;
  play_list(effect.effect, {0, 0});
  if (!effect.q_effect.empty()) {
    // The test comes after the immediate part, which may have killed the owner. An owner still
    // alive and placed keeps the queued part for play_queued; otherwise it plays at once.
    if (ou && !ou->dead && ou->placed())
      keep_queued(own, effect.q_effect, weapon);
    else
      play_list(effect.q_effect, {0, 0});
  }
  acting_ = was_acting;
}

// While told_move_ names the owner, play_event leaves out its line about that unit's movement.
// Other units moved by the same effect are still told. The old value is put back so that nested
// calls do not disturb each other.
void EffectPlayer::play_own_move(const SkillEffect& effect, int owner) {
  int was = told_move_;
  told_move_ = owner;
  play(effect, owner);
  told_move_ = was;
}

// Playing a batch may hand the board further effects, so batches are taken until one comes back
// empty. If two effects are waiting and the first adds one more, the rounds hold 2 and 1 and the
// result is 3.
int EffectPlayer::play_pending() {
  int played = 0;
  for (;;) {
    std::vector<core::Ref<SkillEffect>> batch = board_.take_effects();
    if (batch.empty()) break;
    for (const auto& fx : batch) {
      // The limit counts over all batches, not per batch. Once it is reached, the rest of this
      // batch is dropped, and the extra take empties the board of whatever was added meanwhile.
      if (played >= kMaxChain) {
        w_.log("effect player: effects kept adding effects; stopped after " + std::to_string(kMaxChain));
        board_.take_effects();
        return played;
      }
      play(*fx);
      ++played;
    }
  }
  return played;
}

// An empty answer means either that nothing stands in the way or that nothing is queued, so
// play_queued looks up the queue itself first. The unit's existence is tested before its state is
// read.
std::string EffectPlayer::drop_reason(int owner) {
  auto it = board_.flow().queued.find(owner);
  if (it == board_.flow().queued.end()) return {};
  Unit* u = board_.unit(owner);
  if (!u || u->dead || !u->placed()) return "the unit is gone";
  if (u->frozen) return "the unit is frozen";
  if (smoke_stops(w_, board_, *u, it->second.weapon)) return "the unit is in smoke";
  return {};
}

bool EffectPlayer::play_queued(int owner) {
  auto& queued = board_.flow().queued;
  auto it = queued.find(owner);
  if (it == queued.end()) return false;
  // The reason must be worked out before the erase below, because drop_reason finds the attack
  // through the queue.
  const std::string why = drop_reason(owner);
  // The attack leaves the queue before it plays. If it freezes or flips its own owner, those steps
  // find nothing queued and cannot alter the list being played, and anything queued for the owner
  // meanwhile is kept.
  QueuedAttack attack = std::move(it->second);
  queued.erase(it);
  if (!why.empty()) {
    trace("the attack of #" + std::to_string(owner) + " is dropped: " + why);
    refresh_targeted();
    return false;
  }
  Unit* u = board_.unit(owner);
  Playing playing(*this);
  trace(who(*u) + " attacks");
  int was_acting = acting_;
  acting_ = owner;
  // The aim follows the unit. Queued at (2,3) and now standing at (4,3), it has a shift of (2,0),
  // so a hit aimed at (2,5) lands on (4,5).
  play_list(attack.events, u->space - attack.from);
  acting_ = was_acting;
  refresh_targeted();
  return true;
}

// The ids are copied, so the list stays usable while play_queued erases entries from the queue.
std::vector<int> EffectPlayer::queued_owners() const {
  std::vector<int> ids;
  for (const auto& [id, attack] : board_.flow().queued) ids.push_back(id);
  return ids;
}

// This adds the counting guard for a single entry. The steps inside a play call apply_entry
// directly, since a guard is already open.
void EffectPlayer::apply(const SpaceDamageFields& entry) {
  Playing playing(*this);
  apply_entry(entry);
}

void EffectPlayer::play_list(const EventList& list, Point shift) {
  // A copy: scripts may hand the board more effects while this one plays.
  std::vector<EffectEvent> events = list.events();
  for (size_t i = 0; i < events.size(); ++i) {
    // Two opposite teleports in a row are tried as one swap. Played singly, the first would find
    // its target still occupied and fail.
    if (i + 1 < events.size() && exchange(events[i], events[i + 1], shift)) {
      ++i;
      continue;
    }
    play_event(events[i], shift);
  }
}

// True means that both events are used up, even when the swap is refused for lack of room; false
// means play_list should play the first by itself. Paths (1,1) to (4,1) and (4,1) to (1,1) form
// such a pair.
bool EffectPlayer::exchange(const EffectEvent& first, const EffectEvent& second, Point shift) {
  if (first.kind != EventKind::Teleport || second.kind != EventKind::Teleport) return false;
  if (first.path.size() != 2 || second.path.size() != 2) return false;
  Point a = first.path[0] + shift, b = first.path[1] + shift;
  if (second.path[0] + shift != b || second.path[1] + shift != a) return false;
  Unit* ua = living_at(board_, a);
  Unit* ub = living_at(board_, b);
  // A unit found by a tile other than its own space, or one unit found at both ends, does not make
  // a pair.
  if (!ua || !ub || ua == ub || ua->space != a || ub->space != b) return false;
  // Each must fit where the other stood (two-tile units), the other one aside.
  ua->space = kNoTile;
  // With the first unit lifted off, its old tile no longer reads as taken; the second is lifted
  // for the other test. Both are put back before the answer is used, so a refusal leaves them
  // where they stood.
  bool b_fits = fits(*ub, a, Entry::Enter);
  ub->space = kNoTile;
  bool a_fits = fits(*ua, b, Entry::Enter);
  ua->space = a;
  ub->space = b;
  if (!a_fits || !b_fits) {
    trace(who(*ua) + " and " + who(*ub) + " cannot exchange places");
    return true;
  }
  trace(who(*ua) + " and " + who(*ub) + " exchange places");
  ua->space = b;
  ub->space = a;
  // Both units already stand in their new places before either lands, because landing can set off
  // items and deaths that look units up by tile. Pads are switched off for both.
  land(*ua, false);
  land(*ub, false);
  // play_list skips play_event after a swap, so the webs have to be brought up to date here.
  refresh_webs();
  return true;
}

// Checks each tile the unit would cover. Another unit blocks even when dead, while the unit itself
// does not. Walk obeys the unit's path profile; Enter refuses only buildings and mountains, so a
// unit can be thrown over a chasm and land decides its fate.
bool EffectPlayer::fits(const Unit& u, Point to, Entry how) const {
  auto one = [&](Point q) {
    const Tile* t = board_.tile(q);
    if (!t) return false;
    Unit* other = board_.unit_at(q);
    if (other && other != &u) return false;
    if (how == Entry::Walk) return !board_.IsBlocked(q, u.GetPathProf()) || other == &u;
    return t->terrain != TERRAIN_BUILDING && t->terrain != TERRAIN_MOUNTAIN;
  };
  if (!one(to)) return false;
  for (Point o : u.extra_spaces)
    if (!one(to + o)) return false;
  return true;
}

// Gives kNoTile when the unit cannot move. The path must not be empty, which play_event ensures by
// asking for at least two points.
Point EffectPlayer::movement_end(const Unit& u, const EffectEvent& e) const {
  switch (e.kind) {
    case EventKind::Move:
    case EventKind::Burrow: return fits(u, e.path.back(), Entry::Walk) ? e.path.back() : kNoTile;
    case EventKind::Leap:
    case EventKind::Teleport: return fits(u, e.path.back(), Entry::Enter) ? e.path.back() : kNoTile;
    case EventKind::Charge: {
      // Runs until the tile before the first one it cannot enter.
      Point end = kNoTile;
      // Index 0 is the starting tile. With a mountain on the last of (0,0), (1,0), (2,0), (3,0)
      // the charge ends at (2,0); with one on (1,0) it does not start. Holes do not stop it, and
      // only the end tile is landed on.
      for (size_t i = 1; i < e.path.size(); ++i) {
        if (!fits(u, e.path[i], Entry::Enter)) break;
        end = e.path[i];
      }
      return end;
    }
    default: return kNoTile;
  }
}

void EffectPlayer::play_event(const EffectEvent& original, Point shift) {
  // The shift is applied to a copy, so the caller's event keeps its original tiles.
  EffectEvent e = original;
  if (shift != Point{0, 0}) {
    // kNoTile marks an entry that only runs its script, so it must not be shifted into something
    // that looks like a tile.
    if (e.damage.loc != kNoTile) e.damage.loc += shift;
    if (e.start) *e.start += shift;
    for (Point& p : e.path) p += shift;
  }
  switch (e.kind) {
    case EventKind::Damage:
    case EventKind::Artillery:
    case EventKind::Projectile:
    case EventKind::Melee:
    case EventKind::Dropper: apply_entry(e.damage); break;
    case EventKind::Script: run_script(e.text); break;
    case EventKind::Move:
    case EventKind::Leap:
    case EventKind::Charge:
    case EventKind::Burrow:
    case EventKind::Teleport: {
      if (e.path.size() < 2) break;
      Unit* u = living_at(board_, e.path.front());
      if (!u) break;
      // A teleport moves even a held unit. The web then breaks in refresh_webs, because the unit
      // is no longer where it was held.
      if (u->grappled && e.kind != EventKind::Teleport) {
        trace(who(*u) + " is held and cannot move");
        break;
      }
      Point to = movement_end(*u, e);
      if (to == kNoTile || to == u->space) break;
      // Told like a push, so a log always says where a unit went.
      if (u->id != told_move_) trace(who(*u) + movement_verb(e.kind) + u->space.GetString() + " to " + to.GetString());
      u->space = to;
      // Arriving by a teleport event does not set off a teleporter pad; the other kinds of
      // movement do.
      land(*u, e.kind != EventKind::Teleport);
      break;
    }
    case EventKind::Grapple: grapple(e); break;
    case EventKind::Animation: check_animation(e.text); break;
    case EventKind::Emitter:
    case EventKind::Burst: {
      // "$tile" names the map's tile set; a preset the map has none for (the
      // lava and volcano sets) or an unknown name is passed over.
      std::string name(std::string_view(e.text));
      if (size_t at = name.find("$tile"); at != std::string::npos) name.replace(at, 5, kTileSet);
      // Nothing is drawn here: the preset is only looked up, so that a missing one shows in the
      // log.
      if (!w_.global_table(name)) w_.log("effect: no emitter preset " + name + " on this map, passed over");
      break;
    }
    case EventKind::Voice: {
      trace("voice " + e.text);
      // The event is raised the way the engine raises it: through the hook.
      core::Value hook = w_.global("TriggerVoiceEvent");
      if (hook.is_function()) w_.call(hook, {core::Value(core::make<VoiceEvent>(e.text, e.speaker, -1))});
      break;
    }
    default: break;
  }
  // This runs after events of whatever kind, since damage and scripts can also move or kill either
  // end of a web, and the next event must see the right held state.
  refresh_webs();
}

// Only the text "hold" has an effect. Without a living holder other than the unit itself, the web
// has no holder and lasts until the held unit moves or dies.
void EffectPlayer::grapple(const EffectEvent& e) {
  if (e.text != "hold") return;
  Unit* held = living_at(board_, e.damage.loc);
  if (!held) return;
  Unit* by = e.start ? living_at(board_, *e.start) : nullptr;
  if (by == held) by = nullptr;
  held->grappled = true;
  // Both positions are stored, because refresh_webs detects movement by comparing them. The key is
  // the held unit, so a new hold replaces its old one.
  board_.flow().webs[held->id] = {by ? by->id : kNoUnit, held->space, by ? by->space : kNoTile};
  trace(who(*held) + " is held" + (by ? " by " + who(*by) : std::string()));
}

// A web lasts while both units live and stand where they stood when it was made. If the holder was
// at (2,2) and the held unit at (2,3), pushing either of them away ends it.
void EffectPlayer::refresh_webs() {
  auto& webs = board_.flow().webs;
  for (auto it = webs.begin(); it != webs.end();) {
    Unit* held = board_.unit(it->first);
    Unit* by = it->second.by == kNoUnit ? nullptr : board_.unit(it->second.by);
    bool holds = held && !held->dead && held->space == it->second.held_at &&
                 (it->second.by == kNoUnit || (by && !by->dead && by->space == it->second.by_at));
    if (holds) {
      ++it;
      continue;
    }
    if (held) {
      held->grappled = false;
      // A unit that died in the web was told dying; only the living are let go.
      if (!held->dead) trace(who(*held) + " is held no longer");
    }
    it = webs.erase(it);
  }
}

// The name is only checked against the ANIMS table. Without that table nothing is logged.
void EffectPlayer::check_animation(std::string_view name) {
  if (name.empty()) return;
  const core::Table* anims = w_.global_table("ANIMS");
  if (anims && anims->get(name).is_nil()) w_.log("effect: no animation " + std::string(name) + ", passed over");
}

// The steps run in a fixed order, and several look up the unit on the tile again, because the step
// before may have killed it, moved it or put another in its place.
void EffectPlayer::apply_entry(const SpaceDamageFields& d) {
  check_animation(d.sAnimation);
  Point p = d.loc;
  Tile* t = board_.tile(p);
  if (!t) {
    // An entry without a tile runs only its script; one off the board, nothing.
    if (p == kNoTile) run_script(d.sScript);
    return;
  }
  BattleFlow& flow = board_.flow();

  // 1. Damage; a cracked tile that is damaged breaks.
  bool breaks = t->cracked && d.iDamage > 0;
  // Either of these values skips the hit, but the statuses, push, terrain and later steps still
  // run.
  if (d.iDamage != 0 && d.iDamage != DAMAGE_ZERO) {
    Unit* u = living_at(board_, p);
    if (damage_heals(d.iDamage)) {
      if (u) {
        const int was = u->health;
        // Healing amounts are negative, so subtracting them raises health: with 1 of 3 health, -1
        // gives 2 and -10 is capped at 3. Infection is cleared even when the unit was already at
        // full health.
        u->health = std::min(u->max_health, u->health - d.iDamage);
        // Traced like damage, so a log never shows a unit outliving more hits than its health.
        if (u->health > was) trace(who(*u) + " heals " + std::to_string(u->health - was) + " at " + p.GetString());
        u->SetInfected(false);
      }
    } else if (u) {
      hurt_unit(*u, d.iDamage);
    } else if (d.iTerrain != TERRAIN_BUILDING && d.iTerrain != TERRAIN_MOUNTAIN) {
      // An entry that raises a structure replaces the one standing there.
      hurt_structure(p, d.iDamage);
    }
  }
  // A damaged forest catches fire, and so does the living unit on it.
  if (t->terrain == TERRAIN_FOREST && damage_dealt(d.iDamage) > 0) {
    if (!t->fire) trace("the forest at " + p.GetString() + " catches fire");
    t->fire = true;
    if (Unit* on = living_at(board_, p)) ignite(*on, p);
  }
  // Damaged sand turns into smoke, as a forest catches fire. Road is what
  // the board calls plain ground: what a fallen mountain or a cleared tile
  // leaves, and what a sandstorm turns the sand it smokes into.
  if (t->terrain == TERRAIN_SAND && damage_dealt(d.iDamage) > 0) {
    trace("the sand at " + p.GetString() + " turns into smoke");
    board_.SetTerrain(p, TERRAIN_ROAD);
    t->smoke = true;
  }

  if (breaks) {
    t->cracked = false;
    // Cracked ice opens into water and other ground into a hole. land then settles whether the
    // unit there sinks, falls or is left alone.
    board_.SetTerrain(p, t->terrain == TERRAIN_ICE ? TERRAIN_WATER : TERRAIN_HOLE);
    // A cracked forest may have caught fire just above, and the hole it becomes keeps none. This
    // puts out the tile only, not a unit that was set alight.
    t->fire = false;
    trace("the cracked tile at " + p.GetString() + " breaks");
    if (Unit* there = living_at(board_, p)) land(*there, false);
  }

  // 2. Statuses.
  Unit* u = living_at(board_, p);
  // The unit was looked up after the damage and the break, so one that died there gets no status
  // and is not pushed.
  if (sets(d.iCrack)) board_.SetCracked(p, true);
  if (clears(d.iCrack)) board_.SetCracked(p, false);
  // A liquid tile does not catch fire, and the unit on it is not set alight by this entry either.
  if (sets(d.iFire) && !is_liquid(t->terrain)) {
    if (!t->fire) trace("the tile at " + p.GetString() + " catches fire");
    t->fire = true;
    if (u) ignite(*u, p);
  } else if (clears(d.iFire)) {
    if (t->fire || (u && u->fire)) trace("the fire at " + p.GetString() + " goes out");
    t->fire = false;
    if (u) u->fire = false;
  }
  if (sets(d.iSmoke)) board_.SetSmoke(p, true);
  if (clears(d.iSmoke)) board_.SetSmoke(p, false);
  // Acid goes to the living unit if there is one, and only otherwise to the tile. Any nonzero
  // change that is not positive takes it away.
  if (d.iAcid) {
    bool on = sets(d.iAcid);
    if (u)
      u->SetAcid(on);
    else
      board_.SetAcid(p, on);
  }
  // A unit's or a building's shield and ice are told by the unit and the board.
  if (d.iShield) {
    if (sets(d.iShield))
      board_.AddShield(p);
    else
      board_.RemoveShield(p);
  }
  if (d.iFrozen) {
    bool on = sets(d.iFrozen);
    if (u) {
      // The earlier state is kept so that only a unit newly frozen loses its queued attack.
      const bool was = u->frozen;
      u->SetFrozen(on);
      // A frozen unit cannot attack: what it aimed is called off, and
      // breaking the ice does not bring it back.
      if (on && !was && flow.queued.erase(u->id)) {
        trace("the attack of #" + std::to_string(u->id) + " is dropped: the unit is frozen");
        refresh_targeted();
      }
    } else {
      board_.SetFrozen(p, on);  // a structure's ice, or water freezing over
    }
  }

  // 3. Push.
  if (u && d.iPush >= DIR_UP && d.iPush <= DIR_LEFT && u->pushable) push(*u, d.iPush);
  // This moves nobody: it turns around the attack the unit has queued, if there is one.
  if (u && d.iPush == DIR_FLIP) flip(*u);

  // 4. Terrain.
  if (d.iTerrain != kTerrainKeep) {
    // Both states are saved before the change, so that setting a tile to what it already is tells
    // nothing.
    const Ground was = ground(*t);
    const bool was_acid = t->acid;
    board_.SetTerrain(p, d.iTerrain);
    // Told once per change, so a log shows the ground a hazard or a drop
    // reshapes before what sinks, falls or is crushed there.
    if (ground(*t) != was) trace(ground_told(*t, p));
    if (t->acid && !was_acid) trace("A.C.I.D. covers " + p.GetString());
    if (is_liquid(d.iTerrain) || d.iTerrain == TERRAIN_HOLE) t->fire = false;
    // The tile is looked up again because step 3 may have pushed the earlier unit away; it then
    // escapes the hole opened here, and whoever stands here now does not.
    if (Unit* there = living_at(board_, p)) land(*there, false);
  }

  // 5. Item.
  if (!d.sItem.empty()) board_.SetItem(p, d.sItem);

  // 6. A new unit.
  if (!d.sPawn.empty()) {
    core::Ref<host::Unit> made;
    if (auto* factory = w_.global(std::string_view("PAWN_FACTORY")).as<host::PawnFactory>())
      made = factory->CreatePawn(w_, d.sPawn);
    else
      w_.log("effect player: no PAWN_FACTORY to make \"" + d.sPawn + "\"");
    Unit* owner = acting_ == kNoUnit ? nullptr : board_.unit(acting_);
    if (made && owner && !owner->dead && owner->covers(p)) {
      // The acting unit gives its tile to what it brings forth (an egg hatching).
      trace(who(*owner) + " hatches at " + p.GetString());
      // The owner goes before the check below, or its own body would make the tile read as taken.
      // It goes only if a new unit was really made, so a failed creation does not cost the owner.
      board_.remove_unit(owner->id);
    }
    if (made) {
      if (board_.IsBlocked(p, made->GetPathProf()))
        trace(d.sPawn + " cannot be placed at " + p.GetString() + ": the tile is taken");
      else if (board_.AddPawn(w_, *made, p) != kNoTile) {
        trace(d.sPawn + " #" + std::to_string(made->GetId()) + " placed at " + p.GetString());
        if (auto* placed = dynamic_cast<Unit*>(made.get()); placed && t->fire) ignite(*placed, p);
      }
    }
  }

  // 7. Evacuation.
  if (d.bEvacuate) {
    // The unit is removed, not killed, so no death effect or explosion follows.
    if (Unit* leaving = living_at(board_, p)) {
      trace(who(*leaving) + " leaves the board from " + p.GetString());
      board_.remove_unit(leaving->id);
    }
  }

  // 8. Script.
  run_script(d.sScript);
}

// judge_hit decides and this carries it out. A hit that breaks a shield or ice ends there and
// costs no health.
void EffectPlayer::hurt_unit(Unit& u, int amount) {
  HitOutcome o = judge_hit(u, amount);
  if (o.shield_breaks) {
    u.shield = false;
    trace(who(u) + "'s shield takes the hit");
    return;
  }
  if (o.ice_breaks) {
    u.frozen = false;
    trace(who(u) + "'s ice breaks");
    return;
  }
  if (o.lost <= 0 && !o.dies) return;
  // Health may drop below zero here; kill sets it back to 0.
  u.health -= o.lost;
  trace(who(u) + " takes " + std::to_string(o.lost) + " damage at " + u.space.GetString());
  if (o.dies) kill(u);
}

void EffectPlayer::ignite(Unit& u, Point at) {
  // A type that ignores fire does not catch it (a bomb, a train).
  if (u.dead || (u.record && read_flag(w_, core::Value(u.record), kIgnoreFire, kGetIgnoreFire))) return;
  if (!u.fire) trace(who(u) + " catches fire at " + at.GetString());
  u.fire = true;
}

// Returns how many units burned, counting those whose shield or ice was in the way. Types that
// ignore fire are left out.
int EffectPlayer::burn(int team) {
  Playing playing(*this);
  // The list first: a death may place or remove units.
  std::vector<core::Ref<Unit>> burning;
  for (const auto& u : board_.units()) {
    // Units of no team burn together with the enemy.
    const bool side = team == TEAM_ENEMY ? u->team == TEAM_ENEMY || u->team == TEAM_NONE : u->team == team;
    if (u->fire && side && !u->dead && u->placed()) burning.push_back(u);
  }
  int burned = 0;
  for (const auto& u : burning) {
    // The state is tested again because the death of a unit earlier in the list may have killed,
    // removed or doused this one.
    if (u->dead || !u->placed() || !u->fire) continue;
    if (u->record && read_flag(w_, core::Value(u->record), kIgnoreFire, kGetIgnoreFire)) continue;
    ++burned;
    trace(who(*u) + " burns at " + u->space.GetString());
    // A protected unit goes through hurt_unit, so that its shield or ice can take the burn.
    if (u->shield || u->frozen) {
      hurt_unit(*u, 1);
      continue;
    }
    // Fire is no weapon: armor and acid leave its 1 damage as it is.
    u->health -= 1;
    trace(who(*u) + " takes 1 damage at " + u->space.GetString());
    if (u->health <= 0) kill(*u);
  }
  return burned;
}

// This wraps kill in the counting guard for deaths caused from outside a play. A unit already dead
// returns before a guard is opened.
void EffectPlayer::die(Unit& u) {
  if (u.dead) return;
  Playing playing(*this);
  kill(u);
}

void EffectPlayer::hurt_structure(Point p, int amount) {
  Tile* t = board_.tile(p);
  if (!t || t->health <= 0) return;
  // Tiles are stored row by row: on a board 8 wide, (3,2) has index 2 * 8 + 3 = 19.
  size_t idx = static_cast<size_t>(p.y) * static_cast<size_t>(board_.GetSize().x) + static_cast<size_t>(p.x);
  BattleFlow& flow = board_.flow();
  if (t->terrain == TERRAIN_BUILDING) {
    // The shield goes first, then the ice, then health, and each layer takes a whole hit whatever
    // its size.
    if (flow.shielded[idx]) {
      flow.shielded[idx] = 0;
      trace("the shield of the building at " + p.GetString() + " takes the hit");
      return;
    }
    if (t->frozen) {
      t->frozen = false;
      trace("the ice on the building at " + p.GetString() + " breaks");
      return;
    }
    // The loss is capped at what is left: a building with 2 health hit for 3 loses 2. The power
    // falls by that same loss, not by the size of the hit, and stops at 0.
    int lost = damage_kills(amount) ? t->health : std::min(amount, t->health);
    t->health -= lost;
    flow.damaged[idx] = 1;
    if (host::Game* g = w_.game()) {
      if (Power* power = g->GetPower()) power->SetValue(std::max(0, power->GetValue() - lost));
    }
    trace("the building at " + p.GetString() + " takes " + std::to_string(lost) + " damage" +
          (t->health == 0 ? " and is destroyed" : ""));
  } else if (t->terrain == TERRAIN_MOUNTAIN) {
    if (t->frozen) {
      t->frozen = false;
      trace("the ice on the mountain at " + p.GetString() + " breaks");
      return;
    }
    // A mountain loses 1 per hit however strong, so one with 2 health hit for 5 is left with 1.
    // Only killing damage takes it down at once.
    t->health -= damage_kills(amount) ? t->health : 1;
    flow.damaged[idx] = 1;
    if (t->health <= 0) {
      board_.SetTerrain(p, TERRAIN_ROAD);
      if (Game* g = game()) g->count_event(EVENT_MOUNTAIN_DESTROYED);
      trace("the mountain at " + p.GetString() + " is destroyed");
    } else {
      trace("the mountain at " + p.GetString() + " is damaged");
    }
  }
}

void EffectPlayer::push(Unit& u, int dir) {
  Point to = u.space + direction_vector(dir);
  Tile* t = board_.tile(to);
  // At the edge of the board or against a wall the push does nothing, and no bump damage is dealt.
  if (!t || board_.wall_between(u.space, to, u.GetPathProf())) return;
  Unit* other = board_.unit_at(to);
  bool structure = t->terrain == TERRAIN_BUILDING || t->terrain == TERRAIN_MOUNTAIN;
  // In a bump both sides take 1 damage. A corpse still blocks the way but is not hurt, and when a
  // unit stands on a structure's tile the unit takes the hit, not the structure.
  if ((other && other != &u) || structure) {
    trace(who(u) + " is pushed into " + to.GetString());
    hurt_unit(u, 1);
    if (other && other != &u) {
      if (!other->dead) hurt_unit(*other, 1);
    } else {
      hurt_structure(to, 1);
    }
    return;
  }
  // This catches units covering several tiles whose first tile is free but whose others are not;
  // only the pushed unit is hurt.
  if (!fits(u, to, Entry::Enter)) {
    trace(who(u) + " is pushed into " + to.GetString());
    hurt_unit(u, 1);
    return;
  }
  trace(who(u) + " is pushed from " + u.space.GetString() + " to " + to.GetString());
  u.space = to;
  land(u, true);
}

void EffectPlayer::flip(Unit& u) {
  auto it = board_.flow().queued.find(u.id);
  if (it == board_.flow().queued.end()) return;
  Point from = it->second.from;
  // Points are mirrored through the tile the attack was aimed from: from (3,3), a target at (3,5)
  // becomes (3,1). kNoTile stays as it is.
  auto mirror = [&](Point p) { return p == kNoTile ? p : from + (from - p); };
  for (EffectEvent& e : it->second.events) {
    e.damage.loc = mirror(e.damage.loc);
    if (e.start) *e.start = mirror(*e.start);
    for (Point& p : e.path) p = mirror(p);
    // Pushes turn with the attack by half a circle: direction 1 becomes 3, and 3 becomes 1.
    if (e.damage.iPush >= DIR_UP && e.damage.iPush <= DIR_LEFT) e.damage.iPush = (e.damage.iPush + 2) % 4;
  }
  it->second.turned = !it->second.turned;
  trace(who(u) + "'s attack is turned around");
  refresh_targeted();
}

// Settles what the ground does to a unit that has just arrived, or whose tile has just changed.
// pads says whether a teleporter may act; the calls made after a pad jump pass false, or two pads
// would send the unit back and forth forever.
void EffectPlayer::land(Unit& u, bool pads) {
  Tile* t = board_.tile(u.space);
  if (!t || u.dead) return;
  Point pair = pads ? board_.GetTeleportPair(u.space) : kNoTile;
  if (pair != kNoTile) {
    // A teleporter pad sends the unit to the other pad; what stands there
    // comes to this one. Neither arrival sets a pad off again.
    Point here = u.space;
    Unit* other = living_at(board_, pair);
    if (other && other != &u) {
      // As in exchange, both units are lifted off in turn for the test and put back before either
      // is moved.
      u.space = kNoTile;
      bool ok = fits(*other, here, Entry::Enter);
      other->space = kNoTile;
      ok = ok && fits(u, pair, Entry::Enter);
      u.space = here;
      other->space = pair;
      if (ok) {
        trace(who(u) + " and " + who(*other) + " exchange places by the teleporter: " + who(u) + " to " +
              pair.GetString() + ", " + who(*other) + " to " + here.GetString());
        other->space = here;
        u.space = pair;
        land(*other, false);
        land(u, false);
      }
      return;
    }
    // If the unit does not fit at the other pad, the pad does nothing and the unit lands here as
    // on any tile.
    if (fits(u, pair, Entry::Enter)) {
      trace(who(u) + " is teleported to " + pair.GetString());
      u.space = pair;
      land(u, false);
      return;
    }
  }
  // Every tile the unit covers; its own tile last, so its messages read
  // as before for one-tile units.
  for (Point o : u.extra_spaces) {
    const Tile* x = board_.tile(u.space + o);
    if (x && terrain_kills(u, x->terrain)) {
      trace(who(u) + (x->terrain == TERRAIN_HOLE ? " falls into the hole at " : " sinks at ") +
            (u.space + o).GetString());
      kill(u);
      return;
    }
  }
  if (terrain_kills(u, t->terrain)) {
    trace(who(u) + (t->terrain == TERRAIN_HOLE ? " falls into the hole at " : " sinks at ") + u.space.GetString());
    kill(u);
    return;
  }
  if (!u.flying && t->terrain == TERRAIN_WATER) {
    if (t->lava) {
      ignite(u, u.space);
    } else if (u.fire) {
      u.fire = false;
      trace(who(u) + "'s fire goes out in the water at " + u.space.GetString());
    }
  }
  // Acid water coats the unit and keeps its acid, unlike the pool below, which is used up.
  if (!u.flying && t->terrain == TERRAIN_WATER && t->acid) u.SetAcid(true);
  // A pool of acid on firm ground coats the unit that comes to stand in it,
  // and dries up (acid on ice stays under the ice).
  if (!u.flying && t->acid && t->terrain != TERRAIN_WATER && t->terrain != TERRAIN_ICE) {
    t->acid = false;
    u.SetAcid(true);
  }
  // There is no test for flying here, so a burning tile sets flying units alight too.
  if (t->fire) ignite(u, u.space);
  if (!u.flying && !t->item.empty()) {
    // The item is copied and cleared before its entry plays. That entry may make the unit land
    // here again, which would otherwise set the item off a second time.
    std::string item = t->item;
    t->item.clear();
    trace(item + " goes off at " + u.space.GetString());
    if (const SpaceDamageFields* hit = item_entry(w_, item)) {
      // An item that heals is a repair pickup.
      if (damage_heals(hit->iDamage))
        if (Game* g = game()) g->count_event(EVENT_REPAIR_PICKUP);
      // The entry is copied because its tile has to be set to this one, while the item's own entry
      // stays unchanged.
      SpaceDamageFields at = *hit;
      at.loc = u.space;
      apply_entry(at);
    }
  }
}

// The unit is marked dead before its death effect and explosion play. If two exploding units stand
// side by side, the second one's blast reaches the first as a corpse, which takes no hits, so the
// chain ends.
void EffectPlayer::kill(Unit& u) {
  if (u.dead) return;
  u.health = 0;
  u.dead = true;
  trace(who(u) + " dies");
  Point at = u.space;
  if (!u.record) return;
  core::Value rec(u.record);
  // The death effect of its type, at the tile where it died.
  if (read_flag(w_, rec, kIsDeathEffect, kGetIsDeathEffect)) {
    core::Value old_pawn = w_.global(kPawn);
    // The script sees the dying unit as the global Pawn. The old value is put back straight after
    // the call, before the effect plays.
    w_.set_global(kPawn, core::Value(&u));
    core::Value made = w_.method(rec, kGetDeathEffect.str(), {core::Value(at)});
    w_.set_global(kPawn, old_pawn);
    if (auto* fx = made.as<SkillEffect>()) {
      // The reference keeps the effect alive while its lists play and run scripts of their own.
      core::Ref<SkillEffect> keep(fx);
      trace(who(u) + "'s death effect plays at " + at.GetString());
      play_list(keep->effect, {0, 0});
      // The queued part plays at once, since a dead unit cannot hold an attack for later.
      play_list(keep->q_effect, {0, 0});
    } else {
      w_.log("effect player: " + u.type + ":GetDeathEffect gave " + made.to_string() + ", not an effect");
    }
  }
  // The explosion: 1 damage on each neighbour.
  if (read_flag(w_, rec, kExplodes, kGetExplodes)) {
    trace(who(u) + " explodes at " + at.GetString());
    for (int dir = DIR_UP; dir <= DIR_LEFT; ++dir) {
      SpaceDamageFields blast;
      // A neighbour off the board needs no check here, because apply_entry does nothing for it.
      blast.loc = at + direction_vector(dir);
      blast.iDamage = 1;
      apply_entry(blast);
    }
  }
}

void EffectPlayer::run_script(const std::string& text) {
  if (text.empty()) return;
  run_effect_script(w_, text);
}

// A unit holds one queued attack, so a new one replaces the old. The tile it was aimed from is
// stored with it, as shifting and flipping both measure from there.
void EffectPlayer::keep_queued(int owner, const EventList& list, std::string_view weapon) {
  Unit* u = board_.unit(owner);
  QueuedAttack attack;
  attack.events = list;
  attack.weapon = std::string(weapon);
  attack.from = u ? u->space : kNoTile;
  board_.flow().queued[owner] = std::move(attack);
  refresh_targeted();
}

// The marks are rebuilt from nothing: those set last time are lifted, then each attack whose unit
// is still alive and placed marks its tiles again. Repeating the call is harmless.
void EffectPlayer::refresh_targeted() {
  BattleFlow& flow = board_.flow();
  for (Point p : flow.queue_marks) board_.set_targeted(p, false);
  flow.queue_marks.clear();
  for (const auto& [id, attack] : flow.queued) {
    Unit* u = board_.unit(id);
    if (!u || u->dead || !u->placed()) continue;
    // This is the same shift play_queued uses, so the marks show where the attack would land now.
    Point shift = u->space - attack.from;
    for (const EffectEvent& e : attack.events) {
      if (!event_has_tile(e.kind) || e.IsMovement()) continue;
      Point p = e.damage.loc + shift;
      if (!board_.IsValid(p)) continue;
      board_.set_targeted(p, true);
      flow.queue_marks.push_back(p);
    }
  }
}

int EffectPlayer::emerge() {
  BattleFlow& flow = board_.flow();
  // The list is taken out first, so units added to it while these emerge wait for the next call.
  std::vector<PendingSpawn> waiting = std::move(flow.pending);
  flow.pending.clear();
  Playing playing(*this);
  int emerged = 0;
  for (const PendingSpawn& s : waiting) {
    board_.set_spawning(s.tile, false);
    if (!s.unit || s.unit->dead) continue;
    Point tile = s.tile;
    if (s.unit->mech && board_.IsBlocked(tile, s.unit->GetPathProf())) {
      // A scripted mech is never lost to a taken tile: it comes out on the
      // nearest free one.
      tile = nearest_free(board_, s.tile, s.unit->GetPathProf());
      if (tile == kNoTile) {
        trace(who(*s.unit) + " finds no free tile near " + s.tile.GetString());
        continue;
      }
    }
    // Even a corpse blocks the way, though it takes no damage. The blocked unit is not put back on
    // the waiting list.
    if (Unit* there = board_.unit_at(tile)) {
      if (Game* g = game()) g->count_event(EVENT_SPAWNBLOCKED);
      trace(who(*s.unit) + " is blocked at " + tile.GetString() + " by " + who(*there));
      if (!there->dead) {
        SpaceDamageFields hit;
        hit.loc = tile;
        hit.iDamage = 1;
        apply_entry(hit);
      }
      continue;
    }
    int terrain = board_.GetTerrain(tile);
    // A pool spawn may come out of water, but not out of lava; this skips the ground test below,
    // which would otherwise apply.
    bool from_pool = s.pool && terrain == TERRAIN_WATER && !board_.IsTerrain(tile, TERRAIN_LAVA);
    if (!from_pool && board_.IsBlocked(tile, PATH_GROUND)) {
      trace(who(*s.unit) + " cannot emerge at " + tile.GetString());
      continue;
    }
    if (board_.AddPawn(w_, *s.unit, tile) != kNoTile) {
      ++emerged;
      trace(who(*s.unit) + " emerges at " + tile.GetString() +
            (tile == s.tile ? "" : ", the nearest free tile to " + s.tile.GetString()));
      // Coated before it came out (the acid missions' Vek), told as it arrives.
      if (s.unit->acid) trace(who(*s.unit) + " is coated in A.C.I.D. at " + tile.GetString());
      if (board_.IsFire(tile)) ignite(*s.unit, tile);
    }
  }
  // Temporary blocks last through one emergence; other block values stay.
  for (int& block : flow.spawn_block)
    if (block == BLOCKED_TEMP) block = 0;
  return emerged;
}

}  // namespace host::standin
