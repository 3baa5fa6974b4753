#include "host/skill_effect.h"

#include <array>

#include "core/recycler.h"
#include "core/world.h"
#include "host/point_list.h"

namespace host {

namespace {

struct KindInfo {
  std::string_view name;
  bool has_tile;
  bool movement;
};

constexpr KindInfo kKinds[] = {
    {"damage", true, false},     {"delay", false, false},     {"bounce", true, false},
    {"sound", false, false},     {"script", false, false},    {"artillery", true, false},
    {"projectile", true, false}, {"melee", true, false},      {"move", true, true},
    {"leap", true, true},        {"charge", true, true},      {"burrow", true, true},
    {"teleport", true, true},    {"grapple", true, false},    {"animation", true, false},
    {"emitter", true, false},    {"burst", true, false},      {"board_shake", false, false},
    {"airstrike", true, false},  {"reverse_airstrike", true, false}, {"dropper", true, false},
    {"voice", false, false},
};
static_assert(std::size(kKinds) == static_cast<size_t>(EventKind::Voice) + 1);

const KindInfo& info(EventKind k) { return kKinds[static_cast<size_t>(k)]; }

std::string tile_text(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

}  // namespace

std::string_view event_kind_name(EventKind k) { return info(k).name; }
bool event_has_tile(EventKind k) { return info(k).has_tile; }
bool event_is_movement(EventKind k) { return info(k).movement; }

std::string EffectEvent::dump() const {
  std::string s(event_kind_name(kind));
  if (event_has_tile(kind)) s += " " + tile_text(damage.loc);
  if (start) s += " start=" + tile_text(*start);
  if (!path.empty()) {
    s += " path=";
    for (size_t i = 0; i < path.size(); ++i) {
      if (i) s += ",";
      s += tile_text(path[i]);
    }
  }
  switch (kind) {
    case EventKind::Delay: s += " seconds=" + core::format_number(amount); break;
    case EventKind::Bounce:
    case EventKind::BoardShake: s += " amount=" + core::format_number(amount); break;
    case EventKind::Sound: s += " path=" + quoted_text(text); break;
    case EventKind::Script: s += " text=" + quoted_text(text); break;
    case EventKind::Artillery:
    case EventKind::Projectile:
    case EventKind::Airstrike:
    case EventKind::ReverseAirstrike:
    case EventKind::Dropper: s += " image=" + quoted_text(image); break;
    case EventKind::Grapple: s += " mode=" + quoted_text(text); break;
    case EventKind::Animation:
      s += " name=" + quoted_text(text);
      if (flags) s += " flags=" + std::to_string(flags);
      break;
    case EventKind::Emitter: s += " name=" + quoted_text(text); break;
    case EventKind::Burst: s += " name=" + quoted_text(text) + " dir=" + std::to_string(dir); break;
    case EventKind::Voice: s += " id=" + quoted_text(text) + " speaker=" + std::to_string(speaker); break;
    default: break;
  }
  if (delay != kDelayNone) s += " delay=" + delay_text(delay);
  s += damage_fields_text(damage);
  return s;
}

// ---- Adders ---------------------------------------------------------------

using EffectRecycler = core::Recycler<SkillEffect>;

core::Ref<SkillEffect> SkillEffect::make() {
  SkillEffect* fx = EffectRecycler::take();
  return core::Ref<SkillEffect>(fx ? fx : new SkillEffect());
}

void SkillEffect::destroy() const {
  auto* self = const_cast<SkillEffect*>(this);
  // Back to a fresh effect; the lists keep their storage. A field added to
  // the class must be reset here too (the size check below is the reminder).
  static_assert(sizeof(SkillEffect) == 112, "reset every field of SkillEffect here");
  self->effect.clear();
  self->q_effect.clear();
  self->piOrigin = kNoTile;
  self->iOwner = -1;
  self->impact_sound.clear();
  if (!EffectRecycler::keep(self)) delete self;
}

void SkillEffect::add(bool queued, EventKind kind, const Entry& d) { list(queued).emplace(kind, d); }

void SkillEffect::AddDelay(double seconds) {
  EffectEvent& e = list(false).emplace(EventKind::Delay);
  e.amount = seconds;
}

void SkillEffect::AddBounce(Point tile, double amount) {
  EffectEvent& e = list(false).emplace(EventKind::Bounce);
  e.damage.loc = tile;
  e.amount = amount;
}

void SkillEffect::AddSound(core::Text path) {
  EffectEvent& e = list(false).emplace(EventKind::Sound);
  e.text = std::move(path);
}

void SkillEffect::add_script(bool queued, core::Text text) {
  EffectEvent& e = list(queued).emplace(EventKind::Script);
  e.text = std::move(text);
}

void SkillEffect::add_shot(bool queued, EventKind kind, std::optional<Point> start, const Entry& d,
                           core::Text image, double delay) {
  EffectEvent& e = list(queued).emplace(kind, d);
  e.start = start;
  e.image = std::move(image);
  e.delay = delay;
}

void SkillEffect::add_melee(bool queued, Point attacker, const Entry& d, double delay) {
  EffectEvent& e = list(queued).emplace(EventKind::Melee, d);
  e.start = attacker;
  e.delay = delay;
}

void SkillEffect::add_path(bool queued, EventKind kind, Path path, double delay) {
  EffectEvent& e = list(queued).emplace(kind);
  // The event's tile is where the unit ends; an empty path moves nobody.
  e.damage.loc = path.empty() ? kNoTile : path.back();
  e.path = std::move(path);
  e.delay = delay;
}

void SkillEffect::add_plane(EventKind kind, Point tile, core::Text image) {
  EffectEvent& e = list(false).emplace(kind);
  e.damage.loc = tile;
  e.image = std::move(image);
}

void SkillEffect::AddGrapple(Point from, Point to, core::Text mode) {
  EffectEvent& e = list(false).emplace(EventKind::Grapple);
  e.damage.loc = to;
  e.start = from;
  e.text = std::move(mode);
}

void SkillEffect::AddAnimation(Point tile, core::Text name, int flags) {
  EffectEvent& e = list(false).emplace(EventKind::Animation);
  e.damage.loc = tile;
  e.text = std::move(name);
  e.flags = flags;
}

void SkillEffect::AddEmitter(Point tile, core::Text name) {
  EffectEvent& e = list(false).emplace(EventKind::Emitter);
  e.damage.loc = tile;
  e.text = std::move(name);
}

void SkillEffect::AddBurst(Point tile, core::Text name, int dir) {
  EffectEvent& e = list(false).emplace(EventKind::Burst);
  e.damage.loc = tile;
  e.text = std::move(name);
  e.dir = dir;
}

void SkillEffect::AddBoardShake(double amount) {
  EffectEvent& e = list(false).emplace(EventKind::BoardShake);
  e.amount = amount;
}

void SkillEffect::AddDropper(const Entry& d, core::Text image) {
  EffectEvent& e = list(false).emplace(EventKind::Dropper, d);
  e.image = std::move(image);
}

void SkillEffect::AddVoice(core::Text id, int speaker) {
  EffectEvent& e = list(false).emplace(EventKind::Voice);
  e.text = std::move(id);
  e.speaker = speaker;
}

std::string SkillEffect::dump() const {
  std::string out;
  if (iOwner != -1 || piOrigin != kNoTile) {
    out += "effect";
    if (iOwner != -1) out += " iOwner=" + std::to_string(iOwner);
    if (piOrigin != kNoTile) out += " piOrigin=" + tile_text(piOrigin);
    out += "\n";
  }
  for (const EffectEvent& e : effect) out += e.dump() + "\n";
  for (const EffectEvent& e : q_effect) out += "queued " + e.dump() + "\n";
  return out;
}

std::string SkillEffect::describe() const {
  return "SkillEffect(" + std::to_string(effect.size()) + " instant, " + std::to_string(q_effect.size()) +
         " queued)";
}

// ---- Script side ----------------------------------------------------------

namespace {

const core::Key kEffect("effect");
const core::Key kQEffect("q_effect");
const core::Key kPiOrigin("piOrigin");
const core::Key kIOwner("iOwner");
const core::Key kImpactSound("impact_sound");
const core::Key kSize("size");
const core::Key kIndex("index");
const core::Key kEmpty("empty");
const core::Key kBack("back");
const core::Key kIsMovement("IsMovement");
const core::Key kMoveStart("MoveStart");
const core::Key kMoveEnd("MoveEnd");

// Reads the arguments of one script call; the first bad one is logged and
// the call then adds nothing.
struct Parse {
  core::World& w;
  std::string_view op;
  core::Args args;
  bool ok = true;

