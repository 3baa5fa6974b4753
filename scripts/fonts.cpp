/*
 * Publishes the interface's text styles to scripts as six global tables from style name to
 * StyleInfo, plus GetFontStyle to look one up. load_fonts expands the compact rows of kStyles once
 * for each record, taking the size from size_in and the file from kFonts. GetFontStyle reads those
 * globals when it is called, so it sees a record that a script has replaced since.
 */
#include "scripts/fonts.h"

#include "host/constants.h"
#include "scripts/modules.h"
#include "scripts/prelude.h"

namespace rules {

namespace {

// The values are column indexes into kFonts, so their order must match its columns.
enum Weight { kRegular, kBold };

struct Style {
  const char* name;
  Weight weight;
  int normal, large, phone;
  int extended_phone;  // 0: as phone
};

// Columns are name, weight, then the normal, large, phone and extended phone sizes: TooltipText is
// 12, 15 and 18. Only Objectives has an extended phone size of its own.
const Style kStyles[] = {
    {"PilotBarks", kRegular, 14, 17, 19, 0},
    {"CeoBriefing", kRegular, 14, 17, 19, 0},
    {"Objectives", kRegular, 12, 15, 17, 15},
    {"TooltipTitle", kBold, 14, 16, 19, 0},
    {"VekSpawning", kBold, 11, 11, 11, 0},
    {"TooltipText", kRegular, 12, 15, 18, 0},
    {"StatsTitle", kRegular, 14, 14, 14, 0},
    {"StatsText", kRegular, 12, 12, 12, 0},
    {"Tooltip_UpgradeText", kRegular, 11, 13, 13, 0},
    {"PilotXP", kRegular, 12, 12, 12, 0},
    {"BattleObjective", kRegular, 12, 14, 14, 0},
    {"CorpText", kRegular, 15, 17, 17, 0},
    {"CorpHeadings", kBold, 15, 17, 17, 0},
    {"HangarNames", kBold, 15, 15, 15, 0},
    {"Copyright", kBold, 15, 15, 15, 0},
    {"WrongClass", kBold, 14, 14, 14, 0},
    {"WrongCost", kRegular, 12, 12, 12, 0},
    {"EndTurn", kBold, 12, 12, 12, 0},
    {"ReactorFont", kBold, 13, 13, 13, 0},
    {"PawnBox", kBold, 14, 14, 14, 0},
    {"GamepadStore", kBold, 17, 17, 17, 0},
    {"Keyboard", kBold, 19, 19, 19, 0},
    {"HangarConfirm", kRegular, 14, 14, 14, 0},
};

enum Mode { kNormal, kLarge, kPhone };

struct Record {
  const char* name;
  bool extended;
  Mode mode;
};
const Record kRecords[] = {
    {"FontStyles", false, kNormal},          {"FontStyles_Large", false, kLarge},
    {"FontStyles_Phone", false, kPhone},     {"Extended_FontStyles", true, kNormal},
    {"Extended_FontStyles_Large", true, kLarge}, {"Extended_FontStyles_Phone", true, kPhone},
};

// The first index is the extended flag as 0 or 1, the second a Weight.
const char* const kFonts[2][2] = {
    {"fonts/NunitoSans_Regular.ttf", "fonts/NunitoSans_Bold.ttf"},
    {"fonts/Roboto-Regular.ttf", "fonts/Roboto-Bold.ttf"},
};

int size_in(const Style& s, bool extended, Mode mode) {
  switch (mode) {
    case kLarge: return s.large;
    // Objectives on a phone is 17 in the standard family and 15 in the extended one; PilotBarks is
    // 19 in both, as its last column is 0.
    case kPhone: return extended && s.extended_phone ? s.extended_phone : s.phone;
    default: return s.normal;
  }
}

}  // namespace

// Lets scripts read the two fields by name; any other key gives nil.
core::Value StyleInfo::get(core::World&, core::Str* key) {
  if (key->view() == "font") return Value(font);
  if (key->view() == "size") return Value(size);
  return {};
}

std::string StyleInfo::describe() const { return "StyleInfo(" + font + ", " + std::to_string(size) + ")"; }

void load_fonts(World& w) {
  for (const Record& r : kRecords) {
    TableRef record = core::new_table();
    // Each record gets StyleInfo objects of its own, so changing a style in one does not change it
    // in the others.
    for (const Style& s : kStyles)
      record->set(s.name, Value(core::make<StyleInfo>(kFonts[r.extended][s.weight], size_in(s, r.extended, r.mode))));
    w.set_global(r.name, Value(record));
  }
  w.set_global(std::string_view("GetFontStyle"), Value(core::raw_fn(
                                   [](World& w, Args a) -> Value {
                                     // Arguments are read by count, so missing ones become nil or
                                     // false: a call with only a style means normal size and the
                                     // standard family.
                                     Value style = a.size() > 0 ? a[0] : Value();
                                     Value mode = a.size() > 1 ? a[1] : Value();
                                     const bool extended = a.size() > 2 && a[2].truthy();
                                     std::string_view name = extended ? "Extended_FontStyles" : "FontStyles";
                                     // A mode that is neither large nor phone, or is not a number,
                                     // keeps the normal record chosen above.
                                     if (mode.is_number() && mode.number() == host::FONT_MODE_LARGE)
                                       name = extended ? "Extended_FontStyles_Large" : "FontStyles_Large";
                                     else if (mode.is_number() && mode.number() == host::FONT_MODE_PHONE)
                                       name = extended ? "Extended_FontStyles_Phone" : "FontStyles_Phone";
                                     Table* record = w.global_table(name);
                                     // A nil style is stopped before the lookup, and a missing
                                     // record counts as an unknown style.
                                     Value info = record && !style.is_nil() ? record->get(style) : Value();
                                     if (!info.is_nil()) return info;
                                     // An unknown style still yields a StyleInfo, so the caller
                                     // does not have to handle nil.
                                     return Value(core::make<StyleInfo>("classic", 0));
                                   },
                                   "GetFontStyle")));
}

}  // namespace rules
