// What a hook hands the engine host to play: an instant list and a queued
// list of events. Building an effect changes nothing; events play in the
// order added. Every adder copies its entry, so content may change one
// SpaceDamage and add it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "host/constants.h"
#include "host/point.h"
#include "host/space_damage.h"

namespace host {

enum class EventKind : uint8_t {
  Damage,      // an entry on its tile
  Delay,       // a pause of `amount` seconds
  Bounce,      // the tile bounces by `amount`
  Sound,       // the sound `text`
  Script,      // the effect script `text`
  Artillery,   // a shell with `image` arcs (from `start` or the actor) onto the entry's tile
  Projectile,  // a shot with `image` flies (from `start` or the actor) to the entry's tile
  Melee,       // a strike from `start` (the attacker) on the entry's tile
  Move,        // the unit on the path's first tile walks it
  Leap,        // ... jumps to its last tile
  Charge,      // ... runs along it
  Burrow,      // ... burrows to its last tile
  Teleport,    // ... teleports to its last tile (a path of two)
  Grapple,     // the unit on the tile is webbed from `start`, in mode `text`
  Animation,   // the animation `text` on the tile, with `flags`
  Emitter,     // the emitter `text` starts at the tile
  Burst,       // one burst of emitter `text` at the tile, toward `dir`
  BoardShake,  // the board shakes by `amount`
  Airstrike,   // a plane with `image` flies along the row from the tile
  ReverseAirstrike,  // ... along the column from the tile
  Dropper,     // `image` falls onto the entry's tile, then the entry applies
  Voice,       // the voice event `text` spoken by `speaker`
};

std::string_view event_kind_name(EventKind k);
bool event_has_tile(EventKind k);
bool event_is_movement(EventKind k);

struct EffectEvent {
  EffectEvent() = default;
  explicit EffectEvent(EventKind k) : kind(k) {}
  EffectEvent(EventKind k, const SpaceDamageFields& d) : kind(k), damage(d) {}

  EventKind kind = EventKind::Damage;
  SpaceDamageFields damage;      // the copied entry; its loc is the event's tile (kNoTile when none)
  std::optional<Point> start;    // shot start, melee attacker, grapple source
  std::vector<Point> path;       // movements
  core::Text image;              // shell, shot, plane or dropped image
  core::Text text;               // sound path, script, animation or emitter name, voice id, grapple mode
  double amount = 0;             // bounce, board shake, pause seconds
  int dir = DIR_NONE;            // burst direction
  int speaker = -1;              // voice speaker
  int flags = 0;                 // animation flags (ANIM_...)
  double delay = kDelayNone;     // timing: NO_DELAY, FULL_DELAY, seconds, or kDelayNone

  Point tile() const { return damage.loc; }
  bool IsMovement() const { return event_is_movement(kind); }
  // First and last tile of a movement; the off-board tile for other events.
  Point MoveStart() const { return IsMovement() && !path.empty() ? path.front() : kNoTile; }
  Point MoveEnd() const { return IsMovement() && !path.empty() ? path.back() : kNoTile; }

  // One line of the canonical dump (without the queued prefix).
  std::string dump() const;
};

// One list of an effect. Positions count from 1; out of range gives null.
class EventList {
 public:
  int size() const { return static_cast<int>(events_.size()); }
  bool empty() const { return events_.empty(); }
  EffectEvent* index(int i) { return i >= 1 && i <= size() ? &events_[static_cast<size_t>(i - 1)] : nullptr; }
  const EffectEvent* index(int i) const { return const_cast<EventList*>(this)->index(i); }
  EffectEvent* back() { return events_.empty() ? nullptr : &events_.back(); }
  const EffectEvent* back() const { return events_.empty() ? nullptr : &events_.back(); }
  void push(EffectEvent e) { emplace(std::move(e)); }
  // Builds the event in place. The arguments may refer into this list: the
  // new event is made before the old ones move.
  template <class... A>
  EffectEvent& emplace(A&&... a) {
    if (events_.capacity() == 0) events_.reserve(4);  // most effects hold a few events: grow once at most
    return events_.emplace_back(std::forward<A>(a)...);
  }
  void clear() { events_.clear(); }

