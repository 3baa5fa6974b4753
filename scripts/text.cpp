/*
 * Looks up and fills in the game's texts, and works out where tutorial tips go on the screen.
 * load_text publishes the built-in tutorial texts, runs the glyph-set loaders and registers the
 * functions as globals. A text request asks the host for the localized text first, turns to the
 * script tables if there is none, and then fills in $1 to $3; the dialog and language variants
 * build on that. Tip positions start from the UI registries or the screen size and are shifted for
 * phone, gamepad, touch or large font. The line-breaking sets are kept as code points and encoded
 * as UTF-8 at load.
 */
#include "scripts/text.h"
#include "scripts/prelude.h"

#include <cmath>
#include <string>

#include "core/function.h"
#include "core/table.h"
#include "host/content_values.h"
#include "host/game.h"
#include "host/services.h"
#include "host/ui_values.h"
#include "scripts/global.h"
#include "scripts/localization/charset.h"
#include "scripts/modules.h"

namespace rules {

namespace {

// The line-breaking sets as code points, so every member is visible and
// look-alike characters (")" and "）") cannot be confused in the source.
// GetKoreanForbStartChars: 46
constexpr char32_t kKoreanForbStartChars[] = {
    0x0029, 0xFF09, 0x005D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0xFF60, 0x300D, 0x300F, 0x3011, 0x3019,
    0x3017, 0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2,
    0x00B0, 0x0027, 0x0022, 0x2020, 0x2021, 0x2103, 0x3006, 0x3008, 0x300A, 0x300C, 0x300E, 0x3015,
    0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D,
};
// GetKoreanForbEndChars: 36
constexpr char32_t kKoreanForbEndChars[] = {
    0x0028, 0xFF08, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0xFF5F, 0x300C, 0x300E, 0x3010, 0x3014,
    0x3016, 0x0024, 0x0028, 0x005B, 0x007B, 0x00A3, 0x00A5, 0x0027, 0x0022, 0x3005, 0x3007, 0x3009,
    0x300B, 0x300D, 0x3014, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF60, 0xFFE5, 0xFFE6, 0x0020, 0x0023,
};
// GetArabicPunctuationChars: 50
constexpr char32_t kArabicPunctuationChars[] = {
    0x002C, 0x003B, 0x002E, 0x003A, 0xFF0C, 0x3001, 0x060C, 0x0020, 0x003F, 0x00BF, 0x0021, 0x00BF,
    0x0028, 0xFF08, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0xFF5F, 0x300C, 0x300E, 0x3010, 0x3014,
    0x3016, 0x0029, 0xFF09, 0x005D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0xFF60, 0x300D, 0x300F, 0x3011,
    0x3019, 0x3017, 0x002B, 0x002D, 0x002F, 0x002A, 0x0648, 0x003C, 0x003E, 0x0040, 0x0023, 0x0024,
    0x0025, 0x005E,
};
// GetJapaneseForbStartChars: 83
constexpr char32_t kJapaneseForbStartChars[] = {
    0x0029, 0xFF09, 0x005D, 0xFF3D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3019,
    0x3017, 0x301F, 0x0027, 0x0022, 0xFF60, 0x00BB, 0x30FD, 0x30FE, 0x30FC, 0x30A1, 0x30A3, 0x30A5,
    0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x3041, 0x3043, 0x3045,
    0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x31F0, 0x31F1, 0x31F2,
    0x31F3, 0x31F4, 0x31F5, 0x31F6, 0x31F7, 0x31F8, 0x31F9, 0x31FA, 0x31FB, 0x31FC, 0x31FD, 0x31FE,
    0x31FF, 0x3005, 0x303B, 0x2010, 0x30A0, 0x2013, 0x301C, 0x003F, 0xFF01, 0x0021, 0x203C, 0x2047,
    0x2048, 0x2049, 0x30FB, 0x3001, 0x003A, 0x003B, 0x002C, 0x3002, 0x002E, 0xFF1F, 0x201D,
};
// GetJapaneseForbEndChars: 19
constexpr char32_t kJapaneseForbEndChars[] = {
    0x0028, 0xFF08, 0xFF3B, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3018,
    0x3016, 0x301D, 0x201C, 0x0027, 0x0022, 0xFF5F, 0x00AB,
};
// GetChineseForbStartChars: 56
constexpr char32_t kChineseForbStartChars[] = {
    0x0029, 0xFF09, 0x005D, 0xFF3D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3019,
    0x3017, 0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2,
    0x00B0, 0x00B7, 0x0027, 0x0022, 0x2020, 0x2021, 0x203A, 0x2103, 0x2236, 0x3001, 0x3002, 0x3003,
    0x3006, 0x3015, 0x3017, 0x301E, 0xFE5A, 0xFE5C, 0xFF01, 0xFF02, 0xFF05, 0xFF07, 0xFF09, 0xFF0C,
    0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF5E, 0x201D,
};
// GetChineseForbEndChars: 39
constexpr char32_t kChineseForbEndChars[] = {
    0x0028, 0xFF08, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0xFF5F, 0x300C, 0x300E, 0x3010, 0x3014,
    0x3016, 0x0024, 0x0028, 0x00A3, 0x00A5, 0x00B7, 0x0027, 0x0022, 0x3008, 0x300A, 0x300C, 0x300E,
    0x3010, 0x3014, 0x3016, 0x301D, 0x201C, 0xFE59, 0xFE5B, 0xFF04, 0xFF08, 0xFF0E, 0xFF3B, 0x005B,
    0xFF5B, 0xFFE1, 0xFFE5,
};
// GetChineseTraditionalForbStartChars: 72
constexpr char32_t kChineseTraditionalForbStartChars[] = {
    0x0029, 0xFF09, 0x005D, 0xFF3D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3019,
    0x3017, 0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2, 0x00B7,
    0x2013, 0x2014, 0x0020, 0x0027, 0x0022, 0x2022, 0x0020, 0x3001, 0x3002, 0x3006, 0x301E, 0x3015,
    0x3009, 0x300B, 0x300D, 0xFE30, 0xFE31, 0xFE32, 0xFE33, 0xFE50, 0xFE51, 0xFE52, 0xFE53, 0xFE54,
    0xFE55, 0xFE56, 0xFE58, 0xFE5A, 0xFE5C, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F,
    0xFE36, 0xFE38, 0xFE3A, 0xFE3C, 0xFE3E, 0xFE40, 0xFE42, 0xFE57, 0xFF3D, 0xFF5C, 0xFF5D, 0xFF64,
};
// GetChineseTraditionalForbEndChars: 41
constexpr char32_t kChineseTraditionalForbEndChars[] = {
    0x0028, 0xFF08, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0xFF5F, 0x300C, 0x300E, 0x3010, 0x3014,
    0x3016, 0x0028, 0x005B, 0x007B, 0x00A3, 0x00A5, 0x0027, 0x0022, 0x2035, 0x3008, 0x300A, 0x300C,
    0x300E, 0x3014, 0x301D, 0xFE34, 0xFE59, 0xFE5B, 0xFF08, 0xFF5B, 0xFE35, 0xFE37, 0xFE39, 0xFE3B,
    0xFE3D, 0xFE3F, 0xFE41, 0xFE43, 0xFE4F,
};
// GetRegionNamesSeparators: 4
constexpr char32_t kRegionNamesSeparators[] = {
    0x002C, 0xFF0C, 0x3001, 0x060C,
};
// GetPilotNamesSeparatorsJP: 3
constexpr char32_t kPilotNamesSeparatorsJP[] = {
    0x30FB, 0x2022, 0x00B7,
};
// GetOpenParenthesisChars: 14
constexpr char32_t kOpenParenthesisChars[] = {
    0x0028, 0xFF08, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0xFF5F, 0x300C, 0x300E, 0x3010, 0x3014,
    0x3016, 0x003C,
};
// GetCloseParenthesisChars: 14
constexpr char32_t kCloseParenthesisChars[] = {
    0x0029, 0xFF09, 0x005D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0xFF60, 0x300D, 0x300F, 0x3011, 0x3019,
    0x3017, 0x003E,
};

// Pairs each set with the name of the global that returns it. load_text makes one function per
// row, so a new set needs just its array and a row here.
const CharSet kCharSets[] = {
    {"GetKoreanForbStartChars", kKoreanForbStartChars},
    {"GetKoreanForbEndChars", kKoreanForbEndChars},
    {"GetArabicPunctuationChars", kArabicPunctuationChars},
    {"GetJapaneseForbStartChars", kJapaneseForbStartChars},
    {"GetJapaneseForbEndChars", kJapaneseForbEndChars},
    {"GetChineseForbStartChars", kChineseForbStartChars},
    {"GetChineseForbEndChars", kChineseForbEndChars},
    {"GetChineseTraditionalForbStartChars", kChineseTraditionalForbStartChars},
    {"GetChineseTraditionalForbEndChars", kChineseTraditionalForbEndChars},
    {"GetRegionNamesSeparators", kRegionNamesSeparators},
    {"GetPilotNamesSeparatorsJP", kPilotNamesSeparatorsJP},
    {"GetOpenParenthesisChars", kOpenParenthesisChars},
    {"GetCloseParenthesisChars", kCloseParenthesisChars},
};

const Key kGlobalTexts("Global_Texts");
const Key kTileTooltips("TILE_TOOLTIPS");
const Key kLocation("Location");
const Key kBoxes("Boxes");
const Key kButtons("Buttons");
const Key kPos("pos");
const Key kHitstats("hitstats");
const Key kX("x");
const Key kY("y");
const Key kW("w");
const Key kH("h");

// Consulted in this order; a later table that holds the id wins.
const Key kTextTables[] = {"Global_Texts", "Weapon_Texts", "Achievement_Texts", "Mission_Texts", "Pawn_Texts"};

// The text form of an id the host passed; ids are texts, numbers are allowed.
bool id_text(World& w, const Value& v, std::string_view hook, std::string& out) {
  // The result says whether the id can be used. Nil passes as an empty id without a log; a table
  // or other type also leaves out empty, but logs and gives false.
  if (v.is_text() || v.is_number()) {
    out = v.to_string();
    return true;
  }
  out.clear();
  if (!v.is_nil()) w.log(std::string(hook) + ": the id must be a text, got " + v.to_string());
  return v.is_nil();
}

// Reads an argument the caller may have left out; a missing one is nil, as in a Lua call.
Value arg(Args a, size_t i) { return i < a.size() ? a[i] : Value(); }

// A field of a UI value, which may be a table or a host object.
Value field_of(World& w, const Value& v, const Key& k) {
  // Anything that is neither table nor object reads as nil, so a chain such as Buttons, entry, pos
  // can run through a missing step without checks of its own.
  if (Table* t = v.table()) return t->get(k.str());
  if (core::Object* o = v.object()) return o->get(w, k.str());
  return {};
}

// Reads of the UI registries for the tip positions. A missing entry logs and
// reads as 0, so a tip still lands somewhere on the screen.
class UiReader {
 public:
  explicit UiReader(World& w) : w_(w) {}

