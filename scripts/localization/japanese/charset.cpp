// `scripts/localization/japanese/charset`.
#include "scripts/localization/cjk_start.h"

namespace rules {

// The shared start must hold only code points below those of the selection, or the order breaks.
void load_localization_japanese_charset(core::World& w) {
  define_glyph_set(w, "GetJapaneseCharSet", {kJapaneseKoreanStart, glyph_selection(GlyphSelection::kJapaneseRest)});
}

}  // namespace rules
