/*
 * Gives access by name to the plain fields of an entry, writes them out as text and builds entries
 * from script arguments. One table pairs each field name with a type and a member pointer; reads,
 * writes and the text dump all work from it, so a field left out of the table is out of reach for
 * all three. SpaceDamage's own get, set and describe pass the object itself as the field struct.
 * Script mistakes go to the world's log, and the field concerned keeps its value.
 */
#include "host/space_damage.h"

#include <array>

#include "core/world.h"

namespace host {

namespace {

enum class FieldType { Tile, Int, Text, Bool, Seconds };

// One row of the table. Only the member pointer that matches `type` is set; the others stay null
// and must not be followed, so each use switches on `type` first.
struct Field {
  const char* name;
  FieldType type;
  Point SpaceDamageFields::*tile = nullptr;
  int SpaceDamageFields::*num = nullptr;
  core::Text SpaceDamageFields::*text = nullptr;
  bool SpaceDamageFields::*flag = nullptr;
  double SpaceDamageFields::*seconds = nullptr;
};

// These helpers fill Field by position, so the nulls must follow the order of its members. A flag
// is the fourth pointer, hence three nulls before it; a new pointer put in the middle would shift
// them all.
constexpr Field tile_field(const char* n, Point SpaceDamageFields::*m) { return {n, FieldType::Tile, m}; }
constexpr Field int_field(const char* n, int SpaceDamageFields::*m) { return {n, FieldType::Int, nullptr, m}; }
constexpr Field text_field(const char* n, core::Text SpaceDamageFields::*m) {
  return {n, FieldType::Text, nullptr, nullptr, m};
}
constexpr Field bool_field(const char* n, bool SpaceDamageFields::*m) {
  return {n, FieldType::Bool, nullptr, nullptr, nullptr, m};
}
constexpr Field seconds_field(const char* n, double SpaceDamageFields::*m) {
  return {n, FieldType::Seconds, nullptr, nullptr, nullptr, nullptr, m};
}

using F = SpaceDamageFields;
// In the order of the struct: the dump lists set fields in this order.
constexpr std::array kFields = {
    tile_field("loc", &F::loc),
    int_field("iDamage", &F::iDamage),
    int_field("iPush", &F::iPush),
    int_field("iFire", &F::iFire),
    int_field("iAcid", &F::iAcid),
    int_field("iSmoke", &F::iSmoke),
    int_field("iShield", &F::iShield),
    int_field("iFrozen", &F::iFrozen),
    int_field("iCrack", &F::iCrack),
    int_field("iInjure", &F::iInjure),
    int_field("iTerrain", &F::iTerrain),
    text_field("sPawn", &F::sPawn),
    text_field("sItem", &F::sItem),
    text_field("sAnimation", &F::sAnimation),
    text_field("sSound", &F::sSound),
    text_field("sScript", &F::sScript),
    text_field("sImageMark", &F::sImageMark),
    bool_field("bHide", &F::bHide),
    bool_field("bHidePath", &F::bHidePath),
    bool_field("bHideIcon", &F::bHideIcon),
    bool_field("bKO_Effect", &F::bKO_Effect),
    bool_field("bEvacuate", &F::bEvacuate),
    seconds_field("fDelay", &F::fDelay),
};

// Field names are interned once, so a lookup compares pointers.
const Field* find_field(core::Str* name) {
  // Built on the first call and kept in step with kFields: keys[i] belongs to kFields[i], which is
  // what lets the loop below return the row by index.
  static const std::array<core::Str*, kFields.size()> keys = [] {
    std::array<core::Str*, kFields.size()> k{};
    for (size_t i = 0; i < kFields.size(); ++i) k[i] = core::Str::intern(kFields[i].name);
    return k;
  }();
  if (!name) return nullptr;
  for (size_t i = 0; i < keys.size(); ++i)
    if (core::Str::equal(keys[i], name)) return &kFields[i];
  return nullptr;
}

// Escapes the quote, the backslash and the newline, and passes all other bytes through. The text
// a"b comes out as "a\"b", so the closing quote of a dumped text can be told from one inside it.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Gives messages of the form "SpaceDamage.iPush: number expected, got ...", ending in the type
// name of the value.
std::string wrong_type(std::string_view owner, const Field& f, std::string_view wanted, const core::Value& v) {
  return std::string(owner) + "." + f.name + ": " + std::string(wanted) + " expected, got " +
         std::string(core::type_name(v.type()));
}

}  // namespace

// The named amounts are tested before the plain number, so a dump shows what they mean instead of
// their bare value.
std::string damage_amount_text(int d) {
  if (d == DAMAGE_DEATH) return "DAMAGE_DEATH";
  if (d == DAMAGE_ZERO) return "DAMAGE_ZERO";
  return std::to_string(d);
}

// The comparison is exact: only a delay equal to FULL_DELAY gets the name.
std::string delay_text(double d) {
  if (d == FULL_DELAY) return "FULL_DELAY";
  return core::format_number(d);
}

std::string quoted_text(std::string_view s) { return quoted(s); }

// An unknown name leaves `out` untouched, so the caller's starting value stands.
bool damage_field_get(const SpaceDamageFields& d, core::Str* name, core::Value& out) {
  const Field* f = find_field(name);
  if (!f) return false;
  switch (f->type) {
    case FieldType::Tile: out = d.*(f->tile); break;
    case FieldType::Int: out = d.*(f->num); break;
    case FieldType::Text: out = core::Value(d.*(f->text)); break;
    case FieldType::Bool: out = d.*(f->flag); break;
    case FieldType::Seconds: out = d.*(f->seconds); break;
  }
  return true;
}

// The result says whether the name is known, not whether the value was stored: a value of the
// wrong type is logged and still gives true.
bool damage_field_set(core::World& w, SpaceDamageFields& d, core::Str* name, const core::Value& v,
                      std::string_view owner) {
  const Field* f = find_field(name);
  if (!f) return false;
  switch (f->type) {
    case FieldType::Tile:
      if (v.is_point())
        d.*(f->tile) = v.point();
      else
        w.log(wrong_type(owner, *f, "Point", v));
      break;
    case FieldType::Int:
      if (v.is_number())
        d.*(f->num) = v.integer();
      else
        w.log(wrong_type(owner, *f, "number", v));
      break;
    case FieldType::Text:
      // A number is accepted and stored as its text. Nil empties a text, while for a tile, an int
      // or a delay it counts as a wrong type.
      if (v.is_text() || v.is_number())
        d.*(f->text) = v.to_string();
      else if (v.is_nil())
        (d.*(f->text)).clear();
      else
        w.log(wrong_type(owner, *f, "text", v));
      break;
    // Takes a value of whatever type by its truthiness, so this case has nothing to log.
    case FieldType::Bool: d.*(f->flag) = v.truthy(); break;
    case FieldType::Seconds:
      if (v.is_number())
        d.*(f->seconds) = v.number();
      else
        w.log(wrong_type(owner, *f, "number", v));
      break;
  }
  return true;
}

std::string damage_fields_text(const SpaceDamageFields& d) {
  // A freshly made struct is the measure of what counts as set, so a changed default in the header
  // changes the dump too.
  static const SpaceDamageFields kDefaults;
  std::string out;
  for (const Field& f : kFields) {
    switch (f.type) {
      case FieldType::Tile: break;  // the tile leads the line
      case FieldType::Int:
        // The member pointer itself is compared to pick out iDamage, the one int with named
        // amounts; the rest print as plain numbers.
        if (d.*(f.num) != kDefaults.*(f.num))
          out += std::string(" ") + f.name + "=" +
                 (f.num == &F::iDamage ? damage_amount_text(d.iDamage) : std::to_string(d.*(f.num)));
        break;
      case FieldType::Text:
        // Empty is the default of the texts and false that of the flags, so neither needs
        // kDefaults.
        if (!(d.*(f.text)).empty()) out += std::string(" ") + f.name + "=" + quoted(d.*(f.text));
        break;
      case FieldType::Bool:
        if (d.*(f.flag)) out += std::string(" ") + f.name + "=true";
        break;
      case FieldType::Seconds:
        if (d.*(f.seconds) != kDefaults.*(f.seconds)) out += std::string(" ") + f.name + "=" + delay_text(d.*(f.seconds));
        break;
    }
  }
  return out;
}

// The result of the lookup can be dropped: for an unknown key `out` is still the nil it started
// as.
core::Value SpaceDamage::get(core::World&, core::Str* key) {
  core::Value out;
  damage_field_get(*this, key, out);
  return out;
}

// class_name() is virtual, so a message about a SoundEffect names that class.
bool SpaceDamage::set(core::World& w, core::Str* key, const core::Value& v) {
  return damage_field_set(w, *this, key, v, class_name());
}

// Each field brings its own leading space, so an entry with nothing set ends right after the tile.
std::string SpaceDamage::describe() const {
  return std::string(class_name()) + "(" + loc.GetString() + damage_fields_text(*this) + ")";
}

core::Value make_space_damage(core::World& w, core::Args args) {
  auto entry = core::make<SpaceDamage>();
  // `i` is the position of the amount: 1 after a tile, 0 without one. For (tile, 2, 1) the tile
  // goes to loc, args[1] gives iDamage 2 and args[2] gives iPush 1; for (2) the amount is args[0].
  size_t i = 0;
  bool has_tile = !args.empty() && args[0].is_point();
  if (has_tile) entry->loc = args[i++].point();
  // A nil amount is skipped without a log, so (tile, nil, 1) makes a push with no damage.
  if (i < args.size() && !args[i].is_nil()) {
    if (args[i].is_number())
      entry->iDamage = args[i].integer();
    else
      w.log("SpaceDamage: bad argument #" + std::to_string(i + 1) + " (number expected, got " +
            std::string(core::type_name(args[i].type())) + ")");
  }
  // A push only follows a tile and an amount.
  if (has_tile && args.size() > 2 && !args[2].is_nil()) {
    if (args[2].is_number())
      entry->iPush = args[2].integer();
    else
      w.log("SpaceDamage: bad argument #3 (direction expected, got " + std::string(core::type_name(args[2].type())) +
            ")");
  }
  return entry;
}

// The two arguments are checked apart from each other: with a bad tile the sound is still set, and
// the other way round. A missing argument is reported as nil.
core::Value make_sound_effect(core::World& w, core::Args args) {
  auto entry = core::make<SoundEffect>();
  if (!args.empty() && args[0].is_point()) {
    entry->loc = args[0].point();
  } else {
    w.log("SoundEffect: bad argument #1 (Point expected, got " +
          std::string(core::type_name(args.empty() ? core::Type::Nil : args[0].type())) + ")");
  }
  if (args.size() > 1 && (args[1].is_text() || args[1].is_number())) {
    entry->sSound = args[1].to_string();
  } else {
    w.log("SoundEffect: bad argument #2 (text expected, got " +
          std::string(core::type_name(args.size() > 1 ? args[1].type() : core::Type::Nil)) + ")");
  }
  return entry;
}

}  // namespace host