  const core::Value& at(size_t i) const {
    return i < args.size() ? args[i] : core::kNoValue;
  }
  void bad(size_t i, std::string_view wanted) {
    if (ok)
      w.log("SkillEffect:" + std::string(op) + ": bad argument #" + std::to_string(i + 1) + " (" +
            std::string(wanted) + " expected, got " + std::string(core::type_name(at(i).type())) + ")");
    ok = false;
  }
  Point point(size_t i) {
    if (at(i).is_point()) return at(i).point();
    bad(i, "Point");
    return kNoTile;
  }
  const SpaceDamageFields* entry(size_t i) {
    if (const SpaceDamageFields* f = entry_fields(at(i))) return f;
    bad(i, "SpaceDamage");
    return nullptr;
  }
  // Texts as the typed functions take them: numbers give their text, nil the empty text.
  std::string text(size_t i) {
    const core::Value& v = at(i);
    if (v.is_text() || v.is_number()) return v.to_string();
    if (!v.is_nil()) bad(i, "text");
    return {};
  }
  double number(size_t i) {
    const core::Value& v = at(i);
    if (!v.is_number() && !v.is_nil()) bad(i, "number");
    return v.number();
  }
  int integer(size_t i, int fallback) {
    const core::Value& v = at(i);
    if (v.is_nil()) return fallback;
    if (!v.is_number()) bad(i, "number");
    return v.integer();
  }
  double delay(size_t i) {
    const core::Value& v = at(i);
    if (v.is_nil()) return kDelayNone;
    if (!v.is_number()) bad(i, "delay");
    return v.number();
  }
  // A path as a PointList or list of points, or as two tiles (from, to).
  SkillEffect::Path path(size_t i, size_t& next) {
    if (at(i).is_point() && at(i + 1).is_point()) {
      next = i + 2;
      return {at(i).point(), at(i + 1).point()};
    }
    next = i + 1;
    SkillEffect::Path p;
    if (!points_of(w, at(i), p, "SkillEffect:" + std::string(op))) ok = false;
    return p;
  }
};

using Handler = void (*)(SkillEffect&, Parse&);

void shot(SkillEffect& fx, Parse& p, bool queued, EventKind kind) {
  size_t i = 0;
  std::optional<Point> start;
  if (p.at(0).is_point()) start = p.at(i++).point();
  const SpaceDamageFields* d = p.entry(i);
  std::string image = p.text(i + 1);
  double delay = p.delay(i + 2);
  if (!p.ok) return;
  EffectEvent e;
  e.kind = kind;
  e.damage = *d;
  e.start = start;
  e.image = std::move(image);
  e.delay = delay;
  fx.add(queued, std::move(e));
}

void melee(SkillEffect& fx, Parse& p, bool queued) {
  Point from = p.point(0);
  const SpaceDamageFields* d = p.entry(1);
  double delay = p.delay(2);
  if (!p.ok) return;
  queued ? fx.AddQueuedMelee(from, *d, delay) : fx.AddMelee(from, *d, delay);
}

void movement(SkillEffect& fx, Parse& p, bool queued, EventKind kind) {
  size_t next = 0;
  SkillEffect::Path path = p.path(0, next);
  double delay = p.delay(next);
  if (!p.ok) return;
  EffectEvent e;
  e.kind = kind;
  e.damage.loc = path.empty() ? kNoTile : path.back();
  e.path = std::move(path);
  e.delay = delay;
  fx.add(queued, std::move(e));
}

struct Op {
  const char* name;
  Handler run;
};

const Op kOps[] = {
    {"AddDamage", [](SkillEffect& fx, Parse& p) { if (auto* d = p.entry(0)) fx.AddDamage(*d); }},
    {"AddQueuedDamage", [](SkillEffect& fx, Parse& p) { if (auto* d = p.entry(0)) fx.AddQueuedDamage(*d); }},
    {"AddDelay", [](SkillEffect& fx, Parse& p) { double s = p.number(0); if (p.ok) fx.AddDelay(s); }},
    {"AddBounce",
     [](SkillEffect& fx, Parse& p) {
       Point t = p.point(0);
       double n = p.number(1);
       if (p.ok) fx.AddBounce(t, n);
     }},
    {"AddSound", [](SkillEffect& fx, Parse& p) { std::string s = p.text(0); if (p.ok) fx.AddSound(std::move(s)); }},
    {"AddScript", [](SkillEffect& fx, Parse& p) { std::string s = p.text(0); if (p.ok) fx.AddScript(std::move(s)); }},
    {"AddQueuedScript",
     [](SkillEffect& fx, Parse& p) { std::string s = p.text(0); if (p.ok) fx.AddQueuedScript(std::move(s)); }},
    {"AddArtillery", [](SkillEffect& fx, Parse& p) { shot(fx, p, false, EventKind::Artillery); }},
    {"AddQueuedArtillery", [](SkillEffect& fx, Parse& p) { shot(fx, p, true, EventKind::Artillery); }},
    {"AddProjectile", [](SkillEffect& fx, Parse& p) { shot(fx, p, false, EventKind::Projectile); }},
    {"AddQueuedProjectile", [](SkillEffect& fx, Parse& p) { shot(fx, p, true, EventKind::Projectile); }},
    {"AddMelee", [](SkillEffect& fx, Parse& p) { melee(fx, p, false); }},
    {"AddQueuedMelee", [](SkillEffect& fx, Parse& p) { melee(fx, p, true); }},
    {"AddMove", [](SkillEffect& fx, Parse& p) { movement(fx, p, false, EventKind::Move); }},
    {"AddQueuedMove", [](SkillEffect& fx, Parse& p) { movement(fx, p, true, EventKind::Move); }},
    {"AddLeap", [](SkillEffect& fx, Parse& p) { movement(fx, p, false, EventKind::Leap); }},
    {"AddCharge", [](SkillEffect& fx, Parse& p) { movement(fx, p, false, EventKind::Charge); }},
    {"AddQueuedCharge", [](SkillEffect& fx, Parse& p) { movement(fx, p, true, EventKind::Charge); }},
    {"AddBurrow", [](SkillEffect& fx, Parse& p) { movement(fx, p, false, EventKind::Burrow); }},
    {"AddTeleport",
     [](SkillEffect& fx, Parse& p) {
       Point a = p.point(0), b = p.point(1);
       double delay = p.delay(2);
       if (p.ok) fx.AddTeleport(a, b, delay);
     }},
    {"AddGrapple",
     [](SkillEffect& fx, Parse& p) {
       Point a = p.point(0), b = p.point(1);
       std::string mode = p.text(2);
       if (p.ok) fx.AddGrapple(a, b, std::move(mode));
     }},
    {"AddAnimation",
     [](SkillEffect& fx, Parse& p) {
       Point t = p.point(0);
       std::string name = p.text(1);
       int flags = p.integer(2, 0);
       if (p.ok) fx.AddAnimation(t, std::move(name), flags);
     }},
    {"AddEmitter",
     [](SkillEffect& fx, Parse& p) {
       Point t = p.point(0);
       std::string name = p.text(1);
       if (p.ok) fx.AddEmitter(t, std::move(name));
     }},
    {"AddBurst",
     [](SkillEffect& fx, Parse& p) {
       Point t = p.point(0);
       std::string name = p.text(1);
       int dir = p.integer(2, DIR_NONE);
       if (p.ok) fx.AddBurst(t, std::move(name), dir);
     }},
    {"AddBoardShake", [](SkillEffect& fx, Parse& p) { double n = p.number(0); if (p.ok) fx.AddBoardShake(n); }},
    {"AddAirstrike",
     [](SkillEffect& fx, Parse& p) {
       Point t = p.point(0);
       std::string image = p.text(1);
       if (p.ok) fx.AddAirstrike(t, std::move(image));
     }},
    {"AddReverseAirstrike",
     [](SkillEffect& fx, Parse& p) {
       Point t = p.point(0);
       std::string image = p.text(1);
       if (p.ok) fx.AddReverseAirstrike(t, std::move(image));
     }},
    {"AddDropper",
     [](SkillEffect& fx, Parse& p) {
       const SpaceDamageFields* d = p.entry(0);
       std::string image = p.text(1);
       if (p.ok) fx.AddDropper(*d, std::move(image));
     }},
    {"AddVoice",
     [](SkillEffect& fx, Parse& p) {
       std::string id = p.text(0);
       int speaker = p.integer(1, -1);
       if (p.ok) fx.AddVoice(std::move(id), speaker);
     }},
};

Handler find_op(core::Str* name) {
  static const auto keys = [] {
    std::array<core::Str*, std::size(kOps)> k{};
    for (size_t i = 0; i < k.size(); ++i) k[i] = core::Str::intern(kOps[i].name);
    return k;
  }();
  for (size_t i = 0; i < keys.size(); ++i)
    if (core::Str::equal(keys[i], name)) return kOps[i].run;
  return nullptr;
}

}  // namespace

core::Value SkillEffect::get(core::World& w, core::Str* key) {
  if (key == kEffect.str() || key == kQEffect.str()) {
    // A view holds the effect; an effect nobody holds (one on the C++ stack)
    // would be freed when the view lets go.
    if (refs() == 0) {
      w.log("SkillEffect." + std::string(key->view()) + ": only a shared effect hands out its lists");
      return {};
    }
    return core::make<EventListView>(core::Ref<SkillEffect>(this), key == kQEffect.str());
  }
  if (key == kPiOrigin.str()) return piOrigin;
  if (key == kIOwner.str()) return iOwner;
  if (key == kImpactSound.str()) return impact_sound;
  return {};
}

bool SkillEffect::set(core::World& w, core::Str* key, const core::Value& v) {
  if (key == kPiOrigin.str()) {
    if (v.is_point())
      piOrigin = v.point();
    else
      w.log("SkillEffect.piOrigin: Point expected, got " + std::string(core::type_name(v.type())));
    return true;
  }
  if (key == kImpactSound.str()) {
    if (v.is_text())
      impact_sound = std::string(v.text());
    else
      w.log("SkillEffect.impact_sound: text expected, got " + std::string(core::type_name(v.type())));
    return true;
  }
  if (key == kIOwner.str()) {
    if (v.is_number())
      iOwner = v.integer();
    else
      w.log("SkillEffect.iOwner: number expected, got " + std::string(core::type_name(v.type())));
    return true;
  }
  return false;
}

core::Value SkillEffect::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  Handler run = find_op(name);
  if (!run) {
    found = false;
    return {};
  }
  found = true;
  Parse p{w, name->view(), args};
  run(*this, p);
  return {};
}

core::Value EventListView::call(core::World& w, core::Str* name, core::Args args, bool& found) {
  found = true;
  EventList& l = list();
  if (name == kSize.str()) return l.size();
  if (name == kEmpty.str()) return l.empty();
  if (name == kIndex.str()) {
    if (args.empty() || !args[0].is_number()) {
      w.log("EffectList:index: position expected, got " +
            std::string(core::type_name(args.empty() ? core::Type::Nil : args[0].type())));
      return {};
    }
    int i = args[0].integer();
    if (!l.index(i)) {
      w.log("EffectList:index: position " + std::to_string(i) + " out of range 1.." + std::to_string(l.size()));
      return {};
    }
    return core::make<EventView>(owner_, queued_, i);
  }
  if (name == kBack.str()) {
    if (l.empty()) {
      w.log("EffectList:back: the list is empty");
      return {};
    }
    return core::make<EventView>(owner_, queued_, l.size());
  }
  found = false;
  return {};
}

std::string EventListView::describe() const {
  return std::string(queued_ ? "q_effect(" : "effect(") + std::to_string(list().size()) + " events)";
}

EffectEvent* EventView::live(core::World& w) const {
  EffectEvent* e = event();
  if (!e) w.log("EffectEvent: position " + std::to_string(position_) + " is no longer in its effect");
  return e;
}

core::Value EventView::get(core::World& w, core::Str* key) {
  EffectEvent* e = live(w);
  core::Value out;
  if (e) damage_field_get(e->damage, key, out);
  return out;
}

bool EventView::set(core::World& w, core::Str* key, const core::Value& v) {
  EffectEvent* e = live(w);
  if (!e) return true;  // already logged
  return damage_field_set(w, e->damage, key, v, kClassName);
}

core::Value EventView::call(core::World& w, core::Str* name, core::Args, bool& found) {
  found = true;
  bool known = name == kIsMovement.str() || name == kMoveStart.str() || name == kMoveEnd.str();
  if (!known) {
    found = false;
    return {};
  }
  EffectEvent* e = live(w);
  if (!e) return {};
  if (name == kIsMovement.str()) return e->IsMovement();
  if (name == kMoveStart.str()) return e->MoveStart();
  return e->MoveEnd();
}

std::string EventView::describe() const {
  const EffectEvent* e = event();
  return e ? "EffectEvent(" + e->dump() + ")" : "EffectEvent(gone)";
}

const SpaceDamageFields* entry_fields(const core::Value& v) {
  if (const SpaceDamage* d = v.as<SpaceDamage>()) return d;
  if (const EventView* e = v.as<EventView>()) {
    if (const EffectEvent* ev = e->event()) return &ev->damage;
  }
  return nullptr;
}

}  // namespace host
