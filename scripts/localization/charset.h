// The glyph-set modules: each defines one getter that gives the characters
// the fonts of a language group must provide, back to back in UTF-8, each
// once, in ascending order of code point. The text module runs them by path
// while it loads; they stand in no module list.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace rules {

// An inclusive run of code points.
struct GlyphRange {
  char32_t first, last;
};

// The selections the project ships from tools/glyphs (selections.inc).
enum class GlyphSelection { kSimplifiedIdeographs, kTraditionalIdeographs, kJapaneseRest, kKoreanRest, kArabicFormsA };
std::span<const GlyphRange> glyph_selection(GlyphSelection which);

// The code points of the runs, in the order given.
std::vector<char32_t> glyph_code_points(std::initializer_list<std::span<const GlyphRange>> parts);
// Defines the getter of a set: the text is made once, here.
void define_glyph_set(core::World& w, std::string_view getter, std::initializer_list<std::span<const GlyphRange>> parts);

// The printable ASCII characters, U+0020 to U+007E, that open every set.
inline constexpr GlyphRange kPrintableAscii[] = {{0x20, 0x7E}};

void load_localization_charset(core::World& w);                      // GetCharSet
void load_localization_chinese_charset(core::World& w);              // GetChineseCharSet
void load_localization_chinese_traditional_charset(core::World& w);  // GetChineseTraditionalCharSet
void load_localization_japanese_charset(core::World& w);             // GetJapaneseCharSet
void load_localization_korean_charset(core::World& w);               // GetKoreanCharSet
void load_localization_thai_charset(core::World& w);                 // GetThaiCharSet
void load_localization_arabic_charset(core::World& w);               // GetArabicCharSet

}  // namespace rules
