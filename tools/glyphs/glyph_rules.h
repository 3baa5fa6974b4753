// The rules that pick the glyph sets' selections from the Unicode Character
// Database (UnicodeData.txt and the Unihan tables, as Debian's unicode-data
// ships them). The project ships their output in
// scripts/localization/selections.inc; a test runs them again and compares.
//
//   simplified Chinese   the characters numbered 1 to 2,158 of the 2013 Table
//                        of General Standard Chinese Characters (Unihan kTGH)
//                        that lie in U+4E00-9F9F, in table order until 2,158.
//   traditional Chinese  walking that table in order, each character's
//                        traditional forms (kTraditionalVariant, or the
//                        character itself when it has none) in U+4E00-9F90:
//                        a form that is in the simplified selection is taken
//                        while fewer than 1,246 such are taken, any other
//                        while fewer than 1,057; until both are full (2,303).
//   Japanese, after the  the assigned characters of CJK Symbols and
//   first 170            Punctuation (U+3000-303F), Hiragana (U+3040-309F),
//                        Katakana (U+30A0-30FF) and U+FF01-FF9F of Halfwidth
//                        and Fullwidth Forms, the ellipsis U+2026, the
//                        reference mark U+203B, and every ideograph of
//                        JIS X 0208 (Unihan kJis0).
//   Korean, after the    the ellipsis U+2026, the assigned characters of CJK
//   first 170            Symbols and Punctuation, Hangul Compatibility Jamo
//                        (U+3131-318E), every Hangul syllable (U+AC00-D7A3)
//                        and U+FF01-FF5E of Halfwidth and Fullwidth Forms.
//   Arabic Presentation  every assigned character of U+FB50-FDFC whose name
//   Forms-A (241)        is not a ligature's, then the ligatures of exactly
//                        two letters of U+0621-064A, lowest code point first,
//                        until 241.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace glyphs {

struct UnicodeTables {
  std::map<char32_t, std::string> names;                    // assigned code points (ranges expanded)
  std::map<char32_t, std::vector<char32_t>> decomposition;  // without the tag
  std::map<char32_t, int> tgh;                              // kTGH number in the 2013 table
  std::map<char32_t, std::vector<char32_t>> traditional;    // kTraditionalVariant
  std::set<char32_t> jis0208;                               // kJis0
};

// Reads UnicodeData.txt and the Unihan files from a folder; a ".bz2" file is
// read through bzcat. Empty tables and `error` set when a file cannot be read.
UnicodeTables read_tables(const std::string& folder, std::string& error);

struct Selections {
  std::vector<char32_t> simplified, traditional, japanese_rest, korean_rest, arabic_forms_a;
};
Selections select(const UnicodeTables& t);

// The shipped source text of the selections, as ranges of code points.
std::string render(const Selections& s);

}  // namespace glyphs