  const std::vector<EffectEvent>& events() const { return events_; }
  std::vector<EffectEvent>::const_iterator begin() const { return events_.begin(); }
  std::vector<EffectEvent>::const_iterator end() const { return events_.end(); }
  std::vector<EffectEvent>::iterator begin() { return events_.begin(); }
  std::vector<EffectEvent>::iterator end() { return events_.end(); }

 private:
  std::vector<EffectEvent> events_;
};

class SkillEffect final : public core::Object {
 public:
  static constexpr const char* kClassName = "SkillEffect";
  using Entry = SpaceDamageFields;
  using Path = std::vector<Point>;

  // A fresh effect; reuses one dropped earlier when there is one, so the
  // enemy AI's thousands of trial effects a turn allocate nothing.
  static core::Ref<SkillEffect> make();

  EventList effect;    // instant: played when the effect is handed over or the attack fires
  EventList q_effect;  // queued: shown now, carried out at the unit's next attack
  Point piOrigin = kNoTile;  // start of shots not fired by the actor; kNoTile = the actor
  int iOwner = -1;           // ENV_EFFECT marks a hazard's effect; -1 = none
  std::string impact_sound;  // played where its shells land; empty = none

  // Instant list.
  void AddDamage(const Entry& d) { add(false, EventKind::Damage, d); }
  void AddDelay(double seconds);
  void AddBounce(Point tile, double amount);
  void AddSound(core::Text path);
  void AddScript(core::Text text) { add_script(false, std::move(text)); }
  void AddArtillery(const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(false, EventKind::Artillery, std::nullopt, d, std::move(image), delay);
  }
  void AddArtillery(Point start, const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(false, EventKind::Artillery, start, d, std::move(image), delay);
  }
  void AddProjectile(const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(false, EventKind::Projectile, std::nullopt, d, std::move(image), delay);
  }
  void AddProjectile(Point start, const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(false, EventKind::Projectile, start, d, std::move(image), delay);
  }
  void AddMelee(Point attacker, const Entry& d, double delay = kDelayNone) { add_melee(false, attacker, d, delay); }
  void AddMove(Path path, double delay = kDelayNone) { add_path(false, EventKind::Move, std::move(path), delay); }
  void AddLeap(Path path, double delay = kDelayNone) { add_path(false, EventKind::Leap, std::move(path), delay); }
  void AddLeap(Point from, Point to, double delay = kDelayNone) { AddLeap(Path{from, to}, delay); }
  void AddCharge(Path path, double delay = kDelayNone) { add_path(false, EventKind::Charge, std::move(path), delay); }
  void AddBurrow(Path path, double delay = kDelayNone) { add_path(false, EventKind::Burrow, std::move(path), delay); }
  void AddTeleport(Point from, Point to, double delay = kDelayNone) {
    add_path(false, EventKind::Teleport, Path{from, to}, delay);
  }
  void AddGrapple(Point from, Point to, core::Text mode);
  void AddAnimation(Point tile, core::Text name, int flags = 0);
  void AddEmitter(Point tile, core::Text name);
  void AddBurst(Point tile, core::Text name, int dir = DIR_NONE);
  void AddBoardShake(double amount);
  void AddAirstrike(Point tile, core::Text image) { add_plane(EventKind::Airstrike, tile, std::move(image)); }
  void AddReverseAirstrike(Point tile, core::Text image) {
    add_plane(EventKind::ReverseAirstrike, tile, std::move(image));
  }
  void AddDropper(const Entry& d, core::Text image);
  void AddVoice(core::Text id, int speaker = -1);

