/*
 * Lets a policy play the enemy's coming attacks on the real board and then puts everything back.
 * The constructor saves the board, its units, the game counters, the random state and the
 * mission's tables; the play methods change the live objects, and objectives() reads the outcome.
 * restore() rewinds to the saved point, and the destructor does so a last time. Whatever the
 * played hooks can change has to be saved and put back in pairs, or the game would keep traces of
 * a future that was only tried.
 */
#include "host/standin/runner/foresight.h"

#include <algorithm>

#include "host/standin/effect_player.h"
#include "host/standin/enemy_ai.h"
#include "host/standin/pawn_factory.h"
#include "host/standin/runner/mission_runner.h"
#include "host/standin/services.h"
#include "host/standin/world.h"

namespace host::standin {

namespace {

const core::Key kPawn("Pawn"), kTriggerVoiceEvent("TriggerVoiceEvent"), kLiveEnvironment("LiveEnvironment");
const core::Key kBaseUpdate("BaseUpdate"), kBaseObjectives("BaseObjectives");
const core::Key kIsEnvironmentEffect("IsEnvironmentEffect"), kApplyEnvironmentEffect("ApplyEnvironmentEffect");

// Every field of a unit but its count of references. A field added to Unit
// must be added here, or a look-ahead would leak it into the game.
void copy_fields(Unit& to, const Unit& from) {
  static_assert(sizeof(Unit) == 376, "Unit changed: copy its new fields here");
  to.id = from.id;
  to.type = from.type;
  to.record = from.record;
  to.space = from.space;
  to.extra_spaces = from.extra_spaces;
  to.team = from.team;
  to.health = from.health;
  to.max_health = from.max_health;
  to.move_speed = from.move_speed;
  to.move_bonus = from.move_bonus;
  to.path_prof = from.path_prof;
  to.mech = from.mech;
  to.flying = from.flying;
  to.jumper = from.jumper;
  to.teleporter = from.teleporter;
  to.pushable = from.pushable;
  to.massive = from.massive;
  to.minor = from.minor;
  to.corpse = from.corpse;
  to.fire = from.fire;
  to.acid = from.acid;
  to.frozen = from.frozen;
  to.shield = from.shield;
  to.dead = from.dead;
  to.infected = from.infected;
  to.ranged = from.ranged;
  to.temp_unit = from.temp_unit;
  to.non_grid = from.non_grid;
  to.avoiding_mines = from.avoiding_mines;
  to.grappled = from.grappled;
  to.danger_score = from.danger_score;
  to.abilities = from.abilities;
  to.active = from.active;
  to.mission_critical = from.mission_critical;
  to.priority_target = from.priority_target;
  to.neutral = from.neutral;
  to.powered = from.powered;
  to.burrower = from.burrower;
  to.custom_anim = from.custom_anim;
  to.selected = from.selected;
  to.busy = from.busy;
  to.armed_weapon = from.armed_weapon;
  to.undo_possible = from.undo_possible;
  to.uses = from.uses;
  to.personality = from.personality;
  to.pilot_name = from.pilot_name;
  to.pilot_language = from.pilot_language;
  to.mech_name = from.mech_name;
  to.board = from.board;
}

}  // namespace

Foresight::Fields Foresight::save_fields(core::TableRef t) {
  Fields f;
  f.table = t;
  if (t) t->each([&](const core::Value& k, const core::Value& v) { f.own.emplace_back(k, v); });
  return f;
}

void Foresight::save_tree(core::TableRef root) {
  // The tables its fields hold too (a hazard's planned tiles, a mission's
  // list of units): a look-ahead may change them in place.
  std::vector<core::TableRef> unsaved{root};
  // The limit holds for tables_ as a whole, so both calls from the constructor share it.
  while (!unsaved.empty() && tables_.size() < kMaxTables) {
    core::TableRef t = unsaved.back();
    unsaved.pop_back();
    // A table reached twice is saved once, which also ends the walk when tables refer to each
    // other in a circle.
    if (std::any_of(tables_.begin(), tables_.end(), [&](const Fields& f) { return f.table == t; })) continue;
    tables_.push_back(save_fields(t));
    for (const auto& [key, value] : tables_.back().own)
      if (core::Table* inner = value.table()) unsaved.emplace_back(inner);
  }
}

// With {a = 1} saved and {a = 2, b = 3} found, b is set to nil and a goes back to 1. The added
// keys are collected first, so the table is not changed while each() walks it.
void Foresight::restore_fields(const Fields& f) {
  if (!f.table) return;
  core::Table& t = *f.table;
  // Fields added since are cleared; changed ones are set back.
  std::vector<core::Value> added;
  t.each([&](const core::Value& k, const core::Value&) {
    for (const auto& [key, value] : f.own)
      if (key == k) return;
    added.push_back(k);
  });
  for (const core::Value& k : added) t.set(k, core::Value());
  for (const auto& [key, value] : f.own)
    if (!(t.rawget(key) == value)) t.set(key, value);
}

Foresight::Foresight(core::World& w, Board& board, core::Value mission)
    : w_(w), board_(board), mission_(std::move(mission)) {
  tiles_ = board_.tiles_;
  units_ = board_.units_;
  // Keeps a copy beside a reference to the original, once per unit. Units waiting to emerge are
  // included because a look-ahead can bring them out and change them.
  auto shadow = [&](const core::Ref<Unit>& u) {
    if (!u) return;
    for (const auto& s : shadows_)
      if (s.first == u) return;
    core::Ref<Unit> copy = core::make<Unit>(u->id, u->type);
    copy_fields(*copy, *u);
    shadows_.emplace_back(u, copy);
  };
  for (const auto& u : units_) shadow(u);
  for (const PendingSpawn& s : board_.flow_.pending) shadow(s.unit);
  pending_effects_ = board_.pending_effects_;
  // Only the length of the trace is kept, and the saved flow carries an empty one; restore() cuts
  // the live trace back instead of holding a second copy.
  trace_size_ = board_.flow_.trace.size();
  flow_ = board_.flow_;
  flow_.trace.clear();

  if (auto* g = dynamic_cast<Game*>(w_.game())) {
    power_ = g->power->GetValue();
    power_max_ = g->power->GetMax();
    events_ = g->events;
    objectives_ = g->objectives;
    tips_ = g->tips;
    popups_ = g->popups;
    sounds_ = g->sounds.size();
    game_log_ = g->log.size();
    turn_blocked_ = g->turn_blocked;
  }
  log_size_ = w_.log_lines().size();
  if (Services* s = services(w_)) {
    console_size_ = s->console.size();
    // The generator's state and its queued answers are saved too, so random draws made while
    // looking ahead do not shift those the game makes later.
    random_state_ = s->state_;
    draws_ = s->draws_;
    queued_ints_ = s->queued_ints_;
    queued_bools_ = s->queued_bools_;
  }
  if (PawnFactory* f = pawn_factory(w_)) next_id_ = f->next_id_;
  pawn_ = w_.global(kPawn);
  if (core::Table* m = mission_.table()) {
    save_tree(core::TableRef(m));
    // The hazard is looked up by name as well, since get() may find it where the walk over the
    // mission's own fields does not. If it was saved already, this adds nothing.
    if (core::Table* hazard = m->get(kLiveEnvironment.str()).table()) save_tree(core::TableRef(hazard));
  }
  // Voices are heard in the game only.
  voice_hook_ = w_.global(kTriggerVoiceEvent);
  w_.set_global(kTriggerVoiceEvent, core::Value());
}

// The voice hook comes back only here, not in restore(), so voices stay silent if the same object
// is rewound and played again.
Foresight::~Foresight() {
  restore();
  w_.set_global(kTriggerVoiceEvent, voice_hook_);
}

void Foresight::restore() {
  board_.tiles_ = tiles_;
  // The unit list goes back before the fields: units made during the look-ahead drop out, those
  // removed return, and then each gets its saved values.
  board_.units_ = units_;
  for (const auto& [unit, saved] : shadows_) copy_fields(*unit, *saved);
  board_.pending_effects_ = pending_effects_;
  std::vector<std::string> trace = std::move(board_.flow_.trace);
  board_.flow_ = flow_;
  // With 10 lines saved and 14 now, the last 4 are cut. The smaller size is used so that a trace
  // emptied meanwhile is not padded with blank lines.
  trace.resize(std::min(trace.size(), trace_size_));
  board_.flow_.trace = std::move(trace);

  if (auto* g = dynamic_cast<Game*>(w_.game())) {
    g->power->SetValue(power_);
    g->power->SetMax(power_max_);
    g->events = events_;
    g->objectives = objectives_;
    g->tips = tips_;
    g->popups = popups_;
    if (g->sounds.size() > sounds_) g->sounds.resize(sounds_);
    if (g->log.size() > game_log_) g->log.resize(game_log_);
    g->turn_blocked = turn_blocked_;
  }
  w_.trim_log(log_size_);
  if (Services* s = services(w_)) {
    if (s->console.size() > console_size_) s->console.resize(console_size_);
    s->state_ = random_state_;
    s->draws_ = draws_;
    s->queued_ints_ = queued_ints_;
    s->queued_bools_ = queued_bools_;
  }
  // Gives back the ids used by units made on the way, so the game's numbering goes on as if they
  // had never existed.
  if (PawnFactory* f = pawn_factory(w_)) f->next_id_ = next_id_;
  w_.set_global(kPawn, pawn_);
  for (const Fields& f : tables_) restore_fields(f);
}

// Plays what already waits on the board, in order: fires on the enemy's side, the hazard if asked
// for, queued attacks, emerging units, then the squad's fires. The hazard follows the runner's
// pattern, with an update even after the call that answers false and the same cap.
void Foresight::play_enemy_attacks(bool hazard) {
  EffectPlayer player(w_, board_);
  player.burn(TEAM_ENEMY);
  if (hazard && mission_.is_table() && w_.method(mission_, kIsEnvironmentEffect.str(), {}).truthy()) {
    for (int i = 0; i < MissionRunner::kMaxRepeats; ++i) {
      const bool more = w_.method(mission_, kApplyEnvironmentEffect.str(), {}).truthy();
      update();
      if (!more) break;
    }
  }
  // An update after each, as the runner does: what one attack ends (a train
  // wrecked) is on the board, and counted, before the next one lands.
  for (int id : player.queued_owners()) {
    player.play_queued(id);
    player.play_pending();
    update();
  }
  player.emerge();
  player.play_pending();
  update();
  // The squad's next turn opens with its fires.
  player.burn(TEAM_PLAYER);
  player.play_pending();
}

void Foresight::play_next_enemy_turn() {
  // Pending effects are played after each reported action, so the next enemy chooses on the board
  // as that action left it.
  EnemyAi(w_, board_).act_all([&](const EnemyAction&) { EffectPlayer(w_, board_).play_pending(); });
  update();
  // Its hazard is not planned yet: what it will strike is not known.
  play_enemy_attacks(false);
}

// Follows the order of MissionRunner::update() but writes no account, and plays the effects the
// mission handed over at the end. Without a mission table it does nothing, so callers that need
// pending effects played do that themselves.
void Foresight::update() {
  if (!mission_.is_table()) return;
  board_.flow_.marks.clear();
  w_.method(mission_, kBaseUpdate.str(), {});
  if (auto* g = dynamic_cast<Game*>(w_.game())) g->begin_update();
  w_.method(mission_, kBaseObjectives.str(), {});
  EffectPlayer(w_, board_).play_pending();
}

const std::vector<ObjectiveLine>& Foresight::objectives() const {
  static const std::vector<ObjectiveLine> none;
  auto* g = dynamic_cast<Game*>(w_.game());
  return g ? g->objectives : none;
}

}  // namespace host::standin