  Value entry(const Key& registry, std::string_view name) {
    Table* reg = w_.global_table(registry);
    // A registry that does not exist and a name it lacks end the same way: one log line and nil.
    Value v = reg ? reg->get(name) : Value();
    if (v.is_nil()) w_.log("GetTipLocation: " + std::string(registry.view()) + " has no entry " + std::string(name));
    return v;
  }
  // Logs a missing number only when its holder exists. If the holder is nil the result is 0
  // without a message, as entry has already reported a missing box.
  double number(const Value& v, const Key& k, std::string_view what) {
    Value n = field_of(w_, v, k);
    if (n.is_number()) return n.number();
    if (!v.is_nil()) w_.log("GetTipLocation: " + std::string(what) + " has no number " + std::string(k.view()));
    return 0;
  }
  // A `Location` point.
  void location(std::string_view name, double& x, double& y) {
    Value v = entry(kLocation, name);
    // Set before the conversion is tried, so a missing or malformed entry leaves the point at 0,
    // 0.
    x = y = 0;
    host::ScreenPoint p;
    if (host::screen_point_of(v, p)) {
      x = p.x;
      y = p.y;
    } else if (!v.is_nil()) {
      w_.log("GetTipLocation: Location " + std::string(name) + " is not a Point");
    }
  }
  // x, y (and w) of a `Boxes` rectangle.
  void box(std::string_view name, double& x, double& y, double& width) {
    // A missing box is logged once, by entry; the three reads after it then give 0 quietly.
    Value v = entry(kBoxes, name);
    x = number(v, kX, name);
    y = number(v, kY, name);
    width = number(v, kW, name);
  }
  // `pos` of a `Buttons` entry and the `w` and `h` of its `hitstats`.
  void button(std::string_view name, double& x, double& y, double& width, double& height) {
    Value v = entry(kButtons, name);
    Value pos = field_of(w_, v, kPos);
    host::ScreenPoint p;
    // x and y are taken from p whether or not the conversion worked. The flag is kept to tell a
    // button without a pos from a button that is missing, which entry has logged.
    const bool has_pos = host::screen_point_of(pos, p);
    x = p.x;
    y = p.y;
    if (!v.is_nil() && !has_pos) w_.log("GetTipLocation: Buttons " + std::string(name) + " has no pos");
    // The size comes from hitstats, not from the entry itself. A button without hitstats reads as
    // 0 by 0.
    Value hit = field_of(w_, v, kHitstats);
    width = number(hit, kW, name);
    height = number(hit, kH, name);
  }

