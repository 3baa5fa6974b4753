// `scripts/localization/chinese_traditional/charset`: traditional Chinese,
// with the corner brackets the simplified set lacks.
#include "scripts/localization/charset.h"

namespace rules {

namespace {

constexpr GlyphRange kBefore[] = {
    {0x00B7, 0x00B7}, {0x00E1, 0x00E1}, {0x00E8, 0x00E9}, {0x00ED, 0x00ED}, {0x00F3, 0x00F3}, {0x00F9, 0x00F9},
    {0x016B, 0x016B}, {0x01CE, 0x01CE}, {0x0394, 0x0394}, {0x2014, 0x2014}, {0x201C, 0x201D}, {0x2026, 0x2026},
    {0x3001, 0x3002}, {0x300A, 0x300D}, {0x3010, 0x3011},
};
// The gap between U+FF1C and U+FF1E leaves out the fullwidth equals sign.
constexpr GlyphRange kAfter[] = {
    {0xFEFF, 0xFEFF}, {0xFF01, 0xFF01}, {0xFF08, 0xFF09}, {0xFF0C, 0xFF0C},
    {0xFF1A, 0xFF1C}, {0xFF1E, 0xFF1F},
};

}  // namespace

// Keep the parts in this order and free of overlaps: the accented letters and punctuation lie
// below the ideographs, the fullwidth forms above them, and nothing later sorts the result.
void load_localization_chinese_traditional_charset(core::World& w) {
  define_glyph_set(w, "GetChineseTraditionalCharSet",
                   {kPrintableAscii, kBefore, glyph_selection(GlyphSelection::kTraditionalIdeographs), kAfter});
}

}  // namespace rules
