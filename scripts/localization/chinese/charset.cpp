// `scripts/localization/chinese/charset`: simplified Chinese.
#include "scripts/localization/charset.h"

namespace rules {

namespace {

// These marks end at U+3011, below the ideographs, and kAfter starts at U+FEFF, above them.
constexpr GlyphRange kBefore[] = {
    {0x00B7, 0x00B7}, {0x00E8, 0x00E9}, {0x00F3, 0x00F3}, {0x0394, 0x0394}, {0x2014, 0x2014}, {0x201C, 0x201D},
    {0x2026, 0x2026}, {0x3001, 0x3002}, {0x300A, 0x300B}, {0x3010, 0x3011},
};
// Fullwidth punctuation only, no fullwidth letters or digits.
constexpr GlyphRange kAfter[] = {
    {0xFEFF, 0xFEFF}, {0xFF01, 0xFF01}, {0xFF08, 0xFF09}, {0xFF0C, 0xFF0C}, {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F},
};

}  // namespace

// The parts are joined as listed, neither sorted nor checked for duplicates, so a new character
// must go into the run that keeps the order ascending.
void load_localization_chinese_charset(core::World& w) {
  define_glyph_set(w, "GetChineseCharSet",
                   {kPrintableAscii, kBefore, glyph_selection(GlyphSelection::kSimplifiedIdeographs), kAfter});
}

}  // namespace rules