 private:
  World& w_;
};

// Half a screen or half a button can fall between pixels; the position
// is the pixel at or left of / above it.
host::Point to_pixel(double x, double y) {
  // floor and not a bare cast, which rounds toward zero: 832.5 gives 832 either way, but -0.5 must
  // give -1 and the cast would give 0.
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// The unit words of one language. Their spaces are part of the text, since GetTimeString adds no
// separators.
struct TimeWords {
  std::string_view language, hours, minutes, seconds;
};
const TimeWords kTimeWords[] = {
    {"Chinese_Simplified", "时 ", "分 ", "秒"},
    {"Chinese_Traditional", "時 ", "分 ", "秒"},
    {"Korean", "시간 ", "분 ", "초"},
    {"Thai", "ชม. ", "น. ", "วิ."},
    {"Arabic", "س ", "د ", "ث"},
    {"Swedish", "t ", "m ", "s"},
    {"German", " St. ", " Min. ", " Sek."},
    {"Japanese", "時 ", "分 ", "秒"},
    {"Russian", "ч ", "м ", "с"},
    {"Polish", "g ", "m ", "s"},
    {"Turkish", "s ", "d ", "s"},
};
// Used for languages without a row in kTimeWords, English among them. Its empty language is never
// compared.
constexpr TimeWords kDefaultTimeWords{"", "h ", "m ", "s"};

// User-interface and tutorial texts.
const std::pair<const char*, const char*> kGlobalTextRows[] = {
    {"Tutorial_InfoButton_Title", "More Information"},
    {"Tutorial_InfoButton_Text", "Hold $1 to see what units, tiles and weapons do."},
    {"Tutorial_CombatPower_Title", "Power Grid"},
    {"Tutorial_CombatPower_Text",
     "This is your Power Grid. Buildings feed it; when a building is damaged, the Grid loses Power. If the Grid "
     "reaches zero, the timeline is lost."},
    {"Tutorial_CombatAiming_Title", "Aiming"},
    {"Tutorial_CombatAiming_Text", "Select a weapon, then click a highlighted tile to see the attack before you fire."},
    {"Tutorial_CombatAiming_Gamepad_Title", "Aiming"},
    {"Tutorial_CombatAiming_Gamepad_Text",
     "Select a weapon, then move the cursor to a highlighted tile to see the attack before you fire."},
    {"Tutorial_CombatMonster_Title", "Vek Attacks"},
    {"Tutorial_CombatMonster_Text",
     "The Vek show where they will strike. Push them, block them or kill them before their attacks land."},
    {"Tutorial_CombatMech_Title", "Your Mechs"},
    {"Tutorial_CombatMech_Text", "Click a Mech to select it. Each Mech can move once and attack once per turn."},
    {"Tutorial_CombatMech_Gamepad_Title", "Your Mechs"},
    {"Tutorial_CombatMech_Gamepad_Text",
     "Move the cursor onto a Mech to select it. Each Mech can move once and attack once per turn."},
    {"Tutorial_DeadTutorial_Title", "Mech Destroyed"},
    {"Tutorial_DeadTutorial_Text",
     "A destroyed Mech stays out of the fight until the battle ends. Its pilot is lost unless the Mech is repaired."},
    {"Tutorial_CombatGameover_Title", "Grid Failing"},
    {"Tutorial_CombatGameover_Text", "When the Power Grid reaches zero, this timeline is over."},
    {"Tutorial_CombatUndo_Title", "Undo Move"},
    {"Tutorial_CombatUndo_Text", "Undo Move puts a Mech back where it started this turn, as long as it has not attacked."},
    {"Tutorial_CombatMove_Title", "Moving"},
    {"Tutorial_CombatMove_Text", "Move your Mech to the marked tile, next to the Vek."},
    {"Tutorial_CombatWeapon_Title", "Weapons"},
    {"Tutorial_CombatWeapon_Text", "Your Mech's weapons are here. Select one to arm it."},
    {"Tutorial_CombatPunch_Title", "Attacking"},
    {"Tutorial_CombatPunch_Text", "Now attack the Vek. The punch damages it and pushes it one tile away."},
    {"Tutorial_CombatPush_Title", "Pushing"},
    {"Tutorial_CombatPush_Text",
     "The Vek was pushed off its tile. Its attack moves with it, so it no longer strikes what it aimed at."},
    {"Tutorial_CombatEnd_Title", "End Turn"},
    {"Tutorial_CombatEnd_Text", "When your Mechs are done, end your turn. Then the Vek carry out their attacks."},
    {"Tutorial_CombatTank_Title", "New Mech"},
    {"Tutorial_CombatTank_Text", "Another Mech has arrived. Select it to see what its weapon can do."},
    {"Tutorial_CombatComplete_Title", "Objectives"},
    {"Tutorial_CombatComplete_Text", "Your objectives are listed here. Complete them before the battle ends."},
    {"Tutorial_CombatBonus_Title", "Rewards"},
    {"Tutorial_CombatBonus_Text", "Completing an objective earns its reward. Kill every Vek to earn Reputation."},
};

// The glyph-set modules of the presentation data, by path.
struct GlyphSetModule {
  std::string_view path;
  void (*load)(World&);
};
const GlyphSetModule kGlyphSetModules[] = {
    {"scripts/localization/charset", &load_localization_charset},
    {"scripts/localization/chinese/charset", &load_localization_chinese_charset},
    {"scripts/localization/chinese_traditional/charset", &load_localization_chinese_traditional_charset},
    {"scripts/localization/japanese/charset", &load_localization_japanese_charset},
    {"scripts/localization/korean/charset", &load_localization_korean_charset},
    {"scripts/localization/thai/charset", &load_localization_thai_charset},
    {"scripts/localization/arabic/charset", &load_localization_arabic_charset},
};

}  // namespace

// A view of the static array above, so it stays valid for the whole run and the caller frees
// nothing.
std::span<const CharSet> line_break_char_sets() { return kCharSets; }

// Packs each code point into one to four bytes by its size. It does not check the input, so
// callers must pass valid code points, without surrogates or values above 0x10FFFF.
std::string utf8_encode(std::span<const char32_t> code_points) {
  std::string out;
  // Three bytes per character cover everything below 0x10000, which includes all the sets in this
  // module, so the string does not grow while it is filled.
  out.reserve(code_points.size() * 3);
  for (char32_t c : code_points) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes hold 11 bits, five in the first and six in the second: 0x00A2 becomes C2 A2.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes hold 16 bits, split four, six and six: 0x3001 becomes E3 80 81.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // An empty pattern is found at any position and would never move pos forward, so the loop would
  // not end.
  if (from.empty()) return text;
  std::string out;
  size_t pos = 0;
  // The search goes on behind the match in the original text, so the inserted text is not searched
  // again and may contain the pattern itself.
  for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out += to;
  }
  // A match moves pos to at least the pattern's length, so 0 means there was none and the text can
  // go back as it came.
  if (pos == 0) return text;
  // Adds what follows the last match.
  out.append(text, pos, std::string::npos);
  return out;
}

std::string GetText(World& w, std::string_view id, const Value& r1, const Value& r2, const Value& r3) {
  host::Services& h = w.host();
  // Fetched before the check below, so an id that neither the host nor the tables know keeps
  // whatever the host returned for it.
  std::string text = h.localized_text(id);
  // A localized text wins over the script tables, which are not even consulted then.
  if (!h.is_localized_text(id)) {
    Value key(id);
    // There is no break on a hit, which is what lets a later table win. An entry of the wrong type
    // is logged and leaves the earlier text in place.
    for (const Key& name : kTextTables) {
      Table* table = w.global_table(name);
      if (!table) continue;
      Value v = table->get(key);
      if (v.is_text() || v.is_number())
        text = v.to_string();
      else if (!v.is_nil())
        w.log("GetText: " + std::string(name.view()) + " holds no text under " + std::string(id));
    }
  }
  static const std::string_view kPlaceholders[] = {"$1", "$2", "$3"};
  const Value* replacements[] = {&r1, &r2, &r3};
  // The placeholders are filled one after another on the same text, so a first replacement that
  // contains "$2" has that part filled by the second. The match is plain text: "$10" with "A" as
  // the first replacement becomes "A0".
  for (int i = 0; i < 3; ++i) {
    const Value& r = *replacements[i];
    // A nil or empty replacement leaves its placeholder standing in the text.
    if (r.is_nil() || (r.is_text() && r.text().empty())) continue;
    text = replace_all(std::move(text), kPlaceholders[i], r.to_string());
  }
  // The current language lacks a text that English has: show the id, so the
  // gap is visible rather than blank.
  if (!id.empty() && text.empty() && h.is_language_text("English", id) && !h.language_text("English", id).empty())
    text = "[" + std::string(id) + "]";
  return text;
}

// Asks the host alone. An id that exists just in a script table such as Global_Texts gives false
// here, although GetText finds it.
bool IsText(World& w, std::string_view id) { return w.host().is_localized_text(id); }

std::string GetCustomLanguageText(World& w, std::string_view id, int language) {
  // Language 0 and ids the host has no localized text for go through GetText, and so through the
  // script tables. The other path returns the host's text with $1 to $3 left as they are.
  if (language == 0 || !IsText(w, id)) return GetText(w, id);
  return w.host().native_text(id, language);
}

std::string GetDialogText(World& w, std::string_view id, int language) {
  std::string text = GetCustomLanguageText(w, id, language);
  host::Game* game = w.game();
  // Without a running game there is no squad or corporation to name, and the tags stay in the
  // text.
  if (!game) return text;
  text = replace_all(std::move(text), "#squad", game->GetSquad());
  // The corporation's bark_name is itself a text id, so it is looked up in the same language as
  // the line around it.
  std::string corp = GetCustomLanguageText(w, game->GetCorp().bark_name, language);
  // The longer tag first, so "#corporation" does not become the name + "oration".
  text = replace_all(std::move(text), "#corporation", corp);
  return replace_all(std::move(text), "#corp", corp);
}

// Joins the three values and the language's unit words without padding or dropping zeros. For
// German, 1, 20 and 5 give "1 St. 20 Min. 5 Sek.".
std::string GetTimeString(std::string_view language, const Value& hours, const Value& minutes, const Value& seconds) {
  const TimeWords* words = &kDefaultTimeWords;
  for (const TimeWords& t : kTimeWords)
    if (t.language == language) words = &t;
  std::string s = hours.to_string();
  s += words->hours;
  s += minutes.to_string();
  s += words->minutes;
  s += seconds.to_string();
  s += words->seconds;
  return s;
}

// Picks an anchor for the tip's id, shifts it for the current input and screen mode, and rounds
// once at the end. The order of the mode checks differs between tips, so when phone and gamepad
// both hold, the winner depends on the tip.
host::Point GetTipLocation(World& w, std::string_view id) {
  host::Services& h = w.host();
  UiReader ui(w);
  const bool phone = h.is_phone_ui(), gamepad = h.is_gamepad();
  // Kept as doubles so that halves survive until to_pixel: a width of 1365 gives 682.5 + 150 =
  // 832.5, and the tip goes to 832.
  const double sw = h.screen_size_x(), sh = h.screen_size_y();
  double x = 0, y = 0, bw = 0, bh = 0;

  if (id == "Tutorial_CombatPower") {
    ui.location("combat_morale_bar", x, y);
    x += 160;
    y += 40;
    if (phone) {
      // On a phone x comes from the width of ui_box and the bar just gives y; bx and by are read
      // and dropped. With the bar at 20, 10 the tip is at 180, 50 on a desktop, at 180, 85 with a
      // gamepad, and at bw - 260, 80 on a phone.
      double bx, by;
      ui.box("ui_box", bx, by, bw);
      x = bw - 260;
      y += 30;
    } else if (gamepad) {
      y += 35;
    }
  } else if (id == "Tutorial_CombatComplete" || id == "Tutorial_CombatBonus" || id == "Tutorial_CombatBonusTouch") {
    // Three tips share this anchor and differ in their offsets; the width is not used. On a phone
    // the first one's shifts add up to 130 right and 80 down.
    ui.box("objective_info", x, y, bw);
    if (id == "Tutorial_CombatComplete") {
      x += 50;
      y += -20;
      if (phone) {
        x += 80;
        y += 100;
      }
    } else if (id == "Tutorial_CombatBonus") {
      x += 50;
      y += 80;
    } else {
      x += 130;
      y += 155;
    }
  } else if (id == "Tutorial_CombatUndo") {
    double px, py;
    ui.button("undo", px, py, bw, bh);
    // Starts 100 to the right of the button, level with its middle. For a button at x 40 and 100
    // wide that is 240; a gamepad brings it back to 50, a phone to 90. Gamepad is tested first
    // here.
    x = px + bw + 100;
    y = py + bh / 2;
    if (gamepad) {
      y -= 35;
      x -= 190;
    } else if (phone) {
      y += 50;
      x -= 150;
    }
  } else if (id == "Tutorial_CombatWeapon") {
    ui.location("mech_box", x, y);
    // These adjustments add up instead of excluding each other: a phone with touch and a large
    // font ends at 220, -125 from mech_box.
    double ox = 300, oy = -100;
    if (h.is_large_font()) oy -= 25;
    if (h.is_touch()) ox -= 50;
    if (phone) ox -= 30;
    x += ox;
    y += oy;
  } else if (id == "Tutorial_CombatEnd") {
    double lx, ly, px, py;
    // The position comes from Location and the size from the button's hitstats; the button's own
    // pos, in px and py, is not used.
    ui.location("action_end", lx, ly);
    ui.button("action_end", px, py, bw, bh);
    x = lx + bw + 10;
    y = ly + bh / 2;
    if (phone) {
      x += 220;
    } else if (gamepad) {
      y -= 40;
      // Replaces x rather than shifting it, so with a gamepad the button's width no longer plays a
      // part.
      x = lx + 150;
    }
  } else if (id == "Tutorial_CombatGameover") {
    // The same anchor and offsets as Tutorial_CombatPower, but without a phone case.
    ui.location("combat_morale_bar", x, y);
    x += 160;
    y += 40;
    if (gamepad) y += 35;
  } else if (id == "Tutorial_Overpower" || id == "Tutorial_FullOverpower") {
    x = sw / 2 + 150;
    y = 53;
  } else if (id == "Tutorial_ExpandBoardInfo") {
    // Measured from the right and bottom edges, so the tip keeps its distance from that corner at
    // any screen size.
    x = sw - 360;
    y = sh - 50;
  } else if (id == "Tutorial_Cores" || id == "Tutorial_Weapon" || id == "Tutorial_Pilot") {
    // With a gamepad the tip has a fixed place near the lower left and the upgrade_tab2 entry is
    // not read.
    if (gamepad) {
      x = 300;
      y = sh - 150;
    } else {
      ui.location("upgrade_tab2", x, y);
      x += 100;
      y += 50;
    }
  } else if (id == "Tutorial_PowerGrid") {
    x = sw / 2;
    y = 50;
  } else if (id == "Tutorial_Environment") {
    ui.location("environment_info", x, y);
    x += -2;
    y += 49;
  } else {
    // Marks an id that has no position; it is returned directly, without a log.
    return {-1, -1};
  }
  return to_pixel(x, y);
}

void load_text(World& w) {
  TableRef texts = core::new_table();
  for (const auto& [id, text] : kGlobalTextRows) texts->set(id, Value(text));
  w.set_global(kGlobalTexts, Value(texts));
  // The glyph-set modules are compiled in; they run here, by path, and stand
  // in no module list.
  for (const GlyphSetModule& m : kGlyphSetModules) m.load(w);

  // Registered as a raw function, so the arguments arrive as the caller gave them. Missing
  // replacements become nil through arg, and a wrong id type is logged by id_text.
  w.set_global(std::string_view("GetText"), Value(core::raw_fn(
                              [](World& w, Args a) -> Value {
                                std::string id;
                                // The result is ignored on purpose of the flow: an unusable id has
                                // been cleared to "" and goes through GetText as an empty one.
                                id_text(w, arg(a, 0), "GetText", id);
                                return Value(GetText(w, id, arg(a, 1), arg(a, 2), arg(a, 3)));
                              },
                              "GetText")));
  w.set_global(std::string_view("IsText"), Value(core::raw_fn(
                             [](World& w, Args a) -> Value {
                               std::string id;
                               // An id of the wrong type gives false without asking the host.
                               return Value(id_text(w, arg(a, 0), "IsText", id) && IsText(w, id));
                             },
                             "IsText")));
  w.def("GetCustomLanguageText", [](World& w, std::string id, int language) {
    return GetCustomLanguageText(w, id, language);
  });
  w.def("GetDialogText", [](World& w, std::string id, int language) { return GetDialogText(w, id, language); });
  w.set_global(std::string_view("GetTimeString"), Value(core::raw_fn(
                                    [](World&, Args a) -> Value {
                                      return Value(GetTimeString(arg(a, 0).text(), arg(a, 1), arg(a, 2), arg(a, 3)));
                                    },
                                    "GetTimeString")));
  w.def("GetTipLocation", [](World& w, std::string id) { return GetTipLocation(w, id); });

  w.def("GetSkillInfo", [](World& w, std::string id) {
    // No id gives a default skill, not one with the title "Pilot__Title".
    if (id.empty()) return core::make<host::PilotSkill>();
    std::string title = "Pilot_" + id + "_Title";
    // The skill receives text ids, not the texts. When the title has no localized text the title
    // id is still passed on, but the description is left empty.
    return core::make<host::PilotSkill>(title, IsText(w, title) ? "Pilot_" + id + "_Text" : std::string());
  });
  w.def("GetTileTooltip", [](World& w, std::string id) -> Value {
    std::string title = "Tile_" + id + "_Title";
    // The result is a pair of text ids, title and description. Only the title is checked; the
    // description id is passed on unchecked.
    if (IsText(w, title)) return Value(TableRef(new Table{Value(title), Value("Tile_" + id + "_Text")}));
    if (Table* tips = w.global_table(kTileTooltips)) {
      Value row = tips->get(id);
      // The row itself is returned, not a copy, so a caller that changes it changes TILE_TOOLTIPS.
      if (row.is_table()) return row;
    }
    return Value(TableRef(new Table{Value(id), Value("NOT FOUND")}));
  });
  w.def("GetStatusTooltip", [](World& w, std::string id) -> Value {
    std::string title = "Status_" + id + "_Title";
    // Two naming schemes are tried, "Status_X_Title" with "Status_X_Text" first and then "XName"
    // with "XDesc". If neither is localized, the pair is the bare id and a fixed message.
    if (IsText(w, title)) return Value(TableRef(new Table{Value(title), Value("Status_" + id + "_Text")}));
    if (IsText(w, id + "Name")) return Value(TableRef(new Table{Value(id + "Name"), Value(id + "Desc")}));
    return Value(TableRef(new Table{Value(id), Value("no text found")}));
  });

  for (const CharSet& set : kCharSets) {
    // Encoded once here; the function keeps its own copy of the string and returns that on each
    // call.
    std::string text = utf8_encode(set.code_points);
    w.set_global(set.hook, Value(core::fn([text](World&) { return text; }, std::string(set.hook))));
  }
}

}  // namespace rules
