// `scripts/localization/korean/charset`.
#include "scripts/localization/cjk_start.h"

namespace rules {

// Differs from the Japanese set only in the selection that follows the shared start.
void load_localization_korean_charset(core::World& w) {
  define_glyph_set(w, "GetKoreanCharSet", {kJapaneseKoreanStart, glyph_selection(GlyphSelection::kKoreanRest)});
}

}  // namespace rules