  // Queued list.
  void AddQueuedDamage(const Entry& d) { add(true, EventKind::Damage, d); }
  void AddQueuedScript(core::Text text) { add_script(true, std::move(text)); }
  void AddQueuedArtillery(const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(true, EventKind::Artillery, std::nullopt, d, std::move(image), delay);
  }
  void AddQueuedArtillery(Point start, const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(true, EventKind::Artillery, start, d, std::move(image), delay);
  }
  void AddQueuedProjectile(const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(true, EventKind::Projectile, std::nullopt, d, std::move(image), delay);
  }
  void AddQueuedProjectile(Point start, const Entry& d, core::Text image, double delay = kDelayNone) {
    add_shot(true, EventKind::Projectile, start, d, std::move(image), delay);
  }
  void AddQueuedMelee(Point attacker, const Entry& d, double delay = kDelayNone) {
    add_melee(true, attacker, d, delay);
  }
  void AddQueuedMove(Path path, double delay = kDelayNone) { add_path(true, EventKind::Move, std::move(path), delay); }
  void AddQueuedCharge(Path path, double delay = kDelayNone) {
    add_path(true, EventKind::Charge, std::move(path), delay);
  }

  EventList& list(bool queued) { return queued ? q_effect : effect; }
  const EventList& list(bool queued) const { return queued ? q_effect : effect; }
  bool empty() const { return effect.empty() && q_effect.empty(); }
  // Appends an event as built; the general form behind every adder.
  void add(bool queued, EffectEvent e) { list(queued).push(std::move(e)); }

  // The canonical text: one line per event, instant list first, queued
  // lines prefixed "queued ". A first line "effect ..." appears only when
  // iOwner or piOrigin is set. See EffectEvent::dump for a line.
  std::string dump() const;

  std::string_view class_name() const override { return kClassName; }
  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;

 protected:
  void destroy() const override;

 private:
  void add(bool queued, EventKind kind, const Entry& d);
  void add_script(bool queued, core::Text text);
  void add_shot(bool queued, EventKind kind, std::optional<Point> start, const Entry& d, core::Text image,
                double delay);
  void add_melee(bool queued, Point attacker, const Entry& d, double delay);
  void add_path(bool queued, EventKind kind, Path path, double delay);
  void add_plane(EventKind kind, Point tile, core::Text image);
};

// Scripts reach a list as `effect.effect` / `effect.q_effect`, and an event
// as `list:index(i)` / `list:back()`. Both are views into the effect, which
// they keep alive; an event view reads and writes the event's entry fields
// and answers IsMovement, MoveStart and MoveEnd.
class EventListView : public core::Object {
 public:
  static constexpr const char* kClassName = "EffectList";
  EventListView(core::Ref<SkillEffect> owner, bool queued) : owner_(std::move(owner)), queued_(queued) {}
  EventList& list() const { return owner_->list(queued_); }
  std::string_view class_name() const override { return kClassName; }
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;

 private:
  core::Ref<SkillEffect> owner_;
  bool queued_;
};

class EventView : public core::Object {
 public:
  static constexpr const char* kClassName = "EffectEvent";
  EventView(core::Ref<SkillEffect> owner, bool queued, int position)
      : owner_(std::move(owner)), queued_(queued), position_(position) {}
  // The event, or null once the list no longer holds that position.
  EffectEvent* event() const { return owner_->list(queued_).index(position_); }
  std::string_view class_name() const override { return kClassName; }
  core::Value get(core::World& w, core::Str* key) override;
  bool set(core::World& w, core::Str* key, const core::Value& v) override;
  core::Value call(core::World& w, core::Str* name, core::Args args, bool& found) override;
  std::string describe() const override;

 private:
  EffectEvent* live(core::World& w) const;
  core::Ref<SkillEffect> owner_;
  bool queued_;
  int position_;  // from 1
};

// The entry fields behind a script value: a SpaceDamage (or SoundEffect) or
// an event view. Null for anything else.
const SpaceDamageFields* entry_fields(const core::Value& v);

}  // namespace host
