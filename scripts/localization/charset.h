// The glyph-set modules: each defines one getter that gives the characters
// the fonts of a language group must provide. The text module runs them by
// path while it loads; they stand in no module list.
#pragma once

#include "core/world.h"

namespace rules {

void load_localization_charset(core::World& w);                      // GetCharSet
void load_localization_chinese_charset(core::World& w);              // GetChineseCharSet
void load_localization_chinese_traditional_charset(core::World& w);  // GetChineseTraditionalCharSet
void load_localization_japanese_charset(core::World& w);             // GetJapaneseCharSet
void load_localization_korean_charset(core::World& w);               // GetKoreanCharSet
void load_localization_thai_charset(core::World& w);                 // GetThaiCharSet
void load_localization_arabic_charset(core::World& w);               // GetArabicCharSet

}  // namespace rules
