// The glyph sets as the host reads them, and the selections regenerated from
// the Unicode data compared with what the project ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "scripts/localization/charset.h"
#include "tests/scripts/full_load_fixture.h"
#include "tools/glyphs/glyph_rules.h"

namespace rules {
namespace {

// Turns UTF-8 into code points. It does not validate: the input must be well formed, with all
// continuation bytes present. Example: E2 82 AC has a lead byte below F0, so n is 3; E2 gives 2,
// then 82 makes it 0x82, and AC makes it 0x20AC.
std::vector<char32_t> decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

// The binary search needs an ascending set; CountsOrderAndUniqueness checks that for each getter.
bool has(const std::vector<char32_t>& set, char32_t c) { return std::binary_search(set.begin(), set.end(), c); }
// Both ends of the range are included.
size_t count_in(const std::vector<char32_t>& set, char32_t first, char32_t last) {
  return std::count_if(set.begin(), set.end(), [&](char32_t c) { return c >= first && c <= last; });
}

class GlyphSetTest : public testing::FullLoadTest {
 protected:
  // Calls the getter as a script would, through the global that the full load defined.
  std::string text(const char* getter) { return w_.call(w_.global(getter), {}).to_string(); }
  std::vector<char32_t> set(const char* getter) { return decode(text(getter)); }
};

TEST_F(GlyphSetTest, CountsOrderAndUniqueness) {
  struct Case {
    const char* getter;
    size_t count;  // 0: given only by its first 170
  };
  const Case cases[] = {
      {"GetCharSet", 266},          {"GetChineseCharSet", 2276}, {"GetChineseTraditionalCharSet", 2430},
      {"GetJapaneseCharSet", 0},    {"GetKoreanCharSet", 0},     {"GetThaiCharSet", 343},
      {"GetArabicCharSet", 1013},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> s = set(c.getter);
    if (c.count) {
      EXPECT_EQ(s.size(), c.count) << c.getter;
    }
    // Looks for the first neighbours where the left is not smaller, so this one search catches
    // both wrong order and duplicates.
    EXPECT_TRUE(std::adjacent_find(s.begin(), s.end(), [](char32_t a, char32_t b) { return a >= b; }) == s.end())
        << c.getter << " is not strictly ascending";
    // The printable ASCII characters open every set but the Arabic one.
    const size_t at = std::string_view(c.getter) == "GetArabicCharSet" ? 1 : 0;
    // 0x20 to 0x7E is 95 characters. The size is asserted first because the loop indexes that far.
    ASSERT_GE(s.size(), at + 95) << c.getter;
    for (char32_t a = 0x20; a <= 0x7E; ++a) EXPECT_EQ(uint32_t(s[at + (a - 0x20)]), uint32_t(a)) << c.getter;
    // The same text on every call.
    EXPECT_EQ(text(c.getter), text(c.getter)) << c.getter;
  }
}

TEST_F(GlyphSetTest, BaseSet) {
  std::vector<char32_t> s = set("GetCharSet");
  // The set is ascending, so front and back are its lowest and highest code points.
  EXPECT_EQ(uint32_t(s.front()), 0x20u);
  EXPECT_EQ(uint32_t(s.back()), 0xFEFFu);
  EXPECT_TRUE(has(s, U'\\'));
  EXPECT_TRUE(has(s, 0x00A0));
  EXPECT_EQ(count_in(s, 0x0080, 0x00FF), 61u);
  EXPECT_EQ(count_in(s, 0x0100, 0x017F), 36u);
  EXPECT_EQ(count_in(s, 0x0400, 0x04FF), 66u);
  EXPECT_EQ(count_in(s, 0x2000, 0x206F), 6u);
  EXPECT_TRUE(has(s, 0x20AC));
}

TEST_F(GlyphSetTest, ThaiAndArabic) {
  std::vector<char32_t> thai = set("GetThaiCharSet");
  // 0x0E01 to 0x0E5B is 91 code points, less the four from 0x0E3B to 0x0E3E, which makes 87. With
  // the loop below, the count shows that nothing else from the block is in the set.
  EXPECT_EQ(count_in(thai, 0x0E00, 0x0E7F), 87u);
  for (char32_t c = 0x0E01; c <= 0x0E5B; ++c)
    if (c < 0x0E3B || c > 0x0E3E) {
      EXPECT_TRUE(has(thai, c)) << std::hex << uint32_t(c);
    }
  EXPECT_TRUE(has(thai, 0x25CC));
  EXPECT_EQ(count_in(thai, 0x0080, 0x00FF), 55u);
  EXPECT_EQ(count_in(thai, 0x0100, 0x017F), 34u);
  // These account for the gap to the base set's counts: six lie in 0x0080 to 0x00FF, 61 - 6 = 55,
  // and two in 0x0100 to 0x017F, 36 - 2 = 34.
  for (char32_t gone : {0x00A0, 0x00AB, 0x00B0, 0x00BB, 0x00C5, 0x00E5, 0x0152, 0x0153})
    EXPECT_FALSE(has(thai, gone)) << std::hex << uint32_t(gone);

  std::vector<char32_t> arabic = set("GetArabicCharSet");
  ASSERT_GE(arabic.size(), 2u);
  // The tab comes before the space, which is why the ASCII check above starts at index 1 for this
  // set.
  EXPECT_EQ(uint32_t(arabic[0]), 0x0009u);
  EXPECT_EQ(uint32_t(arabic[1]), 0x20u);
  EXPECT_EQ(count_in(arabic, 0x0080, 0x00FF), 56u);
  EXPECT_TRUE(has(arabic, 0x00D7));
  EXPECT_EQ(count_in(arabic, 0x0600, 0x06FF), 254u);
  EXPECT_EQ(count_in(arabic, 0x0750, 0x077F), 48u);
  EXPECT_EQ(count_in(arabic, 0x08A0, 0x08FF), 73u);
  EXPECT_EQ(count_in(arabic, 0xFB50, 0xFDFF), 241u);
  EXPECT_EQ(count_in(arabic, 0xFE70, 0xFEFF), 141u);
}

TEST_F(GlyphSetTest, ChineseSets) {
  std::vector<char32_t> sc = set("GetChineseCharSet"), tc = set("GetChineseTraditionalCharSet");
  EXPECT_EQ(count_in(sc, 0x4E00, 0x9F9F), 2158u);
  // The same count over the wider range shows that no ideograph lies past the narrower end.
  EXPECT_EQ(count_in(sc, 0x4E00, 0x9FFF), 2158u);
  EXPECT_EQ(count_in(tc, 0x4E00, 0x9F90), 2303u);
  EXPECT_EQ(count_in(tc, 0x4E00, 0x9FFF), 2303u);
  size_t shared = 0;
  for (char32_t c : tc)
    if (c >= 0x4E00 && c <= 0x9FFF && has(sc, c)) ++shared;
  // Shared ideographs: 2158 - 1246 = 912 are only in the simplified set and 2303 - 1246 = 1057
  // only in the traditional one.
  EXPECT_EQ(shared, 1246u);
  // Seven is exactly the number of marks listed below, so the simplified set has no other
  // fullwidth form; the traditional set has two more.
  EXPECT_EQ(count_in(sc, 0xFF00, 0xFFEF), 7u);
  EXPECT_EQ(count_in(tc, 0xFF00, 0xFFEF), 9u);
  for (const auto* s : {&sc, &tc}) {
    for (char32_t p : {0xFF01, 0xFF08, 0xFF09, 0xFF0C, 0xFF1A, 0xFF1B, 0xFF1F}) EXPECT_TRUE(has(*s, p));
    // No fullwidth digits or letters.
    EXPECT_EQ(count_in(*s, 0xFF10, 0xFF19), 0u);
    EXPECT_EQ(count_in(*s, 0xFF21, 0xFF3A), 0u);
    EXPECT_EQ(count_in(*s, 0xFF41, 0xFF5A), 0u);
  }
  EXPECT_TRUE(has(tc, 0x300C));
  EXPECT_TRUE(has(tc, 0x300D));
  EXPECT_FALSE(has(sc, 0x300C));
  EXPECT_FALSE(has(sc, 0x300D));
}

TEST_F(GlyphSetTest, JapaneseAndKoreanShareTheirFirst170) {
  std::vector<char32_t> ja = set("GetJapaneseCharSet"), ko = set("GetKoreanCharSet");
  // Asserted first because index 170 is read below.
  ASSERT_GT(ja.size(), 170u);
  ASSERT_GT(ko.size(), 170u);
  EXPECT_TRUE(std::equal(ja.begin(), ja.begin() + 170, ko.begin()));
  // Index 169 is the last shared entry. Both sets go above 0x201D right after it, so the common
  // part holds everything they have up to that point.
  EXPECT_EQ(uint32_t(ja[169]), 0x201Du);
  EXPECT_GT(uint32_t(ja[170]), 0x201Du);
  EXPECT_GT(uint32_t(ko[170]), 0x201Du);
  EXPECT_EQ(count_in(ja, 0x0080, 0x00FF), 64u);
  EXPECT_EQ(count_in(ja, 0x2000, 0x201D), 8u);
  // The rest: about 20 KB and 34 KB of UTF-8.
  const size_t ja_rest = text("GetJapaneseCharSet").size() - 95 - 2 * 64 - 2 * 3 - 3 * 8;
  const size_t ko_rest = text("GetKoreanCharSet").size() - 95 - 2 * 64 - 2 * 3 - 3 * 8;
  EXPECT_GT(ja_rest, 18000u);
  EXPECT_LT(ja_rest, 22000u);
  EXPECT_GT(ko_rest, 32000u);
  EXPECT_LT(ko_rest, 36000u);
  EXPECT_TRUE(has(ja, 0x3042));  // Hiragana
  EXPECT_TRUE(has(ja, 0x30A2));  // Katakana
  // The first and the last of the Hangul syllables.
  EXPECT_TRUE(has(ko, 0xAC00));
  EXPECT_TRUE(has(ko, 0xD7A3));
}

// The generator run again on the Unicode data gives what the project ships.
TEST(GlyphSelections, RegeneratedFromTheUnicodeDataEqualWhatShips) {
  std::string error;
  glyphs::UnicodeTables tables = glyphs::read_tables("/usr/share/unicode", error);
  // Stops here when the data cannot be read, since the selections would then differ for a reason
  // unrelated to the project.
  ASSERT_TRUE(error.empty()) << error << " (tools/deps.sh installs unicode-data)";
  glyphs::Selections s = glyphs::select(tables);
  struct Case {
    GlyphSelection which;
    const std::vector<char32_t>* made;
    size_t count;  // 0: given by no count
  };
  const Case cases[] = {
      {GlyphSelection::kSimplifiedIdeographs, &s.simplified, 2158},
      {GlyphSelection::kTraditionalIdeographs, &s.traditional, 2303},
      {GlyphSelection::kJapaneseRest, &s.japanese_rest, 0},
      {GlyphSelection::kKoreanRest, &s.korean_rest, 0},
      {GlyphSelection::kArabicFormsA, &s.arabic_forms_a, 241},
  };
  for (const Case& c : cases) {
    // The shipped selection is expanded to code points first, so the comparison does not depend on
    // how it is stored.
    std::vector<char32_t> shipped = glyph_code_points({glyph_selection(c.which)});
    // Compares whole vectors, so a difference in order fails as well as a missing or extra code
    // point.
    EXPECT_EQ(shipped, *c.made) << static_cast<int>(c.which);
    if (c.count) {
      EXPECT_EQ(c.made->size(), c.count) << static_cast<int>(c.which);
    }
  }
  // All of them lie inside the range where ThaiAndArabic counts 241, the same number as this
  // selection holds.
  for (char32_t c : s.arabic_forms_a) {
    EXPECT_GE(uint32_t(c), 0xFB50u);
    EXPECT_LE(uint32_t(c), 0xFDFCu);
  }
}

}  // namespace
}  // namespace rules
