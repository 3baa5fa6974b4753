// What the glyph-set modules share: the selections generated from the
// Unicode data, and the making of a set's text.
#include "scripts/localization/charset.h"

#include "core/function.h"
#include "scripts/text.h"

namespace rules {

namespace {
#include "scripts/localization/selections.inc"
}  // namespace

// Returns a view of a constant table, not a copy. The empty span at the end is reached only by a
// value outside the enumeration.
std::span<const GlyphRange> glyph_selection(GlyphSelection which) {
  switch (which) {
    case GlyphSelection::kSimplifiedIdeographs: return kSimplifiedIdeographs;
    case GlyphSelection::kTraditionalIdeographs: return kTraditionalIdeographs;
    case GlyphSelection::kJapaneseRest: return kJapaneseRest;
    case GlyphSelection::kKoreanRest: return kKoreanRest;
    case GlyphSelection::kArabicFormsA: return kArabicFormsA;
  }
  return {};
}

// Both ends of a run are included, so {0x3001, 0x3002} gives two code points. Order and uniqueness
// are up to the caller, as nothing is sorted or dropped.
std::vector<char32_t> glyph_code_points(std::initializer_list<std::span<const GlyphRange>> parts) {
  std::vector<char32_t> out;
  for (std::span<const GlyphRange> part : parts)
    for (const GlyphRange& r : part)
      for (char32_t c = r.first; c <= r.last; ++c) out.push_back(c);
  return out;
}

void define_glyph_set(core::World& w, std::string_view getter,
                      std::initializer_list<std::span<const GlyphRange>> parts) {
  std::string text = utf8_encode(glyph_code_points(parts));
  // The lambda keeps its own copy of the text, because the getter outlives this call; each call to
  // it returns that text without encoding again.
  w.set_global(getter, core::Value(core::fn([text](core::World&) { return text; }, std::string(getter))));
}

}  // namespace rules
